#pragma once

#include <QString>

// The reports' own texts, copied from the system's wording.
namespace wexa::reports_text {

inline const QString kDaily = QStringLiteral("يومي");
inline const QString kWeekly = QStringLiteral("أسبوعي");
inline const QString kMonthly = QStringLiteral("شهري");
inline const QString kPostedOnly = QStringLiteral("مرحل فقط");
inline const QString kAll = QStringLiteral("الكل");
inline const QString kUnpostedOnly = QStringLiteral("غير المرحل فقط");
inline const QString kScopeCustomers = QStringLiteral("الزبائن");
inline const QString kScopeSuppliers = QStringLiteral("الموردين");
inline const QString kScopeEmployees = QStringLiteral("الموظفين");
inline const QString kScopeAccounts = QStringLiteral("الحسابات المالية");
inline const QString kModeMovement = QStringLiteral("حركة تفصيلية");
inline const QString kModeBalances = QStringLiteral("كشف أرصدة إجمالي");
inline const QString kHeadDate = QStringLiteral("التاريخ");
inline const QString kHeadReference = QStringLiteral("المرجع");
inline const QString kHeadDescription = QStringLiteral("البيان");
inline const QString kHeadAccountOrParty = QStringLiteral("الحساب/الجهة");
inline const QString kHeadDebit = QStringLiteral("مدين");
inline const QString kHeadCredit = QStringLiteral("دائن");
inline const QString kHeadNetMovement = QStringLiteral("صافي الحركة");
inline const QString kTitle = QStringLiteral("التقارير");
inline const QString kRefresh = QStringLiteral("تحديث");
inline const QString kFromPrefix = QStringLiteral("من: ");
inline const QString kToPrefix = QStringLiteral("إلى: ");
inline const QString kGrouping = QStringLiteral("تجميع");
inline const QString kStatus = QStringLiteral("الحالة");
inline const QString kTabSales = QStringLiteral("المبيعات");
inline const QString kTabPurchases = QStringLiteral("المشتريات");
inline const QString kTabInventory = QStringLiteral("حركة المخزون");
inline const QString kTabDetails = QStringLiteral("تقارير تفصيلية");
inline const QString kSalesTitle = QStringLiteral("تقرير المبيعات");
inline const QString kHeadPeriod = QStringLiteral("الفترة");
inline const QString kHeadInvoiceCount = QStringLiteral("عدد الفواتير");
inline const QString kHeadSalesGross = QStringLiteral("المبيعات الإجمالية");
inline const QString kHeadSalesReturns = QStringLiteral("مردودات البيع");
inline const QString kHeadSalesNet = QStringLiteral("صافي المبيعات");
inline const QString kHeadCash = QStringLiteral("نقدي");
inline const QString kHeadBank = QStringLiteral("بنكي");
inline const QString kHeadOnAccount = QStringLiteral("على الحساب");
inline const QString kPurchasesTitle = QStringLiteral("تقرير المشتريات");
inline const QString kHeadPurchasesGross = QStringLiteral("المشتريات الإجمالية");
inline const QString kHeadPurchasesReturns = QStringLiteral("مردودات الشراء");
inline const QString kHeadPurchasesNet = QStringLiteral("صافي المشتريات");
inline const QString kInventoryFilter = QStringLiteral("فلترة المخزون:");
inline const QString kInventorySearchHint = QStringLiteral("بحث برقم أو اسم الصنف…");
inline const QString kInventoryTitle = QStringLiteral("تقرير حركة المخزون");
inline const QString kHeadItem = QStringLiteral("الصنف");
inline const QString kHeadIn = QStringLiteral("داخل");
inline const QString kHeadOut = QStringLiteral("خارج");
inline const QString kHeadNet = QStringLiteral("صافي");
inline const QString kKpiNet = QStringLiteral("صافي الفترة");
inline const QString kKpiCollected = QStringLiteral("التحصيل/الدفع");
inline const QString kKpiReturns = QStringLiteral("المردودات");
inline const QString kKpiCount = QStringLiteral("عدد المستندات");
inline const QString kLoadFailed = QStringLiteral("فشل تحميل التقارير: ");
inline const QString kNoDate = QStringLiteral("بدون تاريخ");
inline const QString kOutWordArabic = QStringLiteral("صرف");
inline const QString kItemPrefix = QStringLiteral("صنف #");
inline const QString kHeadAccount = QStringLiteral("الحساب");
inline const QString kHeadType = QStringLiteral("النوع");
inline const QString kHeadCode = QStringLiteral("الكود");
inline const QString kHeadBalance = QStringLiteral("الرصيد");
inline const QString kHeadName = QStringLiteral("الاسم");
inline const QString kHeadLedgerBalance = QStringLiteral("الرصيد المحاسبي");
inline const QString kReportKind = QStringLiteral("نوع التقرير");
inline const QString kMode = QStringLiteral("الوضع");
inline const QString kSearchByName = QStringLiteral("بحث بالاسم");
inline const QString kFetchReport = QStringLiteral("جلب التقرير");
inline const QString kMovementFailed = QStringLiteral("فشل تحميل الحركة التفصيلية: ");
inline const QString kBalancesFailed = QStringLiteral("فشل تحميل كشف الأرصدة: ");
inline const QString kColumns = QStringLiteral("الأعمدة");
inline const QString kCopyCsv = QStringLiteral("نسخ CSV / Excel");
inline const QString kNoData = QStringLiteral("لا توجد بيانات للفترة المحددة");
inline const QString kColumnsTitlePrefix = QStringLiteral("أعمدة ");
inline const QString kCancel = QStringLiteral("إلغاء");
inline const QString kApply = QStringLiteral("اعتماد");
inline const QString kCopyPeriodPrefix = QStringLiteral("الفترة,");
inline const QString kCopyToInfix = QStringLiteral(",إلى,");
inline const QString kCopied =
    QStringLiteral("تم نسخ التقرير بصيغة CSV ويمكن لصقه مباشرة في Excel");

}  // namespace wexa::reports_text
