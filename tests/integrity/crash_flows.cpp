// The crash driver's flows over vouchers, the catch-up posting, counter sales
// and the reset, and a deliberately wrong writer the power cuts must catch.
#include "db/app_database.h"
#include "integrity/crash_driver.h"
#include "invoicing/invoice_service.h"
#include "ledger/accounting_service.h"
#include "records/database_reset_service.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "support/failure_kinds.h"
#include "support/values.h"

#include <cmath>

namespace wexa::crash {
namespace {

Row voucherRow(DriverContext& context) {
    const bool receipt = context.pick(0, 1) == 0;
    const QString type = receipt ? QStringLiteral("RECEIPT") : QStringLiteral("PAYMENT");
    const bool customer = context.pick(0, 1) == 0;
    const qint64 party = customer ? context.anyCustomer() : context.anySupplier();
    const double total = context.amount();
    const double bank = context.pick(0, 3) == 0 ? total : 0.0;
    return Row{{"voucher_number", GenericRepository::instance().nextVoucherNumber(type)},
               {"voucher_type", type},
               {"entity_type", customer ? "CUSTOMER" : "SUPPLIER"},
               {"entity_id", party},
               {"total", total},
               {"cash", total - bank},
               {"bank", bank},
               {"date", QStringLiteral("2025-03-%1T10:00:00").arg(context.pick(10, 28))}};
}

// Saved again with a fresh number when another process held the writer for
// longer than the busy wait, as a person does after the form's busy message.
void voucher(DriverContext& context) {
    Row row = voucherRow(context);
    const QString type = toText(row.value("voucher_type"));
    const qint64 id = retriedWhileBusy([&] {
        row.set("voucher_number", GenericRepository::instance().nextVoucherNumber(type));
        return GenericRepository::instance().insert(TableRegistry::byName("vouchers"), row);
    });
    acknowledge(QStringLiteral("vouchers"), id);
}

// Historical vouchers as an older version left them (posted, without an
// entry), then the catch-up that posts them all in one transaction.
void catchUp(DriverContext& context) {
    QList<qint64> written;
    const int batch = context.pick(1, 4);
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        for (int index = 0; index < batch; ++index) {
            Row row = voucherRow(context);
            row.set("company_id", 1);
            row.set("fiscal_year_id", 1);
            written.append(tx.insert(QStringLiteral("vouchers"), row));
        }
    });
    AccountingService::instance().postMissingHistoricalDocuments();
    for (const qint64 id : written) {
        acknowledge(QStringLiteral("vouchers"), id);
    }
}

// The two items the sales sell: one without lots and one with a lot.
QList<std::pair<qint64, QString>> gItems;

}  // namespace

const QList<std::pair<qint64, QString>>& stockedItems() {
    return gItems;
}

InvoiceLine stockedLine(int index, double qty, double price) {
    InvoiceLine line;
    line.itemId = gItems.at(index).first;
    line.name = gItems.at(index).second;
    line.qty = qty;
    line.price = price;
    line.unitName = QStringLiteral("قطعة");
    return line;
}

void stockForSales(DriverContext& context) {
    const QString untracked = QStringLiteral("صنف بلا دفعات");
    const QString tracked = QStringLiteral("صنف بدفعات");
    auto& db = AppDatabase::instance();
    const auto itemId = [&](const QString& name) {
        return toInt(db.rawQuery(QStringLiteral("SELECT id FROM items WHERE name = ?"), {name})
                         .value(0)
                         .value("id"));
    };
    if (itemId(untracked) == 0) {
        const auto handle = db.db();
        for (const QString& name : {untracked, tracked}) {
            handle.transaction([&](Transaction& tx) {
                tx.insert(QStringLiteral("items"), Row{{"name", name},
                                                       {"quantity", 0},
                                                       {"purchase_price", 2},
                                                       {"sale_price", 5},
                                                       {"company_id", 1}});
            });
        }
        PurchaseInvoiceRequest purchase;
        purchase.supplierId = context.suppliers.first();
        purchase.userId = context.userId;
        for (const QString& name : {untracked, tracked}) {
            InvoiceLine line;
            line.itemId = itemId(name);
            line.name = name;
            line.qty = 1000000;
            line.price = 2;
            line.unitName = QStringLiteral("قطعة");
            if (name == tracked) {
                line.isTracked = true;
                line.lotNumber = QStringLiteral("L1");
                line.expiryDate = QStringLiteral("2030-01-01");
            }
            purchase.lines.append(line);
        }
        InvoiceService::instance().savePurchaseInvoice(purchase);
    }
    gItems = {{itemId(untracked), untracked}, {itemId(tracked), tracked}};
}

