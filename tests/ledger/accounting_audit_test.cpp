// The accounting audit on small worlds: its report forms against committed
// golden files, the order and labels of its totals, the money boundaries, the
// record checks with their samples, the owners' shares, and a run that a sale
// committed meanwhile cannot make disagree with itself.
//
// After an intended change of the report, write the golden files anew with
// WEXA_UPDATE_GOLDEN=1 build/tests/ledger_tests --gtest_filter='Audit*Golden*'
// and read the difference before committing it.
#include "db/connection.h"
#include "fixtures/cent_cases.h"
#include "fixtures/invariant_fixture.h"
#include "ledger/accounting_audit_service.h"
#include "ledger/audit_texts.h"
#include "ledger/ledger_texts.h"
#include "ledger_fixture.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace wexa {
namespace {

using namespace ledger_text;

// The milliseconds are not zero, so a report form that begins or ceases to write them no longer
// matches its golden file.
const QDateTime kGeneratedAt(QDate(2025, 6, 30), QTime(12, 0, 0, 123));

// The directory is joined to the slash as adjacent string literals, so the build must define the
// macro as a quoted string.
QString golden(const QString& name) {
    return QStringLiteral(WEXA_LEDGER_GOLDEN_DIR "/") + name;
}

// The report's text against its golden file, or the file written anew when asked.
void expectGolden(const QString& name, const QString& text) {
    QFile file(golden(name));
    // Being set is enough, even to 0 or to nothing. Such a run writes the files and returns before
    // comparing, so its success says nothing about the report.
    if (qEnvironmentVariableIsSet("WEXA_UPDATE_GOLDEN")) {
        // A failed ASSERT leaves this helper but not the test that called it, so the next golden
        // file is still handled.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    // The file is opened without text translation, so line ends and the final newline must agree
    // byte for byte.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(), text.toStdString())
        << name.toStdString();
}

// The same report generated at a fixed time, so its forms can be compared.
AccountingAuditReport atFixedTime(const AccountingAuditReport& report) {
    // Everything but the time is copied through the report's accessors. A part added to the report
    // has to be passed here as well, or the golden files would show it without its value.
    return AccountingAuditReport({kGeneratedAt, report.companyId(), report.fiscalYearId(),
                                  report.contextLabel(), report.totals(), report.metadata(),
                                  report.findings(), report.partners()});
}

// Gives the first finding with that code, or null when there is none. The pointer leads into the
// report's list, so the report must outlive it; calling it on a fresh audit() works within one
// expression, where the temporary still lives.
const AccountingAuditFinding* findingOf(const AccountingAuditReport& report, const QString& code) {
    for (const AccountingAuditFinding& finding : report.findings()) {
        if (finding.code() == code) {
            return &finding;
        }
    }
    return nullptr;
}

// Codes come in the report's order with repeats kept, so a test can check the sequence, and a
// failure message can list what was found instead.
QStringList codes(const AccountingAuditReport& report) {
    QStringList found;
    for (const AccountingAuditFinding& finding : report.findings()) {
        found.append(finding.code());
    }
    return found;
}

// The record cases further down are plain functions outside the class that receive an Audit&. That
// is why insertRow, defaults and entry are public, while the account map itself stays protected.
class Audit : public test::LedgerFixture {
public:
    qint64 insertRow(const QString& table, const Row& values) { return insert(table, values); }
    DefaultAccounts& defaults() { return accounts; }

protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        // Year 1 gets fixed bounds because the tests write fixed dates: 2025-02-01, the default of
        // entry(), lies inside it and 2024-12-31 just outside.
        database().db().execute(
            "UPDATE fiscal_years SET name = '2025', start_date = '2025-01-01', "
            "end_date = '2025-12-31', status = 'OPEN' WHERE id = 1");
        // The map takes keys such as "cash" to account ids. It must be filled before a test calls
        // entry() with one of them.
        accounts = inTx(
            [&](Transaction& tx) { return accounting().ensureDefaultAccountsTx(tx, context()); });
    }

public:
    // A new service is built for each run, so two audits in one test share nothing but the
    // database.
    AccountingAuditReport audit(const std::function<void(const AuditProgress&)>& progress = {}) {
        return AccountingAuditService(database().db())
            .run(1, "المجموعة / الشركة / 2025", 1, progress);
    }

    // An entry written as stored data may hold it, unchecked.
    qint64 entry(const QList<std::tuple<qint64, double, double>>& entryLines,
                 const QString& referenceType = "TEST", qint64 referenceId = 0,
                 const QString& date = "2025-02-01", const QVariant& isPosted = 1) {
        // Rows go straight into the tables, past the posting service, so an entry may be
        // one-sided, empty or outside the year. Passing QVariant() for isPosted stores NULL, and
        // an empty list gives an entry without lines.
        const qint64 id = insert("journal_entries", {{"date", date},
                                                     {"description", "قيد"},
                                                     {"reference_type", referenceType},
                                                     {"reference_id", referenceId},
                                                     {"is_posted", isPosted},
                                                     {"company_id", 1},
                                                     {"fiscal_year_id", 1}});
        for (const auto& [accountId, debit, credit] : entryLines) {
            // The line carries a company and year of its own, which lets a test move the lines to
            // another year while their entry stays.
            insert("journal_lines", {{"journal_entry_id", id},
                                     {"account_id", accountId},
                                     {"debit", debit},
                                     {"credit", credit},
                                     {"company_id", 1},
                                     {"fiscal_year_id", 1}});
        }
        return id;
    }

protected:
    // The owners' tables are optional to the audit, so tests create or drop them as needed. IF NOT
    // EXISTS makes the call harmless where they already stand.
    void createOwnersTables() {
        database().db().execute(
            "CREATE TABLE IF NOT EXISTS partners (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, "
            "phone TEXT, national_id TEXT, notes TEXT, ownership_percent REAL, "
            "capital_account_id INTEGER, withdrawal_account_id INTEGER, is_active INTEGER, "
            "company_id INTEGER, created_at TEXT, updated_at TEXT);"
            "CREATE TABLE IF NOT EXISTS partner_transactions (id INTEGER PRIMARY KEY "
            "AUTOINCREMENT, partner_id INTEGER, transaction_type TEXT, amount REAL, date TEXT, "
            "payment_source TEXT, notes TEXT, user_id INTEGER, company_id INTEGER, "
            "fiscal_year_id INTEGER, created_at TEXT, updated_at TEXT);");
    }
    void dropOwnersTables() {
        // The movements go before the owners they refer to.
        database().db().execute(
            "DROP TABLE IF EXISTS partner_transactions; DROP TABLE IF EXISTS partners;");
    }
    qint64 equityAccount(const QString& name) {
        return insert("accounts", {{"name", name}, {"type", "EQUITY"}, {"company_id", 1}});
    }
    qint64 owner(const QString& name, double share, int active, qint64 capital = 0,
                 qint64 withdrawals = 0) {
        // An account id of 0 is stored as NULL, which stands for an owner without that account.
        return insert(
            "partners",
            {{"name", name},
             {"ownership_percent", share},
             {"capital_account_id", capital > 0 ? QVariant(capital) : QVariant()},
             {"withdrawal_account_id", withdrawals > 0 ? QVariant(withdrawals) : QVariant()},
             {"is_active", active},
             {"company_id", 1},
             {"created_at", "2025-01-01T00:00:00.000"},
             {"updated_at", "2025-01-01T00:00:00.000"}});
    }
    // Writes the movement alone. Its journal entry is a separate call, so a test decides whether
    // the two sides agree. The type is stored as given, lower case included.
    void movement(qint64 partnerId, const QString& type, double amount) {
        insert("partner_transactions", {{"partner_id", partnerId},
                                        {"transaction_type", type},
                                        {"amount", amount},
                                        {"date", "2025-01-02"},
                                        {"payment_source", "CASH"},
                                        {"company_id", 1},
                                        {"fiscal_year_id", 1},
                                        {"created_at", "2025-01-02T00:00:00.000"},
                                        {"updated_at", "2025-01-02T00:00:00.000"}});
    }

    // A small business: a sale partly on credit with its payment row and cost,
    // stock that agrees with the inventory account, a draft not yet posted, and
    // three owners, one of
    // them inactive, with a capital contribution and opening capital.
    void buildSmallWorld() {
        createOwnersTables();
        // The balance of 40 is what the sale leaves on credit, 100 - 60, so that the customer's
        // record and ledger agree.
        const qint64 customer = insert("customers", {{"name", "زبون الاختبار"}, {"balance", 40}});
        const qint64 invoice = insert("sales_invoices", {{"invoice_number", 1},
                                                         {"customer_id", customer},
                                                         {"date", "2025-03-05"},
                                                         {"subtotal", 100},
                                                         {"total", 100},
                                                         {"cash", 60},
                                                         {"account_due", 40},
                                                         {"is_posted", 0},
                                                         {"company_id", 1},
                                                         {"fiscal_year_id", 1}});
        // The invoice row above and this posting describe the same sale and must be changed
        // together: 100 in all, 60 in cash, 40 left to the customer.
        SalesInvoicePosting sale;
        sale.invoiceId = invoice;
        sale.customerId = customer;
        sale.subtotal = 100;
        sale.cash = 60;
        sale.cost = 30;
        sale.date = "2025-03-05";
        sale.userId = 1;
        inTx([&](Transaction& tx) { accounting().postSalesInvoiceTx(tx, context(), sale); });
        // Written as stored history, without the lines and stock movements of
        // a save at the counter; posted_at is what marks a row the counter saved.
        database().db().execute("UPDATE sales_invoices SET posted_at = NULL WHERE id = ?",
                                {invoice});
        // The amount repeats the invoice's cash of 60; without this row the payment check would
        // report the sale.
        insert("payments", {{"reference_type", "SALE"},
                            {"reference_id", invoice},
                            {"method", "cash"},
                            {"amount", 60},
                            {"date", "2025-03-05"},
                            {"company_id", 1},
                            {"fiscal_year_id", 1}});
        // A saved draft not posted yet: a warning.
        insert("sales_invoices", {{"invoice_number", 2},
                                  {"customer_id", customer},
                                  {"date", "2025-03-06"},
                                  {"is_posted", 0},
                                  {"company_id", 1},
                                  {"fiscal_year_id", 1}});
        // Five pieces at 6 are worth 30. The inventory account reaches the same figure from the
        // opening 60 less the sale's cost of 30, so a change to one of these numbers needs a
        // change to another.
        insert(
            "items",
            {{"name", "صنف الاختبار"}, {"quantity", 5}, {"purchase_price", 6}, {"company_id", 1}});
        const qint64 capitalA = equityAccount("رأس مال - الشريك أ");
        const qint64 withdrawalsA = equityAccount("مسحوبات - الشريك أ");
        const qint64 capitalB = equityAccount("رأس مال - الشريك ب");
        // The active shares make 60 + 40 = 100. The inactive owner's 25 would turn that into 125
        // if it were counted. The second owner has no withdrawals account and the third has
        // neither account, which brings missing accounts into the report.
        const qint64 ownerA = owner("الشريك أ", 60, 1, capitalA, withdrawalsA);
        owner("الشريك ب", 40, 1, capitalB);
        owner("الشريك ج", 25, 0);
        movement(ownerA, "CAPITAL_CONTRIBUTION", 1000);
        entry({{accounts["cash"], 1000, 0}, {capitalA, 0, 1000}}, "PARTNER_TRANSACTION", 1,
              "2025-01-02");
        // Paired with the entry after it, as the contribution was. The movements come to 1000 -
        // 200 = 800, and so do their entries.
        movement(ownerA, "WITHDRAWAL", 200);
        entry({{withdrawalsA, 200, 0}, {accounts["cash"], 0, 200}}, "PARTNER_TRANSACTION", 2,
              "2025-01-03");
        // Opening stock against the second owner's capital: not a movement.
        entry({{accounts["inventory"], 60, 0}, {capitalB, 0, 60}}, "OPENING_SETUP", 1,
              "2025-01-01");
    }

    DefaultAccounts accounts;
};

TEST_F(Audit, SmallWorldMatchesTheGoldenReport) {
    buildSmallWorld();
    // Checked before the audit, so a mistake in the built data fails here and does not settle into
    // a golden file.
    test::expectInvariantsHold();
    const AccountingAuditReport report = atFixedTime(audit());
    // The JSON text gets its closing newline here; the Arabic text is compared as it comes.
    expectGolden("audit_small.json", report.toPrettyJson() + '\n');
    expectGolden("audit_small.txt", report.toArabicText());
}

TEST(AuditGolden, MissingCoreTablesGiveOneFailureAndEmptyCollections) {
    // A database of its own without journal_lines; it has no readers, so the
    // snapshot reads on its single connection.
    DatabaseHandle db(std::make_shared<Connection>(":memory:"));
    // Two core tables exist and one does not, so the audit has to notice a partly built database
    // and not merely an empty one.
    db.execute(
        "CREATE TABLE accounts (id INTEGER PRIMARY KEY, name TEXT);"
        "CREATE TABLE journal_entries (id INTEGER PRIMARY KEY)");
    const AccountingAuditReport report =
        atFixedTime(AccountingAuditService(db).run(1, "الشركة / 2025", 1));
    // Comparing the whole list shows that the audit stopped there: a further check would have
    // added a finding or failed on the missing table.
    EXPECT_EQ(codes(report), QStringList{"CORE_TABLES_MISSING"});
    EXPECT_EQ(report.status(), AccountingAuditReport::Status::failed);
    EXPECT_TRUE(report.totals().isEmpty());
    EXPECT_TRUE(report.metadata().isEmpty());
    expectGolden("audit_core_missing.json", report.toPrettyJson() + '\n');
    expectGolden("audit_core_missing.txt", report.toArabicText());
}

TEST_F(Audit, TotalsStandInTheirOrderWith57WithOwnersAnd54Without) {
    // The fixed labels are 52 and the owners' labels 5. Without the owners' tables the first two
    // of the five are still reported, at positions 52 and 53, which makes 54; with them all five
    // follow, which makes 57.
    QStringList expected = kAuditTotalLabels;
    dropOwnersTables();
    AccountingAuditReport report = audit();
    ASSERT_EQ(report.totals().size(), 54);
    EXPECT_EQ(report.totals().at(52).first, kAuditPartnerTotalLabels.at(0));
    EXPECT_EQ(report.totals().at(53).first, kAuditPartnerTotalLabels.at(1));
    EXPECT_EQ(report.metadata().value("partners_module").toString(), "not_installed");
    EXPECT_EQ(findingOf(report, "PARTNERS_OPTIONAL")->severity(), AccountingAuditSeverity::info);

    // The same database gets the tables now, so the second audit must look for them afresh.
    createOwnersTables();
    report = audit();
    expected += kAuditPartnerTotalLabels;
    QStringList labels;
    for (const auto& [label, amount] : report.totals()) {
        labels.append(label);
        EXPECT_EQ(amount, 0) << label.toStdString();  // an empty ledger
    }
    EXPECT_EQ(labels, expected);
    ASSERT_EQ(labels.size(), 57);
    // Other tests read totals by position in the label list. This pins one position by name, so a
    // label moved across it is noticed.
    EXPECT_EQ(labels.at(40), kCostOfSalesAccount);
    // The nine money findings come first, and an empty world passes them all.
    const QStringList first = codes(report).mid(0, 9);
    EXPECT_EQ(first,
              (QStringList{"TRIAL_BALANCE", "ACCOUNTING_EQUATION", "CASH_BALANCE_OK",
                           "BANK_BALANCE_OK", "CUSTOMER_LEDGER_MATCH", "SUPPLIER_LEDGER_MATCH",
                           "INVENTORY_MATCH", "ASSET_COST_MATCH", "DEPRECIATION_MATCH"}));
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(report.findings().at(i).severity(), AccountingAuditSeverity::pass);
    }
    // Filling the placeholder with an empty string leaves the fixed words of the message, so the
    // ending is checked whatever description stands before it.
    EXPECT_TRUE(report.findings().at(0).details().endsWith(kAuditMatches.arg(QString())));
}

