/*
 * Sends a receipt job either to an installed replacement port or to the print dialog, and turns
 * the dialog's outcome into a normal return, a written PDF or a StateError.
 */
#include "screens/invoices/receipt/system_receipt_print_port.h"

#include "screens/invoices/receipt/print_dialog.h"

#include "support/errors.h"
#include "support/files.h"

namespace wexa::receipt {

namespace {

// Shared by all SystemReceiptPrintPort objects and not owned: nothing here deletes it, so the port
// must outlive its installation. Installing null brings the dialog back.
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
    const PrintDialogOutcome outcome = printDialogModule().print(
        job.jobName, QSizeF(job.pageWidth, job.pageHeight), job.image, _parent);
    switch (outcome.kind) {
        case PrintDialogOutcome::Cancelled:
        // Cancelling returns just like a finished print, so the caller gets no sign of the
        // difference.
        case PrintDialogOutcome::Printed:
            return;
        case PrintDialogOutcome::ToPdfFile:
            writeFileAtomically(outcome.pdfFile, job.pdf);
            return;
        case PrintDialogOutcome::PageRefused:
            throw StateError(QStringLiteral("the printer refused the receipt's page size"));
        case PrintDialogOutcome::PrinterNotOpened:
            throw StateError(QStringLiteral("the printer could not be opened"));
        case PrintDialogOutcome::PageNotTaken:
            throw StateError(QStringLiteral("the printer did not take the receipt"));
    }
}

}  // namespace wexa::receipt
