/*
 * Exercises the invoice return service against a real tenant database: how a returned total is
 * split between cash, bank and the amount still due, and what a return writes to stock, batches,
 * payments, ledger, audit log and sync queue. The split is tested as a plain calculation; the
 * other tests buy goods, sell them, hand some back and read the tables afterwards. Sales and
 * returns made through the fixture's helpers are followed by checks of the books and stock, so an
 * unbalanced entry fails where it arises. Deleting an invoice is tested as a return of whatever is
 * left on it that also marks the invoice as reversed.
 */
#include "fixtures/cent_cases.h"
#include "fixtures/count.h"
#include "fixtures/expect_failure.h"
#include "fixtures/invariant_fixture.h"
#include "invoicing/invoice_return_service.h"
#include "invoicing/invoicing_fixture.h"
#include "invoicing/return_texts.h"
#include "ledger/ledger_texts.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"
#include "support/values.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace wexa {
namespace {

using test::count;

using namespace return_text;
using test::failsWith;
using test::Posted;
using Lines = std::vector<Posted>;

// Builds the row of remaining amounts that allocateReturnSettlement takes, so that a test can set
// the four figures freely, even where they do not add up.
Row figures(double value, double cash, double bank, double due) {
    return Row{{"remaining_value", value},
               {"remaining_cash", cash},
               {"remaining_bank", bank},
               {"remaining_due", due}};
}

TEST(ReturnSettlementSplit, SharesAndFills) {
    struct Case {
        const char* name;
        Row info;
        double total;
        double cash, bank, due;
    };
    // In the first case the weights are 70 + 30 + 20 = 120, so 50 is split into 50 x 70 / 120 =
    // 29.17 cash, 50 x 30 / 120 = 12.50 bank and 8.33 due. A return of everything ignores the
    // proportions: 99.99 of 100 gives cash its full 70 and the bank the other 29.99. With no
    // weights at all the whole 15 goes to due, and 25 against a value of 10 is first cut to 10.
    const Case cases[] = {
        {"part of what is left, in proportion", figures(100, 70, 30, 20), 50, 29.17, 12.50, 8.33},
        {"everything left fills cash then bank", figures(100, 70, 30, 20), 100, 70, 30, 0},
        {"a cent short of everything counts as everything", figures(100, 70, 30, 20), 99.99, 70,
         29.99, 0},
        {"nothing of cash, bank or due left", figures(40, 0, 0, 0), 15, 0, 0, 15},
        {"a total above what is left is capped", figures(10, 10, 0, 0), 25, 10, 0, 0},
        {"shares beyond the value come off the bank", figures(100, 60, 60, 0), 50, 25, 25, 0},
        {"nothing left", figures(0, 5, 5, 5), 10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReturnSettlement split =
            InvoiceReturnService::allocateReturnSettlement(c.info, c.total);
        // The tolerance is far below a cent, so a part that was left unrounded, such as 29.1667
        // instead of 29.17, fails.
        EXPECT_NEAR(split.cash, c.cash, 1e-9);
        EXPECT_NEAR(split.bank, c.bank, 1e-9);
        EXPECT_NEAR(split.due, c.due, 1e-9);
    }
}

// A return a cent short of what is left of the invoice gives back everything
// left (all of it cash here); two cents short, its share of cash and of the
// account.
TEST(ReturnSettlementSplit, OneCentShortIsEverythingTwoCentsArePart) {
    for (const test::CentCase& c : test::kCentCases) {
        SCOPED_TRACE(c.name);
        // Cash and due are given the same weight, so a part return must put something on due,
        // while a return of everything goes to cash and leaves due at exactly 0. That makes due
        // the one figure that tells the two paths apart.
        const ReturnSettlement split = InvoiceReturnService::allocateReturnSettlement(
            figures(c.larger, c.larger, 0, c.larger), c.smaller);
        EXPECT_EQ(split.due == 0, c.oneCent) << split.cash << " " << split.due;
    }
}

// Gives each test an item with 100 units bought at 4 each, which is where the expected costs below
// come from. The item is created with no stock and filled by a purchase, so that movements stand
// behind its quantity when the stock is compared with them.
class Returns : public test::InvoicingFixture {
protected:
    void SetUp() override {
        InvoicingFixture::SetUp();
        panadol = addItem("بنادول", 0, 0, 0);
        buy(panadol, 100, 4);
    }
    InvoiceReturnService& returns() { return InvoiceReturnService::instance(); }
    // Saves the sale and checks books and stock at once, so a fault in the sale is not mistaken
    // for one in the return that follows.
    qint64 sell(SalesInvoiceRequest request) {
        const qint64 id = invoices().saveSalesInvoice(request);
        expectBooksAndStockSound();
        test::expectInvariantsHold();
        return id;
    }
    // Saves a return as the fixture's administrator and then runs the same checks as sell. A
    // refusal leaves by exception before the checks are reached, so tests of refusals look at the
    // tables themselves.
    ReturnResult giveBack(qint64 invoiceId, const Rows& lines, bool isSales = true,
                          const QString& notes = {}) {
        const ReturnResult result =
            returns().saveReturnInvoice(lines, notes, invoiceId, isSales, userId);
        expectBooksAndStockSound();
        test::expectInvariantsHold();
        return result;
    }
    // The quantity is a QVariant because callers may send text; the refusal cases use this to pass
    // "nan" and a barcode.
    static Rows qty(qint64 itemId, const QVariant& quantity) {
        return {Row{{"item_id", itemId}, {"qty", quantity}}};
    }
    // The table name is joined into the text because SQL cannot bind an identifier; the id is
    // bound. An id that is not found gives an empty row, whose values then read as empty.
    Row row(const QString& table, qint64 id) {
        return rows("SELECT * FROM " + table + " WHERE id = ?", {id}).value(0);
    }
    double stock(qint64 itemId) {
        return number("SELECT quantity FROM items WHERE id = ?", {itemId});
    }
    // Adds both kinds of return, so a refusal test also notices a row written to the wrong table.
    qint64 returnCount() {
        return count(
            "SELECT (SELECT COUNT(*) FROM sales_returns) + "
            "(SELECT COUNT(*) FROM purchase_returns)");
    }
    // Rebuilds the name under which the ledger keeps a customer's own account, for comparison with
    // posted lines.
    QString customerAccount(const QString& name) {
        return ledger_text::kCustomerAccountPrefix + " - " + name;
    }
    qint64 panadol = 0;
};

// Follows one return through each table it touches. Ten units are sold at 10 for cash and four
// come back, so 40 is refunded, stock goes 100 - 10 + 4 = 94, and the cost moved back is 4 x 4 =
// 16.
TEST_F(Returns, ASalesReturnRefundsCashAndPutsTheGoodsBack) {
    const qint64 customer = addCustomer("سعاد");
    SalesInvoiceRequest sale = cashSale({line(panadol, 10, 10)});
    sale.customerId = customer;
    const qint64 invoice = sell(sale);
    // The method is taken from the sale's own payment, because the refund is expected to leave the
    // same cash box that took the money.
    const qint64 cashMethod =
        toInt(rows("SELECT payment_method_id FROM payments WHERE reference_type='SALE'")
                  .value(0)
                  .value("payment_method_id"));
    const double cashBoxBefore =
        number("SELECT balance FROM payment_methods WHERE id = ?", {cashMethod});

    // Lines of one item are added up; the caller's price plays no part.
    const ReturnResult result =
        giveBack(invoice, {Row{{"item_id", panadol}, {"qty", "1"}, {"price", 999}},
                           Row{{"item_id", QString::number(panadol)}, {"qty", 3}}});
    EXPECT_EQ(result.returnNumber, 1);
    EXPECT_DOUBLE_EQ(result.total, 40);
    EXPECT_DOUBLE_EQ(result.refundCash, 40);
    EXPECT_DOUBLE_EQ(result.dueReduction, 0);
    EXPECT_FALSE(result.deleted);

    const Row header = row("sales_returns", result.returnId);
    EXPECT_EQ(toInt(header.value("customer_id")), customer);
    EXPECT_EQ(toInt(header.value("is_posted")), 1);
    EXPECT_EQ(toInt(header.value("posted_by")), userId);
    EXPECT_DOUBLE_EQ(toDouble(header.value("refund_total")), 40);
    const Row line =
        rows("SELECT * FROM sales_return_items WHERE sales_return_id = ?", {result.returnId})
            .value(0);
    // The lines of 1 and 3 were merged into a single line of 4, and the price is the 10 of the
    // invoice, not the 999 that was sent.
    EXPECT_DOUBLE_EQ(toDouble(line.value("base_quantity")), 4);
    EXPECT_DOUBLE_EQ(toDouble(line.value("price")), 10);
    EXPECT_DOUBLE_EQ(stock(panadol), 94);
    EXPECT_EQ(count("SELECT COUNT(*) FROM inventory_movements WHERE reference_type = "
                    "'SALES_RETURN' AND movement_type = 'IN' AND quantity = 4"),
              1);
    // Money going out to a customer is stored as a negative payment; a purchase return, where the
    // supplier pays, is positive.
    EXPECT_DOUBLE_EQ(number("SELECT amount FROM payments WHERE reference_type='SALES_RETURN'"),
                     -40);
    EXPECT_DOUBLE_EQ(number("SELECT balance FROM payment_methods WHERE id = ?", {cashMethod}),
                     cashBoxBefore - 40);

    // From here on this local hides the fixture's number() method, so the numeric queries have to
    // stand above it.
    const QString number = QString::number(result.returnNumber);
    // The return is posted in two steps through the customer's account: this entry credits the
    // customer with 40, and the refund entry below debits the same 40 against the cash box. The
    // customer therefore ends at zero, as after a cash sale.
    EXPECT_EQ(
        lines("SALES_RETURN", result.returnId),
        (Lines{{ledger_text::kSalesReturnsAccount, 40, 0}, {customerAccount("سعاد"), 0, 40}}));
    EXPECT_EQ(lines("SALES_RETURN_REFUND", result.returnId),
              (Lines{{customerAccount("سعاد"), 40, 0}, {shared_text::kCashBoxShortName, 0, 40}}));
    // Goods come back at what they cost, 4 units at 4, and not at their selling price.
    EXPECT_EQ(lines("SALES_RETURN_COGS", result.returnId),
              (Lines{{shared_text::kInventory, 16, 0}, {ledger_text::kCostOfSalesAccount, 0, 16}}));
    EXPECT_EQ(toText(database().db().scalar(
                  "SELECT description FROM journal_entries WHERE reference_type = 'SALES_RETURN'")),
              shared_text::kSalesReturnEntryPrefix + number +
                  shared_text::kReturnOriginalInvoiceOpen + QString::number(invoice) + ")");
    // One return is queued for synchronising once, although two lines were sent for it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue WHERE table_name = 'sales_returns'"), 1);
}

// Three single returns must add up to the invoice to the cent. The sale is 3 x 10/3 = 10 plus 1
// tax, so 11 in all. Each of the first two gives 3.33 + 0.33 = 3.66, and the last takes what
// remains: 11 - 7.32 = 3.68, with tax 1 - 0.66 = 0.34. Three returns of 11/3 rounded to 3.67 would
// give back 11.01.
TEST_F(Returns, ReturnedThirdsLeaveNoStrayCents) {
    SalesInvoiceRequest sale = cashSale({line(panadol, 3, 10.0 / 3)});
    sale.tax = 1;
    // cashSale set the cash from the lines alone, which is 10, so the tax has to be added for the
    // sale to be fully paid.
    sale.cash = 11;
    const qint64 invoice = sell(sale);
    const double expectedTotals[] = {3.66, 3.66, 3.68};
    const double expectedTaxes[] = {0.33, 0.33, 0.34};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ReturnResult result = giveBack(invoice, qty(panadol, 1));
        EXPECT_DOUBLE_EQ(result.total, expectedTotals[i]);
        EXPECT_DOUBLE_EQ(toDouble(row("sales_returns", result.returnId).value("tax")),
                         expectedTaxes[i]);
        EXPECT_EQ(result.returnNumber, i + 1);
    }
    // An exact zero shows that no cent is left to refund after the third return.
    EXPECT_DOUBLE_EQ(returns().getAvailableRefund(invoice, true), 0);
    EXPECT_DOUBLE_EQ(stock(panadol), 100);
}

// Nothing was paid, so the whole 50 reduces what the customer owes and no money moves.
TEST_F(Returns, ASaleOnAccountComesBackOffTheCustomersBalance) {
    const qint64 customer = addCustomer("خالد");
    SalesInvoiceRequest sale;
    sale.lines = {line(panadol, 5, 10)};
    sale.customerId = customer;
    sale.userId = userId;
    const qint64 invoice = sell(sale);
    database().db().rawUpdate("UPDATE customers SET balance = 30 WHERE id = ?", {customer});

    // The balance was set to 30 by hand, so taking off the full 50 would leave -20. The result
    // still reports 50, while the stored balance stops at 0.
    const ReturnResult result = giveBack(invoice, qty(panadol, 5));
    EXPECT_DOUBLE_EQ(result.dueReduction, 50);
    EXPECT_DOUBLE_EQ(balanceOf("customers", customer), 0);  // never below 0
    // With no cash part there must be neither a payment row nor a refund entry; a row of zero
    // would fail here too.
    EXPECT_EQ(count("SELECT COUNT(*) FROM payments WHERE reference_type = 'SALES_RETURN'"), 0);
    EXPECT_EQ(entryCount("SALES_RETURN_REFUND", result.returnId), 0);
}

TEST_F(Returns, ASaleWithoutACustomerComesBackToTheWalkInCustomer) {
    const qint64 invoice = sell(cashSale({line(panadol, 2, 10)}));
    // The walk-in customer's id has to be read before the invoice loses it, as it is what the
    // return is expected to find again.
    const qint64 walkIn = count("SELECT customer_id FROM sales_invoices WHERE id = ?", {invoice});
    // Sales from before the walk-in customer existed carry none.
    database().db().rawUpdate("UPDATE sales_invoices SET customer_id = NULL WHERE id = ?",
                              {invoice});
    const ReturnResult result = giveBack(invoice, qty(panadol, 2));
    EXPECT_EQ(toInt(row("sales_returns", result.returnId).value("customer_id")), walkIn);
    // The customer's credit is the last line of the return entry, after the sales returns account.
    EXPECT_EQ(lines("SALES_RETURN", result.returnId).back().account,
              customerAccount(ledger_text::kWalkInCustomerName));
}

// Each case breaks one rule, and the expected message shows which check answered. The invoices are
// made valid first and only then changed where needed, since the sale itself has to succeed.
TEST_F(Returns, RefusalsInTheirOrderLeaveNothingWritten) {
    const qint64 invoice = sell(cashSale({line(panadol, 4, 10)}));
    const qint64 other = addItem("آخر");
    const qint64 free = sell(cashSale({line(panadol, 1, 0)}));
    const qint64 foreign = sell(cashSale({line(panadol, 1, 10)}));
    // The invoice is moved to company 2 directly in the table, while the user keeps working in
    // company 1.
    database().db().rawUpdate("UPDATE sales_invoices SET company_id = 2 WHERE id = ?", {foreign});
    const qint64 cashier = addUser("cashier1", "cashier");
    struct Case {
        const char* name;
        qint64 invoice;
        Rows lines;
        QString message;
        ReturnOptions options = {};
    };
    // Lines with item 0, quantity 0 or an unreadable quantity are dropped, so a request holding
    // nothing else fails for having no items. The reason " ab " counts as two characters once the
    // blanks are trimmed, which is too short. The excess of 0.0001 in 4.0001 is already refused,
    // whereas the 0.000009 used in a later test is not.
    const Case cases[] = {
        {"invalid invoice id", 0, qty(panadol, 1), kInvalidInvoiceId},
        {"deletion without a reason",
         invoice,
         qty(panadol, 1),
         kDeleteReasonRequired,
         {" ab ", true}},
        {"unknown invoice", 9999, qty(panadol, 1), kOriginalInvoiceNotFound},
        {"no usable line",
         invoice,
         {Row{{"item_id", 0}, {"qty", 1}}, Row{{"item_id", panadol}, {"qty", 0}}},
         kNoSalesReturnItems},
        {"an unreadable quantity", invoice, qty(panadol, "nan"), kNoSalesReturnItems},
        {"a barcode as the quantity", invoice, qty(panadol, "6221234567890"),
         support_text::kQuantityBeyondBound},
        {"an item not on the invoice", invoice, qty(other, 1), kItemNotOnOriginal},
        {"more than was sold", invoice, qty(panadol, 4.0001), kQuantityAboveRemaining},
        {"an invoice of no value", free, qty(panadol, 1), kZeroValueInvoice},
        {"an invoice of another company", foreign, qty(panadol, 1), kOriginalOutsideScope},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the exception type and its text must match, so a refusal for some other reason does
        // not pass.
        EXPECT_TRUE(failsWith<UserError>(
            [&] { returns().saveReturnInvoice(c.lines, {}, c.invoice, true, userId, c.options); },
            c.message));
    }
    EXPECT_EQ(returnCount(), 0);

    // The invoice and quantity are the valid ones from above, so only the signed-in user's rights
    // can cause this refusal.
    signIn(cashier);  // may sell, may not take goods back
    EXPECT_THROW(returns().saveReturnInvoice(qty(panadol, 1), {}, invoice, true, cashier),
                 UserError);
    EXPECT_EQ(returnCount(), 0);
    // The three sales took 4 + 1 + 1 units from 100; a refused return that had still moved stock
    // would show here.
    EXPECT_DOUBLE_EQ(stock(panadol), 94);
}

// A small excess from arithmetic on fractions is accepted but not stored. The quantity is cut to
// the 4 that were sold, so later returns do not find less than nothing left and the refund stays
// at 40.
TEST_F(Returns, AHairAboveWhatIsLeftIsTakenAsWhatIsLeft) {
    const qint64 invoice = sell(cashSale({line(panadol, 4, 10)}));
    const ReturnResult result = giveBack(invoice, qty(panadol, 4.000009));
    EXPECT_DOUBLE_EQ(
        toDouble(rows("SELECT quantity FROM sales_return_items").value(0).value("quantity")), 4);
    EXPECT_DOUBLE_EQ(result.total, 40);
}

// Four threads each try to return all 6 units. The check of what is left and the write must act as
// one step; if two threads could both read 6 as left, more than 6 would be given back.
TEST_F(Returns, TwoSavesAtOnceCannotReturnMoreThanWasSold) {
    const qint64 invoice = sell(cashSale({line(panadol, 6, 10)}));
    // The counters are raised from several threads at once, so plain integers would be a data
    // race.
    std::atomic<int> saved{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> counters;
    for (int i = 0; i < 4; ++i) {
        // The refusal is caught inside the thread because an exception that leaves a thread's
        // function ends the whole program. The service is called directly so that the checks of
        // books and stock run once, after the threads have finished.
        counters.emplace_back([&] {
            try {
                returns().saveReturnInvoice(qty(panadol, 6), {}, invoice, true, userId);
                ++saved;
            } catch (const UserError&) {
                ++refused;
            }
        });
    }
    // The joins must come before the counters are read, and a std::thread destroyed while still
    // joinable would end the program.
    for (std::thread& counter : counters) {
        counter.join();
    }
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(refused, 3);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(base_quantity) FROM sales_return_items"), 6);
    expectBooksAndStockSound();
    test::expectInvariantsHold();
}

// The marker at the head of the notes sets a deletion apart from an ordinary return. A user could
// type it, even twice, so repeated markers are removed from the front; removing just one would
// leave the other in place.
TEST_F(Returns, AnOrdinaryReturnCannotPassForAReversal) {
    const qint64 invoice = sell(cashSale({line(panadol, 4, 10)}));
    const ReturnResult result =
        giveBack(invoice, qty(panadol, 1), true, kReversalMarker + kReversalMarker + "تالف");
    EXPECT_EQ(toText(row("sales_returns", result.returnId).value("notes")), "تالف");
    EXPECT_TRUE(toText(row("sales_invoices", invoice).value("reversed_at")).isEmpty());
}

TEST_F(Returns, NumbersRunPerKindAndFiscalYear) {
    const qint64 sale = sell(cashSale({line(panadol, 4, 10)}));
    const qint64 purchase = buy(panadol, 10, 5);
    // A return of another fiscal year does not move this year's numbers.
    insert("sales_returns", {{"return_number", 50}, {"company_id", 1}, {"fiscal_year_id", 2}});
    // A highest number taken over the whole table would give 51 here, because of the row with 50
    // in the other fiscal year. The purchase return below starts at 1 again, since the two kinds
    // are counted apart.
    EXPECT_EQ(giveBack(sale, qty(panadol, 1)).returnNumber, 1);
    EXPECT_EQ(giveBack(sale, qty(panadol, 1)).returnNumber, 2);
    EXPECT_EQ(giveBack(purchase, qty(panadol, 1), false).returnNumber, 1);
}

// With the method gone from the sale's payment and the existing methods renamed, the refund can
// find its cash box by name only.
TEST_F(Returns, ARefundWithoutAKnownPaymentMethodMovesTheCashMethodByName) {
    const qint64 invoice = sell(cashSale({line(panadol, 4, 10)}));
    database().db().rawUpdate("UPDATE payments SET payment_method_id = NULL");
    database().db().rawUpdate("UPDATE payment_methods SET name = 'x' || id");
    const qint64 named = insert("payment_methods", {{"name", "كاش"}, {"company_id", 1}});
    giveBack(invoice, qty(panadol, 2));
    // Two units at 10 leave the new method at -20. The payment row still keeps no method, so the
    // box found by name is used for the balance alone.
    EXPECT_DOUBLE_EQ(number("SELECT balance FROM payment_methods WHERE id = ?", {named}), -20);
    EXPECT_TRUE(rows("SELECT payment_method_id FROM payments WHERE reference_type='SALES_RETURN'")
                    .value(0)
                    .value("payment_method_id")
                    .isNull());

    // Now no method has a cash name any more. The next return is expected to bring a method called
    // 'Cash' into being and to take its 10 from that one.
    database().db().rawUpdate("UPDATE payment_methods SET name = 'y' WHERE id = ?", {named});
    giveBack(invoice, qty(panadol, 1));
    EXPECT_DOUBLE_EQ(number("SELECT balance FROM payment_methods WHERE name = 'Cash'"), -10);
}

// The purchase is 10 x 6 = 60 with 20 paid and 40 owed. Returning half is worth 30, split in the
// same proportion: 30 x 20 / 60 = 10 back in cash and 30 x 40 / 60 = 20 off the debt.
TEST_F(Returns, APurchaseReturnTakesStockAndBatchesBackToTheSupplier) {
    const qint64 amoxil = addItem("أموكسيل");
    PurchaseInvoiceRequest request;
    request.supplierId = supplierId;
    request.lines = {line(amoxil, 10, 6)};
    request.lines[0].isTracked = true;
    request.lines[0].lotNumber = "L1";
    request.lines[0].expiryDate = "2030-01-01";
    request.cash = 20;
    request.userId = userId;
    const qint64 purchase = invoices().savePurchaseInvoice(request);
    // SetUp has already bought from this supplier without paying, so only the change in the
    // balance can be compared.
    const double supplierBefore = balanceOf("suppliers", supplierId);

    const ReturnResult result = giveBack(purchase, qty(amoxil, 5), false);
    EXPECT_DOUBLE_EQ(result.total, 30);
    EXPECT_DOUBLE_EQ(result.refundCash, 10);
    EXPECT_DOUBLE_EQ(result.dueReduction, 20);
    EXPECT_DOUBLE_EQ(stock(amoxil), 5);
    EXPECT_DOUBLE_EQ(number("SELECT quantity FROM pharmacy_batches WHERE item_id = ?", {amoxil}),
                     5);
    EXPECT_DOUBLE_EQ(balanceOf("suppliers", supplierId), supplierBefore - 20);
    EXPECT_DOUBLE_EQ(number("SELECT amount FROM payments WHERE reference_type='PURCHASE_RETURN'"),
                     10);
    const QString supplier = ledger_text::kSupplierAccountPrefix + " - " + "المورد";
    // The sides are the reverse of a sales return: the supplier is debited 30 and then credited
    // the 10 that was paid back, which leaves the 20 by which the debt falls.
    EXPECT_EQ(lines("PURCHASE_RETURN", result.returnId),
              (Lines{{supplier, 30, 0}, {shared_text::kInventory, 0, 30}}));
    EXPECT_EQ(lines("PURCHASE_RETURN_REFUND", result.returnId),
              (Lines{{shared_text::kCashBoxShortName, 10, 0}, {supplier, 0, 10}}));
    EXPECT_EQ(entryCount("SALES_RETURN_COGS", result.returnId), 0);

    // Goods sold meanwhile cannot go back.
    sell(cashSale({line(amoxil, 4, 9)}));
    // The invoice still has 5 units that were never returned, but only 5 - 4 = 1 is in stock, so
    // returning 2 fails on stock and not on the remaining quantity.
    EXPECT_TRUE(failsWith<UserError>([&] { giveBack(purchase, qty(amoxil, 2), false); },
                                     kPurchaseReturnAboveStock));
}

// Cost and batch quantities must follow the batches the sale drew from, not an average cost or the
// newest batch.
TEST_F(Returns, ASalesReturnGoesBackIntoTheBatchesItCameFrom) {
    const qint64 tracked = addItem("دواء بدفعات");
    buy(tracked, 5, 2, "A", "2030-01-01");
    buy(tracked, 5, 3, "B", "2031-01-01");
    const qint64 invoice = sell(cashSale({line(tracked, 8, 10)}));
    const ReturnResult result = giveBack(invoice, qty(tracked, 4));
    // 5 came from A at 2 and 3 from B at 3; the first allocations come back first.
    EXPECT_EQ(lines("SALES_RETURN_COGS", result.returnId).front().debit, 8);
    // Four units at 2 make the cost of 8; taking the last allocations first would give 3 x 3 + 1 x
    // 2 = 11. Batch A goes from 0 to 4, and B stays at the 2 the sale left.
    EXPECT_DOUBLE_EQ(number("SELECT quantity FROM pharmacy_batches WHERE lot_number = 'A'"), 4);
    EXPECT_DOUBLE_EQ(number("SELECT quantity FROM pharmacy_batches WHERE lot_number = 'B'"), 2);
}

// Queueing for synchronising must not decide whether a return succeeded. If the error reached the
// caller, a return that is already stored would look failed and might be entered again.
TEST_F(Returns, AQueueingFailureAfterTheCommitStillReturnsTheReturn) {
    const qint64 invoice = sell(cashSale({line(panadol, 4, 10)}));
    // The trigger makes inserts into the queue fail, and it is created after the sale so that only
    // the return meets it.
    database().db().execute(
        "CREATE TRIGGER test_queue_fails BEFORE INSERT ON sync_queue "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const ReturnResult result = giveBack(invoice, qty(panadol, 1));
    EXPECT_GT(result.returnId, 0);
    EXPECT_EQ(toInt(row("sales_returns", result.returnId).value("is_posted")), 1);
}

// The invoice is worth 10 x 15 = 150 and 4 units have already come back, so the deletion returns
// the other 6 for 90. It is stored as an ordinary numbered return, the second one, with the marker
// in its notes.
TEST_F(Returns, DeletingAnInvoiceReturnsWhatIsLeftAndMarksItReversed) {
    SalesInvoiceRequest sale = cashSale({line(panadol, 10, 15)});
    const qint64 invoice = sell(sale);
    giveBack(invoice, qty(panadol, 4));

    // Surrounding blanks do not count towards the length of a reason, so both spellings are two
    // letters and too short.
    for (const QString reason : {"ab", "  ab  "}) {
        EXPECT_TRUE(failsWith<UserError>(
            [&] { returns().deleteInvoiceWithReason(invoice, reason, true, userId); },
            kDeletionReasonRequired));
    }
    const ReturnResult result =
        returns().deleteInvoiceWithReason(invoice, "  خطأ في الإدخال ", true, userId);
    // This call does not go through giveBack, so the checks are made here.
    expectBooksAndStockSound();
    test::expectInvariantsHold();
    EXPECT_TRUE(result.deleted);
    EXPECT_DOUBLE_EQ(result.total, 90);
    EXPECT_EQ(result.returnNumber, 2);
    EXPECT_DOUBLE_EQ(number("SELECT quantity FROM sales_return_items WHERE sales_return_id = ?",
                            {result.returnId}),
                     6);
    EXPECT_EQ(toText(row("sales_returns", result.returnId).value("notes")),
              kReversalMarker + "خطأ في الإدخال");
    const Row reversed = row("sales_invoices", invoice);
    EXPECT_EQ(toInt(reversed.value("reversed_by")), userId);
    EXPECT_EQ(toText(reversed.value("reverse_reason")), "خطأ في الإدخال");
    const Row audit = rows("SELECT * FROM audit_log WHERE table_name = 'sales_invoices'").value(0);
    EXPECT_EQ(toInt(audit.value("record_id")), invoice);
    EXPECT_EQ(toText(audit.value("document_no")), toText(reversed.value("invoice_number")));
    EXPECT_EQ(toText(audit.value("action_type")), kAuditDeleteAction);
    // The audit row records the full total of the invoice, not the 90 that was still on it.
    EXPECT_EQ(toText(audit.value("old_values")), "total=150.00");
    EXPECT_EQ(toText(audit.value("new_values")),
              kAuditNewValuesPrefix + QString::number(result.returnId));
    // The invoice and its audit row must carry the same moment, so the two can be matched.
    EXPECT_EQ(toText(audit.value("action_at")), toText(reversed.value("reversed_at")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue WHERE table_name = 'sales_invoices' "
                    "AND record_id = ?",
                    {invoice}),
              1);
    for (const Row& item : returns().getReturnableItems(invoice, true)) {
        EXPECT_DOUBLE_EQ(toDouble(item.value("remaining")), 0);
    }
    // After a full deletion nothing remains to be returned, and that is found first: the message
    // differs from the one for an invoice marked as reversed with goods still on it.
    EXPECT_TRUE(failsWith<UserError>(
        [&] { returns().deleteInvoiceWithReason(invoice, "مرة ثانية", true, userId); },
        kNothingLeftToDelete));
}

// The reversal mark alone must block a second deletion, even when the quantities would still allow
// one.
TEST_F(Returns, AReversedInvoiceIsNeverReversedAgain) {
    const qint64 invoice = sell(cashSale({line(panadol, 2, 10)}));
    // Marked by hand while goods are still on it: the reversal refuses all the same.
    database().db().rawUpdate("UPDATE sales_invoices SET reversed_at = '2025-01-01' WHERE id = ?",
                              {invoice});
    EXPECT_TRUE(failsWith<UserError>(
        [&] { returns().deleteInvoiceWithReason(invoice, "سبب واضح", true, userId); },
        kAlreadyReversed));
    EXPECT_EQ(returnCount(), 0);
}

// Two people delete the same invoice at once: both read what is left before
// either saves. The one who saves second is told the invoice is already
// deleted, not that more is returned than is left.
TEST_F(Returns, TheSecondOfTwoDeletionsAtOnceIsToldItIsAlreadyDeleted) {
    const qint64 invoice = sell(cashSale({line(panadol, 2, 10)}));
    const Rows readByBoth = qty(panadol, 2);
    // The two calls run one after the other but use the same lines, which stand for what both
    // people read earlier. deleteInvoiceWithReason would look up the remaining goods again and the
    // second call would find none, so the save is called directly with the deletion options.
    returns().saveReturnInvoice(readByBoth, kReversalMarker + "أولى", invoice, true, userId,
                                {"سبب واضح", true});
    EXPECT_TRUE(failsWith<UserError>(
        [&] {
            returns().saveReturnInvoice(readByBoth, kReversalMarker + "ثانية", invoice, true,
                                        userId, {"سبب واضح", true});
        },
        kAlreadyReversed));
    EXPECT_EQ(returnCount(), 1);
}

// A reversed invoice must have nothing left on it, so a deletion that covers 1 of 2 units is
// refused as a whole: no return is stored and the invoice stays unmarked.
TEST_F(Returns, APartialReversalIsRefused) {
    const qint64 invoice = sell(cashSale({line(panadol, 2, 10)}));
    EXPECT_TRUE(failsWith<UserError>(
        [&] {
            returns().saveReturnInvoice(qty(panadol, 1), kReversalMarker + "x", invoice, true,
                                        userId, {"سبب واضح", true});
        },
        kDeletionNotFull));
    EXPECT_EQ(returnCount(), 0);
    EXPECT_TRUE(toText(row("sales_invoices", invoice).value("reversed_at")).isEmpty());
}

// Deleting the purchase would take 10 units out of a stock of 5. The stock counts for the item as
// a whole, so it does not matter that the earlier 100 units came from another purchase.
TEST_F(Returns, APurchaseWhoseGoodsWereSoldCannotBeDeleted) {
    const qint64 purchase = buy(panadol, 10, 5);
    sell(cashSale({line(panadol, 105, 6)}));  // 110 bought in all, 5 left
    EXPECT_TRUE(failsWith<UserError>(
        [&] { returns().deleteInvoiceWithReason(purchase, "مورد خاطئ", false, userId); },
        kPurchaseReturnAboveStock));
    EXPECT_TRUE(toText(row("purchase_invoices", purchase).value("reversed_at")).isEmpty());
    EXPECT_EQ(returnCount(), 0);
}

}  // namespace
}  // namespace wexa
