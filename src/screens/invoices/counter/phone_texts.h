#pragma once

#include "screens/invoices/counter/sales_texts.h"
#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The counter's phone arrangement and its drafts sheet, as the users see them.
// Their wording is in phone_texts.cpp.
namespace wexa::phone_text {

extern const QString kPendingPrefix;
inline const QString& kCustomerLabel = ui_text::kCustomerLabel;
extern const QString kCustomerHint;
extern const QString kSearchCustomer;
extern const QString kMedicines;
extern const QString kPackages;
extern const QString kHold;
inline const QString& kNew = ui_text::kNew;
extern const QString kEmptyCart;
inline const QString& kDeleteTip = ui_text::kDelete;
inline const QString& kPrice = ui_text::kColumnPrice;
inline const QString& kUnit = ui_text::kUnit;
inline const QString& kQuantity = ui_text::kQuantity;
inline const QString& kLineTotal = ui_text::kHeadTotal;
inline const QString& kNet = ui_text::kNet;
inline const QString& kRemaining = ui_text::kSumRemaining;
inline const QString& kLines = sales_text::kLinesPrefix;
inline const QString& kDiscount = ui_text::kDiscount;
inline const QString& kPaid = ui_text::kPaid;
inline const QString& kShowPayment = ui_text::kShowPayment;
inline const QString& kHidePayment = ui_text::kHidePayment;
inline const QString& kFillCash = ui_text::kFillCash;
inline const QString& kCopyTip = ui_text::kCopyShort;
inline const QString& kClearTip = ui_text::kClearTip;
extern const QString kSave;
inline const QString& kDiscountPercent = shared_text::kDiscountPercent;
inline const QString& kDiscountAmount = shared_text::kDiscountAmount;
extern const QString kTaxPercent;
inline const QString& kCash = ui_text::kCash;
inline const QString& kBank = ui_text::kBankTransfer;
extern const QString kPayStatus;
extern const QString kSheetTitle;
extern const QString kSheetLines;
extern const QString kSheetEmpty;
extern const QString kClearConfirmLabel;
extern const QString kClearMessage;
extern const QString kClearTitle;

}  // namespace wexa::phone_text
