/*
 * Drives the reports page and its table card as widgets, mostly by keys. The page tests write
 * invoices first, open the page, wait for its loading to end, and then work its buttons, day
 * pickers, column chooser and tabs. What they check is what a person would get: button labels,
 * clipboard text and the columns of the table. The page works from the real current date, so the
 * dates of the sales are derived from today. The last test needs no database and gives rows
 * straight to a card to check widths and the copy button.
 */
#include "screens/reports/column_chooser_dialog.h"
#include "screens/reports/official_reports_page.h"
#include "screens/reports/report_table_card.h"

#include "reports/reports_texts.h"

#include "context/branch_context_service.h"
#include "fixtures/access_fixture.h"
#include "fixtures/widget_driving.h"
#include "support/shared_texts.h"
#include "ui/typed_day_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using namespace reports_text;

class ReportsPageTest : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        signInAsAdmin();
        // The branch columns and the current branch, as the signed-in application has them.
        BranchContextService::instance().initializeLocalSchema();
    }
    // What is not paid in cash goes on account: a total of 50 with 20 in cash leaves 30 due. The
    // invoice is posted because the screen starts on posted documents only.
    void sale(const QDate& day, double total, double cash) {
        database().db().insert("sales_invoices", {{"date", day.toString(Qt::ISODate)},
                                                  {"total", total},
                                                  {"cash", cash},
                                                  {"account_due", total - cash},
                                                  {"is_posted", 1}});
    }
    static bool settled(OfficialReportsPage& page) {
        return test::waitUntil(
            [&] { return !page.logic().loading() && !page.logic().detailLoading(); }, 20000);
    }
    // Returns nothing because the ASSERT macros leave a function without a value. Sales must be
    // written before this call to be in the first load.
    static void open(OfficialReportsPage& page) {
        ASSERT_TRUE(test::showActive(page, {1280, 720}));
        ASSERT_TRUE(settled(page));
    }
    // Answers the day picker that a key on the from or to button has just asked for, waiting up to
    // 5 seconds for it to come.
    static void typeDay(OfficialReportsPage& page, const QDate& day) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return page.openDialog() != nullptr; }, 5000));
        auto* picker = qobject_cast<TypedDayDialog*>(page.openDialog());
        ASSERT_NE(picker, nullptr);
        // The keys go where the dialog's focus is (the offscreen platform does
        // not always make a new window the active one).
        QWidget* edit = picker->focusWidget();
        ASSERT_EQ(edit, picker->edit());
        // The shown day is selected: typing replaces it.
        QTest::keyClicks(edit, day.toString(QStringLiteral("yyyy-M-d")));
        // Read before Return is sent, while the picker is certain to be there. The typed form has
        // no leading zeros, so 2024-03-05 goes in as 2024-3-5 and must still be understood.
        EXPECT_EQ(picker->day(), day);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

TEST_F(ReportsPageTest, BuildsLastMonthsSalesReportAndCopiesItByKeys) {
    const QDate today = QDate::currentDate();
    // Back one month, then back to its first day. From 31 March 2024, addMonths gives 29 February,
    // and adding 1 - 29 = -28 days gives 1 February; the last day is then 1 March less one day, 29
    // February.
    const QDate first = today.addMonths(-1).addDays(1 - today.addMonths(-1).day());
    const QDate last = first.addMonths(1).addDays(-1);
    sale(first, 100, 100);
    // A second sale on the same day, so the daily report has to add two invoices into one row.
    sale(first, 50, 20);
    sale(last, 10, 10);
    sale(last.addDays(1), 999, 999);  // this month: outside the period

    OfficialReportsPage page;
    open(page);
    // Gives the walk by Tab a known starting point.
    page.refreshButton()->setFocus();
    ASSERT_TRUE(test::tabTo(page.fromButton()));
    QTest::keyClick(page.fromButton(), Qt::Key_Return);
    typeDay(page, first);
    ASSERT_TRUE(test::tabTo(page.toButton()));
    QTest::keyClick(page.toButton(), Qt::Key_Return);
    typeDay(page, last);
    // Changing the days starts a new reading, and copying before it ends would take the old rows.
    ASSERT_TRUE(settled(page));
    // The day is a left-to-right island in the Arabic label.
    const auto island = [](const QDate& day) {
        // U+2066 and U+2069 are the invisible marks that open and close the island. They are part
        // of the label's text, so a comparison without them fails although both look the same.
        return QChar(0x2066) + day.toString(Qt::ISODate) + QChar(0x2069);
    };
    EXPECT_EQ(page.fromButton()->text(), kFrom.arg(island(first)));
    EXPECT_EQ(page.toButton()->text(), kTo.arg(island(last)));

    // Text left on the clipboard from before must not pass for the copy.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(test::tabTo(page.salesCard()->copyButton()));
    QTest::keyClick(page.salesCard()->copyButton(), Qt::Key_Return);
    const QString f = first.toString(Qt::ISODate);
    const QString l = last.toString(Qt::ISODate);
    // The first day adds up to 100 + 50 = 150.00, with 100 + 20 = 120.00 in cash and 30.00 due.
    // Days without a sale get no row.
    EXPECT_EQ(QApplication::clipboard()->text(),
              kSalesTitle + "\n" + shared_text::kCsvPeriod + f + shared_text::kCsvTo + l + "\n" +
                  QStringList(ReportsLogic::salesHeaders()).join(',') + "\n" + f +
                  ",2,150.00,0.00,150.00,120.00,0.00,30.00\n" + l +
                  ",1,10.00,0.00,10.00,10.00,0.00,0.00\n");
}

