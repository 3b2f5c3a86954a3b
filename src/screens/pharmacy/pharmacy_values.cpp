/*
 * Reads row values and typed text through the support helpers, with 0 as the number for unreadable
 * input; money() on a QVariant goes through num() first, so such a value prints as 0.00.
 */
#include "screens/pharmacy/pharmacy_values.h"

#include "support/money.h"
#include "support/values.h"

namespace wexa::pharmacy {

double num(const QVariant& value) {
    return toDouble(value, 0.0);
}

QString money(double value) {
    return moneyText(value);
}

QString money(const QVariant& value) {
    return money(num(value));
}

qint64 intOf(const QVariant& value) {
    return toInt(value, 0);
}

QString text(const QVariant& value, const QString& fallback) {
    const QString trimmed = toText(value).trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

double typedNumber(const QString& typed) {
    return toDoubleCommaAsPoint(typed, 0.0);
}

}  // namespace wexa::pharmacy
