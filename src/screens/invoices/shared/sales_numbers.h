#pragma once

#include <QString>
#include <QVariant>

namespace wexa::sales {

// Number entry of the invoice screens: "," is the decimal point, blanks are
// ignored, unreadable text is 0.
double num(const QVariant& value);
// A whole number; 0 when the text is not one ("12.0" gives 0).
qint64 wholeNumber(const QVariant& value);
// Two decimals, Latin digits and "." whatever the locale.
QString money(double value);
// The value, raised to `low` when below it.
double clampLow(double value, double low);
// The value, kept within [low, high].
double clampTo(double value, double low, double high);

}  // namespace wexa::sales
