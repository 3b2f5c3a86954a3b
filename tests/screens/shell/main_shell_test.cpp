/*
 * Exercises the application shell from its rules up to the whole program. The first tests call
 * MainShellLogic alone, with no widget: which pages a user may see, the layout for a width, and
 * the history of opened pages. The next ones build a MainShell with a sign-out callback and a map
 * of page builders, then drive it by clicks, resizes and branch switches. The last ones compose a
 * WexaApp, wait for its loading to end and hand it a user through onLoggedIn. Widget tests wait
 * for pageWidget() to be non-null before they look at a page.
 */
#include "screens/shell/main_shell.h"

#include "app_composition.h"
#include "context/branch_context_service.h"
#include "context/tenant_database.h"
#include "fixtures/access_fixture.h"
#include "fixtures/widget_driving.h"
#include "screens/accounting/payments_center_page.h"
#include "screens/frame/wexa_app.h"
#include "screens/invoices/counter/counter_sales_page.h"
#include "screens/invoices/counter/sales_texts.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/shell/dashboard_page.h"
#include "screens/shell/shell_texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using test::waitUntil;

// Id, names and role stay the same in each call, so a difference between two such users comes from
// their permissions alone.
AppUser holding(const QStringList& permissions) {
    return AppUser{7, "clerk", "Clerk", "cashier", permissions};
}

// Keeps the order of the items, so comparing two results checks the order of the pages as well as
// their presence.
QStringList ids(const QList<PageItem>& items) {
    QStringList out;
    for (const PageItem& item : items)
        out.append(item.id);
    return out;
}

TEST(MainShellPagesTest, WhoSeesWhichPages) {
    AppUser vendor{1, "vendor", "", "wexa_super_admin"};
    AppUser admin{2, "owner", "", "client_admin", {"wexa.companies.manage"}};
    // The vendor is given no permission at all, so the role by itself opens the full list of 13.
    EXPECT_EQ(ids(MainShellLogic::allowedFor(vendor)).size(), 13);
    EXPECT_EQ(ids(MainShellLogic::allowedFor(vendor)), ids(MainShellLogic::pages()));
    // This user does hold wexa.companies.manage and is still refused companies_years: the role
    // decides that page, which leaves 12 of the 13.
    const QStringList adminPages = ids(MainShellLogic::allowedFor(admin));
    EXPECT_EQ(adminPages.size(), 12);
    EXPECT_FALSE(adminPages.contains("companies_years"));
    EXPECT_EQ(ids(MainShellLogic::allowedFor(holding({"reports.view"}))),
              QStringList{"accounting_center"});
    EXPECT_TRUE(ids(MainShellLogic::allowedFor(holding({"purchases.view"}))).isEmpty());
    // The permissions are given customers first, but the answer has sales first: it does not
    // follow the order in which permissions were granted.
    EXPECT_EQ(ids(MainShellLogic::allowedFor(holding({"customers.view", "sales.view"}))),
              (QStringList{"sales", "customers"}));
}

