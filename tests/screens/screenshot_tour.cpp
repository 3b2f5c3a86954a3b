// Pictures every stop of the application's tour (screens/tour/app_tour.h):
// one PNG per screen, window width and theme. Run by scripts/screenshots.sh
// under a virtual display on a scratch tenant, never by ctest.
#include "screens/invoices/receipt/receipt_renderer.h"
#include "screens/tour/app_tour.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

// Printed receipts: a sale with tax and every payment line, a purchase, and a
// sale of 60 lines that must still reach its totals and footer.
bool writeReceipts(const QDir& out) {
    using namespace wexa::receipt;
    // The figures agree with each other: 2 x 12.5 + 3 x 4.25 + 7 = 44.75, less 1.75 and plus 6.45
    // is 49.45. Paying 40 + 10 = 50 leaves 0.55 in change.
    InvoicePrintSnapshot sale;
    sale.invoiceNumber = QStringLiteral("1042");
    sale.dateText = QStringLiteral("2026-03-09");
    sale.partyName = QStringLiteral("سارة Ahmed");
    sale.phone = QStringLiteral("0791234567");
    sale.bankAccountName = QStringLiteral("Housing Bank");
    sale.transferReference = QStringLiteral("TRX-88");
    sale.notes = QStringLiteral("Deliver after 5 pm — يرجى الاتصال");
    sale.lines = {
        printLine(QStringLiteral("Panadol Extra 24 tab"), QStringLiteral("علبة"), 2, 12.5),
        printLine(QStringLiteral("فيتامين C 1000"), QStringLiteral("شريط"), 3, 4.25),
        printLine(QStringLiteral("Zinc"), QString(), 1, 7)};
    sale.subtotal = 44.75;
    sale.discount = 1.75;
    sale.tax = 6.45;
    sale.total = 49.45;
    sale.paidCash = 40;
    sale.paidBank = 10;
    sale.change = 0.55;
    // Starts as a copy, so each payment field that differs is set again: 20 paid and 29.45
    // remaining make up the same 49.45.
    InvoicePrintSnapshot purchase = sale;
    purchase.isSales = false;
    purchase.partyName = QStringLiteral("Medico Supplies");
    purchase.phone.clear();
    purchase.change = 0;
    purchase.paidBank = 0;
    purchase.paidCash = 20;
    purchase.remaining = 29.45;
    InvoicePrintSnapshot long60 = sale;
    // Only the lines are replaced; the totals stay those of the copied sale and are not the sum of
    // the 60.
    long60.lines.clear();
    for (int i = 1; i <= 60; ++i)
        long60.lines << printLine(QStringLiteral("Item %1 دواء").arg(i), QStringLiteral("قطعة"), i,
                                  1.5);
    bool written = true;
    // The save stands before the flag in the && below, so a failed picture does not keep the later
    // ones from being tried.
    for (const auto& [name, snapshot] : {std::pair{QStringLiteral("receipt_sales_tax"), sale},
                                         std::pair{QStringLiteral("receipt_purchase"), purchase},
                                         std::pair{QStringLiteral("receipt_60_lines"), long60}})
        written = renderReceipt(snapshot).image.save(out.filePath(name + QStringLiteral(".png"))) &&
                  written;
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // QApplication has already taken its own options, such as -platform, out of the arguments, so
    // the first one left is the folder.
    if (argc < 2) {
        std::fprintf(stderr, "usage: wexa_screenshot_tour OUTPUT_FOLDER\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath(QStringLiteral("."));
    bool written = true;
    wexa::test::AppTour tour;
    // Called for each view of the tour. A picture that cannot be saved lowers the flag and the
    // tour goes on.
    const bool reached = tour.run([&](const wexa::test::TourView& view) {
        const QString file = out.filePath(
            QStringLiteral("%1_%2_%3.png").arg(view.stop).arg(view.width).arg(view.theme));
        if (!view.widget->grab().save(file)) {
            std::fprintf(stderr, "screenshot tour: cannot write %s\n", qPrintable(file));
            written = false;
        }
    });
    if (!writeReceipts(out)) {
        std::fprintf(stderr, "screenshot tour: cannot write the receipts\n");
        written = false;
    }
    std::printf("screenshots written to %s\n", qPrintable(out.absolutePath()));
    // Success needs both the tour's own result and every file written; a missing argument has its
    // own code, 2.
    return reached && written ? 0 : 1;
}
