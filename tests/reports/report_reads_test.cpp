/*
 * Checks the report reads against a second way of getting the same answer. ReportReader::read must
 * return the ids, in order, that the paged GenericRepository lists give, and readDocumentReports,
 * which sums while reading, must equal the builders run over the kept documents. Journal movement
 * and balances are checked on small hand-made ledgers, then movement is compared with one ordered
 * SQL statement over randomly drawn ones. The current company and fiscal year sit in the
 * app_settings row, which some tests rewrite between reads, so the order of those updates and the
 * reads matters.
 */
#include "reports/journal_reports.h"
#include "reports/report_builders.h"
#include "reports/report_reader.h"
#include "reports/report_reference.h"
#include "reports/reports_texts.h"

#include "context/branch_context_service.h"
#include "fixtures/access_fixture.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "support/shared_texts.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace wexa::reports {
namespace {

using namespace reports_text;

// Keeps the order of the rows, so comparing two of these lists checks the sorting as well as the
// set.
QList<qint64> ids(const Rows& rows) {
    QList<qint64> out;
    for (const Row& row : rows) {
        out.append(row.value(QStringLiteral("id")).toLongLong());
    }
    return out;
}

// The reader's documents and movements come as deques of different types; all this needs of them
// is an id.
template <typename Read>
QList<qint64> ids(const std::deque<Read>& read) {
    QList<qint64> out;
    for (const Read& one : read) {
        out.append(one.id);
    }
    return out;
}

class ReportReadsTest : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        signInAsAdmin();
        // The branch columns and the current branch, as the signed-in application has them.
        BranchContextService::instance().initializeLocalSchema();
    }
    // Writes straight to the database handle instead of through GenericRepository, so a test
    // decides each flag and scope itself, NULL and foreign ones included.
    qint64 insert(const QString& table, const Row& row) {
        return database().db().insert(table, row);
    }
    // The same list as the reports screen's paged reads, 1000 rows a page.
    QList<qint64> pagedIds(const QString& table, const QString& from, const QString& to,
                           std::optional<int> posted) {
        QList<qint64> all;
        const TableDefinition& definition = TableRegistry::byName(table);
        for (int offset = 0;;) {
            // offset moves on by what was received and a page under 1000 rows ends the loop: 2,500
            // rows take pages of 1000, 1000 and 500. A total that is an exact multiple of 1000
            // costs one more, empty page.
            const Rows page =
                GenericRepository::instance().listByDateRange(definition, from, to, offset, posted);
            all += ids(page);
            if (page.size() < 1000) {
                return all;
            }
            offset += static_cast<int>(page.size());
        }
    }
};

TEST_F(ReportReadsTest, ReadsTheSameDocumentsAsThePagedListsInOnePass) {
    // Dates with a time, with "T", NULL; another branch; another fiscal year;
    // posted and unposted.
    const QVariant dates[] = {
        QStringLiteral("2024-01-05"),          QStringLiteral("2024-01-06 10:30:00"),
        QStringLiteral("2024-01-31T23:59:00"), QVariant(),
        QStringLiteral("2024-02-01"),          QStringLiteral("2023-12-31 08:00")};
    for (const QString table :
         {"sales_invoices", "sales_returns", "purchase_invoices", "purchase_returns"}) {
        // is_posted alternates from 0, so of the three January rows the first and third are
        // unposted and the second is posted.
        for (int i = 0; i < 6; ++i) {
            insert(table, {{"date", dates[i]},
                           {"total", 10 + i},
                           {"is_posted", i % 2},
                           {"company_id", 1},
                           {"fiscal_year_id", 1}});
        }
        // This row and the next lie in the period and are posted, but belong to fiscal year 2 and
        // to another branch, so neither may appear in a read.
        insert(table, {{"date", dates[0]},
                       {"total", 5},
                       {"is_posted", 1},
                       {"company_id", 1},
                       {"fiscal_year_id", 2}});
        insert(table, {{"date", dates[0]},
                       {"total", 5},
                       {"is_posted", 1},
                       {"company_id", 1},
                       {"fiscal_year_id", 1},
                       {"branch_id", "branch-other"}});
    }
    const qint64 item = insert("items", {{"name", "صنف"}});
    insert("inventory_movements", {{"item_id", item},
                                   {"quantity", 2},
                                   {"movement_type", "OPENING"},
                                   {"date", dates[1]},
                                   {"company_id", 1},
                                   {"fiscal_year_id", 1}});
    // No filter, posted only and unposted only, in that order; the trace shows the missing filter
    // as -1.
    for (const std::optional<int> posted :
         {std::optional<int>(), std::optional<int>(1), std::optional<int>(0)}) {
        SCOPED_TRACE(posted.value_or(-1));
        const ReportDocuments read = ReportReader::read("2024-01-01", "2024-01-31", posted);
        EXPECT_EQ(ids(read.salesInvoices),
                  pagedIds("sales_invoices", "2024-01-01", "2024-01-31", posted));
        EXPECT_EQ(ids(read.salesReturns),
                  pagedIds("sales_returns", "2024-01-01", "2024-01-31", posted));
        EXPECT_EQ(ids(read.purchaseInvoices),
                  pagedIds("purchase_invoices", "2024-01-01", "2024-01-31", posted));
        EXPECT_EQ(ids(read.purchaseReturns),
                  pagedIds("purchase_returns", "2024-01-01", "2024-01-31", posted));
        // Ties the comparison to fixed numbers, as two reads that are wrong in the same way would
        // still agree: 3 in January, 1 posted, 2 unposted.
        EXPECT_EQ(read.salesInvoices.size(), posted ? (*posted ? 1 : 2) : 3);
    }
    EXPECT_EQ(ids(ReportReader::read("2024-01-01", "2024-01-31", {}).movements),
              pagedIds("inventory_movements", "2024-01-01", "2024-01-31", {}));

    // 2,500 rows: one read, where the screen's lists take three pages.
    for (int i = 0; i < 2500; ++i) {
        insert("sales_invoices", {{"date", "2024-03-02"},
                                  {"total", 1},
                                  {"is_posted", 1},
                                  {"company_id", 1},
                                  {"fiscal_year_id", 1}});
    }
    const MoneyDocuments many = ReportReader::read("2024-03-01", "2024-03-31", 1).salesInvoices;
    // Given as a number as well, since a read that stopped at one page would hold 1000.
    EXPECT_EQ(many.size(), 2500);
    EXPECT_EQ(ids(many), pagedIds("sales_invoices", "2024-03-01", "2024-03-31", 1));
    // A start after the end reads nothing.
    EXPECT_TRUE(ReportReader::read("2024-03-31", "2024-03-01", {}).salesInvoices.empty());
}

