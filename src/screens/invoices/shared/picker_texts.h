#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The pickers' own texts.
// Their wording is in picker_texts.cpp.
namespace wexa::picker_text {

extern const QString kPickCustomer;
inline const QString& kPickSupplier = ui_text::kSupplierPickerTitle;
inline const QString& kPickItemForSale = ui_text::kPickItemTitle;
extern const QString kPickMedicineForSale;
inline const QString& kItemSearchTitle = ui_text::kItemSearchTitle;
extern const QString kColumnId;
inline const QString& kColumnName = ui_text::kColumnName;
inline const QString& kColumnPhone = ui_text::kColumnPhone;
inline const QString& kColumnBalance = ui_text::kColumnBalance;
inline const QString& kPartyHint = ui_text::kSupplierPickerHint;
inline const QString& kCancel = ui_text::kCancel;
extern const QString kItemHint;
inline const QString& kColumnItem = ui_text::kColumnItem;
inline const QString& kColumnPrice = ui_text::kColumnPrice;
inline const QString& kColumnStock = shared_text::kInventory;
inline const QString& kColumnBarcode = shared_text::kBarcodeWord;
extern const QString kItemSearchHint;
extern const QString kNoItems;
inline const QString& kAddNewItem = ui_text::kAddNewItem;
extern const QString kDisplaySeparator;
extern const QString kDisplayPurchase;
extern const QString kDisplaySale;

}  // namespace wexa::picker_text

namespace wexa::picker_text {

// Shown under the search field when a search fails; the rows stay.
extern const QString kSearchFailed;

}  // namespace wexa::picker_text
