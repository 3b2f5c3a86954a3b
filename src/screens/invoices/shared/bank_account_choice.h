#pragma once

#include "ledger/payment_accounts_service.h"

#include <QList>

#include <optional>

// The bank account that both invoice screens keep chosen for their bank
// payment.
namespace wexa::sales {

// The choice once the list is read again: the chosen account while it is
// still listed, else the only account, else none.
std::optional<qint64> bankAccountAfterLoad(const QList<PaymentAccountOption>& banks,
                                           std::optional<qint64> chosen);

// The listed account of that ledger account id; none when the id is none or
// no longer listed.
std::optional<PaymentAccountOption> listedBankAccount(const QList<PaymentAccountOption>& banks,
                                                      std::optional<qint64> accountId);

}  // namespace wexa::sales
