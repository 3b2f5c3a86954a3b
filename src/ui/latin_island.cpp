/*
 * Hands the text unchanged to isolatedRun, which does the isolating.
 */
#include "ui/latin_island.h"

#include "support/mixed_text.h"

namespace wexa {

QString latinIsland(const QString& text) {
    return isolatedRun(text);
}

}  // namespace wexa
