#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The texts of the start-up, sign-in and first-run screens, exactly as the
// users see them.
// Their wording is in frame_texts.cpp.
namespace wexa::frame_text {

extern const QString kDefaultTitle;
extern const QString kStartupErrorLog;
extern const QString kSettingsRefreshLog;
extern const QString kCloseDuringRetryLog;

// Splash and start-up error screens.
extern const QString kLoading;
extern const QString kStartupFailed;
extern const QString kErrorWhileBinding;
inline const QString& kRetry = ui_text::kRetry;
extern const QString kNothingDeleted;
// Our own wording of the footnote's second sentence.
extern const QString kDetailsInConsole;

// Sign-in screen.
inline const QString& kClose = ui_text::kClose;
inline const QString& kTheme = ui_text::kTheme;
inline const QString& kThemeDark = ui_text::kThemeDark;
inline const QString& kThemeLight = ui_text::kThemeLight;
inline const QString& kLanguage = ui_text::kLanguage;
inline const QString& kLanguageArabic = ui_text::kLanguageArabic;
extern const QString kLanguageEnglish;
inline const QString& kUsername = shared_text::kUsername;
extern const QString kUsernameHint;
inline const QString& kPassword = shared_text::kPassword;
extern const QString kPasswordHint;
extern const QString kShowPassword;
extern const QString kHidePassword;
extern const QString kLastLogin;
extern const QString kRememberUsername;
extern const QString kSaveUser;
extern const QString kUsernameSaved;
extern const QString kSignIn;
extern const QString kBadCredentials;

// First-run administrator and change-password screens.
extern const QString kFirstRunTitle;
extern const QString kFirstRunSentence;
inline const QString& kFullName = shared_text::kFullName;
extern const QString kConfirmPassword;
extern const QString kDefaultAdminUsername;
extern const QString kCreateAdmin;
extern const QString kCreateAdminConfirmTitle;
extern const QString kCreateAdminConfirmMessage;
extern const QString kCreateAdminConfirmLabel;
extern const QString kPasswordMismatch;

extern const QString kChangePasswordTitle;
extern const QString kChangePasswordSentence;
extern const QString kCurrentPassword;
inline const QString& kNewPassword = ui_text::kNewPassword;
extern const QString kConfirmNewPassword;
extern const QString kPasswordRulesHint;
extern const QString kSavePassword;
inline const QString& kChangePasswordConfirmTitle = ui_text::kChangePasswordConfirmTitle;
extern const QString kChangePasswordConfirmMessage;

// The plain signed-in page that stands until the main shell exists.
extern const QString kSignedInAs;
extern const QString kCustomerSignedInAs;
inline const QString& kSignOut = ui_text::kSignOut;

}  // namespace wexa::frame_text
