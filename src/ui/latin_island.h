#pragma once

#include <QString>

namespace wexa {

// Left-to-right text (a day, a code, a signed number) kept whole, its minus
// in front, inside right-to-left text.
QString latinIsland(const QString& text);

}  // namespace wexa
