#pragma once

#include "ledger/ledger_texts.h"
#include "support/shared_texts.h"

#include <QString>

// The owners' accounts, movement labels and messages, exactly as users see
// them. Accounts are found by their exact name, so each is written here once.
// Their wording is in owner_texts.cpp.
namespace wexa::owner_text {

// Accounts and the headers they hang under.
extern const QString kCapitalHeader;
extern const QString kWithdrawalsHeader;
extern const QString kCapitalAccount;
extern const QString kWithdrawalsAccount;
extern const QString kRetainedEarningsAccount;

// Movement labels.
extern const QString kCapitalContributionLabel;
extern const QString kWithdrawalLabel;
extern const QString kProfitDistributionLabel;
extern const QString kLossAllocationLabel;
// Entry description: prefix + owner's name + separator + label.
extern const QString kEntry;

// Refusals.
extern const QString kNameRequired;
extern const QString kShareOutOfRange;
// Followed by the current total with two decimals and kSharesTotalClose.
extern const QString kSharesTotal;
extern const QString kNotInCompany;
inline const QString& kAmountNotPositive = shared_text::kAmountNotPositive;
extern const QString kInvalidMovementType;
extern const QString kNotFound;
extern const QString kAccountsIncomplete;

}  // namespace wexa::owner_text
