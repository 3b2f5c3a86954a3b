#include "screens/invoices/counter/package_texts.h"

#include "support/texts_first.h"

namespace wexa::package_text {

WEXA_TEXT_FIRST const QString kNoPackages =
    QStringLiteral("لا توجد باقات فعالة. يمكنك إدارتها من المخازن والأصناف ← الباقات.");
WEXA_TEXT_FIRST const QString kChooseTitle = QStringLiteral("اختيار باقة للبيع");
WEXA_TEXT_FIRST const QString kCodePrefix = QStringLiteral("الكود: ");
WEXA_TEXT_FIRST const QString kNoCode = QStringLiteral("—");
WEXA_TEXT_FIRST const QString kNotesSeparator = QStringLiteral("  •  ");
WEXA_TEXT_FIRST const QString kNoSellableItems =
    QStringLiteral("الباقة لا تحتوي أصنافًا فعالة قابلة للبيع.");
WEXA_TEXT_FIRST const QString kAvailable = QStringLiteral(": متاح ");
WEXA_TEXT_FIRST const QString kRequired = QStringLiteral(" / مطلوب ");
WEXA_TEXT_FIRST const QString kShortage = QStringLiteral("لا يمكن إضافة الباقة بسبب نقص المخزون: ");
WEXA_TEXT_FIRST const QString kJoin = QStringLiteral("، ");
WEXA_TEXT_FIRST const QString kAddedPrefix = QStringLiteral("تمت إضافة باقة ");

}  // namespace wexa::package_text
