#include "screens/invoices/receipt/print_dialog.h"

#include "support/app_modules.h"

namespace wexa::receipt {

const PrintDialogModule& printDialogModule() {
    // A failed load throws out of the initialisation, so the next call tries again.
    static const PrintDialogModule& module = loadAppModule<PrintDialogModule>(
        kPrintDialogModuleFile, kPrintDialogModuleEntry, kPrintDialogModuleVersion);
    return module;
}

}  // namespace wexa::receipt
