#pragma once

#include "reports/report_values.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace wexa {

// The visible columns of every report table of one reports screen, kept in
// memory per title and header list for as long as the screen lives.
class ReportColumnChoices {
public:
    // The title, "::" and the headers joined by "|".
    static QString key(const QString& title, const QStringList& headers);
    // The stored set (all columns on first use, then kept).
    QSet<int> visibleSet(const QString& title, const QStringList& headers);
    // The stored indexes that lie among the headers, ascending.
    QList<int> visibleColumns(const QString& title, const QStringList& headers);
    // Stores a chooser's ticks; an empty set is refused (false, nothing stored).
    bool apply(const QString& title, const QStringList& headers, const QSet<int>& visible);

private:
    QHash<QString, QSet<int>> _choices;
};

// The clipboard text of a report: the title, the period line, the visible
// headers and one line per row, each line ended by a line feed. Commas,
// carriage returns, line feeds and tabs inside a value become blanks, so one
// record stays one line; nothing is quoted.
QString reportCsv(const QString& title, const QString& fromDay, const QString& toDay,
                  const QStringList& headers, const QList<int>& visible,
                  const reports::ReportRows& rows);

}  // namespace wexa
