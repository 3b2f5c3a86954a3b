/*
 * Declares the texts through which the audit names its totals and words its findings, and groups
 * the total labels into ordered lists. Labels used elsewhere too are references to shared_text,
 * while the audit's own strings are extern and defined once in the source file. The lists are
 * inline variables, one object for the whole program, and they hold copies of the strings taken
 * during static initialisation. A source string must therefore be constructed before a list that
 * copies it, or the list would keep something other than the final text.
 */
#pragma once

#include "ledger/ledger_texts.h"
#include "support/shared_texts.h"

#include <QString>
#include <QStringList>

// The accounting audit's labels, titles and messages, exactly as users see them.
// The audit screen reads the totals by their labels, so each is written once here.
// Their wording is in audit_texts.cpp.
namespace wexa::ledger_text {
// Each total of the audit by name, as its label reads.
namespace audit_total {
// A reference rather than a copy: the name stands for the shared text itself, so a change of
// wording in shared_text reaches the audit and its lookups without an edit here. The other
// references in this namespace work the same way.
inline const QString& kTotalDebit = shared_text::kTotalDebit;
inline const QString& kTotalCredit = shared_text::kTotalCredit;
inline const QString& kTrialBalanceDifference = shared_text::kTrialBalanceDifference;
// extern is needed because a const at namespace scope has internal linkage by default; without it
// the source file's definition could not serve other files.
extern const QString kTotalAssets;
extern const QString kTotalLiabilities;
extern const QString kTotalEquity;
extern const QString kTotalRevenue;
extern const QString kTotalExpenses;
extern const QString kNetProfitOrLoss;
extern const QString kEquationDifference;
inline const QString& kCashBoxBalance = shared_text::kCashBoxBalance;
extern const QString kCashReceived;
extern const QString kCashPaid;
inline const QString& kBankBalances = shared_text::kBankBalances;
extern const QString kBankReceived;
extern const QString kBankPaid;
extern const QString kChequesUnderCollection;
inline const QString& kTotalLiquidity = shared_text::kTotalLiquidity;
// Names the figure from the ledger; kCustomerBalancesRecorded names the recorded one. Mixing the
// two would make a comparison of them meaningless.
extern const QString kCustomerDebtsInLedger;
extern const QString kSupplierDebtsInLedger;
extern const QString kNetReceivables;
extern const QString kCustomerBalancesRecorded;
extern const QString kSupplierBalancesRecorded;
extern const QString kSalesInvoicesDue;
extern const QString kPurchaseInvoicesDue;
extern const QString kSalesInvoicesTotal;
extern const QString kPurchaseInvoicesTotal;
extern const QString kSalesReturnsTotal;
extern const QString kPurchaseReturnsTotal;
extern const QString kSalesDiscounts;
extern const QString kSalesTax;
extern const QString kCashSales;
extern const QString kBankSales;
extern const QString kCreditSales;
extern const QString kPurchaseDiscounts;
extern const QString kPurchaseTax;
extern const QString kCashPurchases;
extern const QString kBankPurchases;
extern const QString kCreditPurchases;
// Shared with other texts, unlike the sales figures around it, so rewording it changes more than
// the audit.
inline const QString& kNetSales = shared_text::kNetSales;
extern const QString kGrossProfit;
extern const QString kOutputTax;
extern const QString kInputTax;
extern const QString kNetTaxDue;
extern const QString kInventoryBookValue;
// An estimate at the current purchase price, not the balance of the inventory account, which is
// kInventoryBookValue.
extern const QString kInventoryEstimatedValue;
extern const QString kAssetsAtCost;
extern const QString kDepreciationRecorded;
extern const QString kAssetsNetBookValue;
extern const QString kAssetsInLedger;
extern const QString kDepreciationInLedger;
// The first of the labels kept out of kAuditTotalLabels; these go into kAuditPartnerTotalLabels
// instead.
extern const QString kActivePartnerShares;
inline const QString& kPartnersNetEquity = shared_text::kPartnersNetEquity;
extern const QString kPartnerMovements;
extern const QString kPartnerMovementsInLedger;
// Each name in this namespace stands in exactly one of the two lists below. A new total needs a
// declaration here, a definition in the source file unless it refers to a shared text, and a place
// in one of the lists.
extern const QString kResultForDistribution;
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
    ledger_text::kCostOfSalesAccount,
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
// Kept apart from the main list so that the partner totals can be handled on their own. Its order
// counts too, and none of its labels occurs in kAuditTotalLabels.
inline const QStringList kAuditPartnerTotalLabels = {
    audit_total::kActivePartnerShares,   audit_total::kPartnersNetEquity,
    audit_total::kPartnerMovements,      audit_total::kPartnerMovementsInLedger,
    audit_total::kResultForDistribution,
};

// Money findings and their comparison.
extern const QString kAuditMatches;
// Takes two arguments, the statement checked and the difference, where kAuditMatches takes only
// the statement.
extern const QString kAuditDifference;
extern const QString kCoreTablesMissingTitle;
extern const QString kCoreTablesMissingDetails;
extern const QString kTrialBalanceTitle;
// A statement of what must hold, made to fill the first marker of kAuditMatches or
// kAuditDifference. The other texts named Description in this header are of the same kind.
extern const QString kTrialBalanceDescription;
extern const QString kAccountingEquationTitle;
extern const QString kAccountingEquationDescription;
extern const QString kCashBalanceTitle;
// A complete sentence without markers, to be shown as it stands; kNegativeCash, its opposite,
// needs the balance as an argument.
extern const QString kCashBalanceOkDetails;
extern const QString kNegativeCashTitle;
extern const QString kNegativeCash;
extern const QString kBankBalanceOkDetails;
extern const QString kNegativeBankTitle;
// Takes the total over all bank accounts, not the balance of a single one.
extern const QString kNegativeBank;
extern const QString kCustomerLedgerTitle;
extern const QString kCustomerLedgerDescription;
extern const QString kSupplierLedgerTitle;
extern const QString kSupplierLedgerDescription;
extern const QString kInventoryMatchTitle;
extern const QString kInventoryMatchDescription;
extern const QString kAssetCostTitle;
extern const QString kAssetCostDescription;
extern const QString kDepreciationTitle;
extern const QString kDepreciationDescription;

// The plain-text form of the report.
extern const QString kReportHeading;
extern const QString kReportContext;
extern const QString kReportDate;
// Takes the verdict, for which kReportFailed, kReportWarning and kReportPassed supply the words.
extern const QString kReportResult;
extern const QString kReportFailed;
extern const QString kReportWarning;
extern const QString kReportPassed;
// Takes three counts in a fixed order: passed, warnings, errors.
extern const QString kReportCounts;

// Payment method words, compared with the lower-cased method.
inline const QStringList kCashMethodWords = {QStringLiteral("cash"), shared_text::kCashMethod,
                                             shared_text::kCashMethodSpoken};
// The Latin word has to stay in lower case, since the method is lower-cased before the comparison:
// "BANK" becomes "bank" and matches, but an entry written "Bank" here never would.
inline const QStringList kBankMethodWords = {QStringLiteral("bank"), shared_text::kBank,
                                             shared_text::kBankShort};

// Record checks.
extern const QString kEntryBalanceTitle;
extern const QString kEntryBalanceNone;
// Takes the number of failing entries. The other texts named Found below also take a count, except
// kFiscalYearNotFound, whose name only looks alike and whose arguments are a year and a company.
extern const QString kEntryBalanceFound;
extern const QString kLinesValidTitle;
extern const QString kLinesValidNone;
extern const QString kLinesValidFound;
extern const QString kOrphanLinesTitle;
extern const QString kOrphanLinesNone;
extern const QString kOrphanLinesFound;
extern const QString kDuplicatePostingTitle;
extern const QString kDuplicatePostingNone;
extern const QString kDuplicatePostingFound;
// Takes the kind of document as its argument, as kSettlementMismatchTitle does; the other titles
// in this group have no marker.
extern const QString kDueMismatchTitle;
extern const QString kDueMismatchFound;
extern const QString kSettlementMismatchTitle;
extern const QString kSettlementMismatchFound;
extern const QString kPostedDocumentsTitle;
extern const QString kPostedDocumentsNone;
extern const QString kPostedDocumentsFound;
extern const QString kUnpostedDocumentsTitle;
extern const QString kUnpostedDocumentsFound;
extern const QString kFiscalYearNotFoundTitle;
extern const QString kFiscalYearNotFound;
extern const QString kFiscalYearStatusTitle;
// Needs four arguments in order: year, status, start date and end date.
extern const QString kFiscalYearStatus;
extern const QString kEntriesInsideYearTitle;
extern const QString kEntriesInsideYearNone;
extern const QString kEntriesInsideYearFound;
extern const QString kFiscalYearDatesMissingTitle;
// Concerns a year that exists but lacks its dates, without which no entry can be placed inside or
// outside it.
extern const QString kFiscalYearDatesMissingDetails;
extern const QString kUniqueNumbersTitle;
extern const QString kUniqueNumbersNone;
extern const QString kUniqueNumbersFound;
extern const QString kNegativeInventoryTitle;
extern const QString kNegativeInventoryNone;
extern const QString kNegativeInventoryFound;
extern const QString kPaymentRecordsTitle;
extern const QString kPaymentRecordsNone;
extern const QString kPaymentRecordsFound;

// Owners' shares.
extern const QString kPartnersOptionalTitle;
// Describes an absent partners unit, while kNoActivePartnersDetails describes one without active
// partners.
extern const QString kPartnersOptionalDetails;
extern const QString kNoActivePartnersTitle;
extern const QString kNoActivePartnersDetails;
extern const QString kSharesOver100Title;
// Takes the current sum of the shares; the percent sign is already in the text, so the argument
// must be the bare number.
extern const QString kSharesOver100;
extern const QString kSharesNot100Title;
// Also takes the bare sum. Unlike kSharesOver100 it accepts the state for the time of setup.
extern const QString kSharesNot100;
extern const QString kShares100Title;
extern const QString kShares100Details;
extern const QString kPartnerLedgerTitle;
extern const QString kPartnerLedgerDescription;

}  // namespace wexa::ledger_text