TEST_F(ReportsPageTest, HiddenColumnsSurviveTabSwitchesAndResetOnReopen) {
    sale(QDate::currentDate(), 10, 10);
    {
        // This page lives in its own block, so it is gone before the second one is built.
        OfficialReportsPage page;
        open(page);
        ReportTableCard* card = page.salesCard();
        ASSERT_EQ(card->table()->model()->columnCount(), 8);
        card->columnsButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card->columnsButton(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page.openDialog() != nullptr; }, 5000));
        auto* chooser = qobject_cast<ColumnChooserDialog*>(page.openDialog());
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->windowTitle(), kColumnsTitle.arg(kSalesTitle));
        // Every box unticked: the choice cannot be confirmed.
        for (QCheckBox* box : chooser->boxes()) {
            // Space toggles a box, and all eight start ticked, so one press each leaves none.
            QTest::keyClick(box, Qt::Key_Space);
        }
        EXPECT_FALSE(chooser->applyButton()->isEnabled());
        // Ticks the first six again, columns 0 to 5; the last two stay hidden.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(chooser->boxes()[i], Qt::Key_Space);
        }
        ASSERT_TRUE(chooser->applyButton()->isEnabled());
        QTest::keyClick(chooser->applyButton(), Qt::Key_Space);
        EXPECT_EQ(card->table()->model()->columnCount(), 6);

        page.tabs()->setFocus();
        QTest::keyClick(page.tabs(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(page.tabs()->currentIndex(), 1);
        QTest::keyClick(page.tabs(), Qt::Key_Backtab, Qt::ControlModifier);
        EXPECT_EQ(page.tabs()->currentIndex(), 0);
        EXPECT_EQ(card->table()->model()->columnCount(), 6);
        // Section 5 is now the last one shown, which tells that the first six are visible and not
        // just some six.
        EXPECT_EQ(card->table()->model()->headerData(5, Qt::Horizontal).toString(),
                  shared_text::kCashMethod);
    }
    OfficialReportsPage reopened;
    open(reopened);
    // The choice belonged to the closed page, so a new one starts with all eight columns.
    EXPECT_EQ(reopened.salesCard()->table()->model()->columnCount(), 8);
}

TEST(ReportTableCardTest, EverySalesColumnWholeInTheRoomOfATillWithThePanelOpen) {
    ReportTableCard card(kSalesTitle);
    card.setLayoutDirection(Qt::RightToLeft);
    const QStringList headers = ReportsLogic::salesHeaders();
    QList<int> all;
    for (int column = 0; column < headers.size(); ++column) {
        all.append(column);
    }
    card.setReport(headers,
                   reports::listedRows({{"2024-01-05", "12", "1,250.00", "1,000.00", "150.00",
                                         "100.00", "0.00", "1,250.00"}}),
                   all);
    // The page's room at 1280 wide with the side panel open.
    card.resize(960, 400);
    card.show();
    // Laid out at that size.
    test::runPendingEvents();
    QHeaderView* header = card.table()->horizontalHeader();
    int used = 0;
    for (int column = 0; column < header->count(); ++column) {
        // Names the column in a failure message, since the checks below run once for each.
        SCOPED_TRACE(header->model()->headerData(column, Qt::Horizontal).toString().toStdString());
        // A section narrower than its hint would cut its header.
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
        used += header->sectionSize(column);
    }
    // The widths together must fit the viewport, or the table would have to scroll sideways.
    EXPECT_LE(used, card.table()->viewport()->width());
    EXPECT_LE(card.table()->width(), 960);

    // Without rows there is nothing to copy, and three columns need so little room that the least
    // table width applies.
    card.setReport(headers, reports::listedRows(), {0, 1, 2});
    EXPECT_FALSE(card.copyButton()->isEnabled());
    EXPECT_EQ(card.minimumTableWidth(), ReportTableCard::kLeastTableWidth);
    card.setReport(headers, reports::listedRows({{"2024-01-05", "1"}}), {0, 1, 2});
    EXPECT_TRUE(card.copyButton()->isEnabled());
    // The row has two cells for three columns; the missing third reads as empty text.
    EXPECT_EQ(card.table()->model()->data(card.table()->model()->index(0, 2)).toString(), "");
}

}  // namespace
}  // namespace wexa