TEST(MainShellLayoutTest, WidthClassesAtTheThresholds) {
    struct Case {
        int width;
        bool collapsed;
        ShellLayout expected;
    };
    // Thresholds are tested from both sides: 679 and 680, 1079 and 1080, 1439 and 1440. The last
    // number of a phone row is the drawer's width, which follows the window between 260 and 312:
    // 250 gives 260, 300 gives 300, 600 gives 312. Collapsing at 1080 takes 248 down to 68.
    const Case cases[] = {
        {250, false, {ShellWidthClass::Phone, 0, false, 0, 260}},
        {300, false, {ShellWidthClass::Phone, 0, false, 0, 300}},
        {600, false, {ShellWidthClass::Phone, 0, false, 0, 312}},
        {679, false, {ShellWidthClass::Phone, 0, false, 0, 312}},
        {680, false, {ShellWidthClass::Tablet, 68, false, 6, 0}},
        {1079, false, {ShellWidthClass::Tablet, 68, false, 6, 0}},
        {1080, false, {ShellWidthClass::Desktop, 248, true, 8, 0}},
        {1080, true, {ShellWidthClass::Desktop, 68, true, 8, 0}},
        {1439, false, {ShellWidthClass::Desktop, 248, true, 8, 0}},
        {1440, false, {ShellWidthClass::Desktop, 248, true, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(MainShellLogic::layoutFor(c.width, c.collapsed), c.expected);
    }
    // The till's two pages fit the page area of the host's 1280 x 720 window.
    EXPECT_EQ(MainShellLogic::pageMinWorkingHeight("sales", 1080), 540);
    EXPECT_EQ(MainShellLogic::pageMinWorkingHeight("purchases", 900), 540);
    EXPECT_EQ(MainShellLogic::pageMinWorkingHeight("dashboard", 800), 700);
    EXPECT_EQ(MainShellLogic::pageMinWorkingHeight("users", 1200), 980);
    EXPECT_EQ(MainShellLogic::pageMinWorkingHeight("pharmacy", 700), 900);
    // The page that asks for 540 at 1080 asks for no minimum at 500.
    EXPECT_EQ(MainShellLogic::pageMinWorkingHeight("sales", 500), 0);
}

TEST(MainShellNavigationTest, HistoryIsCappedAndBackReturns) {
    MainShellLogic state(AppUser{1, "vendor", "", "wexa_super_admin"});
    // Page 0 is open from the start, so opening it again is refused and must leave no entry in the
    // history.
    EXPECT_FALSE(state.open(0));
    EXPECT_TRUE(state.history().isEmpty());
    // Even steps go to page 1 and odd ones to page 0, and each step records the page it leaves: 0,
    // 1, 0 and so on. The 101 steps record one entry more than the cap of 100, so the oldest, a 0,
    // is dropped. The last step leaves page 0 for page 1, which is why going back lands on 0 with
    // 99 entries left.
    for (int i = 0; i < 101; ++i)
        state.open(i % 2 == 0 ? 1 : 0);
    EXPECT_EQ(state.history().size(), 100);
    // The first page left (0) is gone: the oldest entry is now 1.
    EXPECT_EQ(state.history().first(), 1);
    EXPECT_TRUE(state.goBack());
    EXPECT_EQ(state.openPage(), 0);
    EXPECT_EQ(state.history().size(), 99);

    MainShellLogic fresh(AppUser{1, "vendor", "", "wexa_super_admin"});
    EXPECT_FALSE(fresh.goBackOrHome());
    fresh.open(3);
    fresh.goBack();
    // Going back uses up the single entry and adds none of its own, so a second step back has
    // nowhere to go.
    EXPECT_FALSE(fresh.goBack());
}

class MainShellWidgetTest : public test::AccessFixture {};

TEST_F(MainShellWidgetTest, NoPermissionScreenSignsOut) {
    int signedOut = 0;
    // With no permissions there is no page to show, so the sign-out button must be there without
    // any side buttons. The callback is counted right after the click, with no waiting, so it has
    // to run within the click.
    MainShell shell(holding({}), [&] { ++signedOut; }, {});
    shell.resize(1200, 800);
    shell.show();
    ASSERT_NE(shell.signOutButton(), nullptr);
    EXPECT_EQ(shell.signOutButton()->text(), shell_text::kSignOut);
    EXPECT_TRUE(shell.sideButtons().isEmpty());
    QTest::mouseClick(shell.signOutButton(), Qt::LeftButton);
    EXPECT_EQ(signedOut, 1);
}

TEST_F(MainShellWidgetTest, PageIsBuiltOnceAfterBranchesAndKeptAcrossWidths) {
    const AppUser admin = signInAsAdmin();
    int built = 0;
    // Only the dashboard gets a builder; the page opened later in this test has none and shows the
    // fallback text instead. The counter is captured by reference and declared before the shell,
    // so it outlives the builder that changes it.
    QHash<QString, ShellPageBuilder> builders{{"dashboard", [&](const AppUser&) {
                                                   ++built;
                                                   auto* edit = new QLineEdit;
                                                   edit->setObjectName("typed");
                                                   return edit;
                                               }}};
    MainShell shell(
        admin, [] {}, builders);
    shell.resize(1300, 800);
    shell.show();
    ASSERT_TRUE(waitUntil([&] { return shell.pageWidget() != nullptr; }));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(shell.sideButtons().size(), 12);
    auto* typed = qobject_cast<QLineEdit*>(shell.pageWidget());
    ASSERT_NE(typed, nullptr);
    // This text lives only in the widget, so a page rebuilt on a change of width would lose it.
    QTest::keyClicks(typed, "unsaved");
    // One allowed branch: a chip without the selector.
    ASSERT_NE(shell.branchChip(), nullptr);
    EXPECT_FALSE(shell.branchChip()->property("text").toString().contains(QStringLiteral("▾")));
    // These widths pass through the tablet, phone and desktop layouts in turn. Comparing the
    // pointer shows that the same widget is moved along, not an equal one made again.
    for (int width : {900, 500, 1500}) {
        shell.resize(width, 800);
        QCoreApplication::processEvents();
        EXPECT_EQ(shell.pageWidget(), typed);
    }
    EXPECT_EQ(typed->text(), "unsaved");
    EXPECT_EQ(built, 1);

    // A page without a screen yet says so under its title.
    QTest::mouseClick(shell.sideButtons().at(1), Qt::LeftButton);
    EXPECT_EQ(shell.state().openPage(), 1);
    EXPECT_TRUE(shell.backButton()->isEnabled());
    const QList<QLabel*> labels = shell.pageWidget()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
        return label->text() == shell_text::kNotYetAvailable;
    }));
    QTest::mouseClick(shell.backButton(), Qt::LeftButton);
    EXPECT_EQ(shell.state().openPage(), 0);
    EXPECT_FALSE(shell.backButton()->isEnabled());
}

