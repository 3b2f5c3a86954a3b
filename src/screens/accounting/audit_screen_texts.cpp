/*
 * Defines the wording of the audit screen, one constant string per text. Strings with %1 are
 * templates to be completed with QString::arg before they are shown, the others are ready as they
 * stand. The header must stay included here: its extern declarations give these const objects
 * external linkage, and without them each would be private to this file.
 */
#include "screens/accounting/audit_screen_texts.h"

#include "support/texts_first.h"

namespace wexa::audit_screen_text {

WEXA_TEXT_FIRST const QString kRun = QStringLiteral("تشغيل الفحص");
WEXA_TEXT_FIRST const QString kStatusFailed = QStringLiteral("يوجد أخطاء محاسبية تحتاج معالجة");
WEXA_TEXT_FIRST const QString kStatusWarning = QStringLiteral("الحسابات متوازنة مع وجود ملاحظات");
WEXA_TEXT_FIRST const QString kStatusPassed = QStringLiteral("الفحص المحاسبي سليم");
// The first percent sign belongs to the %1 place and the last is printed as it is, so 25 reads as
// 25%.
WEXA_TEXT_FIRST const QString kShare = QStringLiteral("الحصة: %1%");
WEXA_TEXT_FIRST const QString kCapital = QStringLiteral("رأس المال: %1");
WEXA_TEXT_FIRST const QString kWithdrawals = QStringLiteral("المسحوبات: %1");
WEXA_TEXT_FIRST const QString kNetEquity = QStringLiteral("صافي الحق: %1");
WEXA_TEXT_FIRST const QString kResultShare = QStringLiteral("حصة نتيجة الفترة: %1");
// %1 is the expected figure and %2 the actual one, so the order of the arguments matters.
WEXA_TEXT_FIRST const QString kExpectedActual = QStringLiteral("المتوقع: %1 | الفعلي: %2");
WEXA_TEXT_FIRST const QString kCopyJson = QStringLiteral("نسخ JSON");
WEXA_TEXT_FIRST const QString kCopied = QStringLiteral("تم نسخ التقرير المحاسبي");
WEXA_TEXT_FIRST const QString kCopiedJson = QStringLiteral("تم نسخ تقرير JSON");
WEXA_TEXT_FIRST const QString kTitle = QStringLiteral("الفحص المحاسبي الشامل");
WEXA_TEXT_FIRST const QString kSubtitle = QStringLiteral(
    "مراجعة القيود والأرصدة والديون والأصول والأرباح وحصص الشركاء من قاعدة البيانات الفعلية.");
WEXA_TEXT_FIRST const QString kRunFailed = QStringLiteral("تعذر تشغيل الفحص");
WEXA_TEXT_FIRST const QString kPressRun = QStringLiteral("اضغط تشغيل الفحص");
WEXA_TEXT_FIRST const QString kFindings = QStringLiteral("نتائج الفحص");
WEXA_TEXT_FIRST const QString kLastRun = QStringLiteral("آخر فحص: %1");
WEXA_TEXT_FIRST const QString kPassChip = QStringLiteral("ناجح");
WEXA_TEXT_FIRST const QString kWarningChip = QStringLiteral("تحذير");
WEXA_TEXT_FIRST const QString kFailureChip = QStringLiteral("خطأ");

}  // namespace wexa::audit_screen_text
