// Drives the application through every screen of the start-up and sign-in
// path on a scratch tenant and writes one PNG per screen and theme. Run by
// scripts/screenshots.sh under a virtual display, never by ctest.
#include "access/auth_service.h"
#include "app_composition.h"
#include "context/installation_binding_service.h"
#include "db/app_database.h"
#include "db/sql_executor.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "screens/frame/app_root_view.h"
#include "screens/frame/login_view.h"
#include "screens/frame/password_setup_views.h"
#include "screens/frame/startup_views.h"
#include "screens/invoices/counter_sales_view.h"
#include "screens/invoices/sales_texts.h"
#include "screens/shell/dashboard_view.h"
#include "screens/shell/generic_table_view.h"
#include "screens/shell/main_shell_view.h"
#include "screens/shell/system_settings_view.h"
#include "ui/dialogs.h"
#include "ui/feedback.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

using namespace wexa;

class AlwaysConfirm : public DialogPresenter {
public:
    bool confirm(QWidget*, const ConfirmationRequest&) override { return true; }
};

struct Tour {
    QMainWindow window;
    WexaApp* app = nullptr;
    QDir out;
    int failures = 0;

    void settle() {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(40);
        }
    }
    bool waitFor(RootScreen kind) {
        if (!QTest::qWaitFor([&] { return app->currentKind() == kind; }, 20000)) {
            std::fprintf(stderr, "screenshot tour: screen %d never came\n", static_cast<int>(kind));
            ++failures;
            return false;
        }
        settle();
        return true;
    }
    // The current screen in both themes, then the state's own theme again.
    void shoot(const QString& name) {
        for (const QString& theme : {QStringLiteral("dark"), QStringLiteral("light")}) {
            // The sign-in screen is switched by its own selector, as a user would.
            if (auto* login = qobject_cast<LoginScreen*>(app->currentScreen())) {
                login->themeSelector()->setCurrentIndex(login->themeSelector()->findData(theme));
            } else {
                WexaApp::applyAppearance(theme, app->state().language());
            }
            settle();
            const QString file = out.filePath(QStringLiteral("%1_%2.png").arg(name, theme));
            if (!window.grab().save(file)) {
                std::fprintf(stderr, "screenshot tour: cannot write %s\n", qPrintable(file));
                ++failures;
            }
        }
        WexaApp::applyAppearance(app->state().theme(), app->state().language());
    }
    void resizeTo(int width) {
        window.resize(width, 720);
        settle();
    }
    // A widget of its own (a dialog, a page in a window of its own) in both themes.
    void shootWidget(const QString& name, QWidget* widget) {
        for (const QString& theme : {QStringLiteral("dark"), QStringLiteral("light")}) {
            WexaApp::applyAppearance(theme, app->state().language());
            widget->show();
            settle();
            const QString file = out.filePath(QStringLiteral("%1_%2.png").arg(name, theme));
            if (!widget->grab().save(file)) {
                std::fprintf(stderr, "screenshot tour: cannot write %s\n", qPrintable(file));
                ++failures;
            }
        }
        WexaApp::applyAppearance(app->state().theme(), app->state().language());
    }
    MainShell* shell() { return qobject_cast<MainShell*>(app->currentScreen()); }
    // Opens the shell's page of that id and waits for its screen.
    template <class Page>
    Page* openShellPage(const QString& id) {
        MainShell* main = shell();
        if (main == nullptr) {
            ++failures;
            return nullptr;
        }
        const auto& allowed = main->state().allowed();
        for (int i = 0; i < allowed.size(); ++i) {
            if (allowed[i].id == id) {
                main->openPage(i);
            }
        }
        Page* page = nullptr;
        QTest::qWaitFor([&] { return (page = qobject_cast<Page*>(main->pageWidget())) != nullptr; },
                        20000);
        if (page == nullptr) {
            std::fprintf(stderr, "screenshot tour: page %s never came\n", qPrintable(id));
            ++failures;
        }
        settle();
        return page;
    }
    void shootDialog(const QString& name, const ConfirmationRequest& request) {
        for (const QString& theme : {QStringLiteral("dark"), QStringLiteral("light")}) {
            WexaApp::applyAppearance(theme, app->state().language());
            ConfirmationDialog dialog(&window, request);
            dialog.show();
            settle();
            dialog.grab().save(out.filePath(QStringLiteral("%1_%2.png").arg(name, theme)));
        }
    }
};

// A few customers, so the table screen has rows to show.
void addSampleRecords() {
    const TableDefinition& customers = TableRegistry::byName(QStringLiteral("customers"));
    const QList<std::pair<QString, QString>> people = {
        {QStringLiteral("أحمد علي"), QStringLiteral("0501234567")},
        {QStringLiteral("مريم حسن"), QStringLiteral("0509876543")},
        {QStringLiteral("صيدلية النور"), QStringLiteral("0112345678")},
    };
    for (const auto& [name, phone] : people) {
        GenericRepository::instance().insert(
            customers, Row{{QStringLiteral("name"), name},
                           {QStringLiteral("phone"), phone},
                           {QStringLiteral("bank_account"), QStringLiteral("0012003400")}});
    }
}

