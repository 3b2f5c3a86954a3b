/*
 * Converts loosely typed QVariant values to text, whole numbers, reals and flags. Values already
 * stored as a handled numeric type are taken directly; the rest go through toText, and the readers
 * parse that one text form with C-locale rules. A reader that cannot make sense of the text
 * returns the caller's fallback instead of failing. The functions keep no state, so they can be
 * called in any order.
 */
#include "support/values.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace wexa {

QString realText(double value) {
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    }
    // Whole values below 1e21 are written out in full, so 1500000.0 gives "1500000.0" and not an
    // exponent. From 1e21 up the shortest form below takes over and no ".0" is added.
    if (value == std::trunc(value) && std::fabs(value) < 1e21) {
        return QString::number(value, 'f', 0) + QStringLiteral(".0");
    }
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString toText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return realText(value.toDouble());
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QMetaType::QByteArray:
            return QString::fromUtf8(value.toByteArray());
        default:
            return value.toString();
    }
}

qint64 toInt(const QVariant& value, qint64 fallback) {
    // Integers skip the text step. A double is deliberately not listed: 2.0 becomes "2.0", which
    // is no whole number, and so gives the fallback. An unsigned 64-bit value beyond the qint64
    // range also fails to parse and does not wrap to a negative.
    switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
            return value.toLongLong();
        default:
            break;
    }
    bool ok = false;
    const qint64 parsed = toText(value).trimmed().toLongLong(&ok, 10);
    return ok ? parsed : fallback;
}

double toDouble(const QVariant& value, double fallback) {
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::LongLong:
        case QMetaType::Int: {
            const double number = value.toDouble();
            // A stored NaN or infinity would spread through later sums, so it is replaced here.
            return std::isfinite(number) ? number : fallback;
        }
        default:
            break;
    }
    bool ok = false;
    const double parsed = QLocale::c().toDouble(toText(value).trimmed(), &ok);
    return ok && std::isfinite(parsed) ? parsed : fallback;
}

namespace {

// An empty result sends the caller to the text path. Types not listed still work there: an
// unsigned 7 becomes "7" and parses as 7, while a bool becomes "true" and ends as the fallback.
std::optional<double> storedNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::LongLong:
        case QMetaType::Int:
            return value.toDouble();
        default:
            return std::nullopt;
    }
}

// Parses with the C locale and never accepts grouping, so a comma left in the
// text makes it unreadable rather than silently dropped.
double parsedText(const QString& text, double fallback) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double parsed = c.toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(parsed) ? parsed : fallback;
}

double finiteOr(double number, double fallback) {
    return std::isfinite(number) ? number : fallback;
}

}  // namespace

double toDoubleCommaAsPoint(const QVariant& value, double fallback) {
    if (const auto number = storedNumber(value)) {
        return finiteOr(*number, fallback);
    }
    // Each comma becomes a point before parsing: "1,250.50" turns into "1.250.50", which is not a
    // number. The replacement works on the temporary text, so the caller's value is unchanged.
    return parsedText(toText(value).replace(QLatin1Char(','), QLatin1Char('.')), fallback);
}

double toDoubleCommaAsGrouping(const QVariant& value, double fallback) {
    if (const auto number = storedNumber(value)) {
        return finiteOr(*number, fallback);
    }
    return parsedText(toText(value).remove(QLatin1Char(',')), fallback);
}

bool toFlag(const QVariant& value, bool fallback) {
    if (!value.isValid() || value.isNull()) {
        return fallback;
    }
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    const QString text = toText(value).trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("yes")) {
        return true;
    }
    // A blank text is a plain "no", even when the fallback is true; the fallback for null was
    // handled above.
    if (text.isEmpty() || text == QLatin1String("false") || text == QLatin1String("no")) {
        return false;
    }
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    // "1" has no case of its own and is read here: "1" and "2" give true, "0" and "0.0" false, and
    // "maybe" the fallback.
    return ok ? number != 0.0 : fallback;
}

}  // namespace wexa
