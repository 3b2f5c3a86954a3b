/*
 * Sets up the purchase screen on top of the counter fixture, with scripted dialogs and a clock
 * that reads now at each call, so a test moves time by changing now.
 */
#include "screens/invoices/purchases/purchase_fixture.h"

namespace wexa::test {

void PurchaseFixture::SetUp() {
    CounterSalesFixture::SetUp();
    resetScreen(admin());
}

void PurchaseFixture::resetScreen(const AppUser& user) {
    _screen = std::make_unique<purchase::PurchaseInvoiceLogic>(user, purchaseDialogs);
    _screen->setClock([this] { return now; });
    _screen->reload();
}

Row PurchaseFixture::purchaseRow(qint64 id) {
    return purchase::purchaseItemById(id).value_or(Row());
}

void PurchaseFixture::chooseSupplier() {
    purchaseDialogs.supplierToPick = supplierId;
    screen().pickSupplier();
}

}  // namespace wexa::test
