#pragma once

#include <QString>

// The pickers' own texts.
namespace wexa::picker_text {

inline const QString kPickCustomer = QStringLiteral("اختيار زبون");
inline const QString kPickSupplier = QStringLiteral("اختيار مورد");
inline const QString kPickItemForSale = QStringLiteral("اختيار صنف للبيع");
inline const QString kPickMedicineForSale = QStringLiteral("اختيار دواء للبيع");
inline const QString kItemSearchTitle = QStringLiteral("بحث عن الأصناف");
inline const QString kColumnId = QStringLiteral("ID");
inline const QString kColumnName = QStringLiteral("الاسم");
inline const QString kColumnPhone = QStringLiteral("الهاتف");
inline const QString kColumnBalance = QStringLiteral("الرصيد");
inline const QString kPartyHint = QStringLiteral("بحث بالاسم أو الهاتف…");
inline const QString kCancel = QStringLiteral("إلغاء");
inline const QString kItemHint = QStringLiteral("بحث دواء/باركود…");
inline const QString kColumnItem = QStringLiteral("الصنف");
inline const QString kColumnPrice = QStringLiteral("السعر");
inline const QString kColumnStock = QStringLiteral("المخزون");
inline const QString kColumnBarcode = QStringLiteral("باركود");
inline const QString kItemSearchHint = QStringLiteral("اكتب اسم الدواء/المنتج أو الباركود");
inline const QString kNoItems = QStringLiteral("لا توجد أصناف");
inline const QString kAddNewItem = QStringLiteral("➕ إضافة دواء أو منتج جديد");
inline const QString kDisplaySeparator = QStringLiteral("  |  ");
inline const QString kDisplayPurchase = QStringLiteral("  |  شراء: ");
inline const QString kDisplaySale = QStringLiteral("  |  بيع: ");

}  // namespace wexa::picker_text

namespace wexa::picker_text {

// Shown under the search field when a search fails; the rows stay.
inline const QString kSearchFailed = QStringLiteral("تعذر البحث، النتائج المعروضة سابقة: ");

}  // namespace wexa::picker_text
