// From a new process to the first painted sign-in screen, offscreen or under a
// display server (QT_QPA_PLATFORM), on a tenant with about a year of data;
// beside the floor of any start: an empty window's first paint plus the
// database opened with its connection settings, in a program of its own
// (first_paint_anchor) that links none of the application. The host's path
// (the module loaded as wexa_desk loads it) is a program of its own as well
// (first_paint_host). Reported beside them, not a target: the same anchor
// showing the sign-in button's text in a label in the application's font, the
// floor of a start that shows any text.
#include "access/auth_service.h"
#include "bench_tenant.h"
#include "context/branch_context_service.h"
#include "context/installation_binding_service.h"
#include "db/app_database.h"
#include "screens/frame/frame_texts.h"
#include "screens/frame/login_screen.h"
#include "screens/frame/splash_screen.h"
#include "screens/frame/wexa_app.h"
#include "ui/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string_view>
#include <vector>

namespace {

using namespace wexa;

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Tenant {
    QTemporaryDir dir;
    QByteArray path;

    Tenant() {
        path = bench::openYearOfDataTenant(dir, "bench-first-paint").toUtf8();
        // With a user the start-up leads to the sign-in screen, not the first-run one.
        AuthService::instance().createInitialAdmin(
            QStringLiteral("مدير"), QStringLiteral("Qx7-counter-9"), QStringLiteral("admin"));
        // The branch columns, indexes and back-fills of a first start, so that
        // the first measured start meets a settled database like every other.
        BranchContextService::instance().initializeLocalSchema();
        // The back-fills wrote the journal lines again: leave no log behind.
        AppDatabase::instance().db().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        AppDatabase::instance().close();
        // The host's own path finds the same folders through the XDG variables:
        // the data folder directly, the documents folder through user-dirs.dirs.
        QDir(dir.path()).mkpath(QStringLiteral("config"));
        QFile dirs(QDir(dir.path()).filePath(QStringLiteral("config/user-dirs.dirs")));
        if (dirs.open(QIODevice::WriteOnly)) {
            dirs.write("XDG_DOCUMENTS_DIR=\"" + QDir(dir.path()).filePath("Documents").toUtf8() +
                       "\"\n");
        }
    }
};

Tenant& tenant() {
    static Tenant instance;
    return instance;
}

// Runs this program again in the given mode and returns the time from just
// before the new process was started to the end of its first paint of the
// awaited screen, in seconds, or -1.
double toFirstPaint(const char* mode, const QStringList& arguments, const QString& environment) {
    // The anchors and the host's path are programs of their own; the other
    // forms are this one again.
    QString program = QStringLiteral("/proc/%1/exe %2").arg(getpid()).arg(mode);
    if (std::strcmp(mode, "--child-anchor") == 0 || std::strcmp(mode, "--child-text-anchor") == 0)
        program = QStringLiteral(WEXA_FIRST_PAINT_ANCHOR);
    else if (std::strcmp(mode, "--child-host") == 0)
        program = QStringLiteral("%1 '%2'").arg(WEXA_FIRST_PAINT_HOST, WEXA_APP_MODULE);
    // Offscreen unless a platform is given (xcb under Xvfb for the real host).
    const QByteArray platform = qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                                    ? qgetenv("QT_QPA_PLATFORM")
                                    : QByteArray("offscreen");
    const QByteArray command = QStringLiteral("QT_QPA_PLATFORM=%1 %2 exec %3 '%4'")
                                   .arg(QString::fromLocal8Bit(platform), environment, program,
                                        arguments.join(QStringLiteral("' '")))
                                   .toLocal8Bit();
    const double started = monotonicSeconds();
    FILE* child = popen(command.constData(), "r");
    if (child == nullptr) {
        return -1;
    }
    double painted = -1;
    if (std::fscanf(child, "%lf", &painted) != 1) {
        painted = -1;
    }
    return pclose(child) == 0 && painted > 0 ? painted - started : -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double p90(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, values.size() * 9 / 10)];
}

