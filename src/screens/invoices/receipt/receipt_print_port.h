#pragma once

#include "screens/invoices/receipt/receipt_renderer.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace wexa::receipt {

// What the print dialog is handed: one page of `pageWidth` x `pageHeight`
// points, the document's bytes (given again whenever asked) and its picture.
struct ReceiptPrintJob {
    QString jobName;
    double pageWidth = 0;
    double pageHeight = 0;
    QByteArray pdf;
    QImage image;
    // What the receipt shows.
    InvoicePrintSnapshot snapshot;
};

// The system's print dialog; tests answer it with a fake. `print` returns
// when the dialog has closed, printed or cancelled, and throws on a failure.
class ReceiptPrintPort {
public:
    virtual ~ReceiptPrintPort() = default;
    virtual void print(const ReceiptPrintJob& job) = 0;
    // Puts a port in force in place of the system's print dialog (nullptr:
    // the dialog again); the caller keeps it. Tests print through it.
    static void install(ReceiptPrintPort* port);
};

// Draws the snapshot, makes its PDF and hands both to the port.
ReceiptPrintJob receiptPrintJob(const InvoicePrintSnapshot& snapshot,
                                const QString& logoPath = kLogoResource);
void printInvoiceSnapshot(const InvoicePrintSnapshot& snapshot, ReceiptPrintPort& port,
                          const QString& logoPath = kLogoResource);

}  // namespace wexa::receipt
