/*
 * Saves sales invoices through the invoicing service and follows each one into the tables it
 * touches: invoice, lines, stock, batches, payments, journal entries, customer notifications and
 * the sync queue. The fixture buys 100 units of one item at 2 before each test, and the stock and
 * cost figures below start from there. Refused sales are matched by message and must leave no
 * invoice behind. Other tests make a late step fail, with a database trigger or an overpayment, to
 * separate what undoes the whole sale from what a saved sale survives.
 */
#include "access/access_texts.h"
#include "db/sql_executor.h"
#include "fixtures/cent_cases.h"
#include "fixtures/count.h"
#include "fixtures/expect_failure.h"
#include "fixtures/invariant_fixture.h"
#include "invoicing/invoice_texts.h"
#include "invoicing/invoicing_fixture.h"
#include "ledger/ledger_texts.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"
#include "support/time_text.h"
#include "support/values.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace wexa {
namespace {

using test::count;

using test::failsWith;
using test::Posted;
namespace text = invoice_text;

// The macros that compare with NaN would fail even on equal values, so these two serve as input
// and are not compared with results.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Adds an item with stock and short reads of the sales tables to the shared invoicing fixture.
class SalesInvoiceTest : public test::InvoicingFixture {
protected:
    void SetUp() override {
        InvoicingFixture::SetUp();
        panadol = addItem("بنادول", 0, 0, 5);
        // The stock comes from a purchase, so the item has a known cost: selling 10 later posts 10
        // * 2 = 20 as cost of sales.
        buy(panadol, 100, 2);
    }

    // Returns the id of the saved invoice; a refusal comes out as a UserError.
    qint64 sell(const SalesInvoiceRequest& request) { return invoices().saveSalesInvoice(request); }
    Row invoice(qint64 id) {
        return rows("SELECT * FROM sales_invoices WHERE id=?", {id}).value(0);
    }
    qint64 invoiceCount() { return count("SELECT COUNT(*) FROM sales_invoices"); }

