#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The pickers' own texts.
namespace wexa::picker_text {

inline const QString kPickCustomer = QStringLiteral("اختيار زبون");
inline const QString& kPickSupplier = ui_text::kSupplierPickerTitle;
inline const QString& kPickItemForSale = ui_text::kPickItemTitle;
inline const QString kPickMedicineForSale = QStringLiteral("اختيار دواء للبيع");
inline const QString& kItemSearchTitle = ui_text::kItemSearchTitle;
inline const QString kColumnId = QStringLiteral("ID");
inline const QString& kColumnName = ui_text::kColumnName;
inline const QString& kColumnPhone = ui_text::kColumnPhone;
inline const QString& kColumnBalance = ui_text::kColumnBalance;
inline const QString& kPartyHint = ui_text::kSupplierPickerHint;
inline const QString& kCancel = ui_text::kCancel;
inline const QString kItemHint = QStringLiteral("بحث دواء/باركود…");
inline const QString& kColumnItem = ui_text::kColumnItem;
inline const QString& kColumnPrice = ui_text::kColumnPrice;
inline const QString& kColumnStock = shared_text::kInventory;
inline const QString& kColumnBarcode = shared_text::kBarcodeWord;
inline const QString kItemSearchHint = QStringLiteral("اكتب اسم الدواء/المنتج أو الباركود");
inline const QString kNoItems = QStringLiteral("لا توجد أصناف");
inline const QString& kAddNewItem = ui_text::kAddNewItem;
inline const QString kDisplaySeparator = QStringLiteral("  |  ");
inline const QString kDisplayPurchase = QStringLiteral("  |  شراء: ");
inline const QString kDisplaySale = QStringLiteral("  |  بيع: ");

}  // namespace wexa::picker_text

namespace wexa::picker_text {

// Shown under the search field when a search fails; the rows stay.
inline const QString kSearchFailed = QStringLiteral("تعذر البحث، النتائج المعروضة سابقة: ");

}  // namespace wexa::picker_text
