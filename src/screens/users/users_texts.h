#pragma once

#include <QString>

// The users and permissions screen's own words, exactly as the users see them.
namespace wexa::users_text {

inline const QString kLoadFailedPrefix = QStringLiteral("فشل تحميل المستخدمين والصلاحيات: ");
inline const QString kNew = QStringLiteral("➕ جديد");
inline const QString kNoManagePermission = QStringLiteral("لا توجد صلاحية لإدارة المستخدمين");
inline const QString kTitle = QStringLiteral("👤 المستخدمون والصلاحيات");
inline const QString kSubtitle = QStringLiteral("إدارة المستخدمين والصلاحيات");
inline const QString kRefresh = QStringLiteral("⟳ تحديث");
inline const QString kDelete = QStringLiteral("حذف");
inline const QString kSaveUser = QStringLiteral("💾 حفظ المستخدم");
inline const QString kUsersHeading = QStringLiteral("👤 المستخدمين");
inline const QString kCountPrefix = QStringLiteral("عدد: ");
inline const QString kSearchHint = QStringLiteral("بحث بالاسم / اليوزر / الدور…");
inline const QString kColUsername = QStringLiteral("اليوزر");
inline const QString kColName = QStringLiteral("الاسم");
inline const QString kColRole = QStringLiteral("الدور");
inline const QString kActive = QStringLiteral("نشط");
inline const QString kSuspended = QStringLiteral("موقوف");
inline const QString kColLastLogin = QStringLiteral("آخر دخول");
inline const QString kColId = QStringLiteral("ID");
inline const QString kNoUsers = QStringLiteral("لا يوجد مستخدمون");
inline const QString kNewUserTitle = QStringLiteral("🛡️ مستخدم جديد");
inline const QString kUserTitlePrefix = QStringLiteral("🛡️ بيانات المستخدم #");
inline const QString kChangePassword = QStringLiteral("تغيير كلمة المرور");
inline const QString kUsernameLabel = QStringLiteral("اسم المستخدم *");
inline const QString kFullNameLabel = QStringLiteral("الاسم الكامل");
inline const QString kStateLabel = QStringLiteral("الحالة");
inline const QString kPasswordLabelNew = QStringLiteral("كلمة المرور *");
inline const QString kPasswordLabelSelected = QStringLiteral("كلمة المرور الجديدة");
inline const QString kPermissionsLabel = QStringLiteral("الصلاحيات:");
inline const QString kSelectAll = QStringLiteral("تحديد الكل");
inline const QString kClear = QStringLiteral("مسح");
inline const QString kSavePermissions = QStringLiteral("✅ حفظ الصلاحيات");
inline const QString kGeneralModule = QStringLiteral("عام");
inline const QString kCannotEditWexaAccount = QStringLiteral("لا يمكن تعديل حساب إدارة WEXA");
inline const QString kUsernameRequired = QStringLiteral("اسم المستخدم مطلوب");
inline const QString kPasswordRequiredForNew =
    QStringLiteral("كلمة المرور مطلوبة عند إنشاء مستخدم جديد");
inline const QString kConfirmCreateTitle = QStringLiteral("تأكيد إنشاء المستخدم");
inline const QString kConfirmCreatePrefix = QStringLiteral("هل تريد إنشاء المستخدم ");
inline const QString kConfirmCreateSuffix = QStringLiteral(" وحفظ صلاحياته؟");
inline const QString kConfirmCreateButton = QStringLiteral("إنشاء المستخدم");
inline const QString kConfirmUpdateTitle = QStringLiteral("تأكيد تعديل المستخدم");
inline const QString kConfirmUpdatePrefix = QStringLiteral("هل تريد حفظ التعديلات على المستخدم ");
inline const QString kQuestionMark = QStringLiteral("؟");
inline const QString kConfirmUpdateButton = QStringLiteral("حفظ التعديل");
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
inline const QString kConfirmPasswordTitle = QStringLiteral("تأكيد تغيير كلمة المرور");
inline const QString kConfirmPasswordPrefix = QStringLiteral("هل تريد تغيير كلمة مرور المستخدم ");
inline const QString kPasswordChanged = QStringLiteral("تم تغيير كلمة المرور ✅");
inline const QString kChangePasswordFailedPrefix = QStringLiteral("فشل تغيير كلمة المرور: ");
inline const QString kCannotDeleteWexaAccount = QStringLiteral("لا يمكن حذف حساب إدارة WEXA");
inline const QString kCannotDeleteCurrentUser = QStringLiteral("لا يمكن حذف المستخدم الحالي");
inline const QString kCannotDeleteAdmin = QStringLiteral("ممنوع حذف admin");
inline const QString kConfirmDeleteTitle = QStringLiteral("تأكيد الحذف");
inline const QString kConfirmDeletePrefix = QStringLiteral("هل أنت متأكد من حذف المستخدم ");
inline const QString kConfirmDeleteSuffix = QStringLiteral(" ؟");
inline const QString kConfirmDeleteNote = QStringLiteral("سيتم حذف صلاحياته أيضاً.");
inline const QString kConfirm = QStringLiteral("تأكيد");
inline const QString kUserDeleted = QStringLiteral("تم حذف المستخدم");
inline const QString kDeleteFailedPrefix = QStringLiteral("فشل الحذف: ");

// A customer's portal login is kept by the portal; here it is only shown.
inline const QString kPortalReadOnly = QStringLiteral("حساب بوابة الزبون للعرض فقط");

}  // namespace wexa::users_text