    qint64 panadol = 0;
};

TEST_F(SalesInvoiceTest, RefusesInTheOrderOfTheChecksAndWritesNothing) {
    struct Case {
        const char* name;
        // Changes a valid cash sale in place, so that a case has to state just what is wrong with
        // it.
        std::function<void(SalesInvoiceRequest&)> change;
        QString message;
    };
    const Case cases[] = {
        {"another acting user", [](auto& r) { r.userId += 1; }, access_text::kActorMismatch},
        {"no line", [](auto& r) { r.lines.clear(); }, text::kAddOneLine},
        {"zero quantity before a negative price",
         [](auto& r) {
             // Both figures are wrong on purpose: the expected message shows that the quantity is
             // checked before the price.
             r.lines[0].qty = 0;
             r.lines[0].price = -1;
         },
         text::kQuantityNotPositive},
        {"no item", [](auto& r) { r.lines[0].itemId = 0; }, text::kQuantityNotPositive},
        {"quantity not a number", [](auto& r) { r.lines[0].qty = kNaN; },
         text::kQuantityNotPositive},
        {"infinite factor", [](auto& r) { r.lines[0].unitFactor = kInfinity; },
         text::kQuantityNotPositive},
        {"negative price", [](auto& r) { r.lines[0].price = -0.5; }, text::kSalePriceNegative},
        {"price not a number", [](auto& r) { r.lines[0].price = kNaN; }, text::kSalePriceNegative},
        {"infinite quantity", [](auto& r) { r.lines[0].qty = kInfinity; },
         text::kQuantityNotPositive},
        {"infinite price", [](auto& r) { r.lines[0].price = kInfinity; }, text::kSalePriceNegative},
        {"a barcode as the quantity", [](auto& r) { r.lines[0].qty = 6221234567890; },
         support_text::kQuantityBeyondBound},
        {"discount percent above 100", [](auto& r) { r.discountPercent = 100.5; },
         text::kInvalidSaleValues},
        {"negative tax", [](auto& r) { r.tax = -1; }, text::kInvalidSaleValues},
        {"infinite cash", [](auto& r) { r.cash = kInfinity; }, text::kInvalidSaleValues},
        // Each price is a real number, but their total is not one.
        {"lines overflowing the total",
         [](auto& r) {
             // 2 * 1e308 is more than a double can hold, so the sum becomes infinite.
             r.lines[0].qty = 2;
             r.lines[0].price = 1e308;
         },
         text::kInvalidSaleValues},
        {"a total beyond any sale", [](auto& r) { r.lines[0].price = 1e12; },
         text::kInvalidSaleValues},
        {"tax beyond any sale", [](auto& r) { r.tax = 1e13; }, text::kInvalidSaleValues},
        {"walk-in sale leaving 0.02 due", [](auto& r) { r.cash -= 0.02; },
         text::kCreditSaleNeedsCustomer},
        {"a store that does not exist", [](auto& r) { r.lines[0].storeId = 999; },
         text::kUnknownStore},
        {"a negative store", [](auto& r) { r.lines[0].storeId = -5; }, text::kUnknownStore},
        {"bank amount without its account",
         [](auto& r) {
             // The 10 by bank covers the whole sale of 2 * 5, so nothing is left due and the
             // missing account is the one thing to refuse.
             r.cash = 0;
             r.bank = 10;
         },
         text::kChooseReceivingBank},
    };
    // Taken after the set-up, because the queue may already hold rows from it; the comparison
    // below needs the difference, not zero.
    const qint64 queued = count("SELECT COUNT(*) FROM sync_queue");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new request for each case, fully paid in cash, so no change carries over.
        SalesInvoiceRequest request = cashSale({line(panadol, 2, 5)});
        c.change(request);
        EXPECT_TRUE(failsWith<UserError>([&] { sell(request); }, c.message));
    }
    // Comes after the loop because the cases need a signed-in user. The sale tried next is valid
    // in itself, so the missing session is what refuses it.
    AuthService::instance().clearSession();
    EXPECT_TRUE(failsWith<UserError>([&] { sell(cashSale({line(panadol, 2, 5)})); },
                                     access_text::kSignInRequired));
    EXPECT_EQ(invoiceCount(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue"), queued);
    // None of the refused sales took anything from the 100 bought in SetUp.
    EXPECT_DOUBLE_EQ(number("SELECT quantity FROM items WHERE id=?", {panadol}), 100);
}

// A walk-in sale may leave one cent due and not two, at any total, and the
// checkers agree with the saved books.
TEST_F(SalesInvoiceTest, AWalkInSaleMayLeaveOneCentDueAndNotTwo) {
    for (const test::CentCase& c : test::kCentCases) {
        SCOPED_TRACE(c.name);
        SalesInvoiceRequest request = cashSale({line(panadol, 1, c.larger)});
        // The sale costs the larger amount and the smaller one is paid, so the pair's difference
        // is what would stay due.
        request.cash = c.smaller;
        if (c.oneCent) {
            const Row saved = invoice(sell(request));
            // The cent is stored as due and not rounded away; the tolerance covers the
            // floating-point error of the subtraction.
            EXPECT_NEAR(toDouble(saved.value("account_due")), c.larger - c.smaller, 1e-12);
        } else {
            EXPECT_TRUE(
                failsWith<UserError>([&] { sell(request); }, text::kCreditSaleNeedsCustomer));
        }
    }
    // One invoice for each one-cent pair in the shared list; the refused pairs add none.
    EXPECT_EQ(invoiceCount(), 7);
    test::expectInvariantsHold();
}

// Fractions of a unit, as a dose sold by the millilitre can come to: the
// writer and the invariant checker agree on what counts as nothing, and no
// entry is left as a header without lines.
TEST_F(SalesInvoiceTest, TinyQuantitiesLeaveNoEntryWithoutLinesAndKeepTheInvariants) {
    // At a price of 1 both sales are worth far less than a cent, and so is their cost at 2 a unit.
    for (const double quantity : {1e-7, 0.0001}) {
        SCOPED_TRACE(quantity);
        sell(cashSale({line(panadol, quantity, 1)}));
        // Looks for entries without a single line. The SALE entry itself is left out of the
        // search, so the test makes no claim about it.
        EXPECT_EQ(count("SELECT COUNT(*) FROM journal_entries je WHERE je.reference_type <> "
                        "'SALE' AND NOT EXISTS (SELECT 1 FROM journal_lines jl "
                        "WHERE jl.journal_entry_id = je.id)"),
                  0);
        // Runs inside the loop, so a failure is reported under the quantity that caused it.
        test::expectInvariantsHold();
    }
}

// A line without a store moves the main store's stock, and its movement
// says so, so the movement and the stock name the same store.
TEST_F(SalesInvoiceTest, ALineWithoutAStoreMovesTheMainStore) {
    InvoiceLine unstored = line(panadol, 1, 5);
    // Clears the store that the helper may have set on the line.
    unstored.storeId = 0;
    const qint64 id = sell(cashSale({unstored}));
    // The helper reads a single number, which here is the store id and not a number of rows: the
    // main store has id 1.
    EXPECT_EQ(count("SELECT store_id FROM inventory_movements WHERE reference_type = 'SALE' "
                    "AND reference_id = ?",
                    {id}),
              1);
}

TEST_F(SalesInvoiceTest, SellsToTheCompanysOneWalkInCustomer) {
    // No customer is named in either sale, so both have to find or create the walk-in customer.
    const qint64 first = sell(cashSale({line(panadol, 2, 5)}));
    SalesInvoiceRequest owing = cashSale({line(panadol, 1, 5)});
    owing.cash -= 0.01;  // a cent left due is still a cash sale
    const qint64 second = sell(owing);

    const Row row = invoice(first);
    EXPECT_EQ(toInt(row.value("invoice_number")), 1);
    EXPECT_EQ(toInt(invoice(second).value("invoice_number")), 2);
    EXPECT_EQ(toText(row.value("date")), todayText());
    EXPECT_EQ(toText(row.value("notes")), text::kWalkInCustomerNote);
    const qint64 walkIn = toInt(row.value("customer_id"));
    EXPECT_EQ(toInt(invoice(second).value("customer_id")), walkIn);
    // The walk-in customer is recognised by this marker in the phone column. One row after two
    // sales shows that the second sale reused the first one's customer.
    EXPECT_EQ(count("SELECT COUNT(*) FROM customers WHERE phone='__WEXA_WALK_IN__'"), 1);
    EXPECT_EQ(toText(database().db().scalar("SELECT name FROM customers WHERE id=?", {walkIn})),
              ledger_text::kWalkInCustomerName);
    // The cent left open by the second sale is not charged to the customer's balance.
    EXPECT_DOUBLE_EQ(balanceOf("customers", walkIn), 0);
    // 100 - 2 - 1 = 97.
    EXPECT_DOUBLE_EQ(number("SELECT quantity FROM items WHERE id=?", {panadol}), 97);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue WHERE table_name='sales_invoices' AND "
                    "record_id IN (?,?)",
                    {first, second}),
              2);
    // The walk-in customer is nobody to notify.
    EXPECT_EQ(count("SELECT COUNT(*) FROM customer_notifications"), 0);
    test::expectInvariantsHold();
}

