/*
 * Exercises the owners' side of the ledger: share limits, the accounts kept for an owner, the
 * movements posted to them and the period statement. The tests call the service singleton, then
 * read the stored rows back with raw SQL, so refusals and written data are both checked. SetUp
 * signs the admin in first, because saving an owner or posting a movement is refused without a
 * matching session. An owner must be saved before money is moved, since the save creates the
 * capital and withdrawals accounts that movements post to.
 */
#include "ledger/partner_service.h"
#include "fixtures/expect_failure.h"
#include "fixtures/invariant_fixture.h"
#include "ledger/ledger_texts.h"
#include "ledger/owner_texts.h"
#include "ledger_fixture.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <gtest/gtest.h>

#include <optional>

namespace wexa {
namespace {

using namespace owner_text;

class Partners : public test::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        admin = signInAsAdmin();
    }
    PartnerService& partners() { return PartnerService::instance(); }
    // Without an id the service adds an owner; with one it edits that owner. The padded note and
    // phone must be stored trimmed.
    qint64 save(const QString& name, double percent, bool active = true,
                std::optional<qint64> id = std::nullopt) {
        return partners().savePartner(id, active, name, " 123 ", " ملاحظة ", percent, " 0599 ");
    }
    // Reorders the arguments for addTransaction, which takes the source before the type, and names
    // the admin as actor to match the session.
    void move(qint64 partnerId, const QString& type, double amount,
              const QString& date = "2024-03-01", const QString& source = "cash") {
        partners().addTransaction(date, " حركة ", partnerId, source, type, amount, admin.id);
    }
    Row partnerRow(qint64 id) {
        return database().db().rawQuery("SELECT * FROM partners WHERE id = ?", {id}).value(0);
    }
    qint64 lastMovementId() {
        return toInt(database().db().scalar("SELECT MAX(id) FROM partner_transactions"));
    }
    AppUser admin;
};

// Two active owners hold 60 + 40 = 100. A third active share of 0.00005 gives 100.00005, under the
// 100.0001 limit, while 0.001 gives 100.001 and is refused. The refusal quotes the 100.00 already
// held, not the attempted total. A single share's range is checked for inactive owners too, so
// 100.5 fails.
TEST_F(Partners, SharesOfActiveOwnersMayReachOneHundredWithinTheMargin) {
    save("أحمد", 60);
    save("سالم", 40);
    struct Case {
        const char* name;
        double percent;
        bool active;
        QString refusal;
    };
    const Case cases[] = {
        {"within 100.0001", 0.00005, true, {}},
        {"over the margin", 0.001, true, kSharesTotal.arg("100.00")},
        {"inactive is not counted", 0.001, false, {}},
        {"zero share", 0, true, kShareOutOfRange},
        {"over 100", 100.5, false, kShareOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refusal.isEmpty()) {
            // Saved inside a transaction rolled back by hand is not possible
            // here, so each accepted owner is made inactive again at once.
            const qint64 id = save("ثالث", c.percent, c.active);
            // Passing the id edits the accepted owner instead of adding another, and takes its
            // share out of the active total for the next case.
            save("ثالث", 0.00005, false, id);
        } else {
            EXPECT_TRUE(
                test::failsWith<UserError>([&] { save("ثالث", c.percent, c.active); }, c.refusal));
        }
    }
    // The 10 percent would also break the total, as 100 + 10 = 110, so the name must be checked
    // before the shares.
    EXPECT_TRUE(test::failsWith<UserError>([&] { save("  ", 10); }, kNameRequired));
}

// The check adds the new percentage to what the others hold. Beside the first owner's 60, 35 gives
// 95 and 40 gives 100, but 45 gives 105 and is refused. Were the stored 40 counted too, even the
// drop to 35 would fail at 135.
TEST_F(Partners, AnEditLeavesTheOwnersOwnShareOut) {
    save("أحمد", 60);
    const qint64 other = save("سالم", 40);
    EXPECT_NO_THROW(save("سالم", 35, true, other));
    EXPECT_NO_THROW(save("سالم", 40, true, other));
    EXPECT_TRUE(test::failsWith<UserError>([&] { save("سالم", 45, true, other); },
                                           kSharesTotal.arg("60.00")));
    EXPECT_DOUBLE_EQ(partners().activeOwnershipTotal(other), 60);
    // Inactive and within range, so neither share check refuses it and the unknown id is what
    // fails.
    EXPECT_TRUE(test::failsWith<UserError>([&] { save("سالم", 10, false, 999); }, kNotInCompany));
}

