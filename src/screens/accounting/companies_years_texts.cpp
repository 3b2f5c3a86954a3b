/*
 * Defines the wording of the companies and fiscal years screen, complete as it stands except for
 * kYearChoice, a template filled once for each year.
 */
#include "screens/accounting/companies_years_texts.h"

#include "support/texts_first.h"

namespace wexa::companies_years_text {

// Takes the place of the whole page for a user who is not allowed.
WEXA_TEXT_FIRST const QString kRefusal =
    QStringLiteral("غير مصرح: إدارة الشركات والسنوات المالية خاصة بـ WEXA فقط");
WEXA_TEXT_FIRST const QString kTitle = QStringLiteral("الشركات والسنوات المالية");
WEXA_TEXT_FIRST const QString kSubtitle =
    QStringLiteral("اختيار السياق الحالي + إدارة الشركات والسنوات");
WEXA_TEXT_FIRST const QString kYearLabel = QStringLiteral("السنة المالية الحالية");
// %1 is the year's name and %2 its status; a null status leaves the dash with nothing after it.
WEXA_TEXT_FIRST const QString kYearChoice = QStringLiteral("%1 — %2");
WEXA_TEXT_FIRST const QString kTablesTitle = QStringLiteral("إدارة الشركات والسنوات");
WEXA_TEXT_FIRST const QString kVendorOnlyNotice = QStringLiteral("هذه الصفحة خاصة بإدارة WEXA");
// Returned by planApply() when a group, company or year could not be settled, for example for a
// company without years.
WEXA_TEXT_FIRST const QString kChooseAllFirst =
    QStringLiteral("اختر المجموعة والشركة والسنة المالية أولاً");
WEXA_TEXT_FIRST const QString kConfirmTitle = QStringLiteral("تأكيد تغيير السياق المالي");
WEXA_TEXT_FIRST const QString kConfirmMessage = QStringLiteral(
    "سيتم تغيير الشركة والسنة المالية الحالية، وستعمل العمليات التالية ضمن السياق الجديد. هل تريد "
    "المتابعة؟");
WEXA_TEXT_FIRST const QString kConfirmLabel = QStringLiteral("تغيير السياق");
WEXA_TEXT_FIRST const QString kContextChanged =
    QStringLiteral("تم تغيير الشركة والسنة المالية الحالية");
WEXA_TEXT_FIRST const QString kChoiceHint = QStringLiteral(
    "اختر هنا الشركة والسنة المالية اللتين يعمل فيهما النظام؛ تلتف الحقول مع عرض الشاشة.");

}  // namespace wexa::companies_years_text
