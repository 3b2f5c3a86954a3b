/*
 * Rounds amounts to cents and decides money comparisons on the result: the cent checks go through
 * wholeCents, which goes through roundMoney, so one rounding rule serves them.
 */
#include "support/money.h"

#include <cmath>

namespace wexa {

double wholeCents(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    // roundMoney may return 1.1, and 1.1 * 100 is 110.00000000000001, hence the second round;
    // adding 0.0 turns -0.0 into 0.0.
    return std::round(roundMoney(value) * 100.0) + 0.0;
}

bool exceedsByMoreThanCent(double a, double b) {
    return wholeCents(a - b) >= 2.0;
}

bool isAboveCent(double amount) {
    return wholeCents(amount) >= 2.0;
}

bool differsByMoreThanCent(double a, double b) {
    return std::fabs(wholeCents(a - b)) >= 2.0;
}

bool isZeroMoney(double amount) {
    return wholeCents(amount) == 0.0;
}

bool isNegativeMoney(double amount) {
    return wholeCents(amount) <= -1.0;
}

bool isNegativeAmount(double amount) {
    return amount < -kNegativeTolerance;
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
    // One step between doubles at this size: 1.005 * 100 gives 100.49999999999999, and eight steps
    // carry it past 100.5, so it rounds to 101.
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
