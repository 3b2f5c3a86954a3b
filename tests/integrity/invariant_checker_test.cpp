/*
 * Builds a small tenant database through real posting services, has checkTenantInvariants read it,
 * and expects silence while the books agree and a particular message once they do not. The fixture
 * writes a purchase, a sale from its batch and a receipt voucher, in that order, and keeps their
 * ids so that tests can splice them into SQL and expected texts. Table-driven tests then apply one
 * break per case to a separate copy, which leaves the fixture's own database intact for the next
 * case. A derived fixture adds returns and a deleted sale on top. The last tests cover the outbox
 * option, an unreadable or missing database, and the command line tool, whose output must match
 * the checker's list.
 */
#include "integrity/invariant_checker.h"
#include "fixtures/installed.h"
#include "records/document_posting_hook.h"

#include "broken_copy.h"
#include "context/branch_context_service.h"
#include "customers/customer_payment_review_service.h"
#include "customers/customer_payment_service.h"
#include "db/app_database.h"
#include "db/connection.h"
#include "db/sql_executor.h"
#include "fixtures/access_fixture.h"
#include "fixtures/cent_cases.h"
#include "fixtures/invariant_fixture.h"
#include "invoicing/invoice_return_service.h"
#include "ledger/accounting_service.h"
#include "ledger/voucher_admin_service.h"
#include "records/generic_repository.h"
#include "records/sync_service.h"
#include "records/table_registry.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace wexa {
namespace {

// A small tenant written the way the savers write it: a purchase of a tracked
// item, a sale that consumes part of its batch, and a voucher inserted through
// the repository. Each case then breaks one thing by hand.
class Invariants : public test::AccessFixture {
protected:
    // Being a member, this is constructed before SetUp runs, so the hook is in place by the time
    // the voucher is inserted there. The fixture writes no journal lines for that voucher itself,
    // yet later cases delete or alter its VOUCHER entry.
    test::Installed<DocumentPostingHook> postingInstalled{&AccountingService::instance()};

    // The order matters: the item and parties come first because the documents store their ids,
    // the purchase comes before the sale because the sale draws on batchId, and the user must be
    // signed in before either posting takes userId.
    void SetUp() override {
        AccessFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
        userId = signInAsAdmin().id;
        const auto db = database().db();
        // No quantity is given here. The purchase adds 10 and the sale takes 3, which is where the
        // 7 in several expected messages comes from.
        itemId =
            db.insert("items", Row{{"name", "دواء"}, {"purchase_price", 2}, {"company_id", 1}});
        customerId = db.insert("customers", Row{{"name", "زبون"}, {"company_id", 1}});
        supplierId = db.insert("suppliers", Row{{"name", "مورد"}, {"company_id", 1}});
        writePurchase();
        writeSale();
        // This goes through the repository instead of a raw insert, unlike the two invoices, whose
        // stock, payment and posting steps are spelled out by hand. Total and cash are both 40, so
        // nothing of the receipt is left for another method of payment.
        voucherId = GenericRepository::instance().insert(TableRegistry::byName("vouchers"),
                                                         Row{{"voucher_number", 1},
                                                             {"voucher_type", "RECEIPT"},
                                                             {"entity_type", "CUSTOMER"},
                                                             {"entity_id", customerId},
                                                             {"total", 40},
                                                             {"cash", 40},
                                                             {"date", "2025-01-02T10:00:00"}});
    }

    // One transaction holds the document, its stock, its payment and its posting, so a failure
    // part way cannot leave half a purchase. The figures have to agree across tables: 10 units at
    // 2 make the subtotal, cash, total and payment of 20, and the same 10 appears in the item, the
    // stock movement, the batch and the batch movement.
    void writePurchase() {
        database().db().transaction([&](Transaction& tx) {
            // The invoice starts unposted and no later statement of the fixture sets the flag. The
            // posting call at the end has to mark it, since a purchase with entries but is_posted
            // 0 is one of the breaks tested below.
            purchaseId = tx.insert("purchase_invoices", Row{{"invoice_number", 1},
                                                            {"supplier_id", supplierId},
                                                            {"date", "2025-01-01"},
                                                            {"subtotal", 20},
                                                            {"cash", 20},
                                                            {"total", 20},
                                                            {"is_posted", 0},
                                                            {"company_id", 1},
                                                            {"fiscal_year_id", 1}});
            // The line's id is kept because the batch movement refers to it. With a unit factor of
            // 1 the base quantity equals the quantity, 10, and the checker compares the batch
            // movement against that base quantity.
            purchaseLineId =
                tx.insert("purchase_invoice_items", Row{{"purchase_invoice_id", purchaseId},
                                                        {"item_id", itemId},
                                                        {"quantity", 10},
                                                        {"price", 2},
                                                        {"unit_factor", 1},
                                                        {"base_quantity", 10}});
            // The item's own quantity is a total kept beside the movements, so it has to change by
            // the same 10 as the movement below or the two drift apart.
            tx.rawUpdate("UPDATE items SET quantity = quantity + 10 WHERE id = ?", {itemId});
            // The quantity here is positive and movement_type gives the direction, unlike
            // pharmacy_batch_movements, where goods going out carry a minus sign.
            tx.insert("inventory_movements", Row{{"item_id", itemId},
                                                 {"store_id", 1},
                                                 {"quantity", 10},
                                                 {"movement_type", "IN"},
                                                 {"reference_type", "PURCHASE"},
                                                 {"reference_id", purchaseId},
                                                 {"date", "2025-01-01"}});
            // The batch names its purchase invoice, which is how a batch whose purchase movement
            // has been deleted can still be reported against that invoice.
            batchId = tx.insert("pharmacy_batches", Row{{"item_id", itemId},
                                                        {"lot_number", "L1"},
                                                        {"quantity", 10},
                                                        {"unit_cost", 2},
                                                        {"purchase_invoice_id", purchaseId},
                                                        {"company_id", 1}});
            // This movement ties the batch to the exact purchase line through reference_line_id. A
            // wrong line, a second movement for the same line or a quantity other than the line's
            // 10 is each a case of its own below.
            tx.insert("pharmacy_batch_movements", Row{{"batch_id", batchId},
                                                      {"item_id", itemId},
                                                      {"quantity", 10},
                                                      {"movement_type", "PURCHASE_IN"},
                                                      {"reference_type", "PURCHASE"},
                                                      {"reference_id", purchaseId},
                                                      {"reference_line_id", purchaseLineId},
                                                      {"date", "2025-01-01"},
                                                      {"unit_cost", 2}});
            // The payment rows of a document must add up to its cash and bank amounts, so this 20
            // has to follow the cash of the invoice.
            tx.insert("payments", Row{{"reference_type", "PURCHASE"},
                                      {"reference_id", purchaseId},
                                      {"method", "cash"},
                                      {"amount", 20}});
            // The posting repeats the amounts of the invoice row by hand. Change one side without
            // the other and the entries no longer describe the document.
            PurchaseInvoicePosting posting;
            posting.invoiceId = purchaseId;
            posting.supplierId = supplierId;
            posting.subtotal = 20;
            posting.cash = 20;
            posting.date = "2025-01-01";
            posting.userId = userId;
            // Handing over the open transaction makes the journal entries commit together with the
            // invoice. A document committed apart from its entries is what the "saved unposted"
            // cases imitate.
            AccountingService::instance().postPurchaseInvoiceTx(tx, {1, 1, {}}, posting);
        });
    }

