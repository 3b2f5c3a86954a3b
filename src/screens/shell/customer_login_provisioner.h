#pragma once

#include <QList>
#include <QString>

namespace wexa {

// One customer portal login just created, with its temporary password shown once.
struct ProvisionedLogin {
    QString username;
    QString temporaryPassword;
};

// Creates the portal logins of the customers who have none. Whoever composes
// the application connects the customer account service here.
class CustomerLoginProvisioner {
public:
    virtual ~CustomerLoginProvisioner() = default;
    // The logins created, in ascending customer id; empty when none was missing.
    virtual QList<ProvisionedLogin> provisionMissingCustomerAccounts() = 0;

    // nullptr: no provisioner connected yet, and the action is not offered.
    static CustomerLoginProvisioner* current();
    static void install(CustomerLoginProvisioner* provisioner);
};

}  // namespace wexa
