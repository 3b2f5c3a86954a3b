#pragma once

#include "ledger/audit_texts.h"
#include "screens/accounting/accounting_texts.h"
#include "ui/ui_texts.h"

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
inline const QString& kCopy = ui_text::kCopyShort;
inline const QString kCopyJson = QStringLiteral("نسخ JSON");
inline const QString kCopied = QStringLiteral("تم نسخ التقرير المحاسبي");
inline const QString kCopiedJson = QStringLiteral("تم نسخ تقرير JSON");
inline const QString kTitle = QStringLiteral("الفحص المحاسبي الشامل");
inline const QString kSubtitle = QStringLiteral(
    "مراجعة القيود والأرصدة والديون والأصول والأرباح وحصص الشركاء من قاعدة البيانات الفعلية.");
inline const QString kRunFailed = QStringLiteral("تعذر تشغيل الفحص");
inline const QString& kRetry = ui_text::kRetry;
inline const QString kPressRun = QStringLiteral("اضغط تشغيل الفحص");
inline const QString kFindings = QStringLiteral("نتائج الفحص");
inline const QString kLastRun = QStringLiteral("آخر فحص: ");
inline const QString kPassChip = QStringLiteral("ناجح");
inline const QString kWarningChip = QStringLiteral("تحذير");
inline const QString kFailureChip = QStringLiteral("خطأ");

namespace total = ledger_text::audit_total;

// The report's sections: a title and the totals' labels it shows, in order.
inline const QList<std::pair<QString, QStringList>> kSections = {
    {QStringLiteral("السيولة والصناديق"),
     {total::kCashBoxBalance, total::kBankBalances, total::kChequesUnderCollection,
      total::kTotalLiquidity, total::kCashReceived, total::kCashPaid, total::kBankReceived,
      total::kBankPaid}},
    {QStringLiteral("الديون والذمم"),
     {total::kCustomerDebtsInLedger, total::kCustomerBalancesRecorded,
      total::kSupplierDebtsInLedger, total::kNetReceivables, total::kSupplierBalancesRecorded,
      total::kSalesInvoicesDue, total::kPurchaseInvoicesDue}},
    {QStringLiteral("الربح والضرائب"),
     {total::kSalesInvoicesTotal,
      total::kSalesReturnsTotal,
      total::kPurchaseInvoicesTotal,
      total::kPurchaseReturnsTotal,
      total::kSalesDiscounts,
      total::kSalesTax,
      total::kCashSales,
      total::kBankSales,
      total::kCreditSales,
      total::kPurchaseDiscounts,
      total::kPurchaseTax,
      total::kCashPurchases,
      total::kBankPurchases,
      total::kCreditPurchases,
      total::kNetSales,
      total::kCostOfSales,
      total::kGrossProfit,
      total::kTotalRevenue,
      total::kTotalExpenses,
      total::kNetProfitOrLoss,
      total::kOutputTax,
      total::kInputTax,
      total::kNetTaxDue}},
    {QStringLiteral("المركز المالي"),
     {total::kTotalAssets, total::kTotalLiabilities, total::kTotalEquity,
      total::kEquationDifference, total::kTotalDebit, total::kTotalCredit,
      total::kTrialBalanceDifference}},
    {QStringLiteral("المخزون والأصول"),
     {total::kInventoryBookValue, total::kInventoryEstimatedValue, total::kAssetsAtCost,
      total::kAssetsInLedger, total::kDepreciationRecorded, total::kDepreciationInLedger,
      total::kAssetsNetBookValue}},
    {accounting_text::kSecPartnersTitle,
     {total::kActivePartnerShares, total::kPartnersNetEquity, total::kPartnerMovements,
      total::kPartnerMovementsInLedger, total::kResultForDistribution}},
};

}  // namespace wexa::audit_screen_text
