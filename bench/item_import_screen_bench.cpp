// The import screen over a 50k-row catalogue: from the picked file to the
// preview painted (the analysis on its worker, the summary, the chips and the
// first lines of the list), beside its anchor measured in the same run: the
// analysis alone, called directly on the same bytes.
#include "bench_tenant.h"
#include "catalogue/item_excel_import_service.h"
#include "catalogue_workbook.h"
#include "screens/stock/import_file_picker.h"
#include "screens/stock/item_excel_import_page.h"

#include "access/auth_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QListView>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <vector>

using namespace wexa;

namespace {

double medianMs(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

class BytesPicker : public ImportFilePicker {
public:
    explicit BytesPicker(QByteArray bytes) : _bytes(std::move(bytes)) {}
    std::optional<PickedFile> pick(QWidget*) override {
        return PickedFile{{}, QStringLiteral("catalogue.xlsx"), _bytes};
    }

private:
    QByteArray _bytes;
};

struct ScreenTimes {
    double rendered = 0;  // the analysis applied and the screen's state shown
    double painted = 0;   // and the list laid out and painted
};

// Picks the file on the screen and waits until its preview is painted.
ScreenTimes pickToPreview(ItemExcelImportPage& page) {
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    ScreenTimes times;
    const auto done = QObject::connect(&page.logic(), &ItemImportLogic::changed, &loop, [&] {
        if (!page.logic().busy()) {
            times.rendered = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            loop.quit();
        }
    });
    page.pickFile();
    loop.exec();
    QObject::disconnect(done);
    QApplication::processEvents();
    page.rowsView()->viewport()->repaint();
    times.painted = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    bench::openBenchTenant(dir, "bench-item-import-screen");
    auto& auth = AuthService::instance();
    const AppUser user =
        auth.hydratePermissions(auth.createInitialAdmin("مدير", "Secret123", "admin"));

    const QString workbookPath = dir.filePath("catalogue.xlsx");
    bench::writeCatalogue(workbookPath);
    QFile file(workbookPath);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    ItemExcelImportService::instance().ensureSchema();

    BytesPicker picker(bytes);
    ImportFilePicker::install(&picker);
    ItemExcelImportPage page(user);
    page.resize(1280, 720);
    page.show();
    QApplication::processEvents();

    std::vector<double> analysis;
    std::vector<double> screen;
    std::vector<double> rendered;
    std::vector<double> onWorker;
    std::vector<double> applied;
    qsizetype rows = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        rows = ItemExcelImportService::instance().analyzeBytes(bytes, "catalogue.xlsx").rows.size();
        analysis.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        // The same call on a pool thread, as the screen makes it: tells the
        // cost of the worker from the cost of the screen. The wait is a
        // semaphore, not the future's result(): a future waited on before its
        // task started runs the task on the waiting thread instead.
        timer.restart();
        QSemaphore finished;
        QThreadPool::globalInstance()->start([&] {
            std::ignore = ItemExcelImportService::instance()
                              .analyzeBytes(bytes, "catalogue.xlsx")
                              .rows.size();
            finished.release();
        });
        finished.acquire();
        onWorker.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        const ImportAnalysis ready = ItemImportLogic::analyse(bytes, {}, "catalogue.xlsx");
        timer.restart();
        page.logic().applyAnalysis(ready);
        applied.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        const ScreenTimes times = pickToPreview(page);
        rendered.push_back(times.rendered);
        screen.push_back(times.painted);
    }
    ImportFilePicker::install(nullptr);

    const double anchor = medianMs(analysis);
    std::printf("catalogue: %lld item rows, %.2f MB; medians of %d runs\n",
                static_cast<long long>(rows), static_cast<double>(bytes.size()) / 1e6, runs);
    std::printf("%-44s %9.1f ms\n", "anchor: analyzeBytes alone", anchor);
    std::printf("%-44s %9.1f ms\n", "analyzeBytes alone on a pool thread", medianMs(onWorker));
    std::printf("%-44s %9.1f ms\n", "screen: a ready analysis applied", medianMs(applied));
    std::printf("%-44s %9.1f ms\n", "screen: pick to state shown", medianMs(rendered));
    std::printf("%-44s %9.1f ms  %.2fx the anchor (target <= 1.5x)\n",
                "screen: pick to preview painted", medianMs(screen), medianMs(screen) / anchor);
    return 0;
}
