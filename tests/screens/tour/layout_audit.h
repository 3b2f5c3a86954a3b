#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace wexa::test {

// Looks at a shown window (or dialog) the way a person would and lists what
// is wrong with its layout, one line per fault naming the widget:
// - a visible control that lies outside its window, or outside the part of a
//   parent that shows it (a scroll area may hide it only in the direction it
//   scrolls);
// - two visible controls that overlap;
// - a label or button whose text is cut (its size hint is larger than its
//   rectangle), unless it elides by design: property "elided" set and the
//   full text as its tooltip;
// - a dialog larger than the window it belongs to;
// - a table whose current row is not drawn selected;
// - in a right-to-left window, a label, cell or text box paragraph holding
//   Arabic that is laid out left to right (its first strong letter is
//   Latin), unless the view's cells are drawn by the mixed-text delegate;
// - a button, or a title (a label in a bold weight), showing an elided text
//   (cut at an ellipsis, its whole text in the tooltip) that is not elided
//   by design.
QStringList layoutFaults(QWidget* window);

// Lists every shown notice that covers a part of a totals strip's figures,
// or a button of the form it is shown over: what a notice says never hides
// the sums it is about, nor the buttons that correct or leave the form.
QStringList noticeFaults(QWidget* window);

// A page's main list (the one it marked with markMainList, else its largest
// table or tree shown) with room for fewer than three rows in the part of the window on screen,
// without scrolling the page: a list that is the page's work, squeezed below the fold. A list the
// stop scrolled up past (to a form under it) is looked at from the page's top.
QStringList rowRoomFaults(QWidget* window);

// Lists every checkable button that looks the same checked and unchecked
// (compared pixel by pixel); each is put back as it was, without signals.
QStringList checkedStateFaults(QWidget* window);

// A window that came out another size than it was asked to be: wider, its
// right edge is off the screen (a child's minimum size pushed it out).
QStringList windowSizeFaults(const QWidget* window, QSize asked);

// Lists every Tab stop of the window that shows no change when it takes the
// focus (compared pixel by pixel with nothing focused). The window must be
// the active one; the focus is left nowhere.
QStringList focusFaults(QWidget* window);

// Lists every push button whose label is cut while it has the focus (its
// focused frame leaves the text less room than the layout gave it). The
// window must be the active one; the focus is left nowhere.
QStringList focusedButtonFaults(QWidget* window);

// What a person can act on: buttons, fields, lists and tables, selectors;
// not labels, containers or the parts of a composite control.
bool isActionable(const QWidget* widget);
// A control the checks look at: the actionable ones, labels, progress bars.
bool isControl(const QWidget* widget);
// True when the widget sits inside a composite control (a combo box's view,
// a field's icon button, a table's header).
bool isPartOfControl(const QWidget* widget, const QWidget* window);
// The widget's rectangle in the window's coordinates, and the part of it that
// its parents leave visible.
QRect rectIn(const QWidget* widget, const QWidget* window);
QRect visibleRectIn(const QWidget* widget, const QWidget* window);
// Shown, and whole inside the part of its window on screen: no parent or
// scroll area around it cuts any of it.
bool wholeInView(const QWidget* widget);
// Class, object name, text and rectangle, for the fault lines.
QString describe(const QWidget* widget, const QWidget* window);

// Whether taking the focus changes how the widget looks.
bool showsFocus(QWidget* widget, QWidget* window);

// Watches the whole application for plain windows that are shown and gone
// again: a widget shown before it has its parent flashes as a window of its
// own and takes the activation (and so the keyboard) from the main window.
class StrayWindowWatch : public QObject {
public:
    StrayWindowWatch();
    ~StrayWindowWatch() override;
    // The windows that came and went since the last call, one line each.
    QStringList takeFaults();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> _shown;
    QList<QPointer<QWidget>> _gone;
};

}  // namespace wexa::test