TEST_F(SalesInvoiceTest, SavesACreditSaleWithCashAndBankAndPostsItsThreeEntries) {
    const qint64 customer = addCustomer("سعاد");
    const qint64 bank = defaultAccount("bank");
    // Filled in by hand rather than with cashSale, since this sale is partly on credit and paid in
    // two ways.
    SalesInvoiceRequest request;
    request.customerId = customer;
    request.lines = {line(panadol, 100, 2), line(panadol, 100, 0)};
    // Each line alone would fit the stock. The refusal shows that the lines of one item are added
    // up before the comparison: 100 + 0.5 against 100.
    request.lines[1].qty = 0.5;  // half a unit more: 100.5 in all is beyond the 100 bought
    EXPECT_TRUE(failsWith<UserError>(
        [&] {
            // The lambda works on the outer request by reference, so the user set here stays set
            // for the sale saved further down.
            request.userId = userId;
            sell(request);
        },
        text::kStockShort.arg("صنف", "100.50", "100.00")));

    // Replaces the lines that were refused; the request is otherwise carried on. 10 * 20 gives a
    // subtotal of 200.
    request.lines = {line(panadol, 10, 20)};
    request.discountAmount = 10;
    request.discountPercent = 10;  // of 200: 30 in all
    request.tax = 5;
    request.cash = 100;
    request.bank = 50;
    request.bankAccountId = bank;
    request.customerPhone = " 0599 ";
    request.transferReference = " TR-1 ";
    request.notes = " ليلي ";
    const qint64 id = sell(request);

    const Row row = invoice(id);
    EXPECT_DOUBLE_EQ(toDouble(row.value("subtotal")), 200);
    // 200 - 30 + 5 = 175, and after 100 in cash and 50 by bank 25 stays due.
    EXPECT_DOUBLE_EQ(toDouble(row.value("total")), 175);
    EXPECT_DOUBLE_EQ(toDouble(row.value("account_due")), 25);
    EXPECT_EQ(toInt(row.value("bank_account_id")), bank);
    EXPECT_EQ(toInt(row.value("is_posted")), 1);
    // The three texts are trimmed and joined in a fixed order: phone, transfer reference, then the
    // notes.
    EXPECT_EQ(toText(row.value("notes")), text::kCustomerPhoneNote + "0599\n" +
                                              text::kTransferReferenceNote + "TR-1\n" +
                                              text::kNotesNote.arg("ليلي"));
    // The customer owes the unpaid part, not the whole invoice.
    EXPECT_DOUBLE_EQ(balanceOf("customers", customer), 25);
    EXPECT_EQ(toText(database().db().scalar("SELECT last_invoice_date FROM customers WHERE id=?",
                                            {customer})),
              todayText());

    // One payment row of each kind, each with a method of its own account.
    const Rows payments = rows(
        "SELECT p.method, p.amount, p.account_id, m.account_id AS method_account, m.is_bank "
        "FROM payments p JOIN payment_methods m ON m.id=p.payment_method_id "
        "WHERE p.reference_type='SALE' AND p.reference_id=? ORDER BY p.id",
        {id});
    ASSERT_EQ(payments.size(), 2);
    EXPECT_EQ(toText(payments[0].value("method")), "cash");
    EXPECT_DOUBLE_EQ(toDouble(payments[0].value("amount")), 100);
    // The payment and its method must name the same account, so that the money is not booked to
    // one place and reported under another.
    EXPECT_EQ(payments[0].value("account_id"), payments[0].value("method_account"));
    EXPECT_EQ(toText(payments[1].value("method")), "bank");
    EXPECT_EQ(toInt(payments[1].value("account_id")), bank);
    EXPECT_EQ(toInt(payments[1].value("is_bank")), 1);

    const QString party = ledger_text::kCustomerAccountPrefix + " - سعاد";
    // Account, debit, credit. Revenue is posted after the discount, 200 - 30 = 170, with the tax
    // apart, and the two make up the 175 the customer is charged.
    EXPECT_EQ(lines("SALE", id), (std::vector<Posted>{{party, 175, 0},
                                                      {ledger_text::kSalesRevenueAccount, 0, 170},
                                                      {ledger_text::kVatOutAccount, 0, 5}}));
    // Cash and bank have a debit line each, and the customer is credited once with their sum.
    EXPECT_EQ(lines("SALE_PAYMENT", id),
              (std::vector<Posted>{{shared_text::kCashBoxShortName, 100, 0},
                                   {shared_text::kBankAccountName, 50, 0},
                                   {party, 0, 150}}));
    // 10 units at the purchase price of 2. The sale price plays no part in this entry.
    EXPECT_EQ(lines("SALE_COGS", id),
              (std::vector<Posted>{{ledger_text::kCostOfSalesAccount, 20, 0},
                                   {shared_text::kInventory, 0, 20}}));

    // After the commit the customer is told of the invoice, once.
    const Rows notices = rows(
        "SELECT customer_id, title, message, reference_type, notification_type, amount "
        "FROM customer_notifications WHERE reference_id=?",
        {id});
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(toInt(notices[0].value("customer_id")), customer);
    EXPECT_EQ(toText(notices[0].value("title")), text::kSaleNotificationTitle);
    // Total, paid and due appear with two decimals, and the paid figure is cash and bank together.
    EXPECT_EQ(toText(notices[0].value("message")),
              text::kSaleNotificationNumber + toText(row.value("invoice_number")) +
                  shared_text::kValueInfix + "175.00" + text::kSaleNotificationPaid + "150.00" +
                  text::kSaleNotificationDue + "25.00" + text::kSaleNotificationEnd);
    EXPECT_EQ(toText(notices[0].value("reference_type")), "SALES_INVOICE");
    EXPECT_EQ(toText(notices[0].value("notification_type")), "sales_invoice");
    EXPECT_DOUBLE_EQ(toDouble(notices[0].value("amount")), 175);
    test::expectInvariantsHold();
}

