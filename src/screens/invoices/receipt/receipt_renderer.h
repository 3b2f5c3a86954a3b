#pragma once

#include "screens/invoices/receipt/receipt_pdf.h"
#include "screens/invoices/receipt/receipt_snapshot.h"

#include <QImage>
#include <QList>
#include <QString>

namespace wexa::receipt {

inline const QString kLogoResource = QStringLiteral(":/assets/images/logo.png");
constexpr double kPixelRatio = 1.5;

// The receipt drawn on white, right to left, in its own light colours
// whatever the application's theme and language.
struct RenderedReceipt {
    int height = 0;        // logical height of the canvas (576 wide)
    QImage image;          // 864 x 1.5 height pixels
    QList<TextRun> texts;  // what was written, and where
};

// The canvas is at least receiptMinimumHeight() high and grows when the
// content needs more room. A logo that cannot be read gives way to an icon.
RenderedReceipt renderReceipt(const InvoicePrintSnapshot& snapshot,
                              const QString& logoPath = kLogoResource);

// The receipt as its one-page PDF, 80 mm wide and as high as the canvas.
QByteArray receiptPdf(const RenderedReceipt& receipt);

}  // namespace wexa::receipt
