/*
 * Checks the statement of one customer, supplier or employee: first the texts and balance
 * direction that need no database, then whole loads against one. The loading tests write rows
 * straight into the tables, start a load with load(), setFrom() or setTo(), wait for it to settle,
 * and only then read lines, balances and documents from the logic object. The wait matters because
 * a load finishes later, through the event loop. The expected balances follow from the debits and
 * credits each test inserts, so changing an inserted row means working out the sums again.
 */
#include "screens/statements/entity_statement_logic.h"

#include "screens/statements/statement_texts.h"

#include "fixtures/access_fixture.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/ui_texts.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using namespace statement_text;

// A fixed present moment, so the default period is the same on each run: 2024-01-01 to 2024-06-20
// until a test moves an end.
const QDateTime kNow(QDate(2024, 6, 20), QTime(15, 30));

// The tab index means different things per kind, because an employee has no invoices tab, so the
// title has to come from the tab's meaning and not from its number.
TEST(EntityStatementTextsTest, TitlesAndFirstTabFollowTheKindAndTheInitialTab) {
    // initialTab is what the caller asks for and firstTab is what the logic settles on; they
    // differ when the index is out of range.
    struct Case {
        const char* name;
        const char* kind;
        int initialTab;
        QString title;
        int firstTab;
        QString firstTabTitle;
    };
    // The kind is accepted in any of the letter cases used here. An index out of range is brought
    // to the nearest tab, so for a supplier 9 becomes 2 and -3 becomes 0, but the title is then
    // the plain statement title: the row for 9 opens on vouchers and is still titled as a
    // statement.
    const Case cases[] = {
        {"customer statement", "customer", 0, kTitleStatement.arg(shared_text::kCustomer, "سعيد"),
         0, kTabStatement},
        {"customer invoices", "Customer", 1, kTitleInvoices.arg(shared_text::kCustomer, "سعيد"), 1,
         kTabInvoices},
        {"customer vouchers", "customer", 2, kTitleVouchers.arg(shared_text::kCustomer, "سعيد"), 2,
         shared_text::kVouchers},
        // Index 1 is the vouchers tab of an employee, who has no invoices.
        {"employee on 1", "EMPLOYEE", 1, kTitleVouchers.arg(kLabelEmployee, "سعيد"), 1,
         shared_text::kVouchers},
        {"past the last tab", "supplier", 9, kTitleStatement.arg(shared_text::kSupplier, "سعيد"), 2,
         shared_text::kVouchers},
        {"below the first", "supplier", -3, kTitleStatement.arg(shared_text::kSupplier, "سعيد"), 0,
         kTabStatement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EntityStatementLogic logic(c.kind, 7, "سعيد", c.initialTab, kNow);
        EXPECT_EQ(logic.pageTitle(), c.title);
        EXPECT_EQ(logic.firstTab(), c.firstTab);
        // value() gives an empty string for an index outside the list, so a wrong first tab shows
        // up as a failed comparison and does not stop the run.
        EXPECT_EQ(logic.tabTitles().value(logic.firstTab()), c.firstTabTitle);
        // The tab count is kept in the party description and the titles are built separately; a
        // tab added to one must be added to the other.
        EXPECT_EQ(logic.tabTitles().size(), logic.party().tabCount);
    }
    EXPECT_EQ(
        EntityStatementLogic("customer", 1, {}, 0, kNow).tabTitles(),
        (QStringList{kTabStatement, kTabInvoices, shared_text::kVouchers, ui_text::kNoticesTitle}));
    // An unknown kind is refused at construction, so no object exists without a party description.
    EXPECT_THROW(EntityStatementLogic("partner", 1, {}, 0, kNow), ArgumentError);
}

// Reference types are matched without regard to case. A type with no label is shown as its own
// code, and an empty one gets the general entry label.
TEST(EntityStatementTextsTest, ReferenceLabelsAndCellTexts) {
    EXPECT_EQ(EntityStatementLogic::referenceLabel("sale"), ui_text::kMatchSalesInvoice);
    EXPECT_EQ(EntityStatementLogic::referenceLabel("PURCHASE_RETURN_REFUND"),
              kRefPurchaseReturnRefund);
    EXPECT_EQ(EntityStatementLogic::referenceLabel("ADJUST"), "ADJUST");
    EXPECT_EQ(EntityStatementLogic::referenceLabel(""), kRefEntry);

    struct Case {
        const char* key;
        QVariant value;
        QString shown;
    };
    // The column key decides the format. Amount columns take two decimals, read a comma as the
    // decimal point ("3,5" gives 3.50) and fall back to 0.00 for null or text that is no number.
    // Other columns show the value as it is, and null as an empty text.
    const Case cases[] = {
        {"cash", 12, "12.00"},
        {"bank", QVariant(), "0.00"},
        {"total", "3,5", "3.50"},
        {"discount_amount", 1.456, "1.46"},
        {"account_due", "x", "0.00"},
        {"voucher_number", 17, "17"},
        {"payment_method", "CASH", "CASH"},
        {"payment_method", QVariant(), ""},
        {"approved_voucher_id", QVariant(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(EntityStatementLogic::cellText(c.key, c.value), c.shown);
    }

    // A null date does not end the search: the next date column is tried, and a time after the day
    // is cut off.
    EXPECT_EQ(EntityStatementLogic::rowDate(
                  Row{{"date", QVariant()}, {"transfer_date", "2024-02-03 10:00:00"}}),
              "2024-02-03");
    EXPECT_EQ(EntityStatementLogic::rowDate(Row{{"created_at", "2024-02-04"}}), "2024-02-04");
    EXPECT_EQ(EntityStatementLogic::rowDate(Row{{"date", QVariant()}}), "");
}

// The arguments are debit, then credit. A supplier's balance grows with credit, because that is
// what is owed to them; a customer's and an employee's grow with debit, so 100 against 30 gives
// 70.
TEST(EntityStatementTextsTest, ABalanceMovesTheWayTheDebtOfThePartyDoes) {
    const auto supplier = StatementParty::of("supplier");
    const auto customer = StatementParty::of("customer");
    const auto employee = StatementParty::of("employee");
    EXPECT_DOUBLE_EQ(supplier->naturalDelta(0, 500), 500);
    EXPECT_DOUBLE_EQ(customer->naturalDelta(500, 0), 500);
    EXPECT_DOUBLE_EQ(employee->naturalDelta(100, 30), 70);
}

// Gives each test a signed-in administrator and helpers that write rows directly, bypassing the
// logic under test.
class EntityStatementLoadTest : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        signInAsAdmin();
    }
    qint64 insert(const QString& table, const Row& row) {
        return database().db().insert(table, row);
    }
    qint64 customer(const QString& name) {
        return insert("customers", {{"name", name}, {"company_id", 1}});
    }
    // More than one row here would mean that opening a statement again had made a second link for
    // the same party.
    qint64 linkCount(const QString& type, qint64 id) {
        return toInt(database().db().scalar(
            "SELECT COUNT(*) FROM entity_accounts WHERE entity_type=? AND entity_id=?",
            {type, id}));
    }
    // Takes the newest link by id. Tests call it after a load has settled, since that load is what
    // creates the link.
    qint64 linkedAccount(const QString& type, qint64 id) {
        return toInt(database().db().scalar(
            "SELECT account_id FROM entity_accounts WHERE entity_type=? AND entity_id=? "
            "ORDER BY id DESC LIMIT 1",
            {type, id}));
    }
    // One journal line on the account in an entry of its own.
    void line(qint64 account, const QString& date, double debit, double credit,
              const QVariant& posted = 1, qint64 fiscalYear = 1, const QString& type = "SALE",
              qint64 reference = 5, const QString& description = "بيع") {
        // The entry goes in first because the line needs its id. Date and posted state stand on
        // the entry, while the fiscal year is written on both rows and must agree.
        const qint64 entry = insert("journal_entries", {{"date", date},
                                                        {"description", description},
                                                        {"reference_type", type},
                                                        {"reference_id", reference},
                                                        {"is_posted", posted},
                                                        {"company_id", 1},
                                                        {"fiscal_year_id", fiscalYear}});
        insert("journal_lines", {{"journal_entry_id", entry},
                                 {"account_id", account},
                                 {"debit", debit},
                                 {"credit", credit},
                                 {"company_id", 1},
                                 {"fiscal_year_id", fiscalYear}});
    }
    // Runs the event loop for up to 20 seconds and gives false if the load is still going, so
    // callers assert on it before reading results. With nothing loading it returns at once.
    static bool settled(const EntityStatementLogic& logic) {
        return QTest::qWaitFor([&] { return !logic.loading(); }, 20000);
    }
};

TEST_F(EntityStatementLoadTest, TheFirstOpeningLinksTheAccountAndTheSecondFindsIt) {
    const qint64 id = customer("سعيد");
    ASSERT_EQ(linkCount("CUSTOMER", id), 0);
    // No link exists yet, so this load has to create the account and the link itself.
    EntityStatementLogic first("customer", id, "سعيد", 0, kNow);
    first.load();
    ASSERT_TRUE(settled(first));
    ASSERT_EQ(linkCount("CUSTOMER", id), 1);
    const qint64 account = linkedAccount("CUSTOMER", id);
    EXPECT_TRUE(first.lines().isEmpty());

    // Posted to the account the first load created, so the 200 can only show up if the second load
    // reaches that same account.
    line(account, "2024-03-01", 200, 0);
    // A new object holds nothing from the first, so the link must be found in the database.
    EntityStatementLogic second("customer", id, "سعيد", 0, kNow);
    second.load();
    ASSERT_TRUE(settled(second));
    EXPECT_EQ(linkCount("CUSTOMER", id), 1);
    ASSERT_EQ(second.lines().size(), 1);
    EXPECT_DOUBLE_EQ(second.closing(), 200);

    // A refused account creation (no party id) is shown and keeps what was there.
    EntityStatementLogic nobody("customer", 0, "?", 0, kNow);
    // Attached before load() so that a notice sent at any point of the load is counted.
    QSignalSpy notices(&nobody, &EntityStatementLogic::notice);
    nobody.load();
    ASSERT_TRUE(settled(nobody));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0][0].toString().startsWith(kLoadFailed.arg(QString())));
    // Longer than the fixed text alone, so the notice also carries a reason. The prefix check
    // above relies on the placeholder standing at the end of that text.
    EXPECT_GT(notices[0][0].toString().size(), kLoadFailed.arg(QString()).size());
}

