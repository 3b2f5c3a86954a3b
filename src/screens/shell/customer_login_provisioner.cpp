/*
 * Holds one pointer shared by the whole program: install replaces it without deleting the previous
 * provisioner, and current hands it out.
 */
#include "screens/shell/customer_login_provisioner.h"

namespace wexa {

namespace {

CustomerLoginProvisioner* installedProvisioner = nullptr;

}  // namespace

CustomerLoginProvisioner* CustomerLoginProvisioner::current() {
    return installedProvisioner;
}

void CustomerLoginProvisioner::install(CustomerLoginProvisioner* provisioner) {
    installedProvisioner = provisioner;
}

}  // namespace wexa
