/*
 * Checks balances, statements and the liquidity snapshot that the treasury service derives from
 * journal lines. SetUp creates the default accounts and keeps their ids by key. Each test then
 * writes entries straight into the tables, because the cases need data such as NULL posting flags,
 * unreadable dates and one-sided entries. The service is read afterwards and compared with sums
 * worked out by hand.
 */
#include "ledger/treasury_service.h"
#include "ledger/payment_accounts_service.h"
#include "ledger_fixture.h"
#include "support/values.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

class Treasury : public test::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        accounts = inTx(
            [&](Transaction& tx) { return accounting().ensureDefaultAccountsTx(tx, context()); });
    }
    // An entry written as stored data may hold it, unchecked.
    qint64 entry(const QString& date, const QVariant& isPosted, qint64 fiscalYear,
                 const QList<std::tuple<qint64, double, double>>& entryLines) {
        const qint64 id = insert("journal_entries", {{"date", date},
                                                     {"description", "حركة " + date},
                                                     {"reference_type", "TEST"},
                                                     {"reference_id", ++reference},
                                                     {"is_posted", isPosted},
                                                     {"company_id", 1},
                                                     {"fiscal_year_id", fiscalYear}});
        for (const auto& [account, debit, credit] : entryLines) {
            insert("journal_lines", {{"journal_entry_id", id},
                                     {"account_id", account},
                                     {"debit", debit},
                                     {"credit", credit},
                                     {"company_id", QVariant()},
                                     {"fiscal_year_id", fiscalYear}});
        }
        return id;
    }
    TreasuryService& treasury() { return TreasuryService::instance(); }

    DefaultAccounts accounts;
    qint64 reference = 0;
};

// Of the four entries the first and last count: 100 - 20 = 80. The snapshot keeps debit and credit
// as separate sums. Account id 0 gives a zero balance and no movements instead of an error.
TEST_F(Treasury, OnlyPostedLinesOfTheCurrentYearCount) {
    const qint64 cash = accounts["cash"];
    entry("2024-01-01", QVariant(), 1, {{cash, 100, 0}});  // NULL counts as posted
    entry("2024-01-02", 0, 1, {{cash, 50, 0}});            // not posted
    entry("2024-01-03", 1, 2, {{cash, 30, 0}});            // another fiscal year
    entry("2024-01-04", 1, 1, {{cash, 0, 20}});
    EXPECT_DOUBLE_EQ(treasury().loadAccountBalance(cash), 80);
    EXPECT_EQ(treasury().loadMovements(cash).size(), 2);
    const TreasurySnapshot snapshot = treasury().loadSnapshot();
    EXPECT_EQ(snapshot.cashAccountId, cash);
    EXPECT_DOUBLE_EQ(snapshot.cashDebit, 100);
    EXPECT_DOUBLE_EQ(snapshot.cashCredit, 20);
    EXPECT_DOUBLE_EQ(snapshot.totalLiquidity(), 80);
    EXPECT_DOUBLE_EQ(treasury().loadAccountBalance(0), 0);
    EXPECT_TRUE(treasury().loadMovements(0).isEmpty());
}

// Balances build up from the oldest line and are then shown newest first: 2, then 2 + 5 = 7, 7 +
// 10 = 17, 17 + 3 = 20 and 20 - 1 = 19. The cash line inside the third entry belongs to another
// account and must not appear.
TEST_F(Treasury, StatementIsNewestFirstWithRunningBalance) {
    const qint64 bank = accounts["bank"];
    // Within a day the later entry comes first, whatever time a stamp names:
    // a 10:00 receipt before a later sale dated by its day alone.
    entry("2024-01-02T10:00:00", 1, 1, {{bank, 10, 0}});
    entry("2024-01-01", 1, 1, {{bank, 5, 0}});
    entry("2024-01-02", 1, 1, {{bank, 3, 0}, {accounts["cash"], 0, 2}, {bank, 0, 1}});
    entry("غير صالح", 1, 1, {{bank, 2, 0}});
    const QList<TreasuryMovement> movements = treasury().loadMovements(bank);
    const QList<std::tuple<QString, double, double, double>> expected = {
        {"2024-01-02", 0, 1, 19},  // the later line of the later entry first
        {"2024-01-02", 3, 0, 20}, {"2024-01-02T10:00:00", 10, 0, 17}, {"2024-01-01", 5, 0, 7},
        {"غير صالح", 2, 0, 2},  // an unreadable date counts among the oldest
    };
    ASSERT_EQ(movements.size(), expected.size());
    for (int i = 0; i < movements.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [date, debit, credit, balance] = expected[i];
        EXPECT_EQ(movements[i].date, date);
        EXPECT_DOUBLE_EQ(movements[i].debit, debit);
        EXPECT_DOUBLE_EQ(movements[i].credit, credit);
        EXPECT_DOUBLE_EQ(movements[i].runningBalance, balance);
        EXPECT_EQ(movements[i].referenceType, "TEST");
    }
    // The newest row has to agree with the account balance, which is computed by a separate call.
    EXPECT_DOUBLE_EQ(movements.first().runningBalance, treasury().loadAccountBalance(bank));
}

TEST_F(Treasury, SnapshotCountsEachBankAccountOnce) {
    // No bank method: the default bank stands for the banks.
    entry("2024-01-01", 1, 1, {{accounts["bank"], 40, 0}});
    EXPECT_DOUBLE_EQ(treasury().loadSnapshot().bankDebit, 40);

    const qint64 other =
        insert("accounts", {{"name", "بنك ب"}, {"type", "ASSET"}, {"company_id", 1}});
    // Two methods share one account, so summing per method would give 50 in debits instead of 25.
    for (int i = 0; i < 2; ++i) {
        insert("payment_methods", {{"name", "طريقة " + QString::number(i)},
                                   {"account_id", other},
                                   {"company_id", 1},
                                   {"type", "bank"},
                                   {"is_bank", 1}});
    }
    entry("2024-01-02", 1, 1, {{other, 25, 5}});
    TreasurySnapshot snapshot = treasury().loadSnapshot();
    // Once a bank method exists, the default bank no longer stands in. Its 40 is left out until it
    // has a method of its own.
    EXPECT_DOUBLE_EQ(snapshot.bankDebit, 25);
    EXPECT_DOUBLE_EQ(snapshot.bankCredit, 5);

    PaymentAccountsService::instance().ensureDefaults();  // the default bank becomes a method
    snapshot = treasury().loadSnapshot();
    // Both banks now count: 40 + 25 = 65 in debits, less 5 in credits, leaves 60 with no cash
    // movements.
    EXPECT_DOUBLE_EQ(snapshot.bankDebit, 65);
    EXPECT_DOUBLE_EQ(snapshot.totalLiquidity(), 60);
}

// Deleting the accounts makes the ids kept by SetUp stale, so the test reads the new cash id from
// the snapshot. Loading it must rebuild the full set of 22, not just the cash account.
TEST_F(Treasury, SnapshotCreatesMissingDefaultAccounts) {
    database().db().rawDelete("DELETE FROM accounts");
    EXPECT_GT(treasury().loadSnapshot().cashAccountId, 0);
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM accounts")), 22);
}

}  // namespace
}  // namespace wexa
