#pragma once

#include "reports/report_reader.h"
#include "reports/report_values.h"
#include "support/row.h"

#include <QDate>
#include <QString>

namespace wexa::reports {

// The four key figures of a money report.
struct MoneyKpis {
    double net = 0;
    double collected = 0;
    double returns = 0;
    qint64 count = 0;
    bool operator==(const MoneyKpis&) const = default;
};

struct MoneyReport {
    QList<ReportRow> rows;
    MoneyKpis kpis;
};

// The row's date: the first of date, created_at, action_at that is not null,
// cut at its first blank (a time joined by "T" stays on); "" with none.
QString rowDate(const Row& row);

// The bucket of a date under a grouping ("يومي", "أسبوعي", "شهري"): a text
// shorter than ten characters is "بدون تاريخ"; a text that does not read as a
// date stands for `today` under weekly and monthly grouping.
QString periodKey(const QString& date, const QString& grouping, const QDate& today);

// Invoices and returns summed per period, keys in code-unit order (so
// "بدون تاريخ" comes last), with the figures over all periods. Pure: the
// documents are as read.
MoneyReport buildMoneyReport(const MoneyDocuments& invoices, const MoneyDocuments& returns,
                             const QString& grouping, const QDate& today);

// Stock movements summed per item into in and out, filtered on the item id's
// text by `search` (trimmed, any case). Keys in a total order, sorted stably: a
// missing item first, then whole-number keys by value, then other keys by
// code unit.
QList<ReportRow> buildInventoryReport(const StockMovements& movements, const QString& search);

}  // namespace wexa::reports
