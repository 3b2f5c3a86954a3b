/*
 * Matches a chosen bank account against the current list by its accountId. An id that is not
 * listed never comes back as the choice.
 */
#include "screens/invoices/shared/bank_account_choice.h"

namespace wexa::sales {

std::optional<qint64> bankAccountAfterLoad(const QList<PaymentAccountOption>& banks,
                                           std::optional<qint64> chosen) {
    if (listedBankAccount(banks, chosen))
        return chosen;
    // With accounts 4 and 9 listed and 7 chosen, nothing is picked; with 9 alone, 9 is.
    if (banks.size() == 1)
        return banks.first().accountId;
    return std::nullopt;
}

std::optional<PaymentAccountOption> listedBankAccount(const QList<PaymentAccountOption>& banks,
                                                      std::optional<qint64> accountId) {
    if (!accountId)
        return std::nullopt;
    for (const PaymentAccountOption& account : banks)
        if (account.accountId == *accountId)
            return account;
    return std::nullopt;
}

}  // namespace wexa::sales
