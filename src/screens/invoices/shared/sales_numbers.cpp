/*
 * Reads and formats the numbers of the invoice screens, turning missing or unreadable input into 0
 * instead of an error.
 */
#include "screens/invoices/shared/sales_numbers.h"

#include "support/money.h"
#include "support/values.h"

#include <algorithm>
#include <cmath>

namespace wexa::sales {

double clampLow(double value, double low) {
    return std::max(value, low);
}
double clampTo(double value, double low, double high) {
    return std::clamp(value, low, high);
}

double num(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return 0;
    return toDoubleCommaAsPoint(value, 0.0);
}

qint64 wholeNumber(const QVariant& value) {
    bool ok = false;
    // The whole trimmed text must be an integer that fits; "12abc" or an overflowing number gives
    // 0.
    const qint64 n = value.toString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QString money(double value) {
    // NaN and infinity are shown as zero.
    return moneyText(std::isfinite(value) ? value : 0.0);
}

}  // namespace wexa::sales