// Opening: 300 credit less 50 debit is 250; the 1000 of the other fiscal year and the unposted 999
// stay out. Within February the balance goes 250 + 500 = 750, then 750 - 120 = 630, which is the
// closing; the unposted 777 and the 40 of March are left out.
TEST_F(EntityStatementLoadTest, TheOpeningCountsPostedLinesBeforeThePeriodOfThisFiscalYear) {
    const qint64 id = insert("suppliers", {{"name", "مستودع النور"}, {"company_id", 1}});
    const qint64 account = insert("accounts", {{"name", "ذمم مورد"}, {"type", "LIABILITY"}});
    // The link is stored in lower case here, while a load writes it in upper case; it has to be
    // found either way, or the statement would come up empty on a new account.
    insert("entity_accounts",
           {{"entity_type", "supplier"}, {"entity_id", id}, {"account_id", account}});
    line(account, "2023-12-30", 0, 1000, 1, 2);   // another fiscal year
    line(account, "2024-01-10", 0, 300);          // before the period
    line(account, "2024-01-20T09:00:00", 50, 0);  // before, with a time
    line(account, "2024-01-25", 0, 999, 0);       // unposted: nowhere
    line(account, "2024-02-01", 0, 500, QVariant(), 1, "purchase", 9, "شراء, آجل");  // NULL: posted
    // A description as a hostile client might have typed it: what a paste
    // would obey or reorder does not reach the copy.
    line(account, "2024-02-05 08:00", 120, 0, 1, 1, "", 0,
         QString("=HYPERLINK(1)") + QChar(0x202E) + "دفعة" + QChar(0x07));
    line(account, "2024-02-07", 0, 777, 0);  // unposted in the period
    line(account, "2024-03-01", 0, 40);      // after the period

    // Given an outdated name on purpose: the load replaces it with the one in the suppliers table.
    EntityStatementLogic logic("supplier", id, "اسم قديم", 0, kNow);
    logic.load();
    ASSERT_TRUE(settled(logic));
    // Each setter starts a load by itself. Moving the start first and then the end keeps the start
    // before the end throughout, so neither pushes the other.
    logic.setFrom(QDate(2024, 2, 1));
    ASSERT_TRUE(settled(logic));
    logic.setTo(QDate(2024, 2, 29));
    ASSERT_TRUE(settled(logic));

    EXPECT_EQ(logic.displayName(), "مستودع النور");
    EXPECT_DOUBLE_EQ(logic.opening(), 250);
    ASSERT_EQ(logic.lines().size(), 2);
    EXPECT_EQ(logic.lines()[0].date, "2024-02-01");
    EXPECT_EQ(logic.lines()[0].kind, ui_text::kMatchPurchaseInvoice);
    EXPECT_EQ(logic.lines()[0].reference, ui_text::kMatchPurchaseInvoice + " #9");
    EXPECT_EQ(logic.lines()[0].status, kPosted);
    // The stored time is dropped, so the line shows the day alone.
    EXPECT_EQ(logic.lines()[1].date, "2024-02-05");
    // With an empty reference type the general entry label is used, and the number 0 is still
    // printed.
    EXPECT_EQ(logic.lines()[1].reference, kRefEntry + " #0");
    // One balance per line, each being the balance after that line; the opening is not in the
    // list.
    EXPECT_EQ(logic.runningBalances(), (QList<double>{750, 630}));
    EXPECT_DOUBLE_EQ(logic.closing(), 630);
    EXPECT_TRUE(logic.closingIsDebt());
    EXPECT_DOUBLE_EQ(logic.totalDebit(), 120);
    EXPECT_DOUBLE_EQ(logic.totalCredit(), 500);

    // The comma in the first description becomes a space, which with the space after it makes two,
    // so the column count holds. The second gets an apostrophe before its equals sign, which keeps
    // a spreadsheet from reading it as a formula, and loses the direction override and the control
    // character.
    EXPECT_EQ(logic.statementCsv(), kCsvTitle.arg(shared_text::kSupplier, "مستودع النور") + "\n" +
                                        kCsvPeriod.arg("2024-02-01", "2024-02-29") + "\n" +
                                        kCsvOpening + "250.00\n" + kCsvHeader + "\n2024-02-01," +
                                        ui_text::kMatchPurchaseInvoice +
                                        " #9,شراء  آجل,0.00,500.00,750.00\n"
                                        "2024-02-05," +
                                        kRefEntry + " #0,'=HYPERLINK(1)دفعة,120.00,0.00,630.00\n" +
                                        kCsvClosing + "630.00\n");
}

