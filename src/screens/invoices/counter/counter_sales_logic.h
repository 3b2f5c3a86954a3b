#pragma once

#include "access/app_user.h"
#include "db/newest_load.h"
#include "db/read_cancellation.h"
#include "invoicing/invoice_line.h"
#include "invoicing/invoice_service.h"
#include "invoicing/item_search.h"
#include "ledger/payment_accounts_service.h"
#include "screens/invoices/counter/counter_keys.h"
#include "screens/invoices/counter/sale_totals.h"
#include "screens/invoices/counter/sales_dialogs.h"
#include "screens/invoices/shared/invoice_entry_logic.h"
#include "support/row.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace wexa::sales {

// The invoice on screen, as a held draft keeps it.
struct InvoiceScreen {
    std::optional<Row> customer;
    QString customerText;
    QList<InvoiceLine> cart;
    TotalsInput inputs;
    QString customerPhone;
    QString transferReference;
    QString notes;
    std::optional<qint64> bankAccountId;
};

class SalesDraftsLogic;

// What changed since the last notice to the view.
enum CounterChange {
    CartRows = 1,    // lines added, removed or re-ordered: rows re-created
    CartValues = 2,  // quantities, prices or units of existing lines
    TotalsChanged = 4,
    ItemsChanged = 8,
    CustomerChanged = 16,
    FieldsChanged = 32,  // discount, tax, payment and note texts set from the logic
    SavingChanged = 64,
    AccountsChanged = 128,
    NumberChanged = 256,
    DraftsChanged = 512,  // the held drafts' list, titles or held content
};

enum class FocusTarget { QuickScan, ItemSearch };

// The counter sales screen's state and every operation of it, without widgets.
class CounterSalesLogic : public InvoiceEntryLogic<SalesInvoiceRequest> {
public:
    using SaveWork = std::function<void()>;

    CounterSalesLogic(AppUser user, SalesDialogs& dialogs,
                      std::optional<qint64> initialCustomerId = {},
                      QString initialCustomerName = {});
    ~CounterSalesLogic();
    CounterSalesLogic(const CounterSalesLogic&) = delete;
    CounterSalesLogic& operator=(const CounterSalesLogic&) = delete;

    // --- held drafts, packages and quick additions
    SalesDraftsLogic& drafts() { return *_drafts; }
    SalesDialogs& dialogs() { return _dialogs; }
    const SalesDraftsLogic& drafts() const { return *_drafts; }
    InvoiceScreen screen() const;
    // Replaces the whole invoice on screen at once.
    void showScreen(const InvoiceScreen& content);
    void setCart(const QList<InvoiceLine>& cart);
    // A new customer: selected, and first in the list without its old row.
    void selectNewCustomer(const Row& row);
    void setBankAccounts(const QList<PaymentAccountOption>& banks, std::optional<qint64> chosen);
    void notify(const QString& text) { notice(text); }
    void notifyDraftsChanged() { changed(DraftsChanged); }
    void click() {
        if (onClick)
            onClick();
    }
    void focusScan() { focus(FocusTarget::QuickScan, false); }

    // Loads customers, items, cash box, bank accounts and the next number;
    // a failure keeps the previous lists and gives false.
    bool reload() override;

    // --- items and scanning
    // Searches through the search runner; the newest search's answer is the
    // one shown, and a failed search keeps the rows shown.
    void setItemFilter(const QString& text);
    // Adds the only row of the list; the list of the text typed, even when
    // its search has not answered yet.
    void itemFilterEnter();
    void setQuickScan(const QString& text) { _quickScan = text; }
    void scanEnter();
    void addItem(const Row& item);
    static QList<InvoiceUnitOption> saleUnitOptions(const Row& item);
    static InvoiceUnitOption defaultSaleUnit(const Row& item);

