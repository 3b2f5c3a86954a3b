#include "ui/key_conventions.h"

#include "ui/page_keys.h"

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

}  // namespace

void scrollIntoView(QWidget* widget) {
    for (QWidget* up = widget->parentWidget(); up != nullptr;
         up = up->isWindow() ? nullptr : up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(widget))
            continue;
        const QRect shown = area->viewport()->rect();
        const QRect at(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
        if (shown.contains(at))
            continue;
        // A control taller or wider than the area: as much of it as Qt
        // shows, around its cursor or centre.
        if (widget->height() + 16 > shown.height() || widget->width() + 16 > shown.width()) {
            area->ensureWidgetVisible(widget, 8, 8);
            continue;
        }
        // The whole control with its frame: ensureWidgetVisible would bring
        // only a text field's cursor into view and leave its edge cut.
        const QPoint centre = widget->mapTo(area->widget(), widget->rect().center());
        area->ensureVisible(centre.x(), centre.y(), widget->width() / 2 + 8,
                            widget->height() / 2 + 8);
    }
}

void installKeyConventions(QApplication* application) {
    static QPointer<KeyConventions> conventions;
    if (conventions != nullptr)
        return;
    conventions = new KeyConventions(application);
    application->installEventFilter(conventions);
    // Installed after them, so a page's declared keys come first.
    installPageKeys(application);
}

}  // namespace wexa