TEST_F(ReportReadsTest, PeriodAndScopeKeepTheRowsOfTheDayExpression) {
    // Days at both ends of periods, with a time, with "T" after the day and
    // among its first ten characters (counted in characters, not bytes; above
    // the period's first day as a text, below it as a day), short, empty,
    // NULL, non-ASCII, just above a period's last day, stored as a blob; each
    // on company and year 1, on none, and on 2.
    const QVariant dates[] = {
        QStringLiteral("2024-01-01"),
        QStringLiteral("2024-01-31"),
        QStringLiteral("2024-01-31 23:59:59"),
        QStringLiteral("2024-01-31T23:59:59"),
        QStringLiteral("2024-02-01T00:00"),
        QStringLiteral("2023-12-31 23:59"),
        QStringLiteral("2024-01-32"),
        QStringLiteral("2024-01-1T"),
        QStringLiteral("2024-01T05"),
        QStringLiteral("2024T01-05"),
        QStringLiteral("2024-01-3"),
        QStringLiteral("2024-01"),
        QStringLiteral("2024-01-0é"),
        QStringLiteral("2024-01-1٣"),
        QString(""),
        QVariant(),
        QByteArray("2024-01-10"),
        QByteArray("2024-01-10T08:00"),
        QByteArray("2024-01T10"),
        QByteArray("2024-01-1T"),
        QString::fromUtf8("2024-01-éT"),
        QString::fromUtf8("2024-01-0éT5"),
        QString::fromUtf8("2024-01-1\u0663T"),
        QStringLiteral("2024-01-2T"),
        QStringLiteral("2024-01-19T"),
        QStringLiteral("2024-01-1:"),
        QStringLiteral("2024-01-0T"),
        QStringLiteral("2023-12-3T"),
    };
    // Each date is stored once per scope, 28 x 3 = 84 rows in each of the two tables. Take
    // "2024-01-0T": as stored it sorts above "2024-01-01", because T follows 1, but with T read as
    // a space it sorts below and is outside January.
    const QVariant scopes[] = {1, QVariant(), 2};
    const qint64 item = insert("items", {{"name", "صنف"}});
    for (const QVariant& date : dates) {
        for (const QVariant& scope : scopes) {
            insert("sales_invoices", {{"date", date},
                                      {"total", 1},
                                      {"is_posted", 1},
                                      {"company_id", scope},
                                      {"fiscal_year_id", scope}});
            // Movements vary the company alone and stay in fiscal year 1, whereas the invoices
            // vary both together.
            insert("inventory_movements", {{"item_id", item},
                                           {"quantity", 1},
                                           {"movement_type", "IN"},
                                           {"date", date},
                                           {"is_posted", 1},
                                           {"company_id", scope},
                                           {"fiscal_year_id", 1}});
        }
    }
    // Bounds are compared as text, so odd periods have a defined result too: an empty start sets
    // no lower limit, and "2024-1-1" sorts after "2024-01-31", which leaves that period as empty
    // as the reversed one.
    const std::pair<const char*, const char*> periods[] = {
        {"2024-01-01", "2024-01-31"}, {"2024-01-31", "2024-01-31"}, {"2023-12-31", "2024-01-01"},
        {"2024-01-10", "2024-01-19"}, {"2024-01-05", "2024-01-04"}, {"2023-01-01", "2024-12-31"},
        {"", "2024-01-31"},           {"2024-1-1", "2024-01-31"},
    };
    for (const qint64 company : {1, 2}) {
        // The scope is changed directly in the settings row, so both ways of reading have to take
        // the company and year afresh each time.
        database().db().execute(
            QStringLiteral(
                "UPDATE app_settings SET current_company_id=%1, current_fiscal_year_id=%1 "
                "WHERE id=1")
                .arg(company));
        for (const auto& [from, to] : periods) {
            SCOPED_TRACE(
                QStringLiteral("company %1, %2 to %3").arg(company).arg(from, to).toStdString());
            const ReportDocuments read = ReportReader::read(from, to, {});
            EXPECT_EQ(ids(read.salesInvoices), pagedIds("sales_invoices", from, to, {}));
            EXPECT_EQ(ids(read.movements), pagedIds("inventory_movements", from, to, {}));
        }
    }
    // The reference itself: January on company 1 holds the rows of no
    // company and none of company 2.
    database().db().execute(QStringLiteral(
        "UPDATE app_settings SET current_company_id=1, current_fiscal_year_id=1 WHERE id=1"));
    // 16 of the 28 dates fall in January by their first ten characters, each stored on company 1
    // and on none, which counts as company 1. The short "2024-01-3" is in, as it sorts before
    // "2024-01-31"; "2024-01-32" and "2024-01T05" are out, the latter because a space sorts before
    // the hyphen.
    EXPECT_EQ(ReportReader::read("2024-01-01", "2024-01-31", {}).salesInvoices.size(), 2 * 16);
}

