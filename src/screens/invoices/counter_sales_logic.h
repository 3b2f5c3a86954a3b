#pragma once

#include "access/app_user.h"
#include "db/newest_load.h"
#include "db/read_cancellation.h"
#include "invoicing/invoice_line.h"
#include "invoicing/invoice_service.h"
#include "invoicing/item_search.h"
#include "ledger/payment_accounts_service.h"
#include "screens/invoices/invoice_save_run.h"
#include "screens/invoices/receipt_snapshot.h"
#include "support/row.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace wexa::sales {

// Number entry of the invoice screens: "," is the decimal point, blanks are
// ignored, unreadable text is 0.
double num(const QVariant& value);
// A whole number; 0 when the text is not one ("12.0" gives 0).
qint64 wholeNumber(const QVariant& value);
// Two decimals, Latin digits and "." whatever the locale.
QString money(double value);

// What the counter shows for the sale in progress.
struct Totals {
    double subtotal = 0;
    double discount = 0;
    double tax = 0;
    double total = 0;
    double paid = 0;
    double remaining = 0;
    double change = 0;
    QString status;
};

struct TotalsInput {
    QString discountPercent = QStringLiteral("0");
    QString discountAmount = QStringLiteral("0");
    QString taxPercent = QStringLiteral("0");
    QString cash = QStringLiteral("0.00");
    QString bank = QStringLiteral("0.00");
};

Totals computeTotals(const QList<InvoiceLine>& cart, const TotalsInput& input);

// The three arrangements of the counter by the width it is given.
enum class Arrangement { ThreeColumns, Stacked, Phone };
struct CounterArrangement {
    Arrangement kind = Arrangement::ThreeColumns;
    double draftsWidth = 0;
    double invoiceWidth = 0;
    double itemsWidth = 0;
    // Stacked: the invoice panel's height.
    double invoiceHeight = 0;
    // 0: none, the column scrolls by itself.
    double minHeight = 0;
    // Stacked on a page lower than `kCounterTillHeight`: the scan row and the
    // cash field stand in the invoice panel, which takes the page's height;
    // the held drafts and the items follow below it.
    bool tillRow = false;
};
// The least height the three-column and the stacked arrangements are laid
// out at, the payment details open or not: what the page area of a 720-high
// window leaves the counter.
inline constexpr double kCounterMinHeight = 500;
// Below this height the stacked split leaves the cart fewer than five lines
// or the items table no rows under its scan row.
inline constexpr double kCounterTillHeight = 720;
// The row of the held drafts and the items under a full-height invoice
// panel, with the gap above it: its share of the stacked arrangement at its
// working height of 960.
inline constexpr double kCounterTillRowBelow = 0.34 * 960;
CounterArrangement arrangeCounter(double width, double height, bool paymentDetailsOpen);

// The sizes inside the regions that follow their own width (or the window's).
struct RegionSizes {
    bool quickBarWide = true;      // long hint and "➕ إضافة" 108 wide, else "＋" 48 wide
    bool extraSideBySide = true;   // phone and reference side by side
    double extraFieldWidth = 0;    // each of them
    double lineBlockWidth = 0;     // a block of a phone line card
    bool lineBlocksPaired = true;  // two blocks a row
    double customerFieldWidth = 310;
    double draftsSheetHeight = 300;
};
// `barWidth` is the quick bar's, `extraWidth` the extra fields' region's,
// `cardWidth` a phone line card's; the window gives the customer field and
// the drafts sheet.
RegionSizes regionSizes(double barWidth, double extraWidth, double cardWidth, double windowWidth,
                        double windowHeight);

// The page keys of the counter.
enum class CounterKey {
    None,
    Save,
    FocusItemSearch,
    PickCustomer,
    HoldDraft,
    FillCash,
    FocusScan,
    NewDraft,
    RenameDraft,
    CloseDraft,
    ClearInvoice,
};
// `key` is a Qt key code; letters count by their place on the keyboard, so
// an Arabic layout's letter on the F key is F. Function keys and Esc act only
// without Ctrl, the letters and Delete only with it; Shift and Alt change nothing.
CounterKey counterKeyFor(int key, bool ctrl);

enum class SaveChoice { Save, SaveAndPrint };

// One held draft as the phone's drafts sheet lists it.
struct DraftTile {
    QString id;
    QString title;
    QString detail;  // lines " بنود • " sum
    bool current = false;
};

// What was saved, as the receipt knows it.
struct SavedInvoice {
    qint64 id = 0;
    QString number;
    QString date;
    QList<InvoiceLine> lines;
    double total = 0;
    // Frozen before the save, then given the saved number and date.
    receipt::InvoicePrintSnapshot snapshot;
    // The held draft the sale was made from (the counter's).
    QString draftId;
};

// What the quick-create dialogs return.
struct NewPartyInput {
    QString name;
    QString phone;
};
struct NewBankAccountInput {
    QString name;
    QString code;
    QString details;
};

