#pragma once

#include "db/read_cancellation.h"

#include <QString>
#include <QVariant>

#include <deque>
#include <memory>
#include <optional>

namespace wexa::reports {

// One invoice or return as the money reports read it: its day (the text
// rowDate gives) and num() of its four amounts, which are total, cash, bank
// and account_due for an invoice and total, refund_cash, refund_bank and
// due_reduction for a return (0 for a column the table lacks).
struct MoneyDocument {
    qint64 id = 0;
    QString date;
    double total = 0;
    double cash = 0;
    double bank = 0;
    double due = 0;
};
// A year's read holds a hundred thousand documents and half a million
// movements: both are kept in blocks that the allocator hands out again on
// the next read, not in one block of tens of megabytes that is mapped afresh
// (and faulted in page by page) on every read and every growth.
using MoneyDocuments = std::deque<MoneyDocument>;

// One stock movement as the inventory report reads it: its item id as
// stored (a number, a text or null), num() of its quantity and fmt() of its
// movement type.
struct StockMovement {
    qint64 id = 0;
    QVariant item;
    double quantity = 0;
    QString type;
};
using StockMovements = std::deque<StockMovement>;

// The documents a period's money and stock reports are built from.
struct ReportDocuments {
    MoneyDocuments salesInvoices;
    MoneyDocuments salesReturns;
    MoneyDocuments purchaseInvoices;
    MoneyDocuments purchaseReturns;
    StockMovements movements;
};

// Takes a read's documents one by one, in the order read() keeps them, so a
// caller that only sums them never holds a year of records at once.
class ReportDocumentSink {
public:
    virtual ~ReportDocumentSink() = default;
    virtual void salesInvoice(const MoneyDocument& document) = 0;
    virtual void salesReturn(const MoneyDocument& document) = 0;
    virtual void purchaseInvoice(const MoneyDocument& document) = 0;
    virtual void purchaseReturn(const MoneyDocument& document) = 0;
    // A movement whose item id is stored as a whole number (nearly all of
    // them), handed over without wrapping the id in a value. Movements come
    // without their own ids, which no sum reads.
    virtual void numberedMovement(qint64 item, double quantity, const QString& type) = 0;
    // Any other movement: its item id as stored (a text, a real or null).
    virtual void movement(const QVariant& item, double quantity, const QString& type) = 0;
};

// The posted argument of a status choice: 1 for "مرحل فقط", 0 for
// "غير المرحل فقط", none for "الكل" (and any other text).
std::optional<int> postedArgument(const QString& postedFilter);

// Reads the five document tables of a period, within the current company,
// fiscal year and branch, newest id first, for the report builders.
class ReportReader {
public:
    // All five are read in one read transaction on a reader connection, so a
    // sale saved meanwhile is either in every figure or in none, and each
    // table is read in one pass (no pages that a new row could shift).
    // Only the columns the builders read are taken, with `id`. The day of a
    // row is the first of date, created_at, action_at that the table has
    // (its first ten characters, "T" read as a blank), between `from` and
    // `to` (YYYY-MM-DD, both included). With a posted argument, documents
    // whose is_posted is NULL count as posted; a stock movement is filtered
    // on the posted state of the document it belongs to (sales, purchases and
    // their returns write their movements unposted and post the document
    // only), a movement of no known document on its own flag. Fails with
    // the database's errors, a state error for an unregistered table, or
    // "No active branch is configured".
    static ReportDocuments read(const QString& from, const QString& to, std::optional<int> posted,
                                std::shared_ptr<const ReadCancellation> cancellation = {});
    // The same read, each document handed to `sink` as it is read (in the
    // same one read transaction) instead of kept.
    static void read(const QString& from, const QString& to, std::optional<int> posted,
                     ReportDocumentSink& sink,
                     std::shared_ptr<const ReadCancellation> cancellation = {});
};

}  // namespace wexa::reports
