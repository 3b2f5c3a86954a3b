#pragma once

#include <QDate>
#include <QRegularExpression>
#include <QString>

namespace wexa::ledger {

// Whether the text is exactly YYYY-MM-DD (no blanks, two-digit month and
// day) and names a real calendar day: a month 13 or a day 40 would sort
// inside a fiscal year and post to a date no report can show.
inline bool isCalendarDate(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return form.match(text).hasMatch() && QDate::fromString(text, Qt::ISODate).isValid();
}

}  // namespace wexa::ledger
