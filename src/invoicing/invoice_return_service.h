#pragma once

#include "support/row.h"

#include <QString>

namespace wexa {

class SqlExecutor;
class Transaction;

// How the value of a return is paid back: a cash refund, a bank refund and a
// reduction of what the party still owes.
struct ReturnSettlement {
    double cash = 0;
    double bank = 0;
    double due = 0;
};

// The outcome of a saved return, fields in the order of the result map.
struct ReturnResult {
    qint64 returnId = 0;
    qint64 returnNumber = 0;
    double total = 0;
    double refundCash = 0;
    double refundBank = 0;
    double dueReduction = 0;
    QString date;          // YYYY-MM-DD
    bool deleted = false;  // the return deleted its invoice by full reversal
};

// Used by the deletion of an invoice; ordinary returns leave both alone.
struct ReturnOptions {
    QString deleteReason;
    bool markOriginalDeleted = false;
};

// Returns of sales and purchase invoices: what is left of an invoice to return,
// the return itself with its refund, and the deletion of an invoice by
// returning everything left of it. Stateless. Quantities are in base units; the
// sales flag picks the sales tables, else the purchase ones.
class InvoiceReturnService {
public:
    static InvoiceReturnService& instance();

    // --- what is left of an invoice (reads the last commit, checks nothing) ---
    // The 21 money figures of the invoice, its returns and what remains, as an
    // ordered map (original_total ... bank_account_id); for an id below 1 the
    // 15 figures each 0, without reading. Unknown invoice: UserError.
    Row getReturnFinancialInfo(qint64 invoiceId, bool isSales) const;
    // remaining_value of the figures above.
    double getAvailableRefund(qint64 invoiceId, bool isSales) const;
    // One row per item in the order of the invoice: item_id, name,
    // original_qty, prev_returned, remaining, gross_price, price, unit_name.
    Rows getReturnableItems(qint64 invoiceId, bool isSales) const;
    // The same read inside a writer's transaction, which sees its own writes.
    Row getReturnFinancialInfoTx(Transaction& tx, qint64 invoiceId, bool isSales) const;
    Rows getReturnableItemsTx(Transaction& tx, qint64 invoiceId, bool isSales) const;

    // --- saving ---
    // Saves a return of the lines (item_id and qty in base units; any price is
    // ignored) against the invoice, priced from the invoice, in one
    // transaction with its stock and batch movements, refund payments, party
    // balance and journal entries. What is left to return is read inside that
    // transaction, so two saves can never return more than was sold. Requires
    // sales.edit or purchase.edit of the acting user. Notes of an ordinary
    // return never begin with the reversal marker.
    ReturnResult saveReturnInvoice(const Rows& lines, const QString& notes,
                                   qint64 originalInvoiceId, bool isSales, qint64 userId,
                                   const ReturnOptions& options = {}) const;
    // Returns everything left of the invoice in one return marked as its
    // reversal, and marks the invoice reversed with the reason and an audit row.
    ReturnResult deleteInvoiceWithReason(qint64 invoiceId, const QString& reason, bool isSales,
                                         qint64 userId) const;

    // The split of a return's total between cash, bank and due reduction, in
    // proportion to what is left of each on the invoice, or filling cash, then
    // bank, then due when everything left comes back.
    static ReturnSettlement allocateReturnSettlement(const Row& financialInfo, double total);

private:
    InvoiceReturnService() = default;
    Row financialInfo(const SqlExecutor& db, qint64 invoiceId, bool isSales) const;
    Rows returnableItems(const SqlExecutor& db, qint64 invoiceId, bool isSales) const;
};

}  // namespace wexa