TEST_F(EntityStatementLoadTest, DocumentsOfThePartyInThePeriodAreListedNewestFirst) {
    const qint64 id = customer("ليلى");
    const qint64 other = customer("غيرها");
    insert("sales_invoices", {{"customer_id", id},
                              {"invoice_number", 1},
                              {"date", "2024-02-02"},
                              {"total", 10},
                              {"company_id", 1},
                              {"fiscal_year_id", 1}});
    insert("sales_invoices", {{"customer_id", id},
                              {"invoice_number", 2},
                              {"date", "2024-02-09"},
                              {"total", 20},
                              {"company_id", 1},
                              {"fiscal_year_id", 1}});
    // Another customer's invoice dated inside the period, which must not be listed.
    insert("sales_invoices",
           {{"customer_id", other}, {"invoice_number", 3}, {"date", "2024-02-05"}, {"total", 30}});
    // Right customer and right dates but the other fiscal year, so it is left out too.
    insert("sales_invoices", {{"customer_id", id},
                              {"invoice_number", 4},
                              {"date", "2024-02-06"},
                              {"total", 40},
                              {"company_id", 1},
                              {"fiscal_year_id", 2}});
    insert("vouchers", {{"entity_type", "customer"},
                        {"entity_id", id},
                        {"voucher_number", 8},
                        {"date", "2024-02-03"},
                        {"total", 5},
                        {"admin_hidden", 1}});
    // Same id under another kind of party: ids repeat between the tables, so a voucher belongs to
    // a type and an id together.
    insert("vouchers", {{"entity_type", "SUPPLIER"},
                        {"entity_id", id},
                        {"voucher_number", 9},
                        {"date", "2024-02-03"},
                        {"total", 6}});
    insert("customer_payment_confirmations",
           {{"customer_id", id}, {"amount", 75}, {"transfer_date", "2024-02-04"}});
    // Confirmations are placed in the period by their transfer date, and this one falls before it.
    insert("customer_payment_confirmations",
           {{"customer_id", id}, {"amount", 80}, {"transfer_date", "2024-01-04"}});

    EntityStatementLogic logic("customer", id, "ليلى", 0, kNow);
    // No load() is needed first, as changing the start loads by itself.
    logic.setFrom(QDate(2024, 2, 1));
    ASSERT_TRUE(settled(logic));
    ASSERT_EQ(logic.invoices().size(), 2);
    EXPECT_EQ(toInt(logic.invoices()[0].value("invoice_number")), 2);
    EXPECT_EQ(toInt(logic.invoices()[1].value("invoice_number")), 1);
    // Written-off vouchers are part of the party's history.
    ASSERT_EQ(logic.vouchers().size(), 1);
    EXPECT_EQ(toInt(logic.vouchers()[0].value("voucher_number")), 8);
    ASSERT_EQ(logic.confirmations().size(), 1);
    EXPECT_DOUBLE_EQ(toDouble(logic.confirmations()[0].value("amount")), 75);
}

