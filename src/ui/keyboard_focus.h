#pragma once

#include <QObject>
#include <QPointer>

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

// When the keyboard comes back to the page's window from a dialog, a picker
// or another window, it goes on in the text field of the page it was in;
// when that was no text field (a button) or is gone, it goes to `home`
// rather than to whatever control the window finds first.
void returnFocusHome(QWidget* page, QWidget* home);

// The mouse wheel turns a list's choice, a spin box's number or a date only
// in the control that has the focus; over any other such control it scrolls
// what the control sits in. Installed once for the whole application.
void installWheelGuard(QApplication* application);

}  // namespace wexa
