// Resident memory of the composed application on a tenant with about a year
// of data (100k sales with 500k lines and their stock movements, 1M journal
// lines), driven as a person would: sign in,
// the counter, the sales archive, the finance hub, the reports over the whole
// year, then six refreshes of them. Each walk runs in a new process of this
// program (offscreen) and prints the resident set and its peak after each
// step; the anchor is the peak right after the sign-in. Targets: peak at most
// 250 MB, and no growth over the six refreshes.
//
//   memory_bench [walks]    (default 3)
#include "access/auth_service.h"
#include "app_composition.h"
#include "bench_tenant.h"
#include "context/branch_context_service.h"
#include "context/installation_binding_service.h"
#include "db/app_database.h"
#include "db/sql_executor.h"
#include "screens/accounting/accounting_center_page.h"
#include "screens/frame/login_screen.h"
#include "screens/frame/wexa_app.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/returns/invoice_archive_page.h"
#include "screens/reports/official_reports_page.h"
#include "screens/shell/main_shell.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace wexa;

// Tenant creates the account with this value and walk types it at the sign-in in another process,
// so both sides have to take it from here.
const char* const kPassword = "Qx7-counter-9";

// Field is matched as a prefix and then cut off by its length, so callers pass it with the colon.
// For "VmRSS:   204800 kB" the cut and trim leave "204800 kB", and the first word gives 204800. A
// field that is not found gives 0.
long statusKb(const char* field) {
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(int(std::strlen(field))).trimmed().split(' ').value(0).toLong();
        }
    }
    return 0;
}

QString loadAverage() {
    QFile file("/proc/loadavg");
    file.open(QIODevice::ReadOnly);
    return QString::fromLatin1(file.readAll()).section(' ', 0, 2);
}

// walkInChild parses this line with sscanf, so the format must agree on both sides and a name may
// hold no spaces. The output is a pipe during a walk, and without the flush the lines would sit in
// the buffer.
void step(const char* name) {
    std::printf("STEP %s %ld %ld\n", name, statusKb("VmRSS:"), statusKb("VmHWM:"));
    std::fflush(stdout);
}

// Runs the event loop for about 200 ms in five rounds, so that work queued behind a finished load,
// such as repaints and deferred deletions, is done before a figure is taken.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(40);
    }
}

// Ends the whole process from any depth. The exit code of 1 is what makes walkInChild discard the
// walk.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "memory_bench: %s\n", what);
    std::exit(1);
}

// Turns the id into its index in the allowed pages, which is what openPage takes. An id that is
// not allowed opens nothing, and the wait below then runs out unless such a page is already
// showing. The class name needs its namespace, because inherits compares it with the meta-object's
// full name. The result is never null.
QWidget* openShellPage(MainShell* shell, const QString& id, const char* className) {
    const auto& allowed = shell->state().allowed();
    for (int i = 0; i < allowed.size(); ++i) {
        if (allowed[i].id == id) {
            shell->openPage(i);
        }
    }
    QWidget* page = nullptr;
    // The page is read again on each poll, so the pointer returned is the one that passed the
    // class check.
    if (!QTest::qWaitFor(
            [&] {
                page = shell->pageWidget();
                return page != nullptr && page->inherits(className);
            },
            60000)) {
        fail(qPrintable("page never came: " + id));
    }
    settle();
    return page;
}

void waitForReports(OfficialReportsPage* reports) {
    if (!QTest::qWaitFor(
            [&] { return !reports->logic().loading() && !reports->logic().detailLoading(); },
            600000)) {
        fail("the reports never finished");
    }
    settle();
}

