/*
 * Gives the invoice saves their common steps inside a transaction that the caller opened: checking
 * amounts and stores, reading the lines' items, choosing payment accounts and methods, and
 * inserting payment rows. Accounts are settled first by _paymentAccountsTx, which hands each one
 * that is really paid to _resolvePaymentMethodTx; that step may insert a payment method, so it
 * belongs to the same transaction as the invoice. Refusals are thrown as UserError. In each
 * company condition here, a row without a company_id counts as company 1's.
 */
#include "invoicing/invoice_service.h"

#include "db/sql_executor.h"
#include "invoicing/invoice_common.h"
#include "invoicing/invoice_texts.h"
#include "ledger/accounting_service.h"
#include "records/sync_service.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QDebug>

#include <cmath>

namespace wexa {

namespace invoicing {

// Zero passes. The comparison alone refuses NaN, but infinity would satisfy it, hence isfinite.
bool isUsableAmount(double value) {
    return std::isfinite(value) && value >= 0;
}

qint64 lineStoreTx(Transaction& tx, const CompanyContext& context, qint64 storeId) {
    // 0, a line without a chosen store, and 1 both give store 1 without a query.
    if (storeId == 0 || storeId == 1) {
        return 1;
    }
    // A negative id is refused before the query runs. The query selects the constant 1, so a null
    // result can only mean that no store row matched.
    if (storeId < 0 || tx.scalar("SELECT 1 FROM stores WHERE id=?1 "
                                 "AND (company_id=?2 OR (company_id IS NULL AND ?2=1)) LIMIT 1",
                                 {storeId, context.companyId})
                           .isNull()) {
        throw UserError(invoice_text::kUnknownStore);
    }
    return storeId;
}

void insertPaymentTx(Transaction& tx, const CompanyContext& context, const PaymentRow& payment) {
    // The row is written as already posted: is_posted is the literal 1, so the eleven values skip
    // it. `date` is the payment's own date, while posted_at is the moment of writing. A method id
    // of 0 or less is stored as NULL.
    tx.rawInsert(
        "INSERT INTO payments (reference_type, reference_id, method, payment_method_id, "
        "account_id, amount, date, is_posted, posted_at, posted_by, company_id, fiscal_year_id) "
        "VALUES (?,?,?,?,?,?,?,1,?,?,?,?)",
        {payment.referenceType, payment.referenceId, payment.method,
         payment.paymentMethodId > 0 ? QVariant(payment.paymentMethodId) : QVariant(),
         payment.accountId, payment.amount, payment.date, nowStamp(), payment.userId,
         context.companyId, context.fiscalYearId});
}

// Items of another company are left out of the result rather than refused, so a caller must
// compare what came back with its lines. `columns` is pasted into the SQL text, not bound, and
// must be column names from the code, never input.
Rows readCompanyItemsTx(Transaction& tx, const QList<InvoiceLine>& lines, qint64 companyId,
                        const QString& columns) {
    // Each item is asked for once: lines with items 7, 9 and 7 give the ids 7, 9 and the condition
    // IN (?,?).
    QList<qint64> ids;
    for (const InvoiceLine& line : lines) {
        if (!ids.contains(line.itemId)) {
            ids.append(line.itemId);
        }
    }
    QVariantList args;
    QStringList marks;
    for (const qint64 id : ids) {
        args.append(id);
        marks.append(QStringLiteral("?"));
    }
    // The placeholders here are unnumbered, so the company is bound twice, after the ids, in the
    // order the SQL text uses them.
    args << companyId << companyId;
    return tx.rawQuery(QStringLiteral("SELECT id, %1 FROM items WHERE id IN (%2) "
                                      "AND (company_id=? OR (company_id IS NULL AND ?=1))")
                           .arg(columns, marks.join(QLatin1Char(','))),
                       args);
}

}  // namespace invoicing

InvoiceService& InvoiceService::instance() {
    static InvoiceService service;
    return service;
}

qint64 InvoiceService::_resolvePaymentMethodTx(Transaction& tx, const CompanyContext& context,
                                               std::optional<qint64> paymentMethodId,
                                               qint64 accountId, bool isBank) {
    if (accountId < 1) {
        throw UserError(invoice_text::kInvalidPaymentAccount);
    }
    const int bankFlag = isBank ? 1 : 0;
    // A given method that fails the account, company or kind check is not an error; the search
    // goes on with the account's own methods.
    if (paymentMethodId && *paymentMethodId >= 1) {
        const qint64 given = toInt(tx.scalar(
            "SELECT id FROM payment_methods WHERE id=?1 AND account_id=?2 "
            "AND (company_id=?3 OR (company_id IS NULL AND ?3=1)) AND COALESCE(is_bank,0)=?4 "
            "LIMIT 1",
            {*paymentMethodId, accountId, context.companyId, bankFlag}));
        if (given > 0) {
            return given;
        }
    }
    // The lowest id wins, so repeated saves on one account settle on the same method.
    const qint64 first =
        toInt(tx.scalar("SELECT id FROM payment_methods WHERE account_id=?1 "
                        "AND (company_id=?2 OR (company_id IS NULL AND ?2=1)) "
                        "AND COALESCE(is_bank,0)=?3 ORDER BY id ASC LIMIT 1",
                        {accountId, context.companyId, bankFlag}));
    if (first > 0) {
        return first;
    }
    // Reached only when the account has no method of this kind. The new one starts at balance 0
    // and is either a cash box or a bank, never both.
    return tx.rawInsert(
        "INSERT INTO payment_methods (name, details, balance, account_id, company_id, type, "
        "is_cashbox, is_bank, is_wallet) VALUES (?, '', 0, ?, ?, ?, ?, ?, 0)",
        {isBank ? shared_text::kBankAccountWord : shared_text::kCashBoxName, accountId,
         context.companyId, isBank ? QStringLiteral("bank") : QStringLiteral("cash"),
         isBank ? 0 : 1, bankFlag});
}

qint64 InvoiceService::_ensureWalkInCustomerTx(Transaction& tx, const CompanyContext& context) {
    return AccountingService::instance().ensureWalkInCustomerTx(tx, context);
}

InvoiceService::Payments InvoiceService::_paymentAccountsTx(
    Transaction& tx, const CompanyContext& context, std::optional<qint64> cashAccountId,
    std::optional<qint64> cashPaymentMethodId, double cash, std::optional<qint64> bankAccountId,
    std::optional<qint64> bankPaymentMethodId, double bank) {
    // The defaults are ensured even when both accounts were given, so this call may be needed by
    // neither of them.
    const DefaultAccounts defaults =
        AccountingService::instance().ensureDefaultAccountsTx(tx, context);
    Payments payments;
    // An absent id, 0 and a negative id are treated alike and fall back to the default account.
    payments.cashAccount =
        cashAccountId.value_or(0) >= 1 ? *cashAccountId : defaults[QStringLiteral("cash")];
    // The checks before the transaction made sure a bank amount has its account.
    payments.bankAccount =
        bankAccountId.value_or(0) >= 1 ? *bankAccountId : defaults[QStringLiteral("bank")];
    // The account is filled in either way, but the method stays 0 for a kind not paid above a
    // cent. This also keeps a cash-only invoice from creating a bank method it does not use.
    if (isAboveCent(cash)) {
        payments.cashMethod =
            _resolvePaymentMethodTx(tx, context, cashPaymentMethodId, payments.cashAccount, false);
    }
    if (isAboveCent(bank)) {
        payments.bankMethod =
            _resolvePaymentMethodTx(tx, context, bankPaymentMethodId, payments.bankAccount, true);
    }
    return payments;
}

}  // namespace wexa
