/*
 * Checks the accounting screens' logic in two layers. The plain tests build account rows, users
 * and dates in memory and pass them to the tree, filter and hub code, so they need no database.
 * The LedgerReadsTest cases insert accounts, entries and lines for company 1 and read them back as
 * balances, a summary or a statement; one passes the balances on to the same tree builder. The
 * last case drives the balances logic through its signals and has to run the event loop until the
 * load ends.
 */
#include "screens/accounting/account_ledger.h"
#include "screens/accounting/account_tree_logic.h"
#include "screens/accounting/accounting_texts.h"
#include "screens/accounting/accounts_balances_logic.h"
#include "screens/accounting/hub_logic.h"

#include "ledger/ledger_fixture.h"
#include "support/money.h"
#include "support/shared_texts.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using namespace accounting_text;

// Builds one balance row in memory. Only id, type and parent must be given; an empty name is
// replaced by one made from the id, so rows stay distinct by name.
AccountBalanceRow account(qint64 id, const QString& type, std::optional<qint64> parent,
                          const QString& code = {}, double debit = 0, double credit = 0,
                          const QString& name = {}) {
    AccountBalanceRow row;
    row.id = id;
    row.type = type;
    row.parentId = parent;
    row.code = code;
    row.debit = debit;
    row.credit = credit;
    row.name = name.isEmpty() ? QStringLiteral("حساب %1").arg(id) : name;
    return row;
}

// Keeps the order of the rows, so one comparison checks both which accounts are listed and where
// they stand.
QList<qint64> idsOf(const AccountBalanceRows& rows) {
    QList<qint64> ids;
    for (const auto& row : rows) {
        ids.append(row.id);
    }
    return ids;
}

// Returns a reference into rows, valid only while that list lives unchanged. An unknown id marks
// the test as failed but does not stop it, so the caller goes on with an empty row.
const AccountBalanceRow& byId(const AccountBalanceRows& rows, qint64 id) {
    for (const auto& row : rows) {
        if (row.id == id) {
            return row;
        }
    }
    // Static because a reference is returned: a local row would be gone before the caller read it.
    static const AccountBalanceRow none;
    ADD_FAILURE() << "no account " << id;
    return none;
}

TEST(AccountTreeTest, RollsBalancesUpEachInItsNaturalSign) {
    // A header sums its children's balances as they are; a non-header parent
    // takes the natural balance of its rolled-up totals.
    const AccountBalanceRows tree = ledger::buildAccountTree({
        account(1, "HEADER", std::nullopt, "1"),
        account(2, "ASSET", 1, "11", 100, 0),
        account(3, "liability", 1, "12", 0, 40),
        account(4, "ASSET", std::nullopt, "2", 10, 0),
        account(5, "LIABILITY", 4, "21", 0, 30),
    });
    // 100 from the asset (100 - 0) plus 40 from the liability (40 - 0). Taking rolled debit less
    // rolled credit instead would give 60.
    EXPECT_DOUBLE_EQ(byId(tree, 1).balance, 140);
    EXPECT_DOUBLE_EQ(byId(tree, 1).rolledDebit, 100);
    EXPECT_DOUBLE_EQ(byId(tree, 1).rolledCredit, 40);
    // The asset's own debit of 10 less the child's credit of 30. Adding the child's natural
    // balance, as a header does, would give 40.
    EXPECT_DOUBLE_EQ(byId(tree, 4).balance, -20);
    EXPECT_EQ(byId(tree, 5).depth, 1);
}

TEST(AccountTreeTest, ListsSiblingsByCodeAsTextThenNameDepthFirst) {
    const AccountBalanceRows tree = ledger::buildAccountTree({
        account(1, "HEADER", std::nullopt, "1"),
        account(2, "ASSET", 1, "2"),
        account(3, "ASSET", 1, "10"),
        account(4, "ASSET", 1, ""),
        account(5, "ASSET", 3, "100"),
        account(6, "ASSET", std::nullopt, "0"),
    });
    // Text order puts the empty code first and "10" before "2", so under account 1 come 4, 3 and
    // 2. Account 5 follows its parent 3 before the sibling 2 is listed, and root 6 leads because
    // "0" sorts before "1".
    EXPECT_EQ(idsOf(tree), (QList<qint64>{6, 1, 4, 3, 5, 2}));
}

