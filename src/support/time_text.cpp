#include "support/time_text.h"

#include <QRegularExpression>

#include <chrono>

namespace wexa {

// microsecond is the fraction of the second in microseconds; without it the
// time's own milliseconds are used.
QString isoStamp(const QDateTime& local, int microsecond) {
    const int fraction = microsecond >= 0 ? microsecond : local.time().msec() * 1000;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.")) +
           QStringLiteral("%1").arg(fraction, 6, 10, QLatin1Char('0'));
}

QString nowStamp() {
    const qint64 micros = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    return isoStamp(QDateTime::fromMSecsSinceEpoch(micros / 1000),
                    static_cast<int>(micros % 1000000));
}

QString todayText() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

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
