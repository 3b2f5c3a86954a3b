/*
 * Checks the figures a return screen needs before a return is made: what an invoice still has left
 * to refund and which of its items can still come back. Rows are inserted directly and then read
 * through three methods of the return service, whose flag picks sales invoices when true and
 * purchase invoices when false. The expected figures combine the invoice with its earlier returns,
 * turn quantities into base units and spread discount and tax over the item prices. Ids below one
 * and unknown ids are covered separately, because the first give an empty answer and the second an
 * error.
 */
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "fixtures/expect_failure.h"
#include "invoicing/invoice_return_service.h"
#include "invoicing/return_texts.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

// Invoices and returns written straight into the tables: these reads take
// whatever the saves left, including figures no save would write.
class ReturnInformation : public test::AccessFixture {
protected:
    InvoiceReturnService& service() { return InvoiceReturnService::instance(); }
    // Returns the new row's id, which the tests use to tie lines and returns to their invoice.
    qint64 insert(const QString& table, const Row& values) {
        return database().db().insert(table, values);
    }
    qint64 item(const QString& name) { return insert("items", {{"name", name}}); }
    double figure(const Row& info, const char* key) { return toDouble(info.value(key)); }
};

TEST_F(ReturnInformation, AnIdBelowOneReadsNothing) {
    const Row info = service().getReturnFinancialInfo(0, true);
    // The answer without an invoice is shorter than a real one: 15 columns ending at
    // remaining_due, against the 21 listed in the test of a real invoice.
    EXPECT_EQ(info.size(), 15);
    EXPECT_EQ(info.columnAt(0), "original_total");
    EXPECT_EQ(info.columnAt(14), "remaining_due");
    EXPECT_FALSE(info.contains("remaining_tax"));
    // A negative id is treated like 0 and gives an amount of 0 instead of an error.
    EXPECT_EQ(service().getAvailableRefund(-3, false), 0);
    EXPECT_TRUE(service().getReturnableItems(0, true).isEmpty());
}

TEST_F(ReturnInformation, AnUnknownInvoiceIsRefusedByAllThree) {
    // Id 99 is above zero, so it is looked up, and finding no invoice raises an error rather than
    // the empty answer given for 0.
    const QString message = return_text::kOriginalInvoiceNotFound;
    EXPECT_TRUE(
        test::failsWith<UserError>([&] { service().getReturnFinancialInfo(99, true); }, message));
    EXPECT_TRUE(
        test::failsWith<UserError>([&] { service().getAvailableRefund(99, false); }, message));
    EXPECT_TRUE(
        test::failsWith<UserError>([&] { service().getReturnableItems(99, true); }, message));
}

TEST_F(ReturnInformation, FiguresOfAnInvoiceAndItsReturns) {
    // The figures agree with each other: 200 less 10 and less 5 percent of 200 is 180, and the tax
    // of 9 makes 189, which is also 100 + 50 + 39.
    const qint64 invoice = insert("sales_invoices", {{"total", 189},
                                                     {"subtotal", 200},
                                                     {"discount_amount", 10},
                                                     {"discount_percent", 5},
                                                     {"tax", 9},
                                                     {"cash", 100},
                                                     {"bank", 50},
                                                     {"account_due", 39},
                                                     {"cash_account_id", 7},
                                                     {"bank_account_id", QVariant()}});
    insert("sales_returns", {{"original_invoice_id", invoice},
                             {"total", 40},
                             {"subtotal", 40},
                             {"discount_amount", 1},
                             {"discount_percent", 10},
                             {"tax", 2},
                             {"refund_cash", 150},
                             {"refund_bank", 10},
                             {"due_reduction", 0}});
    // A return with just a total: the columns it leaves out add nothing to the returned sums.
    insert("sales_returns", {{"original_invoice_id", invoice}, {"total", 9.5}});
    // Another invoice's return does not count.
    insert("sales_returns", {{"original_invoice_id", invoice + 1}, {"total", 1000}});

    const Row info = service().getReturnFinancialInfo(invoice, true);
    const QStringList keys{"original_total", "original_subtotal", "original_discount",
                           "original_tax",   "original_cash",     "original_bank",
                           "original_due",   "returned_total",    "returned_cash",
                           "returned_bank",  "returned_due",      "returned_discount",
                           "returned_tax",   "remaining_value",   "remaining_cash",
                           "remaining_bank", "remaining_due",     "remaining_discount",
                           "remaining_tax",  "cash_account_id",   "bank_account_id"};
    // Compares names and order together, so a column added, dropped or moved fails here.
    EXPECT_EQ(info.columns(), keys);
    // The fixed amount and the percentage add up: 10 + 5 percent of 200 = 20.
    EXPECT_DOUBLE_EQ(figure(info, "original_discount"), 20);
    EXPECT_DOUBLE_EQ(figure(info, "returned_total"), 49.5);
    // The same rule for the return, on its own subtotal: 1 + 10 percent of 40 = 5.
    EXPECT_DOUBLE_EQ(figure(info, "returned_discount"), 5);
    // 189 - (40 + 9.5) = 139.5.
    EXPECT_DOUBLE_EQ(figure(info, "remaining_value"), 139.5);
    EXPECT_DOUBLE_EQ(figure(info, "remaining_discount"), 15);
    EXPECT_DOUBLE_EQ(figure(info, "remaining_tax"), 7);
    // A refund above what the invoice took in leaves 0, never less.
    EXPECT_DOUBLE_EQ(figure(info, "remaining_cash"), 0);
    EXPECT_DOUBLE_EQ(figure(info, "remaining_bank"), 40);
    EXPECT_EQ(toInt(info.value("cash_account_id")), 7);
    // The account stored as null reads as 0.
    EXPECT_EQ(toInt(info.value("bank_account_id")), 0);
    // The refund available is the remaining value of 139.5, not the 40 still left of the cash and
    // bank money.
    EXPECT_DOUBLE_EQ(service().getAvailableRefund(invoice, true), 139.5);
}

