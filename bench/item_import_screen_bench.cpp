// The import screen over a 50k-row catalogue: from the picked file to the
// preview painted (the analysis on its worker, the summary, the chips and the
// first lines of the list), beside its anchor measured in the same run: the
// analysis alone, called directly on the same bytes.
#include "bench_tenant.h"
#include "catalogue/item_excel_import_service.h"
#include "catalogue_workbook.h"
#include "screens/stock/item_import_view.h"

#include "access/auth_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// Picks the file on the screen and waits until its preview is painted.
double pickToPreviewMs(ItemExcelImportPage& page) {
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    const auto done = QObject::connect(&page.logic(), &ItemImportLogic::changed, &loop, [&] {
        if (!page.logic().busy())
            loop.quit();
    });
    page.pickFile();
    loop.exec();
    QObject::disconnect(done);
    QApplication::processEvents();
    page.rowsView()->viewport()->repaint();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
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
    qsizetype rows = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        rows = ItemExcelImportService::instance().analyzeBytes(bytes, "catalogue.xlsx").rows.size();
        analysis.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        screen.push_back(pickToPreviewMs(page));
    }
    ImportFilePicker::install(nullptr);

    const double anchor = medianMs(analysis);
    std::printf("catalogue: %lld item rows, %.2f MB; medians of %d runs\n",
                static_cast<long long>(rows), static_cast<double>(bytes.size()) / 1e6, runs);
    std::printf("%-44s %9.1f ms\n", "anchor: analyzeBytes alone", anchor);
    std::printf("%-44s %9.1f ms  %.2fx the anchor (target <= 1.5x)\n",
                "screen: pick to preview painted", medianMs(screen), medianMs(screen) / anchor);
    return 0;
}