// A window snapped from a desktop width straight to a narrow one gets the
// width asked for: what the desktop bar needs does not hold it wider.
TEST_F(MainShellWidgetTest, AWindowNarrowedInOneStepIsAsWideAsAsked) {
    const AppUser admin = signInAsAdmin();
    MainShell shell(admin, [] {}, {});
    shell.resize(1300, 800);
    shell.show();
    ASSERT_TRUE(waitUntil([&] { return shell.pageWidget() != nullptr; }));
    for (const int width : {600, 500, 900}) {
        SCOPED_TRACE(width);
        // Each pass starts again from the desktop width. Without this, the step from 500 to 900
        // would widen the window instead of narrowing it.
        shell.resize(1300, 800);
        QCoreApplication::processEvents();
        shell.resize(width, 800);
        QCoreApplication::processEvents();
        EXPECT_EQ(shell.width(), width);
    }
}

TEST_F(MainShellWidgetTest, PhoneBackClosesTheDrawerFirst) {
    const AppUser admin = signInAsAdmin();
    MainShell shell(admin, [] {}, {});
    shell.resize(500, 800);
    shell.show();
    ASSERT_TRUE(waitUntil([&] { return shell.pageWidget() != nullptr; }));
    EXPECT_EQ(shell.backButton(), nullptr);
    // With the drawer closed and no history, back leaves the first page open.
    shell.handlePhoneSystemBack();
    EXPECT_EQ(shell.state().openPage(), 0);
    shell.openPage(2);
    shell.openDrawer();
    EXPECT_TRUE(shell.drawerOpen());
    EXPECT_EQ(shell.drawer()->width(), 312);
    // Page 2 is open beneath the drawer, so two steps are needed: the first closes the drawer and
    // keeps page 2, the second returns to page 0.
    shell.handlePhoneSystemBack();
    EXPECT_FALSE(shell.drawerOpen());
    EXPECT_EQ(shell.state().openPage(), 2);
    shell.handlePhoneSystemBack();
    EXPECT_EQ(shell.state().openPage(), 0);
}

