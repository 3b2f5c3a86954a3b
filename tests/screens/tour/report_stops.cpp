/*
 * Builds the tour stops for the reports section of the finance hub: one window stop per tab, then
 * a dialog stop for the column chooser. The stops share the application database. The first tab's
 * stop writes the sample rows when it runs, and the stops after it read what it left there, so the
 * order in which they are appended matters. Each stop goes through the same helper, which opens
 * the hub, picks the section and tab and waits for loading to end before the tour gets its widget.
 */
#include "screens/tour/report_stops.h"

#include "db/app_database.h"
#include "screens/accounting/accounting_center_page.h"
#include "screens/reports/column_chooser_dialog.h"
#include "screens/reports/official_reports_page.h"
#include "screens/reports/report_table_card.h"

#include <QTest>

#include <tuple>

namespace wexa::test {

namespace {

// A month of documents and journal lines, so every report tab has rows.
void addSampleReportData() {
    const auto db = AppDatabase::instance().db();
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    const Rows items = db.rawQuery(QStringLiteral("SELECT id FROM items ORDER BY id LIMIT 6"));
    const Rows customers =
        db.rawQuery(QStringLiteral("SELECT id FROM customers ORDER BY id LIMIT 3"));
    // The loop stops at today, so no document is dated in the future: on the 5th it writes five
    // days, and from the 12th onwards it writes twelve.
    for (int day = 0; day < std::min(today.day(), 12); ++day) {
        const QString date = first.addDays(day).toString(Qt::ISODate);
        // Totals cycle through 120, 155, 190, 225 and 260. The parts of a sale add up to its
        // total: for 120 that is 100 cash, 10 bank and 10 due.
        const double total = 120 + 35 * (day % 5);
        db.insert(QStringLiteral("sales_invoices"), {{"date", date},
                                                     {"total", total},
                                                     {"cash", total - 20},
                                                     {"bank", 10},
                                                     {"account_due", 10},
                                                     {"is_posted", 1}});
        // A purchase is twice the day's sale, half paid in cash and half left due, so 120 gives
        // 240 as 120 and 120.
        db.insert(QStringLiteral("purchase_invoices"), {{"date", date},
                                                        {"total", 2 * total},
                                                        {"cash", total},
                                                        {"account_due", total},
                                                        {"is_posted", 1}});
        // Returns fall on day offsets 1, 5 and 9, so a run on the first of the month writes none.
        if (day % 4 == 1) {
            db.insert(QStringLiteral("sales_returns"),
                      {{"date", date}, {"total", 25}, {"refund_cash", 25}, {"is_posted", 1}});
        }
        // Items take turns between IN and OUT by day and position. On day 0 the items at positions
        // 0 and 3 go in, with quantities 3 and 6, and the others go out.
        for (int i = 0; i < items.size(); ++i) {
            db.insert(QStringLiteral("inventory_movements"),
                      {{"item_id", items[i].value("id")},
                       {"quantity", 3 + i + day},
                       {"movement_type", (day + i) % 3 == 0 ? "IN" : "OUT"},
                       {"date", date},
                       {"is_posted", 1}});
        }
    }
    const qint64 receivable =
        db.insert(QStringLiteral("accounts"),
                  {{"name", QStringLiteral("ذمم الزبائن")}, {"type", "ASSET"}, {"code", "1201"}});
    // Up to three customers are linked to the one receivable account, so the journal lines below
    // all land on an account that belongs to customers.
    for (int i = 0; i < customers.size(); ++i) {
        db.insert(QStringLiteral("entity_accounts"), {{"entity_type", "CUSTOMER"},
                                                      {"entity_id", customers[i].value("id")},
                                                      {"account_id", receivable},
                                                      {"company_id", 1}});
    }
    // Six entries are written whatever the date, and the remainder keeps them within the days
    // already past: on the 4th the offsets run 0, 1, 2, 3, 0, 1.
    for (int day = 0; day < 6; ++day) {
        const qint64 entry =
            db.insert(QStringLiteral("journal_entries"),
                      {{"date", first.addDays(day % today.day()).toString(Qt::ISODate)},
                       {"description", QStringLiteral("فاتورة بيع آجلة")},
                       {"reference_type", "SALE"},
                       {"reference_id", 100 + day},
                       {"is_posted", 1},
                       {"company_id", 1},
                       {"fiscal_year_id", 1}});
        db.insert(QStringLiteral("journal_lines"), {{"journal_entry_id", entry},
                                                    {"account_id", receivable},
                                                    {"debit", 40 + day},
                                                    {"credit", 0},
                                                    {"company_id", 1},
                                                    {"fiscal_year_id", 1}});
    }
}

// Returns null when the hub or its reports section cannot be opened, so callers must check before
// using the page.
OfficialReportsPage* openReports(AppTour& tour, int tab) {
    auto* hub = qobject_cast<AccountingCenterPage*>(
        tour.openShellPage(QStringLiteral("accounting_center"), "wexa::AccountingCenterPage"));
    auto* page =
        hub ? qobject_cast<OfficialReportsPage*>(hub->selectSectionByKey(QStringLiteral("reports")))
            : nullptr;
    if (page == nullptr) {
        return nullptr;
    }
    page->tabs()->setCurrentIndex(tab);
    // The tab's list and its details load separately, so both flags must clear. The result is
    // ignored: after 20 seconds the stop goes on with whatever is shown.
    std::ignore = QTest::qWaitFor(
        [&] { return !page->logic().loading() && !page->logic().detailLoading(); }, 20000);
    tour.settle();
    return page;
}

}  // namespace

void addReportStops(QList<TourStop>& stops) {
    const QStringList names{
        QStringLiteral("10r_reports_sales"), QStringLiteral("10s_reports_purchases"),
        QStringLiteral("10t_reports_inventory"), QStringLiteral("10u_reports_details")};
    // The position in the list of names is also the tab index, so the names must stay in the order
    // of the page's tabs.
    for (int tab = 0; tab < names.size(); ++tab) {
        stops.append({names[tab],
                      TourStop::Kind::Window,
                      [tab](AppTour& tour) -> QWidget* {
                          // There is no guard against repeats: every run of this stop adds another
                          // set of rows.
                          if (tab == 0) {
                              addSampleReportData();
                          }
                          return openReports(tour, tab) ? &tour.window : nullptr;
                      },
                      {},
                      true,
                      {1280, 700}});
    }
    stops.append({QStringLiteral("10v_reports_columns"), TourStop::Kind::Dialog,
                  [](AppTour& tour) -> QWidget* {
                      OfficialReportsPage* page = openReports(tour, 0);
                      if (page == nullptr) {
                          return nullptr;
                      }
                      ReportTableCard* card = page->salesCard();
                      // The card's title and headers go both to the dialog and to the lookup of
                      // visible columns, so the ticks match the columns listed.
                      return tour.keep(new ColumnChooserDialog(
                          card->title(), card->headers(),
                          page->logic().columnChoices().visibleSet(card->title(), card->headers()),
                          &tour.window));
                  }});
}

}  // namespace wexa::test
