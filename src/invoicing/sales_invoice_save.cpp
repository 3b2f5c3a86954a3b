// Saving a counter sale: the checks in order, then one transaction for the
// invoice, its lines, batches, stock, balance, payments, entries and the
// customer's notification, then the invoice's outbox row.
#include "access/authorization_guard.h"
#include "customers/customer_notification_service.h"
#include "db/app_database.h"
#include "db/sql_executor.h"
#include "invoicing/invoice_common.h"
#include "invoicing/invoice_service.h"
#include "invoicing/invoice_texts.h"
#include "invoicing/pharmacy_inventory_service.h"
#include "ledger/accounting_service.h"
#include "records/generic_repository.h"
#include "records/sync_service.h"
#include "support/errors.h"
#include "support/logging.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QDebug>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace wexa {

namespace {

using namespace invoice_text;
using invoicing::isUsableAmount;

// A missing customer id and one below 1 both mean a walk-in customer.
bool isRegistered(const std::optional<qint64>& customerId) {
    return customerId.value_or(0) >= 1;
}

// Throws at the first line that fails, so later lines are not looked at. Both the quantity as
// entered and the one in base units are tested, because stock is taken in the second and the
// amount due comes from the line itself.
void checkLines(const QList<InvoiceLine>& lines) {
    if (lines.isEmpty()) {
        throw UserError(kAddOneLine);
    }
    for (const InvoiceLine& line : lines) {
        const double base = line.baseQuantity();
        // NaN and infinity are no quantity or price either.
        if (line.itemId < 1 || !std::isfinite(line.qty) || !(line.qty > 0) ||
            !std::isfinite(base) || !(base > 0)) {
            throw UserError(kQuantityNotPositive);
        }
        // Runs after the test for finite, positive numbers, so a quantity that fails here is a
        // real number and gets the message about the bound.
        if (!isSaneQuantity(line.qty) || !isSaneQuantity(base)) {
            throw UserError(support_text::kQuantityBeyondBound);
        }
        if (!isUsableAmount(line.price)) {
            throw UserError(kSalePriceNegative);
        }
    }
}

// Builds the notes as one entry per line, in a fixed order: phone, transfer reference, free text,
// walk-in mark. Parts that are empty after trimming leave no blank line.
QString composeNotes(const SalesInvoiceRequest& request) {
    QStringList notes;
    const QString phone = request.customerPhone.trimmed();
    // A phone of "0" is treated as no phone at all.
    if (!phone.isEmpty() && phone != QLatin1String("0")) {
        notes.append(kCustomerPhoneNote + phone);
    }
    if (const QString reference = request.transferReference.trimmed(); !reference.isEmpty()) {
        notes.append(kTransferReferenceNote + reference);
    }
    if (const QString text = request.notes.trimmed(); !text.isEmpty()) {
        notes.append(kNotesNote.arg(text));
    }
    if (!isRegistered(request.customerId)) {
        notes.append(kWalkInCustomerNote);
    }
    return notes.join(QLatin1Char('\n'));
}

// An item's figures as they stood before the sale touched them. The purchase price serves as the
// cost when no batch cost is found.
struct SaleItem {
    double purchasePrice = 0;
    double quantity = 0;
};

// The lines' items in one query, by id; an item of another company is absent.
QHash<qint64, SaleItem> readItemsTx(Transaction& tx, const QList<InvoiceLine>& lines,
                                    qint64 companyId) {
    QHash<qint64, SaleItem> items;
    for (const Row& row : invoicing::readCompanyItemsTx(
             tx, lines, companyId,
             QStringLiteral("COALESCE(purchase_price,0) AS purchase_price, "
                            "COALESCE(quantity,0) AS quantity"))) {
        items.insert(toInt(row.value("id")), {toDoubleCommaAsGrouping(row.value("purchase_price")),
                                              toDoubleCommaAsGrouping(row.value("quantity"))});
    }
    return items;
}

// Every item's lines together against the item's own quantity, in the order
// of each item's first line.
void checkStock(const QList<InvoiceLine>& lines, const QHash<qint64, SaleItem>& items) {
    // A hash keeps no order of its own, so this list decides which item is reported when several
    // are short: the one that appears first on the invoice.
    QList<qint64> order;
    QHash<qint64, double> required;
    QHash<qint64, QString> names;
    for (const InvoiceLine& line : lines) {
        if (!required.contains(line.itemId)) {
            order.append(line.itemId);
            names.insert(line.itemId, line.name);
        }
        // Lines of one item are added up before comparing. Against a stock of 10, lines of 6 and 5
        // would each pass alone, but together they need 11 and are refused.
        required[line.itemId] += line.baseQuantity();
    }
    for (const qint64 id : order) {
        const auto item = items.constFind(id);
        // The query reads only items of the company, so an id it did not return is refused before
        // its stock is looked at.
        if (item == items.constEnd()) {
            throw UserError(kSomeItemOfAnotherCompany);
        }
        // The tolerance lets small rounding differences of fractional quantities pass, so selling
        // exactly what is in stock is not refused.
        if (required[id] - item->quantity > kStockTolerance) {
            throw UserError(
                kStockShort.arg(names[id], moneyText(required[id]), moneyText(item->quantity)));
        }
    }
}

// The checks that need no database, in the order the sale makes them.
void checkValues(const SalesInvoiceRequest& request) {
    // The lines come first, so a sale with both a bad line and a bad discount reports the line.
    checkLines(request.lines);
    if (!isUsableAmount(request.discountAmount) || !isUsableAmount(request.discountPercent) ||
        request.discountPercent > 100 || !isUsableAmount(request.tax) ||
        !isUsableAmount(request.cash) || !isUsableAmount(request.bank)) {
        throw UserError(kInvalidSaleValues);
    }
}

// The sale's registered customer, who must be of the company.
qint64 registeredCustomerTx(Transaction& tx, const PreparedSale& sale) {
    // Customers without a company count as belonging to company 1. The numbered ?2 is bound once
    // and used twice.
    const qint64 customerId =
        toInt(tx.scalar("SELECT id FROM customers WHERE id=?1 "
                        "AND (company_id=?2 OR (company_id IS NULL AND ?2=1)) LIMIT 1",
                        {*sale.request.customerId, sale.context.companyId}));
    // No matching row leaves an id below 1, so an unknown customer and one of another company get
    // the same refusal.
    if (customerId < 1) {
        throw UserError(kCustomerOfAnotherCompany);
    }
    return customerId;
}

// The lines with their batches, stock and movements; the cost of what was sold.
double writeLinesTx(Transaction& tx, const PreparedSale& sale, qint64 invoiceId) {
    // Items are read once, before any line is written. The quantities in this hash do not change
    // as the loop lowers the stock, which is enough because checkStock has already compared the
    // sum of each item's lines. Reading inside the transaction ties that check to the updates that
    // follow.
    const QHash<qint64, SaleItem> items =
        readItemsTx(tx, sale.request.lines, sale.context.companyId);
    checkStock(sale.request.lines, items);
    double cost = 0;
    for (const InvoiceLine& line : sale.request.lines) {
        const double base = line.baseQuantity();
        const qint64 store = invoicing::lineStoreTx(tx, sale.context, line.storeId);
        // checkStock has thrown for any id not in the hash, so this lookup finds its item. Without
        // that check a missing item would read as price 0 and quantity 0.
        const SaleItem& item = items[line.itemId];
        // The line is inserted before its batches are allocated because the allocation needs the
        // new line id.
        const qint64 lineId = tx.rawInsert(
            "INSERT INTO sales_invoice_items (sales_invoice_id, item_id, quantity, price, "
            "sale_unit_code, sale_unit_name, unit_factor, base_quantity) "
            "VALUES (?,?,?,?,?,?,?,?)",
            {invoiceId, line.itemId, line.qty, line.price, line.unitCode, line.unitName,
             line.factor(), base});
        const std::optional<double> batchCost = PharmacyInventoryService::instance().allocateSaleTx(
            tx, {.companyId = sale.context.companyId,
                 .fiscalYearId = sale.context.fiscalYearId,
                 .itemId = line.itemId,
                 .movementDate = sale.date,
                 .fallbackUnitCost = item.purchasePrice,
                 .baseQuantity = base,
                 .salesInvoiceId = invoiceId,
                 .salesInvoiceLineId = lineId,
                 .storeId = store});
        // Only an absent batch cost falls back on the purchase price; a batch cost of 0 is used as
        // it is. Without one, a base quantity of 20 at a purchase price of 1.5 adds 30 to the
        // cost.
        cost += batchCost ? *batchCost : item.purchasePrice * base;
        // Subtracts from the stored value instead of writing a figure worked out from the hash, so
        // two lines of the same item both count.
        tx.rawUpdate("UPDATE items SET quantity=COALESCE(quantity,0)-? WHERE id=?",
                     {base, line.itemId});
        // The quantity is stored as a positive number and 'OUT' gives its direction. It is in base
        // units, like the change to the item's stock above.
        tx.rawInsert(
            "INSERT INTO inventory_movements (item_id, store_id, quantity, movement_type, "
            "reference_type, reference_id, date, is_posted, company_id, fiscal_year_id) "
            "VALUES (?,?,?,'OUT','SALE',?,?,0,?,?)",
            {line.itemId, store, base, invoiceId, sale.date, sale.context.companyId,
             sale.context.fiscalYearId});
    }
    return cost;
}

// The customer's balance and the cash and bank payments.
void writeSettlementTx(Transaction& tx, const PreparedSale& sale, qint64 invoiceId,
                       qint64 customerId, const InvoiceService::Payments& payments) {
    const SalesInvoiceRequest& request = sale.request;
    // The balance rises by what is still owed, not by the total: a sale of 100 with 60 paid adds
    // 40. A fully paid sale adds 0 but still moves the last invoice date. Walk-in sales leave
    // balances alone.
    if (sale.registered) {
        tx.rawUpdate(
            "UPDATE customers SET balance=COALESCE(balance,0)+?, last_invoice_date=? WHERE id=?",
            {sale.due, sale.date, customerId});
    }
    // Cash and bank are separate payment rows, so a mixed payment writes two and a sale wholly on
    // credit writes none.
    if (request.cash > 0) {
        invoicing::insertPaymentTx(tx, sale.context,
                                   {"SALE", invoiceId, "cash", payments.cashMethod,
                                    payments.cashAccount, request.cash, sale.date, request.userId});
    }
    if (request.bank > 0) {
        invoicing::insertPaymentTx(tx, sale.context,
                                   {"SALE", invoiceId, "bank", payments.bankMethod,
                                    payments.bankAccount, request.bank, sale.date, request.userId});
    }
}

}  // namespace