// The notification is written with the sale; when it cannot be, what it
// wrote is undone and the sale is saved and reported as saved all the same.
TEST_F(SalesInvoiceTest, ANotificationThatFailsNeitherFailsTheSaleNorLeavesHalfOfItself) {
    const qint64 customer = addCustomer("سعاد");
    // The notification row goes in; its outbox row is then refused.
    database().db().execute(
        "CREATE TRIGGER refuse_notification_outbox BEFORE INSERT ON sync_queue "
        "WHEN NEW.table_name = 'customer_notifications' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    SalesInvoiceRequest request;
    request.customerId = customer;
    request.lines = {line(panadol, 2, 5)};
    // 2 * 5 = 10 with 4 paid leaves 6 due. A named customer has to be used, since a walk-in sale
    // is not notified.
    request.cash = 4;
    request.userId = userId;
    // The call has to return normally although the trigger refuses a row along the way.
    const qint64 id = sell(request);

    EXPECT_EQ(toInt(invoice(id).value("is_posted")), 1);
    // The sale, its payment and its cost of sales: three entries whose types begin with SALE.
    EXPECT_EQ(count("SELECT COUNT(*) FROM journal_entries WHERE reference_id=? AND "
                    "reference_type LIKE 'SALE%'",
                    {id}),
              3);
    EXPECT_DOUBLE_EQ(number("SELECT quantity FROM items WHERE id=?", {panadol}), 98);
    // The notification row had gone in before its outbox row was refused, so 0 here means that the
    // two are undone together.
    EXPECT_EQ(count("SELECT COUNT(*) FROM customer_notifications"), 0);
    // The trigger refuses rows for notifications alone, so the invoice's own queue row must still
    // be there.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue WHERE table_name='sales_invoices' AND "
                    "record_id=?",
                    {id}),
              1);

    database().db().execute("DROP TRIGGER refuse_notification_outbox");
    // The same request again, now without the trigger, shows that the trigger and nothing else
    // held the first notification back.
    const qint64 next = sell(request);
    EXPECT_EQ(count("SELECT COUNT(*) FROM customer_notifications WHERE reference_id=?", {next}), 1);
    // One row and not two: the notification that failed earlier is not queued later on.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue WHERE table_name='customer_notifications'"),
              1);
    test::expectInvariantsHold();
}

