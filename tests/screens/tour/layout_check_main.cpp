// The layout check: walks the application's tour (app_tour.h) offscreen in a
// scratch home and audits every stop at every width and theme for controls
// outside their window, overlapping controls, cut or elided texts, Arabic
// laid out left to right, current rows not drawn selected, checkable buttons
// that look alike on and off, Tab stops without a visible focus, widgets
// that flash as windows of their own, and a page's main list (the one it
// marked, else its largest table or tree) with room for fewer than three rows
// at 1280x720; the pages of the side panel also at the windows of a till, for
// columns, totals and fields out of view.
// Prints each fault and exits 1 when there is one.
// Usage: wexa_layout_check [PART/PARTS], e.g. 2/4: only every fourth stop
// from the second (counted from 1) is looked at, so parts run side by side.
#include "fixtures/scratch_home.h"
#include "screens/tour/app_tour.h"
#include "screens/tour/layout_audit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <execinfo.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>

namespace {

// The stop last looked at, for a crash to name.
char lastStop[160] = "none yet";

// A crash says where it happened: the stop last looked at and the frames of
// the stack (the program's own as offsets for addr2line), then the process
// ends by the same signal.
void reportCrash(int signal) {
    static const char heading[] = "layout check: crashed after the stop ";
    std::ignore = write(STDERR_FILENO, heading, sizeof heading - 1);
    std::ignore = write(STDERR_FILENO, lastStop, std::strlen(lastStop));
    std::ignore = write(STDERR_FILENO, "\n", 1);
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/wexa-layout-XXXXXX"));
    if (!home.isValid()) {
        return 2;
    }
    // Each line as it is printed: into a pipe, a crash would lose the buffer.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
        std::signal(signal, reportCrash);
    wexa::test::useScratchHome(home.path());
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    QApplication application(argc, argv);

    wexa::test::AppTour tour;
    if (argc > 1) {
        const auto part = QRegularExpression(QStringLiteral("^([1-9][0-9]*)/([1-9][0-9]*)$"))
                              .match(QString::fromLocal8Bit(argv[1]));
        if (!part.hasMatch() || part.captured(1).toInt() > part.captured(2).toInt()) {
            std::fprintf(stderr, "usage: %s [PART/PARTS]\n", argv[0]);
            return 2;
        }
        tour.partIndex = part.captured(1).toInt() - 1;
        tour.partCount = part.captured(2).toInt();
    }
    int faults = 0;
    int views = 0;
    wexa::test::StrayWindowWatch strays;
    const bool reached = tour.run([&](const wexa::test::TourView& view) {
        std::snprintf(lastStop, sizeof lastStop, "%s at %dx%d, %s", qPrintable(view.stop),
                      view.width, view.height, qPrintable(view.theme));
        if (!view.audited) {
            strays.takeFaults();
            std::printf("%s at %dx%d, %s: not yet checked\n", qPrintable(view.stop), view.width,
                        view.height, qPrintable(view.theme));
            return;
        }
        ++views;
        QStringList found = strays.takeFaults();
        if (view.sizedByTour) {
            found += wexa::test::windowSizeFaults(view.widget, {view.width, view.height});
        }
        found += wexa::test::layoutFaults(view.widget);
        found += wexa::test::noticeFaults(view.widget);
        found += wexa::test::checkedStateFaults(view.widget);
        found += wexa::test::focusFaults(view.widget);
        found += wexa::test::focusedButtonFaults(view.widget);
        // A page's main list at the host's own window.
        if (view.sizedByTour && view.width == 1280 && view.height == 720) {
            found += wexa::test::rowRoomFaults(view.widget);
        }
        found += view.outOfView;
        for (const QString& fault : found) {
            std::printf("%s at %dx%d, %s: %s\n", qPrintable(view.stop), view.width, view.height,
                        qPrintable(view.theme), qPrintable(fault));
        }
        faults += static_cast<int>(found.size());
    });
    std::printf("%d views looked at, %d faults\n", views, faults);
    return reached && faults == 0 ? 0 : 1;
}
