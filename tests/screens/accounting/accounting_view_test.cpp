/*
 * Drives the accounting widgets with keys and new sizes and checks what a person would see. The
 * hub tests put labels in place of the sections' screens and count how often these are built and
 * reopened, so they need no ledger. The BalancesViewTest cases run over a started tenant: the view
 * loads its accounts, a picker chooses one, and its statement is shown, copied and moved to other
 * periods. Loaded data arrives through the event loop, so these tests wait for a state instead of
 * reading it at once.
 */
#include "screens/accounting/account_tree_picker.h"
#include "screens/accounting/accounting_center_page.h"
#include "screens/accounting/accounting_texts.h"
#include "screens/accounting/accounts_ledger_balances_view.h"
#include "screens/accounting/accounts_ledger_page.h"
#include "screens/accounting/hub_screens.h"
#include "screens/accounting/payments_center_page.h"

#include "fixtures/widget_driving.h"
#include "ledger/ledger_fixture.h"
#include "support/shared_texts.h"
#include "ui/py_table_scroll.h"
#include "ui/typed_day_dialog.h"
#include "ui/wexa_responsive_grid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using namespace accounting_text;

// Counts how often each section's screen is built and reopened.
struct CountingScreens {
    QHash<QString, int> built;
    QHash<QString, int> reopened;

    // Gives each named key a builder and a hook for reopening; a section whose key is left out has
    // no screen, and the hub has to cope with that. The hooks keep this object's address, so it
    // must outlive the hub and stay where it is.
    HubScreens screens(const QStringList& keys) {
        HubScreens out;
        for (const QString& key : keys) {
            out.sections.insert(key, {[this, key] {
                                          ++built[key];
                                          return new QLabel(key);
                                      },
                                      [this, key](QWidget*) { ++reopened[key]; }});
        }
        // A label with the title takes the place of each table, so a test can tell from its text
        // which table was asked for.
        out.tables = [](const TablePageRequest& request) { return new QLabel(request.title); };
        return out;
    }
};

AppUser userWith(QStringList permissions) {
    AppUser user;
    user.username = QStringLiteral("u");
    user.role = QStringLiteral("cashier");
    user.permissions = std::move(permissions);
    return user;
}

TEST(HubViewsTest, ARevisitedSectionIsBuiltOnceAndStartsAfresh) {
    CountingScreens counting;
    // The two permissions give five sections, in the order opening_setup, accounts, treasury,
    // reports, audit. Only treasury and reports get a screen here.
    AccountingCenterPage hub(userWith({"accounts.view", "reports.view"}),
                             counting.screens({"treasury", "reports"}));
    hub.resize(1280, 800);
    // Shown before the width checks, because a hidden widget gets its resize event only when it is
    // shown, while a visible one gets it at once.
    hub.show();
    ASSERT_EQ(hub.sectionButtons().size(), 5);
    EXPECT_EQ(hub.currentKey(), "opening_setup");
    hub.sectionButtons()[2]->setFocus();
    // Return and Space must both choose a section. The first visit to treasury builds its screen
    // and the second only reopens it, so both of its counts end at 1.
    QTest::keyClick(hub.sectionButtons()[2], Qt::Key_Return);  // treasury
    QTest::keyClick(hub.sectionButtons()[3], Qt::Key_Space);   // reports
    QTest::keyClick(hub.sectionButtons()[2], Qt::Key_Return);  // treasury again
    EXPECT_EQ(hub.currentKey(), "treasury");
    EXPECT_EQ(counting.built["treasury"], 1);
    EXPECT_EQ(counting.reopened["treasury"], 1);
    EXPECT_EQ(counting.built["reports"], 1);
    // The buttons act as one choice: going back to treasury has to uncheck reports.
    EXPECT_TRUE(hub.sectionButtons()[2]->isChecked());
    EXPECT_FALSE(hub.sectionButtons()[3]->isChecked());
    // A section without a screen says it is not yet available.
    hub.selectSection(4);
    EXPECT_NE(hub.currentScreen()->findChild<QLabel*>(), nullptr);
    bool saysUnavailable = false;
    // The message is searched for among all labels of the screen, so other labels beside it do no
    // harm.
    for (const QLabel* label : hub.currentScreen()->findChildren<QLabel*>()) {
        saysUnavailable = saysUnavailable || label->text() == kNotYetAvailable;
    }
    EXPECT_TRUE(saysUnavailable);

    hub.resize(679, 800);
    // 679 is still compact and 680 no longer is, so the change lies exactly between the two.
    EXPECT_TRUE(hub.compact());
    hub.resize(680, 800);
    EXPECT_FALSE(hub.compact());
}

