/*
 * Holds the Arabic texts of the accounting screens: section titles and tips, page and tab titles,
 * messages, and the labels of the account tree and its statement. A const at namespace scope is
 * private to its source file by default, so the header has to declare each one extern for other
 * files to reach it. Texts with %1 or %2 are patterns: arg returns a filled copy and leaves the
 * constant as it is, so the markers must survive any rewording.
 */
#include "screens/accounting/accounting_texts.h"

#include "support/texts_first.h"

namespace wexa::accounting_text {

WEXA_TEXT_FIRST const QString kSecOpeningTitle = QStringLiteral("التأسيس والافتتاحي");
WEXA_TEXT_FIRST const QString kSecOpeningTip =
    QStringLiteral("تمويل البداية والمصاريف والأصول والمخزون والأرصدة الافتتاحية بقيد مزدوج صارم");
WEXA_TEXT_FIRST const QString kSecAccountsTitle = QStringLiteral("الحسابات والقيود");
WEXA_TEXT_FIRST const QString kSecAccountsTip =
    QStringLiteral("شجرة الحسابات، الأرصدة، الحركات والقيود اليومية");
WEXA_TEXT_FIRST const QString kSecTreasuryTitle = QStringLiteral("الصندوق والبنوك");
WEXA_TEXT_FIRST const QString kSecTreasuryTip =
    QStringLiteral("أرصدة النقد والبنك وكشف الحركات الداخلة والخارجة");
WEXA_TEXT_FIRST const QString kSecReportsTitle = QStringLiteral("التقارير المحاسبية");
WEXA_TEXT_FIRST const QString kSecReportsTip =
    QStringLiteral("التقارير والملخصات المحاسبية والتشغيلية");
WEXA_TEXT_FIRST const QString kSecAuditTitle = QStringLiteral("الفحص المحاسبي");
WEXA_TEXT_FIRST const QString kSecAuditTip =
    QStringLiteral("اختبار توازن القيود والسيولة والديون والأصول والأرباح وحصص الشركاء");
WEXA_TEXT_FIRST const QString kSecPartnersTitle = QStringLiteral("الشركاء والحصص");
WEXA_TEXT_FIRST const QString kSecPartnersTip =
    QStringLiteral("حصص الملكية ورأس المال والمسحوبات وكشوف حساب الشركاء");
WEXA_TEXT_FIRST const QString kSecAssetsTitle = QStringLiteral("الأصول والإهلاك");
WEXA_TEXT_FIRST const QString kSecAssetsTip = QStringLiteral("سجل الأصول وتشغيلات وسطور الإهلاك");
// Only the tip stands here, with no section title beside it; the same holds for the expenses and
// customer payments tips further down.
WEXA_TEXT_FIRST const QString kSecDayCloseTip =
    QStringLiteral("إقفالات اليوم ودفعات القيود المحاسبية");
// The same words as kSecAssetsTitle with a symbol in front. The two are separate constants, so a
// new wording has to be made in both.
WEXA_TEXT_FIRST const QString kAssetsPageTitle =
    QStringLiteral("🏗️ الأصول والإهلاك");
WEXA_TEXT_FIRST const QString kAssetsPageSubtitle =
    QStringLiteral("إدارة الأصول ومتابعة الإهلاكات من نفس مركز الحسابات");
// Heads the asset_depreciation_runs tab in the finance hub; its neighbours there take their titles
// from shared_text.
WEXA_TEXT_FIRST const QString kTabDepreciationRuns = QStringLiteral("تشغيلات الإهلاك");
WEXA_TEXT_FIRST const QString kDayClosePageTitle = QStringLiteral("📦 إقفال اليوم");
WEXA_TEXT_FIRST const QString kDayClosePageSubtitle =
    QStringLiteral("معاينة وترحيل اليوم ومراجعة دفعات القيود");
WEXA_TEXT_FIRST const QString kTabDayCloses = QStringLiteral("إقفالات اليوم");
WEXA_TEXT_FIRST const QString kSecVouchersTitle = QStringLiteral("سندات القبض والصرف");
WEXA_TEXT_FIRST const QString kSecVouchersTip =
    QStringLiteral("إنشاء السندات ومراجعة أرشيفها من نفس الوحدة");
WEXA_TEXT_FIRST const QString kSecExpensesTip =
    QStringLiteral("تسجيل المصاريف النقدية والبنكية ومراجعتها");
WEXA_TEXT_FIRST const QString kSecCustomerPaymentsTip =
    QStringLiteral("مراجعة دفعات الزبائن واعتمادها أو رفضها");
// Speaks of missing permissions, not of missing data, so it does not fit a section that is merely
// empty.
WEXA_TEXT_FIRST const QString kNoFinancePermissions =
    QStringLiteral("لا توجد صلاحيات لعرض وحدات الحسابات");
// Title and subtitle that AccountingCenterPage hands to its base class. The pair for the payments
// hub follows.
WEXA_TEXT_FIRST const QString kFinanceHubTitle = QStringLiteral("مركز المالية والتقارير");
WEXA_TEXT_FIRST const QString kFinanceHubSubtitle =
    QStringLiteral("الحسابات والقيود والسيولة والتقارير ضمن مساحة عمل واحدة");
WEXA_TEXT_FIRST const QString kPaymentsHubTitle = QStringLiteral("مركز السندات والمصاريف");
WEXA_TEXT_FIRST const QString kPaymentsHubSubtitle =
    QStringLiteral("السندات والمصاريف ومطابقة الدفعات في مساحة تشغيل واحدة");
WEXA_TEXT_FIRST const QString kTabBalances = QStringLiteral("الأرصدة والحركات");
WEXA_TEXT_FIRST const QString kTabChart = QStringLiteral("دليل الحسابات");
WEXA_TEXT_FIRST const QString kTabPosted = QStringLiteral("القيود المرحلة");
// The title itself tells the user that the entries are read only, so it has to change if the table
// ever allows editing.
WEXA_TEXT_FIRST const QString kPostedTableTitle = QStringLiteral("القيود اليومية - للقراءة فقط");
WEXA_TEXT_FIRST const QString kLedgerSubtitle =
    QStringLiteral("أرصدة مرصّدة حسب القيود المحاسبية + التعريفات والقيود");
WEXA_TEXT_FIRST const QString kRefreshBalances = QStringLiteral("تحديث الأرصدة");
WEXA_TEXT_FIRST const QString kPostOld = QStringLiteral("ترحيل القديم");
WEXA_TEXT_FIRST const QString kPostConfirmTitle = QStringLiteral("تأكيد ترحيل المستندات");
// Tells the user what a yes will do: create the accounting entries that historical documents still
// lack. It has to stay in step with what the posting does, as the user decides by this sentence.
WEXA_TEXT_FIRST const QString kPostConfirmMessage =
    QStringLiteral("سيتم إنشاء القيود المحاسبية الناقصة للمستندات التاريخية. هل تريد المتابعة؟");
WEXA_TEXT_FIRST const QString kPostConfirmLabel = QStringLiteral("بدء الترحيل");
// %1 is the number of documents posted. The case of nothing to post has its own sentence below,
// without a marker, so that one must not be passed through arg.
WEXA_TEXT_FIRST const QString kPosted = QStringLiteral("تم ترحيل %1 مستند إلى شجرة الحسابات");
WEXA_TEXT_FIRST const QString kNothingToPost = QStringLiteral("لا توجد مستندات قديمة بحاجة لترحيل");
// %1 takes the reason of the failure. Fill it with a single arg call: if the reason itself held a
// %1, a second call would write into it.
WEXA_TEXT_FIRST const QString kPostFailed = QStringLiteral("فشل الترحيل: %1");
WEXA_TEXT_FIRST const QString kFigureReceived = QStringLiteral("المقبوض");
WEXA_TEXT_FIRST const QString kFigurePaid = QStringLiteral("المصروف/المدفوع");
WEXA_TEXT_FIRST const QString kFigureProfit = QStringLiteral("صافي الربح");
WEXA_TEXT_FIRST const QString kTreeTitle = QStringLiteral("شجرة الحسابات والأرصدة");
WEXA_TEXT_FIRST const QString kNoAccountSelected = QStringLiteral("لم يتم اختيار حساب");
WEXA_TEXT_FIRST const QString kSelectedAccount = QStringLiteral("الحساب المحدد: %1");
WEXA_TEXT_FIRST const QString kAccountsCount = QStringLiteral("%1 حساب");
WEXA_TEXT_FIRST const QString kOpenTree = QStringLiteral("فتح الشجرة");
WEXA_TEXT_FIRST const QString kPickAccountHint =
    QStringLiteral("اختر حساباً من الشجرة لعرض حركاته التفصيلية");
// This text and the next both take the account in %1: one says that it has no movements, the other
// heads the list of them.
WEXA_TEXT_FIRST const QString kNoMovements = QStringLiteral("لا توجد حركات على حساب %1");
WEXA_TEXT_FIRST const QString kMovementsOf = QStringLiteral("حركات حساب: %1");
// The short form of kOpeningBalance below. Both take the opening amount in %1, so they can be
// exchanged where space is tight.
WEXA_TEXT_FIRST const QString kOpeningShort = QStringLiteral("افتتاحي: %1");
WEXA_TEXT_FIRST const QString kStatusPending = QStringLiteral("معلّق");
WEXA_TEXT_FIRST const QString kOpeningBalance = QStringLiteral("الرصيد الافتتاحي: %1");
WEXA_TEXT_FIRST const QString kMovementFallback = QStringLiteral("حركة محاسبية");
// Six columns: date, description, reference, debit, credit, balance. Each row written under this
// header needs its fields in the same order. The separators are plain commas without blanks; the
// Arabic comma would not split the columns.
WEXA_TEXT_FIRST const QString kCsvHeader = QStringLiteral("التاريخ,البيان,المرجع,مدين,دائن,الرصيد");
// Names the CSV format to the user, so it belongs with the header above if the format changes.
WEXA_TEXT_FIRST const QString kStatementCopied = QStringLiteral("تم نسخ كشف الحساب بصيغة CSV");
WEXA_TEXT_FIRST const QString kAllTypes = QStringLiteral("كل الأنواع");
WEXA_TEXT_FIRST const QString kTypeHeader = QStringLiteral("رئيسي");
WEXA_TEXT_FIRST const QString kTypeEquity = QStringLiteral("حقوق ملكية");
WEXA_TEXT_FIRST const QString kTypeRevenue = QStringLiteral("إيراد");
WEXA_TEXT_FIRST const QString kTypeExpense = QStringLiteral("مصروف");
WEXA_TEXT_FIRST const QString kFigureCount = QStringLiteral("عدد الحسابات");
WEXA_TEXT_FIRST const QString kSearchLabel = QStringLiteral("بحث بالكود أو اسم الحساب");
WEXA_TEXT_FIRST const QString kClearSearch = QStringLiteral("مسح البحث");
WEXA_TEXT_FIRST const QString kTypeFilterLabel = QStringLiteral("نوع الحساب");
WEXA_TEXT_FIRST const QString kResultsCount = QStringLiteral("%1 نتيجة");
WEXA_TEXT_FIRST const QString kTapHint = QStringLiteral("اضغط على الحساب لفتح كشفه التفصيلي");
WEXA_TEXT_FIRST const QString kNoMatchingAccounts = QStringLiteral("لا توجد حسابات مطابقة للبحث");
// Direct amounts and collected ones are told apart only by the last word of the label. Mixing them
// up would show an account's own debit or credit as a total, or the other way round.
WEXA_TEXT_FIRST const QString kColumnOwnDebit = QStringLiteral("مدين مباشر");
WEXA_TEXT_FIRST const QString kColumnOwnCredit = QStringLiteral("دائن مباشر");
WEXA_TEXT_FIRST const QString kColumnRolled = QStringLiteral("الإجمالي المجمع");
// %1 is the debit and %2 the credit, filled in that order: 150 and then 40 reads as debit 150,
// credit 40. A translation may move the markers, but must keep their numbers.
WEXA_TEXT_FIRST const QString kRolledTotals = QStringLiteral("مدين %1  •  دائن %2");
WEXA_TEXT_FIRST const QString kColumnStatement = QStringLiteral("الكشف");
WEXA_TEXT_FIRST const QString kOpenStatementTip = QStringLiteral("فتح كشف الحساب");
// The cards name collected debit and credit separately, where kRolledTotals puts both into one
// line; the debit and credit words should stay the same in all three.
WEXA_TEXT_FIRST const QString kCardRolledDebit = QStringLiteral("مدين مجمع");
WEXA_TEXT_FIRST const QString kCardRolledCredit = QStringLiteral("دائن مجمع");

}  // namespace wexa::accounting_text
