/*
 * Turns the inventory service's expiry and low-stock rows into alert cards and a plain-text
 * report. loadAlerts() and analyze() read the rows, each with its own range of days for expiry,
 * and run as background jobs started by reload() and writeReport(). The card functions and
 * report() then only format what they are given. Both sides judge expiry by days_left: below 0 is
 * expired, and up to kSoonDays is soon.
 */
#include "screens/pharmacy/pharmacy_alerts_logic.h"

#include "invoicing/pharmacy_inventory_service.h"
#include "screens/pharmacy/pharmacy_texts.h"
#include "screens/pharmacy/pharmacy_values.h"
#include "support/values.h"
#include "ui/ui_texts.h"

namespace wexa {

using namespace pharmacy_text;

PharmacyAlertsData PharmacyAlertsLogic::loadAlerts() {
    auto& inventory = PharmacyInventoryService::instance();
    return {inventory.expiryAlerts(kAlertDays), inventory.lowStockAlerts()};
}

void PharmacyAlertsLogic::reload(std::function<void(const PharmacyAlertsData&)> show,
                                 std::function<void(const QString&)> fail) {
    _load.run([] { return loadAlerts(); }, std::move(show), std::move(fail));
}

void PharmacyAlertsLogic::writeReport(const QString& pharmacyName,
                                      std::function<void(const QString&)> done,
                                      std::function<void(const QString&)> fail) {
    // A separate loader from the one in reload(), so writing a report does not displace a refresh
    // of the alerts. The name is copied into the job because it runs after this call returns.
    _reportLoad.run([pharmacyName] { return analyze(pharmacyName); }, std::move(done),
                    std::move(fail));
}

ExpiryAlertCard PharmacyAlertsLogic::expiryCard(const Row& row) {
    const qint64 days = pharmacy::intOf(row.value("days_left"));
    ExpiryAlertCard card;
    // An item with 0 days left is not yet expired; it counts as expired from -1 on.
    card.expired = days < 0;
    card.icon = card.expired ? "dangerous" : "schedule";
    // The red, amber and blue steps follow the report's limits: exactly kSoonDays is still amber,
    // one day more is blue.
    card.colour = card.expired ? "#DC2626" : (days > kSoonDays ? "#2563EB" : "#D97706");
    card.title =
        kAlertTitle.arg(toText(row.value("name")), pharmacy::text(row.value("lot_number"), kNone));
    card.subtitle = kAlertSubtitle.arg(toText(row.value("expiry_date")),
                                       pharmacy::money(row.value("quantity")));
    // The sign is dropped for expired items, so -3 is shown as 3 days in the expired wording.
    card.trailing = card.expired ? kExpiredDays.arg(QString::number(-days))
                                 : kLeftDays.arg(QString::number(days));
    return card;
}

LowStockAlertCard PharmacyAlertsLogic::lowStockCard(const Row& row) {
    return {toText(row.value("name")), kSellable.arg(pharmacy::money(row.value("sellable_qty"))),
            kReorderPoint.arg(pharmacy::money(row.value("reorder_point")))};
}

// Reads the service afresh instead of reusing the alerts on screen, since the report covers
// kReportDays and not kAlertDays.
QString PharmacyAlertsLogic::analyze(const QString& pharmacyName) {
    auto& inventory = PharmacyInventoryService::instance();
    return report(inventory.expiryAlerts(kReportDays), inventory.lowStockAlerts(), pharmacyName);
}

// Swaps the standard name at the start of a title for the pharmacy's own. If kPharmacyName were
// "Pharmacy", the title "Pharmacy report" with the name " Nour " would become "Nour report". A
// blank name, or a title that starts otherwise, leaves the title unchanged.
QString PharmacyAlertsLogic::ownTitle(const QString& fixedTitle, const QString& pharmacyName) {
    const QString own = pharmacyName.trimmed();
    if (own.isEmpty() || !fixedTitle.startsWith(ui_text::kPharmacyName))
        return fixedTitle;
    return own + fixedTitle.mid(ui_text::kPharmacyName.size());
}

QString PharmacyAlertsLogic::report(const Rows& expiry, const Rows& lowStock,
                                    const QString& pharmacyName) {
    Rows expired;
    Rows soon;
    // Splits the rows in the order received. Those with more than kSoonDays left go to neither
    // list, so they are not counted in the report.
    for (const Row& row : expiry) {
        const qint64 days = pharmacy::intOf(row.value("days_left"));
        if (days < 0) {
            expired << row;
        } else if (days <= kSoonDays) {
            soon << row;
        }
    }
    const QString end = QStringLiteral("\n");
    const auto two = [](const QVariant& value) { return pharmacy::money(value); };
    QString text = ownTitle(kReportTitle, pharmacyName) + end + QString(44, QLatin1Char('-')) + end;
    // The counts cover the full lists, while each section below stops at kReportListLength lines.
    // With a length of 10 and 12 expired items, the count says 12 and 10 are listed.
    text += kReportExpiredCount.arg(QString::number(expired.size())) + end;
    text += kReportSoonCount.arg(QString::number(soon.size())) + end;
    text += kReportLowCount.arg(QString::number(lowStock.size())) + end;
    // An empty group loses its heading as well as its lines, though its count of 0 still stands
    // above.
    if (!expired.isEmpty()) {
        text += end + kPriority1 + end;
        for (const Row& row : expired.mid(0, kReportListLength)) {
            text += kReportExpiredLine.arg(toText(row.value("name")),
                                           pharmacy::text(row.value("lot_number"), kNone),
                                           two(row.value("quantity"))) +
                    end;
        }
    }
    if (!soon.isEmpty()) {
        text += end + kPriority2 + end;
        for (const Row& row : soon.mid(0, kReportListLength)) {
            text += kReportSoonLine.arg(toText(row.value("name")), toText(row.value("days_left")),
                                        two(row.value("quantity"))) +
                    end;
        }
    }
    if (!lowStock.isEmpty()) {
        text += end + kPriority3 + end;
        for (const Row& row : lowStock.mid(0, kReportListLength)) {
            text += kReportLowLine.arg(toText(row.value("name")), two(row.value("sellable_qty")),
                                       two(row.value("reorder_point"))) +
                    end;
        }
    }
    text += end + kReportClosing + end;
    return text;
}

}  // namespace wexa
