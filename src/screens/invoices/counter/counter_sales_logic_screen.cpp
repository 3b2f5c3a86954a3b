// The counter's invoice as one value: what held drafts store and show back,
// and the narrow setters the packages and quick additions use.
#include "screens/invoices/counter/counter_sales_logic.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "support/values.h"

namespace wexa::sales {

// Copies the invoice's fields out as a value and back in, with setters for parts of it. Both
// copies must cover the same fields, or one left out would stay as the previous invoice had it.
// Changes are stored first and announced last, since the view reads them back from the logic.
InvoiceScreen CounterSalesLogic::screen() const {
    InvoiceScreen s;
    s.customer = _selectedCustomer;
    s.customerText = _customerText;
    s.cart = _cart;
    s.inputs = _inputs;
    s.customerPhone = _customerPhone;
    s.transferReference = _transferReference;
    s.notes = _notes;
    s.bankAccountId = _selectedBankAccountId;
    return s;
}

void CounterSalesLogic::showScreen(const InvoiceScreen& content) {
    _selectedCustomer = content.customer;
    _customerText = content.customerText;
    _cart = content.cart;
    _inputs = content.inputs;
    _customerPhone = content.customerPhone;
    _transferReference = content.transferReference;
    _notes = content.notes;
    _selectedBankAccountId = content.bankAccountId;
    // CartRows, not CartValues, because the number of lines may differ and the view must add or
    // drop row widgets.
    changed(CartRows | TotalsChanged | CustomerChanged | FieldsChanged | AccountsChanged |
            DraftsChanged);
}

void CounterSalesLogic::setCart(const QList<InvoiceLine>& cart) {
    _cart = cart;
    changed(CartRows | TotalsChanged);
}

void CounterSalesLogic::selectNewCustomer(const Row& row) {
    const qint64 id = wholeNumber(row.value(QStringLiteral("id")));
    Rows list{row};
    // Matching by id prevents a duplicate: with 3, 7, 9 listed, a new row 7 gives 7, 3, 9.
    for (const Row& other : _customers)
        if (wholeNumber(other.value(QStringLiteral("id"))) != id)
            list.append(other);
    _customers = list;
    _selectedCustomer = row;
    _customerText = toText(row.value(QStringLiteral("name")));
    _customerPhone = phoneFromCustomer(row);
    // FieldsChanged goes along because the phone was replaced too.
    changed(CustomerChanged | FieldsChanged);
}

void CounterSalesLogic::setBankAccounts(const QList<PaymentAccountOption>& banks,
                                        std::optional<qint64> chosen) {
    setBankAccountsAndChoice(banks, chosen);
    changed(AccountsChanged | TotalsChanged);
}

}  // namespace wexa::sales