TEST_F(SalesInvoiceTest, StoresUnitsAndCostsTrackedLinesFromTheirBatches) {
    const qint64 tracked = addItem("أموكسيل", 0, 0, 90);
    buy(tracked, 30, 3, "LOT-A", "2030-01-01");
    // Bought second but expiring first, so taking batches by expiry gives a different cost from
    // taking them in order of purchase.
    buy(tracked, 30, 4, "LOT-B", "2029-01-01");
    InvoiceLine box = line(tracked, 1, 90, "أموكسيل");
    // A box of 40 is more than either batch of 30 holds, which forces the line to draw on both.
    box.applyUnit({"BOX", "علبة", 40, 90});
    InvoiceLine loose = line(panadol, 3, 5);
    // A factor of 0 counts as 1, so the line is stored with factor 1 and 3 base units.
    loose.unitFactor = 0;
    SalesInvoiceRequest request = cashSale({box, loose});
    request.cash = 0.005;  // below a cent: a payment row without a method
    // Nearly the whole amount stays due, which a walk-in sale may not do, so the sale needs a
    // named customer.
    request.customerId = addCustomer("زبون");
    const qint64 id = sell(request);

    const Rows items = rows(
        "SELECT sale_unit_code, sale_unit_name, unit_factor, base_quantity, quantity "
        "FROM sales_invoice_items WHERE sales_invoice_id=? ORDER BY id",
        {id});
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(toText(items[0].value("sale_unit_code")), "BOX");
    EXPECT_EQ(toText(items[0].value("sale_unit_name")), "علبة");
    EXPECT_DOUBLE_EQ(toDouble(items[0].value("base_quantity")), 40);
    EXPECT_DOUBLE_EQ(toDouble(items[1].value("unit_factor")), 1);
    EXPECT_DOUBLE_EQ(toDouble(items[1].value("base_quantity")), 3);
    // 30 from the batch expiring first at 4, 10 from the next at 3, the
    // untracked line at its purchase price.
    EXPECT_EQ(lines("SALE_COGS", id),
              (std::vector<Posted>{{ledger_text::kCostOfSalesAccount, 30 * 4 + 10 * 3 + 3 * 2, 0},
                                   {shared_text::kInventory, 0, 30 * 4 + 10 * 3 + 3 * 2}}));
    // The payment row is still written for the 0.005, with null in place of a method.
    EXPECT_TRUE(rows("SELECT payment_method_id FROM payments WHERE reference_type='SALE' AND "
                     "reference_id=?",
                     {id})
                    .value(0)
                    .value("payment_method_id")
                    .isNull());
    test::expectInvariantsHold();
}

