#pragma once

#include "invoicing/invoicing_fixture.h"
#include "screens/invoices/counter/counter_sales_logic.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace wexa::test {

// Dialogs that answer from a script and remember what they were asked.
// The quick add-party and add-bank-account forms of a scripted fake of the
// counter's or the purchase page's dialogs: each answers from the script and
// is remembered as asked.
template <class Dialogs>
class ScriptedQuickCreate : public Dialogs {
public:
    std::optional<sales::NewPartyInput> askNewParty(const QString& title, const QString&,
                                                    const QString&) override {
        partyTitles << title;
        return partyAnswer;
    }
    std::optional<sales::NewBankAccountInput> askNewBankAccount() override {
        ++bankDialogs;
        return bankAnswer;
    }

    std::optional<sales::NewPartyInput> partyAnswer;
    std::optional<sales::NewBankAccountInput> bankAnswer;
    QStringList partyTitles;
    int bankDialogs = 0;
};

class ScriptedSalesDialogs : public sales::SalesDialogs {
public:
    std::optional<sales::SaveChoice> chooseSave(const QString&) override {
        ++saveChoices;
        if (duringChoice)
            duringChoice();
        return choice;
    }
    bool confirmCreditLimit(const QString& title, const QString& body) override {
        creditTitles << title;
        creditBodies << body;
        return continueOverLimit;
    }
    bool confirm(const QString& title, const QString&, const QString&, bool) override {
        confirmations << title;
        return confirmAnswer;
    }
    std::optional<Row> pickItem(const QString& title, const Rows& items) override {
        pickerTitles << title;
        pickerRows << items;
        return pickedItem;
    }
    std::optional<Row> pickCustomer(const Rows& customers) override {
        ++customerPicks;
        for (const Row& row : customers)
            if (row.value("id").toLongLong() == customerToPick)
                return row;
        return std::nullopt;
    }
    QString print(const sales::SavedInvoice& invoice) override {
        printed << invoice.number;
        if (duringPrint)
            duringPrint();
        return printFailure;
    }
    std::optional<QString> chooseDraft(const QList<sales::DraftTile>& tiles) override {
        sheets << tiles;
        return draftToChoose;
    }

    std::optional<sales::SaveChoice> choice = sales::SaveChoice::Save;
    std::function<void()> duringChoice;
    bool continueOverLimit = true;
    bool confirmAnswer = true;
    std::optional<Row> pickedItem;
    qint64 customerToPick = 0;
    QString printFailure;
    std::function<void()> duringPrint;
    std::optional<QString> draftToChoose;

    int saveChoices = 0;
    int customerPicks = 0;
    QStringList creditTitles;
    QStringList creditBodies;
    QStringList confirmations;
    QStringList pickerTitles;
    QList<Rows> pickerRows;
    QStringList printed;
    QList<QList<sales::DraftTile>> sheets;
};

// A tenant with a signed-in administrator and a counter over it.
class CounterSalesFixture : public InvoicingFixture {
protected:
    void SetUp() override;

    // An item bought into stock at cost 1; with a card when unitsPerStrip > 0.
    qint64 stockedItem(const QString& name, double stock, double salePrice,
                       const QString& barcode = {});
    // A medicine sold by box (stripsPerBox strips of unitsPerStrip pills).
    qint64 medicine(const QString& name, double stock, double boxPrice, double unitsPerStrip,
                    double stripsPerBox, bool allowStrip, bool allowBase);
    Row itemRow(qint64 id);
    AppUser admin() const;
    sales::CounterSalesLogic& counter();
    void resetCounter(const AppUser& user);

    ScriptedSalesDialogs dialogs;
    std::unique_ptr<sales::CounterSalesLogic> _counter;
};

}  // namespace wexa::test
