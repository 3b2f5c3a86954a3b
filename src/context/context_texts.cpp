/*
 * Holds the wording behind the wexa::context_text constants. They are QString objects at namespace
 * scope, built when the program starts, so code that runs during static initialisation elsewhere
 * must not assume they are ready.
 */
#include "context/context_texts.h"

#include "support/texts_first.h"

namespace wexa::context_text {

WEXA_TEXT_FIRST const QString kDefaultGroupName = QStringLiteral("المجموعة الرئيسية");
WEXA_TEXT_FIRST const QString kDefaultCompanyName = QStringLiteral("الشركة الرئيسية");
// The blanks are part of the separator; a caller joins labels with it as it stands.
WEXA_TEXT_FIRST const QString kLabelSeparator = QStringLiteral(" / ");
WEXA_TEXT_FIRST const QString kContextChangeVendorOnly =
    QStringLiteral("تغيير الشركة أو السنة المالية متاح لإدارة WEXA فقط");
// InstallationBindingService::companyName() falls back to this text, which differs from
// kDefaultCompanyName above.
WEXA_TEXT_FIRST const QString kUnboundCompanyName = QStringLiteral("WEXA Pharmacy");
WEXA_TEXT_FIRST const QString kApiAddressLocked =
    QStringLiteral("Production Business API is locked to WEXA Central API.");
WEXA_TEXT_FIRST const QString kInstallationIdUnavailable =
    QStringLiteral("WEXA installation id is unavailable");
// The text of the StateError that tenantDatabaseDirectory() throws without a usable binding.
WEXA_TEXT_FIRST const QString kTenantNotProvisioned = QStringLiteral("Tenant is not provisioned");
WEXA_TEXT_FIRST const QString kCompanyNotInGroup =
    QStringLiteral("الشركة المختارة غير موجودة أو لا تتبع المجموعة المختارة");
WEXA_TEXT_FIRST const QString kFiscalYearNotOfCompany =
    QStringLiteral("السنة المالية المختارة غير موجودة أو لا تتبع الشركة المختارة");
WEXA_TEXT_FIRST const QString kBranchesBeforeProvisioning =
    QStringLiteral("Cannot initialize branches before tenant provisioning");
WEXA_TEXT_FIRST const QString kNoActiveBranch = QStringLiteral("No active branch is configured");
WEXA_TEXT_FIRST const QString kBranchIdRequired = QStringLiteral("branchId is required");
WEXA_TEXT_FIRST const QString kBranchNotAllowed =
    QStringLiteral("المستخدم أو الجهاز لا يملك صلاحية هذا الفرع");

}  // namespace wexa::context_text
