// The posting rules of the documents: which entries each kind writes, with
// which lines, after which checks. All run in the writer's transaction.
#include "ledger/accounting_service.h"

#include "db/sql_executor.h"
#include "ledger/ledger_texts.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"
#include "support/time_text.h"
#include "support/values.h"

#include <cmath>
#include <initializer_list>

namespace wexa {

namespace {

using namespace ledger_text;

// An optional amount is present when above zero.
bool isPresent(double value) {
    return value > 0;
}

// A blank or all-space date becomes today's, so an entry is not handed over without a date. Any
// other text passes on trimmed, with its form unchecked here.
QString entryDate(const QString& date) {
    const QString trimmed = date.trimmed();
    return trimmed.isEmpty() ? todayText() : trimmed;
}

// Trimming and upper-casing let " receipt " match RECEIPT. The type comparisons further down are
// exact, so the codes have to pass through here first.
QString upperText(const Row& values, const char* column) {
    return toText(values.value(column)).trimmed().toUpper();
}

// An amount of a document's row. One that is not a finite number, or beyond
// any pharmacy's figures, is refused: read as 0 it would post a document of
// nothing, and kept it would leave a balance that never comes back.
double amount(const Row& values, const char* column) {
    const QVariant value = values.value(column);
    if ((value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) &&
        !std::isfinite(value.toDouble())) {
        throw UserError(support_text::kAmountBeyondBound);
    }
    const double number = toDouble(value);
    if (!isSaneAmount(number)) {
        throw UserError(support_text::kAmountBeyondBound);
    }
    return number;
}

// The figures of an invoice's posting, all within the bound.
void requireSaneAmounts(std::initializer_list<double> values) {
    // The callers pass their computed net and paid sums along with the raw figures, because two
    // amounts that each lie within the bound can add up to one beyond it.
    for (const double value : values) {
        if (!isSaneAmount(value)) {
            throw UserError(support_text::kAmountBeyondBound);
        }
    }
}

// Whether an optional entry (a payment, a cost) has anything to write: below
// the journal's smallest line its lines would all be dropped.
bool isWorthALine(double value) {
    // A negative value also fails this test, so Lines::debit and Lines::credit drop it without a
    // word. Callers must refuse negatives beforehand or use the Always variants.
    return value >= kJournalLineTolerance;
}

// Lines of an entry, each added only when its amount is worth a line.
class Lines {
public:
    void debit(qint64 account, double value) {
        if (isWorthALine(value)) {
            _rows.append(journalLine(account, value, 0.0));
        }
    }
    void credit(qint64 account, double value) {
        if (isWorthALine(value)) {
            _rows.append(journalLine(account, 0.0, value));
        }
    }
    // A line written whatever its amount, so the writer can refuse a negative one.
    void debitAlways(qint64 account, double value) {
        _rows.append(journalLine(account, value, 0.0));
    }
    void creditAlways(qint64 account, double value) {
        _rows.append(journalLine(account, 0.0, value));
    }
    const Rows& rows() const { return _rows; }

private:
    // Lines in the order they were added. Nothing here compares debits with credits; the rows go
    // to addBalancedEntryTx as they stand.
    Rows _rows;
};

// Moves a party's running balance by delta, relative to what is stored, so calling it twice for
// one document counts it twice. The table name is put into the SQL text because a placeholder
// cannot stand for a table; callers pass only fixed names. COALESCE is needed because NULL plus a
// number stays NULL, and a party without a balance would never get one.
void changePartyBalance(Transaction& tx, const QString& table, qint64 id, double delta) {
    tx.rawUpdate(
        QStringLiteral("UPDATE %1 SET balance = COALESCE(balance, 0) + ? WHERE id = ?").arg(table),
        {delta, id});
}

}  // namespace

// Writes up to three entries: the sale, the money received and the cost of the goods. The whole
// net goes through the customer's account even when it is paid on the spot, and the payment entry
// then takes the paid part off. With subtotal 100, discount 10 and tax 9 the net is 99; cash 50
// and bank 30 credit the customer 80, leaving 19 owed. The amounts are all checked before the
// first call that uses the transaction.
void AccountingService::postSalesInvoiceTx(Transaction& tx, const CompanyContext& context,
                                           const SalesInvoicePosting& sale) {
    const double net = sale.subtotal - sale.discount + sale.tax;
    const double paid = sale.cash + sale.bank;
    requireSaneAmounts(
        {sale.subtotal, sale.discount, sale.tax, sale.cash, sale.bank, sale.cost, net, paid});
    // Each figure is tested by itself, since a negative one could hide inside a sum: cash 120 with
    // bank -20 gives a paid of 100 that looks correct.
    for (const double value :
         {sale.subtotal, sale.discount, sale.tax, sale.cash, sale.bank, sale.cost}) {
        if (isNegativeAmount(value)) {
            throw UserError(kSaleNegativeValues);
        }
    }
    if (exceedsByMoreThanCent(sale.discount, sale.subtotal)) {
        throw UserError(kSaleDiscountTooLarge);
    }
    // The customer may pay less than the net, and the rest stays on the account, but not more than
    // it beyond a cent of rounding.
    if (exceedsByMoreThanCent(paid, net)) {
        throw UserError(kSalePaidTooMuch);
    }
    const DefaultAccounts accounts = ensureDefaultAccountsTx(tx, context);
    const qint64 cashAccount = paymentAccountTx(tx, context, sale.cashAccountId, accounts["cash"],
                                                shared_text::kCashFundName);
    // The invoice's bank account is resolved only when bank money is really paid, so the bank id
    // on a pure cash sale plays no part. The default then merely fills the variable, as its
    // payment line is too small to be written.
    const qint64 bankAccount = sale.bank > kJournalLineTolerance
                                   ? paymentAccountTx(tx, context, sale.bankAccountId,
                                                      accounts["bank"], shared_text::kBankAccount)
                                   : accounts["bank"];
    const qint64 customer = ensureEntityAccountTx(tx, context, "CUSTOMER", sale.customerId, {});
    const QString date = entryDate(sale.date);
    const QString id = QString::number(sale.invoiceId);

    // Written even at zero (the writer then drops the line and the header
    // alone marks the sale posted) and refused by the writer when negative.
    Lines entry;
    entry.debitAlways(customer, net);
    // Net less tax is subtotal less discount, so the discount lowers the revenue directly and gets
    // no line of its own. In the example of 100, 10 and 9, revenue is credited 90 and tax 9,
    // matching the customer's 99.
    entry.credit(accounts["sales_rev"], net - sale.tax);
    entry.credit(accounts["vat_out"], sale.tax);
    addBalancedEntryTx(tx, context, date, kSaleEntryPrefix + id, entry.rows(), sale.userId,
                       sale.invoiceId, reference_type::kSale);

    if (isWorthALine(paid)) {
        Lines payment;
        payment.debit(cashAccount, sale.cash);
        payment.debit(bankAccount, sale.bank);
        payment.credit(customer, paid);
        addBalancedEntryTx(tx, context, date, kSalePaymentEntryPrefix + id, payment.rows(),
                           sale.userId, sale.invoiceId, reference_type::kSalePayment);
    }
    // The cost moves from inventory to cost of goods sold in an entry of its own, as it has no
    // part in what the customer owes. A sale with no cost gets no such entry.
    if (isWorthALine(sale.cost)) {
        Lines cost;
        cost.debit(accounts["cogs"], sale.cost);
        cost.credit(accounts["inventory"], sale.cost);
        addBalancedEntryTx(tx, context, date, kSaleCostEntryPrefix + id, cost.rows(), sale.userId,
                           sale.invoiceId, reference_type::kSaleCogs);
    }
    // Comes after the entries, so the invoice is marked only once they have been accepted; an
    // exception from any of them leaves before this line.
    markPostedTx(tx, QStringLiteral("sales_invoices"), sale.invoiceId, sale.userId);
}

// Mirrors the sale with the sides swapped: the supplier is credited with the net, and a payment
// debits the supplier again. There is no cost entry, because the goods enter inventory at their
// purchase price here.
void AccountingService::postPurchaseInvoiceTx(Transaction& tx, const CompanyContext& context,
                                              const PurchaseInvoicePosting& purchase) {
    const double net = purchase.subtotal - purchase.discount + purchase.tax;
    const double paid = purchase.cash + purchase.bank;
    requireSaneAmounts({purchase.subtotal, purchase.discount, purchase.tax, purchase.cash,
                        purchase.bank, net, paid});
    for (const double value :
         {purchase.subtotal, purchase.discount, purchase.tax, purchase.cash, purchase.bank}) {
        if (isNegativeAmount(value)) {
            throw UserError(kPurchaseNegativeValues);
        }
    }
    if (exceedsByMoreThanCent(purchase.discount, purchase.subtotal)) {
        throw UserError(kPurchaseDiscountTooLarge);
    }
    // Paying more than the net would leave the supplier's account in debit through this invoice,
    // so anything over it by more than a cent is refused.
    if (exceedsByMoreThanCent(paid, net)) {
        throw UserError(kPurchasePaidTooMuch);
    }
    const DefaultAccounts accounts = ensureDefaultAccountsTx(tx, context);
    const qint64 cashAccount = paymentAccountTx(tx, context, purchase.cashAccountId,
                                                accounts["cash"], shared_text::kCashFundName);
    const qint64 bankAccount = purchase.bank > kJournalLineTolerance
                                   ? paymentAccountTx(tx, context, purchase.bankAccountId,
                                                      accounts["bank"], shared_text::kBankAccount)
                                   : accounts["bank"];
    const qint64 supplier = ensureEntityAccountTx(tx, context, "SUPPLIER", purchase.supplierId, {});
    const QString date = entryDate(purchase.date);
    const QString id = QString::number(purchase.invoiceId);

    Lines entry;
    // Inventory takes the price after discount and without tax, which goes to its own account.
    // Subtotal 200, discount 20 and tax 18 give a net of 198: inventory 180, tax 18, supplier
    // credited 198.
    entry.debit(accounts["inventory"], net - purchase.tax);
    entry.debit(accounts["vat_in"], purchase.tax);
    entry.creditAlways(supplier, net);
    addBalancedEntryTx(tx, context, date, kPurchaseEntryPrefix + id, entry.rows(), purchase.userId,
                       purchase.invoiceId, reference_type::kPurchase);

    // An invoice bought wholly on credit stops at the first entry. Otherwise the supplier is
    // debited with the sum of both payments, while cash and bank are credited separately.
    if (isWorthALine(paid)) {
        Lines payment;
        payment.debit(supplier, paid);
        payment.credit(cashAccount, purchase.cash);
        payment.credit(bankAccount, purchase.bank);
        addBalancedEntryTx(tx, context, date, kPurchasePaymentEntryPrefix + id, payment.rows(),
                           purchase.userId, purchase.invoiceId, reference_type::kPurchasePayment);
    }
    markPostedTx(tx, QStringLiteral("purchase_invoices"), purchase.invoiceId, purchase.userId);
}

// Picks the posting rule by the exact table name; a row of another table is left alone, as is an
// id below 1, which names no saved row. The result of postVoucherTx is not used, so a voucher of
// another type passes without an entry or an error.
void AccountingService::postInsertedDocumentTx(Transaction& tx, const CompanyContext& context,
                                               const QString& table, qint64 id, const Row& values) {
    if (id < 1) {
        return;
    }
    if (table == QLatin1String("vouchers")) {
        postVoucherTx(tx, context, id, values);
    } else if (table == QLatin1String("expense_vouchers")) {
        postExpenseVoucherTx(tx, context, id, values);
    } else if (table == QLatin1String("assets")) {
        postAssetTx(tx, context, id, values);
    }
}

// Returns false only for a type other than RECEIPT and PAYMENT, before anything is written. A
// voucher of those two types is either posted, giving true, or refused with an exception.
bool AccountingService::postVoucherTx(Transaction& tx, const CompanyContext& context, qint64 id,
                                      const Row& values) {
    const QString voucherType = upperText(values, "voucher_type");
    const bool isReceipt = voucherType == QLatin1String("RECEIPT");
    if (!isReceipt && voucherType != QLatin1String("PAYMENT")) {
        return false;
    }
    const QString entityType = upperText(values, "entity_type");
    const qint64 entityId = toInt(values.value("entity_id"));
    const bool isSalary = entityType == QLatin1String("EMPLOYEE") &&
                          upperText(values, "employee_payment_type") == QLatin1String("SALARY");
    // Negative parts are read as zero here rather than refused, unlike in the expense and asset
    // rules. The total is not clamped, but one of zero or less is replaced by the sum of the
    // parts.
    double discount = std::max(0.0, amount(values, "settlement_discount"));
    double cash = std::max(0.0, amount(values, "cash"));
    const double bank = std::max(0.0, amount(values, "bank"));
    double total = amount(values, "total");
    if (total <= 0) {
        total = discount + cash + bank;
    }
    // Saved without an entry, a receipt or payment of nothing would look
    // recorded while moving no money; it is refused instead.
    if (total <= 0) {
        throw UserError(kVoucherZeroValue);
    }
    // A voucher that gives only a total is taken as cash: total 50 with no parts becomes cash 50.
    // Without this it would fail the comparison of total and parts below.
    if (cash + bank <= kNegativeTolerance && discount <= kNegativeTolerance) {
        cash = total;
    }
    // The entry and the party's balance use this sum of the parts, not the stated total. A total
    // that is off by less than a cent is thus let through without unbalancing the lines.
    const double settled = cash + bank + discount;
    if (differsByMoreThanCent(total, settled)) {
        throw UserError(kVoucherTotalMismatch);
    }

    // The hidden voucher that reverses a written-off or corrected one runs the
    // other way; it carries the original's settlement discount back to the
    // account the original used.
    const qint64 reversedId = toInt(values.value("corrected_from_voucher_id"));
    bool isReversal = false;
    // Both the link to the other voucher and the hidden flag are required. A visible voucher that
    // carries the link follows the ordinary discount rules.
    if (reversedId >= 1 && toFlag(values.value("admin_hidden"))) {
        const Row original =
            tx.rawQuery("SELECT voucher_type, settlement_discount FROM vouchers WHERE id = ?",
                        {reversedId})
                .value(0);
        const QString originalType = toText(original.value("voucher_type")).trimmed().toUpper();
        // The original must exist, be of the opposite type and have had at least this discount. A
        // payment reversing a receipt with discount 5 may carry 5; with 8 it is no reversal, and
        // the ordinary rule refuses its discount for a customer.
        isReversal =
            !original.isEmpty() && originalType != voucherType &&
            !exceedsByMoreThanCent(discount, toDouble(original.value("settlement_discount")));
    }
    // Ordinarily a discount belongs to a receipt from a customer or a payment to a supplier, where
    // it closes part of a debt. A reversal runs the other way, so the permitted pairs are swapped.
    // No other party may have one.
    const bool discountAllowed = isReversal
                                     ? (!isReceipt && entityType == QLatin1String("CUSTOMER")) ||
                                           (isReceipt && entityType == QLatin1String("SUPPLIER"))
                                     : (isReceipt && entityType == QLatin1String("CUSTOMER")) ||
                                           (!isReceipt && entityType == QLatin1String("SUPPLIER"));
    if (discount > kNegativeTolerance && !discountAllowed) {
        throw UserError(kVoucherDiscountNotAllowed);
    }

    const DefaultAccounts accounts = ensureDefaultAccountsTx(tx, context);
    qint64 counter = 0;
    // The counter account is the other side of the cash, bank and discount lines. An account
    // chosen directly must be postable; an empty or unknown entity type falls through to the
    // miscellaneous account.
    if (entityType == QLatin1String("ACCOUNT")) {
        counter = toInt(values.value("account_id"));
        if (!isPostableAccountTx(tx, context, counter)) {
            throw UserError(kInvalidVoucherAccount);
        }
    } else if (isSalary) {
        // Both directions, so that reversing a salary payment reverses the expense.
        counter = getOrCreateAccountTx(tx, context, kSalariesAccount, account_type::kExpense,
                                       kOperatingExpensesHeader);
    } else if (entityType == QLatin1String("CUSTOMER") || entityType == QLatin1String("SUPPLIER") ||
               entityType == QLatin1String("EMPLOYEE")) {
        counter = ensureEntityAccountTx(tx, context, entityType, entityId,
                                        toText(values.value("entity_name")));
    } else {
        counter = accounts["misc"];
    }

    // Follows the original's direction and not the voucher's own. A customer receipt with discount
    // 5 debits the allowed account; its reversal is a payment, yet it credits 5 to that same
    // account and brings it back to zero.
    const bool discountToAllowed = isReversal ? !isReceipt : isReceipt;
    const qint64 discountAccount = discountToAllowed ? accounts["settlement_discount_allowed"]
                                                     : accounts["settlement_discount_earned"];
    Lines entry;
    // A customer receipt of cash 95 and discount 5 debits cash 95 and the discount 5, and credits
    // the customer 100, since the discount settles debt just as money does. A payment has the same
    // lines on opposite sides.
    if (isReceipt) {
        entry.debit(accounts["cash"], cash);
        entry.debit(accounts["bank"], bank);
        entry.debit(discountAccount, discount);
        entry.credit(counter, settled);
    } else {
        entry.debit(counter, settled);
        entry.credit(accounts["cash"], cash);
        entry.credit(accounts["bank"], bank);
        entry.credit(discountAccount, discount);
    }
    const qint64 userId = toInt(values.value("user_id"));
    QString description = toText(values.value("description")).trimmed();
    if (description.isEmpty()) {
        description =
            (isReceipt ? kReceiptVoucherPrefix : kPaymentVoucherPrefix) + QString::number(id);
    }
    addBalancedEntryTx(tx, context, entryDate(toText(values.value("date"))), description,
                       entry.rows(), userId, id, reference_type::kVoucher);

    // A salary is an expense and not a debt between the parties, so it leaves the employee's
    // balance alone. For customers and employees a receipt lowers the balance and a payment raises
    // it; for suppliers it is the reverse, as their balance is what is owed to them.
    if (entityId >= 1 && !isSalary) {
        if (entityType == QLatin1String("CUSTOMER")) {
            changePartyBalance(tx, "customers", entityId, isReceipt ? -settled : settled);
        } else if (entityType == QLatin1String("SUPPLIER")) {
            changePartyBalance(tx, "suppliers", entityId, isReceipt ? settled : -settled);
        } else if (entityType == QLatin1String("EMPLOYEE")) {
            changePartyBalance(tx, "employees", entityId, isReceipt ? -settled : settled);
        }
    }
    markPostedTx(tx, QStringLiteral("vouchers"), id, userId);
    return true;
}

// The total includes the tax, so the expense account gets the difference: total 115 with tax 15
// debits 100 and 15. What is not paid in cash or by bank is credited to general payables, with no
// party's balance changed.
void AccountingService::postExpenseVoucherTx(Transaction& tx, const CompanyContext& context,
                                             qint64 id, const Row& values) {
    const qint64 expenseAccount = toInt(values.value("expense_account_id"));
    if (expenseAccount < 1) {
        throw UserError(kInvalidExpenseAccount);
    }
    const double total = amount(values, "total");
    const double tax = amount(values, "tax");
    double cash = amount(values, "cash");
    const double bank = amount(values, "bank");
    if (total <= 0) {
        throw UserError(kExpenseTotalNotPositive);
    }
    if (isNegativeAmount(tax) || exceedsByMoreThanCent(tax, total)) {
        throw UserError(kExpenseTaxOutOfRange);
    }
    if (isNegativeAmount(cash) || isNegativeAmount(bank)) {
        throw UserError(kExpensePaymentsNegative);
    }
    if (exceedsByMoreThanCent(cash + bank, total)) {
        throw UserError(kExpensePaidTooMuch);
    }
    // The expense account is the user's choice; one that is deleted, of
    // another company or a header is refused like a missing one.
    if (!isPostableAccountTx(tx, context, expenseAccount)) {
        throw UserError(kInvalidExpenseAccount);
    }
    // With no payment given at all, the voucher counts as fully paid in cash. Only a partly paid
    // one leaves something due: total 115 with cash 65 puts 50 into payables.
    if (!isPresent(cash) && !isPresent(bank)) {
        cash = total;
    }
    const double rest = total - cash - bank;
    // A rest of a cent or less is taken as rounding and gets no payable line.
    const double due = isAboveCent(rest) ? rest : 0.0;

    const DefaultAccounts accounts = ensureDefaultAccountsTx(tx, context);
    Lines entry;
    entry.debit(expenseAccount, total - tax);
    entry.debit(accounts["vat_in"], tax);
    entry.credit(accounts["cash"], cash);
    entry.credit(accounts["bank"], bank);
    entry.credit(accounts["general_ap"], due);
    const qint64 userId = toInt(values.value("user_id"));
    QString description = toText(values.value("description")).trimmed();
    if (description.isEmpty()) {
        description = kExpenseVoucherPrefix + QString::number(id);
    }
    addBalancedEntryTx(tx, context, entryDate(toText(values.value("date"))), description,
                       entry.rows(), userId, id, reference_type::kExpenseVoucher);
    markPostedTx(tx, QStringLiteral("expense_vouchers"), id, userId);
}

// Here the cost excludes tax, unlike the expense total, and the asset account is debited with the
// cost alone. The payment may be split between cash, bank and an amount due, which goes to the
// supplier's account if one is named and otherwise to general payables.
void AccountingService::postAssetTx(Transaction& tx, const CompanyContext& context, qint64 id,
                                    const Row& values) {
    const qint64 assetAccount = toInt(values.value("asset_account_id"));
    if (assetAccount < 1) {
        throw UserError(kInvalidAssetAccount);
    }
    const double cost = amount(values, "cost");
    const double tax = amount(values, "tax");
    double cash = amount(values, "cash");
    const double bank = amount(values, "bank");
    double due = amount(values, "account_due");
    if (cost <= 0) {
        throw UserError(kAssetCostNotPositive);
    }
    for (const double value : {tax, cash, bank, due}) {
        if (isNegativeAmount(value)) {
            throw UserError(kAssetNegativeValues);
        }
    }
    const double givenTotal = amount(values, "total");
    // A missing total is worked out from cost and tax. A given one must agree with them, because
    // the debit lines are built from cost and tax and the credits are measured against the total.
    const double total = givenTotal > 0 ? givenTotal : cost + tax;
    if (differsByMoreThanCent(total, cost + tax)) {
        throw UserError(kAssetTotalMismatch);
    }
    if (!isPresent(cash) && !isPresent(bank) && !isPresent(due)) {
        cash = total;
    }
    if (exceedsByMoreThanCent(cash + bank + due, total)) {
        throw UserError(kAssetPaymentsExceedTotal);
    }
    // An unstated due is filled with what is missing: cost 1000, tax 150 and cash 650 leave 500
    // due. A stated due of 300 would reach only 950 of 1150, and is refused rather than changed.
    if (exceedsByMoreThanCent(total, cash + bank + due)) {
        if (due > kNegativeTolerance) {
            throw UserError(kAssetPaymentsShortOfTotal);
        }
        due = total - cash - bank;
    }
    if (!isPostableAccountTx(tx, context, assetAccount)) {
        throw UserError(kInvalidAssetAccount);
    }

    const DefaultAccounts accounts = ensureDefaultAccountsTx(tx, context);
    const qint64 supplierId = toInt(values.value("supplier_id"));
    const qint64 dueAccount = supplierId >= 1
                                  ? ensureEntityAccountTx(tx, context, "SUPPLIER", supplierId, {})
                                  : accounts["general_ap"];
    Lines entry;
    entry.debitAlways(assetAccount, cost);
    entry.debit(accounts["vat_in"], tax);
    entry.credit(accounts["cash"], cash);
    entry.credit(accounts["bank"], bank);
    entry.credit(dueAccount, due);
    const QString name = toText(values.value("name")).trimmed();
    addBalancedEntryTx(tx, context, entryDate(toText(values.value("purchase_date"))),
                       kAssetEntry.arg(QString::number(id), name), entry.rows(),
                       toInt(values.value("user_id")), id, reference_type::kAsset);
    // The balance moves only for a named supplier, by the same due that was credited to the
    // supplier's account. The general payables account has no party row to keep in step.
    if (supplierId >= 1 && isPresent(due)) {
        changePartyBalance(tx, "suppliers", supplierId, due);
    }
}

}  // namespace wexa
