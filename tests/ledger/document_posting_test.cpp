/*
 * Tests how single documents become journal entries: sales and purchase invoices, vouchers,
 * expense vouchers and assets. Invoices are handed to the accounting service as filled structures,
 * while the other documents are inserted as rows and posted from those rows. The helpers turn a
 * refusal into its message, so one table of cases can hold accepted and refused documents side by
 * side and compare lines, posted flags and party balances. The last fixture installs the
 * accounting service as the posting hook of the repository and checks that insert and posting
 * succeed or fail together.
 */
#include "context/branch_context_service.h"
#include "fixtures/installed.h"
#include "ledger/accounting_service.h"
#include "ledger/ledger_texts.h"
#include "ledger_fixture.h"
#include "records/document_posting_hook.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"
#include "support/values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace wexa {
namespace {

using namespace ledger_text;
using test::Posted;
using Lines = std::vector<Posted>;

// The names matter beyond display: the ledger account of a party is named by a prefix, " - " and
// this name, and the expected lines are built the same way.
const QString kCustomerName = "زبون الاختبار";
const QString kSupplierName = "مورد الاختبار";

// Gives each test one customer, one supplier and one employee with balance 0, and remembers in
// lastId the document handled last, so that assertions can look up its entries.
class Posting : public test::LedgerFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the inserts after it write to the test
        // database.
        LedgerFixture::SetUp();
        customerId = insert("customers", {{"name", kCustomerName}, {"balance", 0}});
        supplierId = insert("suppliers", {{"name", kSupplierName}, {"balance", 0}});
        employeeId = insert("employees", {{"name", "موظف"}, {"balance", 0}});
    }
    QString customerAccount() const { return kCustomerAccountPrefix + " - " + kCustomerName; }
    QString supplierAccount() const { return kSupplierAccountPrefix + " - " + kSupplierName; }
    bool isPosted(const QString& table, qint64 id) {
        return toInt(database().db().scalar(
                   QStringLiteral("SELECT is_posted FROM %1 WHERE id = ?").arg(table), {id})) == 1;
    }
    // Stores an invoice row, posts the given figures against it and returns the refusal text, or
    // an empty text when the posting went through. The row is inserted outside the posting
    // transaction, so it survives a refusal and its is_posted flag can still be checked.
    QString postSale(SalesInvoicePosting sale) {
        sale.invoiceId = insert("sales_invoices", {{"is_posted", 0}, {"customer_id", customerId}});
        // Set before posting, so that a refused invoice can also be looked up and shown to have no
        // entries.
        lastId = sale.invoiceId;
        // 0 stands for "use the customer of the fixture". A case that needs an invalid customer
        // must pass another value, such as -1.
        if (sale.customerId == 0) {
            sale.customerId = customerId;
        }
        return refusal([&] {
            inTx([&](Transaction& tx) { accounting().postSalesInvoiceTx(tx, context(), sale); });
        });
    }
    // Works like postSale, except that the supplier of the fixture is put in whatever the caller
    // passed.
    QString postPurchase(PurchaseInvoicePosting purchase) {
        purchase.invoiceId = insert("purchase_invoices", {{"is_posted", 0}});
        lastId = purchase.invoiceId;
        purchase.supplierId = supplierId;
        return refusal([&] {
            inTx([&](Transaction& tx) {
                accounting().postPurchaseInvoiceTx(tx, context(), purchase);
            });
        });
    }
    // Inserts a row and posts it in one step. When that throws, lastId is not assigned and keeps
    // its former value, so callers that test for a refusal reset it to 0 first.
    QString post(const QString& table, const Row& values) {
        return refusal([&] { lastId = insertAndPost(table, values); });
    }

    qint64 customerId = 0;
    qint64 supplierId = 0;
    qint64 employeeId = 0;
    qint64 lastId = 0;
};

// Fills in the figures that vary between cases; the fixed date and user let a test check that both
// reach the entry. The customer and the account ids keep their defaults.
SalesInvoicePosting sale(double subtotal, double discount, double tax, double cash, double bank,
                         double cost) {
    SalesInvoicePosting s;
    s.subtotal = subtotal;
    s.discount = discount;
    s.tax = tax;
    s.cash = cash;
    s.bank = bank;
    s.cost = cost;
    s.date = "2024-03-05";
    s.userId = 3;
    return s;
}

