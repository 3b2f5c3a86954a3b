#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The partners screen's labels and messages, exactly as users see them.
namespace wexa::partners_text {

inline const QString kLoadFailedPrefix = QStringLiteral("فشل تحميل الشركاء: ");
inline const QString& kAddPartner = shared_text::kAddPartner;
inline const QString kEditPartnerTitle = QStringLiteral("تعديل الشريك");
inline const QString kNameLabel = QStringLiteral("اسم الشريك *");
inline const QString kShareLabel = QStringLiteral("نسبة الملكية % *");
inline const QString& kPhoneLabel = ui_text::kColumnPhone;
inline const QString& kNationalIdLabel = shared_text::kNationalId;
inline const QString& kNotesLabel = ui_text::kNotes;
inline const QString kActiveSwitch = QStringLiteral("شريك نشط");
inline const QString& kCancel = ui_text::kCancel;
inline const QString& kSave = ui_text::kSave;
inline const QString kConfirmEditTitle = QStringLiteral("تأكيد تعديل الشريك");
inline const QString kConfirmEditMessage =
    QStringLiteral("هل تريد حفظ التعديلات على بيانات الشريك؟");
inline const QString& kConfirmEditLabel = ui_text::kEditConfirm;
inline const QString kConfirmAddTitle = QStringLiteral("تأكيد إضافة الشريك");
inline const QString kConfirmAddMessage =
    QStringLiteral("هل تريد إضافة هذا الشريك وحفظ حصته وبياناته؟");
inline const QString kConfirmAddLabel = QStringLiteral("إضافة الشريك");
inline const QString kPageTitle = QStringLiteral("الشركاء وحصص الملكية");
inline const QString kPageSubtitle =
    QStringLiteral("الحصص ورأس المال والمسحوبات وكشف كل شريك من القيود المحاسبية المرحلة.");
inline const QString& kRefresh = ui_text::kRefresh;
inline const QString kActiveSharesCard = QStringLiteral("إجمالي الحصص النشطة");
inline const QString& kNetEquityCard = shared_text::kPartnersNetEquity;
inline const QString kCountCard = QStringLiteral("عدد الشركاء");
inline const QString kNoPartners =
    QStringLiteral("لا يوجد شركاء. يمكن إضافة الشركاء من هذه الصفحة.");
inline const QString kEquityPrefix = QStringLiteral("الحقوق: ");
inline const QString kDotSeparator = QStringLiteral("  •  ");
inline const QString& kActive = ui_text::kActive;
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
inline const QString& kCashChannel = ui_text::kCashboxFallback;
inline const QString& kBankChannel = ui_text::kBankAccount;
inline const QString kMiniSeparator = QStringLiteral(": ");
inline const QString kStatementFailedPrefix = QStringLiteral("فشل تحميل كشف الشريك: ");
inline const QString kCsvTitle = QStringLiteral("كشف حساب شريك,");
inline const QString kCsvShare = QStringLiteral("الحصة,");
inline const QString& kCsvPeriod = ui_text::kCsvPeriod;
inline const QString& kCsvTo = ui_text::kCsvTo;
inline const QString& kCsvOpening = ui_text::kCsvOpening;
inline const QString kCsvHeader =
    QStringLiteral("التاريخ,المرجع,البيان,الحساب,مدين,دائن,الحركة,الرصيد");
inline const QString kReferenceSeparator = QStringLiteral(" #");
inline const QString& kCsvClosing = ui_text::kCsvClosing;
inline const QString kCopied = QStringLiteral("تم نسخ كشف حساب الشريك بصيغة CSV");
inline const QString& kTransactionButton = ui_text::kRefPartnerTransaction;
inline const QString kTransactionTitlePrefix = QStringLiteral("حركة للشريك: ");
inline const QString kTypeLabel = QStringLiteral("نوع الحركة");
inline const QString& kAmountLabel = ui_text::kAmountLabel;
inline const QString kDateLabel = QStringLiteral("التاريخ YYYY-MM-DD");
inline const QString kPostEntry = QStringLiteral("ترحيل القيد");
inline const QString kConfirmTransactionTitle = QStringLiteral("تأكيد ترحيل حركة الشريك");
inline const QString kConfirmTransactionMessage =
    QStringLiteral("سيتم إنشاء حركة مالية/محاسبية على حساب الشريك. هل تريد المتابعة؟");
inline const QString kConfirmTransactionLabel = QStringLiteral("ترحيل الحركة");
inline const QString kTransactionPosted = QStringLiteral("تم ترحيل حركة الشريك بنجاح");
inline const QString& kStatementTitlePrefix = ui_text::kCsvStatementOf;
inline const QString& kFromPrefix = ui_text::kFromPrefix;
inline const QString& kToPrefix = ui_text::kToPrefix;
inline const QString& kCopyStatement = ui_text::kCopyStatement;
inline const QString kStatementUnavailable = QStringLiteral("تعذر تحميل الكشف");
inline const QString kOpeningMini = QStringLiteral("افتتاحي");
inline const QString kClosingMini = QStringLiteral("ختامي");
inline const QString kCapitalMini = QStringLiteral("رأس المال");
inline const QString kWithdrawalsMini = QStringLiteral("المسحوبات");
inline const QString kNoMovements = QStringLiteral("لا توجد حركات مرحلة ضمن الفترة المحددة");
inline const QString& kDateColumn = ui_text::kColDate;
inline const QString& kReferenceColumn = ui_text::kColReference;
inline const QString& kDescriptionColumn = ui_text::kColDescription;
inline const QString& kAccountColumn = ui_text::kColAccount;
inline const QString& kDebitColumn = ui_text::kColDebit;
inline const QString& kCreditColumn = ui_text::kColCredit;
inline const QString kMovementColumn = QStringLiteral("الحركة");
inline const QString& kBalanceColumn = ui_text::kColumnBalance;

}  // namespace wexa::partners_text
