#pragma once

#include "db/newest_load.h"
#include "support/row.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace wexa {

// What the stock overview shows: counts over every branch, the lists of the
// current branch.
struct PharmacyOverviewData {
    Row summary;
    Rows expiring;   // at most 8 expiry alerts within 90 days
    Rows shortages;  // at most 8 items at or under their reorder point
};

struct PharmacyTile {
    QString label;
    QString value;
    QString colour;  // #RRGGBB
    QString icon;
};

class PharmacyOverviewLogic {
public:
    static constexpr int kListLength = 8;
    static constexpr int kNearExpiryDays = 90;

    // Reads the summary over all branches and the current branch's alerts;
    // safe on a worker. Expiry is judged by the batch layer's local day.
    static PharmacyOverviewData load();
    // Reads on a worker; only the newest request reaches `show` (the data) or
    // `fail` (the failure's sentence).
    void reload(std::function<void(const PharmacyOverviewData&)> show,
                std::function<void(const QString&)> fail);
    static QList<PharmacyTile> tiles(const Row& summary);
    static QStringList expiringLines(const Rows& expiring);
    static QStringList shortageLines(const Rows& shortages);

private:
    NewestLoad _load{QStringLiteral("pharmacy overview")};
};

}  // namespace wexa