    // Sells 3 of the 10 purchased units at 5 each, so subtotal, cash, total and payment are 15,
    // while the cost is 3 units at the batch's 2, which is 6. It needs batchId from writePurchase
    // and leaves 7 units in the batch and on the item.
    void writeSale() {
        database().db().transaction([&](Transaction& tx) {
            saleId = tx.insert("sales_invoices", Row{{"invoice_number", 1},
                                                     {"customer_id", customerId},
                                                     {"date", "2025-01-02"},
                                                     {"subtotal", 15},
                                                     {"cash", 15},
                                                     {"total", 15},
                                                     {"is_posted", 0},
                                                     {"company_id", 1},
                                                     {"fiscal_year_id", 1}});
            saleLineId = tx.insert("sales_invoice_items", Row{{"sales_invoice_id", saleId},
                                                              {"item_id", itemId},
                                                              {"quantity", 3},
                                                              {"price", 5},
                                                              {"unit_factor", 1},
                                                              {"base_quantity", 3}});
            // The allocation records which batch the sold units came from and at what cost. Its
            // quantity may not exceed the line's base quantity of 3, and its id is kept because
            // the batch movement names it as its source.
            const qint64 allocation =
                tx.insert("pharmacy_sales_allocations", Row{{"sales_invoice_id", saleId},
                                                            {"sales_invoice_item_id", saleLineId},
                                                            {"item_id", itemId},
                                                            {"batch_id", batchId},
                                                            {"quantity", 3},
                                                            {"unit_cost", 2}});
            // The batch quantity and its movements must move together: 10 in and 3 out leave 7,
            // both here and in the sum of the batch movements.
            tx.rawUpdate("UPDATE pharmacy_batches SET quantity = quantity - 3 WHERE id = ?",
                         {batchId});
            // The quantity is signed, so the plain sum of the batch's movements gives what is
            // left: 10 + (-3) = 7.
            tx.insert("pharmacy_batch_movements", Row{{"batch_id", batchId},
                                                      {"item_id", itemId},
                                                      {"quantity", -3},
                                                      {"movement_type", "SALE_OUT"},
                                                      {"reference_type", "SALE"},
                                                      {"reference_id", saleId},
                                                      {"reference_line_id", saleLineId},
                                                      {"source_allocation_id", allocation},
                                                      {"date", "2025-01-02"}});
            tx.rawUpdate("UPDATE items SET quantity = quantity - 3 WHERE id = ?", {itemId});
            // The stock movement of the same sale stores a positive 3 and says OUT. Copying the
            // minus sign from the batch movement would mix the two conventions.
            tx.insert("inventory_movements", Row{{"item_id", itemId},
                                                 {"store_id", 1},
                                                 {"quantity", 3},
                                                 {"movement_type", "OUT"},
                                                 {"reference_type", "SALE"},
                                                 {"reference_id", saleId},
                                                 {"date", "2025-01-02"}});
            tx.insert("payments", Row{{"reference_type", "SALE"},
                                      {"reference_id", saleId},
                                      {"method", "cash"},
                                      {"amount", 15}});
            SalesInvoicePosting posting;
            posting.invoiceId = saleId;
            posting.customerId = customerId;
            posting.subtotal = 15;
            posting.cash = 15;
            // The cost must equal the allocations, 3 units at 2. The checker compares the
            // SALE_COGS entry with that sum and reports any booked cost that differs, such as 7
            // against 6.
            posting.cost = 6;
            posting.date = "2025-01-02";
            posting.userId = userId;
            AccountingService::instance().postSalesInvoiceTx(tx, {1, 1, {}}, posting);
        });
    }

