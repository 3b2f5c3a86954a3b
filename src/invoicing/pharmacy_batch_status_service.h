#pragma once

#include <QString>
#include <QStringList>

namespace wexa {

// The status of a stock batch, the one column of pharmacy_batches a person
// changes by hand; the quantities belong to the invoice saves. Stateless.
class PharmacyBatchStatusService {
public:
    static PharmacyBatchStatusService& instance();

    // ACTIVE, QUARANTINED, RECALLED, DAMAGED, BLOCKED, in the order offered.
    static const QStringList& statusCodes();

    // Sets the batch's status and marks the row for the next synchronisation.
    // Requires pharmacy.edit of the signed-in user. A status equal to the
    // stored one writes nothing (a synced row must not turn pending for no
    // change); false then, true when the row changed. An unknown code is an
    // ArgumentError, a missing batch a UserError.
    bool setStatus(qint64 batchId, const QString& status) const;

private:
    PharmacyBatchStatusService() = default;
};

}  // namespace wexa