TEST_F(ReportReadsTest, DocumentsCarryTheirDayAndAmountsAsTheReportsReadThem) {
    // The amounts are a text, a whole number, a word and a real, to show one conversion for all:
    // "50,5" becomes 50.5 and "abc" becomes 0.
    insert("sales_invoices", {{"date", "2024-01-05 09:30:00"},
                              {"total", "50,5"},
                              {"cash", 20},
                              {"bank", "abc"},
                              {"account_due", 30.5}});
    // Returns store their amounts in other columns: refund_cash, refund_bank and due_reduction
    // arrive as cash, bank and due, and a NULL reduction as 0.
    insert("sales_returns", {{"date", "2024-01-06T10:00"},
                             {"total", 12},
                             {"refund_cash", 2},
                             {"refund_bank", 10},
                             {"due_reduction", QVariant()}});
    const qint64 item = insert("items", {{"name", "صنف"}});
    insert("inventory_movements", {{"item_id", item},
                                   {"quantity", "2,5"},
                                   {"movement_type", "Sale_Out"},
                                   {"date", "2024-01-05"}});
    insert("inventory_movements", {{"item_id", item}, {"quantity", 3}, {"date", "2024-01-05"}});
    const ReportDocuments read = ReportReader::read("2024-01-01", "2024-01-31", {});
    ASSERT_EQ(read.salesInvoices.size(), 1);
    const MoneyDocument& invoice = read.salesInvoices[0];
    EXPECT_EQ(invoice.date, "2024-01-05");
    EXPECT_EQ((QList<double>{invoice.total, invoice.cash, invoice.bank, invoice.due}),
              (QList<double>{50.5, 20, 0, 30.5}));
    ASSERT_EQ(read.salesReturns.size(), 1);
    const MoneyDocument& ret = read.salesReturns[0];
    EXPECT_EQ(ret.date, "2024-01-06");
    EXPECT_EQ((QList<double>{ret.total, ret.cash, ret.bank, ret.due}),
              (QList<double>{12, 2, 10, 0}));
    ASSERT_EQ(read.movements.size(), 2);
    // Newest first: index 0 is the movement inserted last, the one without a type, and index 1 is
    // the Sale_Out, whose letter case is kept.
    EXPECT_EQ(read.movements[0].quantity, 3);
    EXPECT_EQ(read.movements[0].type, QString());
    EXPECT_EQ(read.movements[1].item, QVariant(item));
    EXPECT_DOUBLE_EQ(read.movements[1].quantity, 2.5);
    EXPECT_EQ(read.movements[1].type, "Sale_Out");
}

TEST_F(ReportReadsTest, RepeatedAndChangingTextsReadAsTheirOwnValues) {
    // Runs of one day or type, with a time, "T", a blob, a number and NULL
    // between them, and amounts of every storage class: each document and
    // movement holds what rowDate, num and fmt give for its own row.
    const QVariant dates[] = {
        QStringLiteral("2024-01-05 09:30"), QStringLiteral("2024-01-05 10:00"),
        QStringLiteral("2024-01-05"),       QByteArray("2024-01-05 11:00"),
        QStringLiteral("2024-01-06T10:00"), QStringLiteral("2024-01-06T10:00"),
        QStringLiteral("2024-01-06")};
    const QVariant types[] = {
        QStringLiteral("OUT"), QStringLiteral("OUT"),     QVariant(),        7,
        QStringLiteral("OUT"), QString::fromUtf8("خروج"), QStringLiteral("")};
    const QVariant amounts[] = {12,
                                2.5,
                                QStringLiteral("3,5"),
                                QVariant(),
                                std::numeric_limits<double>::infinity(),
                                QStringLiteral("abc"),
                                QByteArray("4")};
    const qint64 item = insert("items", {{"name", "صنف"}});
    const QVariant items[] = {item, item, item, item, item, item, item};
    // Cash takes the amounts from the far end, so the two amounts of a row are of different kinds,
    // except in the middle where both are NULL: row 0 pairs 12 with the blob "4", row 1 pairs 2.5
    // with "abc".
    for (int i = 0; i < 7; ++i) {
        insert("sales_invoices",
               {{"date", dates[i]}, {"total", amounts[i]}, {"cash", amounts[6 - i]}});
        insert("inventory_movements", {{"item_id", items[i]},
                                       {"quantity", amounts[i]},
                                       {"movement_type", types[i]},
                                       {"date", "2024-01-05"}});
    }
    const ReportDocuments read = ReportReader::read("2024-01-01", "2024-01-31", {});
    // All seven dates lie in January and there is no filter, so the whole table, newest first, is
    // the expected result.
    const Rows invoices =
        database().db().rawQuery(QStringLiteral("SELECT * FROM sales_invoices ORDER BY id DESC"));
    ASSERT_EQ(read.salesInvoices.size(), invoices.size());
    for (int i = 0; i < invoices.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.salesInvoices[i].date, rowDate(invoices[i]));
        EXPECT_EQ(read.salesInvoices[i].total, num(invoices[i].value("total")));
        EXPECT_EQ(read.salesInvoices[i].cash, num(invoices[i].value("cash")));
    }
    const Rows movements = database().db().rawQuery(
        QStringLiteral("SELECT * FROM inventory_movements ORDER BY id DESC"));
    ASSERT_EQ(read.movements.size(), movements.size());
    for (int i = 0; i < movements.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.movements[i].item, movements[i].value("item_id"));
        EXPECT_EQ(read.movements[i].quantity, num(movements[i].value("quantity")));
        EXPECT_EQ(read.movements[i].type, fmt(movements[i].value("movement_type")));
        // Qt finds a null QString equal to an empty one, so the equality above cannot tell a NULL
        // type from ''; this line can.
        EXPECT_EQ(read.movements[i].type.isNull(), movements[i].value("movement_type").isNull());
    }
}