TEST_F(EntityStatementLoadTest, PeriodEndsPushEachOtherAndTheNewestLoadWins) {
    const qint64 id = insert("employees", {{"name", "سارة"}, {"company_id", 1}});
    EntityStatementLogic logic("employee", id, "سارة", 0, kNow);
    EXPECT_EQ(logic.fromDay(), "2024-01-01");
    EXPECT_EQ(logic.toDay(), "2024-06-20");
    // Loads one after another: only the last one's answer lands.
    QSignalSpy changes(&logic, &EntityStatementLogic::changed);
    // An end before the start pulls the start back to the same day. No event loop runs between
    // this call and the next setFrom(), so the second load starts while the first is still out.
    logic.setTo(QDate(2023, 12, 31));
    EXPECT_EQ(logic.fromDay(), "2023-12-31");
    EXPECT_TRUE(logic.loading());
    // The other direction: a start after the end pushes the end forward, leaving a period of one
    // day.
    logic.setFrom(QDate(2024, 3, 5));
    EXPECT_EQ(logic.toDay(), "2024-03-05");
    logic.setFrom(QDate());  // not a day: nothing changes, nothing loads
    ASSERT_TRUE(settled(logic));
    EXPECT_EQ(logic.fromDay(), "2024-03-05");
    EXPECT_EQ(changes.size(), 3);  // two starts, one answer
    // Two loads were started for a party that had no link, and still just one link is there.
    EXPECT_EQ(linkCount("EMPLOYEE", id), 1);
}

