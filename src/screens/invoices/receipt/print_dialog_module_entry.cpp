#include "screens/invoices/receipt/qt_print_dialog.h"

extern "C" __attribute__((visibility("default"))) const wexa::receipt::PrintDialogModule*
wexaPrintDialogModule() {
    return &wexa::receipt::qtPrintDialogModule();
}
