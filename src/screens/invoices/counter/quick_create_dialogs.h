#pragma once

#include "screens/invoices/counter/counter_sales_logic.h"
#include "screens/invoices/shared/quick_create.h"

namespace wexa::sales {

// The quick additions with the counter's dialogs.
std::optional<Row> quickAddParty(PartyKind kind, const AppUser& user, SalesDialogs& dialogs,
                                 const Notify& notify);

std::optional<PaymentAccountOption> showCreateBankAccountDialog(const AppUser& user,
                                                                SalesDialogs& dialogs,
                                                                const Notify& notify);

// The counter's buttons: the new customer is selected and listed first; the
// new bank account is listed and chosen for the bank payment.
void openAddCustomerDialog(CounterSalesLogic& counter, SalesDialogs& dialogs);
void addSalesBankAccount(CounterSalesLogic& counter, SalesDialogs& dialogs);

}  // namespace wexa::sales