TEST_F(ReportReadsTest, PostedFilterCountsNullAsPostedAndMovementsFollowTheirDocument) {
    // Three invoices of one day cover the three states of the flag: 1, 0 and NULL, which is read
    // as 1.
    const qint64 posted = insert("sales_invoices", {{"date", "2024-01-05"}, {"is_posted", 1}});
    const qint64 open = insert("sales_invoices", {{"date", "2024-01-05"}, {"is_posted", 0}});
    const qint64 unflagged =
        insert("sales_invoices", {{"date", "2024-01-05"}, {"is_posted", QVariant()}});
    const qint64 item = insert("items", {{"name", "صنف"}});
    // Sales write their movements unposted and post only the invoice.
    const auto move = [&](const QVariant& reference, const QVariant& id, int flag) {
        return insert("inventory_movements", {{"item_id", item},
                                              {"quantity", 1},
                                              {"movement_type", "OUT"},
                                              {"reference_type", reference},
                                              {"reference_id", id},
                                              {"date", "2024-01-05"},
                                              {"is_posted", flag}});
    };
    // ofPosted carries 0 itself but follows its invoice, which is posted. The opening stock entry
    // has no invoice to follow and goes by its own 1, and the orphan, whose invoice 999999 does
    // not exist, by its own 0.
    const qint64 ofPosted = move("SALE", posted, 0);
    const qint64 ofOpen = move("SALE", open, 0);
    const qint64 opening = move("OPENING_SETUP", 1, 1);
    const qint64 orphan = move("SALE", 999999, 0);

    const ReportDocuments onlyPosted = ReportReader::read("2024-01-01", "2024-01-31", 1);
    EXPECT_EQ(ids(onlyPosted.salesInvoices), (QList<qint64>{unflagged, posted}));
    EXPECT_EQ(ids(onlyPosted.movements), (QList<qint64>{opening, ofPosted}));
    const ReportDocuments unposted = ReportReader::read("2024-01-01", "2024-01-31", 0);
    EXPECT_EQ(ids(unposted.salesInvoices), (QList<qint64>{open}));
    EXPECT_EQ(ids(unposted.movements), (QList<qint64>{orphan, ofOpen}));
    EXPECT_EQ(ReportReader::read("2024-01-01", "2024-01-31", {}).movements.size(), 4);
}

TEST_F(ReportReadsTest, ReportsSummedAsTheyAreReadMatchTheBuildersOverTheKeptDocuments) {
    // Days with a time, "T" and none; posted, unposted and unflagged; item ids
    // small and large, below zero and at the edge of the ids kept in a table;
    // inward and outward types and signs.
    const QVariant dates[] = {QStringLiteral("2024-01-05"), QStringLiteral("2024-01-05 10:00"),
                              QStringLiteral("2024-01-06T08:00"), QVariant(),
                              QStringLiteral("2024-01-09")};
    const QVariant postedFlags[] = {1, 0, QVariant()};
    int n = 0;
    for (const QString table :
         {"sales_invoices", "sales_returns", "purchase_invoices", "purchase_returns"}) {
        const bool invoice = table.endsWith(QLatin1String("invoices"));
        for (const QVariant& date : dates) {
            for (const QVariant& flag : postedFlags) {
                // A running number keeps the totals of all 60 documents apart, so a sum that takes
                // in a wrong document is off; every third cash amount is the text "2,5".
                ++n;
                insert(table, {{"date", date},
                               {"total", 10.25 * n},
                               {invoice ? "cash" : "refund_cash", n % 3 == 0 ? QVariant("2,5") : n},
                               {invoice ? "account_due" : "due_reduction", 0.1 * n},
                               {"is_posted", flag}});
            }
        }
    }
    // The ids are set explicitly: 12 is the one the search finds, 5 << 40 needs more than 32 bits,
    // and the last two, 1048575 and 1048576, stand on either side of the edge.
    const qint64 items[] = {12, qint64{5} << 40, -3, (qint64{1} << 20) - 1, qint64{1} << 20};
    for (const qint64 item : items) {
        insert("items", {{"id", item}, {"name", "صنف"}});
    }
    const QVariant types[] = {QStringLiteral("IN"), QStringLiteral("OUT"), QVariant(),
                              QStringLiteral("SALE_OUT"), QStringLiteral("OPENING")};
    int m = 0;
    for (const qint64 item : items) {
        for (const QVariant& type : types) {
            // Over the 25 movements every fourth quantity is negative and every third is unposted,
            // so both occur under several types; a negative inward quantity counts as out.
            ++m;
            insert("inventory_movements", {{"item_id", item},
                                           {"quantity", m % 4 == 0 ? -1.5 * m : 0.75 * m},
                                           {"movement_type", type},
                                           {"date", "2024-01-05"},
                                           {"is_posted", m % 3 == 0 ? 0 : 1}});
        }
    }
    for (const std::optional<int> posted :
         {std::optional<int>(), std::optional<int>(1), std::optional<int>(0)}) {
        for (const QString& grouping : {kDaily, kWeekly}) {
            for (const QString& search : {QString(), QStringLiteral(" 12 ")}) {
                SCOPED_TRACE(QStringLiteral("posted %1, %2, search \"%3\"")
                                 .arg(posted.value_or(-1))
                                 .arg(grouping, search)
                                 .toStdString());
                const ReportDocuments kept = ReportReader::read("2024-01-01", "2024-01-31", posted);
                // The same day goes to both sides, as a ten-character text that is no date is
                // filed under today when grouping by week.
                const DocumentReports summed = readDocumentReports(
                    "2024-01-01", "2024-01-31", posted, grouping, search, QDate(2024, 3, 13));
                const MoneyReport sales = buildMoneyReport(kept.salesInvoices, kept.salesReturns,
                                                           grouping, {2024, 3, 13});
                const MoneyReport purchases = buildMoneyReport(
                    kept.purchaseInvoices, kept.purchaseReturns, grouping, {2024, 3, 13});
                EXPECT_EQ(summed.sales.rows, sales.rows);
                EXPECT_EQ(summed.sales.kpis, sales.kpis);
                EXPECT_EQ(summed.purchases.rows, purchases.rows);
                EXPECT_EQ(summed.purchases.kpis, purchases.kpis);
                QList<ReportRow> inventory;
                // This inventory hands out its rows one at a time by index, so they are collected
                // into a list that can be compared.
                for (int i = 0; i < summed.inventory->size(); ++i) {
                    inventory.append(summed.inventory->row(i));
                }
                EXPECT_EQ(inventory, buildInventoryReport(kept.movements, search));
                // Two empty lists would match and prove nothing. The narrowest case, unposted with
                // the search for 12, still keeps one movement: m = 3, without a type, 0.75 x 3 =
                // 2.25 in.
                EXPECT_FALSE(inventory.isEmpty());
            }
        }
    }
}

