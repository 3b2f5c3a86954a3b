/*
 * Prepares a tenant for the invoicing tests and gives them short ways to create data, save
 * invoices and read results. SetUp has to run first, because the purchase and sale helpers use the
 * user and supplier ids it stores. Customers, suppliers, items and bare invoices are inserted
 * straight into their tables, while purchases go through the invoice service and so leave the
 * records a real one would. The final check compares stored quantities with the movements behind
 * them.
 */
#include "invoicing/invoicing_fixture.h"

#include "fixtures/add_customer.h"
#include "fixtures/count.h"

#include "context/branch_context_service.h"
#include "db/sql_executor.h"
#include "support/values.h"

namespace wexa::test {

void InvoicingFixture::SetUp() {
    LedgerFixture::SetUp();
    // The application's start prepares the branch columns, triggers and the
    // current branch after the database opens; the prepared tenant stops before.
    BranchContextService::instance().initializeLocalSchema();
    userId = signInAsAdmin().id;
    supplierId = addSupplier("المورد");
}

// The qualified name is needed: inside the class a plain addCustomer would mean this method
// itself.
qint64 InvoicingFixture::addCustomer(const QString& name, qint64 companyId) {
    return test::addCustomer(name, {{"phone", "0599"}, {"company_id", companyId}});
}

qint64 InvoicingFixture::addSupplier(const QString& name, qint64 companyId) {
    return insert("suppliers", Row{{"name", name}, {"company_id", companyId}});
}

// Creates the default accounts where they are missing and looks up the key within the same
// transaction, so a test need not prepare them.
qint64 InvoicingFixture::defaultAccount(const QString& key) {
    return inTx(
        [&](Transaction& tx) { return accounting().ensureDefaultAccountsTx(tx, context())[key]; });
}

// Giving a lot is what makes the line tracked. No cash is set on the request, so the purchase
// stays owed to the supplier.
qint64 InvoicingFixture::buy(qint64 itemId, double quantity, double unitCost, const QString& lot,
                             const QString& expiry) {
    InvoiceLine bought = line(itemId, quantity, unitCost);
    bought.lotNumber = lot;
    bought.expiryDate = expiry;
    bought.isTracked = !lot.isEmpty();
    PurchaseInvoiceRequest request;
    request.supplierId = supplierId;
    request.lines = {bought};
    request.userId = userId;
    return invoices().savePurchaseInvoice(request);
}

// The cash is the sum of the line amounts, so 10 units at 10 are paid with 100. Tax is not
// included; a test that adds some has to raise the cash itself.
SalesInvoiceRequest InvoicingFixture::cashSale(const QList<InvoiceLine>& lines) const {
    SalesInvoiceRequest request;
    request.lines = lines;
    for (const InvoiceLine& each : lines) {
        request.cash += each.amount();
    }
    request.userId = userId;
    return request;
}

qint64 InvoicingFixture::addItem(const QString& name, double quantity, double purchasePrice,
                                 double salePrice, qint64 companyId) {
    return insert("items", Row{{"name", name},
                               {"quantity", quantity},
                               {"purchase_price", purchasePrice},
                               {"sale_price", salePrice},
                               {"company_id", companyId}});
}

// Numbers start at 900 and grow with the rows in the table, so two bare invoices made in a row get
// different numbers.
qint64 InvoicingFixture::bareInvoice(const QString& table) {
    return insert(table, Row{{"invoice_number", 900 + count("SELECT COUNT(*) FROM " + table)},
                             {"date", "2025-05-01"},
                             {"company_id", 1},
                             {"fiscal_year_id", 1}});
}

QString InvoicingFixture::branch() {
    return BranchContextService::instance().currentBranchId();
}

double InvoicingFixture::number(const QString& sql, const QVariantList& args) {
    return toDouble(database().db().scalar(sql, args));
}

Rows InvoicingFixture::rows(const QString& sql, const QVariantList& args) {
    return database().db().rawQuery(sql, args);
}

InvoiceLine InvoicingFixture::line(qint64 itemId, double qty, double price, const QString& name) {
    InvoiceLine line;
    line.itemId = itemId;
    line.name = name;
    line.qty = qty;
    line.price = price;
    line.unitName = "قطعة";
    return line;
}

// Can be called after any step, since it only reads.
void InvoicingFixture::expectBooksAndStockSound() {
    expectAllEntriesBalanced();
    // The direction comes from the movement type and abs() drops the stored sign, so an outgoing 4
    // counts as -4 whether it was saved as 4 or -4. A movement with store 0 or no store is counted
    // under store 1.
    for (const Row& row : rows(
             "SELECT s.branch_id AS branch, s.item_id AS item, s.store_id AS store, "
             "s.quantity AS cached, COALESCE((SELECT SUM(CASE WHEN upper(m.movement_type) IN "
             "('OUT','SALE_OUT','PURCHASE_RETURN_OUT','TRANSFER_OUT') THEN -abs(m.quantity) "
             "ELSE abs(m.quantity) END) FROM inventory_movements m WHERE m.branch_id=s.branch_id "
             "AND m.item_id=s.item_id AND COALESCE(NULLIF(m.store_id,0),1)=s.store_id),0) AS moved "
             "FROM branch_item_stocks s")) {
        // Quantities are fractional, so sums may differ in the last digits; the tolerance allows
        // for that and no more.
        EXPECT_NEAR(toDouble(row.value("cached")), toDouble(row.value("moved")), 0.00001)
            << "stock of item " << toInt(row.value("item")) << " in store "
            << toInt(row.value("store"));
    }
    // Batch movements are added as stored, so they must carry their own sign, unlike the stock
    // movements above.
    for (const Row& row :
         rows("SELECT b.id AS id, b.quantity AS quantity, COALESCE((SELECT SUM(m.quantity) FROM "
              "pharmacy_batch_movements m WHERE m.batch_id=b.id),0) AS moved "
              "FROM pharmacy_batches b")) {
        EXPECT_NEAR(toDouble(row.value("quantity")), toDouble(row.value("moved")), 0.00001)
            << "batch " << toInt(row.value("id"));
        EXPECT_GE(toDouble(row.value("quantity")), -0.00001) << "batch " << toInt(row.value("id"));
    }
}

}  // namespace wexa::test
