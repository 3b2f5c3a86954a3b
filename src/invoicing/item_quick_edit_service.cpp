#include "invoicing/item_quick_edit_service.h"

#include "access/authorization_guard.h"
#include "db/app_database.h"
#include "support/values.h"

#include <QStringList>
#include <QVariantList>

namespace wexa {

ItemQuickEditService& ItemQuickEditService::instance() {
    static ItemQuickEditService service;
    return service;
}

std::optional<Row> ItemQuickEditService::itemRow(qint64 itemId) const {
    const Rows rows = AppDatabase::instance().db().rawQuery(
        QStringLiteral("SELECT * FROM items WHERE id=? LIMIT 1"), {itemId});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

ItemQuickEditService::Outcome ItemQuickEditService::updateItem(qint64 itemId,
                                                               const Row& values) const {
    AuthorizationGuard::require(QStringLiteral("inventory.edit"));
    Outcome outcome;
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        const QString barcode = toText(values.value(QStringLiteral("barcode"))).trimmed();
        if (!barcode.isEmpty()) {
            const Rows owners =
                tx.rawQuery(QStringLiteral("SELECT id,name FROM items "
                                           "WHERE TRIM(COALESCE(barcode,''))=? AND id<>? LIMIT 1"),
                            {barcode, itemId});
            if (!owners.isEmpty()) {
                outcome.barcodeOwner = owners.first();
                return;
            }
        }
        const QStringList columns = tx.columnsOf(QStringLiteral("items"));
        QStringList assignments;
        QVariantList args;
        for (const char* name : {"name", "barcode", "purchase_price", "sale_price",
                                 "pieces_per_carton", "purchase_unit_name", "is_active"}) {
            const QString column = QString::fromLatin1(name);
            if (columns.contains(column) && values.contains(column)) {
                assignments << column + QStringLiteral("=?");
                args << values.value(column);
            }
        }
        if (columns.contains(QStringLiteral("sync_status")))
            assignments << QStringLiteral("sync_status='pending'");
        if (columns.contains(QStringLiteral("sync_error")))
            assignments << QStringLiteral("sync_error=NULL");
        if (columns.contains(QStringLiteral("updated_at")))
            assignments << QStringLiteral("updated_at=CURRENT_TIMESTAMP");
        if (assignments.isEmpty())
            return;
        args << itemId;
        tx.rawUpdate(QStringLiteral("UPDATE items SET ") + assignments.join(QStringLiteral(", ")) +
                         QStringLiteral(" WHERE id=?"),
                     args);
        outcome.written = true;
    });
    return outcome;
}

}  // namespace wexa
