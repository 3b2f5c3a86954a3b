/*
 * Gives the access code one namespace for every text it shows, whichever file the wording is kept
 * in. An extern constant is defined once in access_texts.cpp, while an inline reference is a
 * second name for a text owned by shared_texts.h and has no definition of its own there. Callers
 * use both kinds alike, as an ordinary const QString. A new extern line needs a matching
 * definition, otherwise the first use of it fails at link time.
 */
#pragma once

#include "support/shared_texts.h"

#include <QString>

// The messages of sign-in, the authorization guard and user administration,
// exactly as the users see them.
// Their wording is in access_texts.cpp.
namespace wexa::access_text {

// This and the next two are the refusals of AuthService::checkPasswordRules, in the order in which
// it tests them. Only the first broken rule is reported.
extern const QString kPasswordTooShort;
extern const QString kPasswordNeedsLettersAndDigits;
extern const QString kPasswordContainsUsername;
// Needs arg() with the role code before it is shown.
extern const QString kUnknownRole;
extern const QString kCannotGrantWexaRole;
// Thrown by createInitialAdmin as soon as users holds a row, even an inactive one.
extern const QString kUsersAlreadySetUp;
extern const QString kNoPermissionToChangePassword;
extern const QString kUserNotFound;
extern const QString kCurrentPasswordWrong;
extern const QString kSignInRequired;
// Bound to the shared text rather than copied, so a change of wording belongs in shared_texts and
// shows up wherever that text is used. Being inline, the name can be defined in this header and
// included by many files.
inline const QString& kActorMismatch = shared_text::kActorMismatch;
// Needs arg() to fill its %1.
extern const QString kNoPermission;
inline const QString& kNoPermissionToManageUsers = shared_text::kNoPermissionToManageUsers;
extern const QString kCannotManageWexaAccount;
extern const QString kCannotGrantWexaAdminRole;
extern const QString kPasswordRequired;
inline const QString& kCannotDeleteCurrentUser = shared_text::kCannotDeleteCurrentUser;
extern const QString kCannotDeleteMainAdmin;
extern const QString kCannotGrantWexaPermissions;
// Values a caller may not write, and a blank or taken user name.
extern const QString kFieldNotAllowed;
// Like kFieldNotAllowed, a template with one %1 for the field.
extern const QString kFieldRepeated;
// Thrown by AuthService::checkUsername for a name that is empty after trimming.
inline const QString& kUsernameRequired = shared_text::kUsernameRequired;
extern const QString kUsernameTaken;

// What the permission checklist shows for each permission, in catalogue order.
extern const QString kPermissionDashboardView;
extern const QString kPermissionSalesView;
extern const QString kPermissionSalesCreate;
extern const QString kPermissionSalesEdit;
extern const QString kPermissionSalesDelete;
extern const QString kPermissionSalesDiscountOverride;
extern const QString kPermissionCustomersView;
extern const QString kPermissionCustomersCreate;
extern const QString kPermissionCustomersEdit;
extern const QString kPermissionCustomersDelete;
extern const QString kPermissionPurchaseView;
extern const QString kPermissionPurchaseCreate;
extern const QString kPermissionPurchaseEdit;
extern const QString kPermissionPurchaseDelete;
extern const QString kPermissionSuppliersView;
extern const QString kPermissionSuppliersCreate;
extern const QString kPermissionSuppliersEdit;
extern const QString kPermissionSuppliersDelete;
extern const QString kPermissionInventoryView;
extern const QString kPermissionInventoryCreate;
extern const QString kPermissionInventoryEdit;
extern const QString kPermissionInventoryDelete;
extern const QString kPermissionInventoryAdjust;
extern const QString kPermissionInventoryTransfer;
extern const QString kPermissionPharmacyView;
extern const QString kPermissionPharmacyCreate;
extern const QString kPermissionPharmacyEdit;
extern const QString kPermissionPharmacyDelete;
extern const QString kPermissionEmployeesView;
extern const QString kPermissionEmployeesCreate;
extern const QString kPermissionEmployeesEdit;
extern const QString kPermissionEmployeesDelete;
extern const QString kPermissionPaymentsView;
extern const QString kPermissionPaymentsCreate;
extern const QString kPermissionPaymentsEdit;
extern const QString kPermissionPaymentsDelete;
extern const QString kPermissionPartnersView;
extern const QString kPermissionPartnersEdit;
extern const QString kPermissionAssetsView;
extern const QString kPermissionAssetsCreate;
extern const QString kPermissionAssetsEdit;
extern const QString kPermissionAssetsDelete;
extern const QString kPermissionReportsView;
extern const QString kPermissionAccountsView;
extern const QString kPermissionAccountsCreate;
extern const QString kPermissionAccountsEdit;
extern const QString kPermissionAccountsDelete;
extern const QString kPermissionAccountingPost;
extern const QString kPermissionBankAccountsView;
extern const QString kPermissionBankAccountsManage;
extern const QString kPermissionBranchesView;
extern const QString kPermissionBranchesManage;
extern const QString kPermissionBranchesAssignUsers;
extern const QString kPermissionUsersView;
extern const QString kPermissionSettingsView;
extern const QString kPermissionSettingsEdit;
extern const QString kPermissionSyncView;
extern const QString kPermissionSyncTransfer;
extern const QString kPermissionAuditView;
extern const QString kPermissionCompaniesView;
extern const QString kPermissionWexaCompaniesManage;

// The names of the built-in roles.
extern const QString kRoleManager;
// Display names only; the codes that checks compare are in role_code.
extern const QString kRoleAccountant;
extern const QString kRolePharmacist;
extern const QString kRoleCashier;
extern const QString kRoleInventoryClerk;
extern const QString kRoleWexaSuperAdmin;

}  // namespace wexa::access_text
