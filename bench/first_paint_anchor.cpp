// The floor of a start, as a program of its own that links only Qt Widgets
// and SQLite: the database opened with the six connection settings, then an
// empty window shown; prints the monotonic time once its first paint is done.
// Given a text and a font's families (comma-separated), the window shows that
// text in a label in that font at 14 px, the installed fonts read on a worker
// as the host does: the floor of a start that shows any text at all.
//
//   first_paint_anchor DATABASE [TEXT FAMILIES]
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QPaintEvent>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <sqlite3.h>

#include <cstdio>
#include <ctime>

namespace {

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void openWithSettings(const char* path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    for (const char* pragma :
         {"PRAGMA busy_timeout = 5000", "PRAGMA foreign_keys = ON", "PRAGMA journal_mode = WAL",
          "PRAGMA synchronous = FULL", "PRAGMA temp_store = MEMORY", "PRAGMA cache_size = -20000",
          "PRAGMA user_version"}) {
        sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

// Prints the time once its first paint is done, then quits.
template <typename Widget>
class PaintedOnce : public Widget {
public:
    using Widget::Widget;

protected:
    void paintEvent(QPaintEvent* event) override {
        Widget::paintEvent(event);
        if (!_painted) {
            _painted = true;
            std::printf("%.9f\n", monotonicSeconds());
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }

private:
    bool _painted = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: first_paint_anchor DATABASE [TEXT FAMILIES]\n");
        return 2;
    }
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const bool withText = argc == 4;
    if (withText) {
        QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
    }
    openWithSettings(argv[1]);
    QMainWindow window;
    window.setGeometry(10, 10, 1280, 720);
    if (withText) {
        QFont font;
        font.setFamilies(QString::fromLocal8Bit(argv[3]).split(QLatin1Char(',')));
        font.setPixelSize(14);
        QApplication::setFont(font);
        // The label paints after the window around it: its paint is awaited.
        auto* central = new QWidget(&window);
        (new QVBoxLayout(central))
            ->addWidget(new PaintedOnce<QLabel>(QString::fromLocal8Bit(argv[2])));
        window.setCentralWidget(central);
    } else {
        window.setCentralWidget(new PaintedOnce<QWidget>(&window));
    }
    QTimer::singleShot(0, &window, &QWidget::show);
    return QApplication::exec();
}
