#pragma once

#include "screens/frame/app_root_logic.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace wexa {
class WexaApp;
class MainShell;
}  // namespace wexa

namespace wexa::test {

class AppTour;

// One screen or dialog of the tour. `enter` brings the application there
// from the stop before it and returns what is looked at: the main window, or
// a dialog or page of its own (kept by the tour until the next stop).
struct TourStop {
    enum class Kind { Window, Dialog, OwnWindow };
    QString name;
    Kind kind = Kind::Window;
    std::function<QWidget*(AppTour&)> enter;
    // Switches the theme the way the screen lets a user do it; empty: the
    // application's appearance is applied directly.
    std::function<void(AppTour&, const QString& theme)> applyTheme = {};
    // False for a screen whose layout is still being built: it is pictured,
    // and the layout check names it as not yet checked.
    bool audited = true;
    // Window widths of this stop alone; empty: the tour's own.
    QList<int> widths = {};
    // Brings the view into place once it has its width and theme, e.g.
    // scrolls a part of a long page into view; empty: the view as it is.
    std::function<void(AppTour&)> arrange = {};
    // Window sizes of this stop, in place of the widths at 720 high.
    QList<QSize> sizes = {};
    // What the job needs on screen without scrolling at the size shown, one
    // line per thing out of view; empty: nothing asked.
    std::function<QStringList(AppTour&)> inView = {};
};

// One look at a stop: at one window width, in one theme.
struct TourView {
    QString stop;
    QWidget* widget;
    int width;
    int height;
    QString theme;
    bool audited = true;
    // The window was resized to width x height (a dialog sizes itself).
    bool sizedByTour = true;
    // What the stop needs in view and is not (TourStop::inView).
    QStringList outOfView = {};
};

// The tour through every screen of the application, from the splash of an
// unbound installation to the change of a temporary password, in the
// current home (a scratch one: the tour binds it and signs users in).
// scripts/screenshots.sh pictures each view and the layout check audits it;
// a new screen joins both by being added to tourStops().
class AppTour {
public:
    AppTour();
    ~AppTour();

    // Every window stop at these widths, 720 high; the dialogs over a window
    // of the first two.
    static QList<int> windowWidths() { return {1280, 700, 600}; }
    static QList<int> dialogWidths() { return {1280, 700}; }
    static QList<QString> themes() { return {QStringLiteral("dark"), QStringLiteral("light")}; }
    // The windows of a till: the host's own and the common laptop screen.
    static QList<QSize> tillSizes() { return {{1280, 720}, {1366, 768}}; }

    // Looks only at every partCount-th stop from partIndex (the others are
    // still entered, since later stops build on them), so that parts of the
    // tour can be checked side by side.
    int partIndex = 0;
    int partCount = 1;

    // Visits every stop at every width and theme; false when a stop could
    // not be reached (each is reported on stderr).
    bool run(const std::function<void(const TourView&)>& visit);

    // For the stops.
    QMainWindow window;
    WexaApp* app = nullptr;
    void settle();
    bool waitForScreen(RootScreen kind);
    void fail(const QString& what);
    // Keeps a dialog or page of a stop until the next stop.
    QWidget* keep(QWidget* widget);
    QWidget* kept() const { return _kept.get(); }
    MainShell* shell() const;
    // Opens the shell's page of that id and waits for its screen.
    QWidget* openShellPage(const QString& id, const char* className);

private:
    std::unique_ptr<QWidget> _kept;
    int _failures = 0;
};

// One line per widget that does not lie whole inside the part of the window
// on screen (a null widget is reported as missing).
QStringList outOfView(QWidget* window, const QList<QWidget*>& widgets);

// Scrolls every scroll area around target, the innermost first, so that
// target (or as much of it as the room holds) is in view; the layouts are
// settled first, so the positions are those of the width shown.
void scrollIntoView(QWidget* target, int margin = 12);

QList<TourStop> tourStops();
// The vouchers screen's stops (voucher_tour.cpp).
void addVoucherStops(QList<TourStop>& stops);
// The finance and payments hubs' stops (accounting_stops.cpp).
void addAccountingStops(QList<TourStop>& stops);
// A stop at one section of a hub page: the shell's page `page` (of class
// `className`) opened on `section`.
TourStop hubSectionStop(const QString& name, const QString& page, const char* className,
                        const QString& section, const QList<int>& widths);

}  // namespace wexa::test
