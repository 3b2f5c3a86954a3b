#include "invoicing/invoice_return_service.h"

#include "support/money.h"
#include "support/values.h"

#include <algorithm>

namespace wexa {
namespace {

constexpr double kValueTolerance = 0.00001;

double figure(const Row& info, const char* key) {
    return toDouble(info.value(QLatin1String(key)));
}

}  // namespace

ReturnSettlement InvoiceReturnService::allocateReturnSettlement(const Row& info, double total) {
    const double remainingValue = figure(info, "remaining_value");
    const double remainingCash = figure(info, "remaining_cash");
    const double remainingBank = figure(info, "remaining_bank");
    const double value = std::clamp(total, 0.0, std::max(remainingValue, 0.0));
    if (value <= kValueTolerance || remainingValue <= kValueTolerance) {
        return {};
    }
    const double pool = remainingCash + remainingBank + figure(info, "remaining_due");
    if (pool <= kValueTolerance) {
        return {0, 0, roundMoney(value)};
    }
    ReturnSettlement split;
    if (std::fabs(remainingValue - value) > kMoneyTolerance) {
        // Part of what is left comes back: each kind gives back its share.
        split.cash = roundMoney(remainingCash * value / pool);
        split.bank = roundMoney(remainingBank * value / pool);
        split.due = roundMoney(value - split.cash - split.bank);
        if (split.due < 0) {
            split.bank = roundMoney(std::max(split.bank + split.due, 0.0));
            split.due = roundMoney(value - split.cash - split.bank);
        }
        return split;
    }
    // Everything left comes back: cash first, then bank, the rest off the account.
    split.cash = roundMoney(std::clamp(remainingCash, 0.0, value));
    split.bank = roundMoney(std::clamp(remainingBank, 0.0, std::max(value - split.cash, 0.0)));
    split.due = roundMoney(value - split.cash - split.bank);
    return split;
}

}  // namespace wexa
