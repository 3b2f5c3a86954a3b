#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace wexa {

// A portal account just made: the user name and the temporary password, in
// clear for this one time only (never stored, logged or queued).
struct ProvisionedCustomerAccount {
    QString username;
    QString temporaryPassword;
};

// Portal sign-in accounts of registered customers. Requires users.manage.
// A run writes its users and customer rows in one transaction, so a failure
// leaves no account whose password nobody was shown.
class CustomerAccountService {
public:
    static CustomerAccountService& instance();

    // An account for every customer that has none (the walk-in customer
    // excepted), in ascending customer id.
    QList<ProvisionedCustomerAccount> provisionMissingCustomerAccounts() const;
    // The account of one customer; none when the id is below 1, the customer
    // has an account already, does not exist, or is the walk-in customer.
    std::optional<ProvisionedCustomerAccount> provisionCustomerAccount(qint64 customerId) const;

    // The base user name made from a customer's name.
    static QString cleanUsername(const QString& name);
    // "Wx-", twelve URL-safe Base64 characters of 9 random bytes, "-9!".
    static QString makeTemporaryPassword();

private:
    CustomerAccountService() = default;
    QList<ProvisionedCustomerAccount> provision(const QList<qint64>& customerIds) const;
};

}  // namespace wexa
