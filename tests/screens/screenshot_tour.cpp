// Pictures every stop of the application's tour (screens/tour/app_tour.h):
// one PNG per screen, window width and theme. Run by scripts/screenshots.sh
// under a virtual display on a scratch tenant, never by ctest.
#include "screens/tour/app_tour.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: wexa_screenshot_tour OUTPUT_FOLDER\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath(QStringLiteral("."));
    bool written = true;
    wexa::test::AppTour tour;
    const bool reached = tour.run([&](const wexa::test::TourView& view) {
        const QString file = out.filePath(
            QStringLiteral("%1_%2_%3.png").arg(view.stop).arg(view.width).arg(view.theme));
        if (!view.widget->grab().save(file)) {
            std::fprintf(stderr, "screenshot tour: cannot write %s\n", qPrintable(file));
            written = false;
        }
    });
    std::printf("screenshots written to %s\n", qPrintable(out.absolutePath()));
    return reached && written ? 0 : 1;
}
