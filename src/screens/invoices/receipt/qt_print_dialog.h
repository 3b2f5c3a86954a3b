#pragma once

#include "screens/invoices/receipt/print_dialog.h"

namespace wexa::receipt {

// The print dialog over Qt Print Support.
const PrintDialogModule& qtPrintDialogModule();

}  // namespace wexa::receipt
