/*
 * Defines the Arabic wording that phone_texts.h declares extern; entries that the header binds to
 * shared strings have no definition here. Texts with %1 or %2 are QString::arg templates, so a
 * rewording has to keep their markers.
 */
#include "screens/invoices/counter/phone_texts.h"

#include "support/texts_first.h"

namespace wexa::phone_text {

WEXA_TEXT_FIRST const QString kPending = QStringLiteral("معلقة %1");
WEXA_TEXT_FIRST const QString kCustomerHint = QStringLiteral("زبون عادي / غير مسجل (اختياري)");
WEXA_TEXT_FIRST const QString kSearchCustomer = QStringLiteral("🔎");
WEXA_TEXT_FIRST const QString kMedicines = QStringLiteral("الأدوية");
WEXA_TEXT_FIRST const QString kPackages = QStringLiteral("الباكجات");
WEXA_TEXT_FIRST const QString kHold = QStringLiteral("تعليق");
WEXA_TEXT_FIRST const QString kEmptyCart = QStringLiteral("امسح باركود الدواء أو ابحث عنه لإضافته");
WEXA_TEXT_FIRST const QString kSave = QStringLiteral("💾 حفظ الفاتورة");
// This percent sign is plain text: QString::arg replaces only a % that leads to a digit.
WEXA_TEXT_FIRST const QString kTaxPercent = QStringLiteral("ضريبة %");
WEXA_TEXT_FIRST const QString kPayStatus = QStringLiteral("حالة الدفع");
WEXA_TEXT_FIRST const QString kSheetTitle = QStringLiteral("الفواتير المعلقة");
// SalesDraftsLogic::sheetTiles fills %1 with the number of lines and %2 with the held total as
// money text.
WEXA_TEXT_FIRST const QString kSheetDetail = QStringLiteral("%1 بنود • %2");
WEXA_TEXT_FIRST const QString kSheetEmpty = QStringLiteral("لا توجد فواتير معلقة");
WEXA_TEXT_FIRST const QString kClearConfirmLabel = QStringLiteral("تفريغ الفاتورة");
WEXA_TEXT_FIRST const QString kClearMessage =
    QStringLiteral("سيتم مسح محتويات الفاتورة الحالية غير المحفوظة. هل تريد المتابعة؟");
WEXA_TEXT_FIRST const QString kClearTitle = QStringLiteral("تأكيد تفريغ الفاتورة");

}  // namespace wexa::phone_text
