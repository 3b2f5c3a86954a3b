/*
 * Exports the Qt print dialog under an unmangled name, which must stay equal to
 * kPrintDialogModuleEntry.
 */
#include "screens/invoices/receipt/qt_print_dialog.h"
#include "support/app_module_version.h"

extern "C" __attribute__((visibility("default"))) const wexa::receipt::PrintDialogModule*
wexaPrintDialogModule() {
    return &wexa::receipt::qtPrintDialogModule();
}

WEXA_MODULE_INTERFACE_VERSION(wexaPrintDialogModule, wexa::receipt::kPrintDialogModuleVersion)
