// The generic table screen over 100k rows: the first rows painted after the
// rows arrive, and a scroll to the end, each beside a bare QTableView over a
// minimal model of the same rows in the same run. A plain timed loop: each
// step is one synchronous repaint of the view's viewport, offscreen.
#include "records/table_registry.h"
#include "screens/shell/generic_table_page.h"
#include "ui/app_theme.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace wexa;

constexpr int kRows = 100000;
// An odd count, so the median is one measured run, the 16th of the 31 sorted figures.
constexpr int kRuns = 31;

// Customers as the repository lists them, from a fixed seed.
Rows makeRows() {
    // The constant seed repeats the same sequence on every start, so figures from separate starts
    // come from the same data.
    QRandomGenerator random(20260101);
    const QStringList first{"أحمد", "مريم", "خالد", "سارة", "يوسف", "نور", "علي", "ليلى"};
    const QStringList last{"حسن", "العلي", "سالم", "الشمري", "يوسف", "النجار"};
    Rows rows;
    rows.reserve(kRows);
    for (int i = kRows; i >= 1; --i) {
        // The row number makes every name distinct, and the day stays within 01 to 28: i = 100000
        // leaves 12, giving 2026-01-13. The phone's random part is zero-padded to eight digits.
        rows.append(Row{{"id", i},
                        {"name", first[random.bounded(first.size())] + " " +
                                     last[random.bounded(last.size())] + " " + QString::number(i)},
                        {"phone", QStringLiteral("05%1").arg(random.bounded(100000000), 8, 10,
                                                             QLatin1Char('0'))},
                        {"alternate_phone", QVariant()},
                        {"bank_account", QStringLiteral("00%1").arg(random.bounded(1000000))},
                        {"wallet_number", QVariant()},
                        {"balance", random.bounded(100000) / 100.0},
                        {"credit_limit", 500.0},
                        {"last_invoice_date",
                         QStringLiteral("2026-01-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
                        {"company_id", 1}});
    }
    return rows;
}

// The anchor's model: the cells as they come, nothing else.
class BareModel : public QAbstractTableModel {
public:
    BareModel(const Rows& rows, QStringList columns) : _rows(rows), _columns(std::move(columns)) {}
    // The rows stay as they are; the reset signals alone make the view drop its state and read the
    // model again, which is this side's counterpart of handing rows over.
    void reset() {
        beginResetModel();
        endResetModel();
    }
    // A valid parent means a cell, and cells in a flat table have no children, hence 0.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(_rows.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        // Looked up by column name and converted on each call, with nothing cached; a null value
        // gives empty text.
        return _rows.at(index.row()).value(_columns.at(index.column())).toString();
    }

private:
    // Held by reference: the rows must outlive the model.
    const Rows& _rows;
    QStringList _columns;
};

// Milliseconds, one entry per run in each list.
struct Figures {
    std::vector<double> load;
    std::vector<double> scroll;
};

double millis(QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// One run: hand the rows over and paint the first rows, then scroll to the end and paint.
void measure(Figures& figures, const std::function<void()>& showRows, QTableView* view) {
    // The caller scrolls the view to the top beforehand, outside the timing. repaint() paints
    // before it returns, whereas update() would only queue the work and leave it out of the
    // figure.
    QElapsedTimer timer;
    timer.start();
    showRows();
    view->viewport()->repaint();
    figures.load.push_back(millis(timer));
    // Starts again from zero, so the scroll figure excludes the load.
    timer.restart();
    view->scrollToBottom();
    view->viewport()->repaint();
    figures.scroll.push_back(millis(timer));
}

// Takes a copy, so sorting leaves the caller's run order alone. The list must not be empty, since
// size() - 1 would wrap. The rank is rounded to the nearest index: with 31 values, p = 0.95 gives
// 28.5 + 0.5 = 29, the second slowest run.
double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t at =
        std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5));
    return values[at];
}

// The last column divides the medians, so a value above 1 means the screen is slower than the bare
// view.
void report(const char* what, const Figures& app, const Figures& anchor, bool load) {
    const auto& a = load ? app.load : app.scroll;
    const auto& b = load ? anchor.load : anchor.scroll;
    const double appMedian = percentile(a, 0.5), anchorMedian = percentile(b, 0.5);
    std::printf("| %s | %.2f ms | %.2f ms | %.2f ms | %.2f ms | %.2f |\n", what, appMedian,
                percentile(a, 0.95), anchorMedian, percentile(b, 0.95), appMedian / anchorMedian);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication is constructed, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AppTheme::apply(application, AppTheme::dark());
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const Rows rows = makeRows();
    const TableDefinition& customers = TableRegistry::byName("customers");

    GenericTablePage page("الزبائن", {customers});
    page.resize(1280, 720);
    page.show();

    // Serves only to supply the column list, so the bare view shows the columns this logic yields
    // for the same table definition.
    GenericTableLogic columnsOf("t", {customers});
    QTableView bare;
    BareModel model(rows, columnsOf.shownColumns());
    bare.setModel(&model);
    bare.resize(1280, 720);
    bare.show();
    // Handles the pending show and layout events now, so they don't fall into the first timed run.
    QApplication::processEvents();

    Figures app, anchor;
    for (int run = 0; run < kRuns; ++run) {
        // Alternate which goes first, so neither always meets a warm cache.
        auto appRun = [&] {
            // Untimed; without it, every run after the first would start at the end and its scroll
            // would have no distance to cover.
            page.table()->scrollToTop();
            measure(
                app, [&] { page.showRows(rows); }, page.table());
        };
        auto anchorRun = [&] {
            bare.scrollToTop();
            measure(
                anchor, [&] { model.reset(); }, &bare);
        };
        // Even runs start with the screen, odd ones with the bare view: 16 starts against 15.
        if (run % 2 == 0) {
            appRun();
            anchorRun();
        } else {
            anchorRun();
            appRun();
        }
        // Drains events left by this run, so their cost is not charged to the next one.
        QApplication::processEvents();
    }
    std::printf("%d rows, %d runs (first run included), 1280 x 720, offscreen\n\n", kRows, kRuns);
    std::printf(
        "| step | screen median | screen p95 | bare view median | bare view p95 | ratio |\n");
    std::printf("|---|---|---|---|---|---|\n");
    report("rows handed over, first rows painted", app, anchor, true);
    report("scroll to the end, painted", app, anchor, false);
    return 0;
}