TEST_F(Audit, MoneyBoundariesPassWithinTheCentAndFailBeyondIt) {
    const qint64 cash = accounts["cash"];
    const qint64 revenue = accounts["sales_rev"];
    const qint64 expense = accounts["purchase_exp"];
    // The code is part of the expectation. The trial balance keeps its code and changes severity,
    // while the cash check changes its code, so a wrong verdict there shows as a missing finding.
    struct Case {
        const char* name;
        QList<std::tuple<qint64, double, double>> lines;
        QString code;
        AccountingAuditSeverity severity;
        QString details;
    };
    // The bound is one cent inclusive: 0.005 and 0.01 pass, 0.02 does not. The reported sign is
    // credit less debit, 99.98 - 100 = -0.02. The two cash cases balance against an expense, so
    // cash alone is at fault, and a negative cash box is a warning, not a failure.
    const Case cases[] = {
        {"half a cent short",
         {{expense, 100, 0}, {revenue, 0, 99.995}},
         "TRIAL_BALANCE",
         AccountingAuditSeverity::pass,
         kAuditMatches.arg(kTrialBalanceDescription)},
        {"two cents short",
         {{expense, 100, 0}, {revenue, 0, 99.98}},
         "TRIAL_BALANCE",
         AccountingAuditSeverity::failure,
         kAuditDifference.arg(kTrialBalanceDescription, "-0.02")},
        {"exactly one cent",
         {{expense, 100, 0}, {revenue, 0, 99.99}},
         "TRIAL_BALANCE",
         AccountingAuditSeverity::pass,
         kAuditMatches.arg(kTrialBalanceDescription)},
        {"cash at minus a cent",
         {{expense, 0.01, 0}, {cash, 0, 0.01}},
         "CASH_BALANCE_OK",
         AccountingAuditSeverity::pass,
         kCashBalanceOkDetails},
        {"cash at minus two cents",
         {{expense, 0.02, 0}, {cash, 0, 0.02}},
         "NEGATIVE_CASH",
         AccountingAuditSeverity::warning,
         kNegativeCash.arg("-0.02")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must be the whole ledger, or its difference would add to the one before. The
        // accounts from the set-up stay, since the ids taken above refer to them.
        database().db().execute("DELETE FROM journal_lines; DELETE FROM journal_entries;");
        entry(c.lines);
        const AccountingAuditReport report = audit();
        const AccountingAuditFinding* finding = findingOf(report, c.code);
        ASSERT_NE(finding, nullptr);
        EXPECT_EQ(finding->severity(), c.severity);
        EXPECT_EQ(finding->details(), c.details);
    }
}

// The audit's sums in C++ and its comparisons in SQL draw the cent where the
// writers draw it, at any amount.
TEST_F(Audit, AnEntryOneCentOffPassesAndTwoCentsFailAtAnyAmount) {
    for (const test::CentCase& c : test::kCentCases) {
        SCOPED_TRACE(c.name);
        database().db().execute("DELETE FROM journal_lines; DELETE FROM journal_entries;");
        // The larger amount is the debit and the smaller the credit, so the entry's gap is the gap
        // of the case.
        entry({{accounts["purchase_exp"], c.larger, 0}, {accounts["sales_rev"], 0, c.smaller}});
        const AccountingAuditReport report = audit();
        const AccountingAuditSeverity expected =
            c.oneCent ? AccountingAuditSeverity::pass : AccountingAuditSeverity::failure;
        // One check adds up the ledger and the other looks at single entries. With one entry in
        // the ledger both face the same gap, so a different verdict would mean they draw the cent
        // differently.
        for (const char* code : {"TRIAL_BALANCE", "JOURNAL_ENTRY_BALANCE"}) {
            const AccountingAuditFinding* finding = findingOf(report, code);
            ASSERT_NE(finding, nullptr) << code;
            EXPECT_EQ(finding->severity(), expected) << code;
        }
    }
}

// The amounts 10, 20 and 40 tell the mistakes apart: a total of 30 means the unposted entry was
// counted, 50 the line of the other year, 70 both.
TEST_F(Audit, PostedLedgerCountsOnlyPostedLinesOfTheYearAndCompany) {
    const qint64 cash = accounts["cash"];
    const qint64 revenue = accounts["sales_rev"];
    entry({{cash, 10, 0}, {revenue, 0, 10}}, "TEST", 0, "2025-02-01", QVariant());  // NULL: posted
    entry({{cash, 20, 0}, {revenue, 0, 20}}, "TEST", 0, "2025-02-01", 0);           // unposted
    const qint64 other = entry({{cash, 40, 0}, {revenue, 0, 40}});
    // The lines move to year 2 and the entry stays in year 1, so a filter on the entry's year
    // alone would still count the 40.
    database().db().execute(
        "UPDATE journal_lines SET fiscal_year_id = 2 WHERE journal_entry_id = ?", {other});
    const AccountingAuditReport report = audit();
    EXPECT_DOUBLE_EQ(report.total(kAuditTotalLabels.at(0)), 10);
    EXPECT_DOUBLE_EQ(report.total(kAuditTotalLabels.at(10)), 10);  // the cash box
    EXPECT_DOUBLE_EQ(report.total(kAuditTotalLabels.at(6)), 10);   // revenue
    EXPECT_DOUBLE_EQ(report.total(kAuditTotalLabels.at(39)), 10);  // net sales
}

// Every record check reports its full count in the details and keeps a sample of 20.
struct RecordCase {
    const char* code;
    // Empty for a check that has no counter expected in the metadata; the test then skips that
    // comparison.
    const char* metadataKey;
    std::function<void(Audit&, int)> offend;  // writes the i-th offending record
};

// Joins the audit fixture to a parameter, so each record case runs as a test of its own on a
// freshly set up fixture.
class AuditRecordChecks : public Audit, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(AuditRecordChecks, CountAllAndSampleTwenty) {
    // 25 is more than the sample of 20, so a count taken from the sample would show. Numbering
    // starts at 1, and some cases use i as a reference id or document number.
    for (int i = 1; i <= 25; ++i) {
        GetParam().offend(*this, i);
    }
    const AccountingAuditReport report = audit();
    const AccountingAuditFinding* finding = findingOf(report, GetParam().code);
    ASSERT_NE(finding, nullptr) << codes(report).join(' ').toStdString();
    // Whether a check warns or fails differs from one to the next, so the test asks just that it
    // does not pass.
    EXPECT_NE(finding->severity(), AccountingAuditSeverity::pass);
    EXPECT_TRUE(finding->details().startsWith(shared_text::kThereArePrefix + "25"))
        << finding->details().toStdString();
    EXPECT_EQ(finding->actual().value<Rows>().size(), 20);
    if (QString(GetParam().metadataKey).size() > 0) {
        EXPECT_EQ(toInt(report.metadata().value(GetParam().metadataKey)), 25);
    }
}

// Adds company and year to a copy of the values and writes the invoice row alone. No entry or
// payment comes with it, and several cases below use that absence as the offence.
qint64 sale(Audit& a, const Row& values) {
    Row row = values;
    row.set("company_id", 1);
    row.set("fiscal_year_id", 1);
    return a.insertRow("sales_invoices", row);
}

INSTANTIATE_TEST_SUITE_P(
    EachCheck, AuditRecordChecks,
    ::testing::Values(
        RecordCase{"JOURNAL_ENTRY_BALANCE", "invalid_journal_entries",
                   [](Audit& a, int) {
                       // A single debit of 5 leaves the entry 5 out of balance.
                       a.entry({{a.defaults()["cash"], 5, 0}});
                   }},
        RecordCase{"JOURNAL_LINES_VALID", "invalid_journal_lines",
                   [](Audit& a, int i) {
                       // Both sides at once, or a line of almost nothing.
                       if (i % 2 == 0) {
                           // Of the numbers 1 to 25, 12 are even and 13 odd, so the two kinds of
                           // bad line must be counted together to reach 25.
                           a.entry({{a.defaults()["cash"], 5, 5}});
                       } else {
                           a.entry({{a.defaults()["bank"], 0.00005, 0}});
                       }
                   }},
        RecordCase{"NO_DUPLICATE_POSTING", "duplicate_postings",
                   [](Audit& a, int i) {
                       // Two balanced entries share one reference, so the fault is the repetition
                       // alone. Expecting 25 and not 50 shows that repeated references are
                       // counted, not entries.
                       for (int twice = 0; twice < 2; ++twice) {
                           a.entry({{a.defaults()["cash"], 5, 0}, {a.defaults()["bank"], 0, 5}},
                                   "TEST", i);
                       }
                   }},
        RecordCase{"POSTED_DOCUMENTS_HAVE_ENTRIES", "posted_documents_missing_entries",
                   [](Audit& a, int) {
                       // Marked as posted with no SALE entry behind it.
                       sale(a, {{"is_posted", 1}});
                   }},
        RecordCase{
            "DUE_MISMATCH_SALES_INVOICES", "",
            [](Audit& a, int) {
                // Posted through a SALE entry of its own so only the due is wrong.
                const qint64 id = sale(
                    a, {{"total", 100}, {"cash", 30}, {"account_due", 69.98}, {"is_posted", 1}});
                // 100 less 30 paid leaves 70 due, so 69.98 is two cents off, just past what is
                // allowed. The entry's own amount of 1 plays no part in that sum.
                a.entry({{a.defaults()["cash"], 1, 0}, {a.defaults()["bank"], 0, 1}}, "SALE", id);
            }},
        RecordCase{"RETURN_SETTLEMENT_MISMATCH_SALES_RETURNS", "",
                   [](Audit& a, int) {
                       // Cash back and debt reduction settle 20 + 20 = 40 of a return of 50.
                       a.insertRow("sales_returns", {{"total", 50},
                                                     {"refund_cash", 20},
                                                     {"due_reduction", 20},
                                                     {"is_posted", 0},
                                                     {"company_id", 1},
                                                     {"fiscal_year_id", 1}});
                   }},
        RecordCase{"ENTRIES_INSIDE_FISCAL_YEAR", "",
                   [](Audit& a, int) {
                       // One day before the year begins, on a balanced entry, so the date is what
                       // is wrong.
                       a.entry({{a.defaults()["cash"], 5, 0}, {a.defaults()["bank"], 0, 5}}, "TEST",
                               0, "2024-12-31");
                   }},
        RecordCase{"UNIQUE_DOCUMENT_NUMBERS", "duplicate_document_numbers",
                   [](Audit& a, int i) {
                       // Every number is used twice and differs from the other pairs, which makes
                       // 25 repeated numbers.
                       sale(a, {{"invoice_number", i}, {"is_posted", 0}});
                       sale(a, {{"invoice_number", i}, {"is_posted", 0}});
                   }},
        RecordCase{
            "NO_NEGATIVE_INVENTORY", "negative_inventory_items",
            [](Audit& a, int) {
                // Two hundredths below zero, just past the -0.01 that is still let through.
                a.insertRow("items", {{"name", "صنف"}, {"quantity", -0.02}, {"company_id", 1}});
            }},
        RecordCase{"PAYMENT_RECORDS_MATCH", "payment_record_mismatches",
                   [](Audit& a, int) {
                       // Cash of 10 on the invoice with no payment row to match it.
                       sale(a, {{"cash", 10}, {"is_posted", 0}});
                   }}),
    [](const ::testing::TestParamInfo<RecordCase>& test) {
        // Test names in GoogleTest should not contain underscores, so they are removed; the codes
        // must still differ from each other without them.
        return QString(test.param.code).remove('_').toStdString();
    });

TEST_F(Audit, RecordChecksKeepToTheirRules) {
    const qint64 cash = accounts["cash"];
    const qint64 bank = accounts["bank"];
    // A sale of no value has a SALE entry without lines; one of value does not.
    const qint64 free = sale(*this, {{"total", 0}, {"is_posted", 1}});
    // An entry without lines is accepted here because the sale's total is 0. The next sale gets
    // the same kind of entry with a total of 50, and that one must be reported.
    entry({}, "SALE", free);
    const qint64 paid = sale(*this, {{"total", 50}, {"account_due", 50}, {"is_posted", 1}});
    const qint64 lineless = entry({}, "SALE", paid);
    // Valid lines at the zero-line bound's edge; an unposted entry outside the year.
    entry({{cash, 0.0002, 0}, {bank, 0, 0.0002}});
    // The date is outside the year, but the entry is unposted, so the date check must pass over
    // it.
    entry({{cash, 5, 0}, {bank, 0, 5}}, "TEST", 0, "2024-01-01", 0);
    // Items at exactly -0.01 are not negative stock.
    insert("items", {{"name", "صنف"}, {"quantity", -0.01}, {"company_id", 1}});
    // A payment of CASH counts as cash; "cash " with a blank counts for nothing.
    const qint64 upper = sale(*this, {{"cash", 10}, {"is_posted", 0}});
    // Type and method are written in a case other than the usual one, and the payment must still
    // match its sale.
    insert("payments", {{"reference_type", "sale"},
                        {"reference_id", upper},
                        {"method", "CASH"},
                        {"amount", 10},
                        {"company_id", 1},
                        {"fiscal_year_id", 1}});
    // Here the blank at the end keeps the payment from matching, so the sale's 10 in cash counts
    // as unpaid by the records.
    const qint64 blank = sale(*this, {{"cash", 10}, {"is_posted", 0}});
    insert("payments", {{"reference_type", "SALE"},
                        {"reference_id", blank},
                        {"method", "cash "},
                        {"amount", 10},
                        {"company_id", 1},
                        {"fiscal_year_id", 1}});

    const AccountingAuditReport report = audit();
    const Rows unbalanced = findingOf(report, "JOURNAL_ENTRY_BALANCE")->actual().value<Rows>();
    // Exactly one row shows both halves of the rule: the lineless entry of the valued sale is
    // there and that of the free sale is not.
    ASSERT_EQ(unbalanced.size(), 1);
    EXPECT_EQ(toInt(unbalanced.first().value("id")), lineless);
    EXPECT_EQ(findingOf(report, "JOURNAL_LINES_VALID")->severity(), AccountingAuditSeverity::pass);
    EXPECT_EQ(findingOf(report, "ENTRIES_INSIDE_FISCAL_YEAR")->severity(),
              AccountingAuditSeverity::pass);
    EXPECT_EQ(findingOf(report, "NO_NEGATIVE_INVENTORY")->severity(),
              AccountingAuditSeverity::pass);
    const Rows mismatches = findingOf(report, "PAYMENT_RECORDS_MATCH")->actual().value<Rows>();
    ASSERT_EQ(mismatches.size(), 1);
    EXPECT_EQ(toInt(mismatches.first().value("id")), blank);
    // The two are the sales with cash of 10, both stored unposted. The unposted journal entry is
    // not a document and does not add to them. The finding carries the plain number where other
    // checks carry rows.
    EXPECT_EQ(toInt(report.metadata().value("unposted_documents")), 2);
    EXPECT_EQ(findingOf(report, "UNPOSTED_DOCUMENTS")->actual().toLongLong(), 2);
}

TEST_F(Audit, DocumentNumbersRepeatOnlyWithinOneBranch) {
    // Added at start-up by the branch context, which this fixture does not run.
    if (!database()
             .db()
             .rawQuery("SELECT 1 FROM pragma_table_info('sales_invoices') WHERE name = "
                       "'branch_id'")
             .size()) {
        // SQLite refuses to add a column that exists, hence the look at the table's columns first.
        database().db().execute("ALTER TABLE sales_invoices ADD COLUMN branch_id TEXT");
    }
    sale(*this, {{"invoice_number", 7}, {"branch_id", "north"}, {"is_posted", 0}});
    sale(*this, {{"invoice_number", 7}, {"branch_id", "south"}, {"is_posted", 0}});
    EXPECT_EQ(findingOf(audit(), "UNIQUE_DOCUMENT_NUMBERS")->severity(),
              AccountingAuditSeverity::pass);
    // A third sale repeats the number inside one branch. The two before it, in different branches,
    // had to pass, so this row alone makes the difference.
    sale(*this, {{"invoice_number", 7}, {"branch_id", "south"}, {"is_posted", 0}});
    const Rows rows = findingOf(audit(), "UNIQUE_DOCUMENT_NUMBERS")->actual().value<Rows>();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value("branch_id").toString(), "south");
    // In these rows "total" is how many documents share the number, not an amount of money.
    EXPECT_EQ(toInt(rows.first().value("total")), 2);
}

