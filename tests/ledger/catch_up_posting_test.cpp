/*
 * Tests the run that posts documents stored without journal entries. Invoices, vouchers, expenses
 * and assets are written straight into their tables, the run is started through the accounting
 * service, and the entries it made are read back. The cases pin down who may start it, which rows
 * it takes, what it derives from incomplete rows and that a second run adds nothing. A document
 * that fails undoes the whole run, while a voucher with nothing to post is passed over. The guard
 * comes before the work, so the tests that expect postings sign in as admin first.
 */
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "fixtures/count.h"
#include "ledger/accounting_service.h"
#include "ledger/ledger_texts.h"
#include "ledger/treasury_service.h"
#include "ledger_fixture.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "support/values.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

using test::count;

using namespace ledger_text;
using test::Posted;
using Lines = std::vector<Posted>;

class CatchUp : public test::LedgerFixture {
protected:
    int run() { return accounting().postMissingHistoricalDocuments(); }
};

TEST_F(CatchUp, GuardRefusesBeforeAnyRead) {
    // With the database closed, a read would fail with a state error; the
    // refusal of the guard comes first.
    AppDatabase::instance().close();
    EXPECT_THROW(run(), UserError);
    // The second refusal rests on the role alone: the database is open again and a user is signed
    // in, but only as a cashier.
    openTenantDatabase();
    signIn(addUser("cashier", "cashier"));
    EXPECT_THROW(run(), UserError);
    // A refused run must leave nothing behind, not even the ledger accounts that posting creates
    // when it first needs them.
    EXPECT_EQ(count("SELECT COUNT(*) FROM accounts"), 0);
}

TEST_F(CatchUp, PostsWhatIsMissingOnceAndCountsWhatItPosted) {
    signInAsAdmin();
    // The price holds for one base unit, so it multiplies the base quantities of both sale lines
    // below.
    const qint64 item = insert("items", {{"name", "دواء"}, {"purchase_price", 2.0}});
    // No customer, no date, no poster; discount 5 + 10% of 200.
    const qint64 sale = insert("sales_invoices", {{"subtotal", 200},
                                                  {"discount_amount", 5},
                                                  {"discount_percent", 10},
                                                  {"cash", 100},
                                                  {"is_posted", 0},
                                                  {"company_id", 1},
                                                  {"fiscal_year_id", 1}});
    // A box of ten sold as one unit of quantity 3, and a strip line without a
    // stored base quantity: both are costed in base units.
    insert("sales_invoice_items", {{"sales_invoice_id", sale},
                                   {"item_id", item},
                                   {"quantity", 3},
                                   {"unit_factor", 10},
                                   {"base_quantity", 30}});
    // The base quantity has to be derived here as quantity times unit factor: 2 times 5 gives 10,
    // next to the 30 stored on the other line.
    insert("sales_invoice_items", {{"sales_invoice_id", sale},
                                   {"item_id", item},
                                   {"quantity", 2},
                                   {"unit_factor", 5},
                                   {"base_quantity", QVariant()}});
    const qint64 supplier = insert("suppliers", {{"name", "مورد"}});
    const qint64 purchase = insert(
        "purchase_invoices",
        {{"supplier_id", supplier}, {"subtotal", 50}, {"date", "2024-02-01"}, {"posted_by", 9}});
    const qint64 unknown = insert("vouchers", {{"voucher_type", "NOTE"}, {"total", 5}});
    const qint64 expenseAccount =
        insert("accounts", {{"name", "نظافة"}, {"type", "EXPENSE"}, {"company_id", 1}});
    const qint64 expense = insert("expense_vouchers", {{"expense_account_id", expenseAccount},
                                                       {"total", 30},
                                                       {"user_id", 4},
                                                       {"date", "2024-03-01"}});
    const qint64 assetAccount =
        insert("accounts", {{"name", "أثاث"}, {"type", "ASSET"}, {"company_id", 1}});
    const qint64 asset = insert(
        "assets",
        {{"asset_account_id", assetAccount}, {"cost", 100}, {"purchase_date", "2024-03-02"}});
    // Belongs to fiscal year 2 while the first sale belongs to year 1, which must keep it out of
    // the run.
    const qint64 otherYear =
        insert("sales_invoices", {{"subtotal", 10}, {"company_id", 1}, {"fiscal_year_id", 2}});

    QList<CatchUpProgress> reports;
    const int posted = accounting().postMissingHistoricalDocuments(
        [&](const CatchUpProgress& p) { reports.append(p); });
    EXPECT_EQ(posted, 4);  // the voucher of an unknown type is visited, not posted
    ASSERT_FALSE(reports.isEmpty());
    // The total counts the documents visited: sale, purchase, voucher, expense and asset make 5.
    // The sale of the other year is left out of this count too.
    EXPECT_EQ(reports.first().total, 5);
    EXPECT_EQ(reports.last().done, 5);

    const QString walkIn = kCustomerAccountPrefix + " - " + kWalkInCustomerName;
    // The discounts add up to 5 + 20 = 25, so 200 leaves 175. It is debited to the walk-in
    // customer because the sale names no customer.
    EXPECT_EQ(lines("SALE", sale), (Lines{{walkIn, 175, 0}, {kSalesRevenueAccount, 0, 175}}));
    // 30 + 10 = 40 base units at 2.0 each give a cost of 80.
    EXPECT_EQ(lines("SALE_COGS", sale),
              (Lines{{kCostOfSalesAccount, 80, 0}, {shared_text::kInventory, 0, 80}}));
    const Row saleEntry = database()
                              .db()
                              .rawQuery(
                                  "SELECT date, posted_by FROM journal_entries WHERE "
                                  "reference_type='SALE' AND reference_id=?",
                                  {sale})
                              .value(0);
    EXPECT_EQ(toText(saleEntry.value("date")), todayText());
    // The poster missing on the sale reads as 0; the admin who started the run is not put in its
    // place.
    EXPECT_EQ(toInt(saleEntry.value("posted_by")), 0);
    // The walk-in customer is a real row, recognised by this marker in its phone column, and must
    // exist once.
    EXPECT_EQ(count("SELECT COUNT(*) FROM customers WHERE phone = '__WEXA_WALK_IN__'"), 1);

    EXPECT_EQ(entryCount("PURCHASE", purchase), 1);
    // Posting must keep the poster already stored on the document, whoever starts the run.
    EXPECT_EQ(
        count("SELECT posted_by FROM purchase_invoices WHERE id = " + QString::number(purchase)),
        9);
    EXPECT_EQ(entryCount("VOUCHER", unknown), 0);
    EXPECT_EQ(entryCount("EXPENSE_VOUCHER", expense), 1);
    EXPECT_EQ(entryCount("ASSET", asset), 1);
    EXPECT_EQ(entryCount("SALE", otherYear), 0);
    expectAllEntriesBalanced();

    // The treasury service offers the same catch-up. It returns 0 although the unknown voucher and
    // the sale of the other year are still unposted, so neither is counted as work done.
    EXPECT_EQ(TreasuryService::instance().rebuildMissingAccountingEntries(), 0);
    EXPECT_EQ(entryCount("SALE", sale), 1);
}

