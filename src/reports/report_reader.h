#pragma once

#include "db/read_cancellation.h"
#include "support/row.h"

#include <QString>

#include <memory>
#include <optional>

namespace wexa::reports {

// The documents a period's money and stock reports are built from.
struct ReportDocuments {
    Rows salesInvoices;
    Rows salesReturns;
    Rows purchaseInvoices;
    Rows purchaseReturns;
    Rows movements;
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
};

}  // namespace wexa::reports
