// The crash driver's flows over purchase invoices: lines of items with lots
// and without, in base units or boxes, paid in cash, by bank, in part or on
// credit.
#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "integrity/crash_driver.h"
#include "invoicing/invoice_service.h"
#include "invoicing/item_quick_edit_service.h"
#include "invoicing/pharmacy_batch_status_service.h"
#include "invoicing/pharmacy_medicine_card_service.h"
#include "ledger/accounting_service.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "support/errors.h"
#include "support/values.h"

#include <cmath>

namespace wexa::crash {
namespace {

struct PurchasedItem {
    qint64 id = 0;
    QString name;
    bool tracked = false;
};

// Two items bought with lots, two without.
QList<PurchasedItem> gPurchasedItems;
qint64 gBankAccount = 0;

void preparePurchases(DriverContext&) {
    auto& db = AppDatabase::instance();
    const auto handle = db.db();
    gPurchasedItems.clear();
    for (const auto& [name, tracked] : {std::pair{QStringLiteral("مضاد حيوي بدفعات"), true},
                                        std::pair{QStringLiteral("قطرة عين بدفعات"), true},
                                        std::pair{QStringLiteral("ضمادات بلا دفعات"), false},
                                        std::pair{QStringLiteral("قفازات بلا دفعات"), false}}) {
        qint64 id = toInt(db.rawQuery(QStringLiteral("SELECT id FROM items WHERE name = ?"), {name})
                              .value(0)
                              .value("id"));
        if (id == 0) {
            id = handle.transaction([&](Transaction& tx) {
                return tx.insert(QStringLiteral("items"), Row{{"name", name},
                                                              {"quantity", 0},
                                                              {"purchase_price", 1},
                                                              {"sale_price", 3},
                                                              {"company_id", 1}});
            });
        }
        gPurchasedItems.append({id, name, tracked});
    }
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    gBankAccount = handle.transaction([&](Transaction& tx) {
        return AccountingService::instance().ensureDefaultAccountsTx(tx, context)["bank"];
    });
}

// One line of the item: in base units or in boxes of ten, now and then with
// a new sale price.
InvoiceLine purchaseLine(DriverContext& context, const PurchasedItem& item) {
    InvoiceLine line;
    line.itemId = item.id;
    line.name = item.name;
    line.qty = context.pick(1, 20);
    if (context.pick(0, 2) == 0) {
        line.unitCode = QStringLiteral("BOX");
        line.unitName = QStringLiteral("علبة");
        line.unitFactor = 10;
        line.price = context.pick(500, 5000) / 100.0;
    } else {
        line.unitName = QStringLiteral("حبة");
        line.price = context.pick(50, 500) / 100.0;
    }
    if (context.pick(0, 3) == 0) {
        line.newSalePrice = context.pick(100, 900) / 100.0;
    }
    return line;
}

// A lot of the item out of four, so later invoices meet lots bought before
// (a new batch each) and two lines of one invoice sometimes share one (one
// batch moved in twice). A lot keeps its expiry; some carry a manufacture date.
void giveLot(DriverContext& context, InvoiceLine& line, int lot) {
    line.isTracked = true;
    line.lotNumber = QStringLiteral("L%1-%2").arg(line.itemId).arg(lot);
    line.expiryDate = QStringLiteral("2027-%1-15").arg(lot * 2, 2, 10, QLatin1Char('0'));
    if (context.pick(0, 2) == 0) {
        line.manufactureDate = QStringLiteral("2025-01-%1").arg(lot * 5, 2, 10, QLatin1Char('0'));
    }
}

// Cash for all, by bank for all, part in cash and part by bank, or on credit.
void pay(DriverContext& context, PurchaseInvoiceRequest& request, double total) {
    switch (context.pick(0, 3)) {
        case 0:
            request.cash = total;
            break;
        case 1:
            request.bank = total;
            break;
        case 2:
            request.cash = std::floor(total / 3);
            request.bank = std::floor(total / 3);
            break;
        default:
            break;
    }
    if (request.bank > 0) {
        request.bankAccountId = gBankAccount;
        request.transferReference = QStringLiteral("TR-%1").arg(context.pick(1000, 9999));
    }
}

double subtotalOf(const PurchaseInvoiceRequest& request) {
    double subtotal = 0;
    for (const InvoiceLine& line : request.lines) {
        subtotal += line.amount();
    }
    return subtotal;
}

void save(DriverContext& context, PurchaseInvoiceRequest& request) {
    request.supplierId = context.anySupplier();
    request.userId = context.userId;
    acknowledge(QStringLiteral("purchase_invoices"),
                InvoiceService::instance().savePurchaseInvoice(request));
}

// One to four lines: the first always of an item with a lot, then a second
// lot of the same item, an item without lots, or the other item with lots.
void purchase(DriverContext& context) {
    PurchaseInvoiceRequest request;
    const PurchasedItem& first = gPurchasedItems.at(context.pick(0, 1));
    InvoiceLine line = purchaseLine(context, first);
    giveLot(context, line, context.pick(1, 4));
    request.lines.append(line);
    const int more = context.pick(0, 3);
    for (int index = 0; index < more; ++index) {
        const PurchasedItem& item = gPurchasedItems.at(context.pick(0, 3));
        InvoiceLine next = purchaseLine(context, item);
        if (item.tracked) {
            giveLot(context, next, context.pick(1, 4));
        }
        request.lines.append(next);
    }
    const double subtotal = subtotalOf(request);
    if (context.pick(0, 3) == 0) {
        request.discountAmount = std::floor(subtotal / 10);
    }
    if (context.pick(0, 3) == 0) {
        request.tax = context.pick(0, 500) / 100.0;
    }
    pay(context, request, subtotal - request.discountAmount + request.tax);
    save(context, request);
}

// One purchase holding every kind of line, for the statement points: two lots
// of one item, the first of them twice, in base units and in boxes; the other
// item's lot with a manufacture date only; an item without lots; paid part in
// cash and part by bank, with a discount and tax.
void purchaseOfEveryKind(DriverContext& context) {
    const PurchasedItem& tracked = gPurchasedItems.at(0);
    PurchaseInvoiceRequest request;
    InvoiceLine boxes = purchaseLine(context, tracked);
    boxes.unitCode = QStringLiteral("BOX");
    boxes.unitFactor = 10;
    giveLot(context, boxes, 1);
    InvoiceLine secondLot = purchaseLine(context, tracked);
    giveLot(context, secondLot, 2);
    InvoiceLine sameLot = purchaseLine(context, tracked);
    giveLot(context, sameLot, 1);
    InvoiceLine manufactured = purchaseLine(context, gPurchasedItems.at(1));
    manufactured.isTracked = true;
    manufactured.lotNumber = QStringLiteral("M-1");
    manufactured.manufactureDate = QStringLiteral("2025-02-01");
    request.lines = {boxes, secondLot, sameLot, manufactured,
                     purchaseLine(context, gPurchasedItems.at(2))};
    request.discountAmount = 1;
    request.tax = 0.5;
    request.cash = std::floor(subtotalOf(request) / 3);
    request.bank = std::floor(subtotalOf(request) / 3);
    request.bankAccountId = gBankAccount;
    save(context, request);
}

// A medicine added from the purchase screen: the item and its card in one
// transaction, so a stop never leaves an item without its card.
void prepareNewMedicines(DriverContext&) {
    PharmacyMedicineCardService::instance().ensureSchema();
}

void newMedicine(DriverContext& context) {
    const int n = context.pick(1, 1000000);
    const Row item{{"name", QStringLiteral("دواء جديد %1").arg(n)},
                   {"item_type", "SALE"},
                   {"purchase_price", context.pick(10, 900) / 100.0},
                   {"sale_price", 12},
                   {"quantity", 0},
                   {"pieces_per_carton", 30},
                   {"company_id", 1}};
    const Row card{{"is_medicine", true},
                   {"active_ingredient", QStringLiteral("مادة %1").arg(n)},
                   {"units_per_strip", 10},
                   {"strips_per_box", 3},
                   {"sale_price_box", 12}};
    const qint64 id = PharmacyMedicineCardService::instance().createItemWithCard(item, card);
    acknowledge(QStringLiteral("items"), id);
}

// The quick correction of an item from a purchase line, each step on an item
// no earlier step touched (purchase price still 0), so what one step
// acknowledged is never changed by the next.
void quickEdit(DriverContext& context) {
    const auto handle = AppDatabase::instance().db();
    qint64 id = toInt(handle.scalar(QStringLiteral(
        "SELECT id FROM items WHERE name LIKE 'صنف للتعديل %' AND purchase_price = 0 LIMIT 1")));
    if (id == 0) {
        id = handle.insert(
            QStringLiteral("items"),
            Row{{"name", QStringLiteral("صنف للتعديل %1").arg(context.pick(1, 1000000))},
                {"purchase_price", 0},
                {"sale_price", 5},
                {"company_id", 1}});
    }
    const ItemQuickEditService::Outcome outcome = ItemQuickEditService::instance().updateItem(
        id, Row{{"name", QStringLiteral("صنف معدل %1").arg(id)},
                {"barcode", QStringLiteral("QE%1").arg(id)},
                {"purchase_price", context.pick(10, 900) / 100.0},
                {"sale_price", context.pick(1000, 2000) / 100.0},
                {"pieces_per_carton", context.pick(1, 60)}});
    if (!outcome.written) {
        throw StateError(QStringLiteral("the quick edit wrote nothing"));
    }
    acknowledge(QStringLiteral("items"), id);
}

// A fresh batch taken out of the active ones (recalled, quarantined...): each
// step changes a batch of its own, so every acknowledged status must stay.
void batchStatus(DriverContext& context) {
    const auto handle = AppDatabase::instance().db();
    qint64 item = toInt(
        handle.scalar(QStringLiteral("SELECT id FROM items WHERE name = 'دواء بدفعات' LIMIT 1")));
    if (item == 0) {
        item = handle.insert(QStringLiteral("items"),
                             Row{{"name", QStringLiteral("دواء بدفعات")}, {"company_id", 1}});
    }
    const qint64 batch =
        handle.insert(QStringLiteral("pharmacy_batches"),
                      Row{{"item_id", item},
                          {"lot_number", QStringLiteral("BS-%1").arg(context.pick(1, 1000000))},
                          {"status", "ACTIVE"},
                          {"company_id", 1}});
    QStringList others = PharmacyBatchStatusService::statusCodes();
    others.removeAll(QStringLiteral("ACTIVE"));
    const QString status = others.at(context.pick(0, static_cast<int>(others.size()) - 1));
    if (!PharmacyBatchStatusService::instance().setStatus(batch, status)) {
        throw StateError(QStringLiteral("the status change wrote nothing"));
    }
    acknowledge(QStringLiteral("pharmacy_batches"), batch);
}

const FlowRegistration registered[] = {
    FlowRegistration({QStringLiteral("new-medicine"), prepareNewMedicines, newMedicine}),
    FlowRegistration({QStringLiteral("batch-status"), nullptr, batchStatus}),
    FlowRegistration({QStringLiteral("item-quick-edit"), nullptr, quickEdit}),
    FlowRegistration({QStringLiteral("purchases"), preparePurchases, purchase}),
    FlowRegistration(
        {QStringLiteral("purchase-of-every-kind"), preparePurchases, purchaseOfEveryKind}),
};

}  // namespace
}  // namespace wexa::crash
