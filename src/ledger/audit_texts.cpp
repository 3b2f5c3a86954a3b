/*
 * Defines the Arabic wording of the accounting audit: the labels of its totals in audit_total,
 * then the titles and messages of its findings and the lines of its text report. Nothing is
 * computed here; a text with numbered markers is a template for QString::arg(), which replaces the
 * lowest number still present. The label lists in audit_texts.h copy label strings during static
 * initialisation, so the labels have to be constructed before those lists. The definitions get
 * external linkage from the extern declarations in that header, since a const at namespace scope
 * is otherwise internal to its source file.
 */
#include "ledger/audit_texts.h"

#include "support/texts_first.h"

namespace wexa::ledger_text::audit_total {

// Reads as the accounting total of assets. The last word keeps it apart from the fixed-asset
// labels further down, and because totals are looked up by label, no two labels may share the same
// wording.
WEXA_TEXT_FIRST const QString kTotalAssets = QStringLiteral("إجمالي الأصول المحاسبي");
WEXA_TEXT_FIRST const QString kTotalLiabilities = QStringLiteral("إجمالي الخصوم");
WEXA_TEXT_FIRST const QString kTotalEquity = QStringLiteral("إجمالي حقوق الملكية");
WEXA_TEXT_FIRST const QString kTotalRevenue = QStringLiteral("إجمالي الإيرادات");
WEXA_TEXT_FIRST const QString kTotalExpenses = QStringLiteral("إجمالي المصروفات");
// One label serves both outcomes, so the sign of the figure beside it has to tell a profit from a
// loss.
WEXA_TEXT_FIRST const QString kNetProfitOrLoss = QStringLiteral("صافي الربح أو الخسارة");
// The gap between the two sides of the equation spelled out in kAccountingEquationDescription; it
// is zero when the equation holds.
WEXA_TEXT_FIRST const QString kEquationDifference = QStringLiteral("فرق المعادلة المحاسبية");
WEXA_TEXT_FIRST const QString kCashReceived = QStringLiteral("إجمالي المقبوض نقدًا");
WEXA_TEXT_FIRST const QString kCashPaid = QStringLiteral("إجمالي المدفوع نقدًا");
WEXA_TEXT_FIRST const QString kBankReceived = QStringLiteral("إجمالي المقبوض بنكيًا");
WEXA_TEXT_FIRST const QString kBankPaid = QStringLiteral("إجمالي المدفوع بنكيًا");
WEXA_TEXT_FIRST const QString kChequesUnderCollection = QStringLiteral("رصيد الشيكات تحت التحصيل");
// The closing words say that this figure comes from the ledger. kCustomerBalancesRecorded names
// the recorded counterpart, and the two must stay distinguishable because
// kCustomerLedgerDescription demands that they agree.
WEXA_TEXT_FIRST const QString kCustomerDebtsInLedger =
    QStringLiteral("إجمالي ديون الزبائن من الأستاذ");
WEXA_TEXT_FIRST const QString kSupplierDebtsInLedger =
    QStringLiteral("إجمالي ديون الموردين من الأستاذ");
// The bracket gives the direction of the subtraction: what is owed to us less what we owe. With
// 900 owed to us and 400 owed by us the figure is 500, and it turns negative when we owe more.
WEXA_TEXT_FIRST const QString kNetReceivables = QStringLiteral("صافي الذمم (لنا - علينا)");
WEXA_TEXT_FIRST const QString kCustomerBalancesRecorded =
    QStringLiteral("إجمالي أرصدة الزبائن المسجلة");
WEXA_TEXT_FIRST const QString kSupplierBalancesRecorded =
    QStringLiteral("إجمالي أرصدة الموردين المسجلة");
// The wording speaks of the historical remainder of the invoices, which sets it apart from the
// debts taken from the ledger and from the recorded balances.
WEXA_TEXT_FIRST const QString kSalesInvoicesDue = QStringLiteral("متبقي فواتير البيع التاريخي");
WEXA_TEXT_FIRST const QString kPurchaseInvoicesDue = QStringLiteral("متبقي فواتير الشراء التاريخي");
WEXA_TEXT_FIRST const QString kSalesInvoicesTotal = QStringLiteral("إجمالي فواتير البيع");
WEXA_TEXT_FIRST const QString kPurchaseInvoicesTotal = QStringLiteral("إجمالي فواتير الشراء");
WEXA_TEXT_FIRST const QString kSalesReturnsTotal = QStringLiteral("إجمالي مردودات البيع");
WEXA_TEXT_FIRST const QString kPurchaseReturnsTotal = QStringLiteral("إجمالي مردودات الشراء");
WEXA_TEXT_FIRST const QString kSalesDiscounts = QStringLiteral("إجمالي خصومات المبيعات");
WEXA_TEXT_FIRST const QString kSalesTax = QStringLiteral("إجمالي ضريبة فواتير البيع");
// This label and the two after it split sales into cash, bank and credit, and each says the split
// follows the invoices. That keeps them distinct from kCashReceived and kBankReceived, which name
// money taken in.
WEXA_TEXT_FIRST const QString kCashSales = QStringLiteral("مبيعات نقدية حسب الفواتير");
WEXA_TEXT_FIRST const QString kBankSales = QStringLiteral("مبيعات بنكية حسب الفواتير");
WEXA_TEXT_FIRST const QString kCreditSales = QStringLiteral("مبيعات آجلة حسب الفواتير");
WEXA_TEXT_FIRST const QString kPurchaseDiscounts = QStringLiteral("إجمالي خصومات المشتريات");
WEXA_TEXT_FIRST const QString kPurchaseTax = QStringLiteral("إجمالي ضريبة فواتير الشراء");
WEXA_TEXT_FIRST const QString kCashPurchases = QStringLiteral("مشتريات نقدية حسب الفواتير");
WEXA_TEXT_FIRST const QString kBankPurchases = QStringLiteral("مشتريات بنكية حسب الفواتير");
WEXA_TEXT_FIRST const QString kCreditPurchases = QStringLiteral("مشتريات آجلة حسب الفواتير");
WEXA_TEXT_FIRST const QString kGrossProfit = QStringLiteral("مجمل الربح");
WEXA_TEXT_FIRST const QString kOutputTax = QStringLiteral("ضريبة مخرجات");
WEXA_TEXT_FIRST const QString kInputTax = QStringLiteral("ضريبة مدخلات");
WEXA_TEXT_FIRST const QString kNetTaxDue = QStringLiteral("صافي ضريبة مستحقة");
WEXA_TEXT_FIRST const QString kInventoryBookValue = QStringLiteral("قيمة المخزون الدفترية");
// The estimate that kInventoryMatchDescription explains, quantity times current purchase price, as
// against the book value in the label before it.
WEXA_TEXT_FIRST const QString kInventoryEstimatedValue = QStringLiteral("قيمة المخزون التقديرية");
WEXA_TEXT_FIRST const QString kAssetsAtCost = QStringLiteral("قيمة الأصول المسجلة بالتكلفة");
WEXA_TEXT_FIRST const QString kDepreciationRecorded = QStringLiteral("مجمع الإهلاك المسجل");
WEXA_TEXT_FIRST const QString kAssetsNetBookValue = QStringLiteral("صافي القيمة الدفترية للأصول");
// Ledger counterpart of kAssetsAtCost, just as the next label is the ledger counterpart of
// kDepreciationRecorded. The audit texts on asset cost and depreciation compare these pairs.
WEXA_TEXT_FIRST const QString kAssetsInLedger = QStringLiteral("قيمة الأصول من الأستاذ");
WEXA_TEXT_FIRST const QString kDepreciationInLedger = QStringLiteral("مجمع الإهلاك من الأستاذ");
// The percent sign and the space before it belong to the label, so code that looks the total up
// must use them too. The figure beside it is a percentage, not an amount of money.
WEXA_TEXT_FIRST const QString kActivePartnerShares = QStringLiteral("إجمالي حصص الشركاء النشطين %");
WEXA_TEXT_FIRST const QString kPartnerMovements = QStringLiteral("صافي حركات الشركاء");
// Differs from kPartnerMovements only by its last words, which say that the figure is taken from
// the journal entries.
WEXA_TEXT_FIRST const QString kPartnerMovementsInLedger =
    QStringLiteral("صافي حركات الشركاء من القيود");
WEXA_TEXT_FIRST const QString kResultForDistribution =
    QStringLiteral("نتيجة الفترة المقترحة للتوزيع");

}  // namespace wexa::ledger_text::audit_total

