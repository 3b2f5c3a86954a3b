#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The texts of the start-up, sign-in and first-run screens, exactly as the
// users see them.
namespace wexa::frame_text {

inline const QString kDefaultTitle = QStringLiteral("WEXA Pharmacy");
inline const QString kStartupErrorLog = QStringLiteral("WEXA Pharmacy startup error: ");
inline const QString kSettingsRefreshLog = QStringLiteral("WEXA Pharmacy settings refresh error: ");
inline const QString kCloseDuringRetryLog =
    QStringLiteral("WEXA Pharmacy database close during retry: ");

// Splash and start-up error screens.
inline const QString kLoadingPrefix = QStringLiteral("جاري تحميل ");
inline const QString kLoadingSuffix = QStringLiteral("…");
inline const QString kStartupFailedPrefix = QStringLiteral("تعذر إكمال تشغيل ");
inline const QString kErrorWhilePrefix = QStringLiteral("حصل خطأ أثناء ");
inline const QString kErrorWhileBinding =
    QStringLiteral("ربط المنشأة أو فتح قاعدة البيانات المحلية.");
inline const QString& kRetry = ui_text::kRetry;
inline const QString kNothingDeleted = QStringLiteral("لن يتم حذف أي بيانات تلقائياً.");
// Our own wording of the footnote's second sentence.
inline const QString kDetailsInConsole =
    QStringLiteral("تفاصيل الخطأ مطبوعة أيضاً في سجل التشخيص للمراجعة.");

// Sign-in screen.
inline const QString& kClose = ui_text::kClose;
inline const QString& kTheme = ui_text::kTheme;
inline const QString& kThemeDark = ui_text::kThemeDark;
inline const QString& kThemeLight = ui_text::kThemeLight;
inline const QString& kLanguage = ui_text::kLanguage;
inline const QString& kLanguageArabic = ui_text::kLanguageArabic;
inline const QString kLanguageEnglish = QStringLiteral("English");
inline const QString& kUsername = shared_text::kUsername;
inline const QString kUsernameHint = QStringLiteral("اكتب اسم المستخدم");
inline const QString& kPassword = shared_text::kPassword;
inline const QString kPasswordHint = QStringLiteral("اكتب كلمة المرور");
inline const QString kShowPassword = QStringLiteral("إظهار كلمة المرور");
inline const QString kHidePassword = QStringLiteral("إخفاء كلمة المرور");
inline const QString kLastLogin = QStringLiteral("آخر دخول: —");
inline const QString kRememberUsername = QStringLiteral("تذكر اسم المستخدم");
inline const QString kSaveUser = QStringLiteral("حفظ المستخدم");
inline const QString kUsernameSaved = QStringLiteral("✅ تم حفظ اسم المستخدم فقط");
inline const QString kSignIn = QStringLiteral("تسجيل الدخول");
inline const QString kBadCredentials = QStringLiteral("بيانات الدخول غير صحيحة");

// First-run administrator and change-password screens.
inline const QString kFirstRunTitle = QStringLiteral("إعداد أول تشغيل");
inline const QString kFirstRunSentence =
    QStringLiteral("لا يمكن تشغيل النظام قبل إنشاء مدير النظام.");
inline const QString& kFullName = shared_text::kFullName;
inline const QString kConfirmPassword = QStringLiteral("تأكيد كلمة المرور");
inline const QString kDefaultAdminUsername = QStringLiteral("admin");
inline const QString& kDefaultAdminFullName = shared_text::kSystemAdministrator;
inline const QString kCreateAdmin = QStringLiteral("إنشاء المدير وفتح النظام");
inline const QString kCreateAdminConfirmTitle = QStringLiteral("تأكيد إنشاء مدير النظام");
inline const QString kCreateAdminConfirmMessage =
    QStringLiteral("هل تريد إنشاء حساب مدير النظام وحفظ بيانات الدخول؟");
inline const QString kCreateAdminConfirmLabel = QStringLiteral("إنشاء المدير");
inline const QString kPasswordMismatch = QStringLiteral("تأكيد كلمة المرور غير مطابق");

inline const QString kChangePasswordTitle = QStringLiteral("إعادة تعيين كلمة المرور");
inline const QString kChangePasswordSentence =
    QStringLiteral("هذا الحساب يستخدم كلمة مرور مؤقتة. يجب تعيين كلمة مرور جديدة قبل دخول النظام.");
inline const QString kCurrentPassword = QStringLiteral("كلمة المرور الحالية");
inline const QString& kNewPassword = ui_text::kNewPassword;
inline const QString kConfirmNewPassword = QStringLiteral("تأكيد كلمة المرور الجديدة");
inline const QString kPasswordRulesHint =
    QStringLiteral("يجب أن تكون 8 خانات على الأقل وتحتوي حروفًا وأرقامًا.");
inline const QString kSavePassword = QStringLiteral("حفظ كلمة المرور والدخول");
inline const QString& kChangePasswordConfirmTitle = ui_text::kChangePasswordConfirmTitle;
inline const QString kChangePasswordConfirmMessage =
    QStringLiteral("هل تريد حفظ كلمة المرور الجديدة؟");
inline const QString& kChangePasswordConfirmLabel = shared_text::kChangePassword;

// The plain signed-in page that stands until the main shell exists.
inline const QString kSignedInAs = QStringLiteral("تم تسجيل الدخول باسم: ");
inline const QString kCustomerSignedInAs = QStringLiteral("حساب عميل: ");
inline const QString& kSignOut = ui_text::kSignOut;

}  // namespace wexa::frame_text
