#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The accounting audit screen's own texts.
namespace wexa::audit_screen_text {

inline const QString kRun = QStringLiteral("تشغيل الفحص");
inline const QString kStatusFailed = QStringLiteral("يوجد أخطاء محاسبية تحتاج معالجة");
inline const QString kStatusWarning = QStringLiteral("الحسابات متوازنة مع وجود ملاحظات");
inline const QString kStatusPassed = QStringLiteral("الفحص المحاسبي سليم");
inline const QString kShare = QStringLiteral("الحصة: ");
inline const QString kCapital = QStringLiteral("رأس المال: ");
inline const QString kWithdrawals = QStringLiteral("المسحوبات: ");
inline const QString kNetEquity = QStringLiteral("صافي الحق: ");
inline const QString kResultShare = QStringLiteral("حصة نتيجة الفترة: ");
inline const QString kExpected = QStringLiteral("المتوقع: ");
inline const QString kActual = QStringLiteral(" | الفعلي: ");
inline const QString kCopy = QStringLiteral("نسخ");
inline const QString kCopyJson = QStringLiteral("نسخ JSON");
inline const QString kCopied = QStringLiteral("تم نسخ التقرير المحاسبي");
inline const QString kCopiedJson = QStringLiteral("تم نسخ تقرير JSON");
inline const QString kTitle = QStringLiteral("الفحص المحاسبي الشامل");
inline const QString kSubtitle = QStringLiteral(
    "مراجعة القيود والأرصدة والديون والأصول والأرباح وحصص الشركاء من قاعدة البيانات الفعلية.");
inline const QString kRunFailed = QStringLiteral("تعذر تشغيل الفحص");
inline const QString kRetry = QStringLiteral("إعادة المحاولة");
inline const QString kPressRun = QStringLiteral("اضغط تشغيل الفحص");
inline const QString kFindings = QStringLiteral("نتائج الفحص");
inline const QString kLastRun = QStringLiteral("آخر فحص: ");
inline const QString kPassChip = QStringLiteral("ناجح");
inline const QString kWarningChip = QStringLiteral("تحذير");
inline const QString kFailureChip = QStringLiteral("خطأ");

// The report's sections: a title and the totals' labels it shows, in order.
inline const QList<std::pair<QString, QStringList>> kSections = {
    {QStringLiteral("السيولة والصناديق"),
     {QStringLiteral("رصيد الصندوق النقدي"), QStringLiteral("إجمالي أرصدة البنوك"),
      QStringLiteral("رصيد الشيكات تحت التحصيل"), QStringLiteral("إجمالي السيولة"),
      QStringLiteral("إجمالي المقبوض نقدًا"), QStringLiteral("إجمالي المدفوع نقدًا"),
      QStringLiteral("إجمالي المقبوض بنكيًا"), QStringLiteral("إجمالي المدفوع بنكيًا")}},
    {QStringLiteral("الديون والذمم"),
     {QStringLiteral("إجمالي ديون الزبائن من الأستاذ"),
      QStringLiteral("إجمالي أرصدة الزبائن المسجلة"),
      QStringLiteral("إجمالي ديون الموردين من الأستاذ"), QStringLiteral("صافي الذمم (لنا - علينا)"),
      QStringLiteral("إجمالي أرصدة الموردين المسجلة"),
      QStringLiteral("متبقي فواتير البيع التاريخي"),
      QStringLiteral("متبقي فواتير الشراء التاريخي")}},
    {QStringLiteral("الربح والضرائب"),
     {QStringLiteral("إجمالي فواتير البيع"),
      QStringLiteral("إجمالي مردودات البيع"),
      QStringLiteral("إجمالي فواتير الشراء"),
      QStringLiteral("إجمالي مردودات الشراء"),
      QStringLiteral("إجمالي خصومات المبيعات"),
      QStringLiteral("إجمالي ضريبة فواتير البيع"),
      QStringLiteral("مبيعات نقدية حسب الفواتير"),
      QStringLiteral("مبيعات بنكية حسب الفواتير"),
      QStringLiteral("مبيعات آجلة حسب الفواتير"),
      QStringLiteral("إجمالي خصومات المشتريات"),
      QStringLiteral("إجمالي ضريبة فواتير الشراء"),
      QStringLiteral("مشتريات نقدية حسب الفواتير"),
      QStringLiteral("مشتريات بنكية حسب الفواتير"),
      QStringLiteral("مشتريات آجلة حسب الفواتير"),
      QStringLiteral("صافي المبيعات"),
      QStringLiteral("تكلفة المبيعات"),
      QStringLiteral("مجمل الربح"),
      QStringLiteral("إجمالي الإيرادات"),
      QStringLiteral("إجمالي المصروفات"),
      QStringLiteral("صافي الربح أو الخسارة"),
      QStringLiteral("ضريبة مخرجات"),
      QStringLiteral("ضريبة مدخلات"),
      QStringLiteral("صافي ضريبة مستحقة")}},
    {QStringLiteral("المركز المالي"),
     {QStringLiteral("إجمالي الأصول المحاسبي"), QStringLiteral("إجمالي الخصوم"),
      QStringLiteral("إجمالي حقوق الملكية"), QStringLiteral("فرق المعادلة المحاسبية"),
      QStringLiteral("إجمالي المدين"), QStringLiteral("إجمالي الدائن"),
      QStringLiteral("فرق ميزان المراجعة")}},
    {QStringLiteral("المخزون والأصول"),
     {QStringLiteral("قيمة المخزون الدفترية"), QStringLiteral("قيمة المخزون التقديرية"),
      QStringLiteral("قيمة الأصول المسجلة بالتكلفة"), QStringLiteral("قيمة الأصول من الأستاذ"),
      QStringLiteral("مجمع الإهلاك المسجل"), QStringLiteral("مجمع الإهلاك من الأستاذ"),
      QStringLiteral("صافي القيمة الدفترية للأصول")}},
    {QStringLiteral("الشركاء والحصص"),
     {QStringLiteral("إجمالي حصص الشركاء النشطين %"), QStringLiteral("صافي حقوق الشركاء"),
      QStringLiteral("صافي حركات الشركاء"), QStringLiteral("صافي حركات الشركاء من القيود"),
      QStringLiteral("نتيجة الفترة المقترحة للتوزيع")}},
};

}  // namespace wexa::audit_screen_text
