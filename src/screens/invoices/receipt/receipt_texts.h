#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The printed receipt's own texts.
// Their wording is in receipt_texts.cpp.
namespace wexa::receipt_text {

inline const QString& kWalkInName = ui_text::kWalkInName;
extern const QString kJobPrefix;
extern const QString kJobSales;
extern const QString kJobPurchase;
extern const QString kJobInvoice;
extern const QString kJobSuffix;
inline const QString& kPharmacyName = ui_text::kPharmacyName;
extern const QString kLatinName;
extern const QString kLatinBranch;
extern const QString kSlogan;
extern const QString kTitleTaxSale;
inline const QString& kTitleSale = ui_text::kMatchSalesInvoice;
inline const QString& kTitlePurchase = ui_text::kMatchPurchaseInvoice;
extern const QString kLabelColon;
extern const QString kEmptyValue;
inline const QString& kInvoiceNumber = ui_text::kInvoiceNumber;
extern const QString kDateTime;
extern const QString kCustomer;
inline const QString& kSupplier = ui_text::kSupplier;
extern const QString kPhone;
inline const QString& kPaymentMethod = ui_text::kPaymentMethod;
inline const QString& kHeadItem = ui_text::kColumnItem;
inline const QString& kHeadQuantity = ui_text::kQuantity;
inline const QString& kHeadPrice = ui_text::kColumnPrice;
inline const QString& kHeadTotal = ui_text::kHeadTotal;
inline const QString& kDefaultUnit = shared_text::kUnitWord;
extern const QString kSubtotal;
inline const QString& kDiscount = ui_text::kSumDiscount;
inline const QString& kTax = ui_text::kSumTax;
inline const QString& kNet = ui_text::kNet;
inline const QString& kPaymentDetails = ui_text::kShowDetails;
extern const QString kPaidCash;
extern const QString kPaidBank;
extern const QString kPaidTotal;
extern const QString kRemaining;
extern const QString kChange;
inline const QString& kBankAccount = ui_text::kBankAccount;
extern const QString kTransferReference;
inline const QString& kNotes = ui_text::kNotes;
extern const QString kSalesThanks;
extern const QString kSalesWishes;
extern const QString kPurchaseFooter;
extern const QString kPurchaseFooterPrefix;
inline const QString& kOnAccount = ui_text::kOnAccount;
extern const QString kPartialOnAccount;
extern const QString kMixed;
inline const QString& kCash = ui_text::kCash;
inline const QString& kBank = ui_text::kBank;
extern const QString kUnspecified;

}  // namespace wexa::receipt_text
