/*
 * Prepares a counter for the signed-in administrator and creates the stocked items and medicines
 * that tests sell. The counter is built last in the set-up, after the medicine tables are ensured.
 * Medicines build on stocked items: the item is added and bought first, then its drug profile is
 * inserted under the same id.
 */
#include "screens/invoices/shared/counter_sales_fixture.h"

#include "access/auth_service.h"
#include "invoicing/pharmacy_medicine_card_service.h"

namespace wexa::test {

void CounterSalesFixture::SetUp() {
    InvoicingFixture::SetUp();
    PharmacyMedicineCardService::instance().ensureSchema();
    resetCounter(admin());
}

AppUser CounterSalesFixture::admin() const {
    // Needs a signed-in user. The result is a copy, so a test may change its role or permissions
    // without altering the session.
    return *AuthService::instance().currentUser();
}

void CounterSalesFixture::resetCounter(const AppUser& user) {
    // Destroys the previous counter, so references obtained earlier from counter() must not be
    // used afterwards.
    _counter = std::make_unique<sales::CounterSalesLogic>(user, dialogs);
    _counter->reload();
}

sales::CounterSalesLogic& CounterSalesFixture::counter() {
    return *_counter;
}

qint64 CounterSalesFixture::stockedItem(const QString& name, double stock, double salePrice,
                                        const QString& barcode) {
    const qint64 id = addItem(name, 0, 1, salePrice);
    if (!barcode.isEmpty())
        database().db().rawUpdate("UPDATE items SET barcode=? WHERE id=?", {barcode, id});
    // With a stock of zero no purchase is recorded at all.
    if (stock > 0)
        buy(id, stock, 1);
    return id;
}

qint64 CounterSalesFixture::medicine(const QString& name, double stock, double boxPrice,
                                     double unitsPerStrip, double stripsPerBox, bool allowStrip,
                                     bool allowBase) {
    const qint64 id = stockedItem(name, stock, boxPrice);
    insert("pharmacy_drug_profiles", Row{{"item_id", id},
                                         {"is_medicine", 1},
                                         {"units_per_strip", unitsPerStrip},
                                         {"strips_per_box", stripsPerBox},
                                         {"allow_box_sale", 1},
                                         {"allow_strip_sale", allowStrip ? 1 : 0},
                                         {"allow_base_sale", allowBase ? 1 : 0},
                                         {"default_sale_unit", "BOX"}});
    return id;
}

Row CounterSalesFixture::itemRow(qint64 id) {
    for (const Row& row : listItems({true, true, {}, 250}))
        if (row.value("id").toLongLong() == id)
            return row;
    // An unknown id gives an empty row, not a failure.
    return {};
}

}  // namespace wexa::test
