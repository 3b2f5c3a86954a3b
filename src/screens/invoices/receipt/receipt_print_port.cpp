/*
 * Makes a print job from an invoice snapshot and passes it to a port. The PDF and the picture come
 * from one and the same rendering, so both show the same receipt at the same height.
 */
#include "screens/invoices/receipt/receipt_print_port.h"

namespace wexa::receipt {

ReceiptPrintJob receiptPrintJob(const InvoicePrintSnapshot& snapshot, const QString& logoPath) {
    const RenderedReceipt receipt = renderReceipt(snapshot, logoPath);
    ReceiptPrintJob job;
    job.jobName = printJobName(snapshot);
    job.pageWidth = kPageWidthPoints;
    job.pageHeight = pageHeightPoints(receipt.height);
    job.pdf = receiptPdf(receipt);
    job.image = receipt.image;
    job.snapshot = snapshot;
    return job;
}

void printInvoiceSnapshot(const InvoicePrintSnapshot& snapshot, ReceiptPrintPort& port,
                          const QString& logoPath) {
    port.print(receiptPrintJob(snapshot, logoPath));
}

}  // namespace wexa::receipt