namespace wexa::ledger_text {

// Marker 1 takes the statement that was checked, and the text after the dash says that it matches.
WEXA_TEXT_FIRST const QString kAuditMatches = QStringLiteral("%1 — مطابق.");
// Marker 1 takes the same statement as in kAuditMatches and marker 2 the difference. With a
// difference of 25 the sentence ends in the words for "the difference is 25".
WEXA_TEXT_FIRST const QString kAuditDifference = QStringLiteral("%1 — الفرق %2.");
WEXA_TEXT_FIRST const QString kCoreTablesMissingTitle =
    QStringLiteral("جداول المحاسبة الأساسية غير مكتملة");
// accounts, journal_entries and journal_lines are names of database tables, so they stay
// untranslated and have to follow the schema if a table is renamed.
WEXA_TEXT_FIRST const QString kCoreTablesMissingDetails =
    QStringLiteral("يجب توفر accounts وjournal_entries وjournal_lines قبل تشغيل الفحص.");
WEXA_TEXT_FIRST const QString kTrialBalanceTitle = QStringLiteral("توازن ميزان المراجعة");
// Says that total debit must equal total credit. It has no closing stop, so it can stand before
// the dash in kAuditMatches or kAuditDifference; the other descriptions that state a comparison
// are written the same way.
WEXA_TEXT_FIRST const QString kTrialBalanceDescription =
    QStringLiteral("يجب أن يساوي مجموع المدين مجموع الدائن");
WEXA_TEXT_FIRST const QString kAccountingEquationTitle = QStringLiteral("المعادلة المحاسبية");
// Says that assets equal liabilities plus equity plus the result of the period. For example,
// assets of 500 balance against liabilities of 200, equity of 250 and a profit of 50; without the
// result the sides would differ by 50.
WEXA_TEXT_FIRST const QString kAccountingEquationDescription =
    QStringLiteral("الأصول = الخصوم + حقوق الملكية + نتيجة الفترة");
WEXA_TEXT_FIRST const QString kCashBalanceTitle = QStringLiteral("رصيد الصندوق");
WEXA_TEXT_FIRST const QString kCashBalanceOkDetails =
    QStringLiteral("رصيد الصندوق محسوب من القيود الفعلية.");
WEXA_TEXT_FIRST const QString kNegativeCashTitle = QStringLiteral("رصيد صندوق سالب");
// The marker takes the negative balance. The advice after it points to the entries or the opening
// balances, whereas kNegativeBank points to the entries or the overdraft limits.
WEXA_TEXT_FIRST const QString kNegativeCash =
    QStringLiteral("رصيد الصندوق %1. راجع القيود أو أرصدة البداية.");
// Speaks of all bank accounts together, so one overdrawn account can be hidden by the others and
// still fit this text.
WEXA_TEXT_FIRST const QString kBankBalanceOkDetails =
    QStringLiteral("إجمالي أرصدة كل الحسابات البنكية محسوب من القيود الفعلية.");
WEXA_TEXT_FIRST const QString kNegativeBankTitle = QStringLiteral("إجمالي أرصدة البنوك سالب");
WEXA_TEXT_FIRST const QString kNegativeBank =
    QStringLiteral("إجمالي أرصدة البنوك %1. راجع القيود أو حدود السحب.");
WEXA_TEXT_FIRST const QString kCustomerLedgerTitle = QStringLiteral("مطابقة ديون الزبائن");
WEXA_TEXT_FIRST const QString kCustomerLedgerDescription =
    QStringLiteral("رصيد ملفات الزبائن يجب أن يطابق حساباتهم في الأستاذ");
WEXA_TEXT_FIRST const QString kSupplierLedgerTitle = QStringLiteral("مطابقة ديون الموردين");
WEXA_TEXT_FIRST const QString kSupplierLedgerDescription =
    QStringLiteral("رصيد ملفات الموردين يجب أن يطابق حساباتهم في الأستاذ");
WEXA_TEXT_FIRST const QString kInventoryMatchTitle = QStringLiteral("مطابقة المخزون");
// States the formula of the estimate in the message itself: 10 units at a current purchase price
// of 3 give 30, which is set against the inventory account. A change of purchase price alone can
// therefore open a difference.
WEXA_TEXT_FIRST const QString kInventoryMatchDescription =
    QStringLiteral("القيمة التقديرية (الكمية × سعر الشراء الحالي) مقارنة بحساب المخزون");
WEXA_TEXT_FIRST const QString kAssetCostTitle = QStringLiteral("مطابقة تكلفة الأصول");
WEXA_TEXT_FIRST const QString kAssetCostDescription =
    QStringLiteral("تكلفة سجل الأصول مقارنة بحسابات الأصول المرتبطة");
WEXA_TEXT_FIRST const QString kDepreciationTitle = QStringLiteral("مطابقة مجمع الإهلاك");
// Compares the depreciation lines with the accumulated depreciation accounts linked to them, as
// kAssetCostDescription does for the cost in the asset register.
WEXA_TEXT_FIRST const QString kDepreciationDescription =
    QStringLiteral("سطور الإهلاك مقارنة بحسابات مجمع الإهلاك المرتبطة");
WEXA_TEXT_FIRST const QString kReportHeading = QStringLiteral("تقرير الفحص المحاسبي الشامل");
WEXA_TEXT_FIRST const QString kReportContext = QStringLiteral("السياق: %1");
WEXA_TEXT_FIRST const QString kReportDate = QStringLiteral("تاريخ الفحص: %1");
// The marker has room for one verdict word; the three texts after kReportDate's neighbour here
// read failed, warnings and sound.
WEXA_TEXT_FIRST const QString kReportResult = QStringLiteral("النتيجة: %1");
WEXA_TEXT_FIRST const QString kReportFailed = QStringLiteral("فشل");
WEXA_TEXT_FIRST const QString kReportWarning = QStringLiteral("تحذيرات");
WEXA_TEXT_FIRST const QString kReportPassed = QStringLiteral("سليم");
// The markers stand for passed, warnings and errors in that order. Arguments of 12, 2 and 1 report
// twelve passes, two warnings and one error, and swapped arguments would still read as a plausible
// line.
WEXA_TEXT_FIRST const QString kReportCounts = QStringLiteral("نجح: %1 | تحذيرات: %2 | أخطاء: %3");
// Most record checks from here on come as a title, a None text for a clean result, which has no
// marker, and a Found text whose marker takes the number of offending records.
WEXA_TEXT_FIRST const QString kEntryBalanceTitle = QStringLiteral("سلامة القيود اليومية");
// Covers two conditions at once, at least two lines and equal sides, so the count in
// kEntryBalanceFound does not tell which of them an entry breaks.
WEXA_TEXT_FIRST const QString kEntryBalanceNone =
    QStringLiteral("كل القيود تحتوي سطرين على الأقل ومتوازنة.");
WEXA_TEXT_FIRST const QString kEntryBalanceFound =
    QStringLiteral("يوجد %1 قيد غير متوازن أو ناقص السطور.");
WEXA_TEXT_FIRST const QString kLinesValidTitle = QStringLiteral("سلامة سطور القيود");
// Names the three faults that kLinesValidFound counts together: a negative amount, a line of zero,
// and a line with both a debit and a credit.
WEXA_TEXT_FIRST const QString kLinesValidNone =
    QStringLiteral("لا توجد مبالغ سالبة أو سطور صفرية أو سطور مدين ودائن معًا.");
WEXA_TEXT_FIRST const QString kLinesValidFound = QStringLiteral("يوجد %1 سطر قيد غير سليم.");
WEXA_TEXT_FIRST const QString kOrphanLinesTitle = QStringLiteral("ارتباط سطور القيود");
WEXA_TEXT_FIRST const QString kOrphanLinesNone =
    QStringLiteral("كل سطور القيود مرتبطة بقيد وحساب موجود.");
WEXA_TEXT_FIRST const QString kOrphanLinesFound = QStringLiteral("يوجد %1 سطر يتيم.");
WEXA_TEXT_FIRST const QString kDuplicatePostingTitle = QStringLiteral("عدم تكرار ترحيل المستند");
// A reference counts as repeated only within its own type, so a sale and a purchase with the same
// number do not clash.
WEXA_TEXT_FIRST const QString kDuplicatePostingNone =
    QStringLiteral("لا يوجد مرجع محاسبي مكرر من نفس النوع.");
WEXA_TEXT_FIRST const QString kDuplicatePostingFound = QStringLiteral("يوجد %1 مرجع محاسبي مكرر.");
// The marker in this title takes the kind of document, while the marker in the message below it
// takes a count. The title therefore needs its own arg() call.
WEXA_TEXT_FIRST const QString kDueMismatchTitle = QStringLiteral("عدم تطابق المتبقي في %1");
// Gives the rule for the remainder: total less cash less bank. An invoice of 100 with 30 in cash
// and 20 by bank must show 50 remaining.
WEXA_TEXT_FIRST const QString kDueMismatchFound =
    QStringLiteral("يوجد %1 مستند لا يطابق فيه المتبقي: الإجمالي - النقدي - البنكي.");
WEXA_TEXT_FIRST const QString kSettlementMismatchTitle = QStringLiteral("عدم تطابق تسوية %1");
// For a return the total must equal cash plus bank plus the reduction of the debt, so 100 may be
// settled as 40, 10 and 50.
WEXA_TEXT_FIRST const QString kSettlementMismatchFound =
    QStringLiteral("يوجد %1 مرتجع لا يساوي فيه الإجمالي مجموع النقدي والبنكي وتخفيض الذمة.");
WEXA_TEXT_FIRST const QString kPostedDocumentsTitle = QStringLiteral("ترحيل المستندات المنشورة");
WEXA_TEXT_FIRST const QString kPostedDocumentsNone =
    QStringLiteral("كل المستندات المنشورة لها قيود محاسبية.");
WEXA_TEXT_FIRST const QString kPostedDocumentsFound =
    QStringLiteral("يوجد %1 مستند منشور دون قيد.");
WEXA_TEXT_FIRST const QString kUnpostedDocumentsTitle = QStringLiteral("مستندات غير مرحلة");
// Worded as a document saved but not yet posted, which is a milder state than the one in
// kPostedDocumentsFound, where a published document has no entry.
WEXA_TEXT_FIRST const QString kUnpostedDocumentsFound =
    QStringLiteral("يوجد %1 مستند محفوظ لكنه غير مرحل بعد.");
WEXA_TEXT_FIRST const QString kFiscalYearNotFoundTitle = QStringLiteral("السنة المالية غير موجودة");
// Marker 1 is the fiscal year and marker 2 the company; both are needed to tell which lookup
// failed.
WEXA_TEXT_FIRST const QString kFiscalYearNotFound =
    QStringLiteral("لم يتم العثور على السنة المالية %1 للشركة %2.");
WEXA_TEXT_FIRST const QString kFiscalYearStatusTitle = QStringLiteral("حالة السنة المالية");
// Takes the year, its status, the start date and the end date, in that order.
WEXA_TEXT_FIRST const QString kFiscalYearStatus =
    QStringLiteral("السنة %1 حالتها %2 من %3 إلى %4.");
WEXA_TEXT_FIRST const QString kEntriesInsideYearTitle =
    QStringLiteral("تواريخ القيود ضمن السنة المالية");
// Speaks of posted entries only, so it promises nothing about drafts.
WEXA_TEXT_FIRST const QString kEntriesInsideYearNone =
    QStringLiteral("كل القيود المنشورة تقع ضمن فترة السنة المالية.");
WEXA_TEXT_FIRST const QString kEntriesInsideYearFound =
    QStringLiteral("يوجد %1 قيد خارج فترة السنة المالية.");
WEXA_TEXT_FIRST const QString kFiscalYearDatesMissingTitle =
    QStringLiteral("تواريخ السنة المالية ناقصة");
WEXA_TEXT_FIRST const QString kFiscalYearDatesMissingDetails =
    QStringLiteral("يجب تحديد تاريخ بداية ونهاية السنة المالية.");
WEXA_TEXT_FIRST const QString kUniqueNumbersTitle = QStringLiteral("عدم تكرار أرقام المستندات");
// Numbers must be unique within the year, so the same number in two different years is no
// duplicate.
WEXA_TEXT_FIRST const QString kUniqueNumbersNone =
    QStringLiteral("لا توجد أرقام فواتير أو سندات أو مرتجعات مكررة داخل السنة.");
WEXA_TEXT_FIRST const QString kUniqueNumbersFound = QStringLiteral("يوجد %1 رقم مستند مكرر.");
WEXA_TEXT_FIRST const QString kNegativeInventoryTitle = QStringLiteral("المخزون السالب");
WEXA_TEXT_FIRST const QString kNegativeInventoryNone =
    QStringLiteral("لا توجد أصناف بكميات سالبة.");
WEXA_TEXT_FIRST const QString kNegativeInventoryFound = QStringLiteral("يوجد %1 صنف بكميات سالبة.");
WEXA_TEXT_FIRST const QString kPaymentRecordsTitle =
    QStringLiteral("مطابقة سجلات الدفع مع الفواتير");
WEXA_TEXT_FIRST const QString kPaymentRecordsNone =
    QStringLiteral("سجلات الدفع النقدي والبنكي تطابق الفواتير.");
// payments is the name of a table and stays in Latin letters, like the table names in
// kCoreTablesMissingDetails.
WEXA_TEXT_FIRST const QString kPaymentRecordsFound =
    QStringLiteral("يوجد %1 فاتورة لا تطابق سجل payments.");
WEXA_TEXT_FIRST const QString kPartnersOptionalTitle = QStringLiteral("وحدة الشركاء غير موجودة");
// Offers two readings of the absent partners unit, a sole proprietorship or a unit not yet
// installed, and so does not call it an error.
WEXA_TEXT_FIRST const QString kPartnersOptionalDetails =
    QStringLiteral("المنشأة تعامل كمنشأة فردية، أو لم يتم تركيب وحدة الشركاء بعد.");
WEXA_TEXT_FIRST const QString kNoActivePartnersTitle = QStringLiteral("لا يوجد شركاء نشطون");
WEXA_TEXT_FIRST const QString kNoActivePartnersDetails =
    QStringLiteral("لا يتم تطبيق توزيع الحصص ما لم تتم إضافة شركاء نشطين.");
WEXA_TEXT_FIRST const QString kSharesOver100Title = QStringLiteral("مجموع حصص الشركاء يتجاوز 100%");
// Only a percent sign followed by a digit is a marker to arg(), so the second sign is printed as
// it stands: an argument of 120 gives "120%".
WEXA_TEXT_FIRST const QString kSharesOver100 = QStringLiteral("المجموع الحالي %1%.");
WEXA_TEXT_FIRST const QString kSharesNot100Title = QStringLiteral("حصص الشركاء لا تساوي 100%");
// Allows an incomplete sum during setup but requires it to be complete before profits are
// distributed. At 80 the partners still have 20 percent to assign.
WEXA_TEXT_FIRST const QString kSharesNot100 = QStringLiteral(
    "المجموع الحالي %1%. يجوز ذلك أثناء الإعداد، لكنه يجب أن يكتمل قبل توزيع الأرباح.");
WEXA_TEXT_FIRST const QString kShares100Title = QStringLiteral("مجموع حصص الشركاء");
WEXA_TEXT_FIRST const QString kShares100Details =
    QStringLiteral("مجموع حصص الشركاء النشطين يساوي 100%.");
WEXA_TEXT_FIRST const QString kPartnerLedgerTitle = QStringLiteral("مطابقة حقوق الشركاء");
// The ledger side is the net of the capital and drawings accounts, set against the recorded
// movements of the partners.
WEXA_TEXT_FIRST const QString kPartnerLedgerDescription =
    QStringLiteral("صافي حسابات رأس المال والمسحوبات مقارنة بحركات الشركاء");

}  // namespace wexa::ledger_text
