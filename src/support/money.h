#pragma once

#include <QString>

#include <cmath>

// Money and quantities are doubles; these helpers are the only places that
// round them or compare them, so every screen and service agrees.
namespace wexa {

inline constexpr double kMoneyTolerance = 0.01;
inline constexpr double kStockTolerance = 0.00001;
// Below this in magnitude a journal line's amount counts as zero: such a line
// is not written, and an optional entry of such lines not at all. The writers
// and the invariant checker both use it.
inline constexpr double kJournalLineTolerance = 0.000001;
// No figure of a save (a line's amount, a total, a payment, a cost, a
// balance change) goes beyond this; above it, or not a finite number, the
// save is refused, so the books never hold an infinite or overflowing value.
inline constexpr double kAmountBound = 1e12;

// A finite amount within the bound, either sign.
inline bool isSaneAmount(double value) {
    return std::isfinite(value) && std::fabs(value) <= kAmountBound;
}

// Two amounts agree when they differ by less than a cent.
bool moneyEquals(double a, double b);
// Two quantities in base units agree when they differ by less than 0.00001.
bool stockEquals(double a, double b);
// Rounded to two decimals, half away from zero (2.675 gives 2.68, -2.675 gives -2.68).
double roundMoney(double value);
// Two decimals, a point, no grouping, Latin digits; a negative zero prints as 0.00.
QString moneyText(double value);

// Quantities and prices a writer takes (a line, a bonus, an opening, an
// import row, a card, an item's own prices): no pharmacy counts a billion
// units of one item in one go, so a quantity beyond this is a typing or
// scanning slip (a barcode in the quantity) and is refused with nothing
// written, long before stock could overflow. A price takes the amount bound.
inline constexpr double kQuantityBound = 1e9;

// A finite quantity within the bound, either sign.
inline bool isSaneQuantity(double value) {
    return std::isfinite(value) && std::fabs(value) <= kQuantityBound;
}
// A finite price, not negative, within the amount bound.
inline bool isSanePrice(double value) {
    return std::isfinite(value) && value >= 0 && value <= kAmountBound;
}

}  // namespace wexa
