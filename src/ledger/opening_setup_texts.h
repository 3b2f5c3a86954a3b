#pragma once

#include "ledger/ledger_texts.h"
#include "support/shared_texts.h"

#include <QString>

// The opening setup's accounts, descriptions and messages, exactly as users
// see them. Accounts are found by their exact name, so each is written once.
// Their wording is in opening_setup_texts.cpp.
namespace wexa::opening_text {

// Accounts and the headers they hang under; a prefix is followed by the
// record's trimmed text.
extern const QString kOpeningEquity;
extern const QString kFundingCapital;
extern const QString kLenderAccount;
extern const QString kLoansHeader;
extern const QString kSetupPayableAccount;
inline const QString& kCurrentLiabilitiesHeader = ledger_text::kCurrentLiabilitiesHeader;
extern const QString kSetupExpenseAccount;
extern const QString kSetupExpensesHeader;
extern const QString kPrepaidAccount;
extern const QString kPrepaidHeader;
extern const QString kFixedAssetAccount;
extern const QString kFixedAssetsHeader;
extern const QString kOpeningLiabilityAccount;

// Entry description: prefix + record id + separator + record description.
extern const QString kEntryDescription;
extern const QString kAssetDescription;

// Drafts.
extern const QString kAddAfterClose;
extern const QString kUnknownType;
inline const QString& kAmountNotPositive = shared_text::kAmountNotPositive;
extern const QString kDescriptionRequired;
extern const QString kFiscalYearClosed;
extern const QString kDateRequired;
extern const QString kDateBeforeYear;
extern const QString kDateAfterYear;
// Our own wording of the date form's refusal, as the owners' movements word it.
extern const QString kChooseDestination;
inline const QString& kChooseBank = shared_text::kChooseBank;
extern const QString kChooseFunding;
extern const QString kChoosePayingBank;
extern const QString kPayableCreditorRequired;
extern const QString kExpenseCategoryRequired;
extern const QString kPrepaidKindRequired;
extern const QString kAssetNameRequired;
extern const QString kLenderRequired;
extern const QString kLiabilityCreditorRequired;
extern const QString kQuantityNotPositive;
extern const QString kUnitCostNotPositive;
extern const QString kStockValueMismatch;
extern const QString kItemNotFound;
extern const QString kItemHasStock;
extern const QString kItemAlreadyOpened;
extern const QString kBalanceAlreadyOpened;
extern const QString kDeleteAfterClose;
extern const QString kDeleteDraftsOnly;

// Posting; a message about one record is followed by its id.
extern const QString kPostAfterClose;
extern const QString kNoDrafts;
extern const QString kPostToClosedYear;
extern const QString kInvalidRecord;
extern const QString kLenderMissingIn;
extern const QString kCategoryMissingIn;
extern const QString kPrepaidKindMissingIn;
extern const QString kAssetNameMissingIn;
extern const QString kStockIncompleteIn;
extern const QString kItemMissingIn;
extern const QString kItemStockNotZero;
extern const QString kStockValueMismatchIn;
extern const QString kCreditorMissingIn;
extern const QString kUnsupportedType;
extern const QString kBankNotChosen;
extern const QString kBankOfOtherCompany;
extern const QString kInvalidDestination;
extern const QString kCreditorRequired;
extern const QString kInvalidFunding;

// Closing.
extern const QString kAlreadyClosed;
extern const QString kPostDraftsFirst;
extern const QString kNothingPosted;

}  // namespace wexa::opening_text