// Does everything that can be settled before the transaction opens, so a sale refused here has
// written no invoice data. The permission is checked first, then the values, the totals, and the
// rules on customer and bank. Stock and company membership are left to writeSaleTx, which needs
// the database for them.
PreparedSale InvoiceService::prepareSale(const SalesInvoiceRequest& request) const {
    AuthorizationGuard::require(QStringLiteral("sales.create"), request.userId);
    checkValues(request);
    PreparedSale sale{.request = request};
    double subtotal = 0;
    for (const InvoiceLine& line : request.lines) {
        subtotal += line.amount();
    }
    sale.subtotal = subtotal;
    // The percentage applies to the full subtotal, not to what the fixed amount leaves. With a
    // subtotal of 200, an amount of 5 and 10 percent, the discount is 25; a tax of 10 then makes
    // the total 185.
    sale.discount = request.discountAmount + request.discountPercent * subtotal / 100;
    sale.total = subtotal - sale.discount + request.tax;
    // Paying 150 of 185 leaves 35 due. Paying more than the total gives 0, not a negative debt.
    sale.due = std::max(0.0, sale.total - request.cash - request.bank);
    // Each figure may be a real number while their total is not one.
    for (const InvoiceLine& line : request.lines) {
        if (!isSaneAmount(line.amount())) {
            throw UserError(kInvalidSaleValues);
        }
    }
    // The sum of cash and bank is tested as well as each part, because the customer's notification
    // shows that sum.
    for (const double value : {sale.subtotal, sale.discount, request.tax, sale.total, request.cash,
                               request.bank, request.cash + request.bank, sale.due}) {
        if (!isSaneAmount(value)) {
            throw UserError(kInvalidSaleValues);
        }
    }
    sale.registered = isRegistered(request.customerId);
    // Debt needs a customer to carry it. The cent threshold keeps a rounding remainder from
    // blocking a walk-in sale that is paid in full.
    if (!sale.registered && isAboveCent(sale.due)) {
        throw UserError(kCreditSaleNeedsCustomer);
    }
    if (isAboveCent(request.bank) && request.bankAccountId.value_or(0) < 1) {
        throw UserError(kChooseReceivingBank);
    }
    // The company and fiscal year are taken once and carried in the prepared sale, so the invoice,
    // its lines' movements and its payments are written under the same ones.
    sale.context = AppSettingsService::instance().getCurrentContext();
    sale.notes = composeNotes(request);
    // Taken once as well, so a sale saved around midnight has one date on all its rows.
    sale.date = todayText();
    return sale;
}

