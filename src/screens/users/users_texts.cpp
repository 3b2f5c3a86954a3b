/*
 * Supplies the Arabic wording behind the names that users_texts.h declares extern, as constant
 * QStrings built from literals. Including that header matters for linkage: a const object at
 * namespace scope is private to its file unless an earlier extern declaration says otherwise. A
 * text added to one file therefore has to be added to the other, or users of the name fail to
 * link. Texts holding %1 are templates for QString::arg, and the others are complete as they
 * stand.
 */
#include "screens/users/users_texts.h"

#include "support/texts_first.h"

namespace wexa::users_text {

// The %1 takes the failure's details. Without the marker QString::arg has nowhere to put its
// argument, returns the text unchanged and logs a warning.
WEXA_TEXT_FIRST const QString kLoadFailed = QStringLiteral("فشل تحميل المستخدمين والصلاحيات: %1");
WEXA_TEXT_FIRST const QString kNew = QStringLiteral("➕ جديد");
WEXA_TEXT_FIRST const QString kTitle = QStringLiteral("👤 المستخدمون والصلاحيات");
WEXA_TEXT_FIRST const QString kSaveUser = QStringLiteral("💾 حفظ المستخدم");
WEXA_TEXT_FIRST const QString kUsersHeading = QStringLiteral("👤 المستخدمين");
// With 12 as the argument this reads "عدد: 12".
WEXA_TEXT_FIRST const QString kCount = QStringLiteral("عدد: %1");
WEXA_TEXT_FIRST const QString kSearchHint = QStringLiteral("بحث بالاسم / اليوزر / الدور…");
WEXA_TEXT_FIRST const QString kColumnUsername = QStringLiteral("اليوزر");
WEXA_TEXT_FIRST const QString kSuspended = QStringLiteral("موقوف");
WEXA_TEXT_FIRST const QString kColumnId = QStringLiteral("ID");
WEXA_TEXT_FIRST const QString kNoUsers = QStringLiteral("لا يوجد مستخدمون");
WEXA_TEXT_FIRST const QString kNewUserTitle = QStringLiteral("🛡️ مستخدم جديد");
// There is no %1 after the #, so the rest of the title has to be appended; arg() would not add it.
WEXA_TEXT_FIRST const QString kUserTitlePrefix =
    QStringLiteral("🛡️ بيانات المستخدم #");
// The star belongs to the text itself, here and in kPasswordLabelNew, so code that shows the label
// need not add one.
WEXA_TEXT_FIRST const QString kUsernameLabel = QStringLiteral("اسم المستخدم *");
WEXA_TEXT_FIRST const QString kPasswordLabelNew = QStringLiteral("كلمة المرور *");
WEXA_TEXT_FIRST const QString kPermissionsLabel = QStringLiteral("الصلاحيات:");
WEXA_TEXT_FIRST const QString kSelectAll = QStringLiteral("تحديد الكل");
WEXA_TEXT_FIRST const QString kSavePermissions = QStringLiteral("✅ حفظ الصلاحيات");
WEXA_TEXT_FIRST const QString kGeneralModule = QStringLiteral("عام");
WEXA_TEXT_FIRST const QString kCannotEditWexaAccount =
    QStringLiteral("لا يمكن تعديل حساب إدارة WEXA");
WEXA_TEXT_FIRST const QString kPasswordRequiredForNew =
    QStringLiteral("كلمة المرور مطلوبة عند إنشاء مستخدم جديد");
WEXA_TEXT_FIRST const QString kConfirmCreateTitle = QStringLiteral("تأكيد إنشاء المستخدم");
// The single marker takes the user's name in the middle of the sentence, so a rewording may move
// %1 but has to keep it.
WEXA_TEXT_FIRST const QString kConfirmCreate =
    QStringLiteral("هل تريد إنشاء المستخدم %1 وحفظ صلاحياته؟");
WEXA_TEXT_FIRST const QString kConfirmCreateButton = QStringLiteral("إنشاء المستخدم");
WEXA_TEXT_FIRST const QString kConfirmUpdateTitle = QStringLiteral("تأكيد تعديل المستخدم");
WEXA_TEXT_FIRST const QString kConfirmUpdate =
    QStringLiteral("هل تريد حفظ التعديلات على المستخدم %1؟");
WEXA_TEXT_FIRST const QString kUserCreated = QStringLiteral("تم إنشاء المستخدم ✅");
// This one reports both the user's data and the permissions as saved; kPermissionsSaved reports
// the permissions alone.
WEXA_TEXT_FIRST const QString kUserSaved = QStringLiteral("تم حفظ بيانات المستخدم والصلاحيات ✅");
WEXA_TEXT_FIRST const QString kSaveUserFailed = QStringLiteral("فشل حفظ المستخدم: %1");
WEXA_TEXT_FIRST const QString kChooseUserFirst = QStringLiteral("اختر مستخدم أولاً");
WEXA_TEXT_FIRST const QString kConfirmPermissionsTitle = QStringLiteral("تأكيد تعديل الصلاحيات");
WEXA_TEXT_FIRST const QString kConfirmPermissionsMessage =
    QStringLiteral("هل تريد حفظ الصلاحيات المحددة لهذا المستخدم؟");
WEXA_TEXT_FIRST const QString kConfirmPermissionsButton = QStringLiteral("حفظ الصلاحيات");
WEXA_TEXT_FIRST const QString kPermissionsSaved = QStringLiteral("تم حفظ الصلاحيات ✅");
WEXA_TEXT_FIRST const QString kSavePermissionsFailed = QStringLiteral("فشل حفظ الصلاحيات: %1");
WEXA_TEXT_FIRST const QString kTypeNewPassword = QStringLiteral("اكتب كلمة المرور الجديدة");
WEXA_TEXT_FIRST const QString kConfirmPassword =
    QStringLiteral("هل تريد تغيير كلمة مرور المستخدم %1؟");
WEXA_TEXT_FIRST const QString kPasswordChanged = QStringLiteral("تم تغيير كلمة المرور ✅");
WEXA_TEXT_FIRST const QString kChangePasswordFailed = QStringLiteral("فشل تغيير كلمة المرور: %1");
WEXA_TEXT_FIRST const QString kCannotDeleteWexaAccount =
    QStringLiteral("لا يمكن حذف حساب إدارة WEXA");
WEXA_TEXT_FIRST const QString kCannotDeleteAdmin = QStringLiteral("ممنوع حذف admin");
WEXA_TEXT_FIRST const QString kConfirmDelete = QStringLiteral("هل أنت متأكد من حذف المستخدم %1 ؟");
// A full sentence of its own, without a marker, that can stand beside kConfirmDelete to say that
// the permissions go too.
WEXA_TEXT_FIRST const QString kConfirmDeleteNote = QStringLiteral("سيتم حذف صلاحياته أيضاً.");
WEXA_TEXT_FIRST const QString kUserDeleted = QStringLiteral("تم حذف المستخدم");
WEXA_TEXT_FIRST const QString kPortalReadOnly = QStringLiteral("حساب بوابة الزبون للعرض فقط");

}  // namespace wexa::users_text
