/*
 * Declares the strings used by the treasury screen under one namespace, whether they belong to it
 * alone or are shared. The extern ones are defined once in the .cpp file; the inline references
 * are other names for strings that ui_text already holds. Callers use both kinds alike, so a
 * string can move between the two groups without a change to the code that reads it.
 */
#pragma once

#include "screens/accounting/accounting_texts.h"
#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The treasury screen's own texts, byte for byte.
// Their wording is in treasury_texts.cpp.
namespace wexa::treasury_text {

extern const QString kLoadFailed;
extern const QString kRefSalePayment;
extern const QString kRefPurchasePayment;
extern const QString kRefVoucher;
extern const QString kRefExpenseVoucher;
extern const QString kRefAsset;
extern const QString kRefSalesReturn;
extern const QString kRefPurchaseReturn;
// A reference, not a second text: rewording the ui_text string changes it here as well. Being
// inline, it may be defined in every file that includes this header and still be one entity.
inline const QString& kRefPartnerTransaction = ui_text::kRefPartnerTransaction;
extern const QString kRefPartnerCapital;
extern const QString kRefPartnerWithdrawal;
extern const QString kRefJournal;
extern const QString kCopyTab;
extern const QString kNothingToCopy;
extern const QString kCashStatementTitle;
extern const QString kStatement;
extern const QString kCsvContext;
extern const QString kCsvBalance;
extern const QString kCsvHeader;
extern const QString kCopied;
extern const QString kRebuild;
extern const QString kRebuildConfirmTitle;
extern const QString kRebuildConfirmMessage;
extern const QString kRebuildConfirmLabel;
extern const QString kAllPosted;
extern const QString kPosted;
extern const QString kRebuildFailed;
// Shared with ui_text, so a different wording for this screen alone needs its own extern string
// and definition instead of an edit to the shared one.
inline const QString& kAddBank = ui_text::kAddBank;
inline const QString& kNoBankPermission = ui_text::kNoBankPermission;
inline const QString& kBankCodeField = ui_text::kBankCodeField;
extern const QString kBankDetailsField;
inline const QString& kCancel = ui_text::kCancel;
inline const QString& kSave = ui_text::kSave;
inline const QString& kAddBankConfirmTitle = ui_text::kAddBankConfirmTitle;
extern const QString kAddBankConfirmMessage;
inline const QString& kAddBankConfirmLabel = ui_text::kAddBankConfirmLabel;
extern const QString kBankAdded;
inline const QString& kAddBankFailed = ui_text::kAddBankFailed;
extern const QString kSubtitle;
extern const QString kSubtitleEmpty;
inline const QString& kRefresh = ui_text::kRefresh;
extern const QString kNegativeWarning;
extern const QString kBankAccountsTitle;
extern const QString kChipLabel;
extern const QString kSearchHint;
extern const QString kCashTab;
extern const QString kBankTab;
extern const QString kNoCashMovements;
extern const QString kNoBankMovements;
extern const QString kNoReferenceId;
extern const QString kColumnDebit;
extern const QString kColumnCredit;
extern const QString kColumnBalance;

}  // namespace wexa::treasury_text