// Account names are built from the trimmed owner name. The owner is linked to them by stored
// account id, so a later rename leaves both the link and the account name alone.
TEST_F(Partners, ASoleOwnerMayHoldTheWholeShareAndIsStoredTrimmedWithBothAccounts) {
    const qint64 id = save("  أحمد  ", 100);
    const Row row = partnerRow(id);
    EXPECT_EQ(toText(row.value("name")), "أحمد");
    EXPECT_EQ(toText(row.value("phone")), "0599");
    EXPECT_EQ(toText(row.value("notes")), "ملاحظة");
    EXPECT_EQ(toInt(row.value("capital_account_id")), account(kCapitalAccount.arg("أحمد")));
    EXPECT_EQ(toInt(row.value("withdrawal_account_id")), account(kWithdrawalsAccount.arg("أحمد")));
    // A rename keeps the accounts made for the first name.
    save("أحمد علي", 100, true, id);
    EXPECT_EQ(toInt(partnerRow(id).value("capital_account_id")),
              account(kCapitalAccount.arg("أحمد")));
}

TEST_F(Partners, EachMovementTypePostsItsTwoLines) {
    const qint64 id = save("أحمد", 100);
    const QString capital = kCapitalAccount.arg("أحمد");
    const QString withdrawals = kWithdrawalsAccount.arg("أحمد");
    struct Case {
        QString type;
        QString source;
        QString storedType;
        QString storedSource;
        test::Posted debit;
        test::Posted credit;
        QString label;
    };
    // Input forms vary: " withdrawal " must be trimmed and upper-cased, and an empty or unknown
    // source becomes CASH. The source picks the bank or cash account in the first two cases.
    // Profit and loss only move value between retained earnings and capital, so there the source
    // is stored but neither cash nor bank is posted to.
    const Case cases[] = {
        {"CAPITAL_CONTRIBUTION",
         "bank",
         "CAPITAL_CONTRIBUTION",
         "BANK",
         {shared_text::kBankAccountName, 500, 0},
         {capital, 0, 500},
         kCapitalContributionLabel},
        {" withdrawal ",
         "",
         "WITHDRAWAL",
         "CASH",
         {withdrawals, 500, 0},
         {shared_text::kCashBoxShortName, 0, 500},
         kWithdrawalLabel},
        {"PROFIT_DISTRIBUTION",
         "other",
         "PROFIT_DISTRIBUTION",
         "CASH",
         {kRetainedEarningsAccount, 500, 0},
         {capital, 0, 500},
         kProfitDistributionLabel},
        {"LOSS_ALLOCATION",
         "BANK",
         "LOSS_ALLOCATION",
         "BANK",
         {capital, 500, 0},
         {kRetainedEarningsAccount, 0, 500},
         kLossAllocationLabel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedType.toStdString());
        move(id, c.type, 500, "2024-03-01", c.source);
        const qint64 movement = lastMovementId();
        const Row row = database()
                            .db()
                            .rawQuery("SELECT * FROM partner_transactions WHERE id = ?", {movement})
                            .value(0);
        EXPECT_EQ(toText(row.value("transaction_type")), c.storedType);
        EXPECT_EQ(toText(row.value("payment_source")), c.storedSource);
        EXPECT_EQ(toText(row.value("notes")), "حركة");
        EXPECT_EQ(lines("PARTNER_TRANSACTION", movement),
                  (std::vector<test::Posted>{c.debit, c.credit}));
        EXPECT_EQ(toText(database().db().scalar(
                      "SELECT description FROM journal_entries WHERE reference_type = "
                      "'PARTNER_TRANSACTION' AND reference_id = ?",
                      {movement})),
                  owner_text::kEntry.arg("أحمد", c.label));
        EXPECT_EQ(PartnerService::transactionTypeLabel(c.type), c.label);
    }
    EXPECT_EQ(PartnerService::transactionTypeLabel("OTHER"), "OTHER");
    const Row listed = partners().listPartners().value(0);
    // Capital: +500 +500 -500; withdrawals 500.
    EXPECT_DOUBLE_EQ(toDouble(listed.value("capital_balance")), 500);
    EXPECT_DOUBLE_EQ(toDouble(listed.value("withdrawals_balance")), 500);
    EXPECT_DOUBLE_EQ(toDouble(listed.value("current_balance")), 0);
    expectAllEntriesBalanced();
    test::expectInvariantsHold();
}

