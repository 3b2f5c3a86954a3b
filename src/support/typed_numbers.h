#pragma once

#include <QString>

namespace wexa {

// A number as typed on an Arabic keyboard layout, in the Latin form the
// number readers of values.h take: the Arabic-Indic digits become 0-9, the
// Arabic decimal separator a point, and the Arabic thousands separator is
// dropped, so it is never confused with a comma that a reader takes as a
// decimal point. Every other character is kept as it is.
QString latinNumberText(const QString& typed);

}  // namespace wexa
