#pragma once

#include "support/money.h"
#include "support/values.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

// The comparisons of the ledger's rules. A rule that refuses a difference "of
// more than 0.01" must let a difference of exactly one cent pass even when the
// binary subtraction leaves a little more (100 - 99.99 is 0.010000000000005),
// so the tolerance is widened by a few units in the last place of the amounts.
namespace wexa::ledger {

// Below this an amount counts as negative.
inline constexpr double kNegativeTolerance = 0.00001;
// Below this in magnitude a journal line's debit and credit count as zero.
inline constexpr double kZeroLineTolerance = kJournalLineTolerance;

// Whether a exceeds b by more than the money tolerance of 0.01.
inline bool exceedsByMoreThanCent(double a, double b) {
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return a - b > kMoneyTolerance + 1e-9 * scale;
}

// Whether a and b differ by more than 0.01 in either direction.
inline bool differByMoreThanCent(double a, double b) {
    return exceedsByMoreThanCent(a, b) || exceedsByMoreThanCent(b, a);
}

inline bool isNegativeAmount(double value) {
    return value < -kNegativeTolerance;
}

// An optional amount is "present" when above zero.
inline bool isPresent(double value) {
    return value > 0;
}

// An amount of a journal line as the writer reads it: a number or its text,
// where text with a thousands separator is not a number and counts as 0.
inline double lineAmount(const QVariant& value) {
    if (value.typeId() == QMetaType::QString && value.toString().contains(QLatin1Char(','))) {
        return 0.0;
    }
    return toDouble(value);
}

}  // namespace wexa::ledger