// Writes the invoice and all that hangs on it, but not the journal entry, the notification or the
// invoice's outbox row. The steps depend on each other: customer and accounts give ids for the
// header, the header's id is needed by lines and payments, and the lines yield the cost for the
// posting.
WrittenSale InvoiceService::writeSaleTx(Transaction& tx, const PreparedSale& sale) const {
    const SalesInvoiceRequest& request = sale.request;
    const CompanyContext& context = sale.context;
    WrittenSale written;
    // The number is read here, behind the writer lock, so two counters
    // never take the same one and a refused sale uses none.
    written.number = GenericRepository::instance().nextNumberTx(
        tx, QStringLiteral("sales_invoices"), QStringLiteral("invoice_number"), context);
    // A registered customer is checked again here against the company. A walk-in sale is written
    // against the id of the walk-in customer, so its invoice has a customer too.
    written.customerId =
        sale.registered ? registeredCustomerTx(tx, sale) : _ensureWalkInCustomerTx(tx, context);
    // Found once: the payments and the posting reuse them instead of
    // looking up the sixteen accounts again.
    const DefaultAccountsScope defaults(
        tx, context, AccountingService::instance().ensureDefaultAccountsTx(tx, context));
    // Settled before the header is inserted, because the header stores the chosen cash and bank
    // accounts.
    const Payments payments = _paymentAccountsTx(
        tx, context, request.cashAccountId, request.cashPaymentMethodId, request.cash,
        request.bankAccountId, request.bankPaymentMethodId, request.bank);
    // The invoice starts with is_posted 0. Its bank account is stored as NULL unless the bank
    // amount is above the cent threshold, so a cash sale names no bank.
    written.id = tx.rawInsert(
        "INSERT INTO sales_invoices (invoice_number, customer_id, date, subtotal, "
        "discount_amount, discount_percent, tax, cash, bank, cash_account_id, "
        "bank_account_id, account_due, total, notes, is_posted, company_id, fiscal_year_id) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,?,?)",
        {written.number, written.customerId, sale.date, sale.subtotal, request.discountAmount,
         request.discountPercent, request.tax, request.cash, request.bank, payments.cashAccount,
         isAboveCent(request.bank) ? QVariant(payments.bankAccount) : QVariant(), sale.due,
         sale.total, sale.notes, context.companyId, context.fiscalYearId});
    const double cost = writeLinesTx(tx, sale, written.id);
    writeSettlementTx(tx, sale, written.id, written.customerId, payments);
    // Gathers what the journal entry needs, so postSaleTx reads nothing back from the tables just
    // written. It can be filled only now, since the cost is known after the last line.
    written.posting = {.invoiceId = written.id,
                       .customerId = written.customerId,
                       .cashAccountId = payments.cashAccount,
                       .bankAccountId = payments.bankAccount,
                       .subtotal = sale.subtotal,
                       .discount = sale.discount,
                       .tax = request.tax,
                       .cash = request.cash,
                       .bank = request.bank,
                       .cost = cost,
                       .date = sale.date,
                       .userId = request.userId};
    return written;
}