// Builds small ledgers on top of the report fixture. A party reaches the journal only through its
// entity_accounts row: party to account, account to journal line, line to entry, where the date
// and the posted flag are kept.
class JournalReportsTest : public ReportReadsTest {
protected:
    qint64 account(const QString& name, const QString& type, const QString& code) {
        return insert("accounts",
                      {{"name", name}, {"type", type}, {"code", code}, {"company_id", 1}});
    }
    qint64 party(const QString& table, const QString& entityType, const QString& name,
                 std::optional<qint64> accountId) {
        const qint64 id = insert(table, {{"name", name}, {"company_id", 1}});
        // Without an account the party is stored but has no link, so no journal line can be found
        // for it.
        if (accountId) {
            insert("entity_accounts", {{"entity_type", entityType},
                                       {"entity_id", id},
                                       {"account_id", *accountId},
                                       {"company_id", 1}});
        }
        return id;
    }
    // Each call writes an entry with one line, so entries are not balanced; the reports work on
    // lines and these tests do not need the other side. The reference is the same each time, which
    // is why rows show SALE #7.
    void line(qint64 accountId, const QString& date, double debit, double credit,
              const QVariant& postedFlag = 1, const QString& description = "قيد") {
        const qint64 entry = insert("journal_entries", {{"date", date},
                                                        {"description", description},
                                                        {"reference_type", "SALE"},
                                                        {"reference_id", 7},
                                                        {"is_posted", postedFlag},
                                                        {"company_id", 1},
                                                        {"fiscal_year_id", 1}});
        insert("journal_lines", {{"journal_entry_id", entry},
                                 {"account_id", accountId},
                                 {"debit", debit},
                                 {"credit", credit},
                                 {"company_id", 1},
                                 {"fiscal_year_id", 1}});
    }
    // load does the reading and journalRows narrows what was loaded, so the search text is no part
    // of the request.
    QList<ReportRow> rows(const JournalRequest& request, const QString& search = {}) {
        const SharedJournal report = JournalReportService::load(request);
        const SharedRows shown = journalRows(report, search);
        QList<ReportRow> out;
        for (int i = 0; i < shown->size(); ++i) {
            out.append(shown->row(i));
        }
        return out;
    }
};

