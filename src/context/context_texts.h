#pragma once

#include <QString>

// The messages and labels of the installation binding, the API configuration
// and the settings and company context, exactly as the users see them.
namespace wexa::context_text {

inline const QString kDefaultGroupName = QStringLiteral("المجموعة الرئيسية");
inline const QString kDefaultCompanyName = QStringLiteral("الشركة الرئيسية");
inline const QString kLabelSeparator = QStringLiteral(" / ");
inline const QString kContextChangeVendorOnly =
    QStringLiteral("تغيير الشركة أو السنة المالية متاح لإدارة WEXA فقط");
// The company name shown while the installation holds no binding.
inline const QString kUnboundCompanyName = QStringLiteral("WEXA Pharmacy");
inline const QString kApiAddressLocked =
    QStringLiteral("Production Business API is locked to WEXA Central API.");
inline const QString kInstallationIdUnavailable =
    QStringLiteral("WEXA installation id is unavailable");
inline const QString kTenantNotProvisioned = QStringLiteral("Tenant is not provisioned");
// A context that names missing or unrelated rows.
inline const QString kCompanyNotInGroup =
    QStringLiteral("الشركة المختارة غير موجودة أو لا تتبع المجموعة المختارة");
inline const QString kFiscalYearNotOfCompany =
    QStringLiteral("السنة المالية المختارة غير موجودة أو لا تتبع الشركة المختارة");

// The branch context's failures, as the start-up error screen and the main
// shell show them.
inline const QString kBranchesBeforeProvisioning =
    QStringLiteral("Cannot initialize branches before tenant provisioning");
inline const QString kNoActiveBranch = QStringLiteral("No active branch is configured");
inline const QString kBranchIdRequired = QStringLiteral("branchId is required");
inline const QString kBranchNotAllowed =
    QStringLiteral("المستخدم أو الجهاز لا يملك صلاحية هذا الفرع");

}  // namespace wexa::context_text
