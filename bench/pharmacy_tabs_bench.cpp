// The pharmacy screen's cards tab over 50k medicine cards and its batches tab
// over 100k batches: the rows read (on a worker in the screen), the rows
// handed to the table with the first rows painted, and a keystroke in the
// search field with its repaint, each UI step beside a bare QTableView over a
// minimal model of the same rows in the same run. A plain timed loop,
// offscreen.
#include "access/auth_service.h"
#include "bench_tenant.h"
#include "context/branch_context_service.h"
#include "db/app_database.h"
#include "db/sql_executor.h"
#include "invoicing/pharmacy_medicine_card_service.h"
#include "screens/pharmacy/batches_tab.h"
#include "screens/pharmacy/medicine_cards_tab.h"
#include "ui/app_theme.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace wexa;

// Times reading, loading with a paint, and one key press for two pharmacy tabs. main fills the
// database, opens one tab after the other, waits for its own load and calls measure kRuns times;
// measure adds a figure per step to the tab's and the anchor's Figures, which report turns into
// medians and 95th percentiles. One bare screen serves both tabs and gets the same rows as the
// tab. The schema has to exist before the fill, and the fill has to be done before a tab is built.
constexpr int kRuns = 31;

// Batch x goes to item 1 + x % 50000, so LOT1 and LOT50001 both land on item 2 and each item gets
// two batches; this relies on item ids running from 1 to 50000. Every seventh batch has an empty
// status, and every fortieth a quantity of 0.
const char* const kFillSql = R"sql(
WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 50000)
INSERT INTO items (name, barcode, sale_price, quantity, company_id)
SELECT 'دواء ' || printf('%05d', x), '62' || x, 10 + x % 50, x % 300, 1 FROM n;
INSERT INTO pharmacy_drug_profiles (item_id, generic_name, strength, dosage_form,
    units_per_strip, strips_per_box, reorder_point)
SELECT id, 'Generic ' || id, '500mg', 'أقراص', 10, 3, id % 20 FROM items;
WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000)
INSERT INTO pharmacy_batches (item_id, lot_number, expiry_date, quantity, unit_cost, status,
    company_id)
SELECT 1 + x % 50000, 'LOT' || x, date('2026-01-01', '+' || (x % 900) || ' days'), x % 40,
    1.5, CASE WHEN x % 7 = 0 THEN '' ELSE 'ACTIVE' END, 1 FROM n;
)sql";

// The anchor's model: the cells of the rows the tab shows, nothing else.
class BareModel : public QAbstractTableModel {
public:
    void setRows(const Rows& rows, QStringList columns) {
        // The reset makes the view forget its old layout, so the rows and the number of columns
        // may both change inside it.
        beginResetModel();
        _rows = rows;
        _columns = std::move(columns);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(_rows.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Fonts, colours and alignment come back empty, so the view uses its defaults and a
        // painted cell costs one lookup by column name.
        if (role != Qt::DisplayRole)
            return {};
        return _rows.at(index.row()).value(_columns.at(index.column())).toString();
    }

private:
    Rows _rows;
    QStringList _columns;
};

// The anchor: a search field over a bare table, as the tab lays them out.
struct BareScreen {
    QWidget window;
    // Created without a parent; adding them to the window's layout hands both widgets to window,
    // which deletes them.
    QLineEdit* search = new QLineEdit;
    QTableView* table = new QTableView;
    BareModel model;
    BareScreen() {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(search);
        column->addWidget(table, 1);
        table->setModel(&model);
        window.resize(1280, 720);
        // repaint() does nothing on a hidden widget, so without this the anchor's paints would
        // cost nothing.
        window.show();
    }
};

// Milliseconds, one entry per run. The anchor's read stays empty, because a single read serves
// both sides.
struct Figures {
    std::vector<double> read;
    std::vector<double> load;
    std::vector<double> key;
};

double millis(QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    // Nearest rank on a sorted copy. With 31 values, p = 0.5 gives 30 * 0.5 + 0.5 = 15.5, cut to
    // index 15, the middle one; p = 0.95 gives index 29, the second largest. The list must not be
    // empty, as size() - 1 would wrap round.
    const size_t at =
        std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5));
    return values[at];
}

void row(const char* what, const std::vector<double>& a, const std::vector<double>& b) {
    // An empty b marks a step without an anchor; dashes fill its cells, since percentile needs at
    // least one value.
    if (b.empty()) {
        std::printf("| %s | %.2f ms | %.2f ms | – | – | – |\n", what, percentile(a, 0.5),
                    percentile(a, 0.95));
        return;
    }
    std::printf("| %s | %.2f ms | %.2f ms | %.2f ms | %.2f ms | %.2f |\n", what, percentile(a, 0.5),
                percentile(a, 0.95), percentile(b, 0.5), percentile(b, 0.95),
                percentile(a, 0.5) / percentile(b, 0.5));
}

