/*
 * Asks the user for the sales.create and sales.edit permissions and returns both answers as flags.
 */
#include "screens/invoices/invoice_module_access.h"

namespace wexa::sales {

InvoiceModuleAccess salesModuleAccess(const AppUser& user) {
    return {user.hasPermission(QStringLiteral("sales.create")),
            user.hasPermission(QStringLiteral("sales.edit"))};
}

}  // namespace wexa::sales
