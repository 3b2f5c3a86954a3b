#include "screens/accounting/accounting_texts.h"
#include "screens/accounting/hub_views.h"
#include "screens/accounting/ledger_views.h"

#include "ledger/ledger_fixture.h"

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

    HubScreens screens(const QStringList& keys) {
        HubScreens out;
        for (const QString& key : keys) {
            out.sections.insert(key, {[this, key] {
                                          ++built[key];
                                          return new QLabel(key);
                                      },
                                      [this, key](QWidget*) { ++reopened[key]; }});
        }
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
    AccountingCenterPage hub(userWith({"accounts.view", "reports.view"}),
                             counting.screens({"treasury", "reports"}));
    hub.resize(1280, 800);
    hub.show();
    ASSERT_EQ(hub.sectionButtons().size(), 5);
    EXPECT_EQ(hub.currentKey(), "opening_setup");
    hub.sectionButtons()[2]->setFocus();
    QTest::keyClick(hub.sectionButtons()[2], Qt::Key_Return);  // treasury
    QTest::keyClick(hub.sectionButtons()[3], Qt::Key_Space);   // reports
    QTest::keyClick(hub.sectionButtons()[2], Qt::Key_Return);  // treasury again
    EXPECT_EQ(hub.currentKey(), "treasury");
    EXPECT_EQ(counting.built["treasury"], 1);
    EXPECT_EQ(counting.reopened["treasury"], 1);
    EXPECT_EQ(counting.built["reports"], 1);
    EXPECT_TRUE(hub.sectionButtons()[2]->isChecked());
    EXPECT_FALSE(hub.sectionButtons()[3]->isChecked());
    // A section without a screen says it is not yet available.
    hub.selectSection(4);
    EXPECT_NE(hub.currentScreen()->findChild<QLabel*>(), nullptr);
    bool saysUnavailable = false;
    for (const QLabel* label : hub.currentScreen()->findChildren<QLabel*>()) {
        saysUnavailable = saysUnavailable || label->text() == kNotYetAvailable;
    }
    EXPECT_TRUE(saysUnavailable);

    hub.resize(679, 800);
    EXPECT_TRUE(hub.compact());
    hub.resize(680, 800);
    EXPECT_FALSE(hub.compact());
}

TEST(HubViewsTest, TheHubsShowWhatTheUserMaySee) {
    CountingScreens counting;
    const AccountingCenterPage none(userWith({}), counting.screens({}));
    EXPECT_TRUE(none.sectionButtons().isEmpty());
    EXPECT_EQ(none.findChild<QLabel*>()->text(), kNoFinancePermissions);

    const AccountingCenterPage reportsOnly(userWith({"reports.view"}),
                                           counting.screens({"reports"}));
    ASSERT_EQ(reportsOnly.sectionButtons().size(), 2);
    EXPECT_EQ(reportsOnly.sectionButtons()[1]->text(), kSecAuditTitle);
    EXPECT_EQ(reportsOnly.currentKey(), "reports");
    EXPECT_EQ(counting.built["reports"], 1);

    const PaymentsCenterPage payments(userWith({}), counting.screens({"vouchers"}));
    EXPECT_EQ(payments.sectionButtons().size(), 3);
    EXPECT_EQ(payments.currentKey(), "vouchers");
}

class BalancesViewTest : public test::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        signInAsAdmin();
    }
};

TEST_F(BalancesViewTest, ACustomerStatementOpenedFromTheTreeAndCopiedByKeys) {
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
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->logic().loading(); }, 20000));
    ASSERT_TRUE(view->openTreeButton()->isEnabled());

    view->openTreeButton()->setFocus();
    QTest::keyClick(view->openTreeButton(), Qt::Key_Return);
    AccountTreePicker* picker = view->picker();
    ASSERT_NE(picker, nullptr);
    QTest::keyClicks(picker->searchField(), "1201");
    EXPECT_EQ(picker->table()->model()->rowCount(), 1);
    QTest::keyClick(picker->searchField(), Qt::Key_Down);
    QTest::keyClick(picker->table(), Qt::Key_Return);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view->logic().statement().accountId == customer; }, 20000));
    EXPECT_EQ(view->picker(), nullptr);
    EXPECT_TRUE(view->launcherLine()->text().contains("ذمة الزبون سامر"));
    EXPECT_EQ(view->statementTable()->model()->rowCount(), 1);

    // From the tree's button, Tab reaches the copy button of the statement.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }, 5000));
    QWidget* focused = QApplication::focusWidget();
    EXPECT_EQ(focused, view->openTreeButton());
    for (int i = 0; i < 10 && focused != nullptr && focused != view->copyButton(); ++i) {
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
    }
    ASSERT_EQ(focused, view->copyButton());
    QTest::keyClick(focused, Qt::Key_Return);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("كشف حساب: ذمة الزبون سامر\n"));
    EXPECT_TRUE(copied.endsWith(today + ",فاتورة آجلة,SALE #4,80.00,0.00,80.00\n"));
}

TEST_F(BalancesViewTest, TheLedgerPageReturnsToItsFirstTabWhenShownAgain) {
    QStringList requested;
    AccountsLedgerPage page(userWith({"accounts.view"}), [&](const TablePageRequest& request) {
        requested << request.title + (request.readOnly ? "/ro" : "/rw") +
                         (request.user ? "/user" : "") + "/" + request.tables.join('+');
        return new QLabel(request.title);
    });
    EXPECT_EQ(requested, (QStringList{kTabChart + "/rw/user/accounts",
                                      kPostedTableTitle + "/ro/journal_entries+journal_lines"}));
    page.tabs()->setCurrentIndex(2);
    page.restart();
    EXPECT_EQ(page.tabs()->currentIndex(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.balances()->logic().loading(); }, 20000));
}

}  // namespace
}  // namespace wexa