TEST(AccountTreeTest, OrphansAndCyclesStayListedWithTheirLines) {
    // 20 names a deleted parent; 31 and 32 are each other's parent with 33
    // below them; 40 is its own parent. Every line must stay in the totals.
    const AccountBalanceRows tree = ledger::buildAccountTree({
        account(20, "ASSET", 99, "5", 7, 0),
        account(32, "ASSET", 31, "7", 5, 0),
        account(31, "ASSET", 32, "6", 3, 0),
        account(33, "ASSET", 32, "8", 2, 0),
        account(40, "EXPENSE", 40, "9", 1, 0),
    });
    // The input names 32 before 31, so the root of the cycle must not depend on which row comes
    // first.
    ASSERT_EQ(idsOf(tree), (QList<qint64>{20, 31, 32, 33, 40}));
    EXPECT_EQ(byId(tree, 20).depth, 0);
    // The cycle is broken at its lowest id, which becomes the root.
    EXPECT_EQ(byId(tree, 31).depth, 0);
    EXPECT_EQ(byId(tree, 32).depth, 1);
    EXPECT_EQ(byId(tree, 33).depth, 2);
    // 31 rolls up its own 3, then 5 from 32 and 2 from 33.
    EXPECT_DOUBLE_EQ(byId(tree, 31).balance, 10);
    EXPECT_EQ(byId(tree, 40).depth, 0);
    EXPECT_DOUBLE_EQ(byId(tree, 40).balance, 1);
    const AccountTreeLogic all(tree);
    // 7 + 5 + 3 + 2 + 1. The total takes each account's own debit; summing the rolled-up ones
    // would count 32 and 33 again under 31.
    EXPECT_DOUBLE_EQ(all.totalDebit(), 18);
}

TEST(AccountTreeTest, NaturalBalanceAndDatesFollowTheirRules) {
    // Revenue and equity take credit less debit, 25 - 10 = 15, whatever the letter case of the
    // type. A header or an empty type takes debit less credit, 10 - 25 = -15.
    EXPECT_DOUBLE_EQ(ledger::naturalBalance("Revenue", 10, 25), 15);
    EXPECT_DOUBLE_EQ(ledger::naturalBalance("equity", 10, 25), 15);
    EXPECT_DOUBLE_EQ(ledger::naturalBalance("HEADER", 10, 25), -15);
    EXPECT_DOUBLE_EQ(ledger::naturalBalance("", 10, 25), -15);
    EXPECT_EQ(dateText(QDate(2024, 3, 5)), "2024-03-05");
    // The year is padded to four digits. Without the zero, a comparison as text would put the year
    // 999 after 2024.
    EXPECT_EQ(dateText(QDate(999, 1, 1)), "0999-01-01");
}

