/*
 * Checks how medicine batches are bought, sold by expiry, returned, blocked and reported, using
 * the fixture's database. Test bodies mostly go through batch() and sell(), which run the
 * service's Tx methods inside inTx(), and then read the tables with SQL to see what was written.
 * Allocation rows link a sale to the batches it drew on, and a later sales return is worked out
 * from them, so the sale has to come first. Refusals are compared with the expected message.
 */
#include "invoicing/pharmacy_inventory_service.h"
#include "access/access_texts.h"
#include "db/sql_executor.h"
#include "fixtures/count.h"
#include "fixtures/expect_failure.h"
#include "fixtures/invariant_fixture.h"
#include "invoicing/invoicing_fixture.h"
#include "invoicing/pharmacy_batch_status_service.h"
#include "invoicing/pharmacy_inventory_texts.h"
#include "records/records_texts.h"
#include "support/values.h"

#include <gtest/gtest.h>

#include <vector>

namespace wexa {
namespace {

using test::count;

using test::failsWith;

// The item quantity and the batch quantities are separate figures: batch() adds to
// pharmacy_batches but leaves the quantity given to addItem() as it was. A test that sells must
// therefore give the item enough stock itself.
class PharmacyInventoryTest : public test::InvoicingFixture {
protected:
    PharmacyInventoryService& inventory() { return PharmacyInventoryService::instance(); }

    // A batch bought on a purchase invoice of its own, so no two merge.
    qint64 batch(qint64 item, double quantity, const QString& expiry, double cost, qint64 store = 1,
                 qint64 invoice = 0, const QString& lot = "L1") {
        // Passing an invoice puts several batches on one purchase, which the merge and purchase
        // return tests need. The line, supplier and movement date are fixed.
        const qint64 purchase = invoice > 0 ? invoice : bareInvoice("purchase_invoices");
        return inTx([&](Transaction& tx) {
            return inventory().recordPurchaseBatchTx(tx, {.companyId = 1,
                                                          .expiryDate = expiry,
                                                          .itemId = item,
                                                          .baseQuantity = quantity,
                                                          .unitCost = cost,
                                                          .lotNumber = lot,
                                                          .movementDate = "2025-04-01",
                                                          .purchaseInvoiceId = purchase,
                                                          .purchaseInvoiceLineId = 1,
                                                          .storeId = store,
                                                          .supplierId = 1});
        });
    }

    std::optional<double> sell(qint64 item, double quantity, const QString& date,
                               double fallback = 0, qint64 invoice = 0) {
        const qint64 sale = invoice > 0 ? invoice : bareInvoice("sales_invoices");
        return inTx([&](Transaction& tx) {
            return inventory().allocateSaleTx(tx, {.itemId = item,
                                                   .movementDate = date,
                                                   .fallbackUnitCost = fallback,
                                                   .baseQuantity = quantity,
                                                   .salesInvoiceId = sale,
                                                   .salesInvoiceLineId = 7,
                                                   .storeId = 1});
        });
    }

