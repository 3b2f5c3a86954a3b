/*
 * Joins two sources of wording under one namespace, so that a screen can write archive_text::
 * without knowing where a text is kept. The extern constants have their single definition in the
 * .cpp file, while the inline references lead to words held in ui_text and shared_text. A new text
 * of the archive's own needs both a declaration here and a definition there; a declaration alone
 * fails at link time once the text is used.
 */
#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The texts of the invoice archive, its actions and the return screen.
// Their wording is in archive_texts.cpp.
namespace wexa::archive_text {

// A reference is a second name for the shared text, so a change of the word there shows here too.
// Being inline, it may be defined in a header that many source files include.
inline const QString& kSalesReturnLabel = ui_text::kSalesReturnLabel;
inline const QString& kPurchaseReturnLabel = ui_text::kPurchaseReturnLabel;
extern const QString kSearchHintSales;
extern const QString kSearchHintPurchases;
extern const QString kFrom;
extern const QString kTo;
extern const QString kDateHint;
extern const QString kDueOnly;
inline const QString& kRefresh = ui_text::kRefresh;
extern const QString kLoadingRefresh;
inline const QString& kToday = ui_text::kToday;
extern const QString kAllDates;
inline const QString& kClear = ui_text::kClear;
extern const QString kDocuments;
extern const QString kShownNet;
inline const QString& kRetry = ui_text::kRetry;
extern const QString kEmptySales;
extern const QString kEmptyPurchases;
extern const QString kShowAllDates;
extern const QString kSalesLog;
extern const QString kPurchasesLog;
inline const QString& kPage = ui_text::kPage;
inline const QString& kPrevious = ui_text::kPrevious;
inline const QString& kNext = ui_text::kNext;
extern const QString kColumnDocument;
// Comes from shared_text, unlike the other references here, which lead to ui_text.
inline const QString& kCustomer = shared_text::kCustomer;
inline const QString& kSupplier = ui_text::kSupplier;
inline const QString& kNet = ui_text::kNet;
extern const QString kReturnMarker;
extern const QString kPickToSeeDetails;
extern const QString kNoPartyName;
extern const QString kCopyTooltip;
extern const QString kCorrect;
extern const QString kCancelReverse;
inline const QString& kDelete = ui_text::kDelete;
inline const QString& kBank = ui_text::kBank;
inline const QString& kBankAccount = ui_text::kBankAccount;
extern const QString kLinesHeading;
extern const QString kItems;
extern const QString kLineQuantity;
extern const QString kNoLines;
// The names ending in Log are templates for the log; the ones without it, such as kLoadFailed, are
// for the screen.
extern const QString kLoadFailedLog;
extern const QString kLoadFailed;
extern const QString kFromDefault;
extern const QString kToDefault;
extern const QString kDetailsFailedLog;
extern const QString kDocument;
extern const QString kCopyNet;
inline const QString& kCopyPaid = ui_text::kCopyPaid;
extern const QString kCopyCash;
extern const QString kCopyBank;
extern const QString kCopyBankAccount;
extern const QString kCopyDue;
extern const QString kCopyHeader;
extern const QString kCopied;
extern const QString kReversalMarker;
// A prefix to append the failure to, while kLoadFailed takes it through %1. The two can't be
// swapped without changing the code that uses them.
extern const QString kDetailsFailed;
extern const QString kDeleteConfirmTitle;
extern const QString kDeleteConfirm;
extern const QString kDeleteConfirmLabel;
extern const QString kDeleted;
extern const QString kReasonTitle;
extern const QString kReasonIntro;
extern const QString kReasonLabel;
extern const QString kReasonHint;
extern const QString kReasonNote;
inline const QString& kBack = ui_text::kBack;
extern const QString kContinueDelete;
extern const QString kCancelTitle;
extern const QString kCancelMessage;
extern const QString kOpenReversal;
extern const QString kCorrectTitle;
extern const QString kCorrectMessage;
// The general word from ui_text, not tied to kCancelTitle and kCancelMessage, which concern
// reversing an invoice.
inline const QString& kCancel = ui_text::kCancel;
extern const QString kStartCorrection;
extern const QString kReturnTitleSales;
extern const QString kReturnTitlePurchases;
extern const QString kCorrectionTitleSales;
extern const QString kCorrectionTitlePurchases;
extern const QString kPickOriginal;
extern const QString kFillAll;
extern const QString kCorrectionBand;
extern const QString kCancelBand;
extern const QString kInvoiceHintSales;
extern const QString kInvoiceHintPurchases;
extern const QString kAvailable;
extern const QString kReturnTotal;
extern const QString kColumnId;
// Sold and bought are headings for the same column in the two modes, so a table uses one of them,
// never both.
extern const QString kColumnSold;
extern const QString kColumnBought;
extern const QString kColumnPrevious;
extern const QString kColumnRemaining;
extern const QString kColumnQty;
// The detail lines' quantity: what the document sold or bought.
extern const QString kRefundCash;
extern const QString kRefundBank;
extern const QString kReduceCustomer;
// From here the purchase side: money received from the supplier, against the refunds to the
// customer declared above.
extern const QString kReceiveCash;
extern const QString kReceiveBank;
extern const QString kReduceSupplier;
extern const QString kSettlementNote;
inline const QString& kNotes = ui_text::kNotes;
extern const QString kSaveReturn;
inline const QString& kSaving = ui_text::kSaving;
extern const QString kPickerTitleSales;
extern const QString kPickerTitlePurchases;
extern const QString kPickerHint;
inline const QString& kColumnNumber = ui_text::kColumnNumber;
extern const QString kPickerFailedLog;
extern const QString kPickInvoiceFirst;
// One title serves both modes; only the question below it has a sales and a purchases form.
extern const QString kSaveConfirmTitle;
extern const QString kSaveConfirmSales;
extern const QString kSaveConfirmPurchases;
extern const QString kSaved;
extern const QString kInvoiceLabel;

}  // namespace wexa::archive_text
