#include "support/time_text.h"

#include <QRegularExpression>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace wexa {

// microsecond is the fraction of the second in microseconds; without it the
// time's own milliseconds are used.
QString isoStamp(const QDateTime& local, int microsecond) {
    const int fraction = microsecond >= 0 ? microsecond : local.time().msec() * 1000;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.")) +
           QStringLiteral("%1").arg(fraction, 6, 10, QLatin1Char('0'));
}

// Qt converts to local time through tzset(), which looks at the zone file
// again on every call; a bulk writer stamps tens of thousands of rows. The
// zone is read once and localtime_r applies its rules (summer time included)
// from memory.
QString stampOfMicros(qint64 microsSinceEpoch) {
    static std::once_flag zoneRead;
    std::call_once(zoneRead, [] { tzset(); });
    qint64 seconds = microsSinceEpoch / 1000000;
    qint64 fraction = microsSinceEpoch % 1000000;
    if (fraction < 0) {
        fraction += 1000000;
        --seconds;
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &time) != 0) {
#else
    if (localtime_r(&time, &local) == nullptr) {
#endif
        return isoStamp(QDateTime::fromMSecsSinceEpoch(seconds * 1000), static_cast<int>(fraction));
    }
    // Room for any int in each field, so the compiler can prove nothing is cut.
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(fraction));
    return QString::fromLatin1(text);
}

QString nowStamp() {
    return stampOfMicros(std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count());
}

QString todayText() {
    return dateText(QDate::currentDate());
}

QString dateText(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

QString dateText(const QString& stored) {
    const QString trimmed = stored.trimmed();
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        if (trimmed[i] == QLatin1Char('T') || trimmed[i] == QLatin1Char(' '))
            return trimmed.left(i);
    }
    return trimmed;
}

qsizetype dateTextLength(QByteArrayView utf8) {
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == 'T' || utf8[i] == ' ')
            return i;
    }
    return utf8.size();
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
