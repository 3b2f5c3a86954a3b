/*
 * Runs Qt's print dialog for one picture on a page of exact size and reports how it ended. The
 * page is laid out before the dialog opens, and painting starts only once it was accepted without
 * a PDF file being named.
 */
#include "screens/invoices/receipt/qt_print_dialog.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace wexa::receipt {

namespace {

class QtPrintDialog final : public PrintDialogModule {
public:
    PrintDialogOutcome print(const QString& jobName, QSizeF pagePoints, const QImage& image,
                             QWidget* parent) const override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(jobName);
        printer.setFullPage(true);
        // Points become millimetres at 25.4 / 72, so 144 points give 50.8 mm. ExactMatch keeps
        // that size instead of taking a standard paper close to it.
        const QPageSize page(
            QSizeF(pagePoints.width() * 25.4 / 72.0, pagePoints.height() * 25.4 / 72.0),
            QPageSize::Millimeter, jobName, QPageSize::ExactMatch);
        if (!printer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF())))
            return {PrintDialogOutcome::PageRefused, {}};
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(jobName);
        if (dialog.exec() != QDialog::Accepted)
            return {PrintDialogOutcome::Cancelled, {}};
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            return {PrintDialogOutcome::ToPdfFile, printer.outputFileName()};
        QPainter painter;
        if (!painter.begin(&printer))
            return {PrintDialogOutcome::PrinterNotOpened, {}};
        // With full page set, the viewport covers the whole sheet in device pixels, so the picture
        // is stretched to its edges.
        painter.drawImage(QRectF(painter.viewport()), image);
        if (!painter.end())
            return {PrintDialogOutcome::PageNotTaken, {}};
        return {PrintDialogOutcome::Printed, {}};
    }
};

}  // namespace

const PrintDialogModule& qtPrintDialogModule() {
    static const QtPrintDialog module;
    return module;
}

}  // namespace wexa::receipt
