// The floor of a start, as a program of its own that links only Qt Widgets
// and SQLite: the database opened with the six connection settings, then an
// empty window shown; prints the monotonic time once its first paint is done.
//
//   first_paint_anchor DATABASE
#include <QApplication>
#include <QMainWindow>
#include <QPaintEvent>
#include <QTimer>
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

class Empty : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: first_paint_anchor DATABASE\n");
        return 2;
    }
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    openWithSettings(argv[1]);
    QMainWindow window;
    window.setGeometry(10, 10, 1280, 720);
    window.setCentralWidget(new Empty(&window));
    QTimer::singleShot(0, &window, &QWidget::show);
    return QApplication::exec();
}
