#pragma once

#include "support/money.h"

#include <QList>
#include <QString>

namespace wexa::receipt {

// One printed row, frozen when the snapshot is taken.
struct InvoicePrintLine {
    QString name;
    QString unitName;
    double quantity = 0;  // in the line's unit
    double price = 0;     // per that unit
    double total = 0;     // quantity x price
};

InvoicePrintLine printLine(const QString& name, const QString& unitName, double quantity,
                           double price);

// An invoice in the form in which it is printed. Built by the screen just
// before its save, it is never changed afterwards; `copyWith` gives the saved
// row's number and date to a copy.
struct InvoicePrintSnapshot {
    bool isSales = true;
    QString invoiceNumber;
    QString dateText;
    QString partyName;
    QString phone;  // always empty for a purchase
    QString bankAccountName;
    QString transferReference;
    QString notes;
    QList<InvoicePrintLine> lines;
    double subtotal = 0;
    double discount = 0;
    double tax = 0;
    double total = 0;
    double paidCash = 0;
    double paidBank = 0;
    double remaining = 0;
    double change = 0;  // 0 for a purchase
    // The pharmacy the installation is bound to; empty: the receipt's fixed name.
    QString pharmacyName;

    InvoicePrintSnapshot copyWith(const QString& newDateText,
                                  const QString& newInvoiceNumber) const;
};

// Amounts at or below this print as absent.
constexpr double kPrintThreshold = kReceiptAmountThreshold;

// "cash", "bank", "on account" and their mixtures, as the receipt names them.
QString paymentMethodText(const InvoicePrintSnapshot& snapshot);

// The canvas's logical width and the least height the content gets; the
// drawing grows past it when its content needs more, so nothing is cut.
constexpr int kReceiptWidth = 576;
int receiptMinimumHeight(const InvoicePrintSnapshot& snapshot);

// 80 mm in PDF points, unrounded.
constexpr double kPageWidthPoints = 226.7716535433071;
double pageHeightPoints(int canvasHeight);

// The print job's name: ..._Sales_Invoice_<number>.pdf or the purchase form,
// led by the pharmacy's own name when the snapshot carries one.
QString printJobName(const InvoicePrintSnapshot& snapshot);

// The name of the pharmacy this installation is bound to, trimmed; empty when
// it is not bound or the binding gives no name.
QString boundPharmacyName();

}  // namespace wexa::receipt
