/*
 * Declares the audit screen's strings and builds kSections, the table that says which totals
 * appear under which heading. The extern strings have one definition in the source file, while
 * kSections and kRetry are inline so that several source files can include this header and still
 * share one object. kSections copies its titles and labels into lists when it is initialised, so
 * the strings it draws on must hold their text before that. A total is placed by adding its label
 * to a section's list.
 */
#pragma once

#include "ledger/audit_texts.h"
#include "screens/accounting/accounting_texts.h"
#include "ui/ui_texts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The accounting audit screen's own texts.
// Their wording is in audit_screen_texts.cpp.
namespace wexa::audit_screen_text {

extern const QString kRun;
// This and the next two are the full sentences for the three outcomes: errors, balanced with
// remarks, and passed.
extern const QString kStatusFailed;
extern const QString kStatusWarning;
extern const QString kStatusPassed;
extern const QString kShare;
extern const QString kCapital;
extern const QString kWithdrawals;
extern const QString kNetEquity;
extern const QString kResultShare;
extern const QString kExpectedActual;
extern const QString kCopyJson;
extern const QString kCopied;
extern const QString kCopiedJson;
extern const QString kTitle;
extern const QString kSubtitle;
extern const QString kRunFailed;
// A reference to the shared retry text, not a copy, so both names are the same string and a change
// of wording there shows here too.
inline const QString& kRetry = ui_text::kRetry;
extern const QString kPressRun;
extern const QString kFindings;
extern const QString kLastRun;
// The one-word forms of the same three outcomes: passed, warning and error.
extern const QString kPassChip;
extern const QString kWarningChip;
extern const QString kFailureChip;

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
      ledger_text::kCostOfSalesAccount,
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