TEST_F(ReturnInformation, SalesItemsInBaseUnitsAfterDiscountAndTax) {
    const qint64 boxes = item("علبة دواء");
    const qint64 loose = item("صنف");
    // Gives the first item a base unit name of its own; the second has no profile and shows the
    // general piece unit.
    database().db().insert("pharmacy_drug_profiles",
                           {{"item_id", boxes}, {"base_unit_name", "كبسولة"}});
    const qint64 invoice = insert(
        "sales_invoices", {{"total", 189}, {"subtotal", 200}, {"tax", 9}, {"discount_amount", 20}});
    // The base quantity is a variant so that a line can be stored with null there.
    const auto line = [&](qint64 itemId, double qty, const QVariant& base, double price) {
        insert("sales_invoice_items", {{"sales_invoice_id", invoice},
                                       {"item_id", itemId},
                                       {"quantity", qty},
                                       {"base_quantity", base},
                                       {"price", price}});
    };
    line(loose, 3, QVariant(), 10);  // no base quantity: the quantity counts
    line(boxes, 2, 20, 50);          // 2 boxes of 10 at 50 a box
    line(boxes, 1, 10, 20);          // a second line of the same item
    const qint64 earlier = insert("sales_returns", {{"original_invoice_id", invoice}});
    // More comes back than the 3 that were sold, to show that the remaining quantity stops at 0
    // instead of going to -2.
    insert("sales_return_items", {{"sales_return_id", earlier},
                                  {"item_id", loose},
                                  {"quantity", 5},
                                  {"base_quantity", QVariant()}});

    const Rows items = service().getReturnableItems(invoice, true);
    // Three lines give two rows, one for each item. They follow the order of the invoice lines:
    // the loose item comes first although it was created second.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].columns(), QStringList({"item_id", "name", "original_qty", "prev_returned",
                                               "remaining", "gross_price", "price", "unit_name"}));
    EXPECT_EQ(toInt(items[0].value("item_id")), loose);
    EXPECT_DOUBLE_EQ(toDouble(items[0].value("original_qty")), 3);
    EXPECT_DOUBLE_EQ(toDouble(items[0].value("prev_returned")), 5);
    EXPECT_DOUBLE_EQ(toDouble(items[0].value("remaining")), 0);
    EXPECT_DOUBLE_EQ(toDouble(items[0].value("gross_price")), 10);
    // The net factor is total over subtotal, 189 / 200 = 0.945, so a gross price of 10 becomes
    // 9.45 after discount and tax.
    EXPECT_DOUBLE_EQ(toDouble(items[0].value("price")), 9.45);
    EXPECT_EQ(toText(items[0].value("unit_name")), shared_text::kPieceUnit);
    EXPECT_EQ(toInt(items[1].value("item_id")), boxes);
    EXPECT_DOUBLE_EQ(toDouble(items[1].value("original_qty")), 30);
    // The two lines are averaged over their base units: (2 * 50 + 1 * 20) / (20 + 10) = 4.
    EXPECT_DOUBLE_EQ(toDouble(items[1].value("gross_price")), 4);
    EXPECT_EQ(toText(items[1].value("unit_name")), "كبسولة");
}

TEST_F(ReturnInformation, PurchaseItemsPricedByTheUnitBought) {
    const qint64 boxes = item("دواء");
    const qint64 old = item("قديم");
    // A total and subtotal of 0 leave no ratio to take between them.
    const qint64 invoice = insert("purchase_invoices", {{"total", 0}, {"subtotal", 0}});
    insert("purchase_invoice_items", {{"purchase_invoice_id", invoice},
                                      {"item_id", boxes},
                                      {"purchase_unit_qty", 3},
                                      {"purchase_unit_price", 60},
                                      {"base_quantity", 30},
                                      {"price", 6}});
    // An older line without unit columns: pieces and the price of one piece.
    insert("purchase_invoice_items", {{"purchase_invoice_id", invoice},
                                      {"item_id", old},
                                      {"pieces_added", 4},
                                      {"quantity", 99},
                                      {"price", 2.5}});
    const Rows items = service().getReturnableItems(invoice, false);
    ASSERT_EQ(items.size(), 2);
    // 3 units bought at 60 are 180, spread over 30 base units: 6 for one.
    EXPECT_DOUBLE_EQ(toDouble(items[0].value("gross_price")), 6);
    // A subtotal of 0 gives the net factor 1.
    EXPECT_DOUBLE_EQ(toDouble(items[0].value("price")), 6);
    // The pieces added are taken, not the 99 in the quantity column.
    EXPECT_DOUBLE_EQ(toDouble(items[1].value("original_qty")), 4);
    EXPECT_DOUBLE_EQ(toDouble(items[1].value("gross_price")), 2.5);
}

}  // namespace
}  // namespace wexa
