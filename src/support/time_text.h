#pragma once

#include <QByteArrayView>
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
// The one text of a day on every screen, list, report and copy: YYYY-MM-DD,
// the year with four digits, month and day with two.
QString dateText(const QDate& day);
// The day of a stored date as every screen shows it: a date stored with its
// time (2026-12-18T10:30:00, or 2026-12-18 10:30:00 as SQL stamps it) shows
// 2026-12-18; blanks around it are ignored and a text with no time is shown
// as it is stored. Only what is shown changes: the stored text stays whole.
QString dateText(const QString& stored);
// How many leading bytes of a stored date's UTF-8 text dateText keeps (the
// text up to its first "T" or blank), for readers that stream rows as bytes.
qsizetype dateTextLength(QByteArrayView utf8);
// A date typed by a person, checked: YYYY-MM-DD with a one-digit month or day
// accepted and padded; blanks around it are ignored. Anything that is not a
// real calendar date gives nothing.
std::optional<QString> parseTypedDate(const QString& text);

}  // namespace wexa
