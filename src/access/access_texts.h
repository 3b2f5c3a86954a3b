#pragma once

#include <QString>

// The messages of sign-in, the authorization guard and user administration,
// exactly as the users see them.
namespace wexa::access_text {

inline const QString kPasswordTooShort =
    QStringLiteral("كلمة المرور يجب أن تكون 8 خانات على الأقل");
inline const QString kPasswordNeedsLettersAndDigits =
    QStringLiteral("كلمة المرور يجب أن تحتوي حروفاً وأرقاماً");
inline const QString kPasswordContainsUsername =
    QStringLiteral("كلمة المرور لا يجب أن تحتوي اسم المستخدم");
inline const QString kUnknownRolePrefix = QStringLiteral("الدور غير معروف: ");
inline const QString kCannotGrantWexaRole = QStringLiteral("لا يمكن منح دور WEXA من حساب عميل");
inline const QString kUsersAlreadySetUp =
    QStringLiteral("تم إعداد مستخدمين مسبقاً؛ لا يمكن تشغيل إعداد أول مرة");
inline const QString kDefaultAdminFullName = QStringLiteral("مدير النظام");
inline const QString kNoPermissionToChangePassword =
    QStringLiteral("لا توجد صلاحية لتغيير كلمة المرور");
inline const QString kUserNotFound = QStringLiteral("المستخدم غير موجود");
inline const QString kCurrentPasswordWrong = QStringLiteral("كلمة المرور الحالية غير صحيحة");
inline const QString kSignInRequired = QStringLiteral("يجب تسجيل الدخول لتنفيذ العملية");
inline const QString kActorMismatch =
    QStringLiteral("هوية منفذ العملية لا تطابق جلسة المستخدم الحالية");
inline const QString kNoPermissionPrefix = QStringLiteral("لا توجد صلاحية: ");
inline const QString kNoPermissionToManageUsers =
    QStringLiteral("لا توجد صلاحية لإدارة المستخدمين");
inline const QString kCannotManageWexaAccount =
    QStringLiteral("لا يمكن إدارة حساب WEXA من حساب عميل");
inline const QString kCannotGrantWexaAdminRole =
    QStringLiteral("دور إدارة WEXA لا يمكن منحه من حساب عميل");
inline const QString kPasswordRequired = QStringLiteral("كلمة المرور مطلوبة");
inline const QString kCannotDeleteCurrentUser = QStringLiteral("لا يمكن حذف المستخدم الحالي");
inline const QString kCannotDeleteMainAdmin = QStringLiteral("ممنوع حذف المستخدم الرئيسي admin");
inline const QString kCannotGrantWexaPermissions =
    QStringLiteral("لا يمكن منح صلاحيات WEXA الداخلية من حساب عميل");
// Refusals of our own: values a caller may not write, and a taken user name.
inline const QString kFieldNotAllowedPrefix =
    QStringLiteral("لا يمكن تعديل هذا الحقل من إدارة المستخدمين: ");
inline const QString kFieldRepeatedPrefix = QStringLiteral("حقل مكرر في بيانات المستخدم: ");
inline const QString kUsernameTaken = QStringLiteral("اسم المستخدم مستخدم مسبقاً، اختر اسماً آخر");

}  // namespace wexa::access_text