// The net is 100 - 10 = 90 and the tax 5, so the customer is debited 95. The 50 paid goes into an
// entry of its own, which leaves 45 owed, and the cost of 60 moves from inventory to cost of sales
// in a third entry.
TEST_F(Posting, WorkedSaleGivesExactlyItsLines) {
    ASSERT_EQ(postSale(sale(100, 10, 5, 50, 0, 60)), "");
    EXPECT_EQ(
        lines("SALE", lastId),
        (Lines{{customerAccount(), 95, 0}, {kSalesRevenueAccount, 0, 90}, {kVatOutAccount, 0, 5}}));
    EXPECT_EQ(lines("SALE_PAYMENT", lastId),
              (Lines{{shared_text::kCashBoxShortName, 50, 0}, {customerAccount(), 0, 50}}));
    EXPECT_EQ(lines("SALE_COGS", lastId),
              (Lines{{kCostOfSalesAccount, 60, 0}, {shared_text::kInventory, 0, 60}}));
    EXPECT_TRUE(isPosted("sales_invoices", lastId));
    // The type alone is enough to find the entry, since this test posts a single sale.
    const Row entry =
        database()
            .db()
            .rawQuery("SELECT * FROM journal_entries WHERE reference_type = 'SALE_PAYMENT'")
            .value(0);
    EXPECT_EQ(toText(entry.value("description")),
              kSalePaymentEntryPrefix + QString::number(lastId));
    EXPECT_EQ(toText(entry.value("date")), "2024-03-05");
    EXPECT_EQ(toInt(entry.value("posted_by")), 3);
}

// One sale with its expected outcome. An empty refusal means the sale is accepted; for a refused
// sale the three counts are 0.
struct SaleCase {
    const char* name;
    SalesInvoicePosting sale;
    QString refusal;
    // The number of lines in the sale entry, then how many payment and cost entries there are. A
    // sale entry may exist with 0 lines, which is why its lines are counted and not the entry.
    int saleLines, paymentEntries, costEntries;
};

