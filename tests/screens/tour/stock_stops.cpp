/*
 * Builds the tour stops for the stores and stock screen: one for each of its four tabs and two for
 * the preview of an item import. The tab stops open the page, switch tab and wait for a table to
 * load. The import stops skip the file choice: they analyse a workbook built in memory and hand
 * the result straight to the import page. The sample rows take names from the items table, so that
 * table should hold at least two items for the matched and close rows to mean anything.
 */
#include "screens/tour/stock_stops.h"

#include "catalogue/import_grid.h"
#include "catalogue/item_excel_import_service.h"
#include "db/app_database.h"
#include "screens/shell/generic_table_page.h"
#include "screens/stock/inventory_management_page.h"
#include "screens/stock/item_excel_import_page.h"

#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <tuple>

namespace wexa::test {

namespace {

using Kind = TourStop::Kind;

InventoryManagementPage* openStores(AppTour& tour) {
    return qobject_cast<InventoryManagementPage*>(
        tour.openShellPage(QStringLiteral("inventory"), "wexa::InventoryManagementPage"));
}

// A supplier's catalogue analysed against the tour's items: a new item, one
// matched, one close to an existing item, a duplicate and an invalid row.
ItemImportPreview samplePreview() {
    const Rows items = AppDatabase::instance().db().rawQuery(
        QStringLiteral("SELECT name FROM items ORDER BY id LIMIT 2"));
    const QString known = items.value(0).value("name").toString();
    // The first word first, the others in another order: a close match to review.
    QStringList words = items.value(1).value("name").toString().split(QLatin1Char(' '));
    // The first word stays and the rest are reversed, so "A B C D" becomes "A D C B". A name of
    // one or two words is left as it is.
    if (words.size() > 2)
        std::reverse(words.begin() + 1, words.end());
    const QString close = words.join(QLatin1Char(' '));
    XlsxWorkbook workbook;
    // The first row holds the headings. The fourth data row repeats the name and barcode of the
    // first, to give the duplicate, and the last one has a fractional quantity.
    workbook.sheets.push_back(grid(
        QStringLiteral("عرض أسعار"),
        {{QStringLiteral("اسم الصنف"), QStringLiteral("باركود"), QStringLiteral("الكمية المطلوبة")},
         {QStringLiteral("Panadol Cold & Flu"), "6221234567890", "12"},
         {known, "", "3"},
         {close, "", ""},
         {QStringLiteral("Panadol Cold & Flu"), "6221234567890", ""},
         {QStringLiteral("***"), "", ""},
         {QStringLiteral("Vitamin D3 5000 IU"), "", "2.5"}}));
    return ItemExcelImportService::instance().analyzeWorkbook(
        workbook, QStringLiteral("supplier_catalogue.xlsx"), QString(64, QLatin1Char('e')));
}

// An empty filter leaves the page on the filter it has after the analysis is applied; any other
// key is set on top of it. Null means that the stores page or its import page was not there.
QWidget* importPreview(AppTour& tour, const QString& filter) {
    InventoryManagementPage* page = openStores(tour);
    if (page == nullptr)
        return nullptr;
    page->openExcelImport();
    ItemExcelImportPage* import = page->importPage();
    if (import == nullptr)
        return nullptr;
    import->logic().applyAnalysis({samplePreview(), {}});
    if (!filter.isEmpty())
        import->logic().setFilterKey(filter);
    tour.settle();
    return &tour.window;
}

}  // namespace

void addStockStops(QList<TourStop>& stops) {
    const QStringList names{QStringLiteral("10w_stores_items"), QStringLiteral("10x_stores_stores"),
                            QStringLiteral("10y_stores_movements"),
                            QStringLiteral("10z_stores_packages")};
    // The index picks both the name and the tab, so the names must follow the order of the page's
    // tabs.
    for (int tab = 0; tab < names.size(); ++tab) {
        stops.append({names[tab],
                      Kind::Window,
                      [tab](AppTour& tour) -> QWidget* {
                          InventoryManagementPage* page = openStores(tour);
                          if (page == nullptr)
                              return nullptr;
                          page->tabBar()->setCurrentIndex(tab);
                          // A tab that is not a GenericTablePage fails the cast and is not waited
                          // for here; it gets only the settle below.
                          if (auto* table = qobject_cast<GenericTablePage*>(page->tabPage(tab))) {
                              std::ignore =
                                  QTest::qWaitFor([&] { return !table->state().loading(); }, 20000);
                          }
                          tour.settle();
                          return &tour.window;
                      },
                      {},
                      true,
                      {1280, 700}});
    }
    stops.append({QStringLiteral("10za_import_preview_review"),
                  Kind::Window,
                  [](AppTour& tour) { return importPreview(tour, {}); },
                  {},
                  true,
                  {1280, 700}});
    stops.append({QStringLiteral("10zb_import_preview_all"),
                  Kind::Window,
                  [](AppTour& tour) { return importPreview(tour, QStringLiteral("ALL")); },
                  {},
                  true,
                  {1280, 700},
                  // Scrolled to the commit button, as Tab brings it into view.
                  [](AppTour& tour) {
                      // This step receives the tour and not the page, so it looks the import page
                      // up again in the window.
                      if (auto* import = tour.window.findChild<ItemExcelImportPage*>())
                          scrollIntoView(import->commitButton());
                  }});
}

}  // namespace wexa::test
