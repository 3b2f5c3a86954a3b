// The invariants of the item catalogue import.
#include "integrity/check_queries.h"

#include "support/values.h"

#include <cmath>

namespace wexa {

// A committed import batch holds one audit row per workbook row, and
// every row it linked or created left the name as an alias of its item
// (unless the item was deleted since, which takes its aliases along).
// An alias without its item is caught by the foreign key check.
void checkItemImports(CheckQueries& queries) {
    if (!queries.has(QStringLiteral("item_import_batches")) ||
        !queries.has(QStringLiteral("item_import_rows")) ||
        !queries.has(QStringLiteral("item_import_aliases"))) {
        return;
    }
    queries.addEach(QStringLiteral(
        "SELECT printf('import batch %s holds %d audit rows of its %d rows', b.id, "
        "(SELECT COUNT(*) FROM item_import_rows r WHERE r.batch_id = b.id), b.total_rows) "
        "FROM item_import_batches b WHERE (SELECT COUNT(*) FROM item_import_rows r "
        "WHERE r.batch_id = b.id) <> b.total_rows"));
    if (!queries.has(QStringLiteral("items"))) {
        return;
    }
    queries.addEach(QStringLiteral(
        "SELECT printf('import row %d (%s) of batch %s left item %d without its alias', "
        "r.id, r.decision, r.batch_id, i.id) FROM item_import_rows r "
        "JOIN item_import_batches b ON b.id = r.batch_id "
        "JOIN items i ON i.id = COALESCE(r.created_item_id, r.matched_item_id) "
        "WHERE r.decision IN ('CREATE', 'LINK', 'LINK_DEDUP_AT_COMMIT') AND NOT EXISTS "
        "(SELECT 1 FROM item_import_aliases a WHERE a.company_id = b.company_id AND "
        "a.item_id = i.id AND a.normalized_alias = r.normalized_name)"));
}

}  // namespace wexa
