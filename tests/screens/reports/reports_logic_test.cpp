/*
 * Checks the reports screen's state and its copied text without building a widget. The plain tests
 * look at a fresh ReportsLogic, at the column choices it holds and at the text made from rows and
 * visible columns. The load tests write invoices and journal lines to a test database, start a
 * reading through refreshAll or a setter, and wait until both loading flags are down before
 * looking at rows. A reading ends only while the event loop runs, so rows checked without that
 * wait are the ones from before the answer.
 */
#include "screens/reports/reports_logic.h"

#include "reports/reports_texts.h"

#include "context/branch_context_service.h"
#include "fixtures/access_fixture.h"
#include "support/shared_texts.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using namespace reports_text;

TEST(ReportsLogicTest, AFreshScreenStartsFromTheInitialChoices) {
    // The clock is handed in, so the period is predictable: 15 December 2026 gives the first of
    // that month up to that same day.
    const ReportsLogic logic(QDateTime(QDate(2026, 12, 15), QTime(16, 45)));
    EXPECT_EQ(logic.fromDay(), "2026-12-01");
    EXPECT_EQ(logic.toDay(), "2026-12-15");
    EXPECT_EQ(logic.grouping(), kDaily);
    EXPECT_EQ(logic.postedFilter(), kPostedOnly);
    EXPECT_EQ(logic.detailScope(), shared_text::kCustomers);
    EXPECT_EQ(logic.detailMode(), kModeMovement);
    // The order matters as well as the names: other tests here address these columns by index,
    // such as 2 for the particulars and 3 for the account or party.
    EXPECT_EQ(logic.detailHeaders(),
              (QStringList{shared_text::kDate, shared_text::kReference, shared_text::kParticulars,
                           reports_text::kColumnAccountOrParty, shared_text::kDebit,
                           shared_text::kCredit, reports_text::kColumnNetMovement}));
    EXPECT_EQ(logic.salesRows()->size(), 0);
    EXPECT_EQ(ReportsLogic::kpiTiles(logic.salesKpis()).value(3).second, "0");
}

TEST(ReportColumnsTest, ChoicesAreKeptPerTitleAndHeadersAndNeverEmpty) {
    ReportColumnChoices choices;
    const QStringList headers{"أ", "ب", "ج"};
    EXPECT_EQ(ReportColumnChoices::key(kInventoryTitle, headers), kInventoryTitle + "::أ|ب|ج");
    EXPECT_EQ(choices.visibleColumns("t", headers), (QList<int>{0, 1, 2}));
    // An empty choice is refused with false and changes nothing, so all three columns are still
    // visible afterwards.
    EXPECT_FALSE(choices.apply("t", headers, {}));
    EXPECT_EQ(choices.visibleColumns("t", headers), (QList<int>{0, 1, 2}));
    // Indexes outside the headers are kept but never shown.
    EXPECT_TRUE(choices.apply("t", headers, {2, 0, 7}));
    // The choice is a set, and the answer comes in header order: {2, 0, 7} over three headers
    // gives 0, then 2.
    EXPECT_EQ(choices.visibleColumns("t", headers), (QList<int>{0, 2}));
    // Other headers under the same title are another table.
    EXPECT_EQ(choices.visibleColumns("t", {"أ", "ب"}), (QList<int>{0, 1}));
}

TEST(ReportColumnsTest, CopiedLinesReplaceSeparatorsInsideValues) {
    // The cells hold a comma, a line feed, a tab and a carriage return, and the last row is
    // shorter than the headers.
    const auto rows = reports::listedRows(
        {{"a,1", "1,200", "x"}, {"line\nbreak", "tab\there", "cr\rend"}, {"short"}});
    // A separator inside a value becomes a space instead of being quoted, so 1,200 is copied as 1
    // 200 and the number of fields holds. The one-cell row is filled up to the three visible
    // columns, which gives two trailing commas.
    EXPECT_EQ(reportCsv("تقرير", "2024-01-01", "2024-01-31", {"h,1", "h2", "h3"}, {0, 1, 2}, *rows),
              "تقرير\n"
              "الفترة,2024-01-01,إلى,2024-01-31\n"
              "h 1,h2,h3\n"
              "a 1,1 200,x\n"
              "line break,tab here,cr end\n"
              "short,,\n");
    // With only the third column visible, the short row has nothing to show but still takes its
    // own empty line.
    EXPECT_EQ(reportCsv("t", "2024-01-01", "2024-01-01", {"h1", "h2", "h3"}, {2}, *rows),
              "t\nالفترة,2024-01-01,إلى,2024-01-01\nh3\nx\ncr end\n\n");
}

TEST(ReportColumnsTest, TheMovementCopiedWithoutItsDescriptionHasSixValues) {
    ReportsLogic logic(QDateTime(QDate(2024, 1, 20), QTime(9, 0)));
    const QStringList headers = logic.detailHeaders();
    // Index 2, the particulars, is the one left out of seven.
    QSet<int> visible{0, 1, 3, 4, 5, 6};
    // The choice is found again by title and headers together, so the csv call below must pass the
    // same pair.
    ASSERT_TRUE(logic.columnChoices().apply(kTabDetails, headers, visible));
    const auto rows = reports::listedRows(
        {{"2024-01-05", "SALE #7", "بيع, نقدي", "زبون", "0.00", "150.00", "-150.00"}});
    const QStringList lines = logic.csv(kTabDetails, headers, *rows).split('\n');
    ASSERT_EQ(lines.size(), 5);  // four lines, each ended by a line feed
    EXPECT_EQ(lines[2].split(',').size(), 6);
    EXPECT_EQ(lines[3], "2024-01-05,SALE #7,زبون,0.00,150.00,-150.00");
}

