#pragma once

#include <functional>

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
// Installed once for the whole application.
void installKeyConventions(QApplication* application);

// Keeps the keyboard in the page a frame shows: when the focus leaves the
// page without the person moving it (the focused control hidden, disabled or
// deleted by a save or a tab change, the window getting the keyboard back
// from a dialog with its control gone), it goes to the working field of the
// page `page` gives (see focusWorkingField) rather than to the frame's first
// control. Tab, the mouse, a key that moves the focus on purpose and a
// popup still take it anywhere in the frame.
void keepFocusInPage(QWidget* frame, std::function<QWidget*()> page);

}  // namespace wexa
