/*
 * Gathers the figures of the stock overview and turns them into display text. load() runs one
 * summary query and asks the inventory service for two alert lists; reload() does the same through
 * the loader, which hands on the newest result. The tab then passes the parts of that result to
 * tiles(), expiringLines() and shortageLines(), which read no database.
 */
#include "screens/pharmacy/pharmacy_overview_logic.h"

#include "db/app_database.h"
#include "invoicing/pharmacy_inventory_service.h"
#include "screens/pharmacy/pharmacy_texts.h"
#include "screens/pharmacy/pharmacy_values.h"
#include "support/money.h"
#include "support/time_text.h"
#include "support/values.h"

namespace wexa {

using namespace pharmacy_text;

// Batches whose quantity is not above the stock tolerance are left out of the batch counts and the
// value. BETWEEN includes both ends: a batch that expires today is near expiry, not expired, day
// 90 still counts as near, and day 91 does not.
PharmacyOverviewData PharmacyOverviewLogic::load() {
    auto& inventory = PharmacyInventoryService::instance();
    const QDate today = inventory.today();
    // A batch without an expiry date (NULL or empty) is live, never expired.
    const Rows summary = AppDatabase::instance().rawQuery(
        "SELECT (SELECT COUNT(*) FROM pharmacy_drug_profiles) AS drug_count, "
        "(SELECT COUNT(*) FROM pharmacy_batches WHERE quantity>" WEXA_SQL_STOCK_TOLERANCE
        ") AS live_batches, "
        "(SELECT COUNT(*) FROM pharmacy_batches WHERE quantity>" WEXA_SQL_STOCK_TOLERANCE
        " AND expiry_date<>'' AND expiry_date<?1) AS expired_batches, "
        "(SELECT COUNT(*) FROM pharmacy_batches WHERE quantity>" WEXA_SQL_STOCK_TOLERANCE
        " AND expiry_date BETWEEN ?1 AND ?2) AS near_expiry, "
        "(SELECT COALESCE(SUM(quantity*unit_cost),0) FROM pharmacy_batches "
        "WHERE quantity>" WEXA_SQL_STOCK_TOLERANCE ") AS batch_value",
        {dateText(today), dateText(today.addDays(kNearExpiryDays))});
    PharmacyOverviewData data;
    // value(0) gives an empty row instead of failing if the query returned none.
    data.summary = summary.value(0);
    // The cut shortens the list, not the count, so the tile can say 20 while 8 lines are shown.
    data.expiring = inventory.expiryAlerts(kNearExpiryDays).mid(0, kListLength);
    data.shortages = inventory.lowStockAlerts().mid(0, kListLength);
    return data;
}

void PharmacyOverviewLogic::reload(std::function<void(const PharmacyOverviewData&)> show,
                                   std::function<void(const QString&)> fail) {
    // The lambda captures nothing, so the read does not touch this object while it runs.
    _load.run([] { return load(); }, std::move(show), std::move(fail));
}

QList<PharmacyTile> PharmacyOverviewLogic::tiles(const Row& summary) {
    const auto count = [&](const char* key) {
        return QString::number(pharmacy::intOf(summary.value(key)));
    };
    return {
        {kTileDrugs, count("drug_count"), "#2563EB", "medication"},
        {kTileLiveBatches, count("live_batches"), "#0F766E", "inventory_2"},
        {kTileNearExpiry, count("near_expiry"), "#D97706", "schedule"},
        {kTileExpired, count("expired_batches"), "#DC2626", "dangerous"},
        {kTileValue, pharmacy::money(summary.value("batch_value")), "#7C3AED", "payments"},
    };
}

QStringList PharmacyOverviewLogic::expiringLines(const Rows& expiring) {
    QStringList lines;
    for (const Row& row : expiring) {
        // The arg call with several texts fills the places in one pass, so a medicine name that
        // contains "%2" is not filled in again.
        lines << kExpiringLine.arg(toText(row.value("name")),
                                   pharmacy::text(row.value("lot_number"), kNoLotNumber),
                                   toText(row.value("expiry_date")), toText(row.value("quantity")));
    }
    return lines;
}

QStringList PharmacyOverviewLogic::shortageLines(const Rows& shortages) {
    QStringList lines;
    for (const Row& row : shortages) {
        // Both quantities go through the money format, unlike the quantity in the expiring line,
        // which is plain text.
        lines << kShortageLine.arg(toText(row.value("name")),
                                   pharmacy::money(row.value("sellable_qty")),
                                   pharmacy::money(row.value("reorder_point")));
    }
    return lines;
}

}  // namespace wexa
