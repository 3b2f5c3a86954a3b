/*
 * Turns the cart and the typed discount, tax and payment texts into the amounts of the sale, in an
 * order where each step uses the one before.
 */
#include "screens/invoices/counter/sale_totals.h"

#include "screens/invoices/counter/sales_texts.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "support/shared_texts.h"

namespace wexa::sales {

Totals computeTotals(const QList<InvoiceLine>& cart, const TotalsInput& input) {
    Totals t;
    for (const InvoiceLine& line : cart)
        t.subtotal += line.qty * line.price;
    const double percent = clampTo(num(input.discountPercent), 0, 100);
    const double percentPart = t.subtotal * percent / 100;
    // The fixed amount is capped at what the percentage leaves: on 100 with 10 %, a typed 95
    // counts as 90.
    const double amount =
        clampTo(num(input.discountAmount), 0, clampLow(t.subtotal - percentPart, 0));
    t.discount = percentPart + amount;
    // Tax applies after the discount: 200 less 50 at 5 % gives 7.5, so the total is 157.5.
    t.tax = clampLow(t.subtotal - t.discount, 0) * clampTo(num(input.taxPercent), 0, 100) / 100;
    t.total = clampLow(t.subtotal - t.discount + t.tax, 0);
    const double cash = num(input.cash);
    const double bank = num(input.bank);
    t.paid = cash + bank;
    t.remaining = clampLow(t.total - t.paid, 0);
    t.change = clampLow(t.paid - t.total, 0);
    if (cash > 0 && bank > 0)
        t.status = sales_text::kStatusMixed;
    else if (cash > 0)
        t.status = shared_text::kCashMethod;
    else if (bank > 0)
        t.status = shared_text::kBank;
    else
        t.status = shared_text::kOnAccount;
    return t;
}

}  // namespace wexa::sales