    // --- cart lines
    void changeLineUnit(int index, const QString& code);
    void removeLine(int index);  // asks first
    void decrement(int index);   // removes a line of 1 or less without asking
    void increment(int index);
    void setLineQuantityText(int index, const QString& text);
    void setLinePriceText(int index, const QString& text);

    // --- invoice fields
    void setDiscountPercent(const QString& text);
    void setDiscountAmount(const QString& text);
    void setTaxPercent(const QString& text);
    void setCash(const QString& text);
    void setBank(const QString& text);
    void setCustomerPhone(const QString& text) { _customerPhone = text; }
    void setTransferReference(const QString& text) { _transferReference = text; }
    void setNotes(const QString& text) { _notes = text; }

    void pickCustomer();
    void forgetCustomer();
    void clearInvoice();
    // Asks first when there is anything to lose: lines, a customer, a payment.
    void confirmClearInvoice();
    // The phone's item picker; the items are loaded first when there are none.
    void openMobileItems();
    // The phone's drafts sheet; the chosen draft becomes current.
    void openDraftsSheet();
    void fillCashExact();
    // A space typed into the cash (or bank) field: the total less the other.
    void fillPaymentField(bool cashTarget);
    QString draftText() const;

    // The whole save: checks, dialogs, the service, the reset and the notice.
    void save();
    // A page key; false when it does nothing (then it goes to the field).
    bool handleKey(CounterKey key);

    // --- hooks
    // Runs the item search's read (`work`, on any thread) and then `done` on
    // the screen's thread.
    void setSearchRunner(SaveRunner runner) { _searchRunner = std::move(runner); }
    std::function<void(int changes, int line)> onChanged;
    std::function<void(FocusTarget, bool select)> onFocus;
    std::function<void()> onClick;

    // --- state read by the view and the tests
    const AppUser& user() const { return _user; }
    const QList<InvoiceLine>& cart() const { return _cart; }
    const Rows& items() const { return _items; }
    const Rows& customers() const { return _customers; }
    const std::optional<Row>& selectedCustomer() const { return _selectedCustomer; }
    QString customerText() const { return _customerText; }
    QString itemFilter() const { return _itemFilter; }
    QString quickScan() const { return _quickScan; }
    QString discountPercent() const { return _inputs.discountPercent; }
    QString discountAmount() const { return _inputs.discountAmount; }
    QString taxPercent() const { return _inputs.taxPercent; }
    QString cash() const { return _inputs.cash; }
    QString bank() const { return _inputs.bank; }
    QString customerPhone() const { return _customerPhone; }
    QString transferReference() const { return _transferReference; }
    QString notes() const { return _notes; }
    Totals totals() const { return computeTotals(_cart, _inputs); }
    static QString phoneFromCustomer(const Row& customer);

private:
    void changed(int changes, int line = -1);
    static InvoiceEntryPage entryPage();
    void focus(FocusTarget target, bool select);
    double stockOf(qint64 itemId, bool* known) const;
    double baseInCart(qint64 itemId, int exceptIndex = -1) const;
    QString discountRefusal(const Totals& totals) const;
    bool creditLimitAccepted(const Totals& totals);
    // The page emptied and reloaded after `prepared` was saved.
    void afterSave(const SavedInvoice& prepared);
    void refreshAfterSave();
    // Drops the answer of the search in flight and stops its read.
    void forgetItemSearch();

    SalesDialogs& _dialogs;
    AppUser _user;
    InitialParty _initialCustomer;

    QString _customerText;
    QString _itemFilter;
    QString _quickScan;
    TotalsInput _inputs;
    QString _customerPhone;
    QString _transferReference;
    QString _notes;
    QList<InvoiceLine> _cart;
    Rows _items;
    Rows _customers;
    std::optional<Row> _selectedCustomer;

    SaveRunner _searchRunner;
    NewestLoad _itemSearch{QStringLiteral("item search")};
    std::unique_ptr<SalesDraftsLogic> _drafts;
};

}  // namespace wexa::sales
