#pragma once

class QApplication;
class QPlainTextEdit;

namespace wexa {

// A text box whose paragraphs are laid out in the direction of the form that
// holds it. The toolkit gives each paragraph the direction of its first
// strong letter, and an empty box the keyboard's: in a right-to-left form,
// notes that open with a code, a number or a Latin word, and the empty box's
// cursor, would sit at the left. Followed again when the box's direction
// changes.
void followFormDirection(QPlainTextEdit* box);

// Every text box a person types in, in every form of the application, follows
// its form's direction from the moment it is first shown; a read-only box
// (a log, a report) keeps the toolkit's direction per paragraph. Installed
// once for the whole application.
void installParagraphDirections(QApplication* application);

}  // namespace wexa
