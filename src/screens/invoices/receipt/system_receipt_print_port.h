#pragma once

#include "screens/invoices/receipt/receipt_print_port.h"

class QWidget;

namespace wexa::receipt {

// The system's print dialog (print_dialog.h) with a page of 80 mm by the
// receipt's height and no margins, or the port put in force in its place.
// When the dialog is told to print into a PDF file, the receipt's own
// document is written there.
class SystemReceiptPrintPort : public ReceiptPrintPort {
public:
    explicit SystemReceiptPrintPort(QWidget* parent) : _parent(parent) {}
    void print(const ReceiptPrintJob& job) override;

private:
    QWidget* _parent;
};

}  // namespace wexa::receipt