// One run of one tab: read, hand over and paint, then one keystroke.
template <class Lines>
void measure(Figures& app, Figures& anchor, const std::function<Rows()>& read,
             const std::function<Lines(const Rows&)>& toLines,
             const std::function<void(Lines)>& show, QTableView* table, QLineEdit* search,
             BareScreen& bare, const QStringList& columns) {
    QElapsedTimer timer;
    timer.start();
    const Rows rows = read();
    app.read.push_back(millis(timer));

    timer.restart();
    // Turning rows into lines is part of the load figure. repaint() paints at once instead of
    // waiting for the event loop, so the paint falls inside the timing too.
    show(toLines(rows));
    table->viewport()->repaint();
    app.load.push_back(millis(timer));
    timer.restart();
    bare.model.setRows(rows, columns);
    bare.table->viewport()->repaint();
    anchor.load.push_back(millis(timer));

    timer.restart();
    // Covers what the field's handlers do directly plus the repaint. Work they post to the event
    // loop is not counted; main runs it after measure returns.
    QTest::keyClick(search, Qt::Key_A);
    table->viewport()->repaint();
    app.key.push_back(millis(timer));
    timer.restart();
    QTest::keyClick(bare.search, Qt::Key_A);
    bare.table->viewport()->repaint();
    anchor.key.push_back(millis(timer));
    // Cleared after the last timing, so the key press of the next run again meets an empty field.
    search->clear();
    bare.search->clear();
}

void report(const char* tab, int count, const Figures& app, const Figures& anchor) {
    std::printf("\n%s: %d rows in the database, %d runs, 1280 x 720, offscreen\n\n", tab, count,
                kRuns);
    std::printf("| step | tab median | tab p95 | bare view median | bare view p95 | ratio |\n");
    std::printf("|---|---|---|---|---|---|\n");
    row("rows read (worker)", app.read, {});
    row("rows handed over, first rows painted", app.load, anchor.load);
    row("search keystroke, repainted", app.key, anchor.key);
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AppTheme::apply(application, AppTheme::dark());
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QTemporaryDir dir;
    bench::openBenchTenant(dir, QStringLiteral("pharmacy-bench"));
    BranchContextService::instance().initializeLocalSchema();
    PharmacyMedicineCardService::instance().ensureSchema();
    // Runs after the schema calls, as it inserts into the pharmacy tables. One transaction holds
    // all 200000 rows: 50000 items, as many profiles and 100000 batches.
    AppDatabase::instance().db().transaction(
        [](Transaction& tx) { tx.execute(QString::fromUtf8(kFillSql)); });
    // Gathered after the fill, so the query planner's statistics describe the full tables.
    AppDatabase::instance().db().execute(QStringLiteral("ANALYZE"));
    auto& auth = AuthService::instance();
    if (!auth.hasAnyUser())
        auth.createInitialAdmin("Bench", "Counter2024", "bench");
    const AppUser user = auth.hydratePermissions(*auth.authenticate("bench", "Counter2024"));

    BareScreen bare;
    {
        // The block destroys this tab before the next is built, so the two are never alive
        // together during a timing.
        MedicineCardsTab cards(user);
        cards.resize(1280, 720);
        cards.show();
        // Events keep running during the wait, so the tab's own load can finish; otherwise it
        // could set rows in the middle of a timed run.
        if (!QTest::qWaitFor([&] { return !cards.loading(); }, 60000)) {
            std::fprintf(stderr, "the cards tab did not load within a minute\n");
            return 1;
        }
        Figures app, anchor;
        for (int run = 0; run < kRuns; ++run) {
            measure<std::vector<CardLine>>(
                app, anchor, [] { return MedicineCardsLogic::load(QString()); },
                MedicineCardsLogic::lines,
                [&](std::vector<CardLine> lines) { cards.model()->setLines(std::move(lines)); },
                cards.table(), cards.searchField(), bare,
                {"name", "generic_name", "strength", "dosage_form", "units_per_strip", "quantity",
                 "requires_prescription", "reorder_point", "item_id"});
            // Runs what the key press and the clearing left queued, so that it doesn't count
            // towards the next run.
            QApplication::processEvents();
        }
        // The row count is only printed, so it must be changed by hand together with kFillSql.
        report("Medicine cards tab", 50000, app, anchor);
    }
    {
        BatchesTab batches(user);
        batches.resize(1280, 720);
        batches.show();
        if (!QTest::qWaitFor([&] { return !batches.loading(); }, 60000)) {
            std::fprintf(stderr, "the batches tab did not load within a minute\n");
            return 1;
        }
        // Fresh lists, so the anchor's figures here come from the batches' seven columns and not
        // from the nine of the cards.
        Figures app, anchor;
        for (int run = 0; run < kRuns; ++run) {
            measure<std::vector<BatchLine>>(
                app, anchor, [] { return BatchesLogic::load(QString(), "ALL"); },
                BatchesLogic::lines,
                [&](std::vector<BatchLine> lines) { batches.model()->setLines(std::move(lines)); },
                batches.table(), batches.searchField(), bare,
                {"name", "lot_number", "expiry_date", "days_left", "quantity", "unit_cost",
                 "status"});
            QApplication::processEvents();
        }
        report("Batches tab", 100000, app, anchor);
    }
    // Lets tasks still on the pool end before dir and application are destroyed on leaving main.
    QThreadPool::globalInstance()->waitForDone();
    return 0;
}