TEST_F(JournalReportsTest, MovementShowsNaturalSignsWithinThePeriodAndStatus) {
    const qint64 supplierAccount = account("ذمم المورد", "LIABILITY", "2101");
    const qint64 customerAccount = account("ذمم الزبون", "ASSET", "1201");
    party("suppliers", "SUPPLIER", "مورد الأدوية", supplierAccount);
    party("customers", "CUSTOMER", "Ahmad Customer", customerAccount);
    party("customers", "CUSTOMER", "بلا حساب", std::nullopt);
    // This line and the next are both a credit of 150 on the same day, so the signed amounts
    // differ by kind of account alone: 150.00 for the supplier's liability, -150.00 for the
    // customer's asset.
    line(supplierAccount, "2024-01-05T10:00:00", 0, 150);
    line(customerAccount, "2024-01-05 11:00:00", 0, 150);
    line(customerAccount, "2024-01-06", 40, 0, 0);
    line(customerAccount, "2024-01-07", 25, 0, QVariant());
    line(customerAccount, "2024-02-01", 99, 0);

    const JournalRequest suppliers{shared_text::kSuppliers, kModeMovement, "2024-01-01",
                                   "2024-01-31", kPostedOnly};
    // The cells are day, reference, description, name, debit, credit and the signed amount.
    EXPECT_EQ(rows(suppliers), (QList<ReportRow>{{"2024-01-05", "SALE #7", "قيد", "مورد الأدوية",
                                                  "0.00", "150.00", "150.00"}}));

    JournalRequest customers = suppliers;
    customers.scope = shared_text::kCustomers;
    // An entry without a flag counts as posted; the party without an account is absent.
    EXPECT_EQ(rows(customers),
              (QList<ReportRow>{
                  {"2024-01-05", "SALE #7", "قيد", "Ahmad Customer", "0.00", "150.00", "-150.00"},
                  {"2024-01-07", "SALE #7", "قيد", "Ahmad Customer", "25.00", "0.00", "25.00"}}));
    // Same accounts, other status: only the line with flag 0, a debit of 40, is left.
    customers.postedFilter = kUnpostedOnly;
    EXPECT_EQ(rows(customers).size(), 1);
    EXPECT_EQ(rows(customers).value(0).value(4), "40.00");
    customers.postedFilter = kAll;
    // The February line stays out even without a status filter, so three of the customer's four
    // lines are shown.
    EXPECT_EQ(rows(customers).size(), 3);
    // The search looks at the name alone, in any case.
    EXPECT_EQ(rows(customers, QStringLiteral("AHMAD")).size(), 3);
    EXPECT_TRUE(rows(customers, QStringLiteral("SALE")).isEmpty());

    JournalRequest accounts = suppliers;
    accounts.scope = kScopeAccounts;
    accounts.postedFilter = kAll;
    // In the accounts scope the sign follows each account's own type, and the lines run by day and
    // then entry, so the supplier's line, entered first, leads the two of 2024-01-05.
    const QList<ReportRow> lines = rows(accounts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0][3], "ذمم المورد");
    EXPECT_EQ(lines[0][6], "150.00");  // a liability: credit − debit
    EXPECT_EQ(lines[1][6], "-150.00");
}

TEST_F(JournalReportsTest, BalancesIgnoreThePeriodAndListEveryAccountAndParty) {
    // The type is stored in lower case to show that the report puts it in capitals and still
    // counts credit as positive: a credit of 300 gives 300.00.
    const qint64 revenue = account("إيرادات", "revenue", "4101");
    const qint64 cash = account("الصندوق", "ASSET", "1101");
    account("حساب بلا حركة", "EXPENSE", QString());
    const qint64 customerAccount = account("ذمم الزبون", "ASSET", "1201");
    party("customers", "CUSTOMER", "زبون", customerAccount);
    party("customers", "CUSTOMER", "زبون بلا حساب", std::nullopt);
    line(revenue, "2023-06-01", 0, 300);
    line(cash, "2023-06-01", 300, 0);
    line(cash, "2023-06-02", 50, 0, 0);  // unposted: left out of balances
    line(customerAccount, "2023-06-03", 80, 0);

    // A period in 2030, with no entry in it, and the filter kAll: balances must take neither into
    // account.
    JournalRequest request{kScopeAccounts, kModeBalances, "2030-01-01", "2030-01-31", kAll};
    const QList<ReportRow> accounts = rows(request);
    // Looks a row up by name, so accounts other than those made here do not disturb the check; a
    // missing name gives an empty row, which equals none of the expected ones.
    const auto find = [&](const QString& name) {
        for (const ReportRow& row : accounts) {
            if (row.value(0) == name) {
                return row;
            }
        }
        return ReportRow{};
    };
    EXPECT_EQ(find("إيرادات"), (ReportRow{"إيرادات", "REVENUE", "4101", "300.00"}));
    EXPECT_EQ(find("الصندوق"), (ReportRow{"الصندوق", "ASSET", "1101", "300.00"}));
    EXPECT_EQ(find("حساب بلا حركة"), (ReportRow{"حساب بلا حركة", "EXPENSE", "", "0.00"}));
    EXPECT_EQ(accounts.first().value(2), "");  // ordered by code, empty first

    request.scope = shared_text::kCustomers;
    // The party without an account is listed with 0.00 here, while the movement leaves it out.
    EXPECT_EQ(rows(request), (QList<ReportRow>{{"زبون", "80.00"}, {"زبون بلا حساب", "0.00"}}));
    EXPECT_EQ(rows(request, QStringLiteral("بلا")), (QList<ReportRow>{{"زبون بلا حساب", "0.00"}}));
    EXPECT_EQ(journalHeaders(shared_text::kCustomers, kModeBalances),
              (QStringList{shared_text::kName, reports_text::kColumnLedgerBalance}));
}

