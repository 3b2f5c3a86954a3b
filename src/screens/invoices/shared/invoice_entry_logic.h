#pragma once

#include "access/app_user.h"
#include "ledger/payment_accounts_service.h"
#include "screens/invoices/shared/invoice_save_flow.h"
#include "support/row.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// What the counter and the purchase page keep alike: the cash box and the
// bank account chosen for the bank payment, the next invoice number, the
// last notice and the save.
namespace wexa::sales {

// What a page gives its entry state.
struct InvoiceEntryPage {
    // The page's invoices table: its next number, its saved rows.
    QString table;
    // Before the failure's text when a save is refused.
    QString saveFailedPrefix;
    // Before the number in the notice of a saved invoice.
    QString savedPrefix;
    // The permission to create the page's invoices, and the notice without it.
    QString createPermission;
    QString noCreatePermission;
    // Whether the notice of a save names the stored invoice number, or the
    // row id.
    bool noticeNamesStoredNumber = false;
    // The page's own change notices for the accounts, the payment details
    // and the saving state.
    int accountsChanged = 0;
    int paymentDetailsChanged = 0;
    int savingChanged = 0;
    // The item column's width as the page opens, its range, and the change
    // notice of a new width (none when 0).
    double itemColumnWidth = 0;
    double itemColumnMinimum = 0;
    double itemColumnMaximum = 0;
    int itemColumnChanged = 0;
};

// The party (customer or supplier) a page opens with, chosen at its first
// load.
struct InitialParty {
    std::optional<qint64> id;
    QString name;
    bool applied = false;

    // The text shown for its row: the row's name, else the name given.
    QString textFor(const Row& row) const;
};

// The customers or suppliers as the pages list them: the first 300 by name.
Rows listPartiesByName(const QString& table);

// After `rows` are read again: the selected party takes its new row; with
// none selected, the initial party is selected once, and its row returned.
std::optional<Row> refreshParty(const Rows& rows, std::optional<Row>& selected,
                                InitialParty& initial);

class InvoiceEntryState {
public:
    std::function<void(const QString&)> onNotice;

    const std::optional<PaymentAccountOption>& cashbox() const { return _cashbox; }
    const QList<PaymentAccountOption>& bankAccounts() const { return _bankAccounts; }
    std::optional<qint64> selectedBankAccountId() const { return _selectedBankAccountId; }
    // The chosen bank account while it is listed.
    std::optional<PaymentAccountOption> selectedBankAccount() const;
    void selectBankAccount(std::optional<qint64> accountId);
    bool paymentDetailsOpen() const { return _paymentDetailsOpen; }
    void setPaymentDetailsOpen(bool open);
    qint64 nextNumber() const { return _nextNumber; }
    double itemColumnWidth() const { return _itemColumnWidth; }
    void setItemColumnWidth(double width);
    void resetItemColumnWidth();
    bool saving() const { return _save.saving(); }
    QString lastNotice() const { return _lastNotice; }

protected:
    InvoiceEntryState(InvoiceEntryPage page, std::function<void(int changes)> changed);
    virtual ~InvoiceEntryState() = default;
    InvoiceEntryState(const InvoiceEntryState&) = delete;
    InvoiceEntryState& operator=(const InvoiceEntryState&) = delete;

    void notice(const QString& text);

    // The page's lists read again; false, keeping what was shown, when they
    // could not be read.
    virtual bool reload() = 0;
    // No save runs or is asked for, and `user` may create the page's
    // invoices (else a notice says so).
    bool mayStartSave(const AppUser& user);
    // The party picked by `pick` from `listed`, read first when nothing is
    // listed: a list that could not be loaded is never offered as if it
    // were empty.
    std::optional<Row> pickParty(const Rows& listed,
                                 const std::function<std::optional<Row>()>& pick);

    // The cash box, the bank accounts and the next number, read together.
    struct EntryLists {
        PaymentAccountOption cashbox;
        QList<PaymentAccountOption> banks;
        qint64 next = 1;
    };
    // Throws what the reads throw; nothing is kept until applyEntryLists.
    EntryLists readEntryLists() const;
    // Keeps the chosen bank account while it is listed (else the only one).
    void applyEntryLists(const EntryLists& lists);
    void setBankAccountsAndChoice(const QList<PaymentAccountOption>& banks,
                                  std::optional<qint64> chosen);
    // A bank account just created, listed again and chosen for the bank
    // payment; false when the list could not be read again (the account
    // exists: the list catches up at the next load).
    bool chooseNewBankAccount(qint64 accountId);
    // Reads the next number again after a save; throws what the read throws.
    void readNextNumber();

    // The accounts the payment goes to: the chosen bank account's and the
    // cash box's, each when there is one.
    template <class Request>
    void fillPaymentAccounts(Request& request,
                             const std::optional<PaymentAccountOption>& bank) const {
        if (bank) {
            request.bankAccountId = bank->accountId;
            request.bankPaymentMethodId = bank->paymentMethodId;
        }
        if (_cashbox) {
            request.cashAccountId = _cashbox->accountId;
            request.cashPaymentMethodId = _cashbox->paymentMethodId;
        }
    }

    InvoiceSaveFlow _save;
    // The account chosen for the bank payment, kept with a held draft.
    std::optional<qint64> _selectedBankAccountId;

private:
    InvoiceEntryPage _page;
    std::function<void(int changes)> _changed;
    std::optional<PaymentAccountOption> _cashbox;
    QList<PaymentAccountOption> _bankAccounts;
    bool _paymentDetailsOpen = false;
    qint64 _nextNumber = 1;
    double _itemColumnWidth = 0;
    QString _lastNotice;
};

// The same with the page's save service and the runner it is saved on.
template <class Request>
class InvoiceEntryLogic : public InvoiceEntryState {
public:
    using SaveService = std::function<qint64(const Request&)>;
    // Runs `work` (the service call) and then `done` on the screen's thread.
    using SaveRunner = InvoiceSaveRunner;

    void setSaveService(SaveService service) { _saveService = std::move(service); }
    void setSaveRunner(SaveRunner runner) { _saveRunner = std::move(runner); }

protected:
    InvoiceEntryLogic(InvoiceEntryPage page, std::function<void(int changes)> changed,
                      SaveService service)
        : InvoiceEntryState(std::move(page), std::move(changed)),
          _saveService(std::move(service)) {}

    void runSave(Request request, InvoiceSaveOrder order) {
        _save.run<Request>(_saveRunner, _saveService, std::move(request), std::move(order));
    }

private:
    SaveService _saveService;
    SaveRunner _saveRunner = runInPlace;
};

}  // namespace wexa::sales
