/*
 * Gives the purchase screen one namespace to take its wording from, whichever place the wording
 * lives in. A text declared extern belongs to this screen and has its own definition, while an
 * inline reference is a second name for a text of ui_text or shared_text. Callers read both kinds
 * the same way, as a const QString, so a text can move from one kind to the other without a change
 * where it is used. Including this header copies no string.
 */
#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

// The purchase screen's own texts, byte for byte.

#include <QString>

// Their wording is in purchase_texts.cpp.
namespace wexa::purchase_text {

// An extern line only declares the text and needs exactly one definition in the same namespace. A
// name declared here but defined nowhere still compiles; the error comes from the linker, once
// some code uses it.
extern const QString kChooseSupplierFirst;
extern const QString kNoLines;
extern const QString kOverpaid;
extern const QString kDocumentLabel;
extern const QString kSavedPrefix;
// An alias and not a copy: a change of the ui_text wording shows here too, and on whatever else
// uses that text. The inline is needed because a namespace-scope reference has external linkage,
// so without it two sources including this header would define it twice and fail to link.
inline const QString& kSavedPrintFailed = ui_text::kSavedPrintFailed;
inline const QString& kSavedPrinted = ui_text::kSavedPrinted;
inline const QString& kSavedDone = ui_text::kSavedDone;
extern const QString kSaveFailed;
extern const QString kConfirmNewTitle;
extern const QString kConfirmNewMessage;
extern const QString kConfirmNewLabel;
// This title and the hint below are what WidgetPurchaseDialogs::pickSupplier hands to the shared
// party picker.
inline const QString& kSupplierPickerTitle = ui_text::kSupplierPickerTitle;
inline const QString& kSupplierPickerHint = ui_text::kSupplierPickerHint;
inline const QString& kSaving = ui_text::kSaving;
extern const QString kBarcodeShared;
extern const QString kCurrentLine;
extern const QString kDeleteLineTitle;
extern const QString kDeleteLineMessage;
extern const QString kDeleteLineLabel;
extern const QString kChooseItemFirst;
extern const QString kItemCardMissing;
extern const QString kBarcodeUsed;
extern const QString kItemUpdated;
extern const QString kConfirmAddTitle;
extern const QString kConfirmAddMessage;
extern const QString kDraftSupplier;
// To give the purchase screen a wording of its own here, turn the alias into an extern declaration
// and add the definition; the code that reads it stays as it is.
inline const QString& kDraftDate = ui_text::kDraftDate;
extern const QString kDraftHeader;
extern const QString kDash;
extern const QString kCopied;
extern const QString kTitle;
extern const QString kSupplierHint;
extern const QString kClearMark;
extern const QString kAddMark;
extern const QString kBalance;
extern const QString kLastInvoice;
extern const QString kSupplierHintCompact;
extern const QString kSearchMark;
extern const QString kQuickSearchHint;
extern const QString kQuickSearchHintCompact;
extern const QString kAddLine;
extern const QString kAddLineCompact;
extern const QString kColumnItem;
extern const QString kColumnMfg;
extern const QString kColumnExpiry;
extern const QString kDeleteMark;
extern const QString kItemHint;
// A line of an item that is not a medicine keeps no batch: its LOT and dates.
extern const QString kLotNotKeptTip;
extern const QString kLotClearedNotice;
extern const QString kMatchingCard;
inline const QString& kReferenceLabel = ui_text::kReferenceLabel;
inline const QString& kReferenceHint = ui_text::kReferenceHint;
inline const QString& kNotesLabel = ui_text::kNotesLabel;
extern const QString kNotesHint;
extern const QString kDiscountAmount;
extern const QString kTaxAmount;
extern const QString kCashPaid;
extern const QString kBankPaid;
extern const QString kFillCash;
extern const QString kFillBank;
extern const QString kSumSubtotal;
inline const QString& kSumDiscount = ui_text::kSumDiscount;
inline const QString& kSumTax = ui_text::kSumTax;
inline const QString& kSumPaid = ui_text::kSumPaid;
inline const QString& kSumRemaining = ui_text::kSumRemaining;
extern const QString kNewButton;
inline const QString& kSaveButton = ui_text::kSaveButton;
inline const QString& kBankAccountHint = ui_text::kBankAccountHint;
extern const QString kNoLinesCard;
extern const QString kPhoneSearchLabel;
extern const QString kPhoneSearchHint;
extern const QString kPhoneItemHint;
extern const QString kPhoneFillBank;
extern const QString kPhoneSubtotal;
extern const QString kPhoneSave;
// This alias, like kBoxUnit and kStripUnit below, is bound to shared_text and not to ui_text, so
// its wording is changed there.
inline const QString& kPieceUnit = shared_text::kPieceUnit;
extern const QString kModuleNoCreate;
inline const QString& kModuleNoReturn = ui_text::kModuleNoReturn;
inline const QString& kItemSearchTitle = ui_text::kItemSearchTitle;
inline const QString& kAddNewItem = ui_text::kAddNewItem;
extern const QString kAmName;
extern const QString kAmNameHint;
extern const QString kAmBarcode;
extern const QString kAmBarcodeHint;
extern const QString kAmClearBarcode;
extern const QString kAmIngredientHint;
extern const QString kAmFormHint;
extern const QString kAmPack;
extern const QString kAmPackHint;
extern const QString kAmUnitsHeading;
extern const QString kAmBoxName;
inline const QString& kBoxUnit = shared_text::kBoxUnit;
extern const QString kAmStripName;
inline const QString& kStripUnit = shared_text::kStripUnit;
extern const QString kAmBaseName;
extern const QString kAmAlert;
extern const QString kAmSellBox;
extern const QString kAmSellStrip;
extern const QString kAmSellBase;
extern const QString kAmPurchasePrice;
extern const QString kAmBatchHeading;
extern const QString kAmQuantity;
extern const QString kAmConversion;
extern const QString kAiReady;
extern const QString kAmCategory;
inline const QString& kCancel = ui_text::kCancel;
extern const QString kAmSubmit;
extern const QString kAmNameRequired;
extern const QString kAiTypeMore;
extern const QString kAiManualKept;
extern const QString kAiSearching;
extern const QString kAiNothing;
extern const QString kAiSuggested;
extern const QString kAiFailed;
extern const QString kAiManualEdit;
extern const QString kAiAgain;
extern const QString kAiRestarting;
extern const QString kQeTitle;
extern const QString kQeBarcodeHint;
extern const QString kQePieces;
extern const QString kQeActive;
extern const QString kQeNote;
extern const QString kQeNameRequired;
// Around a price field's label: its text is blank or no number.
extern const QString kQePriceRefusal;

}  // namespace wexa::purchase_text
