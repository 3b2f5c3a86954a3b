// The crash driver's flows over returns: returns of earlier sales and
// purchases, and the deletion of invoices by full reversal. The invoices they
// return are written through the real saves, in the flow's prepare when the
// tenant has too few of them, else earlier in the same step.
#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "integrity/crash_driver.h"
#include "invoicing/invoice_return_service.h"
#include "invoicing/invoice_service.h"
#include "ledger/accounting_service.h"
#include "support/values.h"

#include <cmath>

namespace wexa::crash {
namespace {

const QString kSalesInvoices = QStringLiteral("sales_invoices");
const QString kPurchaseInvoices = QStringLiteral("purchase_invoices");
const QString kSalesReturns = QStringLiteral("sales_returns");
const QString kPurchaseReturns = QStringLiteral("purchase_returns");

// The company's bank account, through which invoices paid in the bank go.
qint64 gBankAccount = 0;

void findBankAccount() {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        gBankAccount = AccountingService::instance().ensureDefaultAccountsTx(tx, context)["bank"];
    });
}

// How the party pays an invoice of the total: everything in cash, in the
// bank or split between them, or (with a party on account) part or nothing.
void payment(DriverContext& context, double total, bool onAccount, double& cash, double& bank) {
    const double half = std::floor(total / 2);
    switch (context.pick(0, onAccount ? 4 : 2)) {
        case 0:
            cash = total;
            break;
        case 1:
            bank = total;
            break;
        case 2:
            cash = half;
            bank = total - half;
            break;
        case 3:
            cash = half;
            break;
        default:
            break;
    }
}

// A sale of the stocked items: both of them when `bothItems`, else one to
// three lines of either; to the walk-in customer paying in full, or to a
// customer on account.
qint64 originalSale(DriverContext& context, bool bothItems) {
    SalesInvoiceRequest request;
    request.userId = context.userId;
    double total = 0;
    const int lines = bothItems ? 2 : context.pick(1, 3);
    for (int index = 0; index < lines; ++index) {
        const int item = bothItems ? index : context.pick(0, 1);
        const int qty = context.pick(1, 6);
        const InvoiceLine line = stockedLine(item, qty, context.pick(100, 5000) / 100.0);
        total += line.amount();
        request.lines.append(line);
    }
    const bool onAccount = context.pick(0, 1) == 0;
    if (onAccount) {
        request.customerId = context.anyCustomer();
    }
    payment(context, total, onAccount, request.cash, request.bank);
    request.bankAccountId = gBankAccount;
    return InvoiceService::instance().saveSalesInvoice(request);
}

// A purchase of the untracked item and, under a lot of its own, of the
// tracked one; paid in cash, in the bank, partly or not at all.
qint64 originalPurchase(DriverContext& context) {
    PurchaseInvoiceRequest request;
    request.userId = context.userId;
    request.supplierId = context.anySupplier();
    double total = 0;
    for (int item = 0; item < 2; ++item) {
        const int qty = context.pick(2, 12);
        InvoiceLine line = stockedLine(item, qty, context.pick(100, 900) / 100.0);
        if (item == 1) {
            line.isTracked = true;
            line.lotNumber = QStringLiteral("R%1").arg(context.pick(1, 999999));
            line.expiryDate = QStringLiteral("20%1-0%2-1%3")
                                  .arg(context.pick(30, 39))
                                  .arg(context.pick(1, 9))
                                  .arg(context.pick(0, 9));
        }
        total += line.amount();
        request.lines.append(line);
    }
    payment(context, total, true, request.cash, request.bank);
    request.bankAccountId = gBankAccount;
    return InvoiceService::instance().savePurchaseInvoice(request);
}

// Live invoices with value left to return, newest first. The first purchase
// is the stock the flows sell from and is never returned.
QList<qint64> returnable(bool isSales) {
    const QString invoices = isSales ? kSalesInvoices : kPurchaseInvoices;
    QList<qint64> found;
    for (const Row& row : AppDatabase::instance().rawQuery(
             QStringLiteral("SELECT d.id FROM %1 d WHERE COALESCE(trim(d.reversed_at), '') = '' "
                            "AND (?1 OR d.id <> (SELECT MIN(id) FROM purchase_invoices)) "
                            "AND COALESCE(d.total, 0) - COALESCE((SELECT SUM(r.total) FROM %2 r "
                            "WHERE r.original_invoice_id = d.id), 0) > 0.01 "
                            "ORDER BY d.id DESC LIMIT 40")
                 .arg(invoices, isSales ? kSalesReturns : kPurchaseReturns),
             {isSales ? 1 : 0})) {
        found.append(toInt(row.value("id")));
    }
    return found;
}

