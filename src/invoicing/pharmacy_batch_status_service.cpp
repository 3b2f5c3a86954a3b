#include "invoicing/pharmacy_batch_status_service.h"

#include "access/authorization_guard.h"
#include "db/app_database.h"
#include "db/sql_executor.h"
#include "invoicing/pharmacy_inventory_texts.h"
#include "support/errors.h"
#include "support/values.h"

namespace wexa {

PharmacyBatchStatusService& PharmacyBatchStatusService::instance() {
    static PharmacyBatchStatusService service;
    return service;
}

const QStringList& PharmacyBatchStatusService::statusCodes() {
    static const QStringList codes{"ACTIVE", "QUARANTINED", "RECALLED", "DAMAGED", "BLOCKED"};
    return codes;
}

bool PharmacyBatchStatusService::setStatus(qint64 batchId, const QString& status) const {
    AuthorizationGuard::require(QStringLiteral("pharmacy.edit"));
    if (!statusCodes().contains(status)) {
        throw ArgumentError(QStringLiteral("Unknown batch status: ") + status);
    }
    return AppDatabase::instance().db().transaction([&](Transaction& tx) {
        const Rows found =
            tx.rawQuery("SELECT status FROM pharmacy_batches WHERE id=? LIMIT 1", {batchId});
        if (found.isEmpty()) {
            throw UserError(pharmacy_inventory_text::kBatchNotFound);
        }
        return tx.updateIfChanged(
                   QStringLiteral("pharmacy_batches"), Row{{"status", status}},
                   QStringLiteral("id=?"), {batchId},
                   QStringLiteral("updated_at=CURRENT_TIMESTAMP, sync_status='pending', "
                                  "sync_error=NULL")) > 0;
    });
}

}  // namespace wexa
