#pragma once

#include "access/app_user.h"
#include "invoicing/invoice_line.h"
#include "invoicing/invoice_service.h"
#include "ledger/payment_accounts_service.h"
#include "screens/invoices/purchases/purchase_dialogs.h"
#include "screens/invoices/purchases/purchase_keys.h"
#include "screens/invoices/purchases/purchase_line.h"
#include "screens/invoices/shared/invoice_entry_logic.h"
#include "support/row.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace wexa::purchase {

// One item by id with its card's unit columns, as the purchase screen reads it.
std::optional<Row> purchaseItemById(qint64 id);

enum PurchaseChange {
    LinesChanged = 1,  // lines added, removed, or an item or unit applied
    TotalsChanged = 2,
    SupplierChanged = 4,
    FieldsChanged = 8,  // texts set from the logic
    SavingChanged = 16,
    AccountsChanged = 32,
    NumberChanged = 64,
};

// The purchase screen's state and every operation of it, without widgets.
class PurchaseInvoiceLogic : public sales::InvoiceEntryLogic<PurchaseInvoiceRequest> {
public:
    // Milliseconds since the epoch.
    using Clock = std::function<qint64()>;

    PurchaseInvoiceLogic(AppUser user, PurchaseDialogs& dialogs,
                         std::optional<qint64> initialSupplierId = {},
                         QString initialSupplierName = {});

    // Suppliers, cash box, bank accounts and the next number; a failure
    // keeps what was shown and gives false.
    bool reload() override;

    // --- lines
    void applyItemToRow(int index, const Row& item);
    void openItemDialogForRow(int index, const QString& keyword = {});
    void setActiveRow(int index);
    void quickAddItem();
    void changeLineUnit(int index, const QString& code);
    void stepQuantity(int index, int delta);
    void addRow();
    void deleteRow(int index);  // asks first
    void editItem(int index);
    std::optional<Row> addNewItem();
    void setLineName(int index, const QString& text);
    void setLineQuantity(int index, const QString& text);
    void setLinePrice(int index, const QString& text);
    void setLineSalePrice(int index, const QString& text);
    void setLineLot(int index, const QString& text);
    void setLineMfgDate(int index, const QString& text);
    void setLineExpiry(int index, const QString& text);

    // --- invoice fields
    void setDate(const QString& text) { _date = text; }
    void setQuickSearch(const QString& text) { _quickSearch = text; }
    void setReference(const QString& text) { _reference = text; }
    void setNotes(const QString& text) { _notes = text; }
    void setDiscount(const QString& text);
    void setTax(const QString& text);
    void setCash(const QString& text);
    void setBank(const QString& text);

    void pickSupplier();
    void clearSupplier();
    // The add button by the supplier: the new supplier is selected and
    // listed first.
    void addSupplier();
    // The add button by the bank account field: the new account is listed
    // and chosen for the bank payment.
    void addBankAccount();
    void newInvoice();
    void confirmNewInvoice();
    void fillCashExact();
    void fillBankExact();
    QString draftText() const;
    // The purchase on screen as it would print now: the next number, the
    // date typed (today when blank), the valid lines and the amounts typed.
    receipt::InvoicePrintSnapshot printSnapshot() const;
    void save();
    bool handleKey(PurchaseKey key);

    // --- hooks
    void setClock(Clock clock) { _clock = std::move(clock); }
    std::function<void(int changes)> onChanged;
    std::function<void()> onFocusItemSearch;

    // --- state read by the view and the tests
    const AppUser& user() const { return _user; }
    const QList<PurchaseLine>& lines() const { return _lines; }
    QList<PurchaseLine> validLines() const;
    int activeRow() const { return _activeRow; }
    const Rows& suppliers() const { return _suppliers; }
    const std::optional<Row>& selectedSupplier() const { return _selectedSupplier; }
    QString supplierText() const { return _supplierText; }
    QString date() const { return _date; }
    QString quickSearch() const { return _quickSearch; }
    QString discount() const { return _discount; }
    QString tax() const { return _tax; }
    QString cash() const { return _cash; }
    QString bank() const { return _bank; }
    QString reference() const { return _reference; }
    QString notes() const { return _notes; }
    bool mayEditItems() const;
    bool mayAddBankAccount() const;

    double subtotal() const;
    double total() const;
    double paid() const;
    double remaining() const;

private:
    void changed(int changes);
    void focusItemSearch();
    int targetRow();
    std::optional<Row> chooseItem(const QString& keyword);
    Rows exactBarcodeRows(const QString& text) const;
    QString dateRefusal() const;
    // The page emptied and reloaded after a save.
    void afterSave();
    void refreshAfterSave();
    std::optional<Row> storeNewItem(const Row& result);

    AppUser _user;
    PurchaseDialogs& _dialogs;
    sales::InitialParty _initialSupplier;

    QString _supplierText;
    QString _date;
    QString _quickSearch;
    QString _discount = QStringLiteral("0");
    QString _tax = QStringLiteral("0");
    QString _cash = QStringLiteral("0");
    QString _bank = QStringLiteral("0");
    QString _reference;
    QString _notes;
    QList<PurchaseLine> _lines;
    Rows _suppliers;
    std::optional<Row> _selectedSupplier;
    int _activeRow = 0;
    qint64 _lastAppliedAt = 0;
    qint64 _lastAppliedItemId = 0;

    Clock _clock;
};

}  // namespace wexa::purchase