// Each case breaks one input so that its own refusal shows; the counts at the end prove that
// nothing was left half written.
TEST_F(Partners, AMovementIsRefusedBeforeAnythingIsWritten) {
    const qint64 id = save("أحمد", 50);
    struct Case {
        const char* name;
        qint64 partner;
        QString type;
        double amount;
        QString date;
        QString refusal;
    };
    // A date needs two-digit parts and a month and day in range, so the well-shaped 2024-13-01 is
    // refused like 2024-3-01.
    const Case cases[] = {
        {"zero amount", id, "WITHDRAWAL", 0, "2024-03-01", owner_text::kAmountNotPositive},
        {"unknown type", id, "GIFT", 10, "2024-03-01", kInvalidMovementType},
        {"one-digit month", id, "WITHDRAWAL", 10, "2024-3-01", ledger_text::kDateFormRefusal},
        {"month 13", id, "WITHDRAWAL", 10, "2024-13-01", ledger_text::kDateFormRefusal},
        {"day 40", id, "WITHDRAWAL", 10, "2024-01-40", ledger_text::kDateFormRefusal},
        {"unknown owner", 999, "WITHDRAWAL", 10, "2024-03-01", kNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(test::failsWith<UserError>([&] { move(c.partner, c.type, c.amount, c.date); },
                                               c.refusal));
    }
    // An owner whose account was removed must be saved again first.
    database().db().rawUpdate("UPDATE partners SET capital_account_id = NULL WHERE id = ?", {id});
    // A withdrawal does not post to capital, yet it is refused: both owner accounts must be
    // present before a movement is posted.
    EXPECT_TRUE(
        test::failsWith<UserError>([&] { move(id, "WITHDRAWAL", 10); }, kAccountsIncomplete));
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM partner_transactions")), 0);
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM journal_entries")), 0);
}

// Sharing accounts would mix the balances of two owners. The first keeps the plain account names,
// and the second gets names that also carry its id.
TEST_F(Partners, OwnersOfOneNameGetSeparateAccountsAndAVanishedAccountIsMadeAgain) {
    const qint64 first = save("أحمد", 50);
    const qint64 second = save("أحمد", 50);
    const Row a = partnerRow(first);
    const Row b = partnerRow(second);
    EXPECT_NE(toInt(a.value("capital_account_id")), toInt(b.value("capital_account_id")));
    EXPECT_EQ(toInt(b.value("capital_account_id")),
              account(ledger_text::kSameNameAccount.arg(kCapitalAccount.arg("أحمد"),
                                                        QString::number(second))));
    EXPECT_EQ(toInt(b.value("withdrawal_account_id")),
              account(ledger_text::kSameNameAccount.arg(kWithdrawalsAccount.arg("أحمد"),
                                                        QString::number(second))));
    // A stored id whose account is gone is found or made again on the next save.
    // Only a database written without foreign keys can hold such an id.
    database().db().execute("PRAGMA foreign_keys = OFF");
    // No account has this id, so SQLite would reject the update with enforcement on. Switching it
    // on again does not recheck stored rows, so the dangling id stays for the save to repair.
    database().db().rawUpdate("UPDATE partners SET withdrawal_account_id = 987654 WHERE id = ?",
                              {first});
    database().db().execute("PRAGMA foreign_keys = ON");
    save("أحمد", 50, true, first);
    EXPECT_EQ(toInt(partnerRow(first).value("withdrawal_account_id")),
              account(kWithdrawalsAccount.arg("أحمد")));
    EXPECT_NO_THROW(move(first, "WITHDRAWAL", 10));
    test::expectInvariantsHold();
}

// Credits on the owner's accounts raise the balance and debits lower it. The January contribution
// forms the opening balance, and the April loss falls after the period.
TEST_F(Partners, TheStatementRunsFromTheBalanceBeforeThePeriod) {
    const qint64 id = save("أحمد", 100);
    // The first owner already holds 100 and a zero share is refused, hence an inactive owner with
    // a tiny share.
    const qint64 other = save("سالم", 0.0001, false);
    move(id, "CAPITAL_CONTRIBUTION", 1000, "2024-01-10");
    move(id, "WITHDRAWAL", 200, "2024-02-05");
    move(id, "PROFIT_DISTRIBUTION", 500, "2024-02-20");
    move(id, "LOSS_ALLOCATION", 50, "2024-04-01");
    move(other, "CAPITAL_CONTRIBUTION", 70, "2024-02-10");
    // An entry of another fiscal year on the owner's capital is not counted.
    const qint64 capital = toInt(partnerRow(id).value("capital_account_id"));
    const qint64 entry = insert("journal_entries", {{"date", "2024-02-15"},
                                                    {"reference_type", "TEST"},
                                                    {"company_id", 1},
                                                    {"fiscal_year_id", 2}});
    insert("journal_lines", {{"journal_entry_id", entry},
                             {"account_id", capital},
                             {"debit", 0},
                             {"credit", 999},
                             {"company_id", 1},
                             {"fiscal_year_id", 2}});
    insert("journal_lines", {{"journal_entry_id", entry},
                             {"account_id", account(shared_text::kCashBoxShortName)},
                             {"debit", 999},
                             {"credit", 0},
                             {"company_id", 1},
                             {"fiscal_year_id", 2}});

    const PartnerStatement statement =
        partners().statement(QDate(2024, 2, 1), id, QDate(2024, 2, 29));
    // Opens at 1000, then 1000 - 200 = 800 and 800 + 500 = 1300. The other year's 999 would appear
    // as a third row if counted.
    EXPECT_DOUBLE_EQ(statement.openingBalance, 1000);
    ASSERT_EQ(statement.rows.size(), 2);
    EXPECT_EQ(toText(statement.rows[0].value("date")), "2024-02-05");
    EXPECT_DOUBLE_EQ(toDouble(statement.rows[0].value("movement")), -200);
    EXPECT_DOUBLE_EQ(toDouble(statement.rows[0].value("running_balance")), 800);
    EXPECT_EQ(toText(statement.rows[1].value("account_name")), kCapitalAccount.arg("أحمد"));
    EXPECT_DOUBLE_EQ(toDouble(statement.rows[1].value("movement")), 500);
    EXPECT_DOUBLE_EQ(toDouble(statement.rows[1].value("running_balance")), 1300);
    EXPECT_DOUBLE_EQ(statement.closingBalance, 1300);
    test::expectInvariantsHold();

    const PartnerStatement empty = partners().statement(QDate(2025, 1, 1), id, QDate(2025, 1, 31));
    EXPECT_TRUE(empty.rows.isEmpty());
    // An empty period still carries what came before it: 1000 - 200 + 500 - 50 = 1250.
    EXPECT_DOUBLE_EQ(empty.closingBalance, 1250);
    EXPECT_TRUE(test::failsWith<UserError>(
        [&] { partners().statement(QDate(2024, 1, 1), 999, QDate(2024, 1, 2)); }, kNotFound));
    database().db().rawUpdate(
        "UPDATE partners SET capital_account_id = NULL, withdrawal_account_id = NULL WHERE id = ?",
        {other});
    // A known owner without accounts gets an empty statement at 0, despite the 70 posted earlier,
    // while an unknown owner is refused.
    const PartnerStatement none =
        partners().statement(QDate(2024, 1, 1), other, QDate(2024, 12, 31));
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_DOUBLE_EQ(none.openingBalance, 0);
}

// The caller passes the actor id, but it must match the session. Saving an owner takes no actor
// and relies on the session alone.
TEST_F(Partners, AMovementNeedsTheSignedInUserToBeTheActor) {
    const qint64 id = save("أحمد", 100);
    EXPECT_THROW(
        partners().addTransaction("2024-03-01", "", id, "CASH", "WITHDRAWAL", 10, admin.id + 100),
        UserError);
    auth().clearSession();
    EXPECT_THROW(save("سالم", 10), UserError);
}

}  // namespace
}  // namespace wexa
