#pragma once

#include "support/shared_texts.h"

#include <QString>

// The reports' own texts, copied from the system's wording.
namespace wexa::reports_text {

inline const QString kDaily = QStringLiteral("يومي");
inline const QString kWeekly = QStringLiteral("أسبوعي");
inline const QString kMonthly = QStringLiteral("شهري");
inline const QString kPostedOnly = QStringLiteral("مرحل فقط");
inline const QString& kAll = shared_text::kAll;
inline const QString kUnpostedOnly = QStringLiteral("غير المرحل فقط");
inline const QString& kScopeCustomers = shared_text::kCustomers;
inline const QString& kScopeSuppliers = shared_text::kSuppliers;
inline const QString& kScopeEmployees = shared_text::kEmployees;
inline const QString kScopeAccounts = QStringLiteral("الحسابات المالية");
inline const QString kModeMovement = QStringLiteral("حركة تفصيلية");
inline const QString kModeBalances = QStringLiteral("كشف أرصدة إجمالي");
inline const QString& kHeadDate = shared_text::kDate;
inline const QString& kHeadReference = shared_text::kReference;
inline const QString& kHeadDescription = shared_text::kParticulars;
inline const QString kHeadAccountOrParty = QStringLiteral("الحساب/الجهة");
inline const QString& kHeadDebit = shared_text::kDebit;
inline const QString& kHeadCredit = shared_text::kCredit;
inline const QString kHeadNetMovement = QStringLiteral("صافي الحركة");
inline const QString kTitle = QStringLiteral("التقارير");
inline const QString& kRefresh = shared_text::kRefresh;
inline const QString kFromPrefix = QStringLiteral("من: ");
inline const QString kToPrefix = QStringLiteral("إلى: ");
inline const QString kGrouping = QStringLiteral("تجميع");
inline const QString& kStatus = shared_text::kStatus;
inline const QString kTabSales = QStringLiteral("المبيعات");
inline const QString kTabPurchases = QStringLiteral("المشتريات");
inline const QString kTabInventory = QStringLiteral("حركة المخزون");
inline const QString kTabDetails = QStringLiteral("تقارير تفصيلية");
inline const QString kSalesTitle = QStringLiteral("تقرير المبيعات");
inline const QString kHeadPeriod = QStringLiteral("الفترة");
inline const QString& kHeadInvoiceCount = shared_text::kInvoiceCount;
inline const QString kHeadSalesGross = QStringLiteral("المبيعات الإجمالية");
inline const QString kHeadSalesReturns = QStringLiteral("مردودات البيع");
inline const QString& kHeadSalesNet = shared_text::kNetSales;
inline const QString& kHeadCash = shared_text::kCash;
inline const QString& kHeadBank = shared_text::kBank;
inline const QString& kHeadOnAccount = shared_text::kOnAccount;
inline const QString kPurchasesTitle = QStringLiteral("تقرير المشتريات");
inline const QString kHeadPurchasesGross = QStringLiteral("المشتريات الإجمالية");
inline const QString kHeadPurchasesReturns = QStringLiteral("مردودات الشراء");
inline const QString kHeadPurchasesNet = QStringLiteral("صافي المشتريات");
inline const QString kInventoryFilter = QStringLiteral("فلترة المخزون:");
inline const QString kInventorySearchHint = QStringLiteral("بحث برقم أو اسم الصنف…");
inline const QString kInventoryTitle = QStringLiteral("تقرير حركة المخزون");
inline const QString& kHeadItem = shared_text::kItem;
inline const QString kHeadIn = QStringLiteral("داخل");
inline const QString kHeadOut = QStringLiteral("خارج");
inline const QString kHeadNet = QStringLiteral("صافي");
inline const QString kKpiNet = QStringLiteral("صافي الفترة");
inline const QString kKpiCollected = QStringLiteral("التحصيل/الدفع");
inline const QString kKpiReturns = QStringLiteral("المردودات");
inline const QString& kKpiCount = shared_text::kDocumentCount;
inline const QString kLoadFailed = QStringLiteral("فشل تحميل التقارير: ");
inline const QString kNoDate = QStringLiteral("بدون تاريخ");
inline const QString& kOutWordArabic = shared_text::kPayOut;
inline const QString kItemPrefix = QStringLiteral("صنف #");
inline const QString& kHeadAccount = shared_text::kAccount;
inline const QString& kHeadType = shared_text::kType;
inline const QString& kHeadCode = shared_text::kCode;
inline const QString& kHeadBalance = shared_text::kBalance;
inline const QString& kHeadName = shared_text::kName;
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
inline const QString& kCancel = shared_text::kCancel;
inline const QString& kApply = shared_text::kApply;
inline const QString& kCopyPeriodPrefix = shared_text::kCsvPeriod;
inline const QString& kCopyToInfix = shared_text::kCsvTo;
inline const QString kCopied =
    QStringLiteral("تم نسخ التقرير بصيغة CSV ويمكن لصقه مباشرة في Excel");

}  // namespace wexa::reports_text
