#pragma once

#include "db/newest_load.h"
#include "support/row.h"

#include <QList>
#include <QString>

#include <functional>

namespace wexa {

// One expiry alert as the alerts tab shows it.
struct ExpiryAlertCard {
    bool expired = false;
    QString colour;  // red expired, amber within 30 days, blue later
    QString icon;
    QString title;
    QString subtitle;
    QString trailing;
};

struct LowStockAlertCard {
    QString title;
    QString subtitle;
    QString trailing;
};

struct PharmacyAlertsData {
    Rows expiry;
    Rows lowStock;
};

// The alerts tab and the stock report tab: both read the current branch's
// alerts from the batch layer and write nothing.
class PharmacyAlertsLogic {
public:
    static constexpr int kAlertDays = 180;
    static constexpr int kReportDays = 90;
    static constexpr int kSoonDays = 30;
    static constexpr int kReportListLength = 8;

    // Safe on a worker.
    static PharmacyAlertsData loadAlerts();
    // Reads the alerts on a worker; only the newest request reaches `show`
    // or `fail` (the failure's sentence).
    void reload(std::function<void(const PharmacyAlertsData&)> show,
                std::function<void(const QString&)> fail);
    static ExpiryAlertCard expiryCard(const Row& row);
    static LowStockAlertCard lowStockCard(const Row& row);

    // Reads the 90-day alerts and the shortages and writes the report; safe
    // on a worker. `pharmacyName` is the bound pharmacy's, read beforehand
    // on the screen's thread.
    static QString analyze(const QString& pharmacyName = {});
    // analyze on a worker: `done` gets the report, `fail` the failure's sentence.
    void writeReport(const QString& pharmacyName, std::function<void(const QString&)> done,
                     std::function<void(const QString&)> fail);
    static QString report(const Rows& expiry, const Rows& lowStock,
                          const QString& pharmacyName = {});
    // A title that names the pharmacy: the fixed name is replaced by the
    // given one, and kept when none is given.
    static QString ownTitle(const QString& fixedTitle, const QString& pharmacyName);

private:
    NewestLoad _load{QStringLiteral("pharmacy alerts")};
    NewestLoad _reportLoad{QStringLiteral("pharmacy stock report")};
};

}  // namespace wexa
