// Saving a supplier's invoice: the checks in order, then one transaction for
// the invoice, its lines, stock, prices, batches, balance, payments and entries.
#include "access/authorization_guard.h"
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
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace wexa {

namespace {

using namespace invoice_text;
using invoicing::isUsableAmount;

// A typed date of a line, padded; empty stays empty; anything else is refused
// naming the line, never stored as typed or as today.
QString checkedLineDate(const QString& text, const QString& message, const QString& name) {
    if (text.trimmed().isEmpty()) {
        return {};
    }
    const std::optional<QString> date = parseTypedDate(text);
    if (!date) {
        throw UserError(message.arg(name));
    }
    return *date;
}

// The lines as they are stored: a tracked line's dates checked and padded.
QList<InvoiceLine> checkedLines(const QList<InvoiceLine>& lines) {
    if (lines.isEmpty()) {
        throw UserError(kAddOneLine);
    }
    QList<InvoiceLine> checked;
    // Each line is copied, so padding the dates below changes the checked list and leaves the
    // request's lines as typed.
    for (InvoiceLine line : lines) {
        const double base = line.baseQuantity();
        // Written as !(x > 0) so that NaN is refused too. The base quantity is checked beside the
        // typed one because it is what the stock grows by.
        if (line.itemId < 1 || !std::isfinite(line.qty) || !(line.qty > 0) ||
            !std::isfinite(base) || !(base > 0)) {
            throw UserError(kQuantityNotPositive);
        }
        // The new sale price is optional and is checked only when the line gives one.
        if (!isUsableAmount(line.price) ||
            (line.newSalePrice && !isUsableAmount(*line.newSalePrice))) {
            throw UserError(kPurchasePricesNegative);
        }
        // Comes after the checks for unusable figures, so a quantity that is merely too large gets
        // its own message.
        if (!isSaneQuantity(line.qty) || !isSaneQuantity(base)) {
            throw UserError(support_text::kQuantityBeyondBound);
        }
        // The line's own price is bounded with the invoice's figures below.
        if (line.newSalePrice && !isSanePrice(*line.newSalePrice)) {
            throw UserError(support_text::kPriceBeyondBound);
        }
        checked.append(line);
    }
    // Dates after every quantity and price, so a wrong quantity or price is
    // reported before a wrong date on any line.
    for (InvoiceLine& line : checked) {
        // Dates on an untracked line are neither checked nor padded; writeLineTx records no batch
        // for such a line, so they are not stored.
        if (line.isTracked) {
            line.expiryDate = checkedLineDate(line.expiryDate, kInvalidExpiryDate, line.name);
            line.manufactureDate =
                checkedLineDate(line.manufactureDate, kInvalidManufactureDate, line.name);
        }
    }
    return checked;
}

// Each text that is not blank goes on its own line behind its label; with both blank the notes are
// empty.
QString composeNotes(const PurchaseInvoiceRequest& request) {
    QStringList notes;
    if (const QString reference = request.transferReference.trimmed(); !reference.isEmpty()) {
        notes.append(kTransferReferenceNote + reference);
    }
    if (const QString text = request.matchingNotes.trimmed(); !text.isEmpty()) {
        notes.append(kMatchingNotesNote + text);
    }
    return notes.join(QLatin1Char('\n'));
}

// Only a blank date means today. A typed date that cannot be read is refused, so a typing mistake
// never files the invoice under the current day.
QString invoiceDate(const QString& typed) {
    if (typed.trimmed().isEmpty()) {
        return todayText();
    }
    const std::optional<QString> date = parseTypedDate(typed);
    if (!date) {
        throw UserError(kInvalidPurchaseDate);
    }
    return *date;
}

// The current sale price of each of the lines' items of the company, by id.
QHash<qint64, QVariant> readPurchasedItemsTx(Transaction& tx, const QList<InvoiceLine>& lines,
                                             qint64 companyId) {
    QHash<qint64, QVariant> items;
    for (const Row& row :
         invoicing::readCompanyItemsTx(tx, lines, companyId, QStringLiteral("sale_price"))) {
        // An item without a sale price still gets its key, with a null value, so writeLinesTx can
        // take a missing key to mean an item that is not of the company.
        items.insert(toInt(row.value("id")), row.value("sale_price"));
    }
    return items;
}

// A supplier is chosen, and a bank amount names the bank that pays it.
void checkSupplierAndBank(const PurchaseInvoiceRequest& request) {
    // Ids start at 1, so 0 means that no supplier was chosen.
    if (request.supplierId < 1) {
        throw UserError(kChooseSupplier);
    }
    // A bank amount that is not finite is passed over here and left to the amount checks in
    // preparePurchase, so the message is about the figure and not about the bank. A missing
    // account counts as 0 and is refused like one.
    if (std::isfinite(request.bank) && isAboveCent(request.bank) &&
        request.bankAccountId.value_or(0) < 1) {
        throw UserError(kChoosePayingBank);
    }
}

// Each figure may be a real number while their total is not one.
void checkFigures(const PreparedPurchase& purchase) {
    const PurchaseInvoiceRequest& request = purchase.request;
    for (const InvoiceLine& line : purchase.lines) {
        // The price is checked beside the line's amount because it is also stored on its own, as
        // purchase_unit_price.
        if (!isSaneAmount(line.amount()) || !isSaneAmount(line.price)) {
            throw UserError(kInvalidPurchaseValues);
        }
    }
    // Cash and bank are checked together as well, since two amounts that each stay within the
    // bound can add up to more than it.
    for (const double value :
         {purchase.subtotal, request.discountAmount, request.tax, purchase.total, request.cash,
          request.bank, request.cash + request.bank, purchase.due}) {
        if (!isSaneAmount(value)) {
            throw UserError(kInvalidPurchaseValues);
        }
    }
}

// The purchase's supplier must be of the company.
void checkSupplierTx(Transaction& tx, const PreparedPurchase& purchase) {
    // A supplier row without a company counts as belonging to company 1, so any other company is
    // refused it. A null result means that no row matched.
    if (tx.scalar("SELECT id FROM suppliers WHERE id=?1 "
                  "AND (company_id=?2 OR (company_id IS NULL AND ?2=1)) LIMIT 1",
                  {purchase.request.supplierId, purchase.context.companyId})
            .isNull()) {
        throw UserError(kSupplierOfAnotherCompany);
    }
}

// One line with its stock, the item's prices, its movement and, for a tracked
// line naming a lot or a date, its batch.
void writeLineTx(Transaction& tx, const PreparedPurchase& purchase, qint64 invoiceId,
                 const InvoiceLine& line, const QVariant& currentSalePrice) {
    const CompanyContext& context = purchase.context;
    const double factor = line.factor();
    const double base = line.baseQuantity();
    // Looked up once, so the stock movement and the batch name the same store.
    const qint64 store = invoicing::lineStoreTx(tx, context, line.storeId);
    // The line's price is for one purchase unit, while the item and the batch keep the cost of one
    // base unit: 2 boxes of 30 at 90 a box add 60 base units at a cost of 3 each.
    const double unitCost = line.price / factor;
    // Without a new sale price the item keeps its own: the cost of a
    // purchase never becomes the selling price by omission.
    const QVariant newSalePrice = line.newSalePrice ? QVariant(*line.newSalePrice) : QVariant();
    // The line records the sale price that holds with this purchase: the new one if given, else
    // the one the item already had.
    const QVariant linePrice = line.newSalePrice ? newSalePrice : currentSalePrice;
    // pieces_added, quantity and base_quantity all hold the base quantity, and purchase_unit_qty
    // the quantity as bought. price is the cost of a base unit, purchase_unit_price that of a
    // purchase unit.
    const qint64 lineId = tx.rawInsert(
        "INSERT INTO purchase_invoice_items (purchase_invoice_id, item_id, "
        "purchase_unit_qty, pieces_added, quantity, price, purchase_unit_price, "
        "purchase_unit_code, purchase_unit_name, unit_factor, base_quantity, sale_price, "
        "line_type) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,'STOCK')",
        {invoiceId, line.itemId, line.qty, base, base, unitCost, line.price, line.unitCode,
         line.unitName, factor, base, linePrice});
    // The quantity is added to in SQL, so two lines of the same item both count, and a null stock
    // starts from 0. The purchase price is replaced, so the last line of an item decides it. A
    // null new sale price makes COALESCE keep the stored one.
    tx.rawUpdate(
        "UPDATE items SET quantity=COALESCE(quantity,0)+?, purchase_price=?, "
        "sale_price=COALESCE(?, sale_price) WHERE id=?",
        {base, unitCost, newSalePrice, line.itemId});
    // The movement carries the same base quantity as the item's update above, so the two must
    // change together. It points back to the invoice through reference_id.
    tx.rawInsert(
        "INSERT INTO inventory_movements (item_id, store_id, quantity, movement_type, "
        "reference_type, reference_id, date, is_posted, company_id, fiscal_year_id) "
        "VALUES (?,?,?,'IN','PURCHASE',?,?,0,?,?)",
        {line.itemId, store, base, invoiceId, purchase.date, context.companyId,
         context.fiscalYearId});
    // checkedLines has already turned blank dates of a tracked line into empty text, so isEmpty is
    // enough for them; the lot number is still as typed and needs trimming.
    const bool hasBatch = !line.lotNumber.trimmed().isEmpty() || !line.manufactureDate.isEmpty() ||
                          !line.expiryDate.isEmpty();
    // A tracked line with neither a lot nor a date still adds stock and a movement, just no batch.
    if (line.isTracked && hasBatch) {
        // The batch gets the base quantity and the cost per base unit, the same figures the item
        // received, and is tied to both the invoice and this line by their ids.
        PharmacyInventoryService::instance().recordPurchaseBatchTx(
            tx, {.companyId = context.companyId,
                 .expiryDate = line.expiryDate,
                 .fiscalYearId = context.fiscalYearId,
                 .itemId = line.itemId,
                 .baseQuantity = base,
                 .unitCost = unitCost,
                 .lotNumber = line.lotNumber,
                 .manufactureDate = line.manufactureDate,
                 .movementDate = purchase.date,
                 .purchaseInvoiceId = invoiceId,
                 .purchaseInvoiceLineId = lineId,
                 .storeId = store,
                 .supplierId = purchase.request.supplierId});
    }
}

// The lines in their order; an item of another company refuses the purchase
// at its line.
void writeLinesTx(Transaction& tx, const PreparedPurchase& purchase, qint64 invoiceId) {
    // Read before the first line is written, so the prices are those from before this purchase.
    const QHash<qint64, QVariant> salePrices =
        readPurchasedItemsTx(tx, purchase.lines, purchase.context.companyId);
    for (const InvoiceLine& line : purchase.lines) {
        const auto current = salePrices.constFind(line.itemId);
        // Lines before this one are already written; the throw leaves the caller's transaction,
        // which keeps none of them.
        if (current == salePrices.constEnd()) {
            throw UserError(kItemNotOfCompany.arg(line.name));
        }
        writeLineTx(tx, purchase, invoiceId, line, *current);
    }
}

// The supplier's balance and the cash and bank payments.
void writeSettlementTx(Transaction& tx, const PreparedPurchase& purchase, qint64 invoiceId,
                       const InvoiceService::Payments& payments) {
    const PurchaseInvoiceRequest& request = purchase.request;
    // Only the unpaid part is added to the balance. A fully paid purchase adds 0 but still moves
    // last_invoice_date.
    tx.rawUpdate(
        "UPDATE suppliers SET balance=COALESCE(balance,0)+?, last_invoice_date=? WHERE id=?",
        {purchase.due, purchase.date, request.supplierId});
    // No payment row is written for a zero amount, so a purchase wholly on credit has none.
    if (request.cash > 0) {
        invoicing::insertPaymentTx(
            tx, purchase.context,
            {"PURCHASE", invoiceId, "cash", payments.cashMethod, payments.cashAccount, request.cash,
             purchase.date, request.userId});
    }
    if (request.bank > 0) {
        invoicing::insertPaymentTx(
            tx, purchase.context,
            {"PURCHASE", invoiceId, "bank", payments.bankMethod, payments.bankAccount, request.bank,
             purchase.date, request.userId});
    }
}

}  // namespace

// Settles what can be settled before the transaction opens: the permission, the checks and the
// totals. It writes no purchase row and throws at the first refusal, so the order of the checks
// decides which message the user sees. The later steps must use the lines, date and figures of the
// result, not those of the request.
PreparedPurchase InvoiceService::preparePurchase(const PurchaseInvoiceRequest& request) const {
    AuthorizationGuard::require(QStringLiteral("purchase.create"), request.userId);
    checkSupplierAndBank(request);
    PreparedPurchase purchase{.request = request, .lines = checkedLines(request.lines)};
    // Each amount is checked by itself before it enters a sum; checkFigures then bounds the sums.
    if (!isUsableAmount(request.discountAmount) || !isUsableAmount(request.tax) ||
        !isUsableAmount(request.cash) || !isUsableAmount(request.bank)) {
        throw UserError(kInvalidPurchaseValues);
    }
    purchase.date = invoiceDate(request.date);
    // Read once and carried along, so the invoice, its lines, payments and entries all fall in the
    // same company and fiscal year.
    purchase.context = AppSettingsService::instance().getCurrentContext();
    purchase.notes = composeNotes(request);
    for (const InvoiceLine& line : purchase.lines) {
        purchase.subtotal += line.amount();
    }
    // A subtotal of 100 with a discount of 10 and a tax of 5 gives a total of 95; with 40 in cash
    // and 20 by bank, 35 stays due.
    purchase.total = purchase.subtotal - request.discountAmount + request.tax;
    // Paying more than the total leaves 0 due, never a negative figure that would lower the
    // supplier's balance.
    purchase.due = std::max(0.0, purchase.total - request.cash - request.bank);
    // Comes last because it needs the subtotal, total and due worked out above.
    checkFigures(purchase);
    return purchase;
}

// Writes everything but the ledger entries and returns what postPurchaseTx and finishPurchase
// need. The invoice row goes in before the lines and the settlement, because both refer to its id.
// It must run inside the caller's transaction, since a refusal can come after rows have been
// written.
WrittenPurchase InvoiceService::writePurchaseTx(Transaction& tx,
                                                const PreparedPurchase& purchase) const {
    const PurchaseInvoiceRequest& request = purchase.request;
    const CompanyContext& context = purchase.context;
    // The number is read here, behind the writer lock, so two saves never
    // take the same one and a refused purchase uses none.
    const qint64 number = GenericRepository::instance().nextNumberTx(
        tx, QStringLiteral("purchase_invoices"), QStringLiteral("invoice_number"), context);
    // Runs before any row of the purchase is inserted, within the transaction that later changes
    // the supplier's balance.
    checkSupplierTx(tx, purchase);
    WrittenPurchase written;
    // Found once: the payments and the posting reuse them instead of
    // looking up the sixteen accounts again.
    written.defaults = AccountingService::instance().ensureDefaultAccountsTx(tx, context);
    const DefaultAccountsScope defaults(tx, context, written.defaults);
    // Settled before the insert below, because the invoice row itself stores the cash and bank
    // accounts.
    const Payments payments = _paymentAccountsTx(
        tx, context, request.cashAccountId, request.cashPaymentMethodId, request.cash,
        request.bankAccountId, request.bankPaymentMethodId, request.bank);
    // The values are matched by position. discount_percent and is_posted are literal zeros in the
    // SQL and have no entry in the list, so a new column must be added at the same place in all
    // three. The bank account is stored only when a bank amount was paid, the cash account in any
    // case.
    written.id = tx.rawInsert(
        "INSERT INTO purchase_invoices (invoice_number, supplier_id, date, subtotal, "
        "discount_amount, discount_percent, tax, cash, bank, cash_account_id, "
        "bank_account_id, account_due, total, notes, is_posted, company_id, fiscal_year_id) "
        "VALUES (?,?,?,?,?,0,?,?,?,?,?,?,?,?,0,?,?)",
        {number, request.supplierId, purchase.date, purchase.subtotal, request.discountAmount,
         request.tax, request.cash, request.bank, payments.cashAccount,
         isAboveCent(request.bank) ? QVariant(payments.bankAccount) : QVariant(), purchase.due,
         purchase.total, purchase.notes, context.companyId, context.fiscalYearId});
    // From here on a refusal comes from a single line, and the invoice row just inserted goes with
    // the transaction.
    writeLinesTx(tx, purchase, written.id);
    writeSettlementTx(tx, purchase, written.id, payments);
    // Collected here because the accounts are known only inside this method; the figures are the
    // ones just stored, so the entries agree with the invoice.
    written.posting = {.invoiceId = written.id,
                       .supplierId = request.supplierId,
                       .cashAccountId = payments.cashAccount,
                       .bankAccountId = payments.bankAccount,
                       .subtotal = purchase.subtotal,
                       .discount = request.discountAmount,
                       .tax = request.tax,
                       .cash = request.cash,
                       .bank = request.bank,
                       .date = purchase.date,
                       .userId = request.userId};
    return written;
}

// Must follow writePurchaseTx in the same transaction, so that no invoice is kept without its
// entries.
void InvoiceService::postPurchaseTx(Transaction& tx, const PreparedPurchase& purchase,
                                    const WrittenPurchase& written) const {
    // The scope in writePurchaseTx ended with that method, so the accounts it found are put in
    // place again for the posting.
    const DefaultAccountsScope defaults(tx, purchase.context, written.defaults);
    AccountingService::instance().postPurchaseInvoiceTx(tx, purchase.context, written.posting);
}

// To be called only once the transaction has succeeded, so that a purchase that was not kept is
// never queued.
void InvoiceService::finishPurchase(const WrittenPurchase& written) const {
    SyncService::instance().queueAfterCommit(QStringLiteral("purchase_invoices"), written.id,
                                             QStringLiteral("insert"));
}

qint64 InvoiceService::savePurchaseInvoice(const PurchaseInvoiceRequest& request) const {
    const PreparedPurchase purchase = preparePurchase(request);
    // The written purchase is handed out of the transaction because its id is needed afterwards.
    // If writing or posting throws, the exception passes through here and finishPurchase is not
    // reached.
    const WrittenPurchase written = AppDatabase::instance().db().transaction([&](Transaction& tx) {
        WrittenPurchase saved = writePurchaseTx(tx, purchase);
        postPurchaseTx(tx, purchase, saved);
        return saved;
    });
    finishPurchase(written);
    return written.id;
}

}  // namespace wexa
