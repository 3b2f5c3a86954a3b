/*
 * Gives report code one namespace for all its wording, from two sources. Texts that belong to the
 * reports are declared extern and defined once in the .cpp, so rewording one recompiles that file
 * alone; a name declared without a definition still compiles and fails at link time when used.
 * Words common to other parts of the program are references to shared_text.
 */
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
// The reference binds to the shared object and copies nothing, so a change to the shared wording
// shows here too. Being inline, it can stand in a header included by many files without duplicate
// definitions.
inline const QString& kAll = shared_text::kAll;
extern const QString kUnpostedOnly;
extern const QString kScopeAccounts;
extern const QString kModeMovement;
extern const QString kModeBalances;
extern const QString kColumnAccountOrParty;
extern const QString kColumnNetMovement;
extern const QString kTitle;
inline const QString& kRefresh = shared_text::kRefresh;
extern const QString kFrom;
extern const QString kTo;
extern const QString kGrouping;
inline const QString& kStatus = shared_text::kStatus;
extern const QString kTabSales;
extern const QString kTabPurchases;
extern const QString kTabInventory;
extern const QString kTabDetails;
extern const QString kSalesTitle;
extern const QString kColumnPeriod;
extern const QString kColumnSalesGross;
extern const QString kColumnSalesReturns;
extern const QString kPurchasesTitle;
extern const QString kColumnPurchasesGross;
extern const QString kColumnPurchasesReturns;
extern const QString kColumnPurchasesNet;
extern const QString kInventoryFilter;
extern const QString kInventorySearchHint;
extern const QString kInventoryTitle;
extern const QString kColumnIn;
extern const QString kColumnOut;
extern const QString kColumnNet;
extern const QString kKpiNet;
extern const QString kKpiCollected;
extern const QString kKpiReturns;
extern const QString kLoadFailed;
extern const QString kNoDate;
extern const QString kItemPrefix;
extern const QString kColumnLedgerBalance;
extern const QString kReportKind;
extern const QString kMode;
extern const QString kSearchByName;
extern const QString kFetchReport;
extern const QString kMovementFailed;
extern const QString kBalancesFailed;
extern const QString kColumns;
extern const QString kCopyCsv;
extern const QString kNoData;
extern const QString kColumnsTitle;
// Rewording this for the reports alone would need a separate QString defined in the .cpp.
inline const QString& kCancel = shared_text::kCancel;
inline const QString& kApply = shared_text::kApply;
extern const QString kCopied;

}  // namespace wexa::reports_text