    // Checks the fixture's own live database, for tests that change it directly. Tests that need
    // several independent breaks check copies instead.
    QStringList violations(const InvariantOptions& options = {}) {
        return checkTenantInvariants(database().databasePath(), options);
    }
    // Returns the path of a copy under the test's folder with the SQL applied to it. The name has
    // to differ between cases, which is why callers build it from a prefix and a running index.
    QString brokenCopy(const QString& name, const QString& sql) {
        return test::brokenCopy(folders.root(), name, sql);
    }

    // These ids stay 0 until SetUp has filled them, so SQL text that contains them can be built in
    // a test body but not in a member initialiser.
    qint64 userId = 0;
    qint64 itemId = 0;
    qint64 customerId = 0;
    qint64 supplierId = 0;
    qint64 purchaseId = 0;
    qint64 purchaseLineId = 0;
    qint64 saleId = 0;
    qint64 saleLineId = 0;
    qint64 batchId = 0;
    qint64 voucherId = 0;
};

using test::reports;

// The baseline for the tests that follow: if the untouched tenant already reported something,
// finding a message after a break would prove little.
TEST_F(Invariants, DocumentsWrittenAsTheSaversWriteThemHold) {
    test::expectInvariantsHold();
}

// Each case names one break, the SQL that causes it and a fragment of the message it must produce.
// A break often upsets more than one rule, for example deleting a customer whom both an invoice
// and a voucher name, so the test looks for its own message and does not demand that it stands
// alone.
TEST_F(Invariants, EachCheckCatchesTheDatabaseBrokenForIt) {
    // The ids are turned into text once because they go both into the SQL and into the expected
    // messages, which pins a report to the right row and not just to the right kind of fault.
    const QString sale = QString::number(saleId);
    const QString voucher = QString::number(voucherId);
    const QString purchaseLine = QString::number(purchaseLineId);
    // A scalar subquery for the lowest line id of the sale's main entry, in parentheses so that it
    // can follow "id = " directly. Matching 'SALE' exactly leaves out the SALE_PAYMENT and
    // SALE_COGS entries, which belong to the same sale.
    const QString firstSaleLine =
        "(SELECT MIN(jl.id) FROM journal_lines jl JOIN journal_entries je ON je.id = "
        "jl.journal_entry_id WHERE je.reference_type = 'SALE' AND je.reference_id = " +
        sale + ")";
    // Extra statements in a case keep neighbouring rules satisfied, so the intended one is what
    // fails. Raising the purchase movement to 12 also raises the batch by 2, and 12 - 3 = 9 = 7 +
    // 2 still agrees. A batch of -1 gets a sale movement of -11, since 10 - 11 = -1. For the cost
    // entry, debit > 0 yields 1 or 0 in SQLite, so both sides become 7 and the entry stays
    // balanced. Lines are deleted before their entries because the subquery finds them through the
    // entry rows.
    const struct {
        const char* name;
        QString sql;
        QString expected;
    } cases[] = {
        {"an unbalanced entry",
         "UPDATE journal_lines SET debit = debit + 5 WHERE id = " + firstSaleLine, "is unbalanced"},
        {"an entry of a valued document without lines",
         "DELETE FROM journal_lines WHERE journal_entry_id IN (SELECT id FROM journal_entries "
         "WHERE reference_type = 'VOUCHER')",
         "(VOUCHER) has no lines"},
        {"a line without its entry",
         "INSERT INTO journal_lines (journal_entry_id, account_id, debit, credit) "
         "VALUES (99999, 1, 0, 0)",
         "points at missing entry 99999"},
        {"a line on a missing account", "UPDATE journal_lines SET account_id = 99999",
         "names missing account 99999"},
        {"a line on a header account",
         "UPDATE accounts SET type = 'HEADER' WHERE id = (SELECT account_id FROM journal_lines "
         "WHERE id = " +
             firstSaleLine + ")",
         "is on header account"},
        {"a kept account total off its posted lines",
         "UPDATE account_balances SET debit = debit + 1 WHERE account_id = (SELECT MIN(account_id) "
         "FROM account_balances)",
         "account balance of account"},
        {"a line written around the triggers of the kept totals",
         "DROP TRIGGER trg_account_balances_line_insert; INSERT INTO journal_lines "
         "(journal_entry_id, account_id, debit, credit) SELECT journal_entry_id, account_id, 3, 0 "
         "FROM journal_lines WHERE id = " +
             firstSaleLine,
         "but its posted lines sum to"},
        {"a stock cache off by one", "UPDATE branch_item_stocks SET quantity = quantity + 1",
         "its movements sum to 7"},
        {"an item quantity off the branch's stock", "UPDATE items SET quantity = quantity + 1",
         "its stock in the current branch is 7"},
        {"a batch off its movements", "UPDATE pharmacy_batches SET quantity = quantity + 1",
         "its batch movements sum to 7"},
        {"a batch below zero",
         "UPDATE pharmacy_batches SET quantity = -1; UPDATE pharmacy_batch_movements SET "
         "quantity = -11 WHERE movement_type = 'SALE_OUT'",
         "negative quantity"},
        {"a sales line over-allocated", "UPDATE pharmacy_sales_allocations SET quantity = 4",
         "allocated of its base quantity"},
        {"a sales line without its movement",
         "DELETE FROM inventory_movements WHERE reference_type = 'SALE'",
         "has 1 lines but 0 stock movements"},
        {"a sale saved without lines",
         "DELETE FROM sales_invoice_items; DELETE FROM pharmacy_sales_allocations",
         "is saved without lines"},
        {"a payment missing", "DELETE FROM payments WHERE reference_type = 'SALE'",
         "has payments of 0.0 for cash and bank of 15.0"},
        {"a payment entry missing",
         "DELETE FROM journal_entries WHERE reference_type = 'SALE_PAYMENT'",
         "0 SALE_PAYMENT entries"},
        {"a sale cut off from its entries by a second commit",
         "DELETE FROM journal_lines WHERE journal_entry_id IN (SELECT id FROM journal_entries "
         "WHERE reference_type LIKE 'SALE%'); DELETE FROM journal_entries WHERE reference_type "
         "LIKE 'SALE%'; UPDATE sales_invoices SET is_posted = 0, posted_at = NULL",
         "sales_invoices row " + sale + " is saved unposted"},
        {"a sale's cost entry missing",
         "DELETE FROM journal_lines WHERE journal_entry_id IN (SELECT id FROM journal_entries "
         "WHERE reference_type = 'SALE_COGS'); DELETE FROM journal_entries WHERE reference_type = "
         "'SALE_COGS'",
         "has allocations costing 6.0 but no SALE_COGS entry"},
        {"a sale's cost entry off its allocations",
         "UPDATE journal_lines SET debit = 7 * (debit > 0), credit = 7 * (credit > 0) WHERE "
         "journal_entry_id IN (SELECT id FROM journal_entries WHERE reference_type = 'SALE_COGS')",
         "books a cost of 7.0 for allocations costing 6.0"},
        {"a cost entry of a sale that cost nothing",
         "UPDATE pharmacy_sales_allocations SET "
         "unit_cost = 0; UPDATE "
         "pharmacy_batch_movements SET unit_cost = 0",
         "sales_invoices row " + sale + " costs nothing but has a SALE_COGS entry"},
        {"a sale's cost entry twice",
         "INSERT INTO journal_entries (date, description, reference_type, reference_id) SELECT "
         "date, description, reference_type, reference_id FROM journal_entries WHERE "
         "reference_type = 'SALE_COGS'",
         "has 2 SALE_COGS entries"},
        {"a purchase batch movement off its line's base quantity",
         "UPDATE pharmacy_batch_movements SET quantity = 12 WHERE movement_type = 'PURCHASE_IN'; "
         "UPDATE pharmacy_batches SET quantity = quantity + 2",
         "carries 12.0 for purchase line " + purchaseLine + " of base quantity 10.0"},
        {"a purchase batch movement of no purchase line",
         "UPDATE pharmacy_batch_movements SET reference_line_id = 99999 WHERE movement_type = "
         "'PURCHASE_IN'",
         "points at no line of item " + QString::number(itemId) + " on purchase invoice"},
        {"a purchase line moved into its batch twice",
         "INSERT INTO pharmacy_batch_movements (batch_id, item_id, quantity, movement_type, "
         "reference_type, reference_id, reference_line_id, date) SELECT batch_id, item_id, 0, "
         "movement_type, reference_type, reference_id, reference_line_id, date FROM "
         "pharmacy_batch_movements WHERE movement_type = 'PURCHASE_IN'",
         "purchase line " + purchaseLine + " has 2 purchase batch movements"},
        {"a purchase batch movement into another item's batch",
         "INSERT INTO items (name, company_id) VALUES ('آخر', 1); UPDATE pharmacy_batches SET "
         "item_id = last_insert_rowid()",
         "into batch " + QString::number(batchId) + " of item"},
        {"a purchase's batch without its movement",
         "DELETE FROM pharmacy_batch_movements WHERE movement_type = 'PURCHASE_IN'",
         "batch " + QString::number(batchId) + " of purchase invoice " +
             QString::number(purchaseId) + " has no purchase movement"},
        {"a posted voucher without its entry",
         "DELETE FROM journal_lines WHERE journal_entry_id IN (SELECT id FROM journal_entries "
         "WHERE reference_type = 'VOUCHER'); DELETE FROM journal_entries WHERE reference_type = "
         "'VOUCHER'",
         "vouchers row " + voucher + " is posted without its VOUCHER entry"},
        {"a receipt voucher cut off from its entry",
         "DELETE FROM journal_lines WHERE journal_entry_id IN (SELECT id FROM journal_entries "
         "WHERE reference_type = 'VOUCHER'); DELETE FROM journal_entries WHERE reference_type = "
         "'VOUCHER'; UPDATE vouchers SET is_posted = 0, posted_at = NULL",
         "vouchers row " + voucher + " (RECEIPT) is saved unposted"},
        {"an entry of an unposted document", "UPDATE purchase_invoices SET is_posted = 0",
         "has entries but is not posted"},
        {"an entry of a missing document", "DELETE FROM vouchers",
         "points at missing vouchers row " + voucher},
        {"a line of a missing invoice", "DELETE FROM sales_invoices",
         "sales_invoice_items row " + QString::number(saleLineId) + " points at missing"},
        {"a duplicate number",
         "INSERT INTO sales_invoices (invoice_number, company_id, fiscal_year_id) "
         "VALUES (1, 1, 1)",
         "sales_invoices number 1 is taken by rows"},
        {"an outbox entry of a missing row",
         "INSERT INTO sync_queue (table_name, record_id, operation, payload_json) "
         "VALUES ('items', 99999, 'upsert', '{}')",
         "points at missing items row 99999"},
        {"two open outbox entries of one row",
         "INSERT INTO sync_queue (table_name, record_id, operation, payload_json) "
         "VALUES ('items', " +
             QString::number(itemId) + ", 'upsert', '{}'), ('items', " + QString::number(itemId) +
             ", 'upsert', '{}')",
         "outbox holds 2 open changes of items row"},
        {"a foreign key to a missing item",
         "INSERT INTO manufacturing_recipes (product_item_id, raw_item_id) VALUES (99999, 99999)",
         "foreign key: manufacturing_recipes"},
        {"an infinite subtotal", "UPDATE sales_invoices SET subtotal = 9e999",
         "sales_invoices row " + sale + " has subtotal"},
        {"a balance beyond any amount",
         "UPDATE suppliers SET balance = 1e308 WHERE id = " + QString::number(supplierId),
         "suppliers row " + QString::number(supplierId) + " has balance"},
        {"a negative sale price",
         "UPDATE items SET sale_price = -5 WHERE id = " + QString::number(itemId),
         "items row " + QString::number(itemId) + " has a negative sale_price"},
        {"a blank item name", "UPDATE items SET name = '  ' WHERE id = " + QString::number(itemId),
         "items row " + QString::number(itemId) + " has a blank name"},
        {"a payment entry without lines",
         "DELETE FROM journal_lines WHERE journal_entry_id IN (SELECT id FROM journal_entries "
         "WHERE reference_type = 'SALE_PAYMENT')",
         "(SALE_PAYMENT) of document " + sale + " is written without lines"},
        {"a duplicate asset number",
         "INSERT INTO assets (asset_number, company_id) VALUES (7, 1), (7, 1)",
         "assets number 7 is taken by rows"},
        {"a movement in a store that does not exist",
         "UPDATE inventory_movements SET store_id = -5 WHERE reference_type = 'SALE'",
         "names store -5, which does not exist"},
        {"a deleted customer an invoice and a voucher still name",
         "DELETE FROM customers WHERE id = " + QString::number(customerId),
         "sales_invoices row " + sale + " names customers row " + QString::number(customerId) +
             ", which does not exist"},
        {"a deleted supplier a purchase still names",
         "DELETE FROM suppliers WHERE id = " + QString::number(supplierId),
         "names suppliers row " + QString::number(supplierId)},
    };
    // The index gives every copy its own file name, so a break from one case never reaches the
    // next and the cases can be reordered or extended freely.
    int index = 0;
    for (const auto& c : cases) {
        // Adds the case's name to a failure message, without which a failing row of this long
        // table could not be told from the others.
        SCOPED_TRACE(c.name);
        const QString copy = brokenCopy(QString::number(++index), c.sql);
        // An EXPECT and not an ASSERT, so one missed break does not hide the results of the cases
        // after it.
        EXPECT_TRUE(reports(checkTenantInvariants(copy), c.expected));
    }
}

// An entry a cent out of balance is within the rule the writer keeps, at any
// amount; two cents out is reported. So is a sale whose payment rows are two
// cents off its cash, and not one cent.
TEST_F(Invariants, OneCentOffPassesTheChecksAndTwoCentsDoNot) {
    // Each amount pair is tried twice, once as the two sides of a journal entry and once as a
    // sale's cash against its payment, so both checks are held to the same tolerance.
    int index = 0;
    for (const test::CentCase& c : test::kCentCases) {
        SCOPED_TRACE(c.name);
        // Seventeen significant digits are enough for a double to survive the trip through text.
        // With fewer, a large amount could be rounded in the SQL and the difference of one or two
        // cents would change or vanish.
        const QString larger = QString::number(c.larger, 'g', 17);
        const QString smaller = QString::number(c.smaller, 'g', 17);
        // The manual entry gets the fixed id 9000 so that the message can be matched exactly. Both
        // of its lines go to the same account, debit with the larger amount and credit with the
        // smaller, so the difference between the pair is the entry's whole imbalance.
        const QString entry = brokenCopy(
            "cent" + QString::number(++index),
            "INSERT INTO journal_entries (id, date, description, reference_type, reference_id, "
            "company_id, fiscal_year_id) VALUES (9000, '2025-01-02', 'يدوي', 'MANUAL', 0, 1, 1); "
            "INSERT INTO journal_lines (journal_entry_id, account_id, debit, credit, company_id, "
            "fiscal_year_id) SELECT 9000, id, " +
                larger +
                ", 0, 1, 1 FROM accounts WHERE name = 'الصندوق' UNION ALL SELECT 9000, "
                "id, 0, " +
                smaller + ", 1, 1 FROM accounts WHERE name = 'الصندوق'");
        // The result of the search is cast to bool so it can be compared with the expectation in
        // both directions: a report must appear for two cents and must be absent for one.
        EXPECT_EQ(static_cast<bool>(reports(checkTenantInvariants(entry),
                                            "journal entry 9000 (MANUAL) is unbalanced")),
                  !c.oneCent);
        // The index was already raised for the entry copy, and the different prefix keeps the two
        // files apart. The cash takes the larger amount and the payment the smaller; other figures
        // of the sale no longer fit its cash, so just the payment message is looked for.
        const QString paid = brokenCopy(
            "paid" + QString::number(index),
            "UPDATE sales_invoices SET cash = " + larger + " WHERE id = " +
                QString::number(saleId) + "; UPDATE payments SET amount = " + smaller +
                " WHERE reference_type = 'SALE' AND reference_id = " + QString::number(saleId));
        EXPECT_EQ(static_cast<bool>(reports(checkTenantInvariants(paid), "has payments of")),
                  !c.oneCent);
    }
}

// The tenant's voucher written off by the administrative service: hidden and
// balanced by its mirrored, hidden reversal; each break of that is named.
TEST_F(Invariants, AnAdministrativeWriteOffHoldsAndItsBreaksAreCaught) {
    const VoucherAdminResult result = VoucherAdminService::instance().writeOff(voucherId, "خطأ");
    // An ASSERT because the reversal's id is spliced into the SQL below; with no reversal those
    // cases would alter nothing and fail for a misleading reason.
    ASSERT_GT(result.reversalId, 0);
    test::expectInvariantsHold();
    const QString voucher = QString::number(voucherId);
    const QString reversal = QString::number(result.reversalId);
    // The last case moves the reversal's debit line to the bank account without touching its
    // amount. The entry therefore still balances, and the fault shows only when the original and
    // its reversal are netted account by account. Header accounts are left out of the lookup so
    // that the header account rule is not broken as well.
    const struct {
        const char* name;
        QString sql;
        QString expected;
    } cases[] = {
        {"the original left visible", "UPDATE vouchers SET admin_hidden = 0 WHERE id = " + voucher,
         "which is not hidden"},
        {"a second reversal",
         "INSERT INTO vouchers (voucher_number, voucher_type, entity_type, admin_hidden, "
         "corrected_from_voucher_id, is_posted, company_id, fiscal_year_id) VALUES (90, "
         "'PAYMENT', 'CUSTOMER', 1, " +
             voucher + ", 1, 1, 1)",
         "vouchers row " + voucher + " is reversed 2 times"},
        {"a posted voucher hidden alone",
         "UPDATE vouchers SET corrected_from_voucher_id = NULL WHERE id = " + reversal,
         "posted vouchers row " + voucher + " was hidden without a reversal"},
        {"a reversal on another account",
         "UPDATE journal_lines SET account_id = (SELECT id FROM accounts WHERE name = '" +
             shared_text::kBankAccountName +
             "' AND type <> 'HEADER') WHERE debit > 0 AND journal_entry_id = (SELECT id FROM "
             "journal_entries WHERE reference_type = 'VOUCHER' AND reference_id = " +
             reversal + ")",
         "reversing vouchers row " + reversal + " leaves"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = brokenCopy("vouchers" + QString::number(++index), c.sql);
        EXPECT_TRUE(reports(checkTenantInvariants(copy), c.expected));
    }
}

// Takes a customer's notice of 30 through approval, checks that the notice, its receipt voucher,
// the posting and the customer's notification agree, and then breaks those links one by one.
TEST_F(Invariants, AnApprovedPaymentNoticeHoldsAndItsBreaksAreCaught) {
    const qint64 notice = CustomerPaymentService::instance().createConfirmation(
        customerId, "", std::nullopt, "R1", "2025-01-05", 30);
    // Approval yields the receipt voucher, whose id the cases need both to alter the voucher and
    // to recognise it in the messages.
    const qint64 receipt = CustomerPaymentReviewService::instance().approve(notice).voucherId;
    test::expectInvariantsHold();
    const QString id = QString::number(notice);
    const QString voucher = QString::number(receipt);
    // The first two cases expect the same text: a cleared link and a voucher of 31 for a notice of
    // 30 both mean that no matching receipt exists. The unposted receipt is made by pointing its
    // entry at document 0, which leaves the voucher row itself unchanged.
    const struct {
        const char* name;
        QString sql;
        QString expected;
    } cases[] = {
        {"no receipt",
         "UPDATE customer_payment_confirmations SET approved_voucher_id = NULL WHERE id = " + id,
         "approved payment notice " + id + " has no receipt voucher"},
        {"another amount", "UPDATE vouchers SET total = 31 WHERE id = " + voucher,
         "approved payment notice " + id + " has no receipt voucher"},
        {"rejected with a receipt",
         "UPDATE customer_payment_confirmations SET status = 'rejected' WHERE id = " + id,
         "payment notice " + id + " is rejected but points at voucher " + voucher},
        {"a receipt never posted",
         "UPDATE journal_entries SET reference_id = 0 WHERE reference_type = 'VOUCHER' AND "
         "reference_id = " +
             voucher,
         "the receipt of approved payment notice " + id + " is not posted"},
        {"the customer never told",
         "DELETE FROM customer_notifications WHERE notification_type = 'payment_approved'",
         "decided payment notice " + id + " has no notification of its decision"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = brokenCopy("notices" + QString::number(++index), c.sql);
        EXPECT_TRUE(reports(checkTenantInvariants(copy), c.expected));
    }
}

// The same tenant with returns written by the return service: a purchase
// return of 2 units, a sales return of 1 unit put back into its batch, and
// the deletion of the sale, which returns the other 2.
class ReturnInvariants : public Invariants {
protected:
    // The base SetUp has to run first, since the returns refer to its purchase and sale. The stock
    // then goes from 7 to 5 with the purchase return, to 6 with the sales return and to 8 with the
    // deletion of the sale, which equals the 10 purchased less the 2 sent back.
    void SetUp() override {
        Invariants::SetUp();
        auto& returns = InvoiceReturnService::instance();
        // Two units at the purchase price of 2 make a return worth 4, which leaves 16 of the
        // purchase's 20. The false argument marks purchaseId as a purchase; the calls for the sale
        // pass true.
        purchaseReturnId = returns
                               .saveReturnInvoice({Row{{"item_id", itemId}, {"qty", 2}}}, "",
                                                  purchaseId, false, userId)
                               .returnId;
        // One unit at 5 makes the refund of 5.0, and putting it back into its batch restores a
        // cost of 2.00. Both figures appear in the expected messages below.
        salesReturnId =
            returns
                .saveReturnInvoice({Row{{"item_id", itemId}, {"qty", 1}}}, "", saleId, true, userId)
                .returnId;
        // This must come after the partial return: one of the 3 sold units is already back, so the
        // deletion returns the remaining 2. The sale's row is kept and marked as reversed.
        reversalId = returns.deleteInvoiceWithReason(saleId, "فاتورة مكررة", true, userId).returnId;
    }

    // The last two ids are both rows of sales_returns, because deleting the sale writes a return
    // of its own.
    qint64 purchaseReturnId = 0;
    qint64 salesReturnId = 0;
    qint64 reversalId = 0;
};

// The baseline for the broken copies below, and at the same time a check that partial returns
// followed by a deletion do not give back more than was sold.
TEST_F(ReturnInvariants, ReturnsAndAReversalWrittenByTheirServiceHold) {
    test::expectInvariantsHold();
}

// Works like the table for plain documents, but breaks the returns and the reversal. Statements
// that filter only on SALES_RETURN types change both sales returns, while the messages that carry
// a row id are matched against the partial one.
TEST_F(ReturnInvariants, EachReturnCheckCatchesTheDatabaseBrokenForIt) {
    // The prefixes hold table and row id, so a message about the other sales return does not
    // satisfy a case that begins with this one.
    const QString salesReturn = "sales_returns row " + QString::number(salesReturnId);
    const QString purchaseReturn = "purchase_returns row " + QString::number(purchaseReturnId);
    const QString purchase = "purchase_invoices row " + QString::number(purchaseId);
    // Marks the purchase as reversed without doing any of the work that goes with it. Three cases
    // share this one statement, because it should be reported three ways: no reversal return,
    // 16.00 of value left (20 - 4), and 8 units of stock left (10 - 2).
    const QString markPurchaseReversed =
        "UPDATE purchase_invoices SET reversed_at = '2025-01-05T10:00:00'";
    // The limits count all returns of the sale together. Raising the partial return's line to 5
    // gives 5 + 2 = 7 returned against 3 sold, and one more unit on its batch movement gives 2 + 2
    // = 4 restored against 3 taken. For the purchase return, one extra on due_reduction makes the
    // settlement 5 for a total of 4, and a movement of 3 stands against a line of 2.
    const struct {
        const char* name;
        QString sql;
        QString expected;
    } cases[] = {
        {"a return left unposted",
         "UPDATE sales_returns SET is_posted = 0 WHERE id = " + QString::number(salesReturnId),
         salesReturn + " is saved unposted"},
        {"a return line without its movement",
         "DELETE FROM inventory_movements WHERE reference_type = 'PURCHASE_RETURN'",
         purchaseReturn + " has 1 lines but 0 stock movements"},
        {"a return moving stock the wrong way",
         "UPDATE inventory_movements SET movement_type = 'OUT' WHERE reference_type = "
         "'SALES_RETURN'",
         " has stock movements other than IN"},
        {"a return moving another quantity than its line",
         "UPDATE inventory_movements SET quantity = 3 WHERE reference_type = 'PURCHASE_RETURN'",
         purchaseReturn + " moved 3"},
        {"a refund payment missing", "DELETE FROM payments WHERE reference_type = 'SALES_RETURN'",
         salesReturn + " has refund payments of 0.0 for a refund of 5.0"},
        {"a settlement that does not add up to the total",
         "UPDATE purchase_returns SET due_reduction = due_reduction + 1",
         purchaseReturn + " settles its total of 4.0"},
        {"a main entry missing",
         "DELETE FROM journal_entries WHERE reference_type = 'PURCHASE_RETURN'",
         purchaseReturn + " has 0 PURCHASE_RETURN entries"},
        {"a refund entry missing",
         "DELETE FROM journal_entries WHERE reference_type = 'SALES_RETURN_REFUND'",
         salesReturn + " has 0 SALES_RETURN_REFUND entries"},
        {"a cost entry missing for units put back into a batch",
         "DELETE FROM journal_entries WHERE reference_type = 'SALES_RETURN_COGS'",
         salesReturn + " restored batches costing 2.00 without a SALES_RETURN_COGS entry"},
        {"more returned than sold",
         "UPDATE sales_return_items SET quantity = 5, base_quantity = 5 WHERE sales_return_id = " +
             QString::number(salesReturnId),
         "returned of 3.0 it held"},
        {"more put back into a batch than the sale took from it",
         "UPDATE pharmacy_batch_movements SET quantity = quantity + 1 WHERE movement_type = "
         "'SALES_RETURN_IN' AND reference_id = " +
             QString::number(salesReturnId),
         "restored by returns of the 3.0 it took"},
        {"a purchase return taking more out of its batch than its line",
         "UPDATE pharmacy_batch_movements SET quantity = -3 WHERE movement_type = "
         "'PURCHASE_RETURN_OUT'",
         purchaseReturn + " took 3.0 of item"},
        {"a batch movement of a missing return", "DELETE FROM purchase_returns",
         "(PURCHASE_RETURN) points at missing purchase_returns row"},
        {"a return of a missing invoice", "DELETE FROM purchase_invoices",
         purchaseReturn + " points at missing purchase_invoices row"},
        {"a reversal return of an invoice left live",
         "UPDATE sales_invoices SET reversed_at = NULL",
         "sales_returns row " + QString::number(reversalId) + " reverses sales_invoices row"},
        {"a reversed invoice without its audit row", "DELETE FROM audit_log",
         "sales_invoices row " + QString::number(saleId) + " is reversed without its audit row"},
        {"a reversed invoice without its reversal return", markPurchaseReversed,
         purchase + " is reversed without its reversal return"},
        {"a reversed invoice with value left", markPurchaseReversed,
         purchase + " is reversed with 16.00 of its value left"},
        {"a reversed invoice whose stock does not net", markPurchaseReversed,
         "stock movements of reversed " + purchase + " and its returns leave 8"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = brokenCopy("returns" + QString::number(++index), c.sql);
        EXPECT_TRUE(reports(checkTenantInvariants(copy), c.expected));
    }
}

// With the option set, a row that is not synchronised needs a pending outbox entry. The test
// leaves exactly one such item, first with its entry and then without, and finally shows that the
// default options accept the same state.
TEST_F(Invariants, APreparedOutboxNeedsOnePendingEntryPerUnsynchronisedRow) {
    const auto db = database().db();
    // The rows written by the fixture would each count as unsynchronised, so the tables are marked
    // as synced first. A table that gains rows during set-up and takes part in this check has to
    // be added here, or its rows would be reported.
    for (const char* table : {"accounts",
                              "payment_methods",
                              "stores",
                              "customers",
                              "suppliers",
                              "items",
                              "sales_invoices",
                              "sales_invoice_items",
                              "purchase_invoices",
                              "purchase_invoice_items",
                              "vouchers",
                              "payments",
                              "inventory_movements",
                              "journal_entries",
                              "journal_lines",
                              "pharmacy_drug_profiles",
                              "pharmacy_batches",
                              "pharmacy_batch_movements",
                              "pharmacy_sales_allocations",
                              "employees",
                              "assets",
                              "users"}) {
        // A table name cannot be bound as an SQL parameter, so it is put into the text; the names
        // come from the literal list above.
        db.execute(
            QStringLiteral("UPDATE %1 SET sync_status = 'synced'").arg(QLatin1String(table)));
    }
    // Cleared after the updates, so that no entry queued up to this point can satisfy or disturb
    // the check.
    db.execute("DELETE FROM sync_queue");
    db.execute("UPDATE items SET sync_status = 'pending' WHERE id = ?", {itemId});
    // The pending mark and the queue entry are separate steps. The mark creates the need for an
    // entry and this call meets it.
    SyncService::instance().enqueueTableRow("items", itemId, "update");
    // The list in the failure message is computed again only if the expectation fails, and then
    // names what was reported.
    EXPECT_TRUE(violations({true}).isEmpty()) << violations({true}).join('\n').toStdString();

    // Removes the entry while the item stays pending, which is the mismatch the option is meant to
    // find.
    db.execute("DELETE FROM sync_queue");
    EXPECT_TRUE(reports(violations({true}), "unsynchronised items row " + QString::number(itemId) +
                                                " has 0 pending outbox entries"));
    // Without the preparation a row may wait for it.
    EXPECT_TRUE(violations().isEmpty());
}

// A database that cannot be read properly must yield a violation and never an empty list, because
// callers take an empty list to mean that the books are in order.
TEST_F(Invariants, ADamagedFileIsAViolation) {
    const QString copy = folders.root() + "/damaged.db";
    // In WAL mode recent commits may still sit in the side file. The checkpoint moves them into
    // the main file, the one file copied next, so the copy is complete before it is damaged.
    database().db().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    ASSERT_TRUE(QFile::copy(database().databasePath(), copy));
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Scribble over the pages after the first, keeping the header readable.
    const QByteArray noise(8192, '\x5a');
    file.seek(4096);
    file.write(noise);
    // Closing flushes the buffered bytes to disk; the checker opens the file by path and could
    // otherwise read it undamaged.
    file.close();
    // No text is expected here, because the message depends on what the overwritten pages held and
    // on where reading first fails.
    EXPECT_FALSE(checkTenantInvariants(copy).isEmpty());
    // The same holds for a path with no file behind it: the checker answers with a message instead
    // of an empty list.
    EXPECT_TRUE(reports(checkTenantInvariants(folders.root() + "/missing.db"), "cannot check"));
}

// Runs the tool as a separate process against the live database: exit code 0 while the books
// agree, 1 once there is a violation, with the violations on standard output.
TEST_F(Invariants, TheToolPrintsEachViolationAndExitsNonZero) {
    QProcess tool;
    tool.start(WEXA_CHECK, {database().databasePath()});
    // An ASSERT with a limit of 30 seconds, since the exit code means nothing until the process
    // has ended.
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardOutput().toStdString();

    // The break is made in the live database and not in a copy, so that violations() reads the
    // same file as the tool and the two lists can be compared. The cached stock becomes 8 while
    // its movements still sum to 7.
    database().db().execute("UPDATE branch_item_stocks SET quantity = quantity + 1");
    tool.start(WEXA_CHECK, {database().databasePath()});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 1);
    // Skipping empty parts drops the empty string after the final line break, which would
    // otherwise make the lists differ in length.
    const QStringList lines =
        QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Comparing whole lists demands the same violations in the same order, one per line, with
    // nothing else printed. A heading or a summary on standard output would fail here.
    EXPECT_EQ(lines, violations());
    EXPECT_TRUE(reports(lines, "its movements sum to 7"));
}

}  // namespace
}  // namespace wexa
