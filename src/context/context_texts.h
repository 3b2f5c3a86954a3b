#pragma once

#include <QString>

// The messages and labels of the installation binding, the API configuration
// and the settings and company context, exactly as the users see them.
// Their wording is in context_texts.cpp.
namespace wexa::context_text {

extern const QString kDefaultGroupName;
extern const QString kDefaultCompanyName;
extern const QString kLabelSeparator;
extern const QString kContextChangeVendorOnly;
// The company name shown while the installation holds no binding.
extern const QString kUnboundCompanyName;
extern const QString kApiAddressLocked;
extern const QString kInstallationIdUnavailable;
extern const QString kTenantNotProvisioned;
// A context that names missing or unrelated rows.
extern const QString kCompanyNotInGroup;
extern const QString kFiscalYearNotOfCompany;

// The branch context's failures, as the start-up error screen and the main
// shell show them.
extern const QString kBranchesBeforeProvisioning;
extern const QString kNoActiveBranch;
extern const QString kBranchIdRequired;
extern const QString kBranchNotAllowed;

}  // namespace wexa::context_text
