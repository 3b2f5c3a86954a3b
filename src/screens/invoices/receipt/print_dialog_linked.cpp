/*
 * Answers printDialogModule() with the Qt dialog linked in directly, without loading.
 */
#include "screens/invoices/receipt/qt_print_dialog.h"

namespace wexa::receipt {

const PrintDialogModule& printDialogModule() {
    return qtPrintDialogModule();
}

}  // namespace wexa::receipt
