// The account totals kept by the journal's triggers against the balance the
// posted lines give, through every kind of change a writer (or a merge of
// pulled rows) can make, and their rebuild at the start.
#include "db/account_balances.h"
#include "context/tenant_database.h"
#include "integrity/invariant_checker.h"
#include "ledger/treasury_service.h"
#include "ledger_fixture.h"
#include "support/values.h"

#include <gtest/gtest.h>

#include <random>

namespace wexa {
namespace {

// Both the fixed cases and the random edits put lines on ids 9001 to 9005, the range
// expectBalancesAgree walks. A line on an account outside it would go unchecked, so widen the
// count along with the data.
constexpr qint64 kFirstAccount = 9001;
constexpr int kAccounts = 5;

class AccountBalances : public test::LedgerFixture {
protected:
    // The base set-up has to come first, since it prepares the database that db() reaches.
    // Clearing the journal afterwards means a test's sums come from its own rows alone.
    void SetUp() override {
        LedgerFixture::SetUp();
        db().execute("DELETE FROM journal_lines; DELETE FROM journal_entries");
    }

    // Asked of the fixture on each call instead of being kept, because one test closes the
    // database and opens it again halfway.
    DatabaseHandle db() { return database().db(); }

    // The balance as the posted lines give it: each line joined with its
    // entry, posted (NULL counting), line and entry in the company and year,
    // a NULL company or year counting when the value is 1.
    double linesBalance(qint64 account, qint64 company, qint64 year) {
        // The inner join drops lines whose entry is gone, and the scope must hold for line and
        // entry alike: a line of year 2 under an entry of year 1 counts in neither year. In
        // kSmallLedger, account 9001 gives 100.25 - 40 = 60.25 for company 1, year 1, as the line
        // without a company counts there. Each sum has its own COALESCE because SUM over no rows
        // is NULL.
        return toDouble(db().scalar(
            "SELECT COALESCE(SUM(jl.debit), 0) - COALESCE(SUM(jl.credit), 0) "
            "FROM journal_lines jl JOIN journal_entries je ON je.id = jl.journal_entry_id "
            "WHERE jl.account_id = ?1 "
            "AND (jl.company_id = ?2 OR (jl.company_id IS NULL AND ?2 = 1)) "
            "AND (jl.fiscal_year_id = ?3 OR (jl.fiscal_year_id IS NULL AND ?3 = 1)) "
            "AND COALESCE(je.is_posted, 1) = 1 "
            "AND (je.company_id = ?2 OR (je.company_id IS NULL AND ?2 = 1)) "
            "AND (je.fiscal_year_id = ?3 OR (je.fiscal_year_id IS NULL AND ?3 = 1))",
            {account, company, year}));
    }

    // What the treasury reports with that company and year current.
    double keptBalance(qint64 account, qint64 company, qint64 year) {
        // loadAccountBalance takes no company or year, so the settings row is switched before it
        // is asked. The switch is not undone: after expectBalancesAgree, company 2 and year 2 stay
        // current.
        db().execute(
            "UPDATE app_settings SET current_company_id = ?, current_fiscal_year_id = ? "
            "WHERE id = 1",
            {company, year});
        return TreasuryService::instance().loadAccountBalance(account);
    }

    // Every account in every company and year the fixtures use.
    void expectBalancesAgree() {
        // Five accounts in four scopes make 20 comparisons. EXPECT lets the walk go on after a
        // mismatch, and the trace names the account, company and year it belongs to.
        for (qint64 account = kFirstAccount; account < kFirstAccount + kAccounts; ++account) {
            for (const auto& [company, year] :
                 {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}, std::pair{2, 2}}) {
                SCOPED_TRACE(QString("account %1, company %2, year %3")
                                 .arg(account)
                                 .arg(company)
                                 .arg(year)
                                 .toStdString());
                // The two sides may add the same amounts in a different order, and doubles then
                // need not agree to the last bit. The tolerance is far below a cent, so a missed
                // line of one cent still shows.
                EXPECT_NEAR(keptBalance(account, company, year),
                            linesBalance(account, company, year), 1e-6);
            }
        }
    }

