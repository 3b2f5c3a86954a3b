#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

class QWidget;

namespace wexa::receipt {

// What the system's print dialog did with one page.
struct PrintDialogOutcome {
    enum Kind {
        Cancelled,
        Printed,
        // A PDF file was asked for: the caller writes its own document there
        // (Qt's writer would round the page and recompress the picture).
        ToPdfFile,
        PageRefused,
        PrinterNotOpened,
        PageNotTaken,
    };
    Kind kind = Cancelled;
    QString pdfFile;
};

// QPrinter and QPrintDialog, in a module of their own so that a start maps
// no print support: loaded when the first receipt is printed.
class PrintDialogModule {
public:
    // Shows the dialog titled `jobName` for one page of `pagePoints` (points,
    // no margins) and draws `image` over the whole page, unless a PDF file
    // was asked for. Returns once the dialog has closed.
    virtual PrintDialogOutcome print(const QString& jobName, QSizeF pagePoints, const QImage& image,
                                     QWidget* parent) const = 0;

protected:
    ~PrintDialogModule() = default;
};

// The module in use: linked into tests and tools, loaded from the
// application's folder in the application (a UserError when it is missing).
const PrintDialogModule& printDialogModule();

// The module's file beside the application module, and its entry.
inline constexpr char kPrintDialogModuleFile[] = "libwexa_printing.so";
inline constexpr char kPrintDialogModuleEntry[] = "wexaPrintDialogModule";
// Raised whenever PrintDialogModule changes.
inline constexpr int kPrintDialogModuleVersion = 1;

}  // namespace wexa::receipt
