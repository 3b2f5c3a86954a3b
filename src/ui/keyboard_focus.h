#pragma once

#include <functional>

class QApplication;
class QWidget;

namespace wexa {

// Marks the field a page's work starts in (the counter's scan field, a
// list's search): where the keyboard goes when the page is opened or when
// what took the keyboard from it closes.
void markWorkingField(QWidget* field);
// Puts the focus in the first shown working field inside `page`, else in
// its first Tab stop; false when the page has neither.
bool focusWorkingField(QWidget* page);

// Tab and Shift+Tab inside `region`: the focus moves to the next (or the
// previous) Tab stop of the region in the window's Tab order, from the last
// back to the first, never to a control outside it. False when the focus is
// not inside the region or the region has no other Tab stop.
bool moveTabFocusWithin(QWidget* region, bool forward);

// Shift+Tab from `field` goes to the stop `target` names when it names a
// shown one that takes Tab (the counter's scan field back to the quantity of
// the line just scanned), whatever stands before the field in the Tab order;
// when it names none, Shift+Tab goes on by the Tab order. Followed by
// moveTabFocusWithin, and by backtabTarget for a page's own key handling.
void setBacktabTarget(QWidget* field, std::function<QWidget*()> target);
// The stop Shift+Tab goes to from `field` by such a rule; null when the
// field has none or it names no stop that can take the focus now.
QWidget* backtabTarget(const QWidget* field);

// Keeps the keyboard in the page a frame shows, the one rule of where the
// focus goes back to:
// - when the focus leaves the page without the person moving it (the
//   focused control hidden, disabled or deleted by a save or a tab change,
//   the window getting the keyboard back from a dialog with its control
//   gone), it goes to the working field of the page `page` gives (see
//   focusWorkingField) rather than to the frame's first control. Tab, the
//   mouse, a key that moves the focus on purpose and a popup still take it
//   anywhere in the frame;
// - when the window gets the keyboard back from a dialog or another window,
//   a page inside that asked for it (PageKeys::keysBackToWorkingField) goes
//   on in the text field of the page it lands in, else in its working field
//   rather than on the button that opened the dialog.
void keepFocusInPage(QWidget* frame, std::function<QWidget*()> page);

// The mouse wheel turns a list's choice, a spin box's number or a date only
// in the control that has the focus; over any other such control it scrolls
// what the control sits in. Installed once for the whole application.
void installWheelGuard(QApplication* application);

}  // namespace wexa
