// The sign-in through the host's own steps, as a program of its own that links
// only Qt Widgets, like wexa_desk: the application, the fonts' read begun on a
// worker, the window, the module loaded and its root view, shown once the
// event loop runs. Prints the monotonic time once the awaited screen's first
// paint is done.
//
//   first_paint_host MODULE CLASS_NAME
#include <QApplication>
#include <QFontDatabase>
#include <QLibrary>
#include <QMainWindow>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

using RootViewEntry = QWidget* (*)(QWidget* parent);

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The module has its own copy of the awaited class: compared by name.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const char* className) : _className(className) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (_done || event->type() != QEvent::Paint ||
            std::strcmp(watched->metaObject()->className(), _className) != 0) {
            return false;
        }
        _done = true;
        watched->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        std::printf("%.9f\n", monotonicSeconds());
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return true;
    }

private:
    const char* _className;
    bool _done = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: first_paint_host MODULE CLASS_NAME\n");
        return 2;
    }
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("wexa_desk"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
    QLibrary module(QString::fromLocal8Bit(argv[1]));
    auto entry = module.load()
                     ? reinterpret_cast<RootViewEntry>(module.resolve("wexa_app_root_view"))
                     : nullptr;
    if (entry == nullptr) {
        return 1;
    }
    QMainWindow window;
    window.setGeometry(10, 10, 1280, 720);
    QWidget* root = entry(&window);
    if (root == nullptr) {
        return 1;
    }
    window.setCentralWidget(root);
    FirstPaint hook(argv[2]);
    application.installEventFilter(&hook);
    QTimer::singleShot(0, &window, &QWidget::show);
    return QApplication::exec();
}
