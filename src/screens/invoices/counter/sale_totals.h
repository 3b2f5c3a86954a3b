/*
 * Declares the sale's amounts and the typed texts they are computed from.
 */
#pragma once

#include "invoicing/invoice_line.h"

#include <QList>
#include <QString>

namespace wexa::sales {

// What the counter shows for the sale in progress.
struct Totals {
    double subtotal = 0;
    // The percentage and the fixed amount together.
    double discount = 0;
    double tax = 0;
    double total = 0;
    double paid = 0;
    // At most one of `remaining` and `change` is above 0.
    double remaining = 0;
    double change = 0;
    // Tells which payment fields hold money, not whether they cover the total.
    QString status;
};

struct TotalsInput {
    QString discountPercent = QStringLiteral("0");
    QString discountAmount = QStringLiteral("0");
    QString taxPercent = QStringLiteral("0");
    QString cash = QStringLiteral("0.00");
    QString bank = QStringLiteral("0.00");
};

Totals computeTotals(const QList<InvoiceLine>& cart, const TotalsInput& input);

}  // namespace wexa::sales
