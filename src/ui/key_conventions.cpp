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
#include <QVariant>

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

namespace {

constexpr char kSection[] = "wexaShownWithSection";

// The control itself, or the section it is seen with.
QWidget* shownPart(QWidget* widget) {
    auto* section = qobject_cast<QWidget*>(widget->property(kSection).value<QObject*>());
    return section != nullptr && section->isAncestorOf(widget) ? section : widget;
}

}  // namespace

void showWithSection(QWidget* control, QWidget* section) {
    control->setProperty(kSection, QVariant::fromValue(static_cast<QObject*>(section)));
}

void scrollIntoView(QWidget* widget) {
    QWidget* const part = shownPart(widget);
    for (QWidget* up = part->parentWidget(); up != nullptr;
         up = up->isWindow() ? nullptr : up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(part))
            continue;
        const QRect shown = area->viewport()->rect();
        const QRect at(part->mapTo(area->viewport(), QPoint(0, 0)), part->size());
        if (shown.contains(at))
            continue;
        const bool tooLarge =
            part->height() + 16 > shown.height() || part->width() + 16 > shown.width();
        // A section taller than the area: its top, where its heading is.
        if (tooLarge && part != widget) {
            area->verticalScrollBar()->setValue(part->mapTo(area->widget(), QPoint(0, 0)).y() - 8);
            continue;
        }
        // A control taller or wider than the area: as much of it as Qt
        // shows, around its cursor or centre.
        if (tooLarge) {
            area->ensureWidgetVisible(widget, 8, 8);
            continue;
        }
        // The whole control with its frame: ensureWidgetVisible would bring
        // only a text field's cursor into view and leave its edge cut.
        const QPoint centre = part->mapTo(area->widget(), part->rect().center());
        area->ensureVisible(centre.x(), centre.y(), part->width() / 2 + 8, part->height() / 2 + 8);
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
