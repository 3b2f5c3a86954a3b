/*
 * Writes dates and times as text and normalises typed dates; the stamps carry the clock time
 * without a zone or offset.
 */
#include "core/support/time_text.h"

#include <QRegularExpression>

namespace wexa {

QString isoStamp(const QDateTime& local) {
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString nowStamp() {
    return isoStamp(QDateTime::currentDateTime());
}

QString todayText() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// One-digit months and days are padded: "2024-3-5" gives "2024-03-05". "2024-2-30" fits the
// pattern but is no real date, so it gives nullopt.
std::optional<QString> parseTypedDate(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace wexa