TEST_F(CatchUp, OneBadDocumentRollsBackTheRunAndNamesItself) {
    signInAsAdmin();
    const qint64 sale = insert("sales_invoices", {{"subtotal", 10}, {"cash", 10}});
    const qint64 expenseAccount =
        insert("accounts", {{"name", "نظافة"}, {"type", "EXPENSE"}, {"company_id", 1}});
    // A total of 0 is what makes this document fail; the sale above could be posted on its own.
    const qint64 bad =
        insert("expense_vouchers", {{"expense_account_id", expenseAccount}, {"total", 0}});
    try {
        run();
        // Reached only if nothing was thrown. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "the run should fail";
    } catch (const UserError& error) {
        EXPECT_EQ(error.message(), ledger_text::kExpenseVoucherPrefix + QString::number(bad) +
                                       ": " + kExpenseTotalNotPositive);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM journal_entries"), 0);
    // The one account left is the expense account inserted above. Accounts created during the run
    // must vanish with its entries.
    EXPECT_EQ(count("SELECT COUNT(*) FROM accounts"), 1);
    EXPECT_EQ(entryCount("SALE", sale), 0);
}

// An older version saved receipts of no value. The catch-up passes over such
// a voucher, as it does over one of an unknown type, instead of stopping on
// it at every run with nothing else ever posted.
TEST_F(CatchUp, AVoucherOfNoValueIsPassedOverAndTheRestIsPosted) {
    signInAsAdmin();
    const qint64 customer = insert("customers", {{"name", "زبون"}, {"balance", 0}});
    const Row receipt{{"voucher_type", "RECEIPT"},
                      {"entity_type", "CUSTOMER"},
                      {"entity_id", customer},
                      {"date", "2025-01-02"}};
    // Both vouchers are copies of the same receipt, so the value is the only thing that sets them
    // apart.
    Row empty = receipt;
    empty.set("total", 0);
    Row paid = receipt;
    paid.set("total", 40);
    paid.set("cash", 40);
    const qint64 nothing = insert("vouchers", empty);
    const qint64 something = insert("vouchers", paid);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(entryCount("VOUCHER", nothing), 0);
    EXPECT_EQ(entryCount("VOUCHER", something), 1);
    // The empty voucher is still unposted and gets visited again, yet it neither stops the run nor
    // adds to the count.
    EXPECT_EQ(run(), 0);
}

}  // namespace
}  // namespace wexa
