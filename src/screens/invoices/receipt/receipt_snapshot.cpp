/*
 * Derives what the receipt prints from an invoice: row totals, the payment wording, the canvas and
 * page heights and the print job's name. The functions read the snapshot they are given and leave
 * it unchanged; only the bound pharmacy's name comes from elsewhere, through the binding service.
 * Payments and change count as present only above kPrintThreshold.
 */
#include "screens/invoices/receipt/receipt_snapshot.h"

#include "context/installation_binding_service.h"
#include "screens/invoices/receipt/receipt_texts.h"
#include "support/shared_texts.h"

#include <algorithm>

namespace wexa::receipt {

InvoicePrintLine printLine(const QString& name, const QString& unitName, double quantity,
                           double price) {
    return {name, unitName, quantity, price, quantity * price};
}

InvoicePrintSnapshot InvoicePrintSnapshot::copyWith(const QString& newDateText,
                                                    const QString& newInvoiceNumber) const {
    InvoicePrintSnapshot copy = *this;
    copy.dateText = newDateText;
    copy.invoiceNumber = newInvoiceNumber;
    return copy;
}

QString paymentMethodText(const InvoicePrintSnapshot& s) {
    const bool remaining = s.remaining > kPrintThreshold;
    const bool cash = s.paidCash > kPrintThreshold;
    const bool bank = s.paidBank > kPrintThreshold;
    // An open remainder is tested first because it outranks how the rest was paid: with remainder
    // and cash both above the threshold, the partial wording wins over the cash one.
    if (remaining)
        return cash || bank ? receipt_text::kPartialOnAccount : receipt_text::kOnAccount;
    if (cash && bank)
        return receipt_text::kMixed;
    if (cash)
        return shared_text::kCashMethod;
    if (bank)
        return receipt_text::kBank;
    return receipt_text::kUnspecified;
}

int receiptMinimumHeight(const InvoicePrintSnapshot& s) {
    // One line without extras gives 820 + 82 = 902, raised to 980 at the end; two give 984, which
    // stands.
    int height = 820 + 82 * static_cast<int>(s.lines.size());
    if (!s.notes.trimmed().isEmpty())
        height += 90;
    if (s.paidBank > kPrintThreshold)
        height += 70;
    if (s.isSales && s.change > kPrintThreshold)
        height += 45;
    // No upper bound: a long invoice must still print its totals and footer.
    return std::max(height, 980);
}

double pageHeightPoints(int canvasHeight) {
    // The cast keeps the fraction: 980 / 576 is about 1.70, giving some 385.8 points, where
    // integer division would yield 1.
    return canvasHeight / static_cast<double>(kReceiptWidth) * kPageWidthPoints;
}

namespace {

// The name as a part of a file name: letters, digits and marks of any script
// and "-" stay, every other run of characters becomes one "_".
QString fileNamePart(const QString& name) {
    // "A (B)" becomes "A_B": the space and the bracket share one "_", and the trailing one is
    // chopped. A name made only of signs comes out empty.
    QString part;
    for (const QChar c : name) {
        if (c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('-'))
            part += c;
        else if (!part.endsWith(QLatin1Char('_')))
            part += QLatin1Char('_');
    }
    while (part.startsWith(QLatin1Char('_')))
        part.remove(0, 1);
    while (part.endsWith(QLatin1Char('_')))
        part.chop(1);
    return part;
}

}  // namespace

QString boundPharmacyName() {
    const std::optional<PharmacyTenantBinding> binding =
        InstallationBindingService::instance().binding();
    return binding ? binding->tenantName.trimmed() : QString();
}

QString printJobName(const InvoicePrintSnapshot& s) {
    const QString own = fileNamePart(s.pharmacyName);
    // An empty part selects the fixed prefix, which already ends in "_"; an own name gets its "_"
    // here.
    return (own.isEmpty() ? receipt_text::kJobPrefix : own + QLatin1Char('_')) +
           (s.isSales ? receipt_text::kJobSales : receipt_text::kJobPurchase) +
           receipt_text::kJobInvoice + s.invoiceNumber + receipt_text::kJobSuffix;
}

}  // namespace wexa::receipt
