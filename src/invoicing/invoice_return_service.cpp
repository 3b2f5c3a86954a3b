/*
 * Saves a return against a sales or purchase invoice, and deletes an invoice by returning what is
 * left of it. Inside one transaction, saveReturnInvoice reads what remains, has planReturn turn
 * the requested quantities into amounts, and then writes the return, its lines, stock movements,
 * refund payments and journal entries. The plan is worked out before the return is written, and
 * the later steps take their amounts from it, so the rows agree with each other. Kind carries the
 * table names and words that differ between the two directions, which lets the same steps serve
 * both. The return row must come before its details because they refer to its id, and the stock
 * must move before posting because a sales return's cost comes from it.
 */
#include "invoicing/invoice_return_service.h"

#include "access/authorization_guard.h"
#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "invoicing/pharmacy_inventory_service.h"
#include "invoicing/return_texts.h"
#include "ledger/accounting_service.h"
#include "records/document_numbers.h"
#include "records/sync_service.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QDebug>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>

namespace wexa {
namespace {

using namespace return_text;

// Used for quantities as well as money: a figure at or below it counts as nothing, and a request
// may exceed what is left by this much before it is refused.
constexpr double kValueTolerance = kAmountTolerance;
// How far the sum of the line amounts may drift from the rounded total before the last line is
// corrected.
constexpr double kSpreadTolerance = kRateTolerance;
// Balance movements smaller than this are not written to a payment method.
constexpr double kZeroAmount = kJournalLineTolerance;

double figure(const Row& info, const char* key) {
    return toDouble(info.value(QLatin1String(key)));
}

// The tables and words of one kind of return.
struct Kind {
    // The table and column names below are put straight into SQL text, so they must stay fixed
    // names from kindOf and never come from input.
    bool isSales;
    QString invoices;
    QString returns;
    QString returnLines;
    QString returnKey;  // of the return lines
    QString partyColumn;
    QString partyTable;
    QString entityType;
    QString invoiceReference;  // reference_type of the invoice's payments
    QString reference;         // reference_type of the return's rows
    // Movements store a positive quantity; this word alone gives the direction, IN for goods
    // coming back and OUT for goods leaving.
    QString movementType;
    // Demanded of the acting user before anything is read or written.
    QString permission;
};

// Both branches fill Kind by position, so a new or moved field has to be changed in the struct and
// in both lists together. Neighbouring fields are mostly strings, and the compiler would not
// notice two of them swapped.
Kind kindOf(bool isSales) {
    if (isSales) {
        return {true,
                "sales_invoices",
                "sales_returns",
                "sales_return_items",
                "sales_return_id",
                "customer_id",
                "customers",
                "CUSTOMER",
                reference_type::kSale,
                reference_type::kSalesReturn,
                "IN",
                "sales.edit"};
    }
    return {false,
            "purchase_invoices",
            "purchase_returns",
            "purchase_return_items",
            "purchase_return_id",
            "supplier_id",
            "suppliers",
            "SUPPLIER",
            reference_type::kPurchase,
            reference_type::kPurchaseReturn,
            "OUT",
            "purchase.edit"};
}

// One item of the return, with duplicate requests already merged. It is filled by position in
// planReturn, and the amount stays 0 until the total of the return is known.
struct PlannedLine {
    qint64 itemId = 0;
    double quantity = 0;
    // Price per unit taken from the item's "price", used for the line amounts; the subtotal is
    // built from "gross_price" instead.
    double netPrice = 0;
    double amount = 0;
};

// Every amount of a return, computed from what is left of the invoice.
struct ReturnPlan {
    // Not empty once planReturn has returned, and each quantity is above the tolerance, so
    // dividing by it later is sound.
    QList<PlannedLine> lines;
    double subtotal = 0;
    double discount = 0;
    double tax = 0;
    double total = 0;
    // True when the request covers what is left of every item on the invoice, not just of the
    // items asked for. Deleting an invoice requires it.
    bool full = false;
    ReturnSettlement split;
    // Cash plus bank; together with split.due it equals the total to within a cent.
    double refundTotal = 0;
};

// Used twice by planReturn: when no usable line was requested, and when the requests shrink to
// nothing.
const QString& noItemsMessage(bool isSales) {
    return isSales ? kNoSalesReturnItems : kNoPurchaseReturnItems;
}

// Merges the requests, checks them against what is left, prices them at gross, and then takes a
// proportional share of the invoice's discount and tax. With an original subtotal of 1000,
// discount of 100 and tax of 50, returning goods worth 200 gross gives a ratio of 0.2, so a
// discount of 20, tax of 10 and total of 190. It writes nothing, and throws UserError if the
// request cannot be met.
ReturnPlan planReturn(const Row& info, const Rows& items, const Rows& lines, bool isSales) {
    // Requests per item, in the order items first appear.
    QList<qint64> order;
    // Summed per item so that the limit is tested on the whole request. With 4 left, two lines of
    // 2 and 3 would each pass alone, but their sum of 5 is refused.
    QHash<qint64, double> requested;
    for (const Row& line : lines) {
        const qint64 itemId = toInt(line.value("item_id"));
        const double quantity = toDoubleCommaAsGrouping(line.value("qty"));
        // The running sum is tested too, so many acceptable lines cannot add up to an unacceptable
        // quantity. This comes before the skip below, so an absurd quantity fails the return even
        // when its item id is unusable.
        if (!isSaneQuantity(quantity) || !isSaneQuantity(requested.value(itemId) + quantity)) {
            throw UserError(support_text::kQuantityBeyondBound);
        }
        // Written as a negation so that NaN, which compares false with everything, is skipped as
        // well. Zero and negative quantities are dropped without an error.
        if (itemId < 1 || !(quantity > kValueTolerance)) {
            continue;
        }
        if (!requested.contains(itemId)) {
            order.append(itemId);
        }
        requested[itemId] += quantity;
    }
    if (order.isEmpty()) {
        throw UserError(noItemsMessage(isSales));
    }
    QHash<qint64, Row> rows;
    for (const Row& item : items) {
        rows.insert(toInt(item.value("item_id")), item);
    }

    ReturnPlan plan;
    for (const qint64 itemId : order) {
        const auto found = rows.constFind(itemId);
        if (found == rows.constEnd()) {
            throw UserError(kItemNotOnOriginal);
        }
        const double remaining = toDouble(found->value("remaining"));
        const double request = requested.value(itemId);
        // The request is above the tolerance here, so passing this test also means that remaining
        // is positive. The clamp below depends on that, as its lower bound must not exceed its
        // upper one.
        if (request > remaining + kValueTolerance) {
            throw UserError(kQuantityAboveRemaining);
        }
        // A request that is over by no more than the tolerance is cut to exactly what is left, so
        // the stored quantities cannot creep above the invoice.
        const double quantity = std::clamp(request, 0.0, remaining);
        if (quantity <= kValueTolerance) {
            continue;
        }
        plan.lines.append({itemId, quantity, toDouble(found->value("price")), 0});
        plan.subtotal += quantity * toDouble(found->value("gross_price"));
    }
    // Items with nothing left count as covered. With 2 left of one item and 0 of another, asking
    // for 2 of the first is a full return.
    plan.full = std::all_of(items.begin(), items.end(), [&](const Row& item) {
        const double remaining = toDouble(item.value("remaining"));
        return remaining <= kValueTolerance ||
               requested.value(toInt(item.value("item_id")), 0.0) >= remaining - kValueTolerance;
    });
    if (plan.lines.isEmpty()) {
        throw UserError(noItemsMessage(isSales));
    }
    const double remainingValue = figure(info, "remaining_value");
    // Goods may still be left while no money is. The message tells an invoice that was worth
    // nothing from one whose value has already been given back.
    if (remainingValue <= kValueTolerance) {
        throw UserError(figure(info, "original_total") <= kValueTolerance ? kZeroValueInvoice
                                                                          : kAlreadyFullyReturned);
    }

    const double originalSubtotal = figure(info, "original_subtotal");
    // Discount and tax belong to the whole invoice, so the share is measured on gross prices. An
    // original subtotal of zero gives a ratio of 0 instead of a division by zero.
    const double ratio = originalSubtotal > kValueTolerance
                             ? std::clamp(plan.subtotal / originalSubtotal, 0.0, 1.0)
                             : 0.0;
    plan.discount = roundMoney(figure(info, "original_discount") * ratio);
    plan.tax = roundMoney(figure(info, "original_tax") * ratio);
    plan.total = roundMoney(plan.subtotal - plan.discount + plan.tax);
    if (plan.full) {
        // What is left, not a fresh share: earlier rounded returns leave no stray cents.
        plan.total = roundMoney(remainingValue);
        plan.discount = roundMoney(figure(info, "remaining_discount"));
        plan.tax = roundMoney(figure(info, "remaining_tax"));
    } else if (plan.total > remainingValue) {
        // Rounding in this or earlier returns can push a partial total past what is left, so it is
        // capped at the remaining value.
        plan.total = roundMoney(remainingValue);
    }
    if (plan.total <= kValueTolerance) {
        throw UserError(kInvalidReturnValue);
    }

    double spread = 0;
    for (PlannedLine& line : plan.lines) {
        line.amount = line.quantity * line.netPrice;
        spread += line.amount;
    }
    // The total is rounded and may include a shared discount and tax, so the line amounts need not
    // add up to it. The last line absorbs the gap: with a total of 100.00 and lines adding up to
    // 99.97, it gains 0.03.
    if (std::fabs(plan.total - spread) > kSpreadTolerance) {
        plan.lines.last().amount += plan.total - spread;
    }

    // Done last because the split needs the final total, after the full-return figures or the cap
    // have been applied.
    plan.split = InvoiceReturnService::allocateReturnSettlement(info, plan.total);
    plan.refundTotal = roundMoney(plan.split.cash + plan.split.bank);
    // The journal entries and payments are built from these parts, so a split that misses the
    // total by more than a cent stops the return before anything is posted.
    if (differsByMoreThanCent(roundMoney(plan.refundTotal + plan.split.due), plan.total)) {
        throw UserError(kUnbalancedSettlement);
    }
    return plan;
}

// Ordinary returns never carry the marker the archive hides reversals by.
QString withoutReversalMarker(QString notes) {
    const QString marker = kReversalMarker.trimmed();
    // Loops because a note may carry the marker several times in a row. The spaces after each one
    // are dropped too, so that the next marker stands at the start and is found.
    while (notes.startsWith(marker)) {
        notes = notes.mid(marker.size());
        while (!notes.isEmpty() && notes.front().isSpace()) {
            notes.remove(0, 1);
        }
    }
    return notes;
}

// Rows without a value in the column are treated as belonging to id 1. For company_id and 2 it
// gives (company_id = ?2 OR (company_id IS NULL AND ?2 = 1)). The numbered placeholder is used
// twice but bound once, so its number must match the position in the caller's argument list.
QString scopeSql(const QString& column, int parameter) {
    return QStringLiteral("(%1 = ?%2 OR (%1 IS NULL AND ?%2 = 1))").arg(column).arg(parameter);
}

// The invoice's money came in or went out through these.
struct RefundAccounts {
    qint64 cashAccount = 0;
    qint64 bankAccount = 0;
    // The method id stays empty when no payment of that sort was found; insertRefundTx then looks
    // for a payment method by name.
    QVariant cashMethod;
    QVariant bankMethod;
};

// Chooses the accounts a refund goes through, in three steps: the accounts on the invoice, then
// those of its payments, then the company's defaults for whichever is still missing.
RefundAccounts refundAccountsTx(Transaction& tx, const CompanyContext& context, const Kind& kind,
                                const Row& invoice, qint64 invoiceId,
                                const ReturnSettlement& split) {
    RefundAccounts accounts;
    accounts.cashAccount = toInt(invoice.value("cash_account_id"));
    accounts.bankAccount = toInt(invoice.value("bank_account_id"));
    // Read in id order, so when there are several payments of one method the latest one decides.
    const Rows payments = tx.rawQuery(
        "SELECT method, payment_method_id, account_id FROM payments "
        "WHERE reference_type = ? AND reference_id = ? ORDER BY id",
        {kind.invoiceReference, invoiceId});
    for (const Row& payment : payments) {
        const QString method = toText(payment.value("method")).toLower();
        const qint64 account = toInt(payment.value("account_id"));
        if (method == QLatin1String("cash")) {
            // Method and account are taken separately: a payment without an account still sets the
            // method, and the account found earlier stays.
            accounts.cashMethod = payment.value("payment_method_id");
            if (account >= 1) {
                accounts.cashAccount = account;
            }
        } else if (method == QLatin1String("bank")) {
            accounts.bankMethod = payment.value("payment_method_id");
            if (account >= 1) {
                accounts.bankAccount = account;
            }
        }
    }
    AccountingService& accounting = AccountingService::instance();
    const DefaultAccounts defaults = accounting.ensureDefaultAccountsTx(tx, context);
    if (accounts.cashAccount < 1) {
        accounts.cashAccount = defaults["cash"];
    }
    if (accounts.bankAccount < 1) {
        accounts.bankAccount = defaults["bank"];
    }
    // An account of another company would post the refund where nobody looks.
    if (split.cash > kValueTolerance) {
        // Called for its check alone, as the result is not used. It runs only when this part of
        // the refund is above the tolerance, so an unused account cannot block the return.
        accounting.paymentAccountTx(tx, context, accounts.cashAccount, defaults["cash"],
                                    shared_text::kCashFundName);
    }
    if (split.bank > kValueTolerance) {
        accounting.paymentAccountTx(tx, context, accounts.bankAccount, defaults["bank"],
                                    shared_text::kBankAccount);
    }
    return accounts;
}

// Gives the highest number in use plus one, or 1 when there is none, because the query turns an
// empty maximum into 0. It must run in the transaction that inserts the return; otherwise two
// saves could read the same maximum.
qint64 nextReturnNumberTx(Transaction& tx, const CompanyContext& context, const QString& table) {
    const QStringList columns = tx.columnsOf(table);
    NumberScope scope{table, QStringLiteral("return_number")};
    // The numbering is limited by company and fiscal year only where the table has those columns;
    // naming a missing column would make the statement fail.
    scope.byCompany = columns.contains("company_id");
    scope.companyId = context.companyId;
    scope.byFiscalYear = columns.contains("fiscal_year_id");
    scope.fiscalYearId = context.fiscalYearId;
    const NumberStatement highest =
        highestNumberStatement(scope, QStringLiteral("COALESCE(MAX(n), 0)"));
    return static_cast<qint64>(toDouble(tx.scalar(highest.sql, highest.args))) + 1;
}

// A cash box or bank known only by its ledger account: its balance moves on
// the company's payment method of a usual name, made when there is none.
void updatePaymentMethodBalanceTx(Transaction& tx, const CompanyContext& context, bool cash,
                                  double signedAmount) {
    if (std::fabs(signedAmount) < kZeroAmount) {
        return;
    }
    // Tried in this order, and the first name that matches wins. The first one is also the name
    // given to a newly made method.
    const QStringList names =
        cash
            ? QStringList{kCashMethodName, shared_text::kCashMethod, shared_text::kCashMethodSpoken}
            : QStringList{kBankMethodName, shared_text::kBank, shared_text::kBankShort};
    qint64 methodId = 0;
    for (const QString& name : names) {
        // Names are compared without regard to case. Of several matches the highest company id
        // comes first, then the newest row, so the choice is the same on each run.
        methodId = toInt(tx.scalar(QStringLiteral("SELECT id FROM payment_methods WHERE "
                                                  "lower(name) = lower(?1) AND %1 "
                                                  "ORDER BY company_id DESC, id DESC LIMIT 1")
                                       .arg(scopeSql("company_id", 2)),
                                   {name, context.companyId}));
        if (methodId > 0) {
            break;
        }
    }
    if (methodId < 1) {
        methodId = tx.insert("payment_methods",
                             {{"name", names.first()},
                              {"details", QString("")},
                              {"balance", 0},
                              {"company_id", context.companyId}},
                             ConflictRule::Ignore);
    }
    // The insert above may be ignored on a conflict, so the balance is moved only when there is a
    // usable id.
    if (methodId > 0) {
        tx.rawUpdate("UPDATE payment_methods SET balance = COALESCE(balance, 0) + ? WHERE id = ?",
                     {signedAmount, methodId});
    }
}

// Records one refund payment and moves the balance of its payment method by the same signed
// amount. A sales refund of 40 in cash stores -40 and lowers the balance by 40; a purchase refund
// raises it. A part that is zero leaves no row.
void insertRefundTx(Transaction& tx, const CompanyContext& context, const Kind& kind,
                    qint64 returnId, const QString& method, const QVariant& methodId,
                    qint64 accountId, double amount, const QString& date, qint64 userId) {
    if (amount <= kValueTolerance) {
        return;
    }
    // A sales refund is money paid out, a purchase refund money received.
    const double signedAmount = kind.isSales ? -amount : amount;
    const qint64 knownMethod = toInt(methodId);
    tx.insert("payments", {{"reference_type", kind.reference},
                           {"reference_id", returnId},
                           {"method", method},
                           {"payment_method_id", knownMethod >= 1 ? methodId : QVariant()},
                           {"account_id", accountId},
                           {"amount", signedAmount},
                           {"date", date},
                           {"is_posted", 1},
                           {"posted_at", nowStamp()},
                           {"posted_by", userId},
                           {"company_id", context.companyId},
                           {"fiscal_year_id", context.fiscalYearId}});
    // A method known from the original payment is updated by id; otherwise one is looked up by
    // name. Just one of the two may run, or the balance would move twice.
    if (knownMethod >= 1) {
        tx.rawUpdate("UPDATE payment_methods SET balance = COALESCE(balance, 0) + ? WHERE id = ?",
                     {signedAmount, knownMethod});
    } else {
        updatePaymentMethodBalanceTx(tx, context, method == QLatin1String("cash"), signedAmount);
    }
}

// Posts the return in full against the party, and then the refund as a separate entry the other
// way, so the party's account keeps only the due reduction. For a sales return of 190 with 10 tax
// and 150 refunded: 180 to sales returns and 10 to tax against 190 for the party, then 150 from
// the party to cash or bank, which leaves 40 credited to the party.
void postReturnTx(Transaction& tx, const CompanyContext& context, const Kind& kind,
                  const ReturnPlan& plan, const RefundAccounts& accounts, qint64 partyId,
                  qint64 returnId, qint64 returnNumber, qint64 invoiceId, double cost,
                  const QString& date, qint64 userId) {
    AccountingService& accounting = AccountingService::instance();
    const DefaultAccounts defaults = accounting.ensureDefaultAccountsTx(tx, context);
    const qint64 party =
        accounting.ensureEntityAccountTx(tx, context, kind.entityType, partyId, {});
    // Derived from the total instead of the subtotal less discount, so net and tax add up to the
    // total even when it was capped or replaced by what was left.
    const double net = roundMoney(plan.total - plan.tax);
    const QString number = QString::number(returnNumber);
    // Leaves out lines with nothing on either side, such as the tax line of an invoice without
    // tax.
    const auto optional = [](Rows& lines, qint64 account, double debit, double credit) {
        if (debit > kValueTolerance || credit > kValueTolerance) {
            lines.append(journalLine(account, debit, credit));
        }
    };
    // Adds the cash and bank sides of the refund. Their sum is refundTotal, which the party's line
    // carries on the opposite side, so leaving out a positive part would unbalance the entry.
    const auto refundLines = [&](Rows& lines, bool debit) {
        if (plan.split.cash > 0) {
            lines.append(debit ? journalLine(accounts.cashAccount, plan.split.cash, 0)
                               : journalLine(accounts.cashAccount, 0, plan.split.cash));
        }
        if (plan.split.bank > 0) {
            lines.append(debit ? journalLine(accounts.bankAccount, plan.split.bank, 0)
                               : journalLine(accounts.bankAccount, 0, plan.split.bank));
        }
    };
    // The text names the invoice by its id, not by its invoice number.
    const QString invoiceSuffix = shared_text::kReturnOriginalInvoiceOpen +
                                  QString::number(invoiceId) + kOriginalInvoiceSuffix;
    if (kind.isSales) {
        Rows main;
        optional(main, defaults["sales_returns"], net, 0);
        optional(main, defaults["vat_out"], plan.tax, 0);
        main.append(journalLine(party, 0, plan.total));
        accounting.addBalancedEntryTx(tx, context, date,
                                      shared_text::kSalesReturnEntryPrefix + number + invoiceSuffix,
                                      main, userId, returnId, reference_type::kSalesReturn);
        if (plan.refundTotal > kValueTolerance) {
            Rows refund{journalLine(party, plan.refundTotal, 0)};
            refundLines(refund, false);
            accounting.addBalancedEntryTx(
                tx, context, date, shared_text::kSalesReturnRefundEntryPrefix + number, refund,
                userId, returnId, reference_type::kSalesReturnRefund);
        }
        // Moves the cost of the returned goods from cost of sales back to inventory. Purchase
        // returns need no such entry, since their main entry already credits inventory.
        if (cost > kValueTolerance) {
            accounting.addBalancedEntryTx(tx, context, date,
                                          shared_text::kSalesReturnCostEntryPrefix + number,
                                          {journalLine(defaults["inventory"], cost, 0),
                                           journalLine(defaults["cogs"], 0, cost)},
                                          userId, returnId, reference_type::kSalesReturnCogs);
        }
        return;
    }
    Rows main{journalLine(party, plan.total, 0)};
    optional(main, defaults["inventory"], 0, net);
    optional(main, defaults["vat_in"], 0, plan.tax);
    accounting.addBalancedEntryTx(tx, context, date,
                                  shared_text::kPurchaseReturnEntryPrefix + number + invoiceSuffix,
                                  main, userId, returnId, reference_type::kPurchaseReturn);
    if (plan.refundTotal > kValueTolerance) {
        Rows refund;
        refundLines(refund, true);
        refund.append(journalLine(party, 0, plan.refundTotal));
        accounting.addBalancedEntryTx(
            tx, context, date, shared_text::kPurchaseReturnRefundEntryPrefix + number, refund,
            userId, returnId, reference_type::kPurchaseReturnRefund);
    }
}

// Puts the goods back (sales) or takes them out (purchase) and returns the cost
// of what came back to the shelf.
double moveStockTx(Transaction& tx, const CompanyContext& context, const Kind& kind,
                   const PlannedLine& line, qint64 returnId, qint64 invoiceId,
                   const QString& date) {
    // The item is looked up within the company, so an item of another company stops the return
    // before its stock is touched.
    const Rows items =
        tx.rawQuery(QStringLiteral("SELECT store_id, purchase_price, quantity FROM items "
                                   "WHERE id = ?1 AND %1 LIMIT 1")
                        .arg(scopeSql("company_id", 2)),
                    {line.itemId, context.companyId});
    if (items.isEmpty()) {
        throw UserError(kItemOutsideCompany);
    }
    const Row& item = items.first();
    // An item without a store is booked to store 1.
    const qint64 storeId = std::max<qint64>(toInt(item.value("store_id")), 1);
    const double purchasePrice = toDouble(item.value("purchase_price"));
    PharmacyInventoryService& batches = PharmacyInventoryService::instance();
    double cost = 0;
    if (kind.isSales) {
        SalesReturnRestore restore;
        restore.companyId = context.companyId;
        restore.movementDate = date;
        restore.fiscalYearId = context.fiscalYearId;
        restore.itemId = line.itemId;
        restore.fallbackUnitCost = purchasePrice;
        restore.baseQuantity = line.quantity;
        restore.salesInvoiceId = invoiceId;
        restore.salesReturnId = returnId;
        const std::optional<double> restored = batches.restoreSalesReturnTx(tx, restore);
        // When the batches give no cost, the item's present purchase price stands in: 3 units at
        // 2.50 make 7.50.
        cost = restored.value_or(purchasePrice * line.quantity);
        tx.rawUpdate("UPDATE items SET quantity = COALESCE(quantity, 0) + ? WHERE id = ?",
                     {line.quantity, line.itemId});
    } else {
        // Goods bought but since sold cannot go back to the supplier, even though the invoice
        // still shows them as returnable. Stock is compared as it is now, within the tolerance.
        if (line.quantity - toDouble(item.value("quantity")) > kValueTolerance) {
            throw UserError(kPurchaseReturnAboveStock);
        }
        PurchaseReturnRemoval removal;
        removal.companyId = context.companyId;
        removal.movementDate = date;
        removal.fiscalYearId = context.fiscalYearId;
        removal.itemId = line.itemId;
        removal.baseQuantity = line.quantity;
        removal.purchaseInvoiceId = invoiceId;
        removal.purchaseReturnId = returnId;
        batches.removePurchaseReturnTx(tx, removal);
        // The item's quantity is kept separately from its batches, so both have to be changed in
        // the same transaction.
        tx.rawUpdate("UPDATE items SET quantity = COALESCE(quantity, 0) - ? WHERE id = ?",
                     {line.quantity, line.itemId});
    }
    tx.insert("inventory_movements", {{"item_id", line.itemId},
                                      {"store_id", storeId},
                                      {"quantity", line.quantity},
                                      {"movement_type", kind.movementType},
                                      {"reference_type", kind.reference},
                                      {"reference_id", returnId},
                                      {"date", date},
                                      {"is_posted", 0},
                                      {"company_id", context.companyId},
                                      {"fiscal_year_id", context.fiscalYearId}});
    // Stays 0 for purchase returns, whose inventory value is posted from the return's net amount.
    return cost;
}

// The invoice is marked reversed, with the reason and an audit row, only when
// the return took back everything that was left of it.
void markReversedTx(Transaction& tx, const CompanyContext& context, const Kind& kind,
                    const Row& invoice, qint64 invoiceId, qint64 returnId, const QString& reason,
                    qint64 userId) {
    // Taken once so that the invoice and its audit row carry the same time.
    const QString stamp = nowStamp();
    tx.rawUpdate(QStringLiteral("UPDATE %1 SET reversed_by = ?, reversed_at = ?, "
                                "reverse_reason = ? WHERE id = ?")
                     .arg(kind.invoices),
                 {userId, stamp, reason, invoiceId});
    tx.insert("audit_log",
              {{"table_name", kind.invoices},
               {"record_id", invoiceId},
               {"document_no",
                QString::number(static_cast<qint64>(toDouble(invoice.value("invoice_number"))))},
               {"action_type", kAuditDeleteAction},
               {"old_values", kAuditOldTotalPrefix + moneyText(toDouble(invoice.value("total")))},
               {"new_values", kAuditNewValuesPrefix + QString::number(returnId)},
               {"action_by", userId},
               {"action_at", stamp},
               {"reason", reason},
               {"company_id", context.companyId},
               {"fiscal_year_id", context.fiscalYearId}});
}

}  // namespace

// Splits a total into cash, bank and due. The due part is what remains after the other two are
// rounded, so the three add up to the value. A total above the remaining value is cut down to it,
// and a value or remainder of nothing gives three zeros.
ReturnSettlement InvoiceReturnService::allocateReturnSettlement(const Row& info, double total) {
    const double remainingValue = figure(info, "remaining_value");
    const double remainingCash = figure(info, "remaining_cash");
    const double remainingBank = figure(info, "remaining_bank");
    const double value = std::clamp(total, 0.0, std::max(remainingValue, 0.0));
    if (value <= kValueTolerance || remainingValue <= kValueTolerance) {
        return {};
    }
    const double pool = remainingCash + remainingBank + figure(info, "remaining_due");
    // With nothing recorded as paid or owed there is no proportion to follow, and the division
    // below would be by zero, so the whole value goes to due.
    if (pool <= kValueTolerance) {
        return {0, 0, roundMoney(value)};
    }
    ReturnSettlement split;
    // Exactly a cent apart counts as everything, whatever the binary subtraction leaves.
    if (differsByMoreThanCent(remainingValue, value)) {
        // Part of what is left comes back: each kind gives back its share.
        split.cash = roundMoney(remainingCash * value / pool);
        split.bank = roundMoney(remainingBank * value / pool);
        split.due = roundMoney(value - split.cash - split.bank);
        // Rounding both shares up can take a cent too many. When two shares of 0.05 both become
        // 0.03, due comes out at -0.01; bank then drops to 0.02 and due to 0.
        if (split.due < 0) {
            split.bank = roundMoney(std::max(split.bank + split.due, 0.0));
            split.due = roundMoney(value - split.cash - split.bank);
        }
        return split;
    }
    // Everything left comes back: cash first, then bank, the rest off the account.
    split.cash = roundMoney(std::clamp(remainingCash, 0.0, value));
    // Bank may fill only what cash has left open. With 30 cash and 20 bank left, a final return of
    // 100 gives 30, 20 and 50 due.
    split.bank = roundMoney(std::clamp(remainingBank, 0.0, std::max(value - split.cash, 0.0)));
    split.due = roundMoney(value - split.cash - split.bank);
    return split;
}

// Checks the permission and the plain inputs first and then does all reading and writing of the
// return in one transaction. A UserError thrown inside leaves through the transaction, so the
// return counts as saved only when the callback finishes.
ReturnResult InvoiceReturnService::saveReturnInvoice(const Rows& lines, const QString& notes,
                                                     qint64 originalInvoiceId, bool isSales,
                                                     qint64 userId,
                                                     const ReturnOptions& options) const {
    const Kind kind = kindOf(isSales);
    AuthorizationGuard::require(kind.permission, userId);
    if (originalInvoiceId < 1) {
        throw UserError(kInvalidInvoiceId);
    }
    const QString reason = options.deleteReason.trimmed();
    if (options.markOriginalDeleted && reason.size() < 3) {
        throw UserError(kDeleteReasonRequired);
    }
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    // The return, its payments, movements and entries share this one date: today's, not the
    // invoice's.
    const QString date = todayText();
    // A reversal keeps its marker, which deleteInvoiceWithReason puts in front; from other notes
    // it is stripped.
    const QString storedNotes = options.markOriginalDeleted ? notes : withoutReversalMarker(notes);

    const ReturnResult result = AppDatabase::instance().db().transaction([&](Transaction& tx) {
        // Read here, not before: a second save of the same return waits for
        // this one and then sees what it took.
        // The reversal mark is looked at before the plan: the second of two
        // deletions at once learns the invoice is already deleted, rather
        // than that more is returned than is left.
        if (options.markOriginalDeleted &&
            !toText(
                 tx.scalar(
                     QStringLiteral("SELECT reversed_at FROM %1 WHERE id = ?").arg(kind.invoices),
                     {originalInvoiceId}))
                 .trimmed()
                 .isEmpty()) {
            throw UserError(kAlreadyReversed);
        }
        const Row info = getReturnFinancialInfoTx(tx, originalInvoiceId, isSales);
        const ReturnPlan plan =
            planReturn(info, getReturnableItemsTx(tx, originalInvoiceId, isSales), lines, isSales);

        // The placeholders ?2 and ?3 inside the scope conditions match the second and third
        // arguments, so the order of the list matters. An invoice outside the current company or
        // fiscal year gives no row and is refused.
        const Rows invoices = tx.rawQuery(
            QStringLiteral("SELECT %1 AS party_id, cash_account_id, bank_account_id, "
                           "invoice_number, total, reversed_at FROM %2 WHERE id = ?1 AND %3 "
                           "AND %4 LIMIT 1")
                .arg(kind.partyColumn, kind.invoices, scopeSql("company_id", 2),
                     scopeSql("fiscal_year_id", 3)),
            {originalInvoiceId, context.companyId, context.fiscalYearId});
        if (invoices.isEmpty()) {
            throw UserError(kOriginalOutsideScope);
        }
        const Row& invoice = invoices.first();
        if (options.markOriginalDeleted &&
            !toText(invoice.value("reversed_at")).trimmed().isEmpty()) {
            throw UserError(kAlreadyReversed);
        }
        qint64 partyId = toInt(invoice.value("party_id"));
        if (isSales && partyId < 1) {
            // A sale without a customer was a walk-in sale; its refund is owed to the walk-in.
            partyId = AccountingService::instance().ensureWalkInCustomerTx(tx, context);
        }
        const RefundAccounts accounts =
            refundAccountsTx(tx, context, kind, invoice, originalInvoiceId, plan.split);
        const qint64 number = nextReturnNumberTx(tx, context, kind.returns);

        // Written first because the lines, movements, payments and entries below all need its id.
        const qint64 returnId = tx.insert(kind.returns, {{"return_number", number},
                                                         {kind.partyColumn, partyId},
                                                         {"original_invoice_id", originalInvoiceId},
                                                         {"date", date},
                                                         {"subtotal", plan.subtotal},
                                                         {"discount_amount", plan.discount},
                                                         {"discount_percent", 0},
                                                         {"tax", plan.tax},
                                                         {"total", plan.total},
                                                         {"refund_cash", plan.split.cash},
                                                         {"refund_bank", plan.split.bank},
                                                         {"refund_total", plan.refundTotal},
                                                         {"due_reduction", plan.split.due},
                                                         {"notes", storedNotes},
                                                         {"is_posted", 0},
                                                         {"company_id", context.companyId},
                                                         {"fiscal_year_id", context.fiscalYearId}});
        if (plan.split.due > kValueTolerance) {
            // The balance stops at zero: a due part of 50 against a balance of 30 leaves 0, not
            // -20.
            tx.rawUpdate(QStringLiteral("UPDATE %1 SET balance = MAX(0, COALESCE(balance, 0) - ?) "
                                        "WHERE id = ?")
                             .arg(kind.partyTable),
                         {plan.split.due, partyId});
        }
        double cost = 0;
        for (const PlannedLine& line : plan.lines) {
            tx.insert(kind.returnLines, {{kind.returnKey, returnId},
                                         {"item_id", line.itemId},
                                         {"quantity", line.quantity},
                                         {"base_quantity", line.quantity},
                                         {"price", line.amount / line.quantity}});
            cost += moveStockTx(tx, context, kind, line, returnId, originalInvoiceId, date);
        }
        insertRefundTx(tx, context, kind, returnId, "cash", accounts.cashMethod,
                       accounts.cashAccount, plan.split.cash, date, userId);
        insertRefundTx(tx, context, kind, returnId, "bank", accounts.bankMethod,
                       accounts.bankAccount, plan.split.bank, date, userId);
        postReturnTx(tx, context, kind, plan, accounts, partyId, returnId, number,
                     originalInvoiceId, cost, date, userId);
        // Comes after the journal entries are written, since the row was inserted as unposted.
        AccountingService::instance().markPostedTx(tx, kind.returns, returnId, userId);
        if (options.markOriginalDeleted) {
            // A deletion has to take back everything. Another save may have changed what is left
            // since the caller read it, so this is decided by the plan made inside the
            // transaction; throwing here abandons the rows already written.
            if (!plan.full) {
                throw UserError(kDeletionNotFull);
            }
            markReversedTx(tx, context, kind, invoice, originalInvoiceId, returnId, reason, userId);
        }
        return ReturnResult{
            returnId,        number,         plan.total, plan.split.cash,
            plan.split.bank, plan.split.due, date,       options.markOriginalDeleted};
    });

    // Queued once the transaction has returned, so a return that failed is not announced for
    // syncing. The invoice is queued as well only when it was marked reversed.
    SyncService::instance().queueAfterCommit(kind.returns, result.returnId, "insert");
    if (result.deleted) {
        SyncService::instance().queueAfterCommit(kind.invoices, originalInvoiceId, "update");
    }
    return result;
}

// Builds a return of every quantity still left and passes it to saveReturnInvoice as a reversal.
// The quantities are read before that transaction starts, so they are only a proposal: if another
// return takes some of the goods in between, the save refuses the request as too large.
ReturnResult InvoiceReturnService::deleteInvoiceWithReason(qint64 invoiceId, const QString& reason,
                                                           bool isSales, qint64 userId) const {
    const QString trimmed = reason.trimmed();
    // The length is tested after trimming, so spaces alone do not count as a reason.
    if (trimmed.size() < 3) {
        throw UserError(kDeletionReasonRequired);
    }
    Rows lines;
    for (const Row& item : getReturnableItems(invoiceId, isSales)) {
        const double remaining = toDouble(item.value("remaining"));
        if (remaining > kValueTolerance) {
            lines.append(Row{{"item_id", item.value("item_id")},
                             {"qty", remaining},
                             {"price", item.value("price")}});
        }
    }
    // Everything was already returned, so there is nothing a reversal could carry.
    if (lines.isEmpty()) {
        throw UserError(kNothingLeftToDelete);
    }
    // The trimmed reason is used twice: behind the marker in the return's notes, and on its own as
    // the reason stored with the invoice and the audit row.
    return saveReturnInvoice(lines, kReversalMarker + trimmed, invoiceId, isSales, userId,
                             {trimmed, true});
}

}  // namespace wexa
