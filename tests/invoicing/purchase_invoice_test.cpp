/*
 * Saves purchase invoices through the invoicing service and reads the tables back to see what each
 * save wrote. The fixture supplies a supplier, a user and one item without stock, and the tests
 * vary a small valid request built from them. Refused requests are matched by exception type and
 * message, followed by counts showing that no invoice was left behind. Accepted ones are followed
 * into the invoice, its lines, the item's stock and prices, the batches, the journal, the
 * supplier's balance and the sync queue. Several tests end with the shared invariant check over
 * the books.
 */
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

#include <cmath>

#include <functional>
#include <limits>

namespace wexa {
namespace {

using test::count;

using test::failsWith;
using test::Posted;
namespace text = invoice_text;

class PurchaseInvoiceTest : public test::InvoicingFixture {
protected:
    // An override replaces the base SetUp, so the base has to be called explicitly, and first,
    // because addItem builds on what it prepares.
    void SetUp() override {
        InvoicingFixture::SetUp();
        item = addItem("أوجمنتين", 0, 1, 150);
    }

    // Leaves the date and the payments at their defaults. A request without a date is stored under
    // today's.
    PurchaseInvoiceRequest request(const QList<InvoiceLine>& lines) const {
        PurchaseInvoiceRequest r;
        r.supplierId = supplierId;
        r.lines = lines;
        r.userId = userId;
        return r;
    }
    qint64 save(const PurchaseInvoiceRequest& r) { return invoices().savePurchaseInvoice(r); }
    Row invoice(qint64 id) {
        return rows("SELECT * FROM purchase_invoices WHERE id=?", {id}).value(0);
    }
    Row itemRow() { return rows("SELECT * FROM items WHERE id=?", {item}).value(0); }

