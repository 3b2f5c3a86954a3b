/*
 * Appends a stop for each of the pharmacy page's five tabs and one for the dialog that edits a
 * medicine card. Every stop goes through openPharmacy, which makes sure the sample cards and
 * batches exist, opens the page, switches to the tab and waits for its load where the tab has one.
 * The card dialog takes its values from the first row of the cards tab. The report tab needs one
 * step more, since its analysis is started by hand and waited for separately.
 */
#include "screens/tour/pharmacy_stops.h"

#include "db/app_database.h"
#include "screens/pharmacy/batches_tab.h"
#include "screens/pharmacy/medicine_card_dialog.h"
#include "screens/pharmacy/medicine_cards_tab.h"
#include "screens/pharmacy/pharmacy_alerts_tab.h"
#include "screens/pharmacy/pharmacy_medicines_page.h"
#include "screens/pharmacy/pharmacy_overview_tab.h"
#include "screens/pharmacy/pharmacy_report_tab.h"
#include "ui/busy_button.h"

#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <tuple>

namespace wexa::test {

namespace {

// Cards for the first items and batches around today, so every tab has rows
// and every expiry colour shows.
void addSamplePharmacyData() {
    const auto db = AppDatabase::instance().db();
    // A single batch already in the table skips the whole sample, so the calls from later stops
    // add nothing.
    if (!db.rawQuery(QStringLiteral("SELECT 1 FROM pharmacy_batches LIMIT 1")).isEmpty()) {
        return;
    }
    const Rows items = db.rawQuery(QStringLiteral("SELECT id FROM items ORDER BY id LIMIT 6"));
    const QDate today = QDate::currentDate();
    // Days from today, read with the same index as the statuses below: index 0 is a batch twelve
    // days expired with status ACTIVE, index 2 one that expires today and is quarantined.
    const int offsets[] = {-12, -1, 0, 20, 45, 150, 400};
    const char* statuses[] = {"ACTIVE", "", "QUARANTINED", "ACTIVE", "RECALLED", "ACTIVE", ""};
    for (int i = 0; i < items.size(); ++i) {
        const QVariant item = items[i].value("id");
        // A card that already exists for the item is kept, as OR IGNORE skips a row that breaks a
        // unique key. The prescription flag alternates from item to item, and the reorder point
        // rises from 40 in steps of 10.
        db.rawInsert(
            QStringLiteral("INSERT OR IGNORE INTO pharmacy_drug_profiles (item_id, generic_name, "
                           "strength, dosage_form, requires_prescription, reorder_point, "
                           "units_per_strip, strips_per_box, allow_strip_sale) "
                           "VALUES (?, ?, ?, ?, ?, ?, 10, 3, 1)"),
            {item, QStringLiteral("Amoxicillin"), QStringLiteral("500mg"),
             QStringLiteral("كبسولات"), i % 2, 40 + 10 * i});
        for (int b = 0; b < 2; ++b) {
            // Walks through the seven cases across items, two per item, so four items are enough
            // to meet each one. Item 1 with batch 1 gives 3: no lot number, expiry in 20 days, a
            // quantity of 21 and a unit cost of 4.25. Case 6 has no expiry date, and item 3 with
            // batch 1 starts again at 0.
            const int k = (i * 2 + b) % 7;
            db.insert(
                QStringLiteral("pharmacy_batches"),
                {{"item_id", item},
                 {"lot_number", k == 3 ? QString() : QStringLiteral("LOT-%1%2").arg(i).arg(b)},
                 {"expiry_date",
                  k == 6 ? QVariant() : QVariant(today.addDays(offsets[k]).toString(Qt::ISODate))},
                 {"quantity", 6 + 5 * k},
                 {"unit_cost", 1.25 + k},
                 {"status", statuses[k]},
                 {"company_id", 1}});
        }
    }
}

// Tab must be the class shown at the given index. If they differ, the cast gives null and the wait
// is skipped, yet the page is still returned.
template <class Tab>
PharmacyMedicinesPage* openPharmacy(AppTour& tour, int tab) {
    addSamplePharmacyData();
    auto* page = qobject_cast<PharmacyMedicinesPage*>(
        tour.openShellPage(QStringLiteral("pharmacy"), "wexa::PharmacyMedicinesPage"));
    if (page == nullptr) {
        return nullptr;
    }
    page->tabBar()->setCurrentIndex(tab);
    if (auto* shown = qobject_cast<Tab*>(page->currentTab())) {
        // Decided at compile time, so a tab class without a loading() method can be used here as
        // well and simply is not waited for.
        if constexpr (requires { shown->loading(); }) {
            std::ignore = QTest::qWaitFor([&] { return !shown->loading(); }, 20000);
        }
    }
    tour.settle();
    return page;
}

}  // namespace

void addPharmacyStops(QList<TourStop>& stops) {
    const QList<int> widths{1280, 700};
    stops.append({QStringLiteral("16a_pharmacy_overview"),
                  TourStop::Kind::Window,
                  [](AppTour& tour) -> QWidget* {
                      return openPharmacy<PharmacyOverviewTab>(tour, 0) ? &tour.window : nullptr;
                  },
                  {},
                  true,
                  widths});
    stops.append({QStringLiteral("16b_pharmacy_cards"),
                  TourStop::Kind::Window,
                  [](AppTour& tour) -> QWidget* {
                      return openPharmacy<MedicineCardsTab>(tour, 1) ? &tour.window : nullptr;
                  },
                  {},
                  true,
                  widths});
    stops.append(
        {QStringLiteral("16c_pharmacy_card_edit"),
         TourStop::Kind::Dialog,
         [](AppTour& tour) -> QWidget* {
             PharmacyMedicinesPage* page = openPharmacy<MedicineCardsTab>(tour, 1);
             auto* tab = page ? qobject_cast<MedicineCardsTab*>(page->currentTab()) : nullptr;
             // The dialog is filled from the first row, so an empty list leaves nothing to edit
             // and the stop gives null.
             if (tab == nullptr || tab->model()->rowCount() == 0) {
                 return nullptr;
             }
             return tour.keep(new MedicineCardDialog(
                 CardEditorState::fromRow(tab->model()->lineAt(0).row, false), &tour.window));
         },
         {},
         true,
         widths});
    stops.append({QStringLiteral("16d_pharmacy_batches"),
                  TourStop::Kind::Window,
                  [](AppTour& tour) -> QWidget* {
                      return openPharmacy<BatchesTab>(tour, 2) ? &tour.window : nullptr;
                  },
                  {},
                  true,
                  widths});
    stops.append({QStringLiteral("16e_pharmacy_alerts"),
                  TourStop::Kind::Window,
                  [](AppTour& tour) -> QWidget* {
                      return openPharmacy<PharmacyAlertsTab>(tour, 3) ? &tour.window : nullptr;
                  },
                  {},
                  true,
                  widths});
    stops.append({QStringLiteral("16f_pharmacy_report"),
                  TourStop::Kind::Window,
                  [](AppTour& tour) -> QWidget* {
                      PharmacyMedicinesPage* page = openPharmacy<PharmacyReportTab>(tour, 4);
                      auto* tab =
                          page ? qobject_cast<PharmacyReportTab*>(page->currentTab()) : nullptr;
                      if (tab == nullptr) {
                          return nullptr;
                      }
                      // openPharmacy has only opened the tab. The analysis starts here, and its
                      // button stays busy until it is over, which makes the button the sign to
                      // wait for.
                      tab->analyze();
                      std::ignore =
                          QTest::qWaitFor([&] { return !tab->analyzeButton()->isBusy(); }, 20000);
                      // The settling inside openPharmacy came before the analysis, so the window
                      // is settled again with the results in it.
                      tour.settle();
                      return &tour.window;
                  },
                  {},
                  true,
                  widths});
}

}  // namespace wexa::test
