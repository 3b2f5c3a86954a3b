#include "ui/backing_store_ahead.h"

#include "support/freed_memory.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <memory>

namespace wexa {

namespace {

// The worker's touch: taken by the worker when it begins, or by the
// interface's thread when the first paint comes before it has begun.
enum TouchState : int { kQueued, kRunning, kDone, kTakenBack };

class BackingStoreAhead : public QObject {
public:
    explicit BackingStoreAhead(QWidget* widget) : QObject(widget) {
        widget->installEventFilter(this);
    }

    ~BackingStoreAhead() override { finish(); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent() && !_started) {
            _started = true;
            start(static_cast<QWidget*>(watched)->window());
        } else if (_touch &&
                   (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose)) {
            // The window's paint follows one of these, on the window or on
            // its platform window.
            finish();
            deleteLater();
        }
        return false;
    }

private:
    void start(QWidget* window) {
        QBackingStore* store = window->backingStore();
        if (store == nullptr || window->windowHandle() == nullptr) {
            deleteLater();
            return;
        }
        store->resize(window->size());
        auto* image = dynamic_cast<QImage*>(store->paintDevice());
        if (image == nullptr || image->isNull()) {
            deleteLater();
            return;
        }
        _window = window;
        _platformWindow = window->windowHandle();
        window->installEventFilter(this);
        _platformWindow->installEventFilter(this);
        _touch = std::make_shared<std::atomic<int>>(kQueued);
        // The image's own memory: constBits never copies it.
        void* pixels = const_cast<uchar*>(image->constBits());
        const auto bytes = static_cast<std::size_t>(image->sizeInBytes());
        QThreadPool::globalInstance()->start([touch = _touch, pixels, bytes] {
            int queued = kQueued;
            if (!touch->compare_exchange_strong(queued, kRunning))
                return;
            touchPages(pixels, bytes);
            touch->store(kDone);
            touch->notify_all();
        });
    }

    // Before the first paint or the store's end: waits for a touch that has
    // begun, takes back one that has not.
    void finish() {
        if (!_touch)
            return;
        int state = kQueued;
        if (!_touch->compare_exchange_strong(state, kTakenBack)) {
            while (state == kRunning) {
                _touch->wait(kRunning);
                state = _touch->load();
            }
        }
        _touch.reset();
        if (_window)
            _window->removeEventFilter(this);
        if (_platformWindow)
            _platformWindow->removeEventFilter(this);
    }

    QPointer<QWidget> _window;
    QPointer<QWindow> _platformWindow;
    std::shared_ptr<std::atomic<int>> _touch;
    bool _started = false;
};

}  // namespace

void prepareBackingStoreAhead(QWidget* widget) {
    new BackingStoreAhead(widget);
}

}  // namespace wexa