// One walk, in this process: the host's steps, then a person's.
int walk(const QString& tenantDir, int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Both folders lie under the tenant directory handed over by the parent, and they are set
    // before the root view is composed.
    InstallationBindingService::instance().useFolders(
        {QDir(tenantDir).filePath("support"), QDir(tenantDir).filePath("Documents")});
    QMainWindow window;
    // A fixed size keeps the memory that depends on the window's area equal from walk to walk.
    window.setGeometry(10, 10, 1280, 720);
    WexaApp* app = composedRootView(&window);
    window.setCentralWidget(app);
    window.show();
    step("started");

    if (!QTest::qWaitFor([&] { return app->currentKind() == RootScreen::Login; }, 60000)) {
        fail("no sign-in screen");
    }
    settle();
    auto* login = qobject_cast<LoginScreen*>(app->currentScreen());
    QTest::keyClicks(login->usernameField(), QStringLiteral("admin"));
    QTest::keyClicks(login->passwordField(), QString::fromLatin1(kPassword));
    QTest::keyClick(login->passwordField(), Qt::Key_Return);
    if (!QTest::qWaitFor([&] { return app->currentKind() == RootScreen::MainShell; }, 60000)) {
        fail("the sign-in never led to the shell");
    }
    settle();
    // Main looks up "signed_in", "year_reports", "refresh_1" and "refresh_6" by name, so renaming
    // a step here means changing it there too.
    step("signed_in");
    auto* shell = qobject_cast<MainShell*>(app->currentScreen());

    auto* module = qobject_cast<InvoiceModulePage*>(
        openShellPage(shell, QStringLiteral("sales"), "wexa::InvoiceModulePage"));
    step("counter");
    module->tabs()->setCurrentIndex(InvoiceModulePage::kArchiveTab);
    if (module->archive() == nullptr ||
        !QTest::qWaitFor([&] { return !module->archive()->state().loading(); }, 60000)) {
        fail("no archive");
    }
    settle();
    step("archive");

    auto* hub = qobject_cast<AccountingCenterPage*>(
        openShellPage(shell, QStringLiteral("accounting_center"), "wexa::AccountingCenterPage"));
    step("finance_hub");
    auto* reports =
        qobject_cast<OfficialReportsPage*>(hub->selectSectionByKey(QStringLiteral("reports")));
    if (reports == nullptr) {
        fail("no reports");
    }
    waitForReports(reports);
    step("month_reports");
    // The generated year.
    reports->logic().setFrom(QDate(2025, 1, 1));
    reports->logic().setTo(QDate(2025, 12, 31));
    waitForReports(reports);
    step("year_reports");
    // The date range stays the same, so each round asks for the same reports and a rise in
    // resident memory is not due to a larger request.
    for (int i = 1; i <= 6; ++i) {
        reports->logic().refreshAll();
        waitForReports(reports);
        step(("refresh_" + std::to_string(i)).c_str());
    }
    return 0;
}

struct Tenant {
    QTemporaryDir dir;

    Tenant() {
        bench::openYearOfDataTenant(dir, "bench-memory");
        AuthService::instance().createInitialAdmin(
            QStringLiteral("مدير"), QString::fromLatin1(kPassword), QStringLiteral("admin"));
        // A stock movement per sales line, as the sales left them: the
        // inventory report reads them all.
        AppDatabase::instance().db().execute(QStringLiteral(
            "INSERT INTO inventory_movements (item_id, store_id, quantity, movement_type, "
            "reference_type, reference_id, date, is_posted, company_id, fiscal_year_id) "
            "SELECT l.item_id, 1, l.base_quantity, 'OUT', 'SALE', s.id, s.date, 0, 1, 1 "
            "FROM sales_invoice_items l JOIN sales_invoices s ON s.id = l.sales_invoice_id"));
        BranchContextService::instance().initializeLocalSchema();
        // Moves the write-ahead log into the main file and empties it before the connection
        // closes, so the walks do not start with the generator's log still to be read.
        AppDatabase::instance().db().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        AppDatabase::instance().close();
    }
};

