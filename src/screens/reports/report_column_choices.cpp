/*
 * Remembers which columns of each report are shown and writes a report as text with chosen
 * columns. A choice is a set of positions in a header list, stored under the title and those
 * headers, so a table whose headers change gets a choice of its own. reportCsv() keeps no state:
 * it takes the positions as given and writes them in that order.
 */
#include "screens/reports/report_column_choices.h"

#include "support/copy_text.h"
#include "support/shared_texts.h"

#include <algorithm>

namespace wexa {

namespace {

QString csvValue(const QString& text) {
    return copiedCell(text);
}

}  // namespace

QString ReportColumnChoices::key(const QString& title, const QStringList& headers) {
    return title + QStringLiteral("::") + headers.join(QLatin1Char('|'));
}

// A lookup that may also write: three headers seen for the first time store {0, 1, 2}. The set is
// returned by value, so changing it leaves the stored choice alone until apply() is called.
QSet<int> ReportColumnChoices::visibleSet(const QString& title, const QStringList& headers) {
    const QString k = key(title, headers);
    auto found = _choices.find(k);
    if (found == _choices.end()) {
        QSet<int> all;
        for (int i = 0; i < headers.size(); ++i) {
            all.insert(i);
        }
        found = _choices.insert(k, all);
    }
    return *found;
}

QList<int> ReportColumnChoices::visibleColumns(const QString& title, const QStringList& headers) {
    QList<int> columns;
    for (const int index : visibleSet(title, headers)) {
        // apply() does not check its indexes, so those outside the headers are dropped here: a
        // stored {7, 3, 0} over four headers ends as 0, 3.
        if (index >= 0 && index < headers.size()) {
            columns.append(index);
        }
    }
    // QSet has no defined order; without the sort the columns could change places between runs.
    std::sort(columns.begin(), columns.end());
    return columns;
}

bool ReportColumnChoices::apply(const QString& title, const QStringList& headers,
                                const QSet<int>& visible) {
    if (visible.isEmpty()) {
        return false;
    }
    _choices.insert(key(title, headers), visible);
    return true;
}

QString reportCsv(const QString& title, const QString& fromDay, const QString& toDay,
                  const QStringList& headers, const QList<int>& visible,
                  const reports::ReportRows& rows) {
    QString text = title + QLatin1Char('\n') + shared_text::kCsvPeriod + fromDay +
                   shared_text::kCsvTo + toDay + QLatin1Char('\n');
    QStringList line;
    for (const int index : visible) {
        // value() gives an empty string for an index outside the headers, so the field stays in
        // place, only blank.
        line.append(csvValue(headers.value(index)));
    }
    text += line.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (int r = 0; r < rows.size(); ++r) {
        const reports::ReportRow row = rows.row(r);
        line.clear();
        for (const int index : visible) {
            line.append(csvValue(row.value(index)));
        }
        text += line.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text;
}

}  // namespace wexa
