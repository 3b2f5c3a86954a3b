#pragma once

#include "support/row.h"

#include <QString>
#include <QVariant>

// How every pharmacy tab reads and prints the values of its rows.
namespace wexa::pharmacy {

// A stored number as it is, else its text read as a decimal ("," is no
// decimal point here); 0 when unreadable.
double num(const QVariant& value);
// num() with exactly two decimals and Latin digits: 12.5 gives "12.50".
QString money(const QVariant& value);
QString money(double value);
// A whole number, else its text read as one; 0 when unreadable.
qint64 intOf(const QVariant& value);
// The trimmed text, or the fallback when that is empty.
QString text(const QVariant& value, const QString& fallback = {});
// A number typed by a person into a card field: "12,5" is 12.5.
double typedNumber(const QString& typed);

}  // namespace wexa::pharmacy