// Needs the result of writeSaleTx and must run in the same transaction, so that the invoice and
// its entry are committed or undone together.
void InvoiceService::postSaleTx(Transaction& tx, const PreparedSale& sale,
                                const WrittenSale& written) const {
    AccountingService::instance().postSalesInvoiceTx(tx, sale.context, written.posting);
}

void InvoiceService::notifyCustomerTx(Transaction& tx, const PreparedSale& sale,
                                      const WrittenSale& written) const {
    // A walk-in sale has no customer of its own to notify.
    if (!sale.registered) {
        return;
    }
    const SalesInvoiceRequest& request = sale.request;
    const CustomerNotification notification{
        .customerId = written.customerId,
        .message = kSaleNotificationNumber + QString::number(written.number) +
                   shared_text::kValueInfix + moneyText(sale.total) + kSaleNotificationPaid +
                   moneyText(request.cash + request.bank) + kSaleNotificationDue +
                   moneyText(sale.due) + kSaleNotificationEnd,
        .referenceId = written.id,
        .referenceType = QStringLiteral("SALES_INVOICE"),
        .title = kSaleNotificationTitle,
        .amount = sale.total,
        .notificationType = QStringLiteral("sales_invoice"),
        .companyId = sale.context.companyId,
        .fiscalYearId = sale.context.fiscalYearId,
        .createdAt = sale.date};
    // Written with the sale, so it costs no commit of its own; a failure
    // undoes only the notification's statements, and the sale goes on.
    // Should the savepoint itself be gone (the disk failed and SQLite ended
    // the transaction), its ROLLBACK TO fails and so does the sale, which
    // then has not been committed.
    tx.execute(QStringLiteral("SAVEPOINT sale_notification"));
    try {
        const CreatedNotification created =
            CustomerNotificationService::instance().createTx(tx, notification);
        // The outbox row is queued only when a notification was really inserted and its id is
        // known.
        if (created.inserted && created.id) {
            // On this thread the outbox write runs inside the open transaction.
            SyncService::instance().enqueueTableRow(QStringLiteral("customer_notifications"),
                                                    *created.id, QStringLiteral("insert"));
        }
    } catch (const std::exception& error) {
        qCWarning(lcInvoicing).noquote() << "sale notification not created:" << error.what();
        // In SQLite, ROLLBACK TO undoes the statements since the savepoint but leaves the
        // savepoint open. The RELEASE below is therefore needed after a failure as well as after
        // success.
        tx.execute(QStringLiteral("ROLLBACK TO sale_notification"));
    }
    tx.execute(QStringLiteral("RELEASE sale_notification"));
}

// Must be called after the transaction has committed, so that an invoice that was rolled back is
// not queued for synchronisation.
void InvoiceService::finishSale(const WrittenSale& written) const {
    SyncService::instance().queueAfterCommit(QStringLiteral("sales_invoices"), written.id,
                                             QStringLiteral("insert"));
}

// Checks and totals come first, then one transaction writes the sale, posts it and notifies the
// customer, and last the invoice is queued. An exception from preparing, writing or posting leaves
// this method before finishSale, while a notification failure is normally handled inside
// notifyCustomerTx. Returns the id of the new invoice.
qint64 InvoiceService::saveSalesInvoice(const SalesInvoiceRequest& request) const {
    const PreparedSale sale = prepareSale(request);
    const WrittenSale written = AppDatabase::instance().db().transaction([&](Transaction& tx) {
        WrittenSale saved = writeSaleTx(tx, sale);
        postSaleTx(tx, sale, saved);
        notifyCustomerTx(tx, sale, saved);
        return saved;
    });
    finishSale(written);
    return written.id;
}

}  // namespace wexa
