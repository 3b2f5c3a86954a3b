/*
 * Follows a widget and the window around it with one event filter. Show and ParentChange look the
 * window up again, and the callback runs then and on each resize of that window.
 */
#include "ui/window_width_watcher.h"

#include <QEvent>
#include <QWidget>

namespace wexa {

WindowWidthWatcher::WindowWidthWatcher(QWidget* watched, std::function<void()> onChange)
    : QObject(watched), _watched(watched), _onChange(std::move(onChange)) {
    watched->installEventFilter(this);
}

bool WindowWidthWatcher::eventFilter(QObject* object, QEvent* event) {
    const QEvent::Type type = event->type();
    if (object == _watched && (type == QEvent::Show || type == QEvent::ParentChange)) {
        QWidget* window = _watched->window();
        if (window != _window) {
            if (_window != nullptr) {
                _window->removeEventFilter(this);
            }
            _window = window;
            // A widget that is its own window has the filter from the constructor, so its resizes
            // arrive already.
            if (_window != _watched) {
                _window->installEventFilter(this);
            }
        }
        _onChange();
    } else if (object == _window && type == QEvent::Resize) {
        _onChange();
    }
    return false;
}

}  // namespace wexa