TEST_F(EntityStatementLoadTest, NothingToCopyWithoutLinesAndAZeroOpening) {
    const qint64 id = customer("هدى");
    EntityStatementLogic logic("customer", id, "هدى", 0, kNow);
    QString copied;
    // The clipboard is handed in as a function, so the test sees the copied text without touching
    // the system's clipboard.
    logic.setClipboard([&](const QString& text) { copied = text; });
    logic.load();
    ASSERT_TRUE(settled(logic));
    EXPECT_FALSE(logic.canCopy());
    logic.copyStatement();
    EXPECT_TRUE(copied.isEmpty());

    // Falls before the period set next, so it turns into an opening of 120 with no lines. A
    // nonzero opening alone is enough to allow copying.
    line(linkedAccount("CUSTOMER", id), "2024-01-05", 120, 0);
    logic.setFrom(QDate(2024, 2, 1));
    ASSERT_TRUE(settled(logic));
    ASSERT_TRUE(logic.canCopy());
    QSignalSpy notices(&logic, &EntityStatementLogic::notice);
    logic.copyStatement();
    // With no lines the closing row follows the header directly and repeats the opening.
    EXPECT_EQ(copied, kCsvTitle.arg(shared_text::kCustomer, "هدى") + "\n" +
                          kCsvPeriod.arg("2024-02-01", "2024-06-20") + "\n" + kCsvOpening +
                          "120.00\n" + kCsvHeader + "\n" + kCsvClosing + "120.00\n");
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0][0].toString(), kCopied);
}

}  // namespace
}  // namespace wexa