// Items in stock for the counter: medicines by box, strip and pill.
void addSampleStock() {
    const QStringList names = {
        QStringLiteral("بنادول إكسترا 500 ملغ"), QStringLiteral("أموكسيسيلين 250 ملغ"),
        QStringLiteral("فيتامين سي فوار"),       QStringLiteral("شراب السعال للأطفال"),
        QStringLiteral("أوميبرازول 20 ملغ"),     QStringLiteral("مرهم مضاد حيوي"),
        QStringLiteral("قطرة عين مرطبة"),        QStringLiteral("إيبوبروفين 400 ملغ"),
        QStringLiteral("شاش طبي معقم"),          QStringLiteral("ميتفورمين 850 ملغ"),
        QStringLiteral("لوراتادين 10 ملغ"),      QStringLiteral("محلول ملحي للأنف"),
    };
    const auto db = AppDatabase::instance().db();
    for (int i = 0; i < names.size(); ++i) {
        const qint64 id =
            db.rawInsert(QStringLiteral("INSERT INTO items (name, barcode, quantity, sale_price, "
                                        "purchase_price, company_id) VALUES (?, ?, ?, ?, ?, 1)"),
                         {names[i], QStringLiteral("62210%1").arg(100 + i), 60 + 10 * i,
                          12.5 + 3 * i, 8 + 2 * i});
        if (i % 3 == 0) {
            db.rawInsert(QStringLiteral("INSERT OR IGNORE INTO pharmacy_drug_profiles (item_id, "
                                        "is_medicine, units_per_strip, strips_per_box, "
                                        "allow_strip_sale, allow_base_sale) "
                                        "VALUES (?, 1, 10, 3, 1, 1)"),
                         {id});
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: wexa_screenshot_tour OUTPUT_FOLDER\n");
        return 2;
    }
    Tour tour;
    tour.out = QDir(QString::fromLocal8Bit(argv[1]));
    tour.out.mkpath(QStringLiteral("."));
    AlwaysConfirm confirmations;
    DialogPresenter::install(&confirmations);

    tour.window.setWindowTitle(QStringLiteral("Dr. Ostrel Dizaz"));
    tour.window.setGeometry(10, 10, 1280, 720);
    tour.app = new WexaApp(&tour.window, false);
    composeApplication(*tour.app);
    tour.window.setCentralWidget(tour.app);
    tour.window.show();
    if (!QTest::qWaitForWindowExposed(&tour.window)) {
        return 1;
    }
    tour.settle();
    tour.shoot(QStringLiteral("01_splash"));

    // Unbound: the start-up fails and says why.
    tour.app->state().start();
    tour.waitFor(RootScreen::StartupError);
    tour.shoot(QStringLiteral("02_startup_error"));

    // Bound meanwhile: the retry reaches the first-run screen.
    PharmacyTenantBinding binding;
    binding.tenantUuid = QStringLiteral("6f1c2a9e-0000-4000-8000-00000000aa01");
    binding.tenantKey = QStringLiteral("screenshots");
    binding.tenantName = QStringLiteral("صيدلية الشفاء");
    binding.homeBranch = {QStringLiteral("branch-1"), QStringLiteral("main"),
                          QStringLiteral("الفرع الرئيسي"), true, true};
    binding.allowedBranches = {binding.homeBranch};
    binding.boundAt = QStringLiteral("2026-01-01T00:00:00.000");
    InstallationBindingService::instance()._saveBinding(binding);
    if (auto* error = qobject_cast<StartupErrorScreen*>(tour.app->currentScreen())) {
        QTest::mouseClick(error->retryButton(), Qt::LeftButton);
    }
    tour.waitFor(RootScreen::FirstRunAdmin);
    tour.shoot(QStringLiteral("03_first_run_admin"));
    tour.shootDialog(QStringLiteral("04_confirmation"),
                     {QStringLiteral("تأكيد إنشاء مدير النظام"),
                      QStringLiteral("هل تريد إنشاء حساب مدير النظام وحفظ بيانات الدخول؟"),
                      QStringLiteral("إنشاء المدير"), false});

    if (auto* firstRun = qobject_cast<FirstRunAdminScreen*>(tour.app->currentScreen())) {
        firstRun->fields().at(2)->setText(QStringLiteral("Pharma2024"));
        firstRun->fields().at(3)->setText(QStringLiteral("Pharma2024x"));
        QTest::mouseClick(firstRun->button(), Qt::LeftButton);
        tour.settle();
        tour.shoot(QStringLiteral("05_first_run_admin_message"));
        firstRun->fields().at(3)->setText(QStringLiteral("Pharma2024"));
        QTest::mouseClick(firstRun->button(), Qt::LeftButton);
    }
    tour.waitFor(RootScreen::MainShell);
    addSampleRecords();
    if (auto* dashboard = tour.openShellPage<DashboardPage>(QStringLiteral("dashboard"))) {
        QTest::mouseClick(dashboard->refreshButton(), Qt::LeftButton);
        tour.settle();
    }
    tour.shoot(QStringLiteral("06_shell_1280"));
    tour.resizeTo(700);
    tour.shoot(QStringLiteral("06_shell_700"));
    tour.resizeTo(1280);
    if (auto* settings =
            tour.openShellPage<SystemSettingsPage>(QStringLiteral("system_settings"))) {
        QTest::qWaitFor([&] { return settings->loaded(); }, 20000);
        tour.settle();
        tour.shoot(QStringLiteral("06b_settings_1280"));
        tour.resizeTo(700);
        tour.shoot(QStringLiteral("06b_settings_700"));
        tour.resizeTo(1280);
    }
    {
        ResetDialog reset(QStringLiteral("admin"), &tour.window);
        tour.shootWidget(QStringLiteral("06c_reset_dialog"), &reset);
    }
    {
        GenericTablePage table(
            QStringLiteral("السجلات"),
            TableRegistry::byNames({QStringLiteral("customers"), QStringLiteral("suppliers")}),
            false, AuthService::instance().currentUser());
        table.setWindowTitle(QStringLiteral("Dr. Ostrel Dizaz"));
        table.resize(1280, 720);
        table.show();
        QTest::qWaitFor([&] { return !table.state().loading(); }, 20000);
        tour.shootWidget(QStringLiteral("06d_generic_table"), &table);
        const Row first = table.model()->rowCount() > 0 ? table.model()->rowAt(0) : Row();
        EditRecordDialog edit(TableRegistry::byName(QStringLiteral("customers")), &first, &table);
        tour.shootWidget(QStringLiteral("06e_edit_dialog"), &edit);
    }
    addSampleStock();
    if (auto* module = tour.openShellPage<InvoiceModulePage>(QStringLiteral("sales"))) {
        if (CounterSalesPage* counter = module->counter()) {
            for (const int width : {1280, 900, 700}) {
                tour.resizeTo(width);
                tour.shoot(QStringLiteral("10_sales_empty_%1").arg(width));
            }
            tour.resizeTo(1280);
            counter->logic().reload();
            const Rows items = counter->logic().items();
            for (const Row& item : items)
                counter->logic().addItem(item);
            counter->logic().setCash(QStringLiteral("150"));
            counter->logic().setPaymentDetailsOpen(true);
            for (const int width : {1280, 900, 700}) {
                tour.resizeTo(width);
                tour.shoot(QStringLiteral("10b_sales_cart_%1").arg(width));
            }
            tour.resizeTo(1280);
        }
    }
    {
        SaveChoiceDialog choice(&tour.window, sales_text::kDocumentLabel);
        tour.shootWidget(QStringLiteral("10c_save_choice"), &choice);
        CreditLimitDialog credit(
            &tour.window, sales_text::kCreditTitle,
            sales_text::kCreditIntro + QStringLiteral("500.00") + sales_text::kCreditBalance +
                QStringLiteral("450.00") + sales_text::kCreditDue + QStringLiteral("100.00") +
                sales_text::kCreditExpected + QStringLiteral("550.00") + sales_text::kCreditExcess +
                QStringLiteral("50.00") + sales_text::kCreditQuestion);
        tour.shootWidget(QStringLiteral("10d_credit_limit"), &credit);
    }
    tour.shell()->openPage(0);

    // A colleague with a temporary password, made by the administrator.
    AuthService::instance().createUser(
        Row{{QStringLiteral("username"), QStringLiteral("nurse")},
            {QStringLiteral("password"), QStringLiteral("Temp12345")},
            {QStringLiteral("full_name"), QStringLiteral("سارة أحمد")},
            {QStringLiteral("role"), QStringLiteral("pharmacist")},
            {QStringLiteral("must_change_password"), 1}});
    tour.app->state().onLogout();
    tour.waitFor(RootScreen::Login);
    tour.shoot(QStringLiteral("07_login"));
    if (auto* login = qobject_cast<LoginScreen*>(tour.app->currentScreen())) {
        QTest::keyClicks(login->usernameField(), QStringLiteral("nurse"));
        QTest::keyClicks(login->passwordField(), QStringLiteral("wrong"));
        QTest::keyClick(login->passwordField(), Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return !login->logic().busy(); }, 20000)) {
            ++tour.failures;
        }
        tour.settle();
        tour.shoot(QStringLiteral("08_login_message"));
        login->passwordField()->setText(QStringLiteral("Temp12345"));
        QTest::keyClick(login->passwordField(), Qt::Key_Return);
    }
    tour.waitFor(RootScreen::ChangePassword);
    tour.shoot(QStringLiteral("09_change_password"));

    DialogPresenter::install(nullptr);
    std::printf("screenshots written to %s\n", qPrintable(tour.out.absolutePath()));
    return tour.failures == 0 ? 0 : 1;
}