TEST_F(Audit, AssetsOfTheOpeningSetupAreNeitherUnpostedNorShortOfPayment) {
    database().db().execute(
        "CREATE TABLE IF NOT EXISTS opening_setup_records (id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "record_type TEXT, linked_table TEXT, linked_id INTEGER, status TEXT, company_id INTEGER, "
        "fiscal_year_id INTEGER)");
    // Nothing is paid and nothing is due on a cost of 1000, so by the ordinary rule the row is
    // short by all of it. The same row is inserted twice, so the set-up record alone tells the two
    // assets apart.
    const Row asset{{"name", "ثلاجة"},  {"cost", 1000},    {"total", 1000},      {"cash", 0},
                    {"account_due", 0}, {"company_id", 1}, {"fiscal_year_id", 1}};
    const qint64 opening = insert("assets", asset);
    // The record points at the asset by table name and id; this link is what excuses it from the
    // due check.
    insert("opening_setup_records", {{"record_type", "ASSET"},
                                     {"linked_table", "assets"},
                                     {"linked_id", opening},
                                     {"status", "POSTED"},
                                     {"company_id", 1},
                                     {"fiscal_year_id", 1}});
    const qint64 other = insert("assets", asset);
    const Rows rows = findingOf(audit(), "DUE_MISMATCH_ASSETS")->actual().value<Rows>();
    // The asset without a set-up record is reported and the linked one is not.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(toInt(rows.first().value("id")), other);
}

