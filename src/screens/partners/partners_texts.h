/*
 * Gives the partners screen one namespace for all its wording. Texts of its own are declared
 * extern and defined once in the source file, so a change of wording doesn't recompile the files
 * that include this. Texts shared with other screens are inline references to the shared strings,
 * so code here uses both kinds in the same way.
 */
#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The partners screen's labels and messages, exactly as users see them.
// Their wording is in partners_texts.cpp.
namespace wexa::partners_text {

extern const QString kLoadFailed;
// A reference holds no text of its own: changing the shared string changes it here and wherever
// else it is used. To word one differently for this screen, replace the reference with an extern
// string.
inline const QString& kAddPartner = shared_text::kAddPartner;
extern const QString kEditPartnerTitle;
extern const QString kNameLabel;
extern const QString kShareLabel;
extern const QString kActiveSwitch;
inline const QString& kCancel = ui_text::kCancel;
inline const QString& kSave = ui_text::kSave;
extern const QString kConfirmEditTitle;
extern const QString kConfirmEditMessage;
extern const QString kConfirmAddTitle;
extern const QString kConfirmAddMessage;
extern const QString kConfirmAddLabel;
extern const QString kPageTitle;
extern const QString kPageSubtitle;
inline const QString& kRefresh = ui_text::kRefresh;
extern const QString kActiveSharesCard;
extern const QString kCountCard;
extern const QString kNoPartners;
extern const QString kEquityPrefix;
extern const QString kDotSeparator;
inline const QString& kActive = ui_text::kActive;
extern const QString kInactive;
extern const QString kTransactionMenu;
extern const QString kEditMenu;
extern const QString kChoosePartner;
extern const QString kContributionType;
extern const QString kContributionChannel;
extern const QString kWithdrawalType;
extern const QString kWithdrawalChannel;
extern const QString kProfitType;
extern const QString kLossType;
extern const QString kMiniSeparator;
extern const QString kStatementFailed;
extern const QString kCsvTitle;
extern const QString kCsvShare;
// The CSV labels mix both kinds, so part of the exported wording is shared with other code.
inline const QString& kCsvPeriod = ui_text::kCsvPeriod;
inline const QString& kCsvTo = ui_text::kCsvTo;
inline const QString& kCsvOpening = ui_text::kCsvOpening;
extern const QString kCsvHeader;
extern const QString kReferenceSeparator;
inline const QString& kCsvClosing = ui_text::kCsvClosing;
extern const QString kCopied;
extern const QString kTransactionTitle;
extern const QString kTypeLabel;
inline const QString& kAmountLabel = ui_text::kAmountLabel;
extern const QString kDateLabel;
extern const QString kPostEntry;
extern const QString kConfirmTransactionTitle;
extern const QString kConfirmTransactionMessage;
extern const QString kConfirmTransactionLabel;
extern const QString kTransactionPosted;
// The page calls arg() with a date on kFrom and kTo, so the shared strings must keep their
// placeholder.
inline const QString& kFrom = ui_text::kFrom;
inline const QString& kTo = ui_text::kTo;
inline const QString& kCopyStatement = ui_text::kCopyStatement;
extern const QString kStatementUnavailable;
extern const QString kOpeningMini;
extern const QString kClosingMini;
extern const QString kCapitalMini;
extern const QString kWithdrawalsMini;
extern const QString kNoMovements;
extern const QString kMovementColumn;

}  // namespace wexa::partners_text
