/*
 * Defines the Arabic wording of the pickers, including the pieces from which itemDisplay joins a
 * result line.
 */
#include "screens/invoices/shared/picker_texts.h"

#include "support/texts_first.h"

namespace wexa::picker_text {

WEXA_TEXT_FIRST const QString kPickCustomer = QStringLiteral("اختيار زبون");
WEXA_TEXT_FIRST const QString kPickMedicineForSale = QStringLiteral("اختيار دواء للبيع");
WEXA_TEXT_FIRST const QString kColumnId = QStringLiteral("ID");
WEXA_TEXT_FIRST const QString kItemHint = QStringLiteral("بحث دواء/باركود…");
WEXA_TEXT_FIRST const QString kItemSearchHint =
    QStringLiteral("اكتب اسم الدواء/المنتج أو الباركود");
WEXA_TEXT_FIRST const QString kNoItems = QStringLiteral("لا توجد أصناف");
WEXA_TEXT_FIRST const QString kDisplaySeparator = QStringLiteral("  |  ");
// Carries its own separator, so the amount is appended straight after it; the sale label below
// works the same way.
WEXA_TEXT_FIRST const QString kDisplayPurchase = QStringLiteral("  |  شراء: ");
WEXA_TEXT_FIRST const QString kDisplaySale = QStringLiteral("  |  بيع: ");
// %1 is the place for the failure's reason.
WEXA_TEXT_FIRST const QString kSearchFailed =
    QStringLiteral("تعذر البحث، النتائج المعروضة سابقة: %1");

}  // namespace wexa::picker_text