TEST_F(Audit, APartysLedgerCountsEachAccountOnce) {
    const qint64 shared =
        insert("accounts", {{"name", "ذمة زبون - مشترك"}, {"type", "ASSET"}, {"company_id", 1}});
    for (int customer = 1; customer <= 2; ++customer) {
        // Both customers are tied to one account. Joining lines to these rows directly would count
        // the 100 once for each customer and give 200.
        insert("entity_accounts", {{"entity_type", "customer"},
                                   {"entity_id", customer},
                                   {"account_id", shared},
                                   {"company_id", 1}});
    }
    entry({{shared, 100, 0}, {accounts["sales_rev"], 0, 100}});
    EXPECT_DOUBLE_EQ(audit().total(kAuditTotalLabels.at(18)), 100);
}

TEST_F(Audit, ASaleCommittedDuringTheRunIsInNoneOfItsFigures) {
    entry({{accounts["cash"], 100, 0}, {accounts["sales_rev"], 0, 100}});
    QList<AuditProgress> steps;
    // The callback runs inside the audit, between its steps. At the first step it writes a sale of
    // 50, after some figures have been read and before others, so figures read from the live
    // tables would disagree: 100 in one place, 150 in another.
    const AccountingAuditReport report = audit([&](const AuditProgress& step) {
        steps.append(step);
        if (step.done == 1) {
            entry({{accounts["cash"], 50, 0}, {accounts["sales_rev"], 0, 50}});
        }
    });
    EXPECT_DOUBLE_EQ(report.total(kAuditTotalLabels.at(0)), 100);   // read before the sale
    EXPECT_DOUBLE_EQ(report.total(kAuditTotalLabels.at(10)), 100);  // read after it
    EXPECT_DOUBLE_EQ(report.total(kAuditTotalLabels.at(39)), 100);
    ASSERT_FALSE(steps.isEmpty());
    // The last report of progress must reach the announced total, or a progress display would stop
    // short of its end.
    EXPECT_EQ(steps.last().done, steps.last().total);
    // A new run sees the sale, 100 + 50 = 150, which proves it was really stored and that the
    // first run left it out.
    EXPECT_DOUBLE_EQ(audit().total(kAuditTotalLabels.at(10)), 150);
}

