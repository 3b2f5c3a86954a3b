/*
 * Defines the wording for choosing and adding packages; the numbered places in the templates must
 * survive any rewording.
 */
#include "screens/invoices/counter/package_texts.h"

#include "support/texts_first.h"

namespace wexa::package_text {

WEXA_TEXT_FIRST const QString kNoPackages =
    QStringLiteral("لا توجد باقات فعالة. يمكنك إدارتها من المخازن والأصناف ← الباقات.");
WEXA_TEXT_FIRST const QString kChooseTitle = QStringLiteral("اختيار باقة للبيع");
// PackageChoiceDialog fills %1 with the code, or kNoCode when it is blank, and %2 with the notes.
WEXA_TEXT_FIRST const QString kDetail = QStringLiteral("الكود: %1  •  %2");
WEXA_TEXT_FIRST const QString kNoCode = QStringLiteral("—");
WEXA_TEXT_FIRST const QString kNoSellableItems =
    QStringLiteral("الباقة لا تحتوي أصنافًا فعالة قابلة للبيع.");
// The text reads "available %2 / required %3", so swapping these two arguments would reverse its
// meaning.
WEXA_TEXT_FIRST const QString kShortageEntry = QStringLiteral("%1: متاح %2 / مطلوب %3");
WEXA_TEXT_FIRST const QString kShortage =
    QStringLiteral("لا يمكن إضافة الباقة بسبب نقص المخزون: %1");
WEXA_TEXT_FIRST const QString kJoin = QStringLiteral("، ");
WEXA_TEXT_FIRST const QString kAdded = QStringLiteral("تمت إضافة باقة %1 بقيمة %2");

}  // namespace wexa::package_text