    // Keeps the messages about account balances and drops the rest, since the edits here leave
    // unbalanced entries and orphaned lines that other rules may well report.
    QStringList balanceViolations() {
        // The checker is given the file's path, not this connection, so what still stands in the
        // write-ahead log is first moved into the database file.
        db().execute("PRAGMA wal_checkpoint(TRUNCATE)");
        QStringList found;
        for (const QString& violation : checkTenantInvariants(database().databasePath())) {
            if (violation.startsWith("account balance")) {
                found.append(violation);
            }
        }
        return found;
    }
};

// Two posted entries of company 1, year 1, and one line whose company is NULL.
const char* const kSmallLedger =
    "INSERT INTO journal_entries (id, is_posted, company_id, fiscal_year_id) VALUES "
    "(1, 1, 1, 1), (2, NULL, 1, 1);"
    "INSERT INTO journal_lines (id, journal_entry_id, account_id, debit, credit, company_id, "
    "fiscal_year_id) VALUES (1, 1, 9001, 100.25, 0, 1, 1), (2, 1, 9002, 0, 100.25, 1, 1), "
    "(3, 2, 9001, 0, 40, NULL, 1), (4, 2, 9003, 40, 0, 1, 1);";

TEST_F(AccountBalances, EachKindOfChangeKeepsTheBalancesOfThePostedLines) {
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"nothing changed", ""},
        {"a line added",
         "INSERT INTO journal_lines (journal_entry_id, account_id, debit, credit, "
         "company_id, fiscal_year_id) VALUES (1, 9004, 7.5, 0, 1, 1)"},
        {"an amount changed", "UPDATE journal_lines SET debit = 80.1 WHERE id = 1"},
        {"an amount made NULL", "UPDATE journal_lines SET credit = NULL WHERE id = 3"},
        {"a line moved to another account",
         "UPDATE journal_lines SET account_id = 9005 WHERE id = 2"},
        {"a line moved to an unposted entry",
         "INSERT INTO journal_entries (id, is_posted, company_id, fiscal_year_id) VALUES (3, 0, 1, "
         "1); UPDATE journal_lines SET journal_entry_id = 3 WHERE id = 4"},
        {"a line moved to another year",
         "UPDATE journal_lines SET fiscal_year_id = 2 WHERE id = 1"},
        {"a line's company made NULL", "UPDATE journal_lines SET company_id = NULL WHERE id = 2"},
        {"a line deleted", "DELETE FROM journal_lines WHERE id = 1"},
        {"an entry unposted", "UPDATE journal_entries SET is_posted = 0 WHERE id = 1"},
        {"an entry unposted and posted again",
         "UPDATE journal_entries SET is_posted = 0 WHERE id = 2; "
         "UPDATE journal_entries SET is_posted = NULL WHERE id = 2"},
        {"an entry moved to another company",
         "UPDATE journal_entries SET company_id = 2 WHERE id = 1"},
        {"an entry's year made NULL",
         "UPDATE journal_entries SET fiscal_year_id = NULL WHERE id = 2"},
        {"an entry deleted, its lines left behind", "DELETE FROM journal_entries WHERE id = 1"},
        {"an entry's id changed", "UPDATE journal_entries SET id = 7 WHERE id = 2"},
        {"lines that arrive before their entry",
         "INSERT INTO journal_lines (journal_entry_id, account_id, debit, credit, company_id, "
         "fiscal_year_id) VALUES (5, 9004, 3, 0, 1, 1), (5, 9005, 0, 3, 1, 1); "
         "INSERT INTO journal_entries (id, is_posted, company_id, fiscal_year_id) VALUES (5, 1, 1, "
         "1)"},
        {"a line without an account", "UPDATE journal_lines SET account_id = NULL WHERE id = 4"},
        {"everything deleted", "DELETE FROM journal_entries; DELETE FROM journal_lines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The kept totals are not reset by hand: these deletes have to bring them back to nothing
        // through the triggers, whatever the last case left, orphaned lines included. A remainder
        // would show up in the next case.
        db().execute("DELETE FROM journal_lines; DELETE FROM journal_entries");
        db().execute(kSmallLedger);
        // The first case has no statement and compares the starting ledger as it was inserted.
        if (*c.sql) {
            db().execute(c.sql);
        }
        expectBalancesAgree();
    }
    // The last case has emptied the journal, and the count of zero below depends on that. A case
    // added after it would have to leave no lines either.
    EXPECT_TRUE(balanceViolations().isEmpty()) << balanceViolations().join('\n').toStdString();
    // No row is left behind for lines that are gone.
    EXPECT_EQ(toInt(db().scalar("SELECT COUNT(*) FROM account_balances")), 0);
}

