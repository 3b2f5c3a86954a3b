#pragma once

#include "support/row.h"

#include <QList>
#include <QString>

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
    static ExpiryAlertCard expiryCard(const Row& row);
    static LowStockAlertCard lowStockCard(const Row& row);

    // Reads the 90-day alerts and the shortages and writes the report; safe
    // on a worker. `pharmacyName` is the bound pharmacy's, read beforehand
    // on the screen's thread.
    static QString analyze(const QString& pharmacyName = {});
    static QString report(const Rows& expiry, const Rows& lowStock,
                          const QString& pharmacyName = {});
    // A title that names the pharmacy: the fixed name is replaced by the
    // given one, and kept when none is given.
    static QString ownTitle(const QString& fixedTitle, const QString& pharmacyName);
};

}  // namespace wexa