// Shown again, the assets and day-close sections read their tables again and
// return to their first tab, as every other section does.
TEST(HubViewsTest, TheTabbedSectionsReloadAndReturnToTheirFirstTab) {
    CountingScreens counting;
    HubScreens screens = counting.screens({});
    QStringList reloaded;
    // The cast works because CountingScreens makes its tables as labels. The titles are recorded
    // in the order of reloading.
    screens.reloadTable = [&](QWidget* table) { reloaded << qobject_cast<QLabel*>(table)->text(); };
    AccountingCenterPage hub(userWith({"assets.view", "dayclose.view"}), screens);
    ASSERT_EQ(hub.sectionButtons().size(), 2);
    EXPECT_EQ(hub.currentKey(), "assets");
    auto* assetTabs = hub.currentScreen()->findChild<QTabWidget*>();
    ASSERT_NE(assetTabs, nullptr);
    // Leaves the first tab, so that the return to index 0 below is a real change.
    assetTabs->setCurrentIndex(2);
    hub.selectSection(1);
    EXPECT_TRUE(reloaded.isEmpty());  // a first visit loads on its own
    hub.selectSection(0);
    EXPECT_EQ(assetTabs->currentIndex(), 0);
    // All three tables of the section are read again, in tab order, and not just the one in front.
    EXPECT_EQ(reloaded, QStringList({shared_text::kAssets, kTabDepreciationRuns,
                                     shared_text::kDepreciationLines}));
    hub.selectSection(1);
    // The first three titles came from the assets section; what follows are the day-close tables,
    // reloaded on that section's second visit.
    EXPECT_EQ(reloaded.mid(3), QStringList({kTabDayCloses, shared_text::kJournalBatches}));
}

TEST(HubViewsTest, TheHubsShowWhatTheUserMaySee) {
    CountingScreens counting;
    // With no section allowed, the hub has to give the reason instead of an empty page.
    const AccountingCenterPage none(userWith({}), counting.screens({}));
    EXPECT_TRUE(none.sectionButtons().isEmpty());
    EXPECT_EQ(none.findChild<QLabel*>()->text(), kNoFinancePermissions);

    const AccountingCenterPage reportsOnly(userWith({"reports.view"}),
                                           counting.screens({"reports"}));
    ASSERT_EQ(reportsOnly.sectionButtons().size(), 2);
    EXPECT_EQ(reportsOnly.sectionButtons()[1]->text(), kSecAuditTitle);
    // The first allowed section opens by itself. Its screen is built as the hub is constructed,
    // with no show or click before it.
    EXPECT_EQ(reportsOnly.currentKey(), "reports");
    EXPECT_EQ(counting.built["reports"], 1);

    // The same empty permission list that leaves the finance hub bare takes nothing from the
    // payments hub.
    const PaymentsCenterPage payments(userWith({}), counting.screens({"vouchers"}));
    EXPECT_EQ(payments.sectionButtons().size(), 3);
    EXPECT_EQ(payments.currentKey(), "vouchers");
}

class BalancesViewTest : public test::LedgerFixture {
protected:
    // The tenant must be up and a user signed in before a view is made, since the view starts
    // reading the ledger by itself.
    void SetUp() override {
        LedgerFixture::SetUp();
        signInAsAdmin();
    }
};

