#pragma once

#include "ledger/ledger_texts.h"
#include "support/shared_texts.h"

#include <QString>
#include <QStringList>

// The accounting audit's labels, titles and messages, exactly as users see them.
// The audit screen reads the totals by their labels, so each is written once here.
namespace wexa::ledger_text {
// Each total of the audit by name, as its label reads.
namespace audit_total {
inline const QString& kTotalDebit = shared_text::kTotalDebit;
inline const QString& kTotalCredit = shared_text::kTotalCredit;
inline const QString& kTrialBalanceDifference = shared_text::kTrialBalanceDifference;
inline const QString kTotalAssets = QStringLiteral("إجمالي الأصول المحاسبي");
inline const QString kTotalLiabilities = QStringLiteral("إجمالي الخصوم");
inline const QString kTotalEquity = QStringLiteral("إجمالي حقوق الملكية");
inline const QString kTotalRevenue = QStringLiteral("إجمالي الإيرادات");
inline const QString kTotalExpenses = QStringLiteral("إجمالي المصروفات");
inline const QString kNetProfitOrLoss = QStringLiteral("صافي الربح أو الخسارة");
inline const QString kEquationDifference = QStringLiteral("فرق المعادلة المحاسبية");
inline const QString& kCashBoxBalance = shared_text::kCashBoxBalance;
inline const QString kCashReceived = QStringLiteral("إجمالي المقبوض نقدًا");
inline const QString kCashPaid = QStringLiteral("إجمالي المدفوع نقدًا");
inline const QString& kBankBalances = shared_text::kBankBalances;
inline const QString kBankReceived = QStringLiteral("إجمالي المقبوض بنكيًا");
inline const QString kBankPaid = QStringLiteral("إجمالي المدفوع بنكيًا");
inline const QString kChequesUnderCollection = QStringLiteral("رصيد الشيكات تحت التحصيل");
inline const QString& kTotalLiquidity = shared_text::kTotalLiquidity;
inline const QString kCustomerDebtsInLedger = QStringLiteral("إجمالي ديون الزبائن من الأستاذ");
inline const QString kSupplierDebtsInLedger = QStringLiteral("إجمالي ديون الموردين من الأستاذ");
inline const QString kNetReceivables = QStringLiteral("صافي الذمم (لنا - علينا)");
inline const QString kCustomerBalancesRecorded = QStringLiteral("إجمالي أرصدة الزبائن المسجلة");
inline const QString kSupplierBalancesRecorded = QStringLiteral("إجمالي أرصدة الموردين المسجلة");
inline const QString kSalesInvoicesDue = QStringLiteral("متبقي فواتير البيع التاريخي");
inline const QString kPurchaseInvoicesDue = QStringLiteral("متبقي فواتير الشراء التاريخي");
inline const QString kSalesInvoicesTotal = QStringLiteral("إجمالي فواتير البيع");
inline const QString kPurchaseInvoicesTotal = QStringLiteral("إجمالي فواتير الشراء");
inline const QString kSalesReturnsTotal = QStringLiteral("إجمالي مردودات البيع");
inline const QString kPurchaseReturnsTotal = QStringLiteral("إجمالي مردودات الشراء");
inline const QString kSalesDiscounts = QStringLiteral("إجمالي خصومات المبيعات");
inline const QString kSalesTax = QStringLiteral("إجمالي ضريبة فواتير البيع");
inline const QString kCashSales = QStringLiteral("مبيعات نقدية حسب الفواتير");
inline const QString kBankSales = QStringLiteral("مبيعات بنكية حسب الفواتير");
inline const QString kCreditSales = QStringLiteral("مبيعات آجلة حسب الفواتير");
inline const QString kPurchaseDiscounts = QStringLiteral("إجمالي خصومات المشتريات");
inline const QString kPurchaseTax = QStringLiteral("إجمالي ضريبة فواتير الشراء");
inline const QString kCashPurchases = QStringLiteral("مشتريات نقدية حسب الفواتير");
inline const QString kBankPurchases = QStringLiteral("مشتريات بنكية حسب الفواتير");
inline const QString kCreditPurchases = QStringLiteral("مشتريات آجلة حسب الفواتير");
inline const QString& kNetSales = shared_text::kNetSales;
inline const QString& kCostOfSales = ledger_text::kCostOfSalesAccount;
inline const QString kGrossProfit = QStringLiteral("مجمل الربح");
inline const QString kOutputTax = QStringLiteral("ضريبة مخرجات");
inline const QString kInputTax = QStringLiteral("ضريبة مدخلات");
inline const QString kNetTaxDue = QStringLiteral("صافي ضريبة مستحقة");
inline const QString kInventoryBookValue = QStringLiteral("قيمة المخزون الدفترية");
inline const QString kInventoryEstimatedValue = QStringLiteral("قيمة المخزون التقديرية");
inline const QString kAssetsAtCost = QStringLiteral("قيمة الأصول المسجلة بالتكلفة");
inline const QString kDepreciationRecorded = QStringLiteral("مجمع الإهلاك المسجل");
inline const QString kAssetsNetBookValue = QStringLiteral("صافي القيمة الدفترية للأصول");
inline const QString kAssetsInLedger = QStringLiteral("قيمة الأصول من الأستاذ");
inline const QString kDepreciationInLedger = QStringLiteral("مجمع الإهلاك من الأستاذ");
inline const QString kActivePartnerShares = QStringLiteral("إجمالي حصص الشركاء النشطين %");
inline const QString& kPartnersNetEquity = shared_text::kPartnersNetEquity;
inline const QString kPartnerMovements = QStringLiteral("صافي حركات الشركاء");
inline const QString kPartnerMovementsInLedger = QStringLiteral("صافي حركات الشركاء من القيود");
inline const QString kResultForDistribution = QStringLiteral("نتيجة الفترة المقترحة للتوزيع");
}  // namespace audit_total

// Totals of the audit, in the order of the report.
inline const QStringList kAuditTotalLabels = {
    audit_total::kTotalDebit,
    audit_total::kTotalCredit,
    audit_total::kTrialBalanceDifference,
    audit_total::kTotalAssets,
    audit_total::kTotalLiabilities,
    audit_total::kTotalEquity,
    audit_total::kTotalRevenue,
    audit_total::kTotalExpenses,
    audit_total::kNetProfitOrLoss,
    audit_total::kEquationDifference,
    audit_total::kCashBoxBalance,
    audit_total::kCashReceived,
    audit_total::kCashPaid,
    audit_total::kBankBalances,
    audit_total::kBankReceived,
    audit_total::kBankPaid,
    audit_total::kChequesUnderCollection,
    audit_total::kTotalLiquidity,
    audit_total::kCustomerDebtsInLedger,
    audit_total::kSupplierDebtsInLedger,
    audit_total::kNetReceivables,
    audit_total::kCustomerBalancesRecorded,
    audit_total::kSupplierBalancesRecorded,
    audit_total::kSalesInvoicesDue,
    audit_total::kPurchaseInvoicesDue,
    audit_total::kSalesInvoicesTotal,
    audit_total::kPurchaseInvoicesTotal,
    audit_total::kSalesReturnsTotal,
    audit_total::kPurchaseReturnsTotal,
    audit_total::kSalesDiscounts,
    audit_total::kSalesTax,
    audit_total::kCashSales,
    audit_total::kBankSales,
    audit_total::kCreditSales,
    audit_total::kPurchaseDiscounts,
    audit_total::kPurchaseTax,
    audit_total::kCashPurchases,
    audit_total::kBankPurchases,
    audit_total::kCreditPurchases,
    audit_total::kNetSales,
    audit_total::kCostOfSales,
    audit_total::kGrossProfit,
    audit_total::kOutputTax,
    audit_total::kInputTax,
    audit_total::kNetTaxDue,
    audit_total::kInventoryBookValue,
    audit_total::kInventoryEstimatedValue,
    audit_total::kAssetsAtCost,
    audit_total::kDepreciationRecorded,
    audit_total::kAssetsNetBookValue,
    audit_total::kAssetsInLedger,
    audit_total::kDepreciationInLedger,
};
inline const QStringList kAuditPartnerTotalLabels = {
    audit_total::kActivePartnerShares,   audit_total::kPartnersNetEquity,
    audit_total::kPartnerMovements,      audit_total::kPartnerMovementsInLedger,
    audit_total::kResultForDistribution,
};

// Money findings and their comparison.
inline const QString kAuditMatches = QStringLiteral(" — مطابق.");
inline const QString kAuditDifference = QStringLiteral(" — الفرق ");
inline const QString kCoreTablesMissingTitle = QStringLiteral("جداول المحاسبة الأساسية غير مكتملة");
inline const QString kCoreTablesMissingDetails =
    QStringLiteral("يجب توفر accounts وjournal_entries وjournal_lines قبل تشغيل الفحص.");
inline const QString kTrialBalanceTitle = QStringLiteral("توازن ميزان المراجعة");
inline const QString kTrialBalanceDescription =
    QStringLiteral("يجب أن يساوي مجموع المدين مجموع الدائن");
inline const QString kAccountingEquationTitle = QStringLiteral("المعادلة المحاسبية");
inline const QString kAccountingEquationDescription =
    QStringLiteral("الأصول = الخصوم + حقوق الملكية + نتيجة الفترة");
inline const QString kCashBalanceTitle = QStringLiteral("رصيد الصندوق");
inline const QString kCashBalanceOkDetails =
    QStringLiteral("رصيد الصندوق محسوب من القيود الفعلية.");
inline const QString kNegativeCashTitle = QStringLiteral("رصيد صندوق سالب");
inline const QString kNegativeCashPrefix = QStringLiteral("رصيد الصندوق ");
inline const QString kNegativeCashSuffix = QStringLiteral(". راجع القيود أو أرصدة البداية.");
inline const QString& kBankBalanceTitle = shared_text::kBankBalances;
inline const QString kBankBalanceOkDetails =
    QStringLiteral("إجمالي أرصدة كل الحسابات البنكية محسوب من القيود الفعلية.");
inline const QString kNegativeBankTitle = QStringLiteral("إجمالي أرصدة البنوك سالب");
inline const QString kNegativeBankPrefix = QStringLiteral("إجمالي أرصدة البنوك ");
inline const QString kNegativeBankSuffix = QStringLiteral(". راجع القيود أو حدود السحب.");
inline const QString kCustomerLedgerTitle = QStringLiteral("مطابقة ديون الزبائن");
inline const QString kCustomerLedgerDescription =
    QStringLiteral("رصيد ملفات الزبائن يجب أن يطابق حساباتهم في الأستاذ");
inline const QString kSupplierLedgerTitle = QStringLiteral("مطابقة ديون الموردين");
inline const QString kSupplierLedgerDescription =
    QStringLiteral("رصيد ملفات الموردين يجب أن يطابق حساباتهم في الأستاذ");
inline const QString kInventoryMatchTitle = QStringLiteral("مطابقة المخزون");
inline const QString kInventoryMatchDescription =
    QStringLiteral("القيمة التقديرية (الكمية × سعر الشراء الحالي) مقارنة بحساب المخزون");
inline const QString kAssetCostTitle = QStringLiteral("مطابقة تكلفة الأصول");
inline const QString kAssetCostDescription =
    QStringLiteral("تكلفة سجل الأصول مقارنة بحسابات الأصول المرتبطة");
inline const QString kDepreciationTitle = QStringLiteral("مطابقة مجمع الإهلاك");
inline const QString kDepreciationDescription =
    QStringLiteral("سطور الإهلاك مقارنة بحسابات مجمع الإهلاك المرتبطة");

// The plain-text form of the report.
inline const QString kReportHeading = QStringLiteral("تقرير الفحص المحاسبي الشامل");
inline const QString kReportContext = QStringLiteral("السياق: ");
inline const QString kReportDate = QStringLiteral("تاريخ الفحص: ");
inline const QString kReportResult = QStringLiteral("النتيجة: ");
inline const QString kReportFailed = QStringLiteral("فشل");
inline const QString kReportWarning = QStringLiteral("تحذيرات");
inline const QString kReportPassed = QStringLiteral("سليم");
inline const QString kReportPasses = QStringLiteral("نجح: ");
inline const QString kReportWarnings = QStringLiteral(" | تحذيرات: ");
inline const QString kReportFailures = QStringLiteral(" | أخطاء: ");

// Payment method words, compared with the lower-cased method.
inline const QStringList kCashMethodWords = {QStringLiteral("cash"), shared_text::kCash,
                                             shared_text::kCashColloquial};
inline const QStringList kBankMethodWords = {QStringLiteral("bank"), shared_text::kBank,
                                             shared_text::kBankShort};

// Record checks.
inline const QString& kAuditCountPrefix = shared_text::kThereArePrefix;
inline const QString kEntryBalanceTitle = QStringLiteral("سلامة القيود اليومية");
inline const QString kEntryBalanceNone =
    QStringLiteral("كل القيود تحتوي سطرين على الأقل ومتوازنة.");
inline const QString kEntryBalanceSuffix = QStringLiteral(" قيد غير متوازن أو ناقص السطور.");
inline const QString kLinesValidTitle = QStringLiteral("سلامة سطور القيود");
inline const QString kLinesValidNone =
    QStringLiteral("لا توجد مبالغ سالبة أو سطور صفرية أو سطور مدين ودائن معًا.");
inline const QString kLinesValidSuffix = QStringLiteral(" سطر قيد غير سليم.");
inline const QString kOrphanLinesTitle = QStringLiteral("ارتباط سطور القيود");
inline const QString kOrphanLinesNone = QStringLiteral("كل سطور القيود مرتبطة بقيد وحساب موجود.");
inline const QString kOrphanLinesSuffix = QStringLiteral(" سطر يتيم.");
inline const QString kDuplicatePostingTitle = QStringLiteral("عدم تكرار ترحيل المستند");
inline const QString kDuplicatePostingNone =
    QStringLiteral("لا يوجد مرجع محاسبي مكرر من نفس النوع.");
inline const QString kDuplicatePostingSuffix = QStringLiteral(" مرجع محاسبي مكرر.");
inline const QString kDueMismatchTitle = QStringLiteral("عدم تطابق المتبقي في ");
inline const QString kDueMismatchSuffix =
    QStringLiteral(" مستند لا يطابق فيه المتبقي: الإجمالي - النقدي - البنكي.");
inline const QString kSettlementMismatchTitle = QStringLiteral("عدم تطابق تسوية ");
inline const QString kSettlementMismatchSuffix =
    QStringLiteral(" مرتجع لا يساوي فيه الإجمالي مجموع النقدي والبنكي وتخفيض الذمة.");
inline const QString kPostedDocumentsTitle = QStringLiteral("ترحيل المستندات المنشورة");
inline const QString kPostedDocumentsNone =
    QStringLiteral("كل المستندات المنشورة لها قيود محاسبية.");
inline const QString kPostedDocumentsSuffix = QStringLiteral(" مستند منشور دون قيد.");
inline const QString kUnpostedDocumentsTitle = QStringLiteral("مستندات غير مرحلة");
inline const QString kUnpostedDocumentsSuffix = QStringLiteral(" مستند محفوظ لكنه غير مرحل بعد.");
inline const QString kFiscalYearNotFoundTitle = QStringLiteral("السنة المالية غير موجودة");
inline const QString kFiscalYearNotFoundPrefix = QStringLiteral("لم يتم العثور على السنة المالية ");
inline const QString kFiscalYearNotFoundCompany = QStringLiteral(" للشركة ");
inline const QString kFiscalYearStatusTitle = QStringLiteral("حالة السنة المالية");
inline const QString kFiscalYearStatusYear = QStringLiteral("السنة ");
inline const QString kFiscalYearStatusState = QStringLiteral(" حالتها ");
inline const QString kFiscalYearStatusFrom = QStringLiteral(" من ");
inline const QString& kFiscalYearStatusTo = shared_text::kToInfix;
inline const QString kEntriesInsideYearTitle = QStringLiteral("تواريخ القيود ضمن السنة المالية");
inline const QString kEntriesInsideYearNone =
    QStringLiteral("كل القيود المنشورة تقع ضمن فترة السنة المالية.");
inline const QString kEntriesInsideYearSuffix = QStringLiteral(" قيد خارج فترة السنة المالية.");
inline const QString kFiscalYearDatesMissingTitle = QStringLiteral("تواريخ السنة المالية ناقصة");
inline const QString kFiscalYearDatesMissingDetails =
    QStringLiteral("يجب تحديد تاريخ بداية ونهاية السنة المالية.");
inline const QString kUniqueNumbersTitle = QStringLiteral("عدم تكرار أرقام المستندات");
inline const QString kUniqueNumbersNone =
    QStringLiteral("لا توجد أرقام فواتير أو سندات أو مرتجعات مكررة داخل السنة.");
inline const QString kUniqueNumbersSuffix = QStringLiteral(" رقم مستند مكرر.");
inline const QString kNegativeInventoryTitle = QStringLiteral("المخزون السالب");
inline const QString kNegativeInventoryNone = QStringLiteral("لا توجد أصناف بكميات سالبة.");
inline const QString kNegativeInventorySuffix = QStringLiteral(" صنف بكميات سالبة.");
inline const QString kPaymentRecordsTitle = QStringLiteral("مطابقة سجلات الدفع مع الفواتير");
inline const QString kPaymentRecordsNone =
    QStringLiteral("سجلات الدفع النقدي والبنكي تطابق الفواتير.");
inline const QString kPaymentRecordsSuffix = QStringLiteral(" فاتورة لا تطابق سجل payments.");

// Owners' shares.
inline const QString kPartnersOptionalTitle = QStringLiteral("وحدة الشركاء غير موجودة");
inline const QString kPartnersOptionalDetails =
    QStringLiteral("المنشأة تعامل كمنشأة فردية، أو لم يتم تركيب وحدة الشركاء بعد.");
inline const QString kNoActivePartnersTitle = QStringLiteral("لا يوجد شركاء نشطون");
inline const QString kNoActivePartnersDetails =
    QStringLiteral("لا يتم تطبيق توزيع الحصص ما لم تتم إضافة شركاء نشطين.");
inline const QString kSharesOver100Title = QStringLiteral("مجموع حصص الشركاء يتجاوز 100%");
inline const QString kSharesCurrentSum = QStringLiteral("المجموع الحالي ");
inline const QString kSharesOver100Suffix = QStringLiteral("%.");
inline const QString kSharesNot100Title = QStringLiteral("حصص الشركاء لا تساوي 100%");
inline const QString kSharesNot100Suffix =
    QStringLiteral("%. يجوز ذلك أثناء الإعداد، لكنه يجب أن يكتمل قبل توزيع الأرباح.");
inline const QString kShares100Title = QStringLiteral("مجموع حصص الشركاء");
inline const QString kShares100Details = QStringLiteral("مجموع حصص الشركاء النشطين يساوي 100%.");
inline const QString kPartnerLedgerTitle = QStringLiteral("مطابقة حقوق الشركاء");
inline const QString kPartnerLedgerDescription =
    QStringLiteral("صافي حسابات رأس المال والمسحوبات مقارنة بحركات الشركاء");

}  // namespace wexa::ledger_text
