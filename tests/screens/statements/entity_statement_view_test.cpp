/*
 * Drives the statement page of a customer through its widgets, from stored rows to labels, tables
 * and the clipboard. The fixture stores one customer with an account, two ledger entries and an
 * invoice; each test then builds a page for that customer, waits for its load to end and reads
 * what is shown. One test covers the first load and copying by keyboard, the other a change of
 * period through the calendar. The expected figures follow from the seeded amounts, so a change in
 * the seed must be carried into the tests.
 */
#include "screens/statements/official_entity_statement_page.h"

#include "screens/statements/statement_texts.h"

#include "fixtures/access_fixture.h"
#include "fixtures/widget_driving.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/ui_texts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using namespace statement_text;

class EntityStatementPageTest : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        signInAsAdmin();
        const QString year = QString::number(QDate::currentDate().year());
        // The tests hand the page the short name سعيد, so the longer name stored here shows which
        // label reads the database.
        customerId = insert("customers", {{"name", "سعيد الخطيب"}, {"company_id", 1}});
        const qint64 account = insert("accounts", {{"name", "ذمم سعيد"}, {"type", "ASSET"}});
        // The journal lines below carry the account and not the customer; this row leads from one
        // to the other.
        insert("entity_accounts",
               {{"entity_type", "CUSTOMER"}, {"entity_id", customerId}, {"account_id", account}});
        // Both entries share one day, so the date alone cannot order them. The test expects the
        // debit, inserted first, in row 0.
        for (const auto& [day, debit, credit] :
             {std::tuple{"-01-01", 300.0, 0.0}, std::tuple{"-01-01", 0.0, 120.5}}) {
            const qint64 entry = insert("journal_entries", {{"date", year + day},
                                                            {"description", "فاتورة آجلة"},
                                                            {"reference_type", "SALE"},
                                                            {"reference_id", 11},
                                                            {"company_id", 1},
                                                            {"fiscal_year_id", 1}});
            insert("journal_lines", {{"journal_entry_id", entry},
                                     {"account_id", account},
                                     {"debit", debit},
                                     {"credit", credit},
                                     {"company_id", 1},
                                     {"fiscal_year_id", 1}});
        }
        // Feeds the invoices tab, whose title counts it as (1), and bears the number 11 that both
        // entries refer to.
        insert("sales_invoices", {{"customer_id", customerId},
                                  {"invoice_number", 11},
                                  {"date", year + "-01-01"},
                                  {"total", 300},
                                  {"account_due", 300}});
    }
    qint64 insert(const QString& table, const Row& row) {
        return database().db().insert(table, row);
    }
    // Returns void because the ASSERT macros of gtest need it. Nothing on the page may be read
    // before loading() turns false.
    static void open(OfficialEntityStatementPage& page) {
        ASSERT_TRUE(test::showActive(page, {1280, 720}));
        ASSERT_TRUE(test::waitUntil([&] { return !page.logic().loading(); }, 20000));
    }
    qint64 customerId = 0;
};

TEST_F(EntityStatementPageTest, ACustomerStatementShowsItsLinesAndIsCopiedByKeys) {
    OfficialEntityStatementPage page("customer", customerId, "سعيد", 0);
    open(page);
    EXPECT_EQ(page.titleLabel()->text(), kTitleStatement.arg(shared_text::kCustomer, "سعيد"));
    // The title keeps the name passed to the constructor, while this label shows the stored one.
    EXPECT_EQ(page.nameLabel()->text(), shared_text::kCustomer + ": سعيد الخطيب");
    EXPECT_EQ(page.tabs()->count(), 4);
    EXPECT_EQ(page.tabs()->currentIndex(), 0);
    QAbstractItemModel* lines = page.linesTable()->model();
    ASSERT_EQ(lines->rowCount(), 2);
    EXPECT_EQ(lines->index(0, 1).data().toString(), ui_text::kMatchSalesInvoice + " #11");
    EXPECT_EQ(lines->index(1, 5).data().toString(), "120.50");
    // The balance runs down the rows: 300 after the debit, then 300 - 120.50 = 179.50.
    EXPECT_EQ(lines->index(1, 6).data().toString(), "179.50");
    EXPECT_EQ(page.statLabel(1)->text(), "300.00");
    EXPECT_EQ(page.statLabel(3)->text(), "179.50");
    EXPECT_EQ(page.rowsTab(kTabInvoices)->titleLabel()->text(), kTabInvoices + " (1)");
    // No voucher is seeded, so that tab has no table to show.
    EXPECT_FALSE(page.rowsTab(shared_text::kVouchers)->showsTable());

    // Emptied first, so that the text read below can only come from this copy.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(page.copyButton()->isEnabled());
    ASSERT_TRUE(test::tabTo(page.copyButton()));
    QTest::keyClick(page.copyButton(), Qt::Key_Return);
    const QStringList copied = QApplication::clipboard()->text().split('\n');
    ASSERT_EQ(copied.size(), 8);  // seven lines, each ended by a line feed
    // Index 3 is the header, 4 and 5 are the two entries, 6 is the closing line, and 7 is the
    // empty piece after the last line feed.
    EXPECT_EQ(copied[3], kCsvHeader);
    EXPECT_TRUE(copied[5].endsWith(",0.00,120.50,179.50"));
    EXPECT_EQ(copied[6], kCsvClosing + "179.50");
}

TEST_F(EntityStatementPageTest, AnEndPickedBeforeTheStartMovesTheStartAndReloads) {
    // The last argument picks the tab to start on; 1 is the invoices tab.
    OfficialEntityStatementPage page("customer", customerId, "سعيد", 1);
    open(page);
    EXPECT_EQ(page.tabs()->tabText(page.tabs()->currentIndex()), kTabInvoices);
    const QDate start = page.logic().from();
    ASSERT_TRUE(test::tabTo(page.toButton()));
    QTest::keyClick(page.toButton(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.openDialog() != nullptr; }, 5000));
    QCalendarWidget* calendar = page.openDialog()->calendar();
    // One day before the start is the nearest end that turns the period upside down.
    calendar->setSelectedDate(start.addDays(-1));
    // The calendar's view takes the keys; Enter chooses the selected day.
    QWidget* view = calendar->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_Return);
    // The key click is handled before it returns, so the load has begun but cannot have been seen
    // to end until the event loop runs in the wait below.
    EXPECT_TRUE(page.logic().loading());
    EXPECT_FALSE(page.refreshButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.logic().loading(); }, 20000));
    EXPECT_EQ(page.logic().to(), start.addDays(-1));
    EXPECT_EQ(page.logic().from(), start.addDays(-1));
    // The first test finds both entries, dated the first of January, in the default period, so the
    // day before its start comes before them.
    EXPECT_EQ(page.linesTable()->model()->rowCount(), 0);
    EXPECT_EQ(page.statLabel(0)->text(), "0.00");
    EXPECT_FALSE(page.copyButton()->isEnabled());
    EXPECT_EQ(page.rowsTab(kTabInvoices)->titleLabel()->text(), kTabInvoices + " (0)");
    EXPECT_TRUE(page.toButton()->text().contains(start.addDays(-1).toString(Qt::ISODate)));

    QSignalSpy back(&page, &OfficialEntityStatementPage::backRequested);
    page.backButton()->click();
    EXPECT_EQ(back.size(), 1);
    EXPECT_FALSE(page.isVisible());
}

}  // namespace
}  // namespace wexa