// The forms run one after the other within each iteration, their order turning
// from one iteration to the next, so a change in the machine's load meets all
// of them alike. The iteration's time is the sign-in's; the medians of all
// forms, the two sign-ins' ratios to the anchor and the host's to the anchor
// showing text are the counters.
void BM_FirstPaintInterleaved(benchmark::State& state) {
    const QString tenantDir = tenant().dir.path();
    const QString databasePath = QString::fromUtf8(tenant().path);
    struct Form {
        const char* mode;
        QStringList arguments;
        QString environment;
        std::vector<double> ms;
    };
    const QString hostFolders =
        QStringLiteral("XDG_DATA_HOME='%1/support' XDG_CONFIG_HOME='%1/config'").arg(tenantDir);
    Form forms[] = {
        {"--child-sign-in", {tenantDir}, {}, {}},
        {"--child-splash", {tenantDir}, {}, {}},
        {"--child-anchor", {databasePath}, {}, {}},
        {"--child-host",
         {QString::fromLatin1(LoginScreen::staticMetaObject.className())},
         hostFolders,
         {}},
        {"--child-text-anchor",
         {databasePath, frame_text::kSignIn, AppTheme::fontFamilies().join(QLatin1Char(','))},
         {},
         {}}};
    constexpr int kForms = int(std::size(forms));
    int round = 0;
    for (auto _ : state) {
        double signIn = 0;
        for (int k = 0; k < kForms; ++k) {
            Form& form = forms[(round + k) % kForms];
            const double seconds = toFirstPaint(form.mode, form.arguments, form.environment);
            if (seconds < 0) {
                state.SkipWithError("the child process failed");
                return;
            }
            form.ms.push_back(seconds * 1000);
            if (&form == &forms[0]) {
                signIn = seconds;
            }
        }
        ++round;
        state.SetIterationTime(signIn);
    }
    const double anchor = median(forms[2].ms);
    state.counters["sign_in_ms"] = median(forms[0].ms);
    state.counters["splash_ms"] = median(forms[1].ms);
    state.counters["anchor_ms"] = anchor;
    state.counters["sign_in_per_anchor"] = anchor > 0 ? median(forms[0].ms) / anchor : 0;
    state.counters["host_sign_in_ms"] = median(forms[3].ms);
    state.counters["host_per_anchor"] = anchor > 0 ? median(forms[3].ms) / anchor : 0;
    state.counters["host_sign_in_p90_ms"] = p90(forms[3].ms);
    state.counters["anchor_p90_ms"] = p90(forms[2].ms);
    const double textAnchorP90 = p90(forms[4].ms);
    state.counters["text_anchor_ms"] = median(forms[4].ms);
    state.counters["text_anchor_p90_ms"] = textAnchorP90;
    state.counters["host_p90_per_text_anchor"] =
        textAnchorP90 > 0 ? p90(forms[3].ms) / textAnchorP90 : 0;
}
BENCHMARK(BM_FirstPaintInterleaved)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// Prints the time once the awaited widget has finished its first paint, then
// quits. The paint is run by the filter itself so the time is taken after it.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<bool(QObject*)> awaited) : _awaited(std::move(awaited)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (_done || event->type() != QEvent::Paint || !_awaited(watched)) {
            return false;
        }
        _done = true;
        static_cast<QWidget*>(watched)->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        std::printf("%.9f\n", monotonicSeconds());
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return true;
    }

private:
    std::function<bool(QObject*)> _awaited;
    bool _done = false;
};

// The host's own steps: the application, the window, the root view shown once
// the event loop runs.
int runChild(std::string_view mode, const QString& argument, int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QMainWindow window;
    window.setGeometry(10, 10, 1280, 720);
    std::function<bool(QObject*)> awaited;
    if (mode == "--child-sign-in" || mode == "--child-splash") {
        auto& binding = InstallationBindingService::instance();
        binding.useFolders(
            {QDir(argument).filePath("support"), QDir(argument).filePath("Documents")});
        window.setCentralWidget(new WexaApp(&window));
        if (mode == "--child-splash") {
            // The first screen shown: the splash, or the sign-in when the
            // start-up has finished before the splash was painted.
            awaited = [](QObject* object) {
                return qobject_cast<SplashScreen*>(object) != nullptr ||
                       qobject_cast<LoginScreen*>(object) != nullptr;
            };
        } else {
            awaited = [](QObject* object) { return qobject_cast<LoginScreen*>(object) != nullptr; };
        }
    } else {
        return 2;
    }
    FirstPaint hook(std::move(awaited));
    application.installEventFilter(&hook);
    QTimer::singleShot(0, &window, &QWidget::show);
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]).starts_with("--child-")) {
        const std::string_view mode(argv[1]);
        const QString argument = QString::fromLocal8Bit(argv[2]);
        int childArgc = 1;
        return runChild(mode, argument, childArgc, argv);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
