#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace wexa {

// Local time as ISO-8601 without a zone, with microseconds:
// 2026-12-14T13:54:51.123456.
QString isoStamp(const QDateTime& local, int microsecond = -1);
QString nowStamp();
// The local stamp of a moment given in microseconds since the epoch.
QString stampOfMicros(qint64 microsSinceEpoch);
// Today's local date as YYYY-MM-DD.
QString todayText();
// A date typed by a person, checked: YYYY-MM-DD with a one-digit month or day
// accepted and padded; blanks around it are ignored. Anything that is not a
// real calendar date gives nothing.
std::optional<QString> parseTypedDate(const QString& text);

}  // namespace wexa
