#pragma once

#include "access/app_user.h"
#include "ledger/payment_accounts_service.h"
#include "support/row.h"

#include <QString>

#include <functional>
#include <optional>

namespace wexa::sales {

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

using Notify = std::function<void(const QString&)>;
// A quick form's save: true once what it holds is written (the form then
// closes), false when refused (the form stays open with what was typed).
using SaveParty = std::function<bool(const NewPartyInput&)>;
using SaveBankAccount = std::function<bool(const NewBankAccountInput&)>;

enum class PartyKind { Customer, Supplier };

// What the quick additions ask of a screen's dialogs; each invoice screen's
// dialogs answer it.
class QuickCreateDialogs {
public:
    virtual ~QuickCreateDialogs() = default;
    virtual bool confirm(const QString& title, const QString& message, const QString& confirmLabel,
                         bool destructive) = 0;
    // None unless saved.
    virtual std::optional<NewPartyInput> askNewParty(const QString& title, const QString& nameLabel,
                                                     const QString& phoneLabel) = 0;
    virtual std::optional<NewBankAccountInput> askNewBankAccount() = 0;
    // The same forms, kept open until `save` takes what they hold; true when
    // saved, false when cancelled. A fake that cannot keep its form open
    // asks once and saves once.
    virtual bool fillNewParty(const QString& title, const QString& nameLabel,
                              const QString& phoneLabel, const SaveParty& save);
    virtual bool fillNewBankAccount(const SaveBankAccount& save);
};

// The quick add-customer (or add-supplier) sequence: permission, dialog,
// confirmation, one insert of name, phone ("0" when empty) and balance 0,
// then the row read back. None when refused, cancelled or failed (the
// failure is noticed); a row inserted before a failed read-back stays.
std::optional<Row> quickAddParty(PartyKind kind, const AppUser& user, QuickCreateDialogs& dialogs,
                                 const Notify& notify);

// The add-bank-account dialog shared by both invoice screens: only for a
// user who may manage accounts; the service creates the ledger account and
// the payment method together.
std::optional<PaymentAccountOption> showCreateBankAccountDialog(const AppUser& user,
                                                                QuickCreateDialogs& dialogs,
                                                                const Notify& notify);

}  // namespace wexa::sales
