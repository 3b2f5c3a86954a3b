#include "ui/key_conventions.h"

#include "ui/keyboard_focus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace wexa {
namespace {

// Set while a Tab or Shift+Tab is being delivered: a focus change made then
// is the person's.
bool tabKeyInFlight = false;

bool isEnter(const QKeyEvent* key) {
    const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           others == Qt::NoModifier;
}

// Push and tool buttons: a check box or a radio button is a field, on which
// Enter goes on to the dialog's default button.
QAbstractButton* pressableButton(QObject* object) {
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (button == nullptr || qobject_cast<QCheckBox*>(button) != nullptr ||
        qobject_cast<QRadioButton*>(button) != nullptr)
        return nullptr;
    return button;
}

// Brings `widget` whole into view in each scroll area around it, innermost
// first; an area that already shows it whole is left where it is.
void scrollIntoView(QWidget* widget) {
    for (QWidget* up = widget->parentWidget(); up != nullptr;
         up = up->isWindow() ? nullptr : up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(widget))
            continue;
        const QRect shown = area->viewport()->rect();
        const QRect at(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
        if (!shown.contains(at))
            area->ensureWidgetVisible(widget, 8, 8);
    }
}

class KeyConventions : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            return keyPress(watched, static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusIn) {
            auto* widget = qobject_cast<QWidget*>(watched);
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (widget != nullptr && reason != Qt::MouseFocusReason) {
                // Once the layouts have placed the control that took it.
                QTimer::singleShot(0, widget, [widget] {
                    if (widget->hasFocus())
                        scrollIntoView(widget);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool keyPress(QObject* watched, QKeyEvent* key) {
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            tabKeyInFlight = true;
            QTimer::singleShot(0, this, [] { tabKeyInFlight = false; });
            return false;
        }
        if (!isEnter(key))
            return false;
        // The button the key was sent to as its window's focused control.
        QAbstractButton* button = pressableButton(watched);
        if (button == nullptr || button->window()->focusWidget() != button)
            return false;
        // Held down, Enter would press the button again and again: a second
        // save, a second receipt.
        if (!key->isAutoRepeat() && button->isEnabled() && button->isVisible())
            button->click();
        return true;
    }
};

class FocusKeeper : public QObject {
public:
    FocusKeeper(QWidget* frame, std::function<QWidget*()> page)
        : QObject(frame), _frame(frame), _page(std::move(page)) {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            // The focused control deleted or hidden with nothing taking its
            // place: the window's keyboard goes nowhere.
            if (now == nullptr && _lastInPage && _frame->isVisible() &&
                QApplication::activeWindow() == _frame->window())
                bringBack();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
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
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && tabKeyInFlight)
            return false;
        bringBack();
        return false;
    }

private:
    void bringBack() {
        _lastInPage = true;
        // After the change under way has settled (a page's tab shown, a
        // dialog's window gone).
        QTimer::singleShot(0, this, [this] {
            QWidget* page = _page();
            if (page == nullptr || !page->isVisible() ||
                QApplication::activeModalWidget() != nullptr)
                return;
            QWidget* at = QApplication::focusWidget();
            if (at != nullptr && page->isAncestorOf(at))
                return;
            focusWorkingField(page);
        });
    }

    QPointer<QWidget> _frame;
    std::function<QWidget*()> _page;
    bool _lastInPage = false;
};

}  // namespace

void installKeyConventions(QApplication* application) {
    static QPointer<KeyConventions> conventions;
    if (conventions != nullptr)
        return;
    conventions = new KeyConventions(application);
    application->installEventFilter(conventions);
}

void keepFocusInPage(QWidget* frame, std::function<QWidget*()> page) {
    new FocusKeeper(frame, std::move(page));
}

}  // namespace wexa
