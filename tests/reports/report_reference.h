#pragma once

// The reports summed over documents already read into memory: an independent
// path to the figures that readDocumentReports sums as it streams, for the
// tests to compare the two.
#include "reports/report_builders.h"

namespace wexa::reports {

// Invoices and returns summed per period, keys in code-unit order (so
// "بدون تاريخ" comes last), with the figures over all periods.
inline MoneyReport buildMoneyReport(const MoneyDocuments& invoices, const MoneyDocuments& returns,
                                    const QString& grouping, const QDate& today) {
    MoneyReportTally tally(grouping, today);
    for (const MoneyDocument& invoice : invoices) {
        tally.addInvoice(invoice);
    }
    for (const MoneyDocument& ret : returns) {
        tally.addReturn(ret);
    }
    return tally.report();
}

// Stock movements summed per item into in and out, filtered on the item id's
// text by `search` (trimmed, any case). Keys in a total order, sorted stably: a
// missing item first, then whole-number keys by value, then other keys by
// code unit.
inline QList<ReportRow> buildInventoryReport(const StockMovements& movements,
                                             const QString& search) {
    InventoryTally tally(search);
    for (const StockMovement& movement : movements) {
        tally.add(movement);
    }
    const SharedRows sorted = tally.sortedRows();
    QList<ReportRow> rows;
    rows.reserve(sorted->size());
    for (int i = 0; i < sorted->size(); ++i) {
        rows.append(sorted->row(i));
    }
    return rows;
}

}  // namespace wexa::reports