TEST_F(BalancesViewTest, ACustomerStatementOpenedFromTheTreeAndCopiedByKeys) {
    // An entry dated today lies in the period the view opens with, on whatever day the test runs.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const qint64 customer = insert(
        "accounts",
        {{"name", "ذمة الزبون سامر"}, {"type", "ASSET"}, {"code", "1201"}, {"company_id", 1}});
    const qint64 sales =
        insert("accounts", {{"name", "مبيعات"}, {"type", "REVENUE"}, {"company_id", 1}});
    const qint64 entry = insert("journal_entries", {{"date", today},
                                                    {"is_posted", 1},
                                                    {"description", "فاتورة آجلة"},
                                                    {"reference_type", "SALE"},
                                                    {"reference_id", 4},
                                                    {"company_id", 1},
                                                    {"fiscal_year_id", 1}});
    // 80 on the customer's debit here and 80 on the credit of sales below, so the entry balances.
    // As an asset the customer account stands at 80 - 0 = 80.
    insert("journal_lines", {{"journal_entry_id", entry},
                             {"account_id", customer},
                             {"debit", 80},
                             {"credit", 0},
                             {"company_id", 1},
                             {"fiscal_year_id", 1}});
    insert("journal_lines", {{"journal_entry_id", entry},
                             {"account_id", sales},
                             {"debit", 0},
                             {"credit", 80},
                             {"company_id", 1},
                             {"fiscal_year_id", 1}});

    QWidget window;
    window.resize(1280, 800);
    auto* layout = new QVBoxLayout(&window);
    auto* view = new AccountsLedgerBalancesView;
    layout->addWidget(view);
    window.show();
    // Qt reports a focus widget only while a window is active, and the walk by Tab below relies on
    // it.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The accounts arrive after the view is shown, so the tree button is checked only when the
    // load is over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->logic().loading(); }, 20000));
    ASSERT_TRUE(view->openTreeButton()->isEnabled());

    view->openTreeButton()->setFocus();
    QTest::keyClick(view->openTreeButton(), Qt::Key_Return);
    AccountTreePicker* picker = view->picker();
    ASSERT_NE(picker, nullptr);
    // The code leaves just the customer's account in the list, so the keys below can choose no
    // other.
    QTest::keyClicks(picker->searchField(), "1201");
    EXPECT_EQ(picker->table()->model()->rowCount(), 1);
    // Each account has its statement button in the last column, the table
    // scrolls sideways below 1220, the clear button says what it does and
    // the type filter is named on screen.
    const QAbstractItemModel* accounts = picker->table()->model();
    ASSERT_EQ(accounts->columnCount(), 8);
    EXPECT_EQ(accounts->headerData(7, Qt::Horizontal).toString(),
              accounting_text::kColumnStatement);
    EXPECT_EQ(accounts->index(0, 7).data(Qt::ToolTipRole).toString(), kOpenStatementTip);
    EXPECT_FALSE(accounts->index(0, 7).data(Qt::DecorationRole).isNull());
    auto* scroll = picker->findChild<PyTableScroll*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->minWidth(), 1220);
    // Qt itself gives this name to the clear action inside QLineEdit. It is internal to Qt, so if
    // the action is not found after a change of Qt, look here first.
    auto* clear = picker->searchField()->findChild<QAction*>("_q_qlineeditclearaction");
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->toolTip(), kClearSearch);
    bool typeNamed = false;
    // Being visible is part of the check: a hidden label would not name the filter for anyone.
    for (const QLabel* label : picker->findChildren<QLabel*>())
        typeNamed = typeNamed || (label->text() == kTypeFilterLabel && label->isVisible());
    EXPECT_TRUE(typeNamed);
    QTest::keyClick(picker->searchField(), Qt::Key_Down);
    // keyClick sends the key to the widget it is given, wherever the focus is, so this line alone
    // does not show that Down moved the focus to the table.
    QTest::keyClick(picker->table(), Qt::Key_Return);
    // The statement is read after the choice, so the test waits for its account id. The view has
    // no picker after that, and the local pointer must not be used again.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view->logic().statement().accountId == customer; }, 20000));
    EXPECT_EQ(view->picker(), nullptr);
    EXPECT_TRUE(view->launcherLine()->text().contains("ذمة الزبون سامر"));
    EXPECT_EQ(view->statementTable()->model()->rowCount(), 1);

    // From the tree's button, Tab reaches the copy button of the statement.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }, 5000));
    QWidget* focused = QApplication::focusWidget();
    EXPECT_EQ(focused, view->openTreeButton());
    // At most ten steps, so a broken tab order fails the check below instead of looping for good.
    // The focus is read again after each Tab, because the next key has to go to the widget that
    // now has it.
    for (int i = 0; i < 10 && focused != nullptr && focused != view->copyButton(); ++i) {
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
    }
    ASSERT_EQ(focused, view->copyButton());
    QTest::keyClick(focused, Qt::Key_Return);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("كشف حساب: ذمة الزبون سامر\n"));
    // Debit 80, credit 0 and a running balance of 80. The copied text has to end with this line
    // and its line break, with no row after it.
    EXPECT_TRUE(copied.endsWith(today + ",فاتورة آجلة,SALE #4,80.00,0.00,80.00\n"));

    // A period without lines keeps its buttons, so the person can leave it.
    // The start is typed in the day dialog; the ledger's days go back to 2000.
    ASSERT_TRUE(test::tabTo(view->fromButton(), true));
    QTest::keyClick(view->fromButton(), Qt::Key_Return);
    auto* day = view->findChild<TypedDayDialog*>();
    ASSERT_NE(day, nullptr);
    ASSERT_TRUE(test::hasTheKeys(day));
    // An early day is typed first only to see that it may be chosen. The text is then selected, so
    // the next typing replaces it.
    QTest::keyClicks(day->focusWidget(), "2000-01-01");
    EXPECT_TRUE(day->chooseButton()->isEnabled());
    day->edit()->selectAll();
    // Tomorrow lies after the only entry, so the new period has no lines.
    QTest::keyClicks(day->focusWidget(), QDate::currentDate().addDays(1).toString(Qt::ISODate));
    QTest::keyClick(day->focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->logic().statement().lines.isEmpty(); }, 20000));
    EXPECT_TRUE(view->fromButton()->isVisible());
    EXPECT_TRUE(view->toButton()->isVisible());
    bool saysEmpty = false;
    // The message names the account and takes the place of the table, which is hidden while there
    // is nothing to list.
    for (const QLabel* label : view->findChildren<QLabel*>())
        saysEmpty = saysEmpty ||
                    (label->text() == kNoMovements.arg("ذمة الزبون سامر") && label->isVisible());
    EXPECT_TRUE(saysEmpty);
    EXPECT_FALSE(view->statementTable()->isVisible());
    // A start of today takes the entry in again, and the table comes back without the account
    // being chosen anew.
    view->logic().setFrom(QDate::currentDate());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->logic().statement().lines.isEmpty(); }, 20000));
    EXPECT_TRUE(view->statementTable()->isVisible());
}

