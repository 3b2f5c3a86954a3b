/*
 * Gathers under one namespace the texts of the counter's phone layout, which come from two
 * sources. The extern ones belong to the phone alone and get their value in phone_texts.cpp. The
 * inline references give a phone name to a string owned by ui_text or shared_text, so a wording
 * changed there changes here too.
 */
#pragma once

#include "screens/invoices/counter/sales_texts.h"
#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The counter's phone arrangement and its drafts sheet, as the users see them.
// Their wording is in phone_texts.cpp.
namespace wexa::phone_text {

extern const QString kPending;
extern const QString kCustomerHint;
extern const QString kSearchCustomer;
extern const QString kMedicines;
extern const QString kPackages;
extern const QString kHold;
// A reference and not a copy: no second string exists that could drift from the shared wording.
inline const QString& kNew = ui_text::kNew;
extern const QString kEmptyCart;
inline const QString& kPrice = shared_text::kPrice;
inline const QString& kUnit = ui_text::kUnit;
inline const QString& kQuantity = ui_text::kQuantity;
inline const QString& kNet = ui_text::kNet;
inline const QString& kDiscount = ui_text::kDiscount;
inline const QString& kPaid = ui_text::kPaid;
inline const QString& kShowPayment = ui_text::kShowPayment;
inline const QString& kHidePayment = ui_text::kHidePayment;
inline const QString& kFillCash = ui_text::kFillCash;
inline const QString& kClearTip = ui_text::kClearTip;
extern const QString kSave;
inline const QString& kDiscountPercent = shared_text::kDiscountPercent;
inline const QString& kDiscountAmount = shared_text::kDiscountAmount;
extern const QString kTaxPercent;
extern const QString kPayStatus;
extern const QString kSheetTitle;
// Takes two arguments, the line count first and then the sum.
extern const QString kSheetDetail;
extern const QString kSheetEmpty;
extern const QString kClearConfirmLabel;
extern const QString kClearMessage;
extern const QString kClearTitle;

}  // namespace wexa::phone_text
