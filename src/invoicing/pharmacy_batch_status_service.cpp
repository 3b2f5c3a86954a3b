/*
 * Changes the status of one pharmacy batch after checking permission, status code, branch and
 * company, in that order. The row checks and the update share one transaction, and each failed
 * check throws before anything is written.
 */
#include "invoicing/pharmacy_batch_status_service.h"

#include "access/authorization_guard.h"
#include "context/app_settings_service.h"
#include "context/branch_context_service.h"
#include "db/app_database.h"
#include "db/sql_executor.h"
#include "invoicing/pharmacy_inventory_texts.h"
#include "records/records_texts.h"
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
    // The comparison is exact and case-sensitive, so "active" is refused.
    if (!statusCodes().contains(status)) {
        throw ArgumentError(QStringLiteral("Unknown batch status: ") + status);
    }
    return AppDatabase::instance().db().transaction([&](Transaction& tx) {
        // A batch without a company counts as belonging to company 1, so it is "own" only when the
        // current company id is 1.
        const Rows found = tx.rawQuery(
            "SELECT branch_id, (company_id=?1 OR (company_id IS NULL AND ?1=1)) AS own "
            "FROM pharmacy_batches WHERE id=?2 LIMIT 1",
            {AppSettingsService::instance().getCurrentContext().companyId, batchId});
        if (found.isEmpty()) {
            throw UserError(pharmacy_inventory_text::kBatchNotFound);
        }
        // The batches tab lists the current branch's batches of the current
        // company; a batch of another is not this counter's to change.
        if (toText(found.first().value("branch_id")) !=
            BranchContextService::currentBranchIdTx(tx)) {
            throw UserError(records_text::kOtherBranchRow);
        }
        if (toInt(found.first().value("own")) == 0) {
            throw UserError(records_text::kOtherCompanyRow);
        }
        // The status travels with a new timestamp, a pending sync state and a cleared sync error.
        // The result is true when updateIfChanged() returns more than 0.
        return tx.updateIfChanged(
                   QStringLiteral("pharmacy_batches"), Row{{"status", status}},
                   QStringLiteral("id=?"), {batchId},
                   QStringLiteral("updated_at=CURRENT_TIMESTAMP, sync_status='pending', "
                                  "sync_error=NULL")) > 0;
    });
}

}  // namespace wexa