    // Plain SQL, so an assertion does not lean on the service under test. Reserved units are still
    // part of this figure.
    double batchQuantity(qint64 id) {
        return number("SELECT quantity FROM pharmacy_batches WHERE id=?", {id});
    }
};

// One batch as the sale will find it. The defaults describe an active batch in store 1 with
// nothing reserved, and an empty expiry means undated. Cases fill the fields by position, so their
// order matters: {"2025-06-01", 10, 1, 4} is ten units at cost 1 with four reserved.
struct Layout {
    const char* expiry;
    double quantity;
    double cost;
    double reserved = 0;
    qint64 store = 1;
    const char* status = "ACTIVE";
};

// The list in taken needs one entry per batch, 0 for a batch left alone, since the checks index
// both lists together. The quantity may exceed the sum of taken; the difference is costed at the
// fallback.
struct LayoutCase {
    const char* name;
    std::vector<Layout> batches;
    const char* saleDate;
    double quantity;
    double fallback;
    std::vector<double> taken;  // per batch, in the order above
    double cost;
};

// A batch can be sold up to and including its expiry date: one dated 2025-05-01 is sold on that
// day and skipped on the 2nd. In the first case 12 units take 5 from the May 1 batch, 5 from the
// May 10 batch and 2 undated, costing 10 + 5 + 6 = 21.
TEST_F(PharmacyInventoryTest, SellsFromTheBatchesThatExpireFirst) {
    // In the reserved case 10 - 4 leaves 6 to sell, so a sale of 8 costs 6 * 1 + 2 * 5 = 16.
    // Running out of batches does not refuse a sale; it only changes the cost of the rest.
    const LayoutCase cases[] = {
        {"earliest expiry first, dated before undated",
         {{"2025-05-10", 5, 1}, {"2025-05-01", 5, 2}, {"", 5, 3}},
         "2025-05-01",
         12,
         0,
         {5, 5, 2},
         5 * 1 + 5 * 2 + 2 * 3},
        {"a batch that expired the day before is not sold",
         {{"2025-05-10", 5, 1}, {"2025-05-01", 5, 2}, {"", 5, 3}},
         "2025-05-02",
         7,
         0,
         {5, 0, 2},
         5 * 1 + 2 * 3},
        {"equal expiry, lower id first",
         {{"2025-06-01", 4, 1}, {"2025-06-01", 4, 2}},
         "2025-05-01",
         5,
         0,
         {4, 1},
         4 * 1 + 1 * 2},
        {"reserved quantity held back, the rest at the fallback",
         {{"2025-06-01", 10, 1, 4}},
         "2025-05-01",
         8,
         5,
         {6},
         6 * 1 + 2 * 5},
        {"another store untouched",
         {{"2025-06-01", 5, 1, 0, 2}, {"2025-07-01", 5, 2}},
         "2025-05-01",
         6,
         9,
         {0, 5},
         5 * 2 + 1 * 9},
        {"a blocked batch is not sold",
         {{"2025-06-01", 5, 1, 0, 1, "BLOCKED"}, {"", 5, 2}},
         "2025-05-01",
         3,
         0,
         {0, 3},
         3 * 2},
        {"uncovered rest costed at the fallback",
         {{"2025-06-01", 1, 4}, {"", 2, 5}},
         "2025-05-01",
         5,
         2,
         {1, 2},
         1 * 4 + 2 * 5 + 2 * 2},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new item per case keeps the batches of earlier cases out of the allocation. Its
        // quantity of 100 exceeds every sale here, so the check on the item quantity cannot
        // interfere.
        const qint64 item = addItem(c.name, 100, 0);
        std::vector<qint64> ids;
        for (const Layout& b : c.batches) {
            ids.push_back(batch(item, b.quantity, b.expiry, b.cost, b.store));
            // batch() has no parameter for reservation or status, so both are set in the table
            // after the purchase and before the sale.
            database().db().rawUpdate(
                "UPDATE pharmacy_batches SET reserved_quantity=?, status=? WHERE id=?",
                {b.reserved, b.status, ids.back()});
        }
        // Created here rather than inside sell(), because the allocation and movement queries need
        // the invoice id.
        const qint64 sale = bareInvoice("sales_invoices");
        const std::optional<double> cost = sell(item, c.quantity, c.saleDate, c.fallback, sale);
        // Stops the test before the optional is dereferenced.
        ASSERT_TRUE(cost.has_value());
        EXPECT_NEAR(*cost, c.cost, 1e-9);
        for (size_t i = 0; i < ids.size(); ++i) {
            EXPECT_DOUBLE_EQ(batchQuantity(ids[i]), c.batches[i].quantity - c.taken[i])
                << "batch " << i;
            // COALESCE turns the missing sum of an untouched batch into 0, so this also shows that
            // nothing was allocated to expired, blocked or other-store batches.
            EXPECT_DOUBLE_EQ(number("SELECT COALESCE(SUM(quantity),0) FROM "
                                    "pharmacy_sales_allocations WHERE batch_id=? AND "
                                    "sales_invoice_id=? AND sales_invoice_item_id=7",
                                    {ids[i], sale}),
                             c.taken[i])
                << "allocation of batch " << i;
        }
        // Each allocation has its one movement pointing back at it.
        EXPECT_EQ(count("SELECT COUNT(*) FROM pharmacy_sales_allocations a WHERE "
                        "a.sales_invoice_id=? AND NOT EXISTS (SELECT 1 FROM "
                        "pharmacy_batch_movements m WHERE m.source_allocation_id=a.id AND "
                        "m.movement_type='SALE_OUT' AND m.quantity=-a.quantity AND "
                        "m.reference_id=a.sales_invoice_id AND m.reference_line_id=7)",
                        {sale}),
                  0);
    }
    expectBooksAndStockSound();
}

// An item counts as tracked through its batches in the current branch. Without one the result is
// an empty optional, which differs from a cost of 0, even though a fallback of 2 was given.
TEST_F(PharmacyInventoryTest, LeavesUntrackedItemsToTheirQuantities) {
    const qint64 item = addItem("untracked", 10);
    // A batch of another branch does not make the item tracked here.
    insert("pharmacy_batches", Row{{"item_id", item},
                                   {"quantity", 5},
                                   {"branch_id", "other-branch"},
                                   {"company_id", 1},
                                   {"expiry_date", "2030-01-01"}});
    EXPECT_FALSE(sell(item, 3, "2025-05-01", 2).has_value());
    EXPECT_EQ(count("SELECT COUNT(*) FROM pharmacy_sales_allocations"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT quantity FROM pharmacy_batches WHERE item_id=?", {item}), 5);
}

// The item quantity caps a tracked sale even when the batches hold more: the batch has 10, the
// item 4, and 4.5 is refused.
TEST_F(PharmacyInventoryTest, RefusesATrackedSaleBeyondTheItemQuantity) {
    const qint64 item = addItem("short", 4);
    const qint64 id = batch(item, 10, "2026-01-01", 1);
    EXPECT_TRUE(failsWith<UserError>([&] { sell(item, 4.5, "2025-05-01"); },
                                     "المخزون غير كافٍ. المطلوب 4.50 والمتاح 4.00"));
    EXPECT_DOUBLE_EQ(batchQuantity(id), 10);
}

TEST_F(PharmacyInventoryTest, RecordsPurchasedBatchesAndMergesOnlyWithinOneInvoice) {
    const qint64 item = addItem("bought", 0);
    // No lot and no date: no batch, no medicine card.
    EXPECT_EQ(batch(item, 5, " ", 1, 1, 0, "  "), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM pharmacy_drug_profiles WHERE item_id=?", {item}), 0);

    const qint64 invoice = bareInvoice("purchase_invoices");
    // The lot is trimmed and the date padded before comparing, so " A1 " with 2026-3-5 and "A1"
    // with 2026-03-05 are one batch. Its unit cost becomes the weighted average: (10 * 2 + 30 * 4)
    // / 40 = 3.5.
    const qint64 first = batch(item, 10, "2026-3-5", 2, 1, invoice, " A1 ");
    const qint64 merged = batch(item, 30, "2026-03-05", 4, 1, invoice, "A1");
    EXPECT_EQ(first, merged);
    EXPECT_DOUBLE_EQ(batchQuantity(first), 40);
    EXPECT_DOUBLE_EQ(number("SELECT unit_cost FROM pharmacy_batches WHERE id=?", {first}), 3.5);
    EXPECT_EQ(
        toText(database().db().scalar(
            "SELECT lot_number || '|' || expiry_date FROM pharmacy_batches WHERE id=?", {first})),
        "A1|2026-03-05");
    // Merging joins the quantities in one row, yet each purchase keeps a movement of its own.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pharmacy_batch_movements WHERE batch_id=? AND "
                    "movement_type='PURCHASE_IN'",
                    {first}),
              2);
    // The medicine card is created with the first batch and not duplicated by the second.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pharmacy_drug_profiles WHERE item_id=?", {item}), 1);

    // The same lot on a later invoice is a batch of its own.
    EXPECT_NE(batch(item, 5, "2026-03-05", 2, 1, 0, "A1"), first);

    // A date that is not a calendar date is refused, never stored as today.
    EXPECT_TRUE(failsWith<UserError>([&] { batch(item, 5, "2026-02-30", 2); },
                                     pharmacy_inventory_text::kInvalidBatchDate));
    EXPECT_TRUE(failsWith<UserError>([&] { batch(item, 5, "5/3/2026", 2); },
                                     pharmacy_inventory_text::kInvalidBatchDate));
    expectBooksAndStockSound();
}

// Returns on one sale add up across return ids and refill its allocations in order: 4 go to a, the
// next 3 put 1 on a and 2 on b, and the last 3 find only 1 open on b. Units are credited at the
// cost of the batch they go back to, giving 4, then 1 + 4 = 5, then 2 + 20 = 22.
TEST_F(PharmacyInventoryTest, RestoresReturnsIntoTheirAllocationsAndNeverBeyond) {
    const qint64 item = addItem("returned", 100);
    const qint64 a = batch(item, 5, "2025-06-01", 1);
    const qint64 b = batch(item, 5, "2025-07-01", 2);
    const qint64 sale = bareInvoice("sales_invoices");
    sell(item, 8, "2025-05-01", 0, sale);  // a gives 5, b gives 3
    // Each call is a transaction of its own, so a later return has to find the earlier ones in the
    // tables.
    auto restore = [&](double quantity, qint64 returnId) {
        return inTx([&](Transaction& tx) {
            return inventory().restoreSalesReturnTx(tx, {.movementDate = "2025-05-03",
                                                         .itemId = item,
                                                         .fallbackUnitCost = 10,
                                                         .baseQuantity = quantity,
                                                         .salesInvoiceId = sale,
                                                         .salesReturnId = returnId});
        });
    };
    EXPECT_DOUBLE_EQ(restore(4, 1).value(), 4 * 1);
    EXPECT_DOUBLE_EQ(batchQuantity(a), 4);
    EXPECT_DOUBLE_EQ(restore(3, 2).value(), 1 * 1 + 2 * 2);
    EXPECT_DOUBLE_EQ(batchQuantity(a), 5);
    EXPECT_DOUBLE_EQ(batchQuantity(b), 4);
    // One unit is still open on b; the rest has nowhere to go and is costed.
    EXPECT_DOUBLE_EQ(restore(3, 3).value(), 1 * 2 + 2 * 10);
    EXPECT_DOUBLE_EQ(batchQuantity(b), 5);

    // A sale that drew on no batch of the item gives nothing back.
    const qint64 plainSale = bareInvoice("sales_invoices");
    EXPECT_FALSE(inTx([&](Transaction& tx) {
                     return inventory().restoreSalesReturnTx(
                         tx, {.itemId = item, .baseQuantity = 1, .salesInvoiceId = plainSale});
                 }).has_value());
    expectBooksAndStockSound();
}

// Purchase returns run opposite to sales among dated batches: of 7 units, 5 empty the December
// batch and 2 come from August, leaving 3. The undated batch is not touched while dated ones can
// cover the return.
TEST_F(PharmacyInventoryTest, TakesPurchaseReturnsFromTheLatestExpiryAndFailsWhenShort) {
    const qint64 item = addItem("sent back", 100);
    const qint64 invoice = bareInvoice("purchase_invoices");
    // All three lots sit on one invoice because a return draws only on batches of the invoice it
    // names. Different lots and dates keep them apart.
    const qint64 early = batch(item, 5, "2025-08-01", 1, 1, invoice, "E");
    const qint64 late = batch(item, 5, "2025-12-01", 1, 1, invoice, "L");
    const qint64 undated = batch(item, 5, "", 1, 1, invoice, "U");
    auto remove = [&](double quantity, qint64 onInvoice) {
        inTx([&](Transaction& tx) {
            inventory().removePurchaseReturnTx(tx, {.movementDate = "2025-05-03",
                                                    .itemId = item,
                                                    .baseQuantity = quantity,
                                                    .purchaseInvoiceId = onInvoice,
                                                    .purchaseReturnId = 1});
        });
    };
    remove(7, invoice);
    EXPECT_DOUBLE_EQ(batchQuantity(late), 0);
    EXPECT_DOUBLE_EQ(batchQuantity(early), 3);
    EXPECT_DOUBLE_EQ(batchQuantity(undated), 5);

    // August has 3 left and the undated batch 5, 8 in all, so 9 cannot be covered. Unlike a sale,
    // a purchase return has no fallback, and a shortage must not leave part of it taken.
    EXPECT_TRUE(failsWith<UserError>([&] { remove(9, invoice); },
                                     pharmacy_inventory_text::kPurchaseBatchesShort));
    EXPECT_DOUBLE_EQ(batchQuantity(early), 3);
    EXPECT_DOUBLE_EQ(batchQuantity(undated), 5);

    // An invoice that recorded no batch of the tracked item changes nothing.
    remove(2, bareInvoice("purchase_invoices"));
    EXPECT_DOUBLE_EQ(batchQuantity(early), 3);
    expectBooksAndStockSound();
}

// The second half reuses the same sale, still in the other branch, and expects the permission
// message, so the permission has to be checked before the branch.
TEST_F(PharmacyInventoryTest, ChecksTheReturnPermissionAndTheInvoiceBranch) {
    const qint64 item = addItem("guarded", 100);
    batch(item, 5, "2025-06-01", 1);
    const qint64 sale = bareInvoice("sales_invoices");
    sell(item, 2, "2025-05-01", 0, sale);
    // Moved only after the sale, so the allocations exist and the branch is what stops the return.
    database().db().rawUpdate("UPDATE sales_invoices SET branch_id='other-branch' WHERE id=?",
                              {sale});
    EXPECT_TRUE(failsWith<UserError>(
        [&] {
            inTx([&](Transaction& tx) {
                inventory().restoreSalesReturnTx(
                    tx, {.itemId = item, .baseQuantity = 1, .salesInvoiceId = sale});
            });
        },
        pharmacy_inventory_text::kReferenceOfAnotherBranch));

    // A return is an edit of the sale: selling alone is not enough.
    signIn(addUser("seller", "cashier"));
    // These two lines pin the role the case relies on. If a cashier held sales.edit, the refusal
    // below could not be expected.
    ASSERT_TRUE(AuthService::instance().currentUser()->hasPermission("sales.create"));
    ASSERT_FALSE(AuthService::instance().currentUser()->hasPermission("sales.edit"));
    EXPECT_TRUE(failsWith<UserError>(
        [&] {
            inTx([&](Transaction& tx) {
                inventory().restoreSalesReturnTx(
                    tx, {.itemId = item, .baseQuantity = 1, .salesInvoiceId = sale});
            });
        },
        access_text::kNoPermission.arg("sales.edit")));
}

// The batches tab changes the status of the current branch's batches of the
// current company; a batch asked for by id from elsewhere, or not there at
// all, is refused with nothing written.
TEST_F(PharmacyInventoryTest, ABatchStatusIsChangedOnlyWithinTheBranchAndCompany) {
    const qint64 item = addItem("دفعات", 30);
    const qint64 own = batch(item, 10, "2026-06-01", 1);
    const qint64 otherBranch = batch(item, 10, "2026-07-01", 1, 1, 0, "L2");
    const qint64 otherCompany = batch(item, 10, "2026-08-01", 1, 1, 0, "L3");
    // The foreign batches are made by changing stored rows, since batch() takes no branch or
    // company.
    database().db().rawUpdate("UPDATE pharmacy_batches SET branch_id='other-branch' WHERE id=?",
                              {otherBranch});
    database().db().rawUpdate("UPDATE pharmacy_batches SET company_id=2 WHERE id=?",
                              {otherCompany});
    const struct {
        const char* name;
        qint64 batch;
        QString refusal;
    } cases[] = {
        {"another branch's batch", otherBranch, records_text::kOtherBranchRow},
        {"another company's batch", otherCompany, records_text::kOtherCompanyRow},
        {"a batch that is not there", 999999, pharmacy_inventory_text::kBatchNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing table hashes catches a write to other tables too, not just to the batch row.
        const auto before = test::tableHashes();
        EXPECT_TRUE(failsWith<UserError>(
            [&] { PharmacyBatchStatusService::instance().setStatus(c.batch, "RECALLED"); },
            c.refusal));
        EXPECT_EQ(test::tableHashes(), before);
    }
    // The same status is accepted for the branch's own batch, so the refusals above come from
    // where the batch belongs and not from the status.
    EXPECT_TRUE(PharmacyBatchStatusService::instance().setStatus(own, "RECALLED"));
}

// The first item has 2 in stock against a reorder point of 5 and is reported. The second has 0 but
// belongs to company 2, and the third has 0 with a reorder point of 0, which raises no alert.
TEST_F(PharmacyInventoryTest, AlertsStayWithinTheCompanyAndBranch) {
    const qint64 low = addItem("منخفض", 2);
    const qint64 other = addItem("شركة أخرى", 0, 0, 0, 2);
    for (const qint64 item : {low, other}) {
        insert("pharmacy_drug_profiles", Row{{"item_id", item}, {"reorder_point", 5}});
    }
    const qint64 noPoint = addItem("بلا حد", 0);
    insert("pharmacy_drug_profiles", Row{{"item_id", noPoint}, {"reorder_point", 0}});
    // Dated relative to today because days_left is counted from the current date.
    const qint64 expiring =
        batch(low, 2, QDate::currentDate().addDays(-7).toString(Qt::ISODate), 1);
    const Rows lows = inventory().lowStockAlerts();
    ASSERT_EQ(lows.size(), 1);
    EXPECT_EQ(toInt(lows[0].value("item_id")), low);
    // The only batch expired last week, so nothing of it is sellable.
    EXPECT_DOUBLE_EQ(toDouble(lows[0].value("sellable_qty")), 0);

    // The window of 90 days does not start at today: a batch that has already expired is still
    // listed, with a negative days_left.
    const Rows expiries = inventory().expiryAlerts(90);
    ASSERT_EQ(expiries.size(), 1);
    EXPECT_EQ(toInt(expiries[0].value("id")), expiring);
    EXPECT_EQ(toInt(expiries[0].value("days_left")), -7);
}

}  // namespace
}  // namespace wexa
