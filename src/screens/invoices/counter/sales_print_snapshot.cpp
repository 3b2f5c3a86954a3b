/*
 * Collects what the counter shows now into the value that the receipt prints from, without
 * changing the counter. Typed texts are trimmed, amounts come from the counter's totals, and each
 * cart line becomes one printed line.
 */
#include "screens/invoices/counter/sales_print_snapshot.h"

#include "screens/invoices/shared/sales_numbers.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "support/values.h"

namespace wexa::sales {

receipt::InvoicePrintSnapshot salesPrintSnapshot(const CounterSalesLogic& counter) {
    receipt::InvoicePrintSnapshot s;
    s.isSales = true;
    s.invoiceNumber = QString::number(counter.nextNumber());
    s.dateText = todayText();
    const QVariant name = counter.selectedCustomer()
                              ? counter.selectedCustomer()->value(QStringLiteral("name"))
                              : QVariant();
    // A null name covers two cases, no customer selected and a customer row without a name; both
    // print as the walk-in customer.
    s.partyName = name.isNull() ? shared_text::kWalkInCustomerName : toText(name);
    s.phone = counter.customerPhone().trimmed();
    s.transferReference = counter.transferReference().trimmed();
    s.notes = counter.notes().trimmed();
    // Without a selected account the field keeps its default.
    if (const auto bank = counter.selectedBankAccount())
        s.bankAccountName = bank->name;
    for (const InvoiceLine& line : counter.cart())
        s.lines << receipt::printLine(line.name, line.unitName, line.qty, line.price);
    const Totals t = counter.totals();
    s.subtotal = t.subtotal;
    s.discount = t.discount;
    s.tax = t.tax;
    s.total = t.total;
    s.remaining = t.remaining;
    s.change = t.change;
    // Cash and bank are read from the counter because Totals holds only their sum.
    s.paidCash = num(counter.cash());
    s.paidBank = num(counter.bank());
    s.pharmacyName = receipt::boundPharmacyName();
    return s;
}

}  // namespace wexa::sales
