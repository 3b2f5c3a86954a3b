// The invariants of figures and references: every stored amount is a finite
// number within the bound the writers refuse beyond, an item's prices are not
// negative and its name not blank, an entry that only a
// document's payment, cost or refund writes always has lines, every numbered
// document keeps its number to itself, stock moves only in stores that
// exist, and the parties and items documents name exist.
#include "integrity/check_queries.h"

#include "db/document_references.h"
#include "support/identifiers.h"
#include "support/money.h"

namespace wexa {
namespace {

// The money and quantity columns the writers compute, by table.
struct FigureColumns {
    const char* table;
    QStringList columns;
};

const QList<FigureColumns>& figureColumns() {
    static const QList<FigureColumns> tables{
        {"sales_invoices",
         {"subtotal", "discount_amount", "tax", "cash", "bank", "account_due", "total"}},
        {"purchase_invoices",
         {"subtotal", "discount_amount", "tax", "cash", "bank", "account_due", "total"}},
        {"sales_invoice_items", {"quantity", "price", "base_quantity"}},
        {"purchase_invoice_items", {"quantity", "price", "base_quantity"}},
        {"vouchers", {"cash", "bank", "total", "settlement_discount"}},
        {"expense_vouchers", {"tax", "cash", "bank", "total"}},
        {"assets", {"cost", "tax", "cash", "bank", "account_due", "total"}},
        {"payments", {"amount"}},
        {"journal_lines", {"debit", "credit"}},
        {"customers", {"balance"}},
        {"suppliers", {"balance"}},
        {"employees", {"balance"}},
        {"items", {"quantity", "purchase_price", "sale_price"}},
        {"inventory_movements", {"quantity"}},
        {"opening_setup_records", {"amount", "quantity", "unit_cost"}},
        {"pharmacy_drug_profiles", {"sale_price_base", "sale_price_strip", "sale_price_box"}},
        {"employees", {"salary"}},
        {"customers", {"credit_limit"}},
        {"sales_packages", {"sale_price"}},
        {"sales_package_items", {"qty"}},
    };
    return tables;
}

// Entries a document writes only when their amount is worth a line.
const char* const kOptionalEntries =
    "'SALE_PAYMENT', 'SALE_COGS', 'PURCHASE_PAYMENT', 'SALES_RETURN_REFUND', "
    "'SALES_RETURN_COGS', 'PURCHASE_RETURN_REFUND'";

void checkFiniteFigures(CheckQueries& q) {
    for (const FigureColumns& figures : figureColumns()) {
        const QString table = QLatin1String(figures.table);
        if (!q.has(table) || !q.hasColumn(table, QStringLiteral("id"))) {
            continue;
        }
        for (const QString& column : figures.columns) {
            if (!q.hasColumn(table, column)) {
                continue;
            }
            // SQLite keeps an infinity as a REAL beyond every bound.
            q.addEach(QStringLiteral("SELECT printf('%1 row %d has %2 %s, beyond any amount', id, "
                                     "CAST(%3 AS TEXT)) FROM %4 WHERE typeof(%3) = 'real' "
                                     "AND abs(%3) > ?")
                          .arg(table, column, quoteIdentifier(column), quoteIdentifier(table)),
                      {kAmountBound});
        }
    }
}

// An item's prices are never negative and its name never blank: every
// writer of items refuses both.
void checkItemPricesAndNames(CheckQueries& q) {
    const QString items = QStringLiteral("items");
    if (!q.has(items) || !q.hasColumn(items, QStringLiteral("id"))) {
        return;
    }
    for (const char* price : {"purchase_price", "sale_price"}) {
        if (q.hasColumn(items, QLatin1String(price))) {
            q.addEach(QStringLiteral("SELECT printf('items row %d has a negative %1 %s', id, "
                                     "CAST(%1 AS TEXT)) FROM items WHERE typeof(%1) IN "
                                     "('real', 'integer') AND %1 < 0")
                          .arg(QLatin1String(price)));
        }
    }
    if (q.hasColumn(items, QStringLiteral("name"))) {
        q.addEach(
            QStringLiteral("SELECT printf('items row %d has a blank name', id) FROM items "
                           "WHERE trim(COALESCE(name, '')) = ''"));
    }
}

void checkOptionalEntriesHaveLines(CheckQueries& q) {
    if (!q.has(QStringLiteral("journal_entries")) || !q.has(QStringLiteral("journal_lines"))) {
        return;
    }
    q.addEach(QStringLiteral("SELECT printf('journal entry %d (%s) of document %s is written "
                             "without lines', je.id, je.reference_type, "
                             "COALESCE(je.reference_id, 'NULL')) FROM journal_entries je "
                             "WHERE je.reference_type IN (%1) AND NOT EXISTS (SELECT 1 FROM "
                             "journal_lines jl WHERE jl.journal_entry_id = je.id)")
                  .arg(QLatin1String(kOptionalEntries)));
}

// Assets are numbered by the repository like vouchers; the other documents'
// numbers are checked with the documents.
void checkAssetNumbers(CheckQueries& q) {
    const QString table = QStringLiteral("assets");
    if (!q.has(table) || !q.hasColumn(table, QStringLiteral("asset_number"))) {
        return;
    }
    QStringList scope{QStringLiteral("asset_number")};
    if (q.hasColumn(table, QStringLiteral("company_id"))) {
        scope.prepend(QStringLiteral("COALESCE(company_id, 1)"));
    }
    q.addEach(QStringLiteral("SELECT printf('assets number %s is taken by rows %s', asset_number, "
                             "group_concat(id, ', ')) FROM assets WHERE asset_number IS NOT NULL "
                             "GROUP BY %1 HAVING COUNT(*) > 1")
                  .arg(scope.join(QStringLiteral(", "))));
}

// The main store (1) stands for "no store chosen" and is always there for
// the stock; any other store a row names must exist.
void checkStores(CheckQueries& q) {
    if (!q.has(QStringLiteral("stores"))) {
        return;
    }
    for (const char* table : {"inventory_movements", "branch_item_stocks", "pharmacy_batches"}) {
        const QString name = QLatin1String(table);
        if (!q.has(name) || !q.hasColumn(name, QStringLiteral("store_id"))) {
            continue;
        }
        q.addEach(QStringLiteral("SELECT printf('%1 row of item %s names store %s, which does not "
                                 "exist', COALESCE(r.item_id, 'NULL'), r.store_id) FROM %1 r "
                                 "WHERE r.store_id IS NOT NULL AND r.store_id <> 1 AND NOT EXISTS "
                                 "(SELECT 1 FROM stores s WHERE s.id = r.store_id)")
                      .arg(name));
    }
}

// A customer, supplier, employee or item that a document names exists: a
// deletion that left the document naming nothing is found here.
void checkDocumentParties(CheckQueries& q) {
    for (const char* party : {"customers", "suppliers", "employees", "items"}) {
        const QString parent = QLatin1String(party);
        if (!q.has(parent)) {
            continue;
        }
        for (const DocumentReference& reference : documentReferencesTo(parent)) {
            const QString& table = reference.documentTable;
            if (!q.has(table) || !q.hasColumn(table, reference.column) ||
                (!reference.entityType.isEmpty() &&
                 !q.hasColumn(table, QStringLiteral("entity_type")))) {
                continue;
            }
            const QString kind =
                reference.entityType.isEmpty()
                    ? QString()
                    : QStringLiteral(" AND UPPER(TRIM(COALESCE(d.entity_type, ''))) = '%1'")
                          .arg(reference.entityType);
            q.addEach(QStringLiteral("SELECT printf('%1 row %d names %2 row %s, which does not "
                                     "exist', d.rowid, d.%3) FROM %5 d WHERE d.%3 IS NOT NULL%4 "
                                     "AND NOT EXISTS (SELECT 1 FROM %6 p WHERE p.id = d.%3)")
                          .arg(table, parent, quoteIdentifier(reference.column), kind,
                               quoteIdentifier(table), quoteIdentifier(parent)));
        }
    }
}

}  // namespace

void checkFiguresAndReferences(CheckQueries& queries) {
    checkFiniteFigures(queries);
    checkItemPricesAndNames(queries);
    checkOptionalEntriesHaveLines(queries);
    checkAssetNumbers(queries);
    checkStores(queries);
    checkDocumentParties(queries);
}

}  // namespace wexa