TEST_F(Audit, OwnersSharesAndMovements) {
    createOwnersTables();
    struct Case {
        const char* name;
        QList<std::pair<double, int>> owners;  // share, active
        QString code;
        QString detailsStart;
    };
    // The cent decides here as well: 100.005 counts as 100, while 100.02 and 99.98 do not. In the
    // first case the inactive 25 must be left out, or the sum would be 125. With no active owner
    // there is no sum to judge and a code of its own is expected.
    const Case cases[] = {
        {"60 and 40 with an inactive 25",
         {{60, 1}, {40, 1}, {25, 0}},
         "PARTNER_SHARES_100",
         kShares100Details},
        {"100.005", {{100.005, 1}}, "PARTNER_SHARES_100", kShares100Details},
        {"100.02", {{100.02, 1}}, "PARTNER_SHARES_OVER_100", kSharesOver100.arg("100.02")},
        {"99.98", {{99.98, 1}}, "PARTNER_SHARES_NOT_100", kSharesNot100.arg("99.98")},
        {"all inactive", {{50, 0}}, "NO_ACTIVE_PARTNERS", kNoActivePartnersDetails},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        database().db().execute("DELETE FROM partners");
        for (const auto& [share, active] : c.owners) {
            owner("شريك", share, active);
        }
        const AccountingAuditReport report = audit();
        const AccountingAuditFinding* finding = findingOf(report, c.code);
        ASSERT_NE(finding, nullptr) << codes(report).join(' ').toStdString();
        // Compared by its beginning, so the details may go on after the message.
        EXPECT_TRUE(finding->details().startsWith(c.detailsStart))
            << finding->details().toStdString();
        // Inactive owners are left out of the share sum but still have their row in the report.
        EXPECT_EQ(report.partners().size(), c.owners.size());
    }

    // A contribution of 1000 and a withdrawal of 200 recorded on both sides;
    // opening capital under another kind of entry counts only in the balance.
    database().db().execute("DELETE FROM partners");
    const qint64 capital = equityAccount("رأس مال - أ");
    const qint64 withdrawals = equityAccount("مسحوبات - أ");
    const qint64 id = owner("أ", 100, 1, capital, withdrawals);
    // Lower case on purpose beside the upper case of the next movement; both must be counted for
    // the net of 800.
    movement(id, "capital_contribution", 1000);
    movement(id, "WITHDRAWAL", 200);
    entry({{accounts["cash"], 1000, 0}, {capital, 0, 1000}}, "PARTNER_TRANSACTION", 1);
    entry({{withdrawals, 200, 0}, {accounts["cash"], 0, 200}}, "PARTNER_TRANSACTION", 2);
    entry({{accounts["inventory"], 300, 0}, {capital, 0, 300}}, "OPENING_SETUP", 1);
    // The one income of the period, with no cost against it, so the result is 80 and an owner of
    // 100 percent is due all of it.
    entry({{accounts["cash"], 80, 0}, {accounts["sales_rev"], 0, 80}});
    const AccountingAuditReport report = audit();
    ASSERT_EQ(report.partners().size(), 1);
    const Row& row = report.partners().first();
    EXPECT_EQ(row.columns(),
              (QStringList{"id", "name", "active", "ownership_percent", "capital_balance",
                           "withdrawals_balance", "net_equity", "transaction_net",
                           "journal_transaction_net", "difference", "period_result_share"}));
    // The balance takes in every entry on the capital account, 1000 + 300 = 1300. The journal's
    // movement net below leaves out the opening 300 and gives 1000 - 200 = 800, equal to the
    // recorded movements, so the difference is 0.
    EXPECT_DOUBLE_EQ(row.value("capital_balance").toDouble(), 1300);
    EXPECT_DOUBLE_EQ(row.value("withdrawals_balance").toDouble(), 200);
    EXPECT_DOUBLE_EQ(row.value("transaction_net").toDouble(), 800);
    EXPECT_DOUBLE_EQ(row.value("journal_transaction_net").toDouble(), 800);
    EXPECT_DOUBLE_EQ(row.value("difference").toDouble(), 0);
    EXPECT_DOUBLE_EQ(row.value("period_result_share").toDouble(), 80);
    EXPECT_EQ(findingOf(report, "PARTNER_LEDGER_MATCH")->severity(), AccountingAuditSeverity::pass);
    EXPECT_DOUBLE_EQ(report.total(kAuditPartnerTotalLabels.at(4)), 80);

    // Without the movements table every movement net is 0 and no match is made.
    database().db().execute("DROP TABLE partner_transactions");
    const AccountingAuditReport without = audit();
    // The journal still shows 800 while the movements now count as 0, so the row carries the whole
    // 800 as difference. The match is then expected to be absent, not failed, since there is
    // nothing to compare with.
    EXPECT_DOUBLE_EQ(without.partners().first().value("difference").toDouble(), 800);
    EXPECT_EQ(findingOf(without, "PARTNER_LEDGER_MATCH"), nullptr);
}

