/*
 * Turns loosely typed values into finite doubles. Numeric variants are converted directly, while
 * everything else becomes text, has its commas treated by the reader's own rule and goes through
 * parse(). The text "1,5" thus gives 1.5, 15 or 0, in the order the readers stand below.
 */
#include "invoicing/number_readers.h"

#include "support/values.h"

#include <QString>

#include <cmath>

namespace wexa::invoicing {
namespace {

// Types not listed here are read through their text.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
            return true;
        default:
            return false;
    }
}

double finiteOrZero(double number) {
    return std::isfinite(number) ? number : 0.0;
}

// QString::toDouble reads the C locale and refuses group separators.
double parse(const QString& text) {
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok ? finiteOrZero(number) : 0.0;
}

}  // namespace

double readDecimalComma(const QVariant& value) {
    if (isNumber(value)) {
        return finiteOrZero(value.toDouble());
    }
    return parse(toText(value).replace(QLatin1Char(','), QLatin1Char('.')));
}

double readDroppingGrouping(const QVariant& value) {
    if (isNumber(value)) {
        return finiteOrZero(value.toDouble());
    }
    return parse(toText(value).remove(QLatin1Char(',')));
}

double readNumberAsIs(const QVariant& value) {
    if (isNumber(value)) {
        return finiteOrZero(value.toDouble());
    }
    return parse(toText(value));
}

}  // namespace wexa::invoicing