// A small ledger drawn at random: dates with "T", with a time, date-only,
// missing, malformed and outside the period; entries posted, unposted and
// unflagged; lines and entries of the company, of none and of another; parties
// linked to accounts in and out of scope.
class JournalLedgerDrawTest : public JournalReportsTest {
protected:
    void fill(unsigned seed) {
        // The numbers of std::mt19937 are fixed by the C++ standard, so a seed draws the same
        // ledger on every platform. pick uses the remainder rather than a standard distribution,
        // whose results may differ between libraries. The order of the calls is part of the draw:
        // a pick added in between changes what is drawn after it.
        std::mt19937 random(seed);
        const auto pick = [&](int n) {
            return static_cast<int>(random() % static_cast<unsigned>(n));
        };
        const QString types[] = {"ASSET", "liability", "Revenue", "EXPENSE", "EQUITY", ""};
        QList<qint64> accounts;
        // Names count down while codes count up, so sorting by the one cannot pass for sorting by
        // the other.
        for (int i = 0; i < 8; ++i) {
            accounts.append(account(QStringLiteral("حساب %1").arg(7 - i), types[i % 6],
                                    QString::number(1000 + i)));
        }
        // Three in five go to company or year 1, one in five to none and one in five to 2.
        const QVariant scopes[] = {1, 1, 1, QVariant(), 2};
        const auto link = [&](const QString& table, const QString& type, const QString& name) {
            const qint64 id =
                insert(table, {{"name", name + QString::number(seed)}, {"company_id", 1}});
            // The account is picked at random, so two parties may share one; its lines then belong
            // to both.
            insert("entity_accounts", {{"entity_type", type},
                                       {"entity_id", id},
                                       {"account_id", accounts[pick(8)]},
                                       {"company_id", scopes[pick(5)]}});
        };
        link("customers", "CUSTOMER", "Zeta زبون");
        link("customers", "CUSTOMER", "alpha");
        link("customers", "CUSTOMER", "زبون ب");
        link("customers", "CUSTOMER", "Beta");
        link("suppliers", "SUPPLIER", "مورد أ");
        link("suppliers", "SUPPLIER", "مورد ب");
        link("employees", "EMPLOYEE", "موظف");
        const QVariant dates[] = {"2024-01-05",
                                  "2024-01-05T09:00:00",
                                  "2024-01-05 08:00",
                                  "2024-01-31T23:59",
                                  "2024-02-01",
                                  "2023-12-31 22:00",
                                  QVariant(),
                                  "",
                                  "2024-1-7",
                                  "2024-01-10T",
                                  "garbage",
                                  "2024-02-30",
                                  "2024-01-20 10:00:00",
                                  "2024-01-02",
                                  "2024-01-20"};
        const QVariant posted[] = {1, 1, 0, QVariant()};
        const QVariant amounts[] = {0, 10, 12.5, QVariant(), 99.99, 1e6};
        // 80 entries of one to four lines. Debit and credit are drawn apart, so a line may have
        // both, one or neither.
        for (int e = 0; e < 80; ++e) {
            const qint64 entry =
                insert("journal_entries",
                       {{"date", dates[pick(15)]},
                        {"description", pick(4) == 0 ? QVariant() : QVariant("قيد")},
                        {"reference_type", pick(3) == 0 ? QVariant() : QVariant("SALE")},
                        {"reference_id", pick(3) == 0 ? QVariant() : QVariant(e)},
                        {"is_posted", posted[pick(4)]},
                        {"company_id", scopes[pick(5)]},
                        {"fiscal_year_id", scopes[pick(5)]}});
            for (int l = 1 + pick(4); l > 0; --l) {
                insert("journal_lines", {{"journal_entry_id", entry},
                                         {"account_id", accounts[pick(8)]},
                                         {"debit", amounts[pick(6)]},
                                         {"credit", amounts[pick(6)]},
                                         {"company_id", scopes[pick(5)]},
                                         {"fiscal_year_id", scopes[pick(5)]}});
            }
        }
    }

    // The movement as one ordered statement reads it, a row of values per line.
    QList<ReportRow> orderedStatementRows(const JournalRequest& request, qint64 company,
                                          qint64 year) {
        // Line and entry are scoped each on its own, and a row without a company or year belongs
        // to number 1. With company 2 current, the rows without a company are therefore left out.
        // The numbered parameters let one value serve in several places.
        const QString scope = QStringLiteral(
            "(jl.company_id=?3 OR (jl.company_id IS NULL AND ?3=1)) AND "
            "(jl.fiscal_year_id=?4 OR (jl.fiscal_year_id IS NULL AND ?4=1)) AND "
            "(je.company_id=?3 OR (je.company_id IS NULL AND ?3=1)) AND "
            "(je.fiscal_year_id=?4 OR (je.fiscal_year_id IS NULL AND ?4=1))");
        const QString columns = QStringLiteral(
            "je.date AS date, COALESCE(je.reference_type,'') AS reference_type, "
            "COALESCE(je.reference_id,0) AS reference_id, COALESCE(je.description,'') AS "
            "description, COALESCE(jl.debit,0) AS debit, COALESCE(jl.credit,0) AS credit");
        // T becomes a space before the first ten characters are cut, and a missing date becomes
        // '', which only a period with an empty start lets in.
        const QString day =
            QStringLiteral("substr(replace(COALESCE(je.date,''),'T',' '),1,10) BETWEEN ?1 AND ?2");
        QString posted;
        if (request.postedFilter == kPostedOnly) {
            posted = QStringLiteral(" AND COALESCE(je.is_posted,1)=1");
        } else if (request.postedFilter == kUnpostedOnly) {
            posted = QStringLiteral(" AND COALESCE(je.is_posted,1)=0");
        }
        QVariantList args{request.from, request.to, company, year};
        QString sql;
        if (request.scope == kScopeAccounts) {
            // Sorting goes by date(), which is NULL for a text SQLite cannot read as a date, and
            // NULL sorts first; entry and line id then settle equal days.
            sql = QStringLiteral(
                      "SELECT a.name AS entity_name, a.type AS account_type, %1 "
                      "FROM journal_lines jl "
                      "JOIN journal_entries je ON je.id=jl.journal_entry_id "
                      "JOIN accounts a ON a.id=jl.account_id WHERE %2 AND %3%4 "
                      "ORDER BY date(je.date), je.id, jl.id")
                      .arg(columns, day, scope, posted);
        } else {
            const bool suppliers = request.scope == shared_text::kSuppliers;
            const bool customers = request.scope == shared_text::kCustomers;
            // Here the party's name leads the sort, so lines under one name stand together, and a
            // party linked to an account receives all lines of that account. ?5 is the kind of
            // party, appended to the arguments below for this form only.
            sql =
                QStringLiteral(
                    "SELECT e.name AS entity_name, %1 FROM %2 e "
                    "JOIN entity_accounts ea ON ea.entity_type=?5 AND "
                    "ea.entity_id=e.id AND (ea.company_id=?3 OR "
                    "(ea.company_id IS NULL AND ?3=1)) "
                    "JOIN journal_lines jl ON jl.account_id=ea.account_id "
                    "JOIN journal_entries je ON je.id=jl.journal_entry_id "
                    "WHERE %3 AND %4%5 ORDER BY e.name, date(je.date), je.id, jl.id")
                    .arg(columns, suppliers ? "suppliers" : (customers ? "customers" : "employees"),
                         day, scope, posted);
            args.append(suppliers ? "SUPPLIER" : (customers ? "CUSTOMER" : "EMPLOYEE"));
        }
        QList<ReportRow> out;
        for (const Row& row : database().db().rawQuery(sql, args)) {
            const double debit = num(row.value("debit"));
            const double credit = num(row.value("credit"));
            // The party statement selects no account type, so there the scope has to decide the
            // sign; for accounts the type comes with the row.
            const bool creditFirst = creditNatural(request.scope, fmt(row.value("account_type")));
            out.append({rowDate(row),
                        fmt(row.value("reference_type")) + " #" + fmt(row.value("reference_id")),
                        fmt(row.value("description")), fmt(row.value("entity_name")), money(debit),
                        money(credit), money(creditFirst ? credit - debit : debit - credit)});
        }
        return out;
    }
};

