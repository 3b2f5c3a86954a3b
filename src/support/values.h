#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Lenient readers of stored and typed values. Every screen and service reads
// ids, numbers, flags and texts through these, so one value never means two
// things in two places.
namespace wexa {

// The "text form" of a value: null gives "", integers their decimal digits,
// reals their shortest round-trip text with ".0" kept on whole numbers
// (2.0 gives "2.0"), booleans "true"/"false", texts themselves, blobs as UTF-8.
QString toText(const QVariant& value);

// A whole number read from the value's text form, blanks around it allowed.
// Anything else (a real such as 2.0, "abc", null) gives the fallback.
qint64 toInt(const QVariant& value, qint64 fallback = 0);

// A decimal number read from the value's text form; an unreadable value,
// NaN or infinity gives the fallback.
double toDouble(const QVariant& value, double fallback = 0.0);

// The three ways a typed or stored number is read; each field and column
// has one of them, and the two comma readings must never be confused:
// toDouble above takes a number as it is (a stored number unchanged, else its
// text parsed); the two below differ only in what a "," means. Both take a
// stored number as it is, trim the text, and give the fallback for
// unreadable text, NaN and infinity.

// "," is the decimal point: "1,5" gives 1.5; "1,250.50" has two points and
// is unreadable.
double toDoubleCommaAsPoint(const QVariant& value, double fallback = 0.0);
// "," is a thousands separator and is dropped: "1,250.5" gives 1250.5 and
// "2,5" gives 25.
double toDoubleCommaAsGrouping(const QVariant& value, double fallback = 0.0);

// A yes/no flag: numbers are true when not zero, texts "1"/"true"/"yes" (any
// case) are true, "0"/"false"/"no"/"" false, other texts are read as numbers;
// null and unreadable values give the fallback.
bool toFlag(const QVariant& value, bool fallback = false);

// Text of a double in the form a stored REAL prints as (see toText).
QString realText(double value);

}  // namespace wexa