TEST(AccountTreeLogicTest, SearchesCodeNameAndTypeNameAndFiltersByType) {
    // Account 3 stores its type in lower case, yet the LIABILITY filter and a search for the
    // type's shown name must both find it.
    const AccountTreeLogic base({
        account(1, "HEADER", std::nullopt, "2", 0, 0, "Liabilities"),
        account(2, "LIABILITY", 1, "201", 0, 50, "Suppliers"),
        account(3, "liability", 1, "202", 0, 20, "Loans"),
        account(4, "ASSET", std::nullopt, "101", 70, 0, "Cash Box"),
    });
    struct Case {
        const char* name;
        QString search;
        QString type;
        QList<qint64> ids;
    };
    // The search is trimmed and ignores letter case. "20" is part of the codes 201 and 202 but not
    // of the header's code 2, so the header stays out.
    const Case cases[] = {
        {"name in other letter case", " cash BOX ", "ALL", {4}},
        {"part of a code", "20", "ALL", {2, 3}},
        {"the liability type name", kTypeLiability, "ALL", {2, 3}},
        {"headers only", "", "HEADER", {1}},
        {"type and search together", "loan", "LIABILITY", {3}},
        {"nothing matches", "zzz", "ALL", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so no search or type is left over from the one before.
        AccountTreeLogic filter = base;
        filter.setSearch(c.search);
        filter.setType(c.type);
        EXPECT_EQ(idsOf(filter.filtered()), c.ids);
        // The totals always cover every account.
        EXPECT_DOUBLE_EQ(filter.totalDebit(), 70);
        // 50 + 20 from accounts 2 and 3, even where the filter hides them.
        EXPECT_DOUBLE_EQ(filter.totalCredit(), 70);
    }
    // A type with no label of its own is shown as it is stored.
    EXPECT_EQ(AccountTreeLogic::typeLabel("Mystery"), "Mystery");
}

// The amounts lie on both sides of 0.005. A difference of 0.004 shows as 0.00 without a warning,
// and 0.006 shows as 0.01 with one, so a warning does not stand beside a zero.
TEST(AccountTreeLogicTest, ADifferenceOfHalfACentWarns) {
    struct Case {
        double debit;
        bool warns;
        const char* shown;
    };
    for (const Case& c :
         {Case{1000.004, false, "0.00"}, Case{1000.006, true, "0.01"}, Case{1000, false, "0.00"}}) {
        SCOPED_TRACE(c.debit);
        const AccountTreeLogic filter({account(1, "ASSET", std::nullopt, "1", c.debit),
                                       account(2, "EQUITY", {}, "2", 0, 1000)});
        EXPECT_EQ(filter.differenceWarns(), c.warns);
        EXPECT_EQ(moneyText(filter.difference()), c.shown);
    }
}

TEST(HubLogicTest, SectionsFollowPermissionsAndTheChoiceFallsBack) {
    // The role gives no section by itself, as the case without permissions shows; what is allowed
    // comes from the permissions passed in.
    auto userWith = [](QStringList permissions) {
        AppUser user;
        user.role = QStringLiteral("cashier");
        user.username = QStringLiteral("u");
        user.permissions = std::move(permissions);
        return user;
    };
    auto keys = [](const QList<HubSection>& sections) {
        QStringList out;
        for (const auto& section : sections) {
            out.append(section.key);
        }
        return out;
    };
    HubLogic finance(HubLogic::financeSections());
    struct Case {
        const char* name;
        QStringList permissions;
        QStringList keys;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"reports only", {"reports.view"}, {"reports", "audit"}},
        {"day close only", {"dayclose.view"}, {"day_close"}},
        {"accounts", {"accounts.view"}, {"opening_setup", "accounts", "treasury"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keys(finance.allowedSections(userWith(c.permissions))), c.keys);
    }
    const AppUser wide = userWith({"accounts.view", "reports.view"});
    // Index 4 is the last of the five sections this user has, three from accounts.view and two
    // from reports.view. For a user with only the last two it is out of range, so the choice falls
    // back to the first.
    finance.select(4);
    EXPECT_EQ(finance.selectedIndex(wide), 4);
    EXPECT_EQ(finance.selectedIndex(userWith({"reports.view"})), 0);

    const HubLogic payments(HubLogic::paymentsSections());
    // The payments sections ask for no permission, so a user without any still gets all three.
    EXPECT_EQ(keys(payments.allowedSections(userWith({}))),
              (QStringList{"vouchers", "expenses", "customer_payments"}));
}

// ---- reads over a started tenant ----

class LedgerReadsTest : public test::LedgerFixture {
protected:
    // This override replaces the fixture's SetUp, so that one has to be called by hand, and before
    // the sign-in.
    void SetUp() override {
        LedgerFixture::SetUp();
        signInAsAdmin();
    }
    // Without a parent the account stands at the top level. The returned id serves as a parent for
    // others or as the account of a line.
    qint64 newAccount(const QString& name, const QString& type, const QVariant& parent = {},
                      const QString& code = {}) {
        return insert("accounts", {{"name", name},
                                   {"type", type},
                                   {"parent_id", parent},
                                   {"code", code},
                                   {"company_id", 1}});
    }
    // The posted mark is a variant so that a test can store null as well as 0 or 1; the reads
    // count null as posted. The fixed reference is what a statement shows as VOUCHER #9.
    qint64 entry(const QString& date, const QVariant& posted, qint64 year = 1,
                 const QString& description = {}) {
        return insert("journal_entries", {{"date", date},
                                          {"is_posted", posted},
                                          {"company_id", 1},
                                          {"fiscal_year_id", year},
                                          {"description", description},
                                          {"reference_type", "VOUCHER"},
                                          {"reference_id", 9}});
    }
    // The year is stored on the line as well as on its entry, so a test about another year passes
    // it to both.
    void line(qint64 entryId, qint64 accountId, double debit, double credit, qint64 year = 1) {
        insert("journal_lines", {{"journal_entry_id", entryId},
                                 {"account_id", accountId},
                                 {"debit", debit},
                                 {"credit", credit},
                                 {"company_id", 1},
                                 {"fiscal_year_id", year}});
    }
    const DatabaseHandle db() { return database().db(); }
};

TEST_F(LedgerReadsTest, BalancesCountPostedLinesOfTheYearOnly) {
    const qint64 header = newAccount("رأس", "HEADER", {}, "9");
    const qint64 box = newAccount("صندوق فرعي", "ASSET", header, "91");
    const qint64 sales = newAccount("مبيعات الفرع", "REVENUE", header, "92");
    const qint64 nullPosted = entry("2024-01-02", QVariant());
    line(nullPosted, box, 100, 0);
    line(nullPosted, sales, 0, 100);
    const qint64 draft = entry("2024-01-03", 0);
    line(draft, box, 500, 0);
    line(draft, sales, 0, 500);
    const qint64 otherYear = entry("2024-01-04", 1, 2);
    line(otherYear, box, 70, 0, 2);
    line(otherYear, sales, 0, 70, 2);

    const AccountBalanceRows tree =
        ledger::buildAccountTree(ledger::readAccountBalances(db(), context()));
    // Only the entry with the null mark counts. The draft would add 500 and the entry of year 2
    // another 70.
    EXPECT_DOUBLE_EQ(byId(tree, box).debit, 100);
    EXPECT_DOUBLE_EQ(byId(tree, sales).credit, 100);
    // In its natural sign each child is positive, 100 as an asset and 100 as revenue, so the
    // header shows 200 and not zero.
    EXPECT_DOUBLE_EQ(byId(tree, header).balance, 200);
    const AccountTreeLogic all(tree);
    EXPECT_DOUBLE_EQ(all.totalDebit(), all.totalCredit());
    const LedgerSummary summary = ledger::readLedgerSummary(db(), context());
    EXPECT_DOUBLE_EQ(summary.revenue, 100);
    EXPECT_DOUBLE_EQ(summary.profit, 100);
}

TEST_F(LedgerReadsTest, MoneyInCountsTheDefaultBankButNotAnotherBank) {
    // The default bank and cash box have to exist before the lines below can look them up by name.
    inTx([&](Transaction& tx) { accounting().ensureDefaultAccountsTx(tx, context()); });
    const qint64 otherBank = newAccount("بنك آخر", "ASSET");
    const qint64 capital = newAccount("رأس مال", "EQUITY");
    const qint64 e = entry("2024-02-01", 1);
    // Inside this fixture, account finds an id by name and hides the row builder of the same name
    // above.
    line(e, account(kBankAccountName), 300, 0);
    line(e, otherBank, 200, 0);
    line(e, account(shared_text::kCashBoxShortName), 0, 50);
    line(e, capital, 0, 450);
    line(e, capital, 50, 0);
    const LedgerSummary summary = ledger::readLedgerSummary(db(), context());
    // The default bank's debit alone. Being an asset is not enough to count as money received, or
    // the other bank's 200 would make it 500.
    EXPECT_DOUBLE_EQ(summary.received, 300);
    EXPECT_DOUBLE_EQ(summary.paid, 50);
}

TEST_F(LedgerReadsTest, StatementSplitsOpeningFromThePeriodAndCopiesByteForByte) {
    const qint64 debts = newAccount("قرض", "LIABILITY");
    const qint64 cash = newAccount("نقد", "ASSET");
    const qint64 before = entry("2024-02-29", 1, 1, "قبل");
    line(before, debts, 0, 50);
    line(before, cash, 50, 0);
    // On the start day: in the period, not in the opening balance.
    const qint64 first = entry("2024-03-01", 1, 1, "دفعة, أولى\nسطر");
    line(first, debts, 0, 100);
    line(first, cash, 100, 0);
    // A time on the last day keeps it inside the period.
    const qint64 last = entry("2024-03-05T14:30:00", QVariant(), 1, "تسديد");
    line(last, debts, 30, 0);
    line(last, cash, 0, 30);
    const qint64 after = entry("2024-03-06", 1, 1, "بعد");
    // One day past the end, so its credit of 1 must show in neither the lines nor the balances.
    line(after, debts, 0, 1);

    Statement liability =
        ledger::readStatement(db(), context(), debts, "LIABILITY", "2024-03-01", "2024-03-05");
    // A comma in the name, beside the comma and line break in the first description. The CSV turns
    // each into a space instead of quoting it, so the columns and rows keep their places.
    liability.accountName = "قرض, طويل";
    // The credit of 50 from the day before the start. The lines then add credit less debit: 50 +
    // 100 = 150, and 150 - 30 = 120.
    EXPECT_DOUBLE_EQ(liability.openingBalance, 50);
    ASSERT_EQ(liability.lines.size(), 2);
    EXPECT_DOUBLE_EQ(liability.lines[0].runningBalance, 150);
    EXPECT_DOUBLE_EQ(liability.lines[1].runningBalance, 120);
    EXPECT_EQ(ledger::statementCsv(liability, "2024-03-01", "2024-03-05"),
              "كشف حساب: قرض  طويل\n"
              "الفترة,2024-03-01,إلى,2024-03-05\n"
              "الرصيد الافتتاحي,50.00\n"
              "التاريخ,البيان,المرجع,مدين,دائن,الرصيد\n"
              "2024-03-01,دفعة  أولى سطر,VOUCHER #9,0.00,100.00,150.00\n"
              "2024-03-05T14:30:00,تسديد,VOUCHER #9,30.00,0.00,120.00\n");

    const Statement asset =
        ledger::readStatement(db(), context(), cash, "ASSET", "2024-03-01", "2024-03-05");
    // Cash adds debit less credit, so the same entries give 50 at the start and 50 + 100 after the
    // first line.
    EXPECT_DOUBLE_EQ(asset.openingBalance, 50);
    EXPECT_DOUBLE_EQ(asset.lines[0].runningBalance, 150);
    // The sign follows the type: the same credit lowers an asset.
    const Statement signedAsAsset =
        ledger::readStatement(db(), context(), debts, "ASSET", "2024-03-01", "2024-03-01");
    // -50 from the opening and -100 from the line. Start and end are the same day, and a period of
    // one day still holds that day's entry.
    EXPECT_DOUBLE_EQ(signedAsAsset.lines[0].runningBalance, -150);
}

TEST_F(LedgerReadsTest, CatchUpSaysWhenNothingIsLeftAndTheLoadKeepsItsPeriod) {
    // The current time is passed in, which fixes the first period: it starts on 1 January of that
    // year whenever the test runs.
    AccountsBalancesLogic logic(QDateTime(QDate(2024, 6, 10), QTime(9, 0)));
    EXPECT_EQ(logic.fromDay(), "2024-01-01");
    // A start after the end takes the end along with it, and an end before the start pulls the
    // start back, so the period is not left reversed.
    logic.setFrom(QDate(2024, 7, 1));
    EXPECT_EQ(logic.toDay(), "2024-07-01");
    logic.setTo(QDate(2024, 2, 1));
    EXPECT_EQ(logic.fromDay(), "2024-02-01");

    // Answers yes in place of a person, so the posting can go on.
    logic.setConfirmation([] { return true; });
    // Both spies are made before the call, since a signal sent earlier than its spy is not
    // recorded.
    QSignalSpy notices(&logic, &AccountsBalancesLogic::notice);
    QSignalSpy loads(&logic, &AccountsBalancesLogic::loaded);
    logic.postMissingDocuments();
    // The wait runs the event loop, through which the result arrives; a plain sleep would hold it
    // up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads.size() == 1 && !logic.loading(); }, 20000));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0][0].toString(), kNothingToPost);
    // The load made the default accounts of the company.
    EXPECT_GT(account(shared_text::kCashBoxShortName), 0);
    EXPECT_FALSE(logic.rows().isEmpty());
}

}  // namespace
}  // namespace wexa
