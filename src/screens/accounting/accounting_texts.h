/*
 * Gathers the wording of the accounting screens under one namespace, in two forms. An extern name
 * is a QString whose definition lives in the source file, so a new wording there needs no rebuild
 * of the files that include this header. An inline reference gives a text of ui_text or
 * shared_text a second name here, so a screen can take both kinds through one using directive.
 * Several texts are patterns, and the code that shows them fills in the value with QString::arg.
 */
#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The accounting screens' own texts.
// Their wording is in accounting_texts.cpp.
namespace wexa::accounting_text {

extern const QString kSecOpeningTitle;
extern const QString kSecOpeningTip;
extern const QString kSecAccountsTitle;
extern const QString kSecAccountsTip;
extern const QString kSecTreasuryTitle;
extern const QString kSecTreasuryTip;
extern const QString kSecReportsTitle;
extern const QString kSecReportsTip;
extern const QString kSecAuditTitle;
extern const QString kSecAuditTip;
extern const QString kSecPartnersTitle;
extern const QString kSecPartnersTip;
extern const QString kSecAssetsTitle;
extern const QString kSecAssetsTip;
extern const QString kSecDayCloseTip;
extern const QString kAssetsPageTitle;
extern const QString kAssetsPageSubtitle;
extern const QString kTabDepreciationRuns;
extern const QString kDayClosePageTitle;
extern const QString kDayClosePageSubtitle;
extern const QString kTabDayCloses;
extern const QString kSecVouchersTitle;
extern const QString kSecVouchersTip;
extern const QString kSecExpensesTip;
extern const QString kSecCustomerPaymentsTip;
// A reference makes no copy, so this section reads the same as the other users of the text: a
// wording changed in ui_text changes here too.
inline const QString& kExpensesSubtitle = ui_text::kExpensesSubtitle;
inline const QString& kExpensesFormTitle = ui_text::kExpensesFormTitle;
extern const QString kNoFinancePermissions;
extern const QString kFinanceHubTitle;
extern const QString kFinanceHubSubtitle;
extern const QString kPaymentsHubTitle;
extern const QString kPaymentsHubSubtitle;
extern const QString kTabBalances;
extern const QString kTabChart;
extern const QString kTabPosted;
extern const QString kPostedTableTitle;
extern const QString kLedgerSubtitle;
extern const QString kRefreshBalances;
inline const QString& kBankAccountName = shared_text::kBankAccountName;
inline const QString& kChequesAccountName = shared_text::kChequesAccountName;
extern const QString kPostOld;
// These three go together into the question asked before the catch-up posting; a refusal there
// ends the action before anything is posted.
extern const QString kPostConfirmTitle;
extern const QString kPostConfirmMessage;
extern const QString kPostConfirmLabel;
// Filled with the number of posted documents as text. A count of zero takes kNothingToPost
// instead, so this wording need not cover zero.
extern const QString kPosted;
extern const QString kNothingToPost;
extern const QString kPostFailed;
extern const QString kFigureReceived;
extern const QString kFigurePaid;
extern const QString kFigureProfit;
extern const QString kTreeTitle;
// Stands in for kSelectedAccount in the launcher's line while no account is chosen, so no empty
// name is shown there.
extern const QString kNoAccountSelected;
extern const QString kSelectedAccount;
extern const QString kAccountsCount;
extern const QString kOpenTree;
extern const QString kPickAccountHint;
extern const QString kNoMovements;
extern const QString kMovementsOf;
inline const QString& kFrom = ui_text::kFrom;
inline const QString& kTo = ui_text::kTo;
inline const QString& kCopyStatement = ui_text::kCopyStatement;
// The wide layout shows this one and the phone layout shows kOpeningBalance. Both are filled with
// the same amount, so each needs a place for one value.
extern const QString kOpeningShort;
inline const QString& kStatusPosted = ui_text::kStatusPosted;
extern const QString kStatusPending;
inline const QString& kCopyShort = ui_text::kCopyShort;
extern const QString kOpeningBalance;
extern const QString kMovementFallback;
inline const QString& kCsvStatementOf = ui_text::kCsvStatementOf;
inline const QString& kCsvPeriod = ui_text::kCsvPeriod;
inline const QString& kCsvTo = ui_text::kCsvTo;
inline const QString& kCsvOpening = ui_text::kCsvOpening;
extern const QString kCsvHeader;
extern const QString kStatementCopied;
extern const QString kAllTypes;
extern const QString kTypeHeader;
inline const QString& kTypeAsset = ui_text::kTypeAsset;
inline const QString& kTypeLiability = ui_text::kTypeLiability;
extern const QString kTypeEquity;
extern const QString kTypeRevenue;
extern const QString kTypeExpense;
inline const QString& kClose = ui_text::kClose;
extern const QString kFigureCount;
extern const QString kSearchLabel;
extern const QString kClearSearch;
extern const QString kTypeFilterLabel;
extern const QString kResultsCount;
extern const QString kTapHint;
extern const QString kNoMatchingAccounts;
extern const QString kColumnOwnDebit;
extern const QString kColumnOwnCredit;
extern const QString kColumnRolled;
extern const QString kRolledTotals;
extern const QString kColumnStatement;
extern const QString kOpenStatementTip;
extern const QString kCardRolledDebit;
extern const QString kCardRolledCredit;
// The summary figure of expenses reads as the expenses section.

// A section whose screen is not part of this version.
inline const QString& kNotYetAvailable = ui_text::kNotYetAvailable;

}  // namespace wexa::accounting_text