// A ledger written and rewritten at random, in the order and shape no
// writer of the application uses but a careless tool or a merge might.
TEST_F(AccountBalances, RandomEditsOfALedgerKeepEveryBalance) {
    // The fixed seed makes a failure repeatable with the same standard library; another library
    // may map the draws differently. Values inside braces are evaluated from left to right, so the
    // draws in the argument lists below have a settled order too.
    std::mt19937 random(29);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // NULL in one draw of five, otherwise 1 or 2 alike. As NULL counts as 1, about three rows in
    // five fall under 1.
    const auto scope = [&] { return pick(0, 4) == 0 ? QVariant() : QVariant(pick(1, 2)); };
    // Whole cents from 0 to 5000.00; a draw of 123456 gives 1234.56.
    const auto amount = [&] { return pick(0, 500000) / 100.0; };
    // Ordering by id makes the same offset name the same line in a repeated run. An offset past
    // the last line finds no row.
    const auto anyLine = [&] {
        return db().scalar("SELECT id FROM journal_lines ORDER BY id LIMIT 1 OFFSET ?",
                           {pick(0, 60)});
    };
    // The id is drawn whether or not such an entry exists, which is how lines come to stand under
    // missing entries.
    const auto anyEntry = [&] { return QVariant(pick(1, 60)); };
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // 150 edits share one transaction and the balances are compared after it ends. The ledger
        // is not cleared between rounds, so later rounds edit what earlier ones left.
        inTx([&](Transaction& tx) {
            for (int step = 0; step < 150; ++step) {
                // One in six is unposted, a quarter of the others NULL, the rest 1. It is drawn at
                // every step, even for edits that don't use it.
                const QVariant posted = pick(0, 5) == 0   ? QVariant(0)
                                        : pick(0, 3) == 0 ? QVariant()
                                                          : QVariant(1);
                switch (pick(0, 9)) {
                    case 0:
                    case 1:
                        // When the drawn id is taken, OR IGNORE skips the row, and the totals must
                        // not move.
                        tx.execute(
                            "INSERT OR IGNORE INTO journal_entries (id, is_posted, company_id, "
                            "fiscal_year_id) VALUES (?, ?, ?, ?)",
                            {anyEntry(), posted, scope(), scope()});
                        break;
                    case 2:
                    case 3:
                        tx.execute(
                            "INSERT INTO journal_lines (journal_entry_id, account_id, debit, "
                            "credit, company_id, fiscal_year_id) VALUES (?, ?, ?, ?, ?, ?)",
                            {anyEntry(), kFirstAccount + pick(0, kAccounts - 1), amount(), amount(),
                             scope(), scope()});
                        break;
                    case 4:
                        tx.execute("UPDATE journal_lines SET debit = ?, credit = ? WHERE id = ?",
                                   {amount(), amount(), anyLine()});
                        break;
                    case 5:
                        // Account and entry change in one statement, so the amount must leave the
                        // old account under the old entry's terms and reach the new one under the
                        // new entry's.
                        tx.execute(
                            "UPDATE journal_lines SET account_id = ?, journal_entry_id = ? "
                            "WHERE id = ?",
                            {kFirstAccount + pick(0, kAccounts - 1), anyEntry(), anyLine()});
                        break;
                    case 6:
                        tx.execute(
                            "UPDATE journal_lines SET company_id = ?, fiscal_year_id = ? "
                            "WHERE id = ?",
                            {scope(), scope(), anyLine()});
                        break;
                    case 7:
                        tx.execute(
                            "UPDATE journal_entries SET is_posted = ?, company_id = ?, "
                            "fiscal_year_id = ? WHERE id = ?",
                            {posted, scope(), scope(), anyEntry()});
                        break;
                    case 8:
                        tx.execute("DELETE FROM journal_lines WHERE id = ?", {anyLine()});
                        break;
                    default:
                        // Lines stay behind and stop counting. A later insert that draws the same
                        // id makes them count again, under the new entry's company, year and
                        // posted state.
                        tx.execute("DELETE FROM journal_entries WHERE id = ?", {anyEntry()});
                        break;
                }
            }
        });
        expectBalancesAgree();
    }
    EXPECT_TRUE(balanceViolations().isEmpty()) << balanceViolations().join('\n').toStdString();
}

TEST_F(AccountBalances, TheStartRebuildsTotalsThatAreMissingOrOutOfStep) {
    db().execute(kSmallLedger);
    // A writer that went around the triggers: the kept totals miss its line.
    db().execute("DROP TRIGGER trg_account_balances_line_insert");
    db().execute(
        "INSERT INTO journal_lines (journal_entry_id, account_id, debit, credit, "
        "company_id, fiscal_year_id) VALUES (1, 9001, 12, 0, 1, 1)");
    // The kept total stays at 60.25 while the lines give 72.25. One account in one scope is off,
    // hence the single violation expected next.
    EXPECT_NEAR(keptBalance(9001, 1, 1) + 12, linesBalance(9001, 1, 1), 1e-9);
    EXPECT_EQ(balanceViolations().size(), 1);

    // Opening the database again must repair the total, as nothing else here touches it before the
    // comparison.
    AppDatabase::instance().close();
    openTenantDatabase();
    expectBalancesAgree();
    EXPECT_TRUE(balanceViolations().isEmpty());
    EXPECT_FALSE(ensureAccountBalances(db()));  // in step: nothing rewritten

    // The triggers on the journal tables outlive this table, so a rebuild has to cope with
    // triggers that are already there.
    db().execute("DROP TABLE account_balances");
    EXPECT_TRUE(ensureAccountBalances(db()));
    expectBalancesAgree();
    // The rebuilt triggers keep it from then on.
    db().execute("UPDATE journal_entries SET is_posted = 0 WHERE id = 1");
    // Entry 1 holds the 100.25 and the 12, so with it unposted 9001 falls to -40, the line of
    // entry 2.
    expectBalancesAgree();
}

}  // namespace
}  // namespace wexa
