#include "ui/keyboard_focus.h"

#include "ui/key_conventions.h"
#include "ui/page_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <utility>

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

// One per frame: brings the keyboard back into the page the frame shows.
class FocusKeeper : public QObject {
public:
    FocusKeeper(QWidget* frame, std::function<QWidget*()> page)
        : QObject(frame), _frame(frame), _page(std::move(page)) {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { focusChanged(now); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                // A focus change made while it is delivered is the person's.
                _tabInFlight = true;
                QTimer::singleShot(0, this, [this] { _tabInFlight = false; });
            }
            return false;
        }
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != _frame->window() || !_frame->isAncestorOf(widget))
            return false;
        QWidget* page = _page();
        const bool inPage = page != nullptr && (page == widget || page->isAncestorOf(widget));
        const bool wasInPage = _lastInPage;
        _lastInPage = inPage;
        if (inPage || !wasInPage)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The person moved it: with the mouse, a key meant for it, a popup,
        // or Tab.
        if (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
            reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
            return false;
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && _tabInFlight)
            return false;
        bringBack(nullptr);
        return false;
    }

private:
    void focusChanged(QWidget* now) {
        if (now == nullptr) {
            // The focused control deleted or hidden with nothing taking its
            // place: the window's keyboard goes nowhere.
            if (_lastInPage && _frame->isVisible() &&
                QApplication::activeWindow() == _frame->window())
                bringBack(nullptr);
            return;
        }
        if (now->window() != _frame->window()) {
            // A list's popup gives the focus back to its list itself.
            if (now->window()->windowType() != Qt::Popup)
                _away = true;
            return;
        }
        if (!std::exchange(_away, false))
            return;
        // Back from a dialog or another window.
        QWidget* owner = keysBackOwner();
        if (owner != nullptr && !(owner->isAncestorOf(now) && typesText(now)))
            bringBack(owner);
    }

    // The page shown inside the frame's page that takes the keyboard back
    // to its working field after a dialog; null when none asked.
    QWidget* keysBackOwner() const {
        QWidget* page = _page();
        if (page == nullptr || !page->isVisible())
            return nullptr;
        if (takesKeysBackToWorkingField(page))
            return page;
        for (QWidget* inner : page->findChildren<QWidget*>()) {
            if (takesKeysBackToWorkingField(inner) && inner->isVisible())
                return inner;
        }
        return nullptr;
    }

    // To the working field of `owner`, or of the frame's page when null,
    // unless the keyboard has settled in a text field of it by then.
    void bringBack(QWidget* owner) {
        _lastInPage = true;
        QPointer<QWidget> target(owner);
        const bool afterDialog = owner != nullptr;
        // After the change under way has settled (a page's tab shown, a
        // dialog's window gone).
        QTimer::singleShot(0, this, [this, target, afterDialog] {
            QWidget* page = afterDialog ? target.data() : _page();
            if (page == nullptr || !page->isVisible() ||
                QApplication::activeModalWidget() != nullptr)
                return;
            QWidget* at = QApplication::focusWidget();
            if (at != nullptr && page->isAncestorOf(at) && (!afterDialog || typesText(at)))
                return;
            if (afterDialog && at != nullptr && at->window() != page->window())
                return;
            focusWorkingField(page);
        });
    }

    QPointer<QWidget> _frame;
    std::function<QWidget*()> _page;
    bool _lastInPage = false;
    // Set while the keyboard is in a dialog or another window of the
    // application opened over the frame.
    bool _away = false;
    bool _tabInFlight = false;
};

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
        scrollIntoView(back);
        return true;
    }
    for (QWidget* at = forward ? from->nextInFocusChain() : from->previousInFocusChain();
         at != from; at = forward ? at->nextInFocusChain() : at->previousInFocusChain()) {
        if (region->isAncestorOf(at) && takesTab(at, window)) {
            at->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            scrollIntoView(at);
            return true;
        }
    }
    return false;
}

void keepFocusInPage(QWidget* frame, std::function<QWidget*()> page) {
    new FocusKeeper(frame, std::move(page));
}

void installWheelGuard(QApplication* application) {
    static QPointer<WheelGuard> guard;
    if (guard != nullptr)
        return;
    guard = new WheelGuard(application);
    application->installEventFilter(guard);
}

}  // namespace wexa
