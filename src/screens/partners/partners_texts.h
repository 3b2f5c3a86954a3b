#pragma once

#include <QString>

// The partners screen's labels and messages, exactly as users see them.
namespace wexa::partners_text {

inline const QString kLoadFailedPrefix = QStringLiteral("فشل تحميل الشركاء: ");
inline const QString kAddPartner = QStringLiteral("إضافة شريك");
inline const QString kEditPartnerTitle = QStringLiteral("تعديل الشريك");
inline const QString kNameLabel = QStringLiteral("اسم الشريك *");
inline const QString kShareLabel = QStringLiteral("نسبة الملكية % *");
inline const QString kPhoneLabel = QStringLiteral("الهاتف");
inline const QString kNationalIdLabel = QStringLiteral("رقم الهوية");
inline const QString kNotesLabel = QStringLiteral("ملاحظات");
inline const QString kActiveSwitch = QStringLiteral("شريك نشط");
inline const QString kCancel = QStringLiteral("إلغاء");
inline const QString kSave = QStringLiteral("حفظ");
inline const QString kConfirmEditTitle = QStringLiteral("تأكيد تعديل الشريك");
inline const QString kConfirmEditMessage =
    QStringLiteral("هل تريد حفظ التعديلات على بيانات الشريك؟");
inline const QString kConfirmEditLabel = QStringLiteral("حفظ التعديل");
inline const QString kConfirmAddTitle = QStringLiteral("تأكيد إضافة الشريك");
inline const QString kConfirmAddMessage =
    QStringLiteral("هل تريد إضافة هذا الشريك وحفظ حصته وبياناته؟");
inline const QString kConfirmAddLabel = QStringLiteral("إضافة الشريك");
inline const QString kPageTitle = QStringLiteral("الشركاء وحصص الملكية");
inline const QString kPageSubtitle =
    QStringLiteral("الحصص ورأس المال والمسحوبات وكشف كل شريك من القيود المحاسبية المرحلة.");
inline const QString kRefresh = QStringLiteral("تحديث");
inline const QString kActiveSharesCard = QStringLiteral("إجمالي الحصص النشطة");
inline const QString kNetEquityCard = QStringLiteral("صافي حقوق الشركاء");
inline const QString kCountCard = QStringLiteral("عدد الشركاء");
inline const QString kNoPartners =
    QStringLiteral("لا يوجد شركاء. يمكن إضافة الشركاء من هذه الصفحة.");
inline const QString kEquityPrefix = QStringLiteral("الحقوق: ");
inline const QString kDotSeparator = QStringLiteral("  •  ");
inline const QString kActive = QStringLiteral("نشط");
inline const QString kInactive = QStringLiteral("غير نشط");
inline const QString kTransactionMenu = QStringLiteral("حركة مالية");
inline const QString kEditMenu = QStringLiteral("تعديل البيانات");
inline const QString kChoosePartner = QStringLiteral("اختر شريكاً لعرض كشف حسابه");
inline const QString kContributionType = QStringLiteral("إيداع / زيادة رأس مال");
inline const QString kContributionChannel = QStringLiteral("مصدر الإيداع");
inline const QString kWithdrawalType = QStringLiteral("مسحوبات شخصية");
inline const QString kWithdrawalChannel = QStringLiteral("جهة الصرف");
inline const QString kProfitType = QStringLiteral("توزيع أرباح إلى رأس المال");
inline const QString kLossType = QStringLiteral("تحميل خسائر على رأس المال");
inline const QString kCashChannel = QStringLiteral("الصندوق النقدي");
inline const QString kBankChannel = QStringLiteral("الحساب البنكي");
inline const QString kMiniSeparator = QStringLiteral(": ");
inline const QString kStatementFailedPrefix = QStringLiteral("فشل تحميل كشف الشريك: ");
inline const QString kCsvTitle = QStringLiteral("كشف حساب شريك,");
inline const QString kCsvShare = QStringLiteral("الحصة,");
inline const QString kCsvPeriod = QStringLiteral("الفترة,");
inline const QString kCsvTo = QStringLiteral(",إلى,");
inline const QString kCsvOpening = QStringLiteral("الرصيد الافتتاحي,");
inline const QString kCsvHeader =
    QStringLiteral("التاريخ,المرجع,البيان,الحساب,مدين,دائن,الحركة,الرصيد");
inline const QString kReferenceSeparator = QStringLiteral(" #");
inline const QString kCsvClosing = QStringLiteral("الرصيد الختامي,");
inline const QString kCopied = QStringLiteral("تم نسخ كشف حساب الشريك بصيغة CSV");
inline const QString kTransactionButton = QStringLiteral("حركة شريك");
inline const QString kTransactionTitlePrefix = QStringLiteral("حركة للشريك: ");
inline const QString kTypeLabel = QStringLiteral("نوع الحركة");
inline const QString kAmountLabel = QStringLiteral("المبلغ *");
inline const QString kDateLabel = QStringLiteral("التاريخ YYYY-MM-DD");
inline const QString kPostEntry = QStringLiteral("ترحيل القيد");
inline const QString kConfirmTransactionTitle = QStringLiteral("تأكيد ترحيل حركة الشريك");
inline const QString kConfirmTransactionMessage =
    QStringLiteral("سيتم إنشاء حركة مالية/محاسبية على حساب الشريك. هل تريد المتابعة؟");
inline const QString kConfirmTransactionLabel = QStringLiteral("ترحيل الحركة");
inline const QString kTransactionPosted = QStringLiteral("تم ترحيل حركة الشريك بنجاح");
inline const QString kStatementTitlePrefix = QStringLiteral("كشف حساب: ");
inline const QString kFromPrefix = QStringLiteral("من ");
inline const QString kToPrefix = QStringLiteral("إلى ");
inline const QString kCopyStatement = QStringLiteral("نسخ الكشف");
inline const QString kStatementUnavailable = QStringLiteral("تعذر تحميل الكشف");
inline const QString kOpeningMini = QStringLiteral("افتتاحي");
inline const QString kClosingMini = QStringLiteral("ختامي");
inline const QString kCapitalMini = QStringLiteral("رأس المال");
inline const QString kWithdrawalsMini = QStringLiteral("المسحوبات");
inline const QString kNoMovements = QStringLiteral("لا توجد حركات مرحلة ضمن الفترة المحددة");
inline const QString kDateColumn = QStringLiteral("التاريخ");
inline const QString kReferenceColumn = QStringLiteral("المرجع");
inline const QString kDescriptionColumn = QStringLiteral("البيان");
inline const QString kAccountColumn = QStringLiteral("الحساب");
inline const QString kDebitColumn = QStringLiteral("مدين");
inline const QString kCreditColumn = QStringLiteral("دائن");
inline const QString kMovementColumn = QStringLiteral("الحركة");
inline const QString kBalanceColumn = QStringLiteral("الرصيد");

}  // namespace wexa::partners_text
