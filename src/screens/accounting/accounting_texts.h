#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The accounting screens' own texts.
namespace wexa::accounting_text {

inline const QString kSecOpeningTitle = QStringLiteral("التأسيس والافتتاحي");
inline const QString kSecOpeningTip =
    QStringLiteral("تمويل البداية والمصاريف والأصول والمخزون والأرصدة الافتتاحية بقيد مزدوج صارم");
inline const QString kSecAccountsTitle = QStringLiteral("الحسابات والقيود");
inline const QString kSecAccountsTip =
    QStringLiteral("شجرة الحسابات، الأرصدة، الحركات والقيود اليومية");
inline const QString kSecTreasuryTitle = QStringLiteral("الصندوق والبنوك");
inline const QString kSecTreasuryTip =
    QStringLiteral("أرصدة النقد والبنك وكشف الحركات الداخلة والخارجة");
inline const QString kSecReportsTitle = QStringLiteral("التقارير المحاسبية");
inline const QString kSecReportsTip = QStringLiteral("التقارير والملخصات المحاسبية والتشغيلية");
inline const QString kSecAuditTitle = QStringLiteral("الفحص المحاسبي");
inline const QString kSecAuditTip =
    QStringLiteral("اختبار توازن القيود والسيولة والديون والأصول والأرباح وحصص الشركاء");
inline const QString kSecPartnersTitle = QStringLiteral("الشركاء والحصص");
inline const QString kSecPartnersTip =
    QStringLiteral("حصص الملكية ورأس المال والمسحوبات وكشوف حساب الشركاء");
inline const QString kSecAssetsTitle = QStringLiteral("الأصول والإهلاك");
inline const QString kSecAssetsTip = QStringLiteral("سجل الأصول وتشغيلات وسطور الإهلاك");
inline const QString& kSecDayCloseTitle = shared_text::kDayClose;
inline const QString kSecDayCloseTip = QStringLiteral("إقفالات اليوم ودفعات القيود المحاسبية");
inline const QString kAssetsPageTitle = QStringLiteral("🏗️ الأصول والإهلاك");
inline const QString kAssetsPageSubtitle =
    QStringLiteral("إدارة الأصول ومتابعة الإهلاكات من نفس مركز الحسابات");
inline const QString& kTabAssets = shared_text::kAssets;
inline const QString kTabDepreciationRuns = QStringLiteral("تشغيلات الإهلاك");
inline const QString& kTabDepreciationLines = shared_text::kDepreciationLines;
inline const QString kDayClosePageTitle = QStringLiteral("📦 إقفال اليوم");
inline const QString kDayClosePageSubtitle =
    QStringLiteral("معاينة وترحيل اليوم ومراجعة دفعات القيود");
inline const QString kTabDayCloses = QStringLiteral("إقفالات اليوم");
inline const QString& kTabJournalBatches = shared_text::kJournalBatches;
inline const QString kSecVouchersTitle = QStringLiteral("سندات القبض والصرف");
inline const QString kSecVouchersTip =
    QStringLiteral("إنشاء السندات ومراجعة أرشيفها من نفس الوحدة");
inline const QString& kSecExpensesTitle = ui_text::kSecExpensesTitle;
inline const QString kSecExpensesTip = QStringLiteral("تسجيل المصاريف النقدية والبنكية ومراجعتها");
inline const QString& kSecCustomerPaymentsTitle = ui_text::kSecCustomerPaymentsTitle;
inline const QString kSecCustomerPaymentsTip =
    QStringLiteral("مراجعة دفعات الزبائن واعتمادها أو رفضها");
inline const QString& kExpensesSubtitle = ui_text::kExpensesSubtitle;
inline const QString& kExpensesFormTitle = ui_text::kExpensesFormTitle;
inline const QString kNoFinancePermissions = QStringLiteral("لا توجد صلاحيات لعرض وحدات الحسابات");
inline const QString kFinanceHubTitle = QStringLiteral("مركز المالية والتقارير");
inline const QString kFinanceHubSubtitle =
    QStringLiteral("الحسابات والقيود والسيولة والتقارير ضمن مساحة عمل واحدة");
inline const QString kPaymentsHubTitle = QStringLiteral("مركز السندات والمصاريف");
inline const QString kPaymentsHubSubtitle =
    QStringLiteral("السندات والمصاريف ومطابقة الدفعات في مساحة تشغيل واحدة");
inline const QString kTabBalances = QStringLiteral("الأرصدة والحركات");
inline const QString kTabChart = QStringLiteral("دليل الحسابات");
inline const QString kTabPosted = QStringLiteral("القيود المرحلة");
inline const QString kPostedTableTitle = QStringLiteral("القيود اليومية - للقراءة فقط");
inline const QString& kLedgerTitle = shared_text::kChartOfAccounts;
inline const QString kLedgerSubtitle =
    QStringLiteral("أرصدة مرصّدة حسب القيود المحاسبية + التعريفات والقيود");
inline const QString kRefreshBalances = QStringLiteral("تحديث الأرصدة");
inline const QString& kCashAccountName = ui_text::kCashAccountName;
inline const QString& kBankAccountName = shared_text::kBankAccountName;
inline const QString& kChequesAccountName = shared_text::kChequesAccountName;
inline const QString kPostOld = QStringLiteral("ترحيل القديم");
inline const QString kPostConfirmTitle = QStringLiteral("تأكيد ترحيل المستندات");
inline const QString kPostConfirmMessage =
    QStringLiteral("سيتم إنشاء القيود المحاسبية الناقصة للمستندات التاريخية. هل تريد المتابعة؟");
inline const QString kPostConfirmLabel = QStringLiteral("بدء الترحيل");
inline const QString kPostedPrefix = QStringLiteral("تم ترحيل ");
inline const QString kPostedSuffix = QStringLiteral(" مستند إلى شجرة الحسابات");
inline const QString kNothingToPost = QStringLiteral("لا توجد مستندات قديمة بحاجة لترحيل");
inline const QString kPostFailedPrefix = QStringLiteral("فشل الترحيل: ");
inline const QString kFigureReceived = QStringLiteral("المقبوض");
inline const QString kFigurePaid = QStringLiteral("المصروف/المدفوع");
inline const QString& kFigureRevenue = shared_text::kRevenues;
inline const QString kFigureProfit = QStringLiteral("صافي الربح");
inline const QString kTreeTitle = QStringLiteral("شجرة الحسابات والأرصدة");
inline const QString kNoAccountSelected = QStringLiteral("لم يتم اختيار حساب");
inline const QString kSelectedAccountPrefix = QStringLiteral("الحساب المحدد: ");
inline const QString kAccountsSuffix = QStringLiteral(" حساب");
inline const QString kOpenTree = QStringLiteral("فتح الشجرة");
inline const QString kPickAccountHint =
    QStringLiteral("اختر حساباً من الشجرة لعرض حركاته التفصيلية");
inline const QString kNoMovementsPrefix = QStringLiteral("لا توجد حركات على حساب ");
inline const QString kMovementsOfPrefix = QStringLiteral("حركات حساب: ");
inline const QString& kFromPrefix = ui_text::kFromPrefix;
inline const QString& kToPrefix = ui_text::kToPrefix;
inline const QString& kCopyStatement = ui_text::kCopyStatement;
inline const QString kOpeningPrefix = QStringLiteral("افتتاحي: ");
inline const QString& kColDate = ui_text::kColDate;
inline const QString& kColDescription = ui_text::kColDescription;
inline const QString& kColReference = ui_text::kColReference;
inline const QString& kColStatus = ui_text::kColStatus;
inline const QString& kStatusPosted = ui_text::kStatusPosted;
inline const QString kStatusPending = QStringLiteral("معلّق");
inline const QString& kColDebit = ui_text::kColDebit;
inline const QString& kColCredit = ui_text::kColCredit;
inline const QString& kColBalance = ui_text::kColumnBalance;
inline const QString& kCopyShort = ui_text::kCopyShort;
inline const QString kOpeningBalancePrefix = QStringLiteral("الرصيد الافتتاحي: ");
inline const QString kMovementFallback = QStringLiteral("حركة محاسبية");
inline const QString& kCsvStatementOf = ui_text::kCsvStatementOf;
inline const QString& kCsvPeriod = ui_text::kCsvPeriod;
inline const QString& kCsvTo = ui_text::kCsvTo;
inline const QString& kCsvOpening = ui_text::kCsvOpening;
inline const QString kCsvHeader = QStringLiteral("التاريخ,البيان,المرجع,مدين,دائن,الرصيد");
inline const QString kStatementCopied = QStringLiteral("تم نسخ كشف الحساب بصيغة CSV");
inline const QString kAllTypes = QStringLiteral("كل الأنواع");
inline const QString kTypeHeader = QStringLiteral("رئيسي");
inline const QString& kTypeAsset = ui_text::kTypeAsset;
inline const QString& kTypeLiability = ui_text::kTypeLiability;
inline const QString kTypeEquity = QStringLiteral("حقوق ملكية");
inline const QString kTypeRevenue = QStringLiteral("إيراد");
inline const QString kTypeExpense = QStringLiteral("مصروف");
inline const QString& kClose = ui_text::kClose;
inline const QString kFigureCount = QStringLiteral("عدد الحسابات");
inline const QString& kFigureTotalDebit = ui_text::kFigureTotalDebit;
inline const QString& kFigureTotalCredit = ui_text::kFigureTotalCredit;
inline const QString& kFigureDifference = shared_text::kTrialBalanceDifference;
inline const QString kSearchLabel = QStringLiteral("بحث بالكود أو اسم الحساب");
inline const QString kClearSearch = QStringLiteral("مسح البحث");
inline const QString kTypeFilterLabel = QStringLiteral("نوع الحساب");
inline const QString kResultsSuffix = QStringLiteral(" نتيجة");
inline const QString kTapHint = QStringLiteral("اضغط على الحساب لفتح كشفه التفصيلي");
inline const QString kNoMatchingAccounts = QStringLiteral("لا توجد حسابات مطابقة للبحث");
inline const QString& kColCode = shared_text::kCode;
inline const QString& kColAccount = ui_text::kColAccount;
inline const QString& kColType = ui_text::kColType;
inline const QString kColOwnDebit = QStringLiteral("مدين مباشر");
inline const QString kColOwnCredit = QStringLiteral("دائن مباشر");
inline const QString kColRolled = QStringLiteral("الإجمالي المجمع");
inline const QString kRolledDebitPrefix = QStringLiteral("مدين ");
inline const QString kRolledCreditInfix = QStringLiteral("  •  دائن ");
inline const QString kColStatement = QStringLiteral("الكشف");
inline const QString kOpenStatementTip = QStringLiteral("فتح كشف الحساب");
inline const QString kCardRolledDebit = QStringLiteral("مدين مجمع");
inline const QString kCardRolledCredit = QStringLiteral("دائن مجمع");
// The summary figure of expenses reads as the expenses section.
inline const QString kFigureExpenses = kSecExpensesTitle;

// A section whose screen is not part of this version.
inline const QString& kNotYetAvailable = ui_text::kNotYetAvailable;

}  // namespace wexa::accounting_text
