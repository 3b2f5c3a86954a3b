/*
 * Lets the shared quick-create code run with the counter's own dialogs. CounterAsk wraps a
 * SalesDialogs in the QuickCreateDialogs interface, and two thin overloads build one and pass it
 * on. The two button handlers call those overloads with the counter's user and a notifier that
 * reports to the counter, then put the result on the sale. An empty result leaves the sale as it
 * was.
 */
#include "screens/invoices/counter/quick_create_dialogs.h"

#include "support/logging.h"
#include "support/values.h"

namespace wexa::sales {
namespace {

// The counter's dialogs, as the quick additions ask them.
class CounterAsk : public QuickCreateDialogs {
public:
    // Borrows the dialogs, which must outlive this object; here it only lives on the stack of one
    // quick addition.
    explicit CounterAsk(SalesDialogs& dialogs) : _dialogs(dialogs) {}
    bool confirm(const QString& title, const QString& message, const QString& confirmLabel,
                 bool destructive) override {
        return _dialogs.confirm(title, message, confirmLabel, destructive);
    }
    std::optional<NewPartyInput> askNewParty(const QString& title, const QString& nameLabel,
                                             const QString& phoneLabel) override {
        return _dialogs.askNewParty(title, nameLabel, phoneLabel);
    }
    std::optional<NewBankAccountInput> askNewBankAccount() override {
        return _dialogs.askNewBankAccount();
    }
    bool fillNewParty(const QString& title, const QString& nameLabel, const QString& phoneLabel,
                      const SaveParty& save) override {
        return _dialogs.fillNewParty(title, nameLabel, phoneLabel, save);
    }
    bool fillNewBankAccount(const SaveBankAccount& save) override {
        return _dialogs.fillNewBankAccount(save);
    }

private:
    SalesDialogs& _dialogs;
};

}  // namespace

std::optional<Row> quickAddParty(PartyKind kind, const AppUser& user, SalesDialogs& dialogs,
                                 const Notify& notify) {
    CounterAsk ask(dialogs);
    // Passing `ask` picks the overload that takes QuickCreateDialogs; passing `dialogs` would call
    // this same function again without end.
    return quickAddParty(kind, user, ask, notify);
}

std::optional<PaymentAccountOption> showCreateBankAccountDialog(const AppUser& user,
                                                                SalesDialogs& dialogs,
                                                                const Notify& notify) {
    CounterAsk ask(dialogs);
    return showCreateBankAccountDialog(user, ask, notify);
}

void openAddCustomerDialog(CounterSalesLogic& counter, SalesDialogs& dialogs) {
    const std::optional<Row> row =
        quickAddParty(PartyKind::Customer, counter.user(), dialogs,
                      [&counter](const QString& text) { counter.notify(text); });
    // No row means that no customer was added, so the present selection stays.
    if (row)
        counter.selectNewCustomer(*row);
}

void addSalesBankAccount(CounterSalesLogic& counter, SalesDialogs& dialogs) {
    const std::optional<PaymentAccountOption> option = showCreateBankAccountDialog(
        counter.user(), dialogs, [&counter](const QString& text) { counter.notify(text); });
    if (!option)
        return;
    // The new account already exists at this point, so a failed listing is logged and not thrown
    // to the caller, where it would look like a failed creation.
    try {
        counter.setBankAccounts(PaymentAccountsService::instance().listBankAccounts(),
                                option->accountId);
    } catch (const std::exception& error) {
        // The account exists; the list catches up at the next load.
        qCWarning(lcScreens).noquote()
            << "the bank accounts could not be listed again:" << error.what();
    }
}

}  // namespace wexa::sales
