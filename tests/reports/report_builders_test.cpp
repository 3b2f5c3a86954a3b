/*
 * Tests the functions that turn stored values and documents into report rows: the converters for
 * numbers and text, the day and period keys, and the money and inventory builders. No database is
 * opened; documents and movements are made by hand in the shape the reader gives them. Rows are
 * compared as formatted text, so a change of column order or number format shows up here, while
 * the key figures are compared as numbers.
 */
#include "reports/report_builders.h"
#include "reports/report_reference.h"

#include "reports/reports_texts.h"

#include <gtest/gtest.h>

namespace wexa::reports {
namespace {

using namespace reports_text;

// Passed in place of the clock, so results do not depend on the day of the run; its week runs from
// Monday 2024-03-11 to Sunday 2024-03-17.
const QDate kToday(2024, 3, 13);  // a Wednesday

Row dated(const QVariant& date, const Row& more = {}) {
    Row row{{QStringLiteral("date"), date}};
    for (const auto& [column, value] : more) {
        row.append(column, value);
    }
    return row;
}

TEST(ReportValuesTest, ConvertersReadCommasAsPointsAndFallBackToZero) {
    struct Case {
        const char* name;
        QVariant value;
        double number;
        const char* moneyText;
        qint64 whole;
        const char* text;
    };
    // The comma turns into a point before parsing, so "1,234.50" becomes "1.234.50", which is no
    // number and counts as 0. integer() takes whole numbers only: "12.5" gives 0, not 12, and so
    // does the stored real 2.0, whose text keeps its decimal as "2.0".
    const Case cases[] = {
        {"comma decimal", QStringLiteral("7,25"), 7.25, "7.25", 0, "7,25"},
        {"two points", QStringLiteral("1,234.50"), 0, "0.00", 0, "1,234.50"},
        {"a word", QStringLiteral("abc"), 0, "0.00", 0, "abc"},
        {"null", QVariant(), 0, "0.00", 0, ""},
        {"whole number", qint64(12), 12, "12.00", 12, "12"},
        {"text 12.5", QStringLiteral("12.5"), 12.5, "12.50", 0, "12.5"},
        {"text 3,5", QStringLiteral("3,5"), 3.5, "3.50", 0, "3,5"},
        {"stored real", 2.0, 2, "2.00", 0, "2.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(num(c.value), c.number);
        EXPECT_EQ(money(c.value), QString::fromUtf8(c.moneyText));
        EXPECT_EQ(integer(c.value), c.whole);
        EXPECT_EQ(fmt(c.value), QString::fromUtf8(c.text));
    }
}

// A day stored with its time, either way a stamp is written, shows alone.
TEST(ReportBuildersTest, RowDateTakesTheDayOfTheFirstDateColumn) {
    EXPECT_EQ(rowDate(dated(QStringLiteral("2024-01-05 09:30:00"))), "2024-01-05");
    EXPECT_EQ(rowDate(dated(QStringLiteral("2024-01-05T09:30:00"))), "2024-01-05");
    // A NULL date is passed over in favour of created_at; a row with no date column at all gives
    // an empty text.
    EXPECT_EQ(rowDate(Row{{QStringLiteral("date"), QVariant()},
                          {QStringLiteral("created_at"), QStringLiteral("2024-02-01 10:00")}}),
              "2024-02-01");
    EXPECT_EQ(rowDate(Row{{QStringLiteral("total"), 5}}), "");
}

TEST(ReportBuildersTest, PeriodKeysFollowTheGrouping) {
    struct Case {
        const char* date;
        QString grouping;
        QString key;
    };
    // Grouping by day returns the text unchanged, time included, while by month "2024-1-5", with
    // only eight characters, goes under kNoDate.
    const Case cases[] = {
        {"2024-01-05", kDaily, QStringLiteral("2024-01-05")},
        {"2024-01-05T09:30:00", kDaily, QStringLiteral("2024-01-05T09:30:00")},
        // A Sunday closes the week that began on the Monday before it.
        {"2024-01-07", kWeekly, QStringLiteral("2024-01-01 → 2024-01-07")},
        {"2024-01-08", kWeekly, QStringLiteral("2024-01-08 → 2024-01-14")},
        {"2024-03-31", kMonthly, QStringLiteral("2024-03")},
        {"2024-01-05T09:30:00", kMonthly, QStringLiteral("2024-01")},
        {"", kDaily, kNoDate},
        {"2024-1-5", kMonthly, kNoDate},
        // Ten characters that are no date stand for today, except by day.
        {"not a date", kWeekly, QStringLiteral("2024-03-11 → 2024-03-17")},
        {"not a date", kMonthly, QStringLiteral("2024-03")},
        {"not a date", kDaily, QStringLiteral("not a date")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.grouping.toStdString());
        EXPECT_EQ(periodKey(QString::fromUtf8(c.date), c.grouping, kToday), c.key);
    }
}

TEST(ReportBuildersTest, MoneyReportSumsPerPeriodWithUndatedLast) {
    // id, day, total, cash, bank, due: as the reader hands them over.
    const MoneyDocuments invoices{
        {1, QStringLiteral("2024-01-05"), 100.0, 60.0, 30.0, 10.0},
        {2, QStringLiteral("2024-01-05"), 50.5, 50.5, 0, 0},
        {3, QString(), 20.0, 0, 0, 20.0},
        {4, QStringLiteral("2024-01-04"), 10.0, 10.0, 0, 0},
    };
    const MoneyDocuments returns{
        {1, QStringLiteral("2024-01-05"), 30.0, 25.0, 0.0, 5.0},
        // A day with a return and no invoice: count 0, net below zero.
        {2, QStringLiteral("2024-01-06"), 12.0, 0, 12.0, 0},
    };
    const MoneyReport report = buildMoneyReport(invoices, returns, kDaily, kToday);
    // The cells are period, invoice count, total, returns, net, cash, bank and due, the last three
    // less the returns. For 2024-01-05: 100 + 50.5 = 150.50, less 30 is 120.50; cash 60 + 50.5 -
    // 25 = 85.50; due 10 - 5 = 5.00.
    const QList<ReportRow> expected{
        {"2024-01-04", "1", "10.00", "0.00", "10.00", "10.00", "0.00", "0.00"},
        {"2024-01-05", "2", "150.50", "30.00", "120.50", "85.50", "30.00", "5.00"},
        {"2024-01-06", "0", "0.00", "12.00", "-12.00", "0.00", "-12.00", "0.00"},
        {kNoDate, "1", "20.00", "0.00", "20.00", "0.00", "0.00", "20.00"},
    };
    EXPECT_EQ(report.rows, expected);
    EXPECT_DOUBLE_EQ(report.kpis.net, 138.5);
    // Collected is cash and bank of all periods, after refunds; count covers invoices alone.
    EXPECT_DOUBLE_EQ(report.kpis.collected, 85.5 + 30 + 10 - 12);
    EXPECT_DOUBLE_EQ(report.kpis.returns, 42);
    EXPECT_EQ(report.kpis.count, 4);

    const MoneyReport none = buildMoneyReport({}, {}, kWeekly, kToday);
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.kpis, MoneyKpis{});
}

// A movement as the reader makes it of the stored values.
StockMovement movement(const QVariant& item, const QVariant& type, const QVariant& quantity) {
    // Quantity and type go through num and fmt first, so "2,5" reaches the builder as 2.5 and a
    // NULL type as empty text.
    return StockMovement{0, item, num(quantity), fmt(type)};
}

TEST(ReportBuildersTest, InventoryCountsMovementsInOrOutByTypeAndSign) {
    struct Case {
        const char* name;
        QVariant type;
        QVariant quantity;
        const char* in;
        const char* out;
    };
    // A sale or an issue counts as out, in capitals or not, and the other types here, even none,
    // follow the sign: -3 with IN is 3.00 out, not a negative figure in.
    const Case cases[] = {
        {"sale out", QStringLiteral("SALE_OUT"), 5, "0.00", "5.00"},
        {"negative in", QStringLiteral("IN"), -3, "0.00", "3.00"},
        {"purchase in", QStringLiteral("PURCHASE_IN"), 4, "4.00", "0.00"},
        {"plain out", QStringLiteral("OUT"), 2, "0.00", "2.00"},
        {"any sale", QStringLiteral("returned_sale"), 1, "0.00", "1.00"},
        {"arabic issue", QStringLiteral("صرف مخزني"), 6, "0.00", "6.00"},
        {"opening", QStringLiteral("OPENING"), QStringLiteral("2,5"), "2.50", "0.00"},
        {"no type", QVariant(), 7, "7.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<ReportRow> rows = buildInventoryReport({movement(9, c.type, c.quantity)}, {});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0], kItemPrefix + "9");
        EXPECT_EQ(rows[0][1], QString::fromUtf8(c.in));
        EXPECT_EQ(rows[0][2], QString::fromUtf8(c.out));
    }
    // Each row ends with in less out, here 10 - 4 = 6.
    const QList<ReportRow> net = buildInventoryReport(
        {movement(3, QStringLiteral("IN"), 10), movement(3, QStringLiteral("OUT"), 4)}, {});
    EXPECT_EQ(net, (QList<ReportRow>{{kItemPrefix + "3", "10.00", "4.00", "6.00"}}));
    // An id stored as text and the same id as a number are one item, in either order.
    const QList<ReportRow> merged =
        buildInventoryReport({movement(12, QStringLiteral("IN"), 1),
                              movement(QStringLiteral("12"), QStringLiteral("OUT"), 2),
                              movement(12, QStringLiteral("IN"), 4)},
                             {});
    EXPECT_EQ(merged, (QList<ReportRow>{{kItemPrefix + "12", "5.00", "2.00", "3.00"}}));
}

QStringList itemKeys(const QList<ReportRow>& rows) {
    QStringList keys;
    for (const ReportRow& row : rows) {
        // The shared prefix is cut off so that the lists below show the bare ids.
        keys.append(row[0].mid(kItemPrefix.size()));
    }
    return keys;
}

TEST(ReportBuildersTest, InventoryKeysSortMissingThenNumbersThenTexts) {
    StockMovements movements;
    // Numbers are ordered by value, 9 before 10 before 100, and "010" takes part as a number
    // although it keeps a row apart from 10. That differs from "12" and 12 above, which are
    // written alike and merge.
    for (const QVariant& item :
         {QVariant(QStringLiteral("b")), QVariant(100), QVariant(), QVariant(9),
          QVariant(QStringLiteral("A")), QVariant(10), QVariant(QStringLiteral("010"))}) {
        movements.push_back(movement(item, QStringLiteral("IN"), 1));
    }
    // "010" and 10 are one value: the stable sort keeps their first-seen order.
    EXPECT_EQ(itemKeys(buildInventoryReport(movements, {})),
              (QStringList{"", "9", "10", "010", "100", "A", "b"}));

    StockMovements searched;
    for (int item : {12, 120, 312, 21, 7}) {
        searched.push_back(movement(item, QStringLiteral("IN"), 1));
    }
    // The search text is trimmed and may match anywhere in the id, so 312 stays while 21 and 7
    // drop out.
    EXPECT_EQ(itemKeys(buildInventoryReport(searched, QStringLiteral(" 12 "))),
              (QStringList{"12", "120", "312"}));
}

}  // namespace
}  // namespace wexa::reports