TEST_F(Posting, SalesInvoiceCases) {
    SalesInvoicePosting defaultBank = sale(100, 0, 0, 0, 100, 0);
    // An asset account like any usable bank or cash account apart from its company, so the
    // refusals below can only come from company 2.
    const qint64 foreignBank =
        insert("accounts", {{"name", "بنك آخر"}, {"type", "ASSET"}, {"company_id", 2}});
    SalesInvoicePosting otherCompanyBank = defaultBank;
    otherCompanyBank.bankAccountId = foreignBank;
    SalesInvoicePosting otherCompanyCash = sale(100, 0, 0, 100, 0, 0);
    otherCompanyCash.cashAccountId = foreignBank;
    SalesInvoicePosting unknownCustomer = sale(10, 0, 0, 0, 0, 0);
    // Must not be 0, because postSale would replace that with the customer of the fixture.
    unknownCustomer.customerId = -1;
    // Amounts are compared with a small tolerance. Against a net of 95, paying 95.005 passes and
    // 95.02 is refused. A discount of 100.005 on 100 gets past the discount check as well, but
    // leaves a revenue line of -0.005, which is refused with a different message.
    const SaleCase cases[] = {
        {"nothing paid, no payment entry", sale(100, 0, 0, 0, 0, 40), "", 2, 0, 1},
        {"cost zero, no cost entry", sale(100, 0, 0, 100, 0, 0), "", 2, 1, 0},
        {"zero value, a header alone", sale(0, 0, 0, 0, 0, 0), "", 0, 0, 0},
        {"paid half a cent over the net", sale(100, 10, 5, 95.005, 0, 0), "", 3, 1, 0},
        {"paid two cents over the net", sale(100, 10, 5, 95.02, 0, 0), kSalePaidTooMuch, 0, 0, 0},
        {"discount half a cent over the subtotal", sale(100, 100.005, 0, 0, 0, 0),
         kNegativeLineAmount, 0, 0, 0},
        {"discount two cents over", sale(100, 100.02, 0, 0, 0, 0), kSaleDiscountTooLarge, 0, 0, 0},
        {"a negative cost", sale(100, 0, 0, 0, 0, -1), kSaleNegativeValues, 0, 0, 0},
        {"bank id 0 posts to the default bank", defaultBank, "", 2, 1, 0},
        {"bank of another company", otherCompanyBank,
         shared_text::kBankAccount + kNotOfCurrentCompany, 0, 0, 0},
        {"cash of another company", otherCompanyCash,
         shared_text::kCashFundName + kNotOfCurrentCompany, 0, 0, 0},
        {"no customer", unknownCustomer, kInvalidPartyId, 0, 0, 0},
        // Paid and cost below the journal's smallest line: no entry without lines.
        {"a payment below the smallest line", sale(100, 0, 0, 1e-7, 0, 1e-7), "", 2, 0, 0},
        {"an infinite subtotal", sale(HUGE_VAL, 0, 0, 0, 0, 0), support_text::kAmountBeyondBound, 0,
         0, 0},
        {"a subtotal beyond any sale", sale(1e13, 0, 0, 0, 0, 0), support_text::kAmountBeyondBound,
         0, 0, 0},
    };
    for (const SaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(postSale(c.sale), c.refusal);
        // An accepted sale has one sale entry even when its value is zero, and a refused one has
        // none.
        EXPECT_EQ(entryCount("SALE", lastId), c.refusal.isEmpty() ? 1 : 0);
        EXPECT_EQ(static_cast<int>(lines("SALE", lastId).size()), c.saleLines);
        EXPECT_EQ(entryCount("SALE_PAYMENT", lastId), c.paymentEntries);
        EXPECT_EQ(entryCount("SALE_COGS", lastId), c.costEntries);
        // The flag must follow the outcome: set together with the entries, and still 0 after a
        // refusal.
        EXPECT_EQ(isPosted("sales_invoices", lastId), c.refusal.isEmpty());
    }
    postSale(defaultBank);
    EXPECT_EQ(lines("SALE_PAYMENT", lastId)[0].account, shared_text::kBankAccountName);
    expectAllEntriesBalanced();
}

