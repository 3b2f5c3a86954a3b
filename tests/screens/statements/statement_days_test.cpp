// A voucher carries the time it was saved; the statement of its party shows
// the day alone, in its lines and in the vouchers' table, as every day reads.
#include "screens/statements/entity_statement_logic.h"

#include "fixtures/access_fixture.h"
#include "support/values.h"

#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

// Covers a T or a space before the time, a fraction of a second, a bare day and a null value,
// which shows as empty text. Both day columns, date and transfer_date, go through the same check.
TEST(StatementDayTest, ADayStoredWithItsTimeShowsAlone) {
    struct Case {
        const char* key;
        QVariant value;
        const char* shown;
    };
    const Case cases[] = {
        {"date", "2024-02-03T10:15:00", "2024-02-03"},
        {"date", "2024-02-03 10:15:00", "2024-02-03"},
        {"transfer_date", "2024-02-04T08:00:00.123456", "2024-02-04"},
        {"date", "2024-02-03", "2024-02-03"},
        {"date", QVariant(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(EntityStatementLogic::cellText(c.key, c.value), c.shown);
    }
    EXPECT_EQ(EntityStatementLogic::rowDate(Row{{"date", "2024-02-03T10:15:00"}}), "2024-02-03");
    // With a null date the row falls back to created_at, and that value loses its time as well.
    EXPECT_EQ(EntityStatementLogic::rowDate(
                  Row{{"date", QVariant()}, {"created_at", "2024-02-04T08:00:00.5"}}),
              "2024-02-04");
}

// Adds nothing to the base fixture; it gives the database test a suite name of its own, apart from
// the plain test above.
class StatementDaysLoadTest : public test::AccessFixture {};

TEST_F(StatementDaysLoadTest, AVouchersLineAndRowShowItsDay) {
    signInAsAdmin();
    auto db = database().db();
    const qint64 customer = db.insert("customers", {{"name", "ليلى"}, {"company_id", 1}});
    const qint64 account = db.insert("accounts", {{"name", "ذمم ليلى"}, {"type", "ASSET"}});
    db.insert("entity_accounts",
              {{"entity_type", "CUSTOMER"}, {"entity_id", customer}, {"account_id", account}});
    // One stamp goes into the ledger entry and the voucher, so the line and the table row are both
    // tested on a value with a time.
    const QString stamp = QStringLiteral("2024-02-05T11:20:00");
    // VOUCHER and 8 match the type and number of the voucher stored below.
    const qint64 entry = db.insert("journal_entries", {{"date", stamp},
                                                       {"description", "سند قبض"},
                                                       {"reference_type", "VOUCHER"},
                                                       {"reference_id", 8},
                                                       {"is_posted", 1},
                                                       {"company_id", 1},
                                                       {"fiscal_year_id", 1}});
    db.insert("journal_lines", {{"journal_entry_id", entry},
                                {"account_id", account},
                                {"debit", 0},
                                {"credit", 40},
                                {"company_id", 1},
                                {"fiscal_year_id", 1}});
    db.insert("vouchers", {{"entity_type", "CUSTOMER"},
                           {"entity_id", customer},
                           {"voucher_number", 8},
                           {"date", stamp},
                           {"total", 40},
                           {"company_id", 1},
                           {"fiscal_year_id", 1}});

    // The moment is fixed at 20 June 2024, not taken from the clock, and the period loaded with it
    // takes in the fifth of February.
    EntityStatementLogic logic("customer", customer, "ليلى", 0,
                               QDateTime(QDate(2024, 6, 20), QTime(15, 30)));
    logic.load();
    // load() may return before the rows are there; the wait keeps the event loop running until
    // they are.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !logic.loading(); }, 20000));
    // An ASSERT, since the next line reads element 0 and must not do so on an empty list.
    ASSERT_EQ(logic.lines().size(), 1);
    EXPECT_EQ(logic.lines()[0].date, "2024-02-05");
    ASSERT_EQ(logic.vouchers().size(), 1);
    // A line already holds the bare day, while a voucher row holds the stored value and is cut
    // only when cellText formats it.
    EXPECT_EQ(EntityStatementLogic::cellText("date", logic.vouchers()[0].value("date")),
              "2024-02-05");
    // What is stored keeps its time.
    EXPECT_EQ(toText(logic.vouchers()[0].value("date")), stamp);
}

}  // namespace
}  // namespace wexa
