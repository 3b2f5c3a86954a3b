/*
 * Gives the users screen one namespace for its texts, drawn from two sources. Words special to the
 * screen are extern objects with one definition each, while words it has in common with other
 * screens are references to the constants of ui_text and shared_text. Callers use both kinds
 * alike, as const QString, and need not know where a word comes from.
 */
#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The users and permissions screen's own words, exactly as the users see them.
// Their wording is in users_texts.cpp.
namespace wexa::users_text {

extern const QString kLoadFailed;
extern const QString kNew;
extern const QString kTitle;
// A reference copies nothing, so a change to the text in ui_text shows here as well. The inline
// keyword lets every file that includes this header hold the definition; without it the linker
// would meet the same name several times.
inline const QString& kDelete = ui_text::kDelete;
extern const QString kSaveUser;
extern const QString kUsersHeading;
extern const QString kCount;
extern const QString kSearchHint;
extern const QString kColumnUsername;
inline const QString& kActive = ui_text::kActive;
extern const QString kSuspended;
extern const QString kColumnId;
extern const QString kNoUsers;
extern const QString kNewUserTitle;
extern const QString kUserTitlePrefix;
// This alias leads to shared_text rather than ui_text, so its wording is changed there, and the
// change reaches the other users of that constant.
inline const QString& kChangePassword = shared_text::kChangePassword;
extern const QString kUsernameLabel;
extern const QString kPasswordLabelNew;
extern const QString kPermissionsLabel;
extern const QString kSelectAll;
inline const QString& kClear = ui_text::kClear;
extern const QString kSavePermissions;
extern const QString kGeneralModule;
extern const QString kCannotEditWexaAccount;
inline const QString& kUsernameRequired = shared_text::kUsernameRequired;
extern const QString kPasswordRequiredForNew;
extern const QString kConfirmCreateTitle;
extern const QString kConfirmCreate;
extern const QString kConfirmCreateButton;
extern const QString kConfirmUpdateTitle;
extern const QString kConfirmUpdate;
inline const QString& kQuestionMark = ui_text::kQuestionMark;
extern const QString kUserCreated;
extern const QString kUserSaved;
extern const QString kSaveUserFailed;
extern const QString kChooseUserFirst;
extern const QString kConfirmPermissionsTitle;
extern const QString kConfirmPermissionsMessage;
extern const QString kConfirmPermissionsButton;
extern const QString kPermissionsSaved;
extern const QString kSavePermissionsFailed;
extern const QString kTypeNewPassword;
extern const QString kConfirmPassword;
extern const QString kPasswordChanged;
extern const QString kChangePasswordFailed;
extern const QString kCannotDeleteWexaAccount;
// Of the refusals to delete, only this one is borrowed; those for the WEXA account and for admin
// are the screen's own.
inline const QString& kCannotDeleteCurrentUser = shared_text::kCannotDeleteCurrentUser;
extern const QString kCannotDeleteAdmin;
extern const QString kConfirmDelete;
extern const QString kConfirmDeleteNote;
inline const QString& kConfirm = ui_text::kConfirm;
extern const QString kUserDeleted;
inline const QString& kDeleteFailed = ui_text::kDeleteFailed;

// A customer's portal login is kept by the portal; here it is only shown.
extern const QString kPortalReadOnly;

}  // namespace wexa::users_text
