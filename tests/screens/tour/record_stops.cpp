/*
 * Appends stops for three record pages, customers, suppliers and employees, which are all shown by
 * the same page class and told apart by their page id. The customers stop also inserts the sample
 * suppliers and employees, so it has to run before the two stops that list them. openRecords opens
 * a page and waits for its rows, and the customers stop then selects the first record.
 */
#include "screens/tour/record_stops.h"

#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "screens/entities/official_entity_crud_page.h"
#include "screens/shell/main_shell.h"

#include <QTableView>
#include <QTest>

#include <tuple>

namespace wexa::test {

namespace {

// Inserts without looking for existing rows, so each call adds the six records again. That is why
// only the first stop calls it. No customers are added here; that page shows those already in the
// database.
void addSampleParties() {
    const auto& repository = GenericRepository::instance();
    const TableDefinition& suppliers = TableRegistry::byName(QStringLiteral("suppliers"));
    const QList<std::pair<QString, QString>> companies = {
        {QStringLiteral("شركة الدواء المتحدة"), QStringLiteral("0114567890")},
        {QStringLiteral("مستودع الشفاء الطبي"), QStringLiteral("0126543210")},
        {QStringLiteral("مؤسسة النخبة للمستلزمات"), QStringLiteral("0137778899")},
    };
    for (const auto& [name, phone] : companies) {
        repository.insert(suppliers,
                          Row{{QStringLiteral("name"), name}, {QStringLiteral("phone"), phone}});
    }
    const TableDefinition& employees = TableRegistry::byName(QStringLiteral("employees"));
    const QList<std::tuple<QString, QString, double>> staff = {
        {QStringLiteral("سارة أحمد"), QStringLiteral("صيدلانية"), 6500},
        {QStringLiteral("خالد يوسف"), QStringLiteral("محاسب"), 5200},
        {QStringLiteral("ليلى محمود"), QStringLiteral("مساعدة صيدلي"), 4100},
    };
    // The staff differ in name, job and salary but share one phone number.
    for (const auto& [name, job, salary] : staff) {
        repository.insert(employees, Row{{QStringLiteral("name"), name},
                                         {QStringLiteral("phone"), QStringLiteral("0550001122")},
                                         {QStringLiteral("job_title"), job},
                                         {QStringLiteral("salary"), salary}});
    }
}

// Gives null when the page does not open or is of another class. The page id alone decides which
// table's records are shown.
OfficialEntityCrudPage* openRecords(AppTour& tour, const QString& pageId) {
    auto* page = qobject_cast<OfficialEntityCrudPage*>(
        tour.openShellPage(pageId, "wexa::OfficialEntityCrudPage"));
    if (page == nullptr) {
        return nullptr;
    }
    // The first load runs after the page is opened, so the rows are waited for before anything is
    // selected or looked at. After 20 seconds the stop goes on with what is there.
    std::ignore = QTest::qWaitFor([&] { return !page->logic().loading(); }, 20000);
    tour.settle();
    return page;
}

}  // namespace

void addRecordStops(QList<TourStop>& stops) {
    const QList<int> widths{1280, 700};
    stops.append({QStringLiteral("10w_records_customers"),
                  TourStop::Kind::Window,
                  [](AppTour& tour) -> QWidget* {
                      addSampleParties();
                      OfficialEntityCrudPage* page = openRecords(tour, QStringLiteral("customers"));
                      if (page == nullptr) {
                          return nullptr;
                      }
                      // Selecting comes after the load, when there are rows to select, and changes
                      // the page once more, hence the second settling.
                      page->selectRecord(0);
                      tour.settle();
                      return &tour.window;
                  },
                  {},
                  true,
                  widths});
    stops.append({QStringLiteral("10x_records_suppliers"),
                  TourStop::Kind::Window,
                  [](AppTour& tour) -> QWidget* {
                      // Adds nothing itself: the sample suppliers come from the customers stop
                      // before it, as do the employees of the next stop.
                      return openRecords(tour, QStringLiteral("suppliers")) ? &tour.window
                                                                            : nullptr;
                  },
                  {},
                  true,
                  widths});
    stops.append({QStringLiteral("10y_records_employees"),
                  TourStop::Kind::Window,
                  [](AppTour& tour) -> QWidget* {
                      return openRecords(tour, QStringLiteral("employees")) ? &tour.window
                                                                            : nullptr;
                  },
                  {},
                  true,
                  widths});
}

}  // namespace wexa::test