TEST_F(MainShellWidgetTest, BackIsDisabledAfterABranchSwitch) {
    // The tenant bound with a second active branch.
    PharmacyTenantBinding binding = test::sampleBinding();
    binding.allowedBranches = {binding.homeBranch,
                               {"branch-2", "north", "فرع الشمال", false, true}};
    auto& bindings = InstallationBindingService::instance();
    // The folders are set before the binding is saved, and the tenant database is opened before
    // the branch schema is set up in it. The shell comes last, when both branches are in place.
    bindings.useFolders({folders.appSupport(), folders.documents()});
    bindings._saveBinding(binding);
    bindings.init();
    openTenantDatabase();
    BranchContextService::instance().initializeLocalSchema();
    const AppUser admin = signInAsAdmin();
    MainShell shell(admin, [] {}, {});
    // Stands in for the person choosing a branch: it answers at once, so the click on the chip
    // completes the switch.
    shell.chooseBranch = [](QWidget*) { return QStringLiteral("branch-2"); };
    shell.resize(1300, 800);
    shell.show();
    ASSERT_TRUE(waitUntil([&] { return shell.pageWidget() != nullptr; }));
    ASSERT_TRUE(shell.state().canSwitchBranch());
    // Taken once the first page is built. Two builds follow, page 3 on the click and the first
    // page after the switch, so a count of 1 here would end as 3.
    const int builtBefore = shell.pagesBuilt();
    QTest::mouseClick(shell.sideButtons().at(3), Qt::LeftButton);
    ASSERT_TRUE(shell.backButton()->isEnabled());

    // With two branches the chip must be a real button; the cast gives null for any other widget.
    auto* chip = qobject_cast<QPushButton*>(shell.branchChip());
    ASSERT_NE(chip, nullptr);
    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_EQ(shell.state().branchId(), "branch-2");
    EXPECT_EQ(BranchContextService::instance().currentBranchId(), "branch-2");
    EXPECT_EQ(shell.state().openPage(), 0);
    EXPECT_FALSE(shell.backButton()->isEnabled());
    // The first page is built anew for the new branch.
    EXPECT_EQ(shell.pagesBuilt(), builtBefore + 2);
}

class ComposedAppTest : public test::AccessFixture {};

TEST_F(ComposedAppTest, ASignedInUserWorksInTheShellAndSignsOutThroughIt) {
    const AppUser admin = signInAsAdmin();
    WexaApp app;
    composeApplication(app);
    app.resize(1300, 800);
    app.show();
    ASSERT_TRUE(waitUntil([&] { return !app.state().loading(); }));
    app.state().onLoggedIn(admin);
    ASSERT_EQ(app.currentKind(), RootScreen::MainShell);
    auto* shell = qobject_cast<MainShell*>(app.currentScreen());
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->sideButtons().size(), 12);
    // The shell opens on the dashboard; its figures load before signing out.
    ASSERT_TRUE(waitUntil([&] {
        // The cast gives null both for a missing page and for a page of another type, so this can
        // be polled while the page is still to come.
        auto* dashboard = qobject_cast<DashboardPage*>(shell->pageWidget());
        return dashboard != nullptr && dashboard->loaded();
    }));
    QTest::mouseClick(shell->signOutButton(), Qt::LeftButton);
    EXPECT_EQ(app.currentKind(), RootScreen::Login);
    EXPECT_FALSE(auth().currentUser().has_value());
    // Removing the session can still be running after the login screen shows; waiting keeps it
    // from outlasting the test.
    app.state().lastSessionRemoval().waitForFinished();
}

