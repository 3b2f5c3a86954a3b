#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The users and permissions screen's own words, exactly as the users see them.
namespace wexa::users_text {

inline const QString kLoadFailedPrefix = QStringLiteral("فشل تحميل المستخدمين والصلاحيات: ");
inline const QString kNew = QStringLiteral("➕ جديد");
inline const QString& kNoManagePermission = shared_text::kNoPermissionToManageUsers;
inline const QString kTitle = QStringLiteral("👤 المستخدمون والصلاحيات");
inline const QString& kSubtitle = shared_text::kManageUsers;
inline const QString& kRefresh = ui_text::kRefreshMarked;
inline const QString& kDelete = ui_text::kDelete;
inline const QString kSaveUser = QStringLiteral("💾 حفظ المستخدم");
inline const QString kUsersHeading = QStringLiteral("👤 المستخدمين");
inline const QString kCountPrefix = QStringLiteral("عدد: ");
inline const QString kSearchHint = QStringLiteral("بحث بالاسم / اليوزر / الدور…");
inline const QString kColUsername = QStringLiteral("اليوزر");
inline const QString& kColName = shared_text::kName;
inline const QString& kColRole = shared_text::kRole;
inline const QString& kActive = ui_text::kActive;
inline const QString kSuspended = QStringLiteral("موقوف");
inline const QString& kColLastLogin = shared_text::kLastLogin;
inline const QString kColId = QStringLiteral("ID");
inline const QString kNoUsers = QStringLiteral("لا يوجد مستخدمون");
inline const QString kNewUserTitle = QStringLiteral("🛡️ مستخدم جديد");
inline const QString kUserTitlePrefix = QStringLiteral("🛡️ بيانات المستخدم #");
inline const QString& kChangePassword = shared_text::kChangePassword;
inline const QString kUsernameLabel = QStringLiteral("اسم المستخدم *");
inline const QString& kFullNameLabel = shared_text::kFullName;
inline const QString& kStateLabel = shared_text::kStatus;
inline const QString kPasswordLabelNew = QStringLiteral("كلمة المرور *");
inline const QString& kPasswordLabelSelected = ui_text::kNewPassword;
inline const QString kPermissionsLabel = QStringLiteral("الصلاحيات:");
inline const QString kSelectAll = QStringLiteral("تحديد الكل");
inline const QString& kClear = ui_text::kClear;
inline const QString kSavePermissions = QStringLiteral("✅ حفظ الصلاحيات");
inline const QString kGeneralModule = QStringLiteral("عام");
inline const QString kCannotEditWexaAccount = QStringLiteral("لا يمكن تعديل حساب إدارة WEXA");
inline const QString& kUsernameRequired = shared_text::kUsernameRequired;
inline const QString kPasswordRequiredForNew =
    QStringLiteral("كلمة المرور مطلوبة عند إنشاء مستخدم جديد");
inline const QString kConfirmCreateTitle = QStringLiteral("تأكيد إنشاء المستخدم");
inline const QString kConfirmCreatePrefix = QStringLiteral("هل تريد إنشاء المستخدم ");
inline const QString kConfirmCreateSuffix = QStringLiteral(" وحفظ صلاحياته؟");
inline const QString kConfirmCreateButton = QStringLiteral("إنشاء المستخدم");
inline const QString kConfirmUpdateTitle = QStringLiteral("تأكيد تعديل المستخدم");
inline const QString kConfirmUpdatePrefix = QStringLiteral("هل تريد حفظ التعديلات على المستخدم ");
inline const QString& kQuestionMark = ui_text::kQuestionMark;
inline const QString& kConfirmUpdateButton = ui_text::kEditConfirm;
inline const QString kUserCreated = QStringLiteral("تم إنشاء المستخدم ✅");
inline const QString kUserSaved = QStringLiteral("تم حفظ بيانات المستخدم والصلاحيات ✅");
inline const QString kSaveUserFailedPrefix = QStringLiteral("فشل حفظ المستخدم: ");
inline const QString kChooseUserFirst = QStringLiteral("اختر مستخدم أولاً");
inline const QString kConfirmPermissionsTitle = QStringLiteral("تأكيد تعديل الصلاحيات");
inline const QString kConfirmPermissionsMessage =
    QStringLiteral("هل تريد حفظ الصلاحيات المحددة لهذا المستخدم؟");
inline const QString kConfirmPermissionsButton = QStringLiteral("حفظ الصلاحيات");
inline const QString kPermissionsSaved = QStringLiteral("تم حفظ الصلاحيات ✅");
inline const QString kSavePermissionsFailedPrefix = QStringLiteral("فشل حفظ الصلاحيات: ");
inline const QString kTypeNewPassword = QStringLiteral("اكتب كلمة المرور الجديدة");
inline const QString& kConfirmPasswordTitle = ui_text::kChangePasswordConfirmTitle;
inline const QString kConfirmPasswordPrefix = QStringLiteral("هل تريد تغيير كلمة مرور المستخدم ");
inline const QString kPasswordChanged = QStringLiteral("تم تغيير كلمة المرور ✅");
inline const QString kChangePasswordFailedPrefix = QStringLiteral("فشل تغيير كلمة المرور: ");
inline const QString kCannotDeleteWexaAccount = QStringLiteral("لا يمكن حذف حساب إدارة WEXA");
inline const QString& kCannotDeleteCurrentUser = shared_text::kCannotDeleteCurrentUser;
inline const QString kCannotDeleteAdmin = QStringLiteral("ممنوع حذف admin");
inline const QString& kConfirmDeleteTitle = ui_text::kDeleteTitle;
inline const QString kConfirmDeletePrefix = QStringLiteral("هل أنت متأكد من حذف المستخدم ");
inline const QString kConfirmDeleteSuffix = QStringLiteral(" ؟");
inline const QString kConfirmDeleteNote = QStringLiteral("سيتم حذف صلاحياته أيضاً.");
inline const QString& kConfirm = ui_text::kConfirm;
inline const QString kUserDeleted = QStringLiteral("تم حذف المستخدم");
inline const QString& kDeleteFailedPrefix = ui_text::kDeleteFailedPrefix;

// A customer's portal login is kept by the portal; here it is only shown.
inline const QString kPortalReadOnly = QStringLiteral("حساب بوابة الزبون للعرض فقط");

}  // namespace wexa::users_text