// The first purchase is checked line by line: 200 - 20 = 180 goes to inventory, the tax of 10 is
// added, and the supplier is credited 190.
TEST_F(Posting, PurchaseInvoiceCases) {
    PurchaseInvoicePosting p;
    p.subtotal = 200;
    p.discount = 20;
    p.tax = 10;
    p.cash = 50;
    p.bank = 40;
    p.date = "2024-04-01";
    ASSERT_EQ(postPurchase(p), "");
    EXPECT_EQ(lines("PURCHASE", lastId), (Lines{{shared_text::kInventory, 180, 0},
                                                {kVatInAccount, 10, 0},
                                                {supplierAccount(), 0, 190}}));
    // Cash and bank share one payment entry: a single debit of 50 + 40 = 90 to the supplier
    // against two credits, which leaves 100 owed.
    EXPECT_EQ(lines("PURCHASE_PAYMENT", lastId), (Lines{{supplierAccount(), 90, 0},
                                                        {shared_text::kCashBoxShortName, 0, 50},
                                                        {shared_text::kBankAccountName, 0, 40}}));
    EXPECT_TRUE(isPosted("purchase_invoices", lastId));

    // The two upper limits are crossed by 0.02, the same step that the sales cases refuse. Figures
    // not listed here keep the defaults of the structure.
    const struct {
        const char* name;
        double subtotal, discount, cash;
        QString refusal;
    } cases[] = {
        {"unpaid", 100, 0, 0, ""},
        {"negative", -1, 0, 0, kPurchaseNegativeValues},
        {"discount too large", 100, 100.02, 0, kPurchaseDiscountTooLarge},
        {"paid too much", 100, 0, 100.02, kPurchasePaidTooMuch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseInvoicePosting q;
        q.subtotal = c.subtotal;
        q.discount = c.discount;
        q.cash = c.cash;
        EXPECT_EQ(postPurchase(q), c.refusal);
        EXPECT_EQ(entryCount("PURCHASE", lastId), c.refusal.isEmpty() ? 1 : 0);
        // Holds for the accepted case too: an unpaid purchase has its main entry but no payment
        // entry.
        EXPECT_EQ(entryCount("PURCHASE_PAYMENT", lastId), 0);
    }
    expectAllEntriesBalanced();
}

// Builds a voucher row with the columns that posting reads. The account, the kind of employee
// payment and the marks of a reversal are left out, and tests set them where they matter. The date
// carries a time so that a test can see it kept whole.
Row voucher(const char* type, const char* entity, qint64 entityId, double total, double cash,
            double bank, double discount) {
    return Row{{"voucher_type", type},
               {"entity_type", entity},
               {"entity_id", entityId},
               {"total", total},
               {"cash", cash},
               {"bank", bank},
               {"settlement_discount", discount},
               {"date", "2024-05-01T10:00:00"},
               {"user_id", 2}};
}

// Covers how the type of voucher and the party choose the accounts, and how far the balance of the
// party moves. Cash, bank and settlement discount together must make up the total.
TEST_F(Posting, VoucherCases) {
    const QString employeeAccount = kEmployeeAccountPrefix + " - موظف";
    // The payment type is given in lower case here and in upper case for the returned salary,
    // because case must not matter; the first receipt below does the same with the voucher type.
    Row salary = voucher("PAYMENT", "EMPLOYEE", employeeId, 300, 300, 0, 0);
    salary.set("employee_payment_type", "salary");
    Row salaryBack = voucher("RECEIPT", "EMPLOYEE", employeeId, 300, 300, 0, 0);
    salaryBack.set("employee_payment_type", "SALARY");
    Row advance = voucher("PAYMENT", "EMPLOYEE", employeeId, 50, 50, 0, 0);
    advance.set("employee_payment_type", "ADVANCE");
    const qint64 rent =
        insert("accounts", {{"name", "إيجار"}, {"type", "EXPENSE"}, {"company_id", 1}});
    // A header account exists in the right company but cannot be posted to, unlike the rent
    // account above.
    const qint64 header =
        insert("accounts", {{"name", "رأس"}, {"type", "HEADER"}, {"company_id", 1}});
    Row toAccount = voucher("PAYMENT", "ACCOUNT", 0, 70, 0, 70, 0);
    toAccount.set("account_id", rent);
    Row toHeader = toAccount;
    toHeader.set("account_id", header);
    Row noAccount = voucher("PAYMENT", "ACCOUNT", 0, 70, 70, 0, 0);

    // In the discounted receipt, 95 in cash and 5 of discount settle 100, so the customer balance
    // falls by the full 100. A receipt with only a total counts as cash, whereas 90 in cash
    // against a total of 100 is refused. Salaries go to an expense account and leave the employee
    // balance alone, while an advance raises it.
    const struct {
        const char* name;
        Row values;
        QString refusal;
        Lines lines;
        const char* party;  // table whose balance moves, or ""
        // Signed change of the stored balance: a customer receipt lowers it, while a receipt from
        // a supplier raises what is owed to that supplier.
        double balanceChange;
    } cases[] = {
        {"receipt of a total alone is cash",
         voucher("receipt", "CUSTOMER", customerId, 100, 0, 0, 0),
         "",
         {{shared_text::kCashBoxShortName, 100, 0}, {customerAccount(), 0, 100}},
         "customers",
         -100},
        {"customer receipt with settlement discount",
         voucher("RECEIPT", "CUSTOMER", customerId, 100, 95, 0, 5),
         "",
         {{shared_text::kCashBoxShortName, 95, 0},
          {kDiscountAllowedAccount, 5, 0},
          {customerAccount(), 0, 100}},
         "customers",
         -100},
        {"supplier payment with discount and bank",
         voucher("PAYMENT", "SUPPLIER", supplierId, 100, 60, 30, 10),
         "",
         {{supplierAccount(), 100, 0},
          {shared_text::kCashBoxShortName, 0, 60},
          {shared_text::kBankAccountName, 0, 30},
          {kDiscountEarnedAccount, 0, 10}},
         "suppliers",
         -100},
        {"supplier receipt",
         voucher("RECEIPT", "SUPPLIER", supplierId, 20, 20, 0, 0),
         "",
         {{shared_text::kCashBoxShortName, 20, 0}, {supplierAccount(), 0, 20}},
         "suppliers",
         20},
        {"salary payment",
         salary,
         "",
         {{kSalariesAccount, 300, 0}, {shared_text::kCashBoxShortName, 0, 300}},
         "employees",
         0},
        {"salary returned reverses the expense",
         salaryBack,
         "",
         {{shared_text::kCashBoxShortName, 300, 0}, {kSalariesAccount, 0, 300}},
         "employees",
         0},
        {"employee advance",
         advance,
         "",
         {{employeeAccount, 50, 0}, {shared_text::kCashBoxShortName, 0, 50}},
         "employees",
         50},
        {"other party goes to misc",
         voucher("RECEIPT", "OTHER", 0, 10, 10, 0, 0),
         "",
         {{shared_text::kCashBoxShortName, 10, 0}, {kMiscAccount, 0, 10}},
         "",
         0},
        {"counter account",
         toAccount,
         "",
         {{"إيجار", 70, 0}, {shared_text::kBankAccountName, 0, 70}},
         "",
         0},
        {"discount paying a customer",
         voucher("PAYMENT", "CUSTOMER", customerId, 100, 95, 0, 5),
         kVoucherDiscountNotAllowed,
         {},
         "customers",
         0},
        {"total differs from what was settled",
         voucher("RECEIPT", "CUSTOMER", customerId, 100, 90, 0, 0),
         kVoucherTotalMismatch,
         {},
         "customers",
         0},
        {"zero value",
         voucher("RECEIPT", "CUSTOMER", customerId, 0, 0, 0, 0),
         kVoucherZeroValue,
         {},
         "",
         0},
        {"receipt beyond any pharmacy's figures",
         voucher("RECEIPT", "CUSTOMER", customerId, 1e308, 1e308, 0, 0),
         support_text::kAmountBeyondBound,
         {},
         "customers",
         0},
        {"account voucher without account", noAccount, kInvalidVoucherAccount, {}, "", 0},
        {"account voucher on a header", toHeader, kInvalidVoucherAccount, {}, "", 0},
        {"customer without id",
         voucher("RECEIPT", "CUSTOMER", 0, 10, 10, 0, 0),
         kInvalidPartyId,
         {},
         "",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString table = c.party;
        // The employee is also the fallback for cases without a party, where the id goes unused
        // because the balance is not read.
        const qint64 partyId = table == "customers"   ? customerId
                               : table == "suppliers" ? supplierId
                                                      : employeeId;
        const double before = table.isEmpty() ? 0 : balanceOf(table, partyId);
        // Without the reset, the id of an earlier accepted voucher would remain and the check
        // after a refusal would fail.
        lastId = 0;
        EXPECT_EQ(post("vouchers", c.values), c.refusal);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(lines("VOUCHER", lastId), c.lines);
            EXPECT_TRUE(isPosted("vouchers", lastId));
        } else {
            EXPECT_EQ(lastId, 0);  // the insert rolled back with the refusal
        }
        if (!table.isEmpty()) {
            // Checked for refused vouchers as well: their change is 0, so a refusal must not leave
            // a balance half updated.
            EXPECT_DOUBLE_EQ(balanceOf(table, partyId) - before, c.balanceChange);
        }
    }
    expectAllEntriesBalanced();
}

// A voucher whose type is not recognised is saved without complaint but gets no entry and keeps
// its flag at 0. The second part checks what the entry takes over from a recognised one.
TEST_F(Posting, VoucherOfUnknownTypeStaysUnpostedAndDescriptionDefaults) {
    ASSERT_EQ(post("vouchers", voucher("", "CUSTOMER", customerId, 10, 10, 0, 0)), "");
    EXPECT_EQ(entryCount("VOUCHER", lastId), 0);
    EXPECT_FALSE(isPosted("vouchers", lastId));

    ASSERT_EQ(post("vouchers", voucher("PAYMENT", "SUPPLIER", supplierId, 10, 10, 0, 0)), "");
    const Row entry =
        database()
            .db()
            .rawQuery(
                "SELECT * FROM journal_entries WHERE reference_type='VOUCHER' AND reference_id=?",
                {lastId})
            .value(0);
    // The row has no description, so the entry gets one made of the prefix for payments and the
    // voucher id.
    EXPECT_EQ(toText(entry.value("description")), kPaymentVoucherPrefix + QString::number(lastId));
    EXPECT_EQ(toText(entry.value("date")), "2024-05-01T10:00:00");
    EXPECT_EQ(toInt(entry.value("posted_by")), 2);
}

// A payment to a customer may not normally carry a discount. The exception is a hidden voucher
// that names the one it corrects, and it has to mirror that one exactly: each line returns on the
// opposite side.
TEST_F(Posting, HiddenReversalOfADiscountedReceiptReversesTheDiscount) {
    ASSERT_EQ(post("vouchers", voucher("RECEIPT", "CUSTOMER", customerId, 100, 95, 0, 5)), "");
    const qint64 original = lastId;
    Row reversal = voucher("PAYMENT", "CUSTOMER", customerId, 100, 95, 0, 5);
    reversal.set("admin_hidden", 1);
    reversal.set("corrected_from_voucher_id", original);
    ASSERT_EQ(post("vouchers", reversal), "");
    EXPECT_EQ(lines("VOUCHER", lastId), (Lines{{customerAccount(), 100, 0},
                                               {shared_text::kCashBoxShortName, 0, 95},
                                               {kDiscountAllowedAccount, 0, 5}}));
    // The receipt moved the balance by -100 and the reversal by +100.
    EXPECT_DOUBLE_EQ(balanceOf("customers", customerId), 0);

    // The corrected copy is an ordinary voucher: no discount on a payment to a customer.
    Row copy = reversal;
    // The reference to the original stays in place, so the hidden mark by itself decides whether
    // the discount is allowed.
    copy.set("admin_hidden", 0);
    EXPECT_EQ(post("vouchers", copy), kVoucherDiscountNotAllowed);
    // Nor may a reversal carry more discount than its original had.
    Row larger = reversal;
    // 90 + 10 still equals the total of 100, so the mismatch check passes and the refusal must
    // come from the discount, 10 against the 5 of the original.
    larger.set("cash", 90);
    larger.set("settlement_discount", 10);
    EXPECT_EQ(post("vouchers", larger), kVoucherDiscountNotAllowed);
}

// The total of an expense voucher includes its tax: 115 with a tax of 15 debits 100 to the expense
// and 15 to input tax.
TEST_F(Posting, ExpenseVoucherCases) {
    const qint64 expense =
        insert("accounts", {{"name", "كهرباء"}, {"type", "EXPENSE"}, {"company_id", 1}});
    const qint64 header =
        insert("accounts", {{"name", "مصاريف"}, {"type", "HEADER"}, {"company_id", 1}});
    auto row = [&](qint64 account, double total, double tax, double cash, double bank) {
        return Row{{"expense_account_id", account},
                   {"total", total},
                   {"tax", tax},
                   {"cash", cash},
                   {"bank", bank},
                   {"date", "2024-06-01"}};
    };
    // With no payment given, the whole 115 counts as paid in cash. Once a payment is given, the
    // remainder is owed: 115 - 50 = 65 goes to general payables. Cash and bank are added before
    // the comparison with the total, so 6 + 4.02 = 10.02 is too much for 10.
    const struct {
        const char* name;
        Row values;
        QString refusal;
        Lines lines;
    } cases[] = {
        {"paid in cash when nothing is given",
         row(expense, 115, 15, 0, 0),
         "",
         {{"كهرباء", 100, 0}, {kVatInAccount, 15, 0}, {shared_text::kCashBoxShortName, 0, 115}}},
        {"the rest goes to general payables",
         row(expense, 115, 15, 50, 0),
         "",
         {{"كهرباء", 100, 0},
          {kVatInAccount, 15, 0},
          {shared_text::kCashBoxShortName, 0, 50},
          {kGeneralPayablesAccount, 0, 65}}},
        {"no account", row(0, 10, 0, 0, 0), kInvalidExpenseAccount, {}},
        {"a header account", row(header, 10, 0, 0, 0), kInvalidExpenseAccount, {}},
        {"a deleted account", row(987654, 10, 0, 0, 0), kInvalidExpenseAccount, {}},
        {"total zero", row(expense, 0, 0, 0, 0), kExpenseTotalNotPositive, {}},
        {"tax above total", row(expense, 10, 10.02, 0, 0), kExpenseTaxOutOfRange, {}},
        {"negative bank", row(expense, 10, 0, 0, -1), kExpensePaymentsNegative, {}},
        {"paid too much", row(expense, 10, 0, 6, 4.02), kExpensePaidTooMuch, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps a post that fails unexpectedly from being compared with the lines of the previous
        // voucher.
        lastId = 0;
        EXPECT_EQ(post("expense_vouchers", c.values), c.refusal);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(lines("EXPENSE_VOUCHER", lastId), c.lines);
            EXPECT_TRUE(isPosted("expense_vouchers", lastId));
        }
    }
    expectAllEntriesBalanced();
}

// Checks how the price of an asset is split between money paid and money owed, and who it is owed
// to.
TEST_F(Posting, AssetCases) {
    const qint64 equipment =
        insert("accounts", {{"name", "معدات"}, {"type", "ASSET"}, {"company_id", 1}});
    // A due of 0 means that none was stated, and a supplier of 0 that the asset was not bought
    // from a known supplier. Tax and bank stay 0 to keep the sums short.
    auto row = [&](double cost, double total, double cash, double due, qint64 supplier) {
        return Row{{"asset_account_id", equipment},
                   {"cost", cost},
                   {"tax", 0},
                   {"total", total},
                   {"cash", cash},
                   {"bank", 0},
                   {"account_due", due},
                   {"supplier_id", supplier},
                   {"name", "ثلاجة"},
                   {"purchase_date", "2024-07-01"}};
    };
    // With 400 paid of 1000 and no due stated, the missing 600 is filled in, on the supplier if
    // there is one and otherwise on general payables. A stated due is taken as it is: 400 + 100
    // falls short and 900 + 200 exceeds the total, and both are refused. A total of 0 is accepted
    // as not given, but 900 against a cost of 1000 is a mismatch.
    const struct {
        const char* name;
        Row values;
        QString refusal;
        Lines lines;
        // Only a shortfall booked to the supplier changes this balance; a refused asset leaves it
        // as it was.
        double supplierChange;
    } cases[] = {
        {"nothing paid is a cash purchase",
         row(1000, 0, 0, 0, 0),
         "",
         {{"معدات", 1000, 0}, {shared_text::kCashBoxShortName, 0, 1000}},
         0},
        {"shortfall to the supplier",
         row(1000, 1000, 400, 0, supplierId),
         "",
         {{"معدات", 1000, 0},
          {shared_text::kCashBoxShortName, 0, 400},
          {supplierAccount(), 0, 600}},
         600},
        {"shortfall to general payables",
         row(1000, 1000, 400, 0, 0),
         "",
         {{"معدات", 1000, 0},
          {shared_text::kCashBoxShortName, 0, 400},
          {kGeneralPayablesAccount, 0, 600}},
         0},
        {"a given due that does not cover",
         row(1000, 1000, 400, 100, 0),
         kAssetPaymentsShortOfTotal,
         {},
         0},
        {"payments above the total",
         row(1000, 1000, 900, 200, 0),
         kAssetPaymentsExceedTotal,
         {},
         0},
        {"total is not cost plus tax", row(1000, 900, 0, 0, 0), kAssetTotalMismatch, {}, 0},
        {"cost zero", row(0, 0, 0, 0, 0), kAssetCostNotPositive, {}, 0},
        {"negative due", row(10, 0, 0, -5, 0), kAssetNegativeValues, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, because the cases share one supplier and its balance carries
        // over from one to the next.
        const double before = balanceOf("suppliers", supplierId);
        EXPECT_EQ(post("assets", c.values), c.refusal);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(lines("ASSET", lastId), c.lines);
        }
        EXPECT_DOUBLE_EQ(balanceOf("suppliers", supplierId) - before, c.supplierChange);
    }
    Row headerAsset = row(10, 0, 0, 0, 0);
    // An id 1000 above that of the cash account lies far beyond the few accounts made in this
    // test, so no account is found for it.
    headerAsset.set("asset_account_id", account(shared_text::kCashBoxShortName) + 1000);
    EXPECT_EQ(post("assets", headerAsset), kInvalidAssetAccount);
    expectAllEntriesBalanced();
}

// The hook is called directly here. It must return quietly for a table that is not a document and
// for an id below 1, although the voucher values themselves could be posted.
TEST_F(Posting, HookIgnoresOtherTablesAndIdsBelowOne) {
    postInserted("customers", customerId, {{"name", "x"}});
    postInserted("vouchers", 0, voucher("RECEIPT", "CUSTOMER", customerId, 10, 10, 0, 0));
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM journal_entries")), 0);
    // Also shows that the parties inserted by the set-up have no ledger accounts yet; these come
    // into being with a posting.
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM accounts")), 0);
}

}  // namespace
}  // namespace wexa