// Runs one walk in a new process; the steps in order with their resident
// set and peak in kB.
std::vector<std::pair<std::string, std::pair<long, long>>> walkInChild(const QString& tenantDir,
                                                                       const char* environment) {
    // The path uses this process's pid because /proc/self would mean the shell there. The
    // directory is quoted against spaces and filled in last, so a percent sign in it is not taken
    // for a placeholder.
    const QByteArray command = QStringLiteral(
                                   "QT_QPA_PLATFORM=offscreen %1 exec /proc/%2/exe "
                                   "--walk '%3' 2>/dev/null")
                                   .arg(QString::fromLatin1(environment))
                                   .arg(getpid())
                                   .arg(tenantDir)
                                   .toLocal8Bit();
    std::vector<std::pair<std::string, std::pair<long, long>>> steps;
    FILE* child = popen(command.constData(), "r");
    if (child == nullptr) {
        return steps;
    }
    char line[256];
    char name[64];
    long rss = 0;
    long peak = 0;
    while (std::fgets(line, sizeof line, child) != nullptr) {
        if (std::sscanf(line, "STEP %63s %ld %ld", name, &rss, &peak) == 3) {
            steps.push_back({name, {rss, peak}});
        }
    }
    // A walk that ended badly may have printed some steps. Dropping them means an empty result
    // always stands for failure.
    if (pclose(child) != 0) {
        steps.clear();
    }
    return steps;
}

}  // namespace

int main(int argc, char** argv) {
    // Checked before the tenant is generated; otherwise each child would generate its own and
    // start further children.
    if (argc == 3 && std::strcmp(argv[1], "--walk") == 0) {
        // A count of 1 leaves only the program name for QApplication, hiding the walk arguments
        // from it.
        int childArgc = 1;
        return walk(QString::fromLocal8Bit(argv[2]), childArgc, argv);
    }
    // Text that is not a number reads as 0 and is raised to 1, as is a negative count.
    const int walks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::fprintf(stderr, "generating the tenant...\n");
    // The generator's own memory stays out of the walks: they run in new processes.
    const Tenant tenant;
    const QString tenantDir = tenant.dir.path();
    // The environment text goes into the shell command as it stands, so it must be empty or a
    // valid assignment.
    struct Form {
        const char* name;
        const char* environment;
    };
    // The application as it ships, and glibc held to one arena by the
    // environment, for comparison.
    const Form forms[] = {{"application", ""}, {"MALLOC_ARENA_MAX=1", "MALLOC_ARENA_MAX=1"}};
    int failures = 0;
    for (int w = 0; w < walks; ++w) {
        for (const Form& form : forms) {
            const QString before = loadAverage();
            const auto steps = walkInChild(tenantDir, form.environment);
            if (steps.empty()) {
                std::printf("walk %d (%s): failed\n", w + 1, form.name);
                ++failures;
                continue;
            }
            std::printf("walk %d, %s (load %s / %s), MB resident (peak):\n", w + 1, form.name,
                        qPrintable(before), qPrintable(loadAverage()));
            // Reading a missing name from this map would give zeros, not an error.
            std::map<std::string, std::pair<long, long>> at;
            for (const auto& [name, figures] : steps) {
                std::printf("  %-14s %7.1f (%7.1f)\n", name.c_str(), figures.first / 1024.0,
                            figures.second / 1024.0);
                at[name] = figures;
            }
            const double anchor = at["signed_in"].second / 1024.0;
            // The peak does not fall during a process's life, so the last step holds that of the
            // whole walk.
            const double peak = steps.back().second.second / 1024.0;
            const double afterFirst = at["refresh_1"].first / 1024.0;
            const double afterLast = at["refresh_6"].first / 1024.0;
            const double peakBefore = at["year_reports"].second / 1024.0;
            // With peaks of 100 MB at sign-in, 180 after the year's reports and 200 at the end,
            // this prints 2.00x and a peak growth of +20.0.
            std::printf(
                "  peak %.1f MB (%.2fx the signed-in peak %.1f MB; target 250 MB); "
                "resident after refresh 1 %.1f MB, after refresh 6 %.1f MB (%+.1f); "
                "peak growth over the refreshes %+.1f MB\n",
                peak, peak / anchor, anchor, afterFirst, afterLast, afterLast - afterFirst,
                peak - peakBefore);
            std::fflush(stdout);
        }
    }
    // Only failed walks decide the exit code; the figures are printed beside the target for the
    // reader to judge.
    return failures == 0 ? 0 : 1;
}
