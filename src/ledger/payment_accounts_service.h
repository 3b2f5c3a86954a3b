#pragma once

#include "access/app_user.h"

#include <QList>
#include <QString>

namespace wexa {

// A cash box or bank account offered for payments: the payment method, the
// ledger account it moves, and the name shown.
struct PaymentAccountOption {
    qint64 paymentMethodId = 0;
    qint64 accountId = 0;
    QString name;

    bool operator==(const PaymentAccountOption&) const = default;
};

// The company's payment methods: the default cash box and bank, the bank
// list, and new bank accounts with their ledger accounts.
class PaymentAccountsService {
public:
    static PaymentAccountsService& instance();

    // Makes sure, in a transaction of its own, that the cash box and the
    // default bank exist on the default accounts with their types and flags.
    void ensureDefaults() const;
    PaymentAccountOption cashbox() const;
    // Bank methods of type bank first, then by name, then by id.
    QList<PaymentAccountOption> listBankAccounts() const;
    static bool canManage(const AppUser& user);
    // Acts for the signed-in user only (the vendor's super administrator may
    // act for another id).
    PaymentAccountOption createBankAccount(const QString& code, const QString& details,
                                           const QString& name, qint64 actingUserId) const;

private:
    PaymentAccountsService() = default;
};

}  // namespace wexa