namespace wexa {
namespace {

// The repository posts what it inserts through the ledger, in its own transaction.
class RepositoryPosting : public test::LedgerFixture {
protected:
    // As a member it is constructed before SetUp runs and destroyed after the test body, so the
    // hook is in place for each insert a test makes through the repository.
    test::Installed<DocumentPostingHook> postingInstalled{&AccountingService::instance()};

    void SetUp() override {
        LedgerFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
        signInAsAdmin();
    }
};

// Nothing here asks for a posting: the entry, the balance and the flag must all follow from the
// insert alone. The second insert is refused by the ledger, and its row has to disappear with the
// refusal.
TEST_F(RepositoryPosting, InsertedVoucherIsPostedAndARefusalRollsTheInsertBack) {
    const qint64 customer = insert("customers", {{"name", "زبون"}, {"balance", 0}});
    const TableDefinition& vouchers = TableRegistry::byName("vouchers");
    // Paid by bank only, so the debit must land on the bank account and not on the cash box that
    // is used when no payment is given.
    const qint64 id = GenericRepository::instance().insert(vouchers, {{"voucher_type", "RECEIPT"},
                                                                      {"entity_type", "CUSTOMER"},
                                                                      {"entity_id", customer},
                                                                      {"entity_name", "زبون"},
                                                                      {"total", 40},
                                                                      {"bank", 40},
                                                                      {"date", "2026-01-05"}});
    EXPECT_EQ(lines("VOUCHER", id), (std::vector<test::Posted>{
                                        {shared_text::kBankAccountName, 40, 0},
                                        {ledger_text::kCustomerAccountPrefix + " - زبون", 0, 40}}));
    EXPECT_DOUBLE_EQ(balanceOf("customers", customer), -40);
    EXPECT_EQ(toInt(database().db().scalar("SELECT is_posted FROM vouchers WHERE id = ?", {id})),
              1);

    // Taken after the first voucher, so an equal count at the end means that the refused insert
    // left no row.
    const qint64 before = toInt(database().db().scalar("SELECT COUNT(*) FROM vouchers"));
    // The voucher pays to an account but names none. Only the posting step objects to that, and
    // its message must reach the caller of the repository unchanged.
    EXPECT_EQ(refusal([&] {
                  GenericRepository::instance().insert(
                      vouchers,
                      {{"voucher_type", "PAYMENT"}, {"entity_type", "ACCOUNT"}, {"total", 5}});
              }),
              ledger_text::kInvalidVoucherAccount);
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM vouchers")), before);
}

}  // namespace
}  // namespace wexa