TEST_F(ComposedAppTest, TheSalesPageOpensTheSalesModuleForWhoMayViewSales) {
    signInAsAdmin();  // a tenant with a user, so the application shows its shell
    struct Case {
        QStringList permissions;
        bool counter;
    };
    for (const Case& c :
         {Case{{"sales.view"}, false}, Case{{"sales.view", "sales.create"}, true}}) {
        WexaApp app;
        composeApplication(app);
        app.resize(1300, 800);
        app.show();
        ASSERT_TRUE(waitUntil([&] { return !app.state().loading(); }));
        app.state().onLoggedIn(holding(c.permissions));
        auto* shell = qobject_cast<MainShell*>(app.currentScreen());
        ASSERT_NE(shell, nullptr);
        // Sales is the only page these users may see, so the shell opens on it.
        ASSERT_EQ(shell->sideButtons().size(), 1);
        QTest::mouseClick(shell->sideButtons().at(0), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return shell->pageWidget() != nullptr; }));
        // findChild looks only below the widget it is called on, so a page that is itself the
        // module is caught by the cast that follows.
        auto* module = shell->pageWidget()->findChild<InvoiceModulePage*>();
        if (module == nullptr)
            module = qobject_cast<InvoiceModulePage*>(shell->pageWidget());
        ASSERT_NE(module, nullptr) << qPrintable(c.permissions.join(','));
        ASSERT_EQ(module->tabs()->count(), 3);
        EXPECT_EQ(module->counter() != nullptr, c.counter);
        QStringList shown;
        for (const QLabel* label : module->tabs()->widget(0)->findChildren<QLabel*>())
            shown << label->text();
        // The first tab holds either the counter or the notice about the missing permission, never
        // both: sales.view alone gives the notice, and adding sales.create gives the counter.
        EXPECT_EQ(shown.contains(sales_text::kNoCreatePermission), !c.counter)
            << qPrintable(shown.join('|'));
    }
}

TEST_F(ComposedAppTest, TheVendorsCompaniesPageAndTheExpensesSectionAreBuilt) {
    const AppUser vendor = signInAsVendor();
    WexaApp app;
    composeApplication(app);
    app.resize(1300, 800);
    app.show();
    ASSERT_TRUE(waitUntil([&] { return !app.state().loading(); }));
    app.state().onLoggedIn(vendor);
    auto* shell = qobject_cast<MainShell*>(app.currentScreen());
    ASSERT_NE(shell, nullptr);
    // The vendor's administrator sees the companies page; it and the
    // payments hub open as the composition built them.
    const auto open = [&](const QString& id, const char* className) -> QWidget* {
        // openPage takes a position in this user's allowed list, so the id is looked up there
        // first. An id that is not allowed opens nothing, and the page already shown then fails
        // the class check.
        const auto& allowed = shell->state().allowed();
        for (int i = 0; i < allowed.size(); ++i) {
            if (allowed[i].id == id)
                shell->openPage(i);
        }
        QWidget* page = nullptr;
        // The result of the wait is dropped because the return below checks the page again and
        // gives null after a timeout.
        std::ignore = waitUntil([&] {
            page = shell->pageWidget();
            // Comparing by class name, namespace included, needs no header for the page's type.
            return page != nullptr && page->inherits(className);
        });
        return page != nullptr && page->inherits(className) ? page : nullptr;
    };
    EXPECT_NE(open(QStringLiteral("companies_years"), "wexa::CompaniesFiscalYearsPage"), nullptr);
    auto* hub = qobject_cast<PaymentsCenterPage*>(
        open(QStringLiteral("payments_center"), "wexa::PaymentsCenterPage"));
    ASSERT_NE(hub, nullptr);
    QWidget* expenses = hub->selectSectionByKey(QStringLiteral("expenses"));
    ASSERT_NE(expenses, nullptr);
    EXPECT_TRUE(expenses->inherits("wexa::OfficialEntityCrudPage"));
}

}  // namespace
}  // namespace wexa
