#pragma once

#include <QString>

// Money and quantities are doubles; these helpers are the only places that
// round them or compare them, so every screen and service agrees.
namespace wexa {

inline constexpr double kMoneyTolerance = 0.01;
inline constexpr double kStockTolerance = 0.00001;

// Two amounts agree when they differ by less than a cent.
bool moneyEquals(double a, double b);
// Two quantities in base units agree when they differ by less than 0.00001.
bool stockEquals(double a, double b);
// Rounded to two decimals, half away from zero (2.675 gives 2.68, -2.675 gives -2.68).
double roundMoney(double value);
// Two decimals, a point, no grouping, Latin digits; a negative zero prints as 0.00.
QString moneyText(double value);

}  // namespace wexa
