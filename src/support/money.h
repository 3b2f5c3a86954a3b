#pragma once

#include <QString>

#include <cmath>

// Money and quantities are doubles stored as REAL; this module is the only
// place that rounds money, compares it or decides what counts as a cent, so a
// screen, the service behind it and the checkers always give the same answer.
//
// The rules written "above 0.01" or "differ by more than 0.01" are decided on
// whole cents: the difference is rounded to cents (half away from zero) first,
// so exactly one cent passes and two cents do not at any magnitude, whatever
// the binary subtraction leaves over (100 - 99.99 is 0.010000000000005,
// 20.20 - 20.19 is 0.009999999999998).
namespace wexa {

// One cent: the tolerance the rules state, as reports state it. Compare
// through the helpers below, never against this.
inline constexpr double kCent = 0.01;
// The two tolerances that statements kept as fixed SQL text also hold, each
// number written once: the constant below is it, and its SQL text further
// down is it spelt out by the preprocessor.
#define WEXA_STOCK_TOLERANCE_NUMBER 0.00001
#define WEXA_AMOUNT_TOLERANCE_NUMBER 0.00001
// Quantities in base units: two agree, and one counts as none, within this.
inline constexpr double kStockTolerance = WEXA_STOCK_TOLERANCE_NUMBER;
// A stored amount (a payment, a refund, a discount, a value left) counts as
// none below this.
inline constexpr double kAmountTolerance = WEXA_AMOUNT_TOLERANCE_NUMBER;
// Shares and proportions (a return spread over its lines) agree within this.
inline constexpr double kRateTolerance = 0.0000001;
// The audit reports an item whose quantity is below this.
inline constexpr double kAuditNegativeQuantity = -0.01;
// The audit reports a journal line whose debit and credit are both at most
// this: a line of almost nothing, though above what the writers leave out.
inline constexpr double kAuditZeroLine = 0.0001;
// Below this in magnitude a journal line's amount counts as zero: such a line
// is not written, and an optional entry of such lines not at all. The writers
// and the invariant checker both use it.
inline constexpr double kJournalLineTolerance = 0.000001;
// Below minus this an amount of a posting counts as negative.
inline constexpr double kNegativeTolerance = kAmountTolerance;
// No figure of a save (a line's amount, a total, a payment, a cost, a
// balance change) goes beyond this; above it, or not a finite number, the
// save is refused, so the books never hold an infinite or overflowing value.
inline constexpr double kAmountBound = 1e12;
// The same cent rule for SQL, which cannot call the helpers below: a
// difference d is more than a cent when abs(d) >= ? with this bound, i.e. when
// it rounds to two cents or more. Bind it; never write the number in SQL.
inline constexpr double kSqlMoreThanCent = 0.015;
// kStockTolerance and kAmountTolerance as SQL text, for statements kept as
// fixed text: joined to the literals beside them when compiled, so the
// statement cache sees one text.
#define WEXA_SQL_TEXT_OF(number) #number
#define WEXA_SQL_TEXT(number) WEXA_SQL_TEXT_OF(number)
#define WEXA_SQL_STOCK_TOLERANCE WEXA_SQL_TEXT(WEXA_STOCK_TOLERANCE_NUMBER)
#define WEXA_SQL_AMOUNT_TOLERANCE WEXA_SQL_TEXT(WEXA_AMOUNT_TOLERANCE_NUMBER)

// A receipt prints an optional amount (a discount, a payment, what is left
// on account, the change) only above this.
inline constexpr double kReceiptAmountThreshold = 0.001;

// A finite amount within the bound, either sign.
inline bool isSaneAmount(double value) {
    return std::isfinite(value) && std::fabs(value) <= kAmountBound;
}

// The amount in whole cents, half away from zero (2.675 gives 268); NaN and
// infinities stay as they are, so every comparison with them is false.
double wholeCents(double value);
// Whether a is above b by more than one cent: a - b is two cents or more.
// "amount above 0.01" is exceedsByMoreThanCent(amount, 0).
bool exceedsByMoreThanCent(double a, double b);
// Whether the amount is more than one cent, i.e. "above 0.01".
bool isAboveCent(double amount);
// Whether a and b are more than one cent apart, in either direction.
bool differsByMoreThanCent(double a, double b);
// Whether the amount rounds to no cent at all (shows as 0.00).
bool isZeroMoney(double amount);
// Whether the amount is below zero by at least a cent (shows as -0.01 or less).
bool isNegativeMoney(double amount);
// Whether an amount of a posting is negative beyond the posting tolerance.
bool isNegativeAmount(double amount);
// Two quantities in base units agree when they differ by less than 0.00001.
bool stockEquals(double a, double b);
// Rounded to two decimals, half away from zero (2.675 gives 2.68, -2.675 gives -2.68).
double roundMoney(double value);
// The one text of an amount on every screen, report and receipt: two decimals,
// a point, no grouping, Latin digits, rounded as printf rounds the stored
// binary value (2.675 is stored below the half and shows 2.67); never "-0.00".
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
