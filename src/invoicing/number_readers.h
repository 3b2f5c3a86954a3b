#pragma once

#include <QVariant>

// The three lenient number readers of invoicing. They differ on purpose: a
// comma typed at the counter is a decimal point, while the amounts of returns
// come with commas as thousands separators. Each gives 0 for a missing,
// unreadable, NaN or infinite value; blanks around the text are ignored.
namespace wexa::invoicing {

// A number, or its text with "," read as "." (1,5 is 1.5): the unit model,
// the medicine cards and the ingredient suggestion.
double readDecimalComma(const QVariant& value);

// A number, or its text with every "," dropped as a thousands separator
// (1,250.5 is 1250.5): the return information and the lines of a return.
double readDroppingGrouping(const QVariant& value);

// A number taken as it is, else its text parsed as it stands (1,5 is 0): the
// batch layer.
double readNumberAsIs(const QVariant& value);

}  // namespace wexa::invoicing