    // Id of the item added in SetUp; the tests look up its stock and prices by it.
    qint64 item = 0;
};

TEST_F(PurchaseInvoiceTest, RefusesInTheOrderOfTheChecksAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(PurchaseInvoiceRequest&)> change;
        QString message;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A case that breaks two rules at once pins which check runs first, since the expected message
    // belongs to the earlier one. The other cases break a single rule of an otherwise valid
    // request.
    const Case cases[] = {
        {"no supplier before no line",
         [](auto& r) {
             r.supplierId = 0;
             r.lines.clear();
         },
         text::kChooseSupplier},
        {"bank amount without its account before no line",
         [](auto& r) {
             // A bank amount with no bank account chosen, on a request that also has no lines: the
             // missing account is reported first.
             r.bank = 5;
             r.lines.clear();
         },
         text::kChoosePayingBank},
        {"no line", [](auto& r) { r.lines.clear(); }, text::kAddOneLine},
        {"zero quantity", [](auto& r) { r.lines[0].qty = 0; }, text::kQuantityNotPositive},
        {"negative price", [](auto& r) { r.lines[0].price = -1; }, text::kPurchasePricesNegative},
        {"negative new sale price", [](auto& r) { r.lines[0].newSalePrice = -1; },
         text::kPurchasePricesNegative},
        {"new sale price not a number", [=](auto& r) { r.lines[0].newSalePrice = nan; },
         text::kPurchasePricesNegative},
        {"negative discount", [](auto& r) { r.discountAmount = -1; }, text::kInvalidPurchaseValues},
        {"cash not a number", [=](auto& r) { r.cash = nan; }, text::kInvalidPurchaseValues},
        {"lines overflowing the total",
         [](auto& r) {
             // 10 * 1e308 is beyond the range of a double and becomes infinite, although both
             // factors are finite numbers.
             r.lines[0].qty = 10;
             r.lines[0].price = 1e308;
         },
         text::kInvalidPurchaseValues},
        {"a cost beyond any purchase", [](auto& r) { r.lines[0].price = 1e12; },
         text::kInvalidPurchaseValues},
        {"impossible expiry of a tracked line",
         [](auto& r) { r.lines[0].expiryDate = "2026-02-30"; },
         text::kInvalidExpiryDate.arg("أوجمنتين")},
        {"manufacture date in another form",
         [](auto& r) { r.lines[0].manufactureDate = "1/2/2025"; },
         text::kInvalidManufactureDate.arg("أوجمنتين")},
        {"month 13", [](auto& r) { r.date = "2025-13-01"; }, text::kInvalidPurchaseDate},
        {"slashes", [](auto& r) { r.date = "2025/01/01"; }, text::kInvalidPurchaseDate},
        {"quantity not a number", [=](auto& r) { r.lines[0].qty = nan; },
         text::kQuantityNotPositive},
        {"infinite quantity", [](auto& r) { r.lines[0].qty = HUGE_VAL; },
         text::kQuantityNotPositive},
        {"infinite price", [](auto& r) { r.lines[0].price = HUGE_VAL; },
         text::kPurchasePricesNegative},
        // A barcode scanned into a bonus line's quantity, and absurd figures
        // that a real number still holds.
        {"a barcode as the quantity of a bonus line",
         [](auto& r) {
             // With a price of 0 the line adds nothing to the total, so the refusal has to come
             // from the bound on the quantity.
             r.lines[0].qty = 6221234567890;
             r.lines[0].price = 0;
         },
         support_text::kQuantityBeyondBound},
        {"a quantity in boxes beyond the bound in base units",
         [](auto& r) {
             // 1e8 boxes of 30 are 3e9 base units. The bound applies to that product, and the
             // price of 0 again keeps the total out of it.
             r.lines[0].qty = 1e8;
             r.lines[0].price = 0;
             r.lines[0].unitFactor = 30;
         },
         support_text::kQuantityBeyondBound},
        {"new sale price 1e308", [](auto& r) { r.lines[0].newSalePrice = 1e308; },
         support_text::kPriceBeyondBound},
        {"February 30th", [](auto& r) { r.date = "2025-02-30"; }, text::kInvalidPurchaseDate},
        {"year 0", [](auto& r) { r.date = "0000-01-01"; }, text::kInvalidPurchaseDate},
        {"Arabic-Indic digits", [](auto& r) { r.date = QStringLiteral("٢٠٢٥-٠١-٠١"); },
         text::kInvalidPurchaseDate},
        {"expiry in month 13", [](auto& r) { r.lines[0].expiryDate = "2027-13-01"; },
         text::kInvalidExpiryDate.arg("أوجمنتين")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so one case's change cannot reach the next.
        InvoiceLine bought = line(item, 2, 90, "أوجمنتين");
        // Tracking makes the date checks apply to the line, and the lot number means a save that
        // went through would also write a batch.
        bought.isTracked = true;
        bought.lotNumber = "L1";
        PurchaseInvoiceRequest r = request({bought});
        c.change(r);
        EXPECT_TRUE(failsWith<UserError>([&] { save(r); }, c.message));
    }
    // Counted after the whole loop, so a row left by any of the cases shows up here.
    EXPECT_EQ(count("SELECT COUNT(*) FROM purchase_invoices"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM pharmacy_batches"), 0);
}

TEST_F(PurchaseInvoiceTest, BuysInBoxesAndKeepsStockInBaseUnits) {
    InvoiceLine boxes = line(item, 2, 90, "أوجمنتين");
    // From here the line's quantity and price are in boxes: 2 boxes of 30 at 90 a box.
    boxes.applyUnit({"BOX", "علبة", 30, 90});
    PurchaseInvoiceRequest r = request({boxes});
    r.discountAmount = 10;
    r.tax = 4;
    r.cash = 50;
    // The spaces around the reference, the notes and the date are part of the test: they are
    // trimmed before storing, and the date is also padded to 2025-03-09.
    r.transferReference = " T-9 ";
    r.matchingNotes = " مطابق ";
    r.date = " 2025-3-9 ";
    const qint64 id = save(r);

    const Row line =
        rows("SELECT * FROM purchase_invoice_items WHERE purchase_invoice_id=?", {id}).value(0);
    EXPECT_DOUBLE_EQ(toDouble(line.value("purchase_unit_qty")), 2);
    // These three columns hold the same figure, 2 * 30 = 60 base units; the number of boxes is
    // kept apart in purchase_unit_qty.
    for (const char* column : {"quantity", "pieces_added", "base_quantity"}) {
        EXPECT_DOUBLE_EQ(toDouble(line.value(column)), 60) << column;
    }
    // The stored price is for one base unit, 90 / 30 = 3, and the item takes the same figure as
    // its purchase price.
    EXPECT_DOUBLE_EQ(toDouble(line.value("price")), 3);
    EXPECT_DOUBLE_EQ(toDouble(line.value("purchase_unit_price")), 90);
    EXPECT_EQ(toText(line.value("purchase_unit_code")), "BOX");
    EXPECT_DOUBLE_EQ(toDouble(line.value("unit_factor")), 30);
    EXPECT_EQ(toText(line.value("line_type")), "STOCK");
    EXPECT_DOUBLE_EQ(toDouble(itemRow().value("quantity")), 60);
    EXPECT_DOUBLE_EQ(toDouble(itemRow().value("purchase_price")), 3);

    const Row row = invoice(id);
    EXPECT_EQ(toText(row.value("date")), "2025-03-09");
    // 2 * 90 = 180, less the discount of 10 and plus the tax of 4, is 174; after 50 in cash 124
    // stays due.
    EXPECT_DOUBLE_EQ(toDouble(row.value("total")), 174);
    EXPECT_DOUBLE_EQ(toDouble(row.value("account_due")), 124);
    EXPECT_DOUBLE_EQ(toDouble(row.value("discount_percent")), 0);
    EXPECT_EQ(toText(row.value("notes")),
              text::kTransferReferenceNote + "T-9\n" + text::kMatchingNotesNote + "مطابق");
    EXPECT_DOUBLE_EQ(balanceOf("suppliers", supplierId), 124);
    const QString party = ledger_text::kSupplierAccountPrefix + " - المورد";
    // Account, debit, credit. Inventory takes the goods after the discount, 180 - 10 = 170, and
    // the tax goes to its own account, so both sides come to 174.
    EXPECT_EQ(lines("PURCHASE", id), (std::vector<Posted>{{shared_text::kInventory, 170, 0},
                                                          {ledger_text::kVatInAccount, 4, 0},
                                                          {party, 0, 174}}));
    // The payment is an entry of its own that takes 50 off what the supplier is owed, leaving the
    // balance of 124.
    EXPECT_EQ(lines("PURCHASE_PAYMENT", id),
              (std::vector<Posted>{{party, 50, 0}, {shared_text::kCashBoxShortName, 0, 50}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue WHERE table_name='purchase_invoices' AND "
                    "record_id=?",
                    {id}),
              1);
    test::expectInvariantsHold();
}

TEST_F(PurchaseInvoiceTest, ReplacesTheSalePriceOnlyWhenANewOneIsGiven) {
    struct Case {
        const char* name;
        // Optional, because no new price and a new price of 0 have different results.
        std::optional<double> newSalePrice;
        double expected;
    };
    // The item sells at 150 before each purchase.
    const Case cases[] = {
        {"new price 120", 120, 120},
        {"no new price keeps the item's own", std::nullopt, 150},
        {"a new price of 0 is a price", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one item, so the price left by the previous purchase has to be put back
        // first.
        database().db().rawUpdate("UPDATE items SET sale_price=150 WHERE id=?", {item});
        InvoiceLine bought = line(item, 1, 90);
        bought.newSalePrice = c.newSalePrice;
        const qint64 id = save(request({bought}));
        EXPECT_DOUBLE_EQ(toDouble(itemRow().value("sale_price")), c.expected);
        // The invoice line records the price the item sells at after the purchase, also when none
        // was given.
        EXPECT_DOUBLE_EQ(number("SELECT sale_price FROM purchase_invoice_items WHERE "
                                "purchase_invoice_id=?",
                                {id}),
                         c.expected);
    }
}

TEST_F(PurchaseInvoiceTest, RecordsBatchesOnlyForTrackedLinesWithALotOrADate) {
    // Three lines of the same item: a lot number without tracking, tracking with neither lot nor
    // date, and tracking with dates. The last one alone makes a batch.
    InvoiceLine untracked = line(item, 1, 10);
    untracked.lotNumber = "U1";
    InvoiceLine bare = line(item, 1, 10);
    bare.isTracked = true;
    InvoiceLine dated = line(item, 4, 10);
    dated.isTracked = true;
    dated.expiryDate = "2026-7-1";
    dated.manufactureDate = "2024-07-01";
    const qint64 id = save(request({untracked, bare, dated}));
    const Rows batches = rows(
        "SELECT quantity, expiry_date, manufacture_date, purchase_invoice_id, lot_number "
        "FROM pharmacy_batches");
    ASSERT_EQ(batches.size(), 1);
    EXPECT_DOUBLE_EQ(toDouble(batches[0].value("quantity")), 4);
    EXPECT_EQ(toText(batches[0].value("expiry_date")), "2026-07-01");
    EXPECT_EQ(toText(batches[0].value("manufacture_date")), "2024-07-01");
    EXPECT_EQ(toText(batches[0].value("lot_number")), "");
    EXPECT_EQ(toInt(batches[0].value("purchase_invoice_id")), id);
    // Stock counts the lines with and without a batch, 1 + 1 + 4 = 6, while the batch holds 4.
    EXPECT_DOUBLE_EQ(toDouble(itemRow().value("quantity")), 6);
    test::expectInvariantsHold();
}

// Paying one cent beyond the net is taken, two cents are refused, at any total.
TEST_F(PurchaseInvoiceTest, PaysOneCentBeyondTheNetAndNotTwo) {
    for (const test::CentCase& c : test::kCentCases) {
        SCOPED_TRACE(c.name);
        // The net is the smaller amount of the pair and the cash the larger, so the difference is
        // what is overpaid.
        PurchaseInvoiceRequest r = request({line(item, 1, c.smaller)});
        r.cash = c.larger;
        if (c.oneCent) {
            EXPECT_DOUBLE_EQ(toDouble(invoice(save(r)).value("account_due")), 0);
        } else {
            EXPECT_TRUE(failsWith<UserError>([&] { save(r); }, ledger_text::kPurchasePaidTooMuch));
        }
    }
    // Seven is the number of one-cent pairs in the shared list, each saved once. Adding such a
    // pair there changes this count and the one in the sales test.
    EXPECT_EQ(count("SELECT COUNT(*) FROM purchase_invoices"), 7);
    test::expectInvariantsHold();
}

TEST_F(PurchaseInvoiceTest, SettlesOverpaymentAndScopeByTheRules) {
    // 0.005 beyond the net leaves nothing due and nothing owed.
    PurchaseInvoiceRequest r = request({line(item, 1, 10)});
    r.cash = 10.005;
    const qint64 id = save(r);
    EXPECT_DOUBLE_EQ(toDouble(invoice(id).value("account_due")), 0);
    EXPECT_DOUBLE_EQ(balanceOf("suppliers", supplierId), 0);
    EXPECT_EQ(toText(invoice(id).value("date")), todayText());

    // The same request with 0.02 too much is refused, so the invoice saved above stays the only
    // one.
    r.cash = 10.02;
    EXPECT_TRUE(failsWith<UserError>([&] { save(r); }, ledger_text::kPurchasePaidTooMuch));

    r = request({line(item, 1, 10)});
    // The last argument puts the supplier in company 2, while the request is saved for the
    // fixture's own company.
    r.supplierId = addSupplier("بعيد", 2);
    EXPECT_TRUE(failsWith<UserError>([&] { save(r); }, text::kSupplierOfAnotherCompany));

    const qint64 foreign = addItem("غريب", 0, 0, 0, 2);
    // The first line is valid and the second is not. The refusal covers the whole invoice, so the
    // stock checked below is still the 1 from the first save.
    r = request({line(item, 1, 10), line(foreign, 1, 1, "غريب")});
    EXPECT_TRUE(failsWith<UserError>([&] { save(r); }, text::kItemNotOfCompany.arg("غريب")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM purchase_invoices"), 1);
    EXPECT_DOUBLE_EQ(toDouble(itemRow().value("quantity")), 1);
    test::expectInvariantsHold();
}

}  // namespace
}  // namespace wexa