TEST_F(SalesInvoiceTest, RefusesAnotherCompanysItemOrCustomerWithNothingLeft) {
    const qint64 foreignItem = addItem("غريب", 50, 1, 1, 2);
    const qint64 foreignCustomer = addCustomer("غريب", 2);
    // The first line could be sold. One line of another company's item is enough to refuse the
    // whole sale.
    SalesInvoiceRequest request = cashSale({line(panadol, 1, 5), line(foreignItem, 1, 1)});
    EXPECT_TRUE(failsWith<UserError>([&] { sell(request); }, text::kSomeItemOfAnotherCompany));
    request = cashSale({line(panadol, 1, 5)});
    request.customerId = foreignCustomer;
    EXPECT_TRUE(failsWith<UserError>([&] { sell(request); }, text::kCustomerOfAnotherCompany));
    EXPECT_EQ(invoiceCount(), 0);
    // The first request named no customer, so a walk-in customer might have been created for it;
    // none may stay behind after the refusal.
    EXPECT_EQ(count("SELECT COUNT(*) FROM customers WHERE phone='__WEXA_WALK_IN__'"), 0);
}

TEST_F(SalesInvoiceTest, AFailedPostingLeavesNoTraceAndTheNumberIsTakenAgain) {
    const qint64 tracked = addItem("مرصود", 0, 0, 9);
    buy(tracked, 10, 3, "LOT", "2031-01-01");
    const qint64 customer = addCustomer("خالد");
    // The sale comes to 2 * 9 + 5 = 23 and mixes a tracked with an untracked item, so a failure
    // has both batches and plain stock to restore.
    SalesInvoiceRequest request = cashSale({line(tracked, 2, 9), line(panadol, 1, 5)});
    request.customerId = customer;
    request.cash += 0.02;  // more than the net: the posting refuses it
    // A baseline, so that movements from the purchases before this point are not taken for traces
    // of the failed sale.
    const qint64 movements = count("SELECT COUNT(*) FROM inventory_movements");
    EXPECT_TRUE(failsWith<UserError>([&] { sell(request); }, ledger_text::kSalePaidTooMuch));
    EXPECT_EQ(invoiceCount(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sales_invoice_items"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM inventory_movements"), movements);
    // Allocations record which batch a sale drew from; one left behind would point to an invoice
    // that does not exist.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pharmacy_sales_allocations"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM payments WHERE reference_type='SALE'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM journal_entries WHERE reference_type LIKE 'SALE%'"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT quantity FROM items WHERE id=?", {tracked}), 10);
    // The item's stock and the batch's are kept separately, so each has to be back at 10.
    EXPECT_DOUBLE_EQ(number("SELECT quantity FROM pharmacy_batches WHERE item_id=?", {tracked}),
                     10);

    // Back to the exact net, and the same request is accepted.
    request.cash -= 0.02;
    const qint64 id = sell(request);
    // The first saved invoice gets number 1, so the failed attempt used up no number.
    EXPECT_EQ(toInt(invoice(id).value("invoice_number")), 1);
    test::expectInvariantsHold();
}

TEST_F(SalesInvoiceTest, AQueueingFailureAfterTheCommitStillReturnsTheSale) {
    database().db().execute(
        "CREATE TRIGGER test_queue_fails BEFORE INSERT ON sync_queue "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // The trigger refuses each insert into the queue, whatever the table, and the sale must still
    // return its id.
    const qint64 id = sell(cashSale({line(panadol, 1, 5)}));
    EXPECT_GT(id, 0);
    EXPECT_EQ(toInt(invoice(id).value("is_posted")), 1);
    // The sale stays saved and posted although no queue row stands for it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue WHERE table_name='sales_invoices'"), 0);
}

}  // namespace
}  // namespace wexa
