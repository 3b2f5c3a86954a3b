// wexa_desk: creates the main window, loads the application module from the
// data folder beside the program, shows the module's root view and runs the
// event loop until the window is closed.
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLibrary>
#include <QMainWindow>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>

namespace {

using RootViewEntry = QWidget* (*)(QWidget* parent);

const char* const kTitle = "Dr. Ostrel Dizaz";
const char* const kEntryName = "wexa_app_root_view";

int failWith(const QString& line) {
    std::fprintf(stderr, "wexa_desk: %s\n", qPrintable(line));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wexa_desk"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Qt reads every installed font's description at the first use of a font
    // (tens of ms); read on a worker now, it runs while the module loads and
    // builds its view instead of after it.
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });

    const QString modulePath =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/libapp.so"));
    QLibrary module(modulePath);
    if (!module.load()) {
        return failWith(QStringLiteral("cannot load %1: %2").arg(modulePath, module.errorString()));
    }
    auto entry = reinterpret_cast<RootViewEntry>(module.resolve(kEntryName));
    if (entry == nullptr) {
        return failWith(QStringLiteral("%1 has no entry %2").arg(modulePath, kEntryName));
    }

    // Sizes are device-independent pixels: Qt scales them by the screen's DPI.
    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8(kTitle));
    window.setGeometry(10, 10, 1280, 720);
    QWidget* root = entry(&window);
    if (root == nullptr) {
        return failWith(QStringLiteral("the application module gave no root view"));
    }
    window.setCentralWidget(root);
    // Shown once the event loop runs, so the first frame is the laid-out view.
    QTimer::singleShot(0, &window, &QWidget::show);
    return QApplication::exec();
}
