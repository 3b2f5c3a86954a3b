#include "screens/invoices/receipt/system_receipt_print_port.h"

#include "support/errors.h"
#include "support/files.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace wexa::receipt {

namespace {

ReceiptPrintPort* gInstalledPort = nullptr;

}  // namespace

void ReceiptPrintPort::install(ReceiptPrintPort* port) {
    gInstalledPort = port;
}

void SystemReceiptPrintPort::print(const ReceiptPrintJob& job) {
    if (gInstalledPort != nullptr) {
        gInstalledPort->print(job);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.jobName);
    printer.setFullPage(true);
    const QPageSize page(QSizeF(job.pageWidth * 25.4 / 72.0, job.pageHeight * 25.4 / 72.0),
                         QPageSize::Millimeter, job.jobName, QPageSize::ExactMatch);
    if (!printer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF())))
        throw StateError(QStringLiteral("the printer refused the receipt's page size"));
    QPrintDialog dialog(&printer, _parent);
    dialog.setWindowTitle(job.jobName);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        writeFileAtomically(printer.outputFileName(), job.pdf);
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw StateError(QStringLiteral("the printer could not be opened"));
    painter.drawImage(QRectF(painter.viewport()), job.image);
    if (!painter.end())
        throw StateError(QStringLiteral("the printer did not take the receipt"));
}

}  // namespace wexa::receipt
