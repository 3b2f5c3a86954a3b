#pragma once

class QWidget;

namespace wexa {

// Scrolls every scroll area around `target`, the innermost first, so that
// the target's top, and as much of it as the room holds, is in view: a
// statement or a detail that opens under a list is brought up to be read.
// Done once the layouts that the opening changed have settled.
void revealWhenLaidOut(QWidget* target, int margin = 8);

}  // namespace wexa
