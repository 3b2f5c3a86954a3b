#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The texts of the companies and fiscal years screen, as the system words them.
namespace wexa::companies_years_text {

inline const QString kRefusal =
    QStringLiteral("غير مصرح: إدارة الشركات والسنوات المالية خاصة بـ WEXA فقط");
inline const QString kTitle = QStringLiteral("الشركات والسنوات المالية");
inline const QString kSubtitle = QStringLiteral("اختيار السياق الحالي + إدارة الشركات والسنوات");
inline const QString& kGroupLabel = shared_text::kCurrentGroup;
inline const QString& kCompanyLabel = shared_text::kCurrentCompany;
inline const QString kYearLabel = QStringLiteral("السنة المالية الحالية");
inline const QString kYearSeparator = QStringLiteral(" — ");
inline const QString& kApply = ui_text::kApply;
inline const QString kTablesTitle = QStringLiteral("إدارة الشركات والسنوات");
inline const QString kVendorOnlyNotice = QStringLiteral("هذه الصفحة خاصة بإدارة WEXA");
inline const QString kChooseAllFirst = QStringLiteral("اختر المجموعة والشركة والسنة المالية أولاً");
inline const QString kConfirmTitle = QStringLiteral("تأكيد تغيير السياق المالي");
inline const QString kConfirmMessage = QStringLiteral(
    "سيتم تغيير الشركة والسنة المالية الحالية، وستعمل العمليات التالية ضمن السياق الجديد. هل تريد "
    "المتابعة؟");
inline const QString kConfirmLabel = QStringLiteral("تغيير السياق");
inline const QString kContextChanged = QStringLiteral("تم تغيير الشركة والسنة المالية الحالية");
// Our own wording of the line above the choices.
inline const QString kChoiceHint = QStringLiteral(
    "اختر هنا الشركة والسنة المالية اللتين يعمل فيهما النظام؛ تلتف الحقول مع عرض الشاشة.");

}  // namespace wexa::companies_years_text
