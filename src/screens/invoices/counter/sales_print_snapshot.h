#pragma once

#include "screens/invoices/counter/counter_sales_logic.h"
#include "screens/invoices/receipt/receipt_snapshot.h"

namespace wexa::sales {

// The counter's sale as it would print now: the next number, today's date,
// the chosen customer (or the walk-in name), the trimmed fields, one line per
// cart line, the screen's totals, and cash and bank as typed (not capped).
receipt::InvoicePrintSnapshot salesPrintSnapshot(const CounterSalesLogic& counter);

}  // namespace wexa::sales