TEST_F(BalancesViewTest, TheSummaryStandsTwoToARowFrom390Wide) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Without margins the view gets the full width of the window, so the widths below reach it
    // unchanged.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new AccountsLedgerBalancesView;
    layout->addWidget(view);
    window.show();
    // 389 and 390 lie on both sides of the change from one column to two, and 679 must still give
    // two.
    for (const auto& [width, columns] : {std::pair{389, 1}, {390, 2}, {679, 2}}) {
        window.resize(width, 800);
        // Lets the layouts pass the new width down before the grid's width is read.
        QApplication::processEvents();
        WexaResponsiveGrid* grid = view->summaryGrid();
        EXPECT_EQ(grid->layoutFor(grid->width()).columns, columns) << width;
    }
    // Waits for the view's own first load, so that it is not still running when the window is
    // destroyed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->logic().loading(); }, 20000));
}

TEST_F(BalancesViewTest, TheLedgerPageReturnsToItsFirstTabWhenShownAgain) {
    QStringList requested;
    AccountsLedgerPage page(userWith({"accounts.view"}), [&](const TablePageRequest& request) {
        // Writes each request as title, mode, user mark and tables, so that one comparison of
        // lists covers everything the page asked for. The list is declared before the page because
        // this callback refers to it.
        requested << request.title + (request.readOnly ? "/ro" : "/rw") +
                         (request.user ? "/user" : "") + "/" + request.tables.join('+');
        return new QLabel(request.title);
    });
    // The chart of accounts can be edited and is given the user; the posted entries are read-only
    // and get none. Both tables are requested during construction, before a tab is opened.
    EXPECT_EQ(requested, (QStringList{kTabChart + "/rw/user/accounts",
                                      kPostedTableTitle + "/ro/journal_entries+journal_lines"}));
    page.tabs()->setCurrentIndex(2);
    // Called directly here, with another tab left open, so the check on index 0 does not depend on
    // a hub.
    page.restart();
    EXPECT_EQ(page.tabs()->currentIndex(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.balances()->logic().loading(); }, 20000));
}

}  // namespace
}  // namespace wexa