// The dialogs the counter asks; the application shows real ones, the tests a
// scripted fake.
class SalesDialogs {
public:
    virtual ~SalesDialogs() = default;
    virtual std::optional<SaveChoice> chooseSave(const QString& documentLabel) = 0;
    virtual bool confirmCreditLimit(const QString& title, const QString& body) = 0;
    virtual bool confirm(const QString& title, const QString& message, const QString& confirmLabel,
                         bool destructive) = 0;
    virtual std::optional<Row> pickItem(const QString& title, const Rows& items) = 0;
    virtual std::optional<Row> pickCustomer(const Rows& customers) = 0;
    // Empty when printed, else the failure's text.
    virtual QString print(const SavedInvoice& invoice) = 0;
    // A one-field text dialog (the draft's new title); none when cancelled.
    // The answers below default to a cancelled dialog for fakes that do not
    // script them.
    virtual std::optional<QString> askText(const QString& title, const QString& label,
                                           const QString& initial, const QString& cancelLabel,
                                           const QString& okLabel);
    // The quick add-customer (or supplier) dialog; none unless saved.
    virtual std::optional<NewPartyInput> askNewParty(const QString& title, const QString& nameLabel,
                                                     const QString& phoneLabel);
    virtual std::optional<NewBankAccountInput> askNewBankAccount();
    virtual std::optional<Row> choosePackage(const Rows& packages);
    // The phone's drafts sheet: the id of the tile chosen; none when closed.
    virtual std::optional<QString> chooseDraft(const QList<DraftTile>& tiles);
};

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
class CounterSalesLogic {
public:
    using SaveService = std::function<qint64(const SalesInvoiceRequest&)>;
    using SaveWork = std::function<void()>;
    // Runs `work` (the service call) and then `done` on the screen's thread.
    using SaveRunner = InvoiceSaveRunner;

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
    bool reload();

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
    void selectBankAccount(std::optional<qint64> accountId);
    void setPaymentDetailsOpen(bool open);
    void setItemColumnWidth(double width);
    void resetItemColumnWidth();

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
    void setSaveService(SaveService service) { _saveService = std::move(service); }
    void setSaveRunner(SaveRunner runner) { _saveRunner = std::move(runner); }
    // Runs the item search's read (`work`, on any thread) and then `done` on
    // the screen's thread.
    void setSearchRunner(SaveRunner runner) { _searchRunner = std::move(runner); }
    std::function<void(int changes, int line)> onChanged;
    std::function<void(const QString&)> onNotice;
    std::function<void(FocusTarget, bool select)> onFocus;
    std::function<void()> onClick;

    // --- state read by the view and the tests
    const AppUser& user() const { return _user; }
    const QList<InvoiceLine>& cart() const { return _cart; }
    const Rows& items() const { return _items; }
    const Rows& customers() const { return _customers; }
    const std::optional<Row>& selectedCustomer() const { return _selectedCustomer; }
    QString customerText() const { return _customerText; }
    const std::optional<PaymentAccountOption>& cashbox() const { return _cashbox; }
    const QList<PaymentAccountOption>& bankAccounts() const { return _bankAccounts; }
    std::optional<qint64> selectedBankAccountId() const { return _selectedBankAccountId; }
    std::optional<PaymentAccountOption> selectedBankAccount() const;
    bool saving() const { return _saving; }
    qint64 nextNumber() const { return _nextNumber; }
    bool paymentDetailsOpen() const { return _paymentDetailsOpen; }
    double itemColumnWidth() const { return _itemColumnWidth; }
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
    QString lastNotice() const { return _lastNotice; }
    static QString phoneFromCustomer(const Row& customer);

private:
    void changed(int changes, int line = -1);
    void notice(const QString& text);
    void focus(FocusTarget target, bool select);
    double stockOf(qint64 itemId, bool* known) const;
    double baseInCart(qint64 itemId, int exceptIndex = -1) const;
    QString discountRefusal(const Totals& totals) const;
    bool creditLimitAccepted(const Totals& totals);
    void finishSave(SaveChoice choice, const SavedInvoice& prepared, qint64 id,
                    const QString& failure);
    void refreshAfterSave();
    // Drops the answer of the search in flight and stops its read.
    void forgetItemSearch();

    AppUser _user;
    SalesDialogs& _dialogs;
    std::optional<qint64> _initialCustomerId;
    QString _initialCustomerName;
    bool _initialCustomerApplied = false;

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
    std::optional<PaymentAccountOption> _cashbox;
    QList<PaymentAccountOption> _bankAccounts;
    std::optional<qint64> _selectedBankAccountId;
    bool _saving = false;
    bool _asking = false;
    qint64 _nextNumber = 1;
    bool _paymentDetailsOpen = false;
    static constexpr double kItemColumnWidth = 220;
    double _itemColumnWidth = kItemColumnWidth;
    QString _lastNotice;

    SaveService _saveService;
    SaveRunner _saveRunner;
    SaveRunner _searchRunner;
    NewestLoad _itemSearch{QStringLiteral("item search")};
    std::unique_ptr<SalesDraftsLogic> _drafts;
};

// The invoice module's decisions by the user's permissions.
struct InvoiceModuleAccess {
    bool mayCreate = false;
    bool mayEdit = false;
};
InvoiceModuleAccess salesModuleAccess(const AppUser& user);

// The party the module's new operation preselects: the one the module was
// opened for, until the archive asks for a correction, whose document's party
// then takes its place; a cancellation request gives the first one back.
class ModuleParty {
public:
    ModuleParty() = default;
    ModuleParty(std::optional<qint64> initialPartyId, QString initialPartyName);
    // An archive row handed over for a cancellation or a correction.
    void archiveRequest(const Row& row, bool correction);
    std::optional<qint64> id() const;
    QString name() const;

private:
    std::optional<qint64> _initialPartyId;
    QString _initialPartyName;
    std::optional<qint64> _partyIdOverride;
    std::optional<QString> _partyNameOverride;
};

}  // namespace wexa::sales