TEST(AuditReport, StatusCountsAndJsonValues) {
    using S = AccountingAuditSeverity;
    // Builds a report by hand without a database, so status and output forms are tested apart from
    // the checks.
    const auto report = [](QList<AccountingAuditFinding> findings, AuditTotals totals = {}) {
        return AccountingAuditReport({kGeneratedAt, 1, 1, "x", totals, {}, findings, {}});
    };
    const AccountingAuditReport passed =
        report({{"A", "a", "d", S::pass}, {"B", "b", "d", S::info}});
    EXPECT_EQ(passed.status(), AccountingAuditReport::Status::passed);
    // The informational finding falls under none of the three counts, so two findings give a sum
    // of 1, and it does not keep the report from passing.
    EXPECT_EQ(passed.passCount() + passed.warningCount() + passed.failureCount(), 1);
    EXPECT_TRUE(passed.toArabicText().contains("\n" + kReportResult.arg(kReportPassed) + "\n"));
    const AccountingAuditReport failed = report(
        {{"A", "a", "d", S::warning}, {"B", "b", "d", S::failure}}, {{"x", 1234.5}, {"y", 0}});
    // One failure settles the status, whatever warnings stand beside it.
    EXPECT_EQ(failed.toJson()["status"], "FAILED");
    EXPECT_TRUE(failed.toArabicText().contains(kReportResult.arg(kReportFailed)));
    const QString json = failed.toPrettyJson();
    EXPECT_TRUE(json.contains("\"x\": 1234.5,")) << json.toStdString();
    // A whole number keeps its decimal part in the JSON, 0.0 and not 0. The newline right after it
    // also shows that the last total has no comma.
    EXPECT_TRUE(json.contains("\"y\": 0.0\n"));
    // A finding made without an expected value still writes the key, with null.
    EXPECT_TRUE(json.contains("\"expected\": null,"));
    // The Arabic text uses two decimals for the same totals, so 1234.5 becomes 1234.50 there while
    // the JSON leaves it as it is.
    EXPECT_TRUE(failed.toArabicText().contains("\nx: 1234.50\ny: 0.00\n"));
}

}  // namespace
}  // namespace wexa
