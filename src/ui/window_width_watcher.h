#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QWidget;

namespace wexa {

// Calls back when the window around a widget changes width, since several
// views follow the window's width class rather than their own room.
class WindowWidthWatcher : public QObject {
public:
    WindowWidthWatcher(QWidget* watched, std::function<void()> onChange);
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QWidget* _watched;
    QWidget* _window = nullptr;
    std::function<void()> _onChange;
};

}  // namespace wexa
