/*
 * Gives the screens one namespace to take their wording from, so a screen names a text instead of
 * spelling it. The names come in two kinds: extern strings with a definition of their own, and
 * inline references that give a string of ui_text or shared_text a second name here. Several texts
 * are templates that the settings logic fills through QString::arg, so their placeholders have to
 * match the arguments passed there. One of them, kResetDatabase, is also compared with what the
 * user types.
 */
#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The texts of the main shell and the table screens, exactly as the users see them.
// Their wording is in shell_texts.cpp.
namespace wexa::shell_text {

extern const QString kPageDashboard;
extern const QString kPagePharmacy;
extern const QString kPageInventory;
extern const QString kPagePaymentsCenter;
extern const QString kPageAccountingCenter;
extern const QString kPageUsers;
extern const QString kPageCompaniesYears;
extern const QString kPageSystemSettings;
extern const QString kNoPermissions;
// A reference, not a copy: both names denote the same QString, so a change of wording in ui_text
// shows here as well.
inline const QString& kSignOut = ui_text::kSignOut;
extern const QString kNoAllowedBranch;
extern const QString kBranchLoadFailed;
extern const QString kChooseBranch;
extern const QString kChooseBranchHint;
extern const QString kCurrentBranch;
extern const QString kDefaultBusinessName;
extern const QString kCurrentUser;
inline const QString& kBack = ui_text::kBack;
extern const QString kChangeBranch;
extern const QString kMenu;
extern const QString kSubContextSeparator;
extern const QString kAddMessage;
inline const QString& kAddConfirm = ui_text::kAddConfirm;
inline const QString& kEditTitle = ui_text::kEditTitle;
inline const QString& kEditMessage = ui_text::kEditMessage;
inline const QString& kQuestionMark = ui_text::kQuestionMark;
inline const QString& kEditConfirm = ui_text::kEditConfirm;
inline const QString& kSaveFailed = ui_text::kSaveFailed;
inline const QString& kDeleteTitle = ui_text::kDeleteTitle;
inline const QString& kDeleteMessage = ui_text::kDeleteMessage;
inline const QString& kCancel = ui_text::kCancel;
inline const QString& kDelete = ui_text::kDelete;
inline const QString& kDeleteFailed = ui_text::kDeleteFailed;
inline const QString& kFieldRequired = ui_text::kFieldRequired;
inline const QString& kSave = ui_text::kSave;
inline const QString& kSearchHint = ui_text::kSearchHint;
inline const QString& kRefresh = ui_text::kRefresh;
extern const QString kEmptyHint;
extern const QString kActions;
extern const QString kAddDialog;
extern const QString kEditDialog;
// Shown on a page whose screen this build does not have yet.
inline const QString& kNotYetAvailable = ui_text::kNotYetAvailable;

// Dashboard.
extern const QString kDash;
extern const QString kDashboardTitle;
extern const QString kDashboardSubtitle;
extern const QString kSalesTotal;
extern const QString kCurrentPeriod;
extern const QString kPurchaseTotal;
extern const QString kFromPostedEntries;
inline const QString& kBankAccount = ui_text::kBankAccount;
inline const QString& kVouchers = ui_text::kVouchers;
extern const QString kReceiptsAndPayments;
// This one and kCustomers are bound to shared_text rather than ui_text.
inline const QString& kDocumentCount = shared_text::kDocumentCount;
inline const QString& kCustomers = shared_text::kCustomers;
extern const QString kActiveFiles;
extern const QString kStockCards;
extern const QString kWorkflowNote;
extern const QString kWorkflowNoteText;
extern const QString kStockReviewNote;
extern const QString kStockReviewNoteText;
// System settings.
extern const QString kSettingsSubtitle;
inline const QString& kTheme = ui_text::kTheme;
inline const QString& kThemeDark = ui_text::kThemeDark;
inline const QString& kThemeLight = ui_text::kThemeLight;
inline const QString& kLanguage = ui_text::kLanguage;
inline const QString& kLanguageArabic = ui_text::kLanguageArabic;
extern const QString kLanguageEnglish;
extern const QString kSaveAppearance;
// Filled with one argument, the path; the settings page first fills it with an empty string, until
// a load has brought the real one.
extern const QString kDatabasePath;
extern const QString kSyncTitle;
extern const QString kSyncText;
// This label and the next five head the status strip; statusItems pairs them with their values in
// this same order.
extern const QString kUnsyncedRows;
extern const QString kOutboxPending;
extern const QString kOutboxFailed;
extern const QString kConflicts;
extern const QString kWaitingForMerge;
extern const QString kLastSync;
// A value rather than a label: it stands beside kLastSync while no manual transfer is recorded.
extern const QString kNeverSynced;
extern const QString kSyncNow;
extern const QString kSyncing;
// The manual transfer started from the synchronisation card.
extern const QString kSyncAdminOnly;
extern const QString kSyncDialogTitle;
// The page joins this and kSyncDialogSecrets with a single space, so neither needs to bring one.
extern const QString kSyncDialogText;
extern const QString kSyncStart;
extern const QString kSyncRunning;
// Filled by finishSync with seven values in this order: the result's message, then the rows sent,
// pulled, applied, in conflict, failed and remaining.
extern const QString kSyncSummary;
// Takes one argument, the sentence that userText made from the error.
extern const QString kSyncFailed;
// The dialog's closing sentence on what stays on this device.
extern const QString kSyncDialogSecrets;
extern const QString kRefreshStatus;
extern const QString kProvisionCustomers;
extern const QString kDangerZoneTitle;
extern const QString kDangerZoneText;
// Serves three purposes: the button's caption, the caption it returns to after a reset, and the
// exact phrase the user must type to confirm. Rewording it changes what checkResetRequest accepts,
// so texts that quote the phrase must change with it.
extern const QString kResetDatabase;
extern const QString kResetting;
extern const QString kTechnicalTitle;
extern const QString kTechnicalText;
extern const QString kApiAddress;
extern const QString kSaveApi;
extern const QString kInternalTables;
// Takes the place of the technical card for users who are not super administrators.
extern const QString kTechnicalReserved;
extern const QString kSaveAppearanceTitle;
extern const QString kSaveAppearanceMessage;
extern const QString kSaveAppearanceConfirm;
extern const QString kNoCustomerLoginPermission;
extern const QString kProvisionTitle;
extern const QString kProvisionMessage;
extern const QString kProvisionConfirm;
extern const QString kNoNewCustomers;
// Takes one argument, the number of logins created; when that is zero, kNoNewCustomers is shown
// instead.
extern const QString kProvisioned;
extern const QString kCredentialsTitle;
extern const QString kCredentialsText;
// One block per login: the first argument is the user name, the second the temporary password.
extern const QString kLoginCredentials;
extern const QString kApiVendorOnly;
extern const QString kSaveApiTitle;
extern const QString kSaveApiMessage;
extern const QString kApiSaved;
// Reset of the local database.
extern const QString kResetReasonLabel;
extern const QString kResetReasonHint;
extern const QString kResetPasswordLabelPrefix;
extern const QString kResetPasswordLabelSuffix;
extern const QString kResetPhraseLabel;
extern const QString kResetAdminOnly;
extern const QString kResetWarning;
extern const QString kResetKeeps;
extern const QString kResetKeptList;
extern const QString kResetContinue;
extern const QString kResetReasonRequired;
extern const QString kResetPhraseWrong;
extern const QString kResetPasswordRequired;
extern const QString kResetPasswordWrong;
extern const QString kResetFinalTitle;
extern const QString kResetFinalMessage;
extern const QString kResetFinalConfirm;
extern const QString kResetRunning;
// Takes two arguments: the deleted rows first, then the cleared tables.
extern const QString kResetDone;
extern const QString kResetDoneTitle;
extern const QString kResetDoneClean;
extern const QString kResetDoneBackupAt;
extern const QString kResetDoneNote;
inline const QString& kResetDoneClose = ui_text::kResetDoneClose;
// Takes one argument, the failure sentence.
extern const QString kResetFailed;

}  // namespace wexa::shell_text
