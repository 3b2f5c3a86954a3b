#pragma once

#include "support/shared_texts.h"

#include <QString>

// The reports' own texts, copied from the system's wording.
// Their wording is in reports_texts.cpp.
namespace wexa::reports_text {

extern const QString kDaily;
extern const QString kWeekly;
extern const QString kMonthly;
extern const QString kPostedOnly;
inline const QString& kAll = shared_text::kAll;
extern const QString kUnpostedOnly;
inline const QString& kScopeCustomers = shared_text::kCustomers;
inline const QString& kScopeSuppliers = shared_text::kSuppliers;
inline const QString& kScopeEmployees = shared_text::kEmployees;
extern const QString kScopeAccounts;
extern const QString kModeMovement;
extern const QString kModeBalances;
inline const QString& kHeadDate = shared_text::kDate;
inline const QString& kHeadReference = shared_text::kReference;
inline const QString& kHeadDescription = shared_text::kParticulars;
extern const QString kHeadAccountOrParty;
inline const QString& kHeadDebit = shared_text::kDebit;
inline const QString& kHeadCredit = shared_text::kCredit;
extern const QString kHeadNetMovement;
extern const QString kTitle;
inline const QString& kRefresh = shared_text::kRefresh;
extern const QString kFromPrefix;
extern const QString kToPrefix;
extern const QString kGrouping;
inline const QString& kStatus = shared_text::kStatus;
extern const QString kTabSales;
extern const QString kTabPurchases;
extern const QString kTabInventory;
extern const QString kTabDetails;
extern const QString kSalesTitle;
extern const QString kHeadPeriod;
inline const QString& kHeadInvoiceCount = shared_text::kInvoiceCount;
extern const QString kHeadSalesGross;
extern const QString kHeadSalesReturns;
inline const QString& kHeadSalesNet = shared_text::kNetSales;
inline const QString& kHeadCash = shared_text::kCash;
inline const QString& kHeadBank = shared_text::kBank;
inline const QString& kHeadOnAccount = shared_text::kOnAccount;
extern const QString kPurchasesTitle;
extern const QString kHeadPurchasesGross;
extern const QString kHeadPurchasesReturns;
extern const QString kHeadPurchasesNet;
extern const QString kInventoryFilter;
extern const QString kInventorySearchHint;
extern const QString kInventoryTitle;
inline const QString& kHeadItem = shared_text::kItem;
extern const QString kHeadIn;
extern const QString kHeadOut;
extern const QString kHeadNet;
extern const QString kKpiNet;
extern const QString kKpiCollected;
extern const QString kKpiReturns;
inline const QString& kKpiCount = shared_text::kDocumentCount;
extern const QString kLoadFailed;
extern const QString kNoDate;
inline const QString& kOutWordArabic = shared_text::kPayOut;
extern const QString kItemPrefix;
inline const QString& kHeadAccount = shared_text::kAccount;
inline const QString& kHeadType = shared_text::kType;
inline const QString& kHeadCode = shared_text::kCode;
inline const QString& kHeadBalance = shared_text::kBalance;
inline const QString& kHeadName = shared_text::kName;
extern const QString kHeadLedgerBalance;
extern const QString kReportKind;
extern const QString kMode;
extern const QString kSearchByName;
extern const QString kFetchReport;
extern const QString kMovementFailed;
extern const QString kBalancesFailed;
extern const QString kColumns;
extern const QString kCopyCsv;
extern const QString kNoData;
extern const QString kColumnsTitlePrefix;
inline const QString& kCancel = shared_text::kCancel;
inline const QString& kApply = shared_text::kApply;
inline const QString& kCopyPeriodPrefix = shared_text::kCsvPeriod;
inline const QString& kCopyToInfix = shared_text::kCsvTo;
extern const QString kCopied;

}  // namespace wexa::reports_text
