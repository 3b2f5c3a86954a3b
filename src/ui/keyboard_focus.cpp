#include "ui/keyboard_focus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <QWidget>

#include <memory>

namespace wexa {
namespace {

constexpr char kWorkingField[] = "wexaWorkingField";

// The fields with a Shift+Tab rule; each rule goes with its field.
QHash<const QWidget*, std::function<QWidget*()>>& backtabRules() {
    static QHash<const QWidget*, std::function<QWidget*()>> rules;
    return rules;
}

bool takesTab(const QWidget* widget, const QWidget* window) {
    return widget->window() == window && widget->isVisibleTo(window) && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           widget->focusProxy() == nullptr;
}

// A field the keyboard types into, as opposed to a button or a list.
bool typesText(const QWidget* widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

// The controls whose value the wheel turns.
bool turnsWithWheel(const QObject* object) {
    return qobject_cast<const QComboBox*>(object) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(object) != nullptr;
}

class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && turnsWithWheel(watched)) {
            // A notch of the wheel would otherwise first give the control
            // the focus, and then turn it.
            auto* widget = static_cast<QWidget*>(watched);
            if ((widget->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                widget->setFocusPolicy(Qt::StrongFocus);
        } else if (event->type() == QEvent::Wheel && turnsWithWheel(watched) &&
                   !static_cast<QWidget*>(watched)->hasFocus()) {
            // Left unaccepted, the event goes on to the parents: the page
            // around the control scrolls instead.
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// As Tab does by itself: every scroll area around the field brings it into
// view.
void showInScrollAreas(QWidget* at) {
    for (QWidget* up = at->parentWidget(); up != nullptr; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(at))
            area->ensureWidgetVisible(at, 8, 8);
    }
}

}  // namespace

void markWorkingField(QWidget* field) {
    field->setProperty(kWorkingField, true);
}

bool focusWorkingField(QWidget* page) {
    if (page == nullptr)
        return false;
    QWidget* window = page->window();
    for (QWidget* field : page->findChildren<QWidget*>()) {
        if (field->property(kWorkingField).toBool() && takesTab(field, window)) {
            field->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    for (QWidget* at = page->nextInFocusChain(); at != page; at = at->nextInFocusChain()) {
        if (page->isAncestorOf(at) && takesTab(at, window)) {
            at->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

void setBacktabTarget(QWidget* field, std::function<QWidget*()> target) {
    if (!backtabRules().contains(field))
        QObject::connect(field, &QObject::destroyed, [field] { backtabRules().remove(field); });
    backtabRules().insert(field, std::move(target));
}

QWidget* backtabTarget(const QWidget* field) {
    const auto rule = backtabRules().constFind(field);
    if (field == nullptr || rule == backtabRules().constEnd() || !*rule)
        return nullptr;
    QWidget* target = (*rule)();
    return target != nullptr && target != field && takesTab(target, field->window()) ? target
                                                                                     : nullptr;
}

bool moveTabFocusWithin(QWidget* region, bool forward) {
    QWidget* from = QApplication::focusWidget();
    if (region == nullptr || from == nullptr || !region->isAncestorOf(from))
        return false;
    QWidget* window = region->window();
    if (QWidget* back = forward ? nullptr : backtabTarget(from);
        back != nullptr && region->isAncestorOf(back)) {
        back->setFocus(Qt::BacktabFocusReason);
        showInScrollAreas(back);
        return true;
    }
    for (QWidget* at = forward ? from->nextInFocusChain() : from->previousInFocusChain();
         at != from; at = forward ? at->nextInFocusChain() : at->previousInFocusChain()) {
        if (region->isAncestorOf(at) && takesTab(at, window)) {
            at->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            showInScrollAreas(at);
            return true;
        }
    }
    return false;
}

void returnFocusHome(QWidget* page, QWidget* home) {
    // Set while the keyboard is in a dialog or another window of the
    // application opened over the page.
    auto away = std::make_shared<bool>(false);
    QObject::connect(qApp, &QApplication::focusChanged, home,
                     [page = QPointer<QWidget>(page), home, away](QWidget*, QWidget* now) {
                         if (page == nullptr || !page->isVisible() || now == nullptr)
                             return;
                         if (now->window() != page->window()) {
                             // A list's popup gives the focus back to its list itself.
                             if (now->window()->windowType() != Qt::Popup)
                                 *away = true;
                             return;
                         }
                         if (!*away)
                             return;
                         *away = false;
                         if (page->isAncestorOf(now) && typesText(now))
                             return;
                         // Once the window has settled on its focus.
                         QMetaObject::invokeMethod(
                             home,
                             [page, home] {
                                 QWidget* at = QApplication::focusWidget();
                                 if (page == nullptr || !home->isVisible() ||
                                     (at != nullptr && page->isAncestorOf(at) && typesText(at)))
                                     return;
                                 if (at == nullptr || at->window() == home->window())
                                     home->setFocus(Qt::OtherFocusReason);
                             },
                             Qt::QueuedConnection);
                     });
}

void installWheelGuard(QApplication* application) {
    static QPointer<WheelGuard> guard;
    if (guard != nullptr)
        return;
    guard = new WheelGuard(application);
    application->installEventFilter(guard);
}

}  // namespace wexa
