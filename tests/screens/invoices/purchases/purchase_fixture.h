#pragma once

#include "screens/invoices/purchases/purchase_invoice_logic.h"
#include "screens/invoices/shared/counter_sales_fixture.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace wexa::test {

// Purchase dialogs that answer from a script and remember what they were asked.
class ScriptedPurchaseDialogs : public ScriptedQuickCreate<purchase::PurchaseDialogs> {
public:
    std::optional<purchase::SaveChoice> chooseSave(const QString& label) override {
        saveLabels << label;
        return choice;
    }
    bool confirm(const QString& title, const QString&, const QString&, bool) override {
        confirmations << title;
        return confirmAnswer;
    }
    std::optional<Row> pickSupplier(const Rows& suppliers) override {
        ++supplierPicks;
        for (const Row& row : suppliers)
            if (row.value("id").toLongLong() == supplierToPick)
                return row;
        return std::nullopt;
    }
    std::optional<Row> pickItem(const Rows& items, const QString& keyword,
                                const std::function<std::optional<Row>()>& addNew,
                                const purchase::ItemSearch& search) override {
        pickerKeywords << keyword;
        pickerRows << items;
        pickerSearch = search;
        if (pressAddNew)
            return addNew();
        return pickedItem;
    }
    std::optional<Row> addMedicine() override {
        ++medicineForms;
        return medicine;
    }
    // The scripted edit saved once, as a person's one press of the button;
    // no edit is a cancelled form.
    bool quickEditItem(const Row& item, const purchase::SaveQuickEdit& save) override {
        quickEdited << item;
        if (!quickEdit)
            return false;
        const purchase::QuickEditSaved saved = save(*quickEdit);
        quickEditRefusedColumn = saved.refusedColumn;
        return saved.saved;
    }
    QString print(const purchase::SavedInvoice& invoice) override {
        printed << invoice.number;
        printedInvoices << invoice;
        return printFailure;
    }

    std::optional<purchase::SaveChoice> choice = purchase::SaveChoice::Save;
    bool confirmAnswer = true;
    qint64 supplierToPick = 0;
    std::optional<Row> pickedItem;
    bool pressAddNew = false;
    std::optional<Row> medicine;
    std::optional<Row> quickEdit;
    QString printFailure;

    QStringList saveLabels;
    QStringList confirmations;
    int supplierPicks = 0;
    QStringList pickerKeywords;
    QList<Rows> pickerRows;
    purchase::ItemSearch pickerSearch;
    int medicineForms = 0;
    QList<Row> quickEdited;
    QString quickEditRefusedColumn;
    QStringList printed;
    QList<purchase::SavedInvoice> printedInvoices;
};

// A tenant with a signed-in administrator, a supplier and a purchase screen
// whose clock the test moves.
class PurchaseFixture : public CounterSalesFixture {
protected:
    void SetUp() override;

    purchase::PurchaseInvoiceLogic& screen() { return *_screen; }
    void resetScreen(const AppUser& user);
    // The item row as the purchase screen reads it.
    Row purchaseRow(qint64 id);
    // Picks the fixture's supplier through the picker.
    void chooseSupplier();

    ScriptedPurchaseDialogs purchaseDialogs;
    qint64 now = 1'000'000;
    std::unique_ptr<purchase::PurchaseInvoiceLogic> _screen;
};

}  // namespace wexa::test
