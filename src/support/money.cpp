#include "support/money.h"

#include <cmath>

namespace wexa {

bool moneyEquals(double a, double b) {
    return std::fabs(a - b) < kMoneyTolerance;
}

bool stockEquals(double a, double b) {
    return std::fabs(a - b) < kStockTolerance;
}

double roundMoney(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    // Amounts such as 2.675 are stored as 2.67499999...; the decimal text of the
    // value, not its binary expansion, decides the rounding.
    const double cents = value * 100.0;
    const double nudge = std::nextafter(std::fabs(cents), HUGE_VAL) - std::fabs(cents);
    const double rounded = std::round(std::fabs(cents) + 8 * nudge);
    return std::copysign(rounded / 100.0, value) + 0.0;
}

QString moneyText(double value) {
    QString text = QString::number(value, 'f', 2);
    if (text == QLatin1String("-0.00")) {
        text = QStringLiteral("0.00");
    }
    return text;
}

}  // namespace wexa