// Each row as one readable line, for a legible difference when rows disagree.
std::vector<std::string> joinedJournalRows(const QList<ReportRow>& rows) {
    std::vector<std::string> out;
    for (const ReportRow& row : rows) {
        out.push_back(row.join(QStringLiteral(" | ")).toStdString());
    }
    return out;
}

TEST_F(JournalLedgerDrawTest, MovementMatchesTheOrderedStatementLineForLine) {
    // The bounds are plain text as well: "2024" to "2024-02" covers January, since "2024-01-31"
    // sorts before "2024-02" and "2024-02-01" after it. The end "2024-01-10T" still admits the day
    // 2024-01-10.
    const std::pair<QString, QString> periods[] = {{"2024-01-01", "2024-01-31"},
                                                   {"", "2024-12-31"},
                                                   {"2024-01-05", "2024-01-05"},
                                                   {"2024-01-10", "2024-01-10T"},
                                                   {"2024", "2024-02"}};
    // Guards against a run in which both sides are empty all the time and agree for that reason.
    bool sawLines = false;
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        fill(seed);  // added to the ledgers drawn before
        // Company and year are switched independently, so a mix-up of the two shows in the pairs
        // 1, 2 and 2, 1.
        for (const auto& [company, year] :
             {std::pair<qint64, qint64>{1, 1}, {1, 2}, {2, 1}, {2, 2}}) {
            database().db().rawUpdate(
                "UPDATE app_settings SET current_company_id=?, current_fiscal_year_id=? "
                "WHERE id=1",
                {company, year});
            for (const QString& scope : {kScopeAccounts, shared_text::kCustomers,
                                         shared_text::kSuppliers, shared_text::kEmployees}) {
                for (const QString& status : {kAll, kPostedOnly, kUnpostedOnly}) {
                    for (const auto& [from, to] : periods) {
                        const JournalRequest request{scope, kModeMovement, from, to, status};
                        SCOPED_TRACE((QStringList{scope, status, from, to}.join('|') +
                                      QStringLiteral(" company %1").arg(company))
                                         .toStdString());
                        const QList<ReportRow> expected =
                            orderedStatementRows(request, company, year);
                        // 720 comparisons in all (3 ledgers x 4 pairs x 4 scopes x 3 statuses x 5
                        // periods); the trace says which one failed and the joined rows show
                        // where.
                        EXPECT_EQ(joinedJournalRows(rows(request)), joinedJournalRows(expected));
                        sawLines = sawLines || expected.size() > 3;
                    }
                }
            }
        }
    }
    EXPECT_TRUE(sawLines);
}

// A party without a name shows an empty one but comes first, apart from one
// named "", as SQLite orders NULL before every text.
TEST_F(JournalLedgerDrawTest, APartyWithoutANameComesBeforeAnEmptyName) {
    const qint64 first = account("ذمم أ", "ASSET", "1301");
    const qint64 second = account("ذمم ب", "ASSET", "1302");
    // QString("") is empty but not null and is stored as text, while QVariant() is stored as NULL.
    // The empty-named party and the last one share the first account.
    const std::pair<QVariant, qint64> parties[] = {
        {QString(""), first}, {QVariant(), second}, {QString("موظف"), first}};
    for (const auto& [name, accountId] : parties) {
        const qint64 id = insert("employees", {{"name", name}, {"company_id", 1}});
        insert("entity_accounts", {{"entity_type", "EMPLOYEE"},
                                   {"entity_id", id},
                                   {"account_id", accountId},
                                   {"company_id", 1}});
    }
    line(first, "2024-01-02", 5, 0);
    line(second, "2024-01-09", 0, 7);
    line(first, "2024-01-05", 3, 0);
    const JournalRequest request{shared_text::kEmployees, kModeMovement, "2024-01-01", "2024-01-31",
                                 kAll};
    const QList<ReportRow> shown = rows(request);
    // Two lines on the shared account, shown under both of its parties, and one on the other: 2 x
    // 2 + 1 = 5.
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[0][5], "7.00");  // the unnamed party's line, the latest day
    EXPECT_EQ(shown[0][3], "");
    // The ordered statement settles the rest of the order, read for company and year 1, where the
    // lines were written.
    EXPECT_EQ(joinedJournalRows(shown), joinedJournalRows(orderedStatementRows(request, 1, 1)));
}

}  // namespace
}  // namespace wexa::reports
