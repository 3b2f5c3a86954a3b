#pragma once

#include "db/newest_load.h"
#include "support/row.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace wexa {

class AppUser;

// One batch as the table shows it, its texts made once per load.
struct BatchLine {
    qint64 id = 0;
    QString name;
    QString lot;
    QString expiry;
    QString days;
    QString quantity;
    QString cost;
    QString status;
    bool expired = false;
    Row row;
};

// The batches tab: every branch's batches, earliest expiry first, with their
// days left judged by the batch layer's local day, and the status change.
class BatchesLogic {
public:
    static constexpr int kLimit = 1000;

    // ALL, then the status codes.
    static QStringList filterCodes();
    // Safe on a worker. `status` ALL lists every batch; ACTIVE includes those
    // stored with an empty status.
    static Rows load(const QString& search, const QString& status, int limit = kLimit);
    static BatchLine line(const Row& row);
    static std::vector<BatchLine> lines(const Rows& rows);
    // The lines read on a worker; only the newest request reaches `show` or
    // `fail` (the failure's sentence).
    void reload(const QString& search, const QString& status,
                std::function<void(const std::vector<BatchLine>&)> show,
                std::function<void(const QString&)> fail);

    // The dialog's title for the batch: its lot number, else "#" and its id.
    static QString statusDialogTitle(const Row& row);
    // The refusal shown before the dialog opens, empty when allowed.
    static QString refusal(const AppUser& user);
    // Through the batch status service; false when nothing changed.
    static bool changeStatus(qint64 batchId, const QString& status);

private:
    NewestLoad _load{QStringLiteral("batches")};
};

}  // namespace wexa
