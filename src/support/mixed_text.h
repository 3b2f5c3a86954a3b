#pragma once

#include <QString>
#include <Qt>

namespace wexa {

// Texts that mix Arabic with Latin words, codes, numbers and dates.
//
// The toolkit gives a line the direction of its first strong letter, so a line
// that opens with a Latin word is laid out left to right inside a right-to-left
// page; and inside a right-to-left line, a date, a time or a signed number is
// reordered around its separators ("2026-12-16" reads "16-12-2026", "-70.00"
// reads "70.00-"). Unicode isolates keep each such run in its own order
// without disturbing the text around it.

// One run kept whole, in its own (left-to-right) order, wherever it is placed.
QString isolatedRun(const QString& run);

// The text laid out in the page's direction, each line opening with the page's
// mark, with its runs of the other direction isolated: in a right-to-left page
// the runs of Latin letters and digits, with the separators between them and a
// sign in front of a number ("Excel", "AMX-7", "2026-12-16T01:03:09", "-70.00",
// "15%"); in a left-to-right page the runs of Arabic. Runs already isolated are
// kept as they are, so the function can be applied again.
QString mixedText(const QString& text, Qt::LayoutDirection page = Qt::RightToLeft);

}  // namespace wexa