qint64 anyReturnable(DriverContext& context, bool isSales) {
    const QList<qint64> candidates = returnable(isSales);
    if (candidates.isEmpty()) {
        const qint64 id = isSales ? originalSale(context, false) : originalPurchase(context);
        acknowledge(isSales ? kSalesInvoices : kPurchaseInvoices, id);
        return id;
    }
    return candidates.at(context.pick(0, static_cast<int>(candidates.size()) - 1));
}

// The lines of a return of what is left of the invoice: all of it, or a
// part of each item (at least one unit of one).
Rows linesToReturn(DriverContext& context, qint64 invoiceId, bool isSales, bool whole) {
    Rows lines;
    for (const Row& item :
         InvoiceReturnService::instance().getReturnableItems(invoiceId, isSales)) {
        const int remaining = static_cast<int>(std::lround(toDouble(item.value("remaining"))));
        const int quantity = whole ? remaining : context.pick(0, remaining);
        if (quantity > 0) {
            lines.append(Row{{"item_id", item.value("item_id")}, {"qty", quantity}});
        }
    }
    if (lines.isEmpty()) {
        for (const Row& item :
             InvoiceReturnService::instance().getReturnableItems(invoiceId, isSales)) {
            if (toDouble(item.value("remaining")) >= 1) {
                lines.append(Row{{"item_id", item.value("item_id")}, {"qty", 1}});
                break;
            }
        }
    }
    return lines;
}

void returnOne(DriverContext& context, bool isSales) {
    const qint64 invoiceId = anyReturnable(context, isSales);
    const bool whole = context.pick(0, 2) == 0;
    const QString notes = context.pick(0, 1) == 0 ? QString() : QStringLiteral("مرتجع تجربة");
    const ReturnResult result = InvoiceReturnService::instance().saveReturnInvoice(
        linesToReturn(context, invoiceId, isSales, whole), notes, invoiceId, isSales,
        context.userId);
    acknowledge(isSales ? kSalesReturns : kPurchaseReturns, result.returnId);
}

void deleteOne(DriverContext& context, bool isSales) {
    const qint64 invoiceId = anyReturnable(context, isSales);
    const ReturnResult result = InvoiceReturnService::instance().deleteInvoiceWithReason(
        invoiceId, QStringLiteral("فاتورة مكررة"), isSales, context.userId);
    acknowledge(isSales ? kSalesReturns : kPurchaseReturns, result.returnId);
}

// Stock to sell from and at least three invoices to return, each holding
// both items; some of those to be deleted were partly returned before.
// Written before READY, so the tests check them with the rest but await no
// acknowledgement of them.
void originals(DriverContext& context, bool isSales, bool partlyReturned) {
    stockForSales(context);
    findBankAccount();
    for (qsizetype count = returnable(isSales).size(); count < 3; ++count) {
        const qint64 id = isSales ? originalSale(context, true) : originalPurchase(context);
        if (partlyReturned && context.pick(0, 1) == 0) {
            InvoiceReturnService::instance().saveReturnInvoice(
                {Row{{"item_id", stockedItems().first().first}, {"qty", 1}}}, QString(), id,
                isSales, context.userId);
        }
    }
}

const FlowRegistration registered[] = {
    FlowRegistration({QStringLiteral("sales-returns"),
                      [](DriverContext& context) { originals(context, true, false); },
                      [](DriverContext& context) { returnOne(context, true); }}),
    FlowRegistration({QStringLiteral("purchase-returns"),
                      [](DriverContext& context) { originals(context, false, false); },
                      [](DriverContext& context) { returnOne(context, false); }}),
    // Deletions of sales and purchases alike.
    FlowRegistration({QStringLiteral("reversals"),
                      [](DriverContext& context) {
                          originals(context, true, true);
                          originals(context, false, true);
                      },
                      [](DriverContext& context) { deleteOne(context, context.pick(0, 1) == 0); }}),
    // One kind each, so that the statement points go through both.
    FlowRegistration({QStringLiteral("sales-reversal"),
                      [](DriverContext& context) { originals(context, true, true); },
                      [](DriverContext& context) { deleteOne(context, true); }}),
    FlowRegistration({QStringLiteral("purchase-reversal"),
                      [](DriverContext& context) { originals(context, false, true); },
                      [](DriverContext& context) { deleteOne(context, false); }}),
};

}  // namespace
}  // namespace wexa::crash
