/*
 * Checks the dashboard at two levels: its formatting and column rules with plain values, and the
 * whole page against a test database, where rows are inserted first and the card labels read back
 * as text. The page becomes loaded some time after it is shown, so each page test goes through
 * open() before it reads a label. Cards are told apart by position alone, so reordering them
 * breaks these expectations.
 */
#include "screens/shell/dashboard_page.h"

#include "context/app_settings_service.h"
#include "fixtures/access_fixture.h"
#include "fixtures/widget_driving.h"
#include "ledger/treasury_service.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using test::waitUntil;

// Money keeps two decimals and has no thousands separator; the clock drops seconds rather than
// rounding, so 22:15:59 stays 22:15.
TEST(DashboardLogicTest, MoneyClockAndColumns) {
    EXPECT_EQ(DashboardLogic::money(1234.5), "1234.50");
    EXPECT_EQ(DashboardLogic::money(-12), "-12.00");
    EXPECT_EQ(DashboardLogic::money(1234567.891), "1234567.89");
    EXPECT_EQ(DashboardLogic::clockText(QTime(9, 5)), "09:05");
    EXPECT_EQ(DashboardLogic::clockText(QTime(22, 15, 59)), "22:15");
    // Both sides of each threshold: 1460, 1080 and 700 are the first widths to get five, four and
    // two columns, and one pixel less gets the next smaller layout.
    const std::pair<int, int> columns[] = {{1460, 5}, {1459, 4}, {1080, 4}, {1079, 2},
                                           {700, 2},  {699, 1},  {320, 1}};
    for (const auto& [width, expected] : columns) {
        SCOPED_TRACE(width);
        EXPECT_EQ(DashboardLogic::gridColumns(width), expected);
    }
    // Before the first load every figure shows as zero and the chips as a dash.
    DashboardLogic fresh;
    EXPECT_EQ(fresh.cards().at(0).value, "0.00");
    EXPECT_EQ(fresh.cards().at(8).value, "0");
    EXPECT_EQ(fresh.contextLabel(), "—");
    EXPECT_EQ(fresh.clock(), "—");
}

class DashboardPageTest : public test::AccessFixture {
protected:
    QStringList shownValues(DashboardPage& page) {
        QStringList out;
        for (QLabel* label : page.cardValues())
            out.append(label->text());
        return out;
    }
    // A failed ASSERT here returns from this helper only: the test is marked failed, but its body
    // goes on.
    static void open(DashboardPage& page) {
        page.resize(1280, 760);
        page.show();
        ASSERT_TRUE(waitUntil([&] { return page.loaded(); }));
    }
    qint64 insert(const QString& table, const Row& row) {
        return database().db().insert(table, row);
    }
};

TEST_F(DashboardPageTest, AnEmptyDatabaseShowsZerosAndTheContext) {
    signInAsAdmin();
    DashboardPage page;
    open(page);
    // The first four cards are amounts with two decimals, the other five whole counts.
    EXPECT_EQ(shownValues(page),
              (QStringList{"0.00", "0.00", "0.00", "0.00", "0", "0", "0", "0", "0"}));
    // The chip shows the label, cut to its width; its tooltip holds it whole.
    const QString label = AppSettingsService::instance().getCurrentContext().label;
    EXPECT_EQ(page.state().contextLabel(), label);
    EXPECT_EQ(page.contextChip()->toolTip(), label);
    EXPECT_FALSE(page.contextChip()->text().isEmpty());
    EXPECT_EQ(page.clockChip()->text().size(), 5);
    EXPECT_EQ(page.gridColumns(), 4);
}

TEST_F(DashboardPageTest, FiguresFollowTheScopeAndANegativeCashShowsItsMinus) {
    signInAsAdmin();
    // The account is looked up rather than assumed, since the journal line below must hit the one
    // the cash card reads.
    const qint64 cash = TreasuryService::instance().loadSnapshot().cashAccountId;
    ASSERT_GT(cash, 0);
    insert("companies", Row{{"id", 2}, {"group_id", 1}, {"name", "شركة ب"}});
    // Without company and year a row counts for company 1 and year 1.
    insert("sales_invoices", Row{{"invoice_number", 1},
                                 {"total", 100.5},
                                 {"company_id", QVariant()},
                                 {"fiscal_year_id", QVariant()}});
    // Belongs to year 2, so its 50 must stay out: the sales card reads 100.50, not 150.50.
    insert("sales_invoices",
           Row{{"invoice_number", 2}, {"total", 50}, {"company_id", 1}, {"fiscal_year_id", 2}});
    insert("customers", Row{{"name", "أ"}, {"company_id", 1}});
    insert("customers", Row{{"name", "ب"}, {"company_id", 2}});
    const qint64 entry = insert("journal_entries", Row{{"date", "2026-01-02"},
                                                       {"reference_type", "TEST"},
                                                       {"reference_id", 1},
                                                       {"is_posted", 1},
                                                       {"company_id", 1},
                                                       {"fiscal_year_id", 1}});
    // Debit 0 less credit 12 leaves the cash at -12.00.
    insert("journal_lines", Row{{"journal_entry_id", entry},
                                {"account_id", cash},
                                {"debit", 0},
                                {"credit", 12},
                                {"company_id", 1},
                                {"fiscal_year_id", 1}});
    DashboardPage page;
    open(page);
    const QStringList values = shownValues(page);
    EXPECT_EQ(values.at(0), "100.50");
    EXPECT_EQ(values.at(2), "-12.00");
    EXPECT_EQ(values.at(5), "1");
    EXPECT_EQ(values.at(7), "1");

    // A refresh reads again.
    insert("items", Row{{"name", "دواء"}, {"company_id", 1}});
    QTest::mouseClick(page.refreshButton(), Qt::LeftButton);
    // Waits on the label itself, because loaded() was already true after the first load and can't
    // tell when the refresh has landed.
    ASSERT_TRUE(waitUntil([&] { return shownValues(page).at(8) == "1"; }));
}

}  // namespace
}  // namespace wexa
