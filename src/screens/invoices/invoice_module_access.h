#pragma once

#include "access/app_user.h"

namespace wexa::sales {

// The invoice module's decisions by the user's permissions.
struct InvoiceModuleAccess {
    bool mayCreate = false;
    bool mayEdit = false;
};
InvoiceModuleAccess salesModuleAccess(const AppUser& user);

}  // namespace wexa::sales