namespace {

#ifdef WEXA_CRASH_SPLIT_SALE
// A deliberately wrong save: the sale and its entries commit in two
// transactions, so a stop between them leaves the sale unposted.
qint64 saveSplitSale(const SalesInvoiceRequest& request) {
    const InvoiceService& invoices = InvoiceService::instance();
    const PreparedSale sale = invoices.prepareSale(request);
    const DatabaseHandle db = AppDatabase::instance().db();
    const WrittenSale written =
        db.transaction([&](Transaction& tx) { return invoices.writeSaleTx(tx, sale); });
    db.transaction([&](Transaction& tx) {
        invoices.postSaleTx(tx, sale, written);
        invoices.notifyCustomerTx(tx, sale, written);
    });
    invoices.finishSale(written);
    return written.id;
}
#endif

// A walk-in sale paid in full, or a sale on credit to a customer paying
// part of it or nothing, of one to three lines.
void sale(DriverContext& context) {
    SalesInvoiceRequest request;
    request.userId = context.userId;
    double total = 0;
    const int lines = context.pick(1, 3);
    for (int index = 0; index < lines; ++index) {
        const int item = context.pick(0, 1);
        const int qty = context.pick(1, 5);
        const InvoiceLine line = stockedLine(item, qty, context.pick(100, 5000) / 100.0);
        total += line.amount();
        request.lines.append(line);
    }
    if (context.pick(0, 1) == 0) {
        request.cash = total;
    } else {
        request.customerId = context.anyCustomer();
        request.cash = context.pick(0, 1) == 0 ? 0.0 : std::floor(total / 2);
    }
#ifdef WEXA_CRASH_SPLIT_SALE
    acknowledge(QStringLiteral("sales_invoices"), saveSplitSale(request));
#else
    // Saved again when the other counters held the writer past the busy
    // wait, as the cashier does after the busy message; nothing was written.
    acknowledge(QStringLiteral("sales_invoices"), retriedWhileBusy([&] {
                    return InvoiceService::instance().saveSalesInvoice(request);
                }));
#endif
}

void reset(DriverContext& context) {
    say(QStringLiteral("RESETTING"));
    DatabaseResetService::instance().resetLocalBusinessDatabase(QStringLiteral("تجربة"));
    context.ensureParties();
    say(QStringLiteral("RESET"));
}

const FlowRegistration registered[] = {
    FlowRegistration({QStringLiteral("vouchers"), {}, voucher}),
    FlowRegistration({QStringLiteral("catchup"), {}, catchUp}),
    FlowRegistration({QStringLiteral("sales"), stockForSales, sale}),
    FlowRegistration({QStringLiteral("reset-once"), {}, reset}),
    // Mostly documents, now and then the reset that empties them.
    FlowRegistration({QStringLiteral("reset"),
                      {},
                      [](DriverContext& context) {
                          if (context.pick(0, 9) == 0) {
                              reset(context);
                          } else {
                              voucher(context);
                          }
                      }}),
    // A writer that turns the syncs off, which the power cuts must catch.
    FlowRegistration({QStringLiteral("unsynced-vouchers"),
                      {},
                      [](DriverContext& context) {
                          AppDatabase::instance().db().execute(
                              QStringLiteral("PRAGMA synchronous = OFF"));
                          voucher(context);
                      }}),
};

}  // namespace
}  // namespace wexa::crash
