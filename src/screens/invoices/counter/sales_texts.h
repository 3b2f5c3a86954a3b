/*
 * Gathers in one namespace the texts that the counter sales code reads, from three sources. Those
 * worded for this screen are declared extern and defined once. Those shared with other screens are
 * references into ui_text, so a wording changed there changes here as well. The two table header
 * lists are built in this header out of shared_text words and a few literals. A new extern text
 * also needs its definition, or the link fails as soon as it is used.
 */
#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>
#include <QStringList>

// The texts of the counter sales screen and the invoice module, exactly as the users see them.
// Their wording is in sales_texts.cpp.
namespace wexa::sales_text {

extern const QString kSubtitle;
extern const QString kTabNew;
extern const QString kTabReturn;
extern const QString kTabArchive;
extern const QString kNoCreatePermission;
// A reference binds to the ui_text string and copies nothing, so it does not depend on that string
// being constructed first during startup. The same holds for the other references in this header.
inline const QString& kNoReturnPermission = ui_text::kNoReturnPermission;
inline const QString& kStatusMixed = ui_text::kStatusMixed;
// %1 the item, %2 the quantity free in its smallest unit.
extern const QString kNoStock;
extern const QString kCannotGrow;
// %1 the unit chosen.
extern const QString kUnitShort;
inline const QString& kPickItemTitle = ui_text::kPickItemTitle;
extern const QString kRemoveConfirm;
// %1 the item.
extern const QString kRemoveLineQuestion;
extern const QString kRemoveTitle;
extern const QString kSaveEmpty;
extern const QString kSaveCreditNeedsCustomer;
extern const QString kSaveBankExceeds;
extern const QString kDocumentLabel;
inline const QString& kCancel = ui_text::kCancel;
inline const QString& kSave = ui_text::kSave;
extern const QString kCreditTitle;
// %1 the debt limit, %2 the present balance, %3 the amount this invoice puts on account, %4 the
// balance expected after saving, %5 the excess over the limit.
extern const QString kCreditWarning;
extern const QString kCreditContinue;
// A prefix and not a template: the invoice number is appended.
extern const QString kSavedPrefix;
inline const QString& kSavedPrintFailed = ui_text::kSavedPrintFailed;
inline const QString& kSavedPrinted = ui_text::kSavedPrinted;
inline const QString& kSavedDone = ui_text::kSavedDone;
extern const QString kSaveFailed;
inline const QString& kSaving = ui_text::kSaving;
inline const QString& kCashboxPrefix = ui_text::kCashboxPrefix;
inline const QString& kBankAccountHint = ui_text::kBankAccountHint;
extern const QString kQuickScanShortHint;
extern const QString kAddShort;
extern const QString kQuickScanHint;
extern const QString kAddLong;
extern const QString kItemsHeading;
extern const QString kItemFilterHint;
extern const QString kNoItems;
extern const QString kDash;
extern const QString kDraftsHeading;
extern const QString kCustomerHint;
extern const QString kPackages;
extern const QString kSumLines;
inline const QString& kSumDiscount = ui_text::kSumDiscount;
inline const QString& kSumPaid = ui_text::kSumPaid;
inline const QString& kSumRemaining = ui_text::kSumRemaining;
inline const QString& kShowDetails = ui_text::kShowDetails;
inline const QString& kHideDetails = ui_text::kHideDetails;
extern const QString kFillCash;
inline const QString& kCopy = ui_text::kCopy;
extern const QString kClear;
inline const QString& kSaveButton = ui_text::kSaveButton;
extern const QString kExtraHeading;
extern const QString kPhoneLabel;
extern const QString kPhoneHint;
inline const QString& kReferenceLabel = ui_text::kReferenceLabel;
inline const QString& kReferenceHint = ui_text::kReferenceHint;
inline const QString& kNotesLabel = ui_text::kNotesLabel;
extern const QString kNotesHint;
extern const QString kEmptyCart;
extern const QString kDiscountPercentLabel;
extern const QString kDiscountAmountLabel;
extern const QString kTaxPercentLabel;
extern const QString kCashLabel;
extern const QString kBankLabel;
extern const QString kStatusLabel;
// %1 the number of lines.
extern const QString kLines;
extern const QString kChipSubtotal;
extern const QString kChipDiscount;
extern const QString kChipTax;
extern const QString kChipTotal;
extern const QString kChipPaid;
extern const QString kChipRemaining;
extern const QString kChipChange;
extern const QString kSumChange;
extern const QString kNoteWalkIn;
extern const QString kCopied;
// %1 the customer.
extern const QString kDraftCustomer;
extern const QString kDraftHeader;
// Unlike the references above, this list copies the shared_text strings while static objects are
// being initialized, so they must already be constructed by then. Being inline, it is one object
// for the whole program. The position of a text is its column, from 0 for the ID to 4 for the
// barcode.
inline const QStringList kItemHeaders{QStringLiteral("ID"), shared_text::kItem, shared_text::kPrice,
                                      shared_text::kInventory, shared_text::kBarcodeWord};
// Eight columns: 0 ID, 1 item, 2 unit, 3 price, 4 minus, 5 quantity, 6 plus, 7 total. The minus
// and plus headings stand on either side of the quantity they change, so inserting a column shifts
// each index after it.
inline const QStringList kCartHeaders{
    QStringLiteral("ID"), shared_text::kItem,     shared_text::kUnit,  QStringLiteral("سعر"),
    QStringLiteral("-"),  QStringLiteral("كمية"), QStringLiteral("+"), shared_text::kTotal};
inline const QString& kNotYetAvailable = ui_text::kNotYetAvailable;

}  // namespace wexa::sales_text