class ReportsLoadTest : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        signInAsAdmin();
        // The branch columns and the current branch, as the signed-in application has them.
        BranchContextService::instance().initializeLocalSchema();
    }
    qint64 insert(const QString& table, const Row& row) {
        return database().db().insert(table, row);
    }
    // The summary and the detail lines have separate flags, and both must be down. False means the
    // 20 seconds ran out, so callers assert the result.
    static bool settled(const ReportsLogic& logic) {
        return QTest::qWaitFor([&] { return !logic.loading() && !logic.detailLoading(); }, 20000);
    }
    // Built with the fixture object, before SetUp signs anyone in; each test starts the reading
    // itself. The date makes the period 1 to 31 January 2024, which holds the rows inserted below.
    ReportsLogic logic{QDateTime(QDate(2024, 1, 31), QTime(12, 0))};
};

TEST_F(ReportsLoadTest, TheNewestRequestWinsAndAFailureKeepsWhatWasShown) {
    insert("sales_invoices",
           {{"date", "2024-01-05"}, {"total", 100}, {"cash", 100}, {"is_posted", 1}});
    // Not posted and dated with a time: it counts only under the filter for all, and must still
    // fall into its month.
    insert("sales_invoices",
           {{"date", "2024-01-09 10:00"}, {"total", 40}, {"bank", 40}, {"is_posted", 0}});
    insert("purchase_invoices",
           {{"date", "2024-01-06"}, {"total", 70}, {"account_due", 70}, {"is_posted", 1}});
    // Three requests one after another: only the last one's answer is shown.
    logic.refreshAll();
    logic.setGrouping(kMonthly);
    logic.setPostedFilter(kAll);
    ASSERT_TRUE(settled(logic));
    ASSERT_EQ(logic.salesRows()->size(), 1);
    // The two sales join in one month: 100 in cash and 40 by bank make 140.00. An answer to the
    // first request, daily and posted only, would show 2024-01-05 with a count of 1.
    EXPECT_EQ(logic.salesRows()->row(0),
              (QStringList{"2024-01", "2", "140.00", "0.00", "140.00", "100.00", "40.00", "0.00"}));
    EXPECT_EQ(logic.salesKpis().count, 2);
    EXPECT_DOUBLE_EQ(logic.purchaseKpis().net, 70);

    // The spy starts after the first load, so it counts only notices of the failing one.
    QSignalSpy notices(&logic, &ReportsLogic::notice);
    // Without this table the next reading of the report fails in the database.
    database().db().execute("ALTER TABLE sales_returns RENAME TO sales_returns_gone");
    logic.setGrouping(kDaily);
    ASSERT_TRUE(settled(logic));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0][0].toString().startsWith(kLoadFailed.arg(QString())));
    // The monthly row is still shown although the grouping asked for is now daily.
    EXPECT_EQ(logic.salesRows()->row(0).value(0), "2024-01");
}

TEST_F(ReportsLoadTest, ANewSearchNarrowsTheLinesReadWithoutReadingAgain) {
    const qint64 accountA = insert("accounts", {{"name", "ذمم أ"}, {"type", "ASSET"}});
    const qint64 accountB = insert("accounts", {{"name", "ذمم ب"}, {"type", "ASSET"}});
    for (const auto& [name, accountId] : {std::pair{"سالم", accountA}, {"نادر", accountB}}) {
        const qint64 id = insert("customers", {{"name", name}, {"company_id", 1}});
        // Ties the customer to the ledger account, so a journal line on that account can be listed
        // under the customer's name.
        insert("entity_accounts", {{"entity_type", "CUSTOMER"},
                                   {"entity_id", id},
                                   {"account_id", accountId},
                                   {"company_id", 1}});
        const qint64 entry = insert(
            "journal_entries",
            {{"date", "2024-01-10"}, {"is_posted", 1}, {"company_id", 1}, {"fiscal_year_id", 1}});
        insert("journal_lines", {{"journal_entry_id", entry},
                                 {"account_id", accountId},
                                 {"debit", 10},
                                 {"company_id", 1},
                                 {"fiscal_year_id", 1}});
    }
    logic.refreshAll();
    ASSERT_TRUE(settled(logic));
    ASSERT_EQ(logic.detailRows()->size(), 2);

    // The search works on the lines already in memory, so the narrowed list is there on return,
    // with no wait.
    logic.setDetailSearch(QStringLiteral("نادر"));
    EXPECT_FALSE(logic.detailLoading());
    ASSERT_EQ(logic.detailRows()->size(), 1);
    EXPECT_EQ(logic.detailRows()->cell(0, 3), "نادر");

    // A change of mode reads again: the new headers over an empty table first.
    logic.setDetailMode(kModeBalances);
    EXPECT_TRUE(logic.detailLoading());
    EXPECT_EQ(logic.detailHeaders(),
              (QStringList{shared_text::kName, reports_text::kColumnLedgerBalance}));
    EXPECT_EQ(logic.detailRows()->size(), 0);
    ASSERT_TRUE(settled(logic));
    // The search outlives the change of mode: both customers have a balance of 10.00, but only the
    // one searched for is listed.
    EXPECT_EQ(logic.detailRows()->row(0), (QStringList{"نادر", "10.00"}));
}

}  // namespace
}  // namespace wexa
