#pragma once

class QApplication;
class QWidget;

namespace wexa {

// The desktop's key conventions, kept once for every page and dialog of the
// application:
// - Enter (Return or the keypad's Enter) on a focused push or tool button
//   presses that button, as Space does; in a dialog with the focus in a
//   field, Enter goes on to the dialog, which presses its default button,
//   and Esc cancels the dialog.
// - A control that takes the focus is scrolled into view in every scroll
//   area around it, whatever moved the focus there.
// - The keys pages declare (ui/page_keys.h) reach the page shown.
// Installed once for the whole application.
void installKeyConventions(QApplication* application);

// Brings `widget` whole, frame included, into view in each scroll area
// around it, innermost first; an area that already shows it whole is left
// where it is.
void scrollIntoView(QWidget* widget);

// A control seen with the part of the page it belongs to (a list under its
// heading and its actions): when it takes the focus, `section`, which holds
// it, is brought into view instead, whole where it fits, else from its top.
void showWithSection(QWidget* control, QWidget* section);

}  // namespace wexa
