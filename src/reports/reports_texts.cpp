/*
 * Holds the Arabic wording of the reports: tabs, titles, column heads, filter choices, hints and
 * messages. There is no logic here, only constants; a text with %1 is a template to be completed
 * through QString::arg, the others stand as written. The definitions get external linkage from the
 * extern declarations in the included header: a const at namespace scope is otherwise private to
 * its file, and other files using the name would fail to link.
 */
#include "reports/reports_texts.h"

#include "support/texts_first.h"

namespace wexa::reports_text {

WEXA_TEXT_FIRST const QString kDaily = QStringLiteral("يومي");
WEXA_TEXT_FIRST const QString kWeekly = QStringLiteral("أسبوعي");
WEXA_TEXT_FIRST const QString kMonthly = QStringLiteral("شهري");
// postedArgument in report_reader.h gives 1 for this wording and 0 for that of kUnpostedOnly, and
// takes any other text as no filter. A choice reworded so that it no longer matches would bring in
// all documents without an error.
WEXA_TEXT_FIRST const QString kPostedOnly = QStringLiteral("مرحل فقط");
WEXA_TEXT_FIRST const QString kUnpostedOnly = QStringLiteral("غير المرحل فقط");
WEXA_TEXT_FIRST const QString kScopeAccounts = QStringLiteral("الحسابات المالية");
WEXA_TEXT_FIRST const QString kModeMovement = QStringLiteral("حركة تفصيلية");
WEXA_TEXT_FIRST const QString kModeBalances = QStringLiteral("كشف أرصدة إجمالي");
WEXA_TEXT_FIRST const QString kColumnAccountOrParty = QStringLiteral("الحساب/الجهة");
WEXA_TEXT_FIRST const QString kColumnNetMovement = QStringLiteral("صافي الحركة");
WEXA_TEXT_FIRST const QString kTitle = QStringLiteral("التقارير");
// arg() puts the value at the marker: "2024-03-01" gives "من: 2024-03-01". A new wording must keep
// %1, or the value is dropped and Qt only logs a warning.
WEXA_TEXT_FIRST const QString kFrom = QStringLiteral("من: %1");
WEXA_TEXT_FIRST const QString kTo = QStringLiteral("إلى: %1");
WEXA_TEXT_FIRST const QString kGrouping = QStringLiteral("تجميع");
WEXA_TEXT_FIRST const QString kTabSales = QStringLiteral("المبيعات");
WEXA_TEXT_FIRST const QString kTabPurchases = QStringLiteral("المشتريات");
WEXA_TEXT_FIRST const QString kTabInventory = QStringLiteral("حركة المخزون");
WEXA_TEXT_FIRST const QString kTabDetails = QStringLiteral("تقارير تفصيلية");
WEXA_TEXT_FIRST const QString kSalesTitle = QStringLiteral("تقرير المبيعات");
WEXA_TEXT_FIRST const QString kColumnPeriod = QStringLiteral("الفترة");
WEXA_TEXT_FIRST const QString kColumnSalesGross = QStringLiteral("المبيعات الإجمالية");
WEXA_TEXT_FIRST const QString kColumnSalesReturns = QStringLiteral("مردودات البيع");
WEXA_TEXT_FIRST const QString kPurchasesTitle = QStringLiteral("تقرير المشتريات");
WEXA_TEXT_FIRST const QString kColumnPurchasesGross = QStringLiteral("المشتريات الإجمالية");
WEXA_TEXT_FIRST const QString kColumnPurchasesReturns = QStringLiteral("مردودات الشراء");
WEXA_TEXT_FIRST const QString kColumnPurchasesNet = QStringLiteral("صافي المشتريات");
WEXA_TEXT_FIRST const QString kInventoryFilter = QStringLiteral("فلترة المخزون:");
WEXA_TEXT_FIRST const QString kInventorySearchHint = QStringLiteral("بحث برقم أو اسم الصنف…");
WEXA_TEXT_FIRST const QString kInventoryTitle = QStringLiteral("تقرير حركة المخزون");
WEXA_TEXT_FIRST const QString kColumnIn = QStringLiteral("داخل");
WEXA_TEXT_FIRST const QString kColumnOut = QStringLiteral("خارج");
WEXA_TEXT_FIRST const QString kColumnNet = QStringLiteral("صافي");
WEXA_TEXT_FIRST const QString kKpiNet = QStringLiteral("صافي الفترة");
// One label names both directions of money, collection and payment, so it reads correctly over
// sales and over purchases.
WEXA_TEXT_FIRST const QString kKpiCollected = QStringLiteral("التحصيل/الدفع");
WEXA_TEXT_FIRST const QString kKpiReturns = QStringLiteral("المردودات");
WEXA_TEXT_FIRST const QString kLoadFailed = QStringLiteral("فشل تحميل التقارير: %1");
WEXA_TEXT_FIRST const QString kNoDate = QStringLiteral("بدون تاريخ");
// This text has no %1: whatever follows is appended after the "#", so 12 gives "صنف #12".
WEXA_TEXT_FIRST const QString kItemPrefix = QStringLiteral("صنف #");
WEXA_TEXT_FIRST const QString kColumnLedgerBalance = QStringLiteral("الرصيد المحاسبي");
WEXA_TEXT_FIRST const QString kReportKind = QStringLiteral("نوع التقرير");
WEXA_TEXT_FIRST const QString kMode = QStringLiteral("الوضع");
WEXA_TEXT_FIRST const QString kSearchByName = QStringLiteral("بحث بالاسم");
WEXA_TEXT_FIRST const QString kFetchReport = QStringLiteral("جلب التقرير");
WEXA_TEXT_FIRST const QString kMovementFailed = QStringLiteral("فشل تحميل الحركة التفصيلية: %1");
WEXA_TEXT_FIRST const QString kBalancesFailed = QStringLiteral("فشل تحميل كشف الأرصدة: %1");
WEXA_TEXT_FIRST const QString kColumns = QStringLiteral("الأعمدة");
WEXA_TEXT_FIRST const QString kCopyCsv = QStringLiteral("نسخ CSV / Excel");
WEXA_TEXT_FIRST const QString kNoData = QStringLiteral("لا توجد بيانات للفترة المحددة");
// The marker completes a phrase that starts with the word for columns; with kSalesTitle it reads
// "أعمدة تقرير المبيعات".
WEXA_TEXT_FIRST const QString kColumnsTitle = QStringLiteral("أعمدة %1");
WEXA_TEXT_FIRST const QString kCopied =
    QStringLiteral("تم نسخ التقرير بصيغة CSV ويمكن لصقه مباشرة في Excel");

}  // namespace wexa::reports_text
