/*
 * Reads pharmacy batches with their item names from the database and turns each row into display
 * texts. reload() chains load() and lines() on a worker through the newest-load guard, so the
 * caller receives finished lines. The same rules are applied in the query and in the texts: a
 * blank status counts as ACTIVE, and a batch without an expiry date has no days left.
 */
#include "screens/pharmacy/batches_logic.h"

#include "access/app_user.h"
#include "db/app_database.h"
#include "invoicing/pharmacy_batch_status_service.h"
#include "invoicing/pharmacy_inventory_service.h"
#include "screens/pharmacy/pharmacy_texts.h"
#include "screens/pharmacy/pharmacy_values.h"
#include "support/values.h"

namespace wexa {

using namespace pharmacy_text;

QStringList BatchesLogic::filterCodes() {
    // ALL has to stay first, because the status dialog drops the first entry to offer real
    // statuses only.
    return QStringList{QStringLiteral("ALL")} + PharmacyBatchStatusService::statusCodes();
}

Rows BatchesLogic::load(const QString& search, const QString& status, int limit) {
    // A search for "amox" becomes "%amox%" and matches anywhere in the name or lot; an empty
    // search becomes "%%", which matches any name.
    const QString pattern = QLatin1Char('%') + search.trimmed() + QLatin1Char('%');
    const QString today = PharmacyInventoryService::instance().todayText();
    // The placeholders are numbered so that one pattern serves both LIKE tests. The brackets
    // around the OR keep the status condition added below applying to both sides.
    QString sql = QStringLiteral(
        "SELECT b.*, i.name, CAST(julianday(b.expiry_date)-julianday(?1) AS INTEGER) AS days_left "
        "FROM pharmacy_batches b JOIN items i ON i.id=b.item_id "
        "WHERE (i.name LIKE ?2 OR COALESCE(b.lot_number,'') LIKE ?2)");
    QVariantList values{today, pattern};
    const QString filter = status.trimmed().isEmpty() ? QStringLiteral("ALL") : status;
    if (filter != QLatin1String("ALL")) {
        // An empty status is an active batch, here as in the table.
        sql += QStringLiteral(" AND COALESCE(NULLIF(TRIM(b.status),''),'ACTIVE')=?3");
        // Bound only together with the ?3 added above, so the number of values matches the
        // placeholders.
        values << filter;
    }
    // Undated batches go last; without the CASE, SQLite would sort NULL and empty dates before
    // real ones.
    sql += QStringLiteral(
               " ORDER BY CASE WHEN b.expiry_date IS NULL OR b.expiry_date='' THEN 1 ELSE 0 END, "
               "b.expiry_date, i.name LIMIT ") +
           QString::number(limit);
    return AppDatabase::instance().rawQuery(sql, values);
}

BatchLine BatchesLogic::line(const Row& row) {
    BatchLine line;
    line.id = pharmacy::intOf(row.value("id"));
    line.name = toText(row.value("name"));
    line.lot = pharmacy::text(row.value("lot_number"), kNone);
    const QString expiry = pharmacy::text(row.value("expiry_date"));
    line.expiry = expiry.isEmpty() ? kNone : expiry;
    const qint64 days = pharmacy::intOf(row.value("days_left"));
    line.days = expiry.isEmpty() ? kNone : QString::number(days);
    // The expiry day itself gives 0 and is not expired; the day after gives -1 and is. The empty
    // check keeps undated batches out.
    line.expired = !expiry.isEmpty() && days < 0;
    line.quantity = pharmacy::money(row.value("quantity"));
    line.cost = pharmacy::money(row.value("unit_cost"));
    line.status = pharmacy::text(row.value("status"), QStringLiteral("ACTIVE"));
    line.row = row;
    return line;
}

std::vector<BatchLine> BatchesLogic::lines(const Rows& rows) {
    std::vector<BatchLine> result;
    result.reserve(static_cast<size_t>(rows.size()));
    for (const Row& row : rows) {
        result.push_back(line(row));
    }
    return result;
}

void BatchesLogic::reload(const QString& search, const QString& status,
                          std::function<void(const std::vector<BatchLine>&)> show,
                          std::function<void(const QString&)> fail) {
    // Search and status are captured by value because the read runs later, and the static calls
    // use nothing of this object on the worker.
    _load.run([search, status] { return lines(load(search, status)); }, std::move(show),
              std::move(fail));
}

QString BatchesLogic::statusDialogTitle(const Row& row) {
    return kStatusDialogTitle.arg(
        pharmacy::text(row.value("lot_number"), kHash + toText(row.value("id"))));
}

QString BatchesLogic::refusal(const AppUser& user) {
    return user.hasPermission(QStringLiteral("pharmacy.edit")) ? QString() : kNoStatusPermission;
}

bool BatchesLogic::changeStatus(qint64 batchId, const QString& status) {
    return PharmacyBatchStatusService::instance().setStatus(batchId, status);
}

}  // namespace wexa
