/*
 * Finds out whether a document still names a given party or item. A fixed map lists the columns to
 * look in, each entry is turned into a condition after a check against the columns the database
 * really has, and the tables are then probed in map order until one holds a match.
 */
#include "db/document_references.h"

#include "db/sql_executor.h"
#include "support/identifiers.h"

#include <QHash>

namespace wexa {

const QList<DocumentReference>& documentReferencesTo(const QString& table) {
    static const QHash<QString, QList<DocumentReference>> references{
        {"customers",
         {{"sales_invoices", "customer_id", {}},
          {"sales_returns", "customer_id", {}},
          {"vouchers", "entity_id", "CUSTOMER"}}},
        {"suppliers",
         {{"purchase_invoices", "supplier_id", {}},
          {"purchase_returns", "supplier_id", {}},
          {"assets", "supplier_id", {}},
          {"vouchers", "entity_id", "SUPPLIER"}}},
        {"employees", {{"vouchers", "entity_id", "EMPLOYEE"}}},
        {"items",
         {{"sales_invoice_items", "item_id", {}},
          {"purchase_invoice_items", "item_id", {}},
          {"sales_return_items", "item_id", {}},
          {"purchase_return_items", "item_id", {}},
          {"inventory_movements", "item_id", {}}}},
    };
    // Static because a reference to it is returned; a local list would be gone by then.
    static const QList<DocumentReference> none;
    const auto found = references.constFind(table);
    return found == references.constEnd() ? none : *found;
}

QString referenceCondition(const SqlExecutor& db, const DocumentReference& reference) {
    const QStringList columns = db.columnsOf(reference.documentTable);
    if (!columns.contains(reference.column)) {
        return {};
    }
    QString condition = QStringLiteral("d.%1 = ?1").arg(quoteIdentifier(reference.column));
    // Ids of different parties can coincide: without this test, a voucher of supplier 5 would
    // count as one of customer 5.
    if (!reference.entityType.isEmpty()) {
        if (!columns.contains(QStringLiteral("entity_type"))) {
            return {};
        }
        // The stored type is trimmed and upper-cased, so ' customer ' matches CUSTOMER and NULL
        // matches nothing; the map's types must therefore be upper case, and free of quotes since
        // they go into the SQL text.
        condition += QStringLiteral(" AND UPPER(TRIM(COALESCE(d.entity_type, ''))) = '%1'")
                         .arg(reference.entityType);
    }
    return condition;
}

QString referringDocument(const SqlExecutor& db, const QString& table, const QVariant& id) {
    for (const DocumentReference& reference : documentReferencesTo(table)) {
        const QString condition = referenceCondition(db, reference);
        // A reference this database cannot hold is passed over, not treated as a match.
        if (condition.isEmpty()) {
            continue;
        }
        if (!db.scalar(QStringLiteral("SELECT 1 FROM %1 d WHERE %2 LIMIT 1")
                           .arg(quoteIdentifier(reference.documentTable), condition),
                       {id})
                 .isNull()) {
            return reference.documentTable;
        }
    }
    return {};
}

}  // namespace wexa
