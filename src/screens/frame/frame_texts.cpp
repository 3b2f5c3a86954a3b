/*
 * Defines the wording that the start-up, sign-in and password screens show, plus a few log lines.
 * Each text is a constant built at program start from a QStringLiteral, whose characters are laid
 * out at compile time. WEXA_TEXT_FIRST stands on every definition here, so a new text needs it as
 * well. Texts holding %1 are templates to be completed with QString::arg, while the others are
 * used as they stand.
 */
#include "screens/frame/frame_texts.h"

#include "support/texts_first.h"

namespace wexa::frame_text {

WEXA_TEXT_FIRST const QString kDefaultTitle = QStringLiteral("WEXA Pharmacy");
// The log templates are in English, unlike most texts shown on the screens; %1 takes the error's
// own description.
WEXA_TEXT_FIRST const QString kStartupErrorLog = QStringLiteral("WEXA Pharmacy startup error: %1");
WEXA_TEXT_FIRST const QString kSettingsRefreshLog =
    QStringLiteral("WEXA Pharmacy settings refresh error: %1");
WEXA_TEXT_FIRST const QString kCloseDuringRetryLog =
    QStringLiteral("WEXA Pharmacy database close during retry: %1");
// Reads "Loading %1…"; the placeholder sits where the name belongs in the Arabic sentence, so a
// rewording must keep it.
WEXA_TEXT_FIRST const QString kLoading = QStringLiteral("جاري تحميل %1…");
WEXA_TEXT_FIRST const QString kStartupFailed = QStringLiteral("تعذر إكمال تشغيل %1");
WEXA_TEXT_FIRST const QString kErrorWhileBinding =
    QStringLiteral("حصل خطأ أثناء ربط المنشأة أو فتح قاعدة البيانات المحلية.");
// Tells the user that no data will be deleted automatically, a promise that any change to start-up
// failure handling has to respect.
WEXA_TEXT_FIRST const QString kNothingDeleted = QStringLiteral("لن يتم حذف أي بيانات تلقائياً.");
WEXA_TEXT_FIRST const QString kDetailsInConsole =
    QStringLiteral("تفاصيل الخطأ مطبوعة أيضاً في سجل التشخيص للمراجعة.");
WEXA_TEXT_FIRST const QString kLanguageEnglish = QStringLiteral("English");
WEXA_TEXT_FIRST const QString kUsernameHint = QStringLiteral("اكتب اسم المستخدم");
WEXA_TEXT_FIRST const QString kPasswordHint = QStringLiteral("اكتب كلمة المرور");
WEXA_TEXT_FIRST const QString kShowPassword = QStringLiteral("إظهار كلمة المرور");
WEXA_TEXT_FIRST const QString kHidePassword = QStringLiteral("إخفاء كلمة المرور");
WEXA_TEXT_FIRST const QString kLastLogin = QStringLiteral("آخر دخول: —");
WEXA_TEXT_FIRST const QString kRememberUsername = QStringLiteral("تذكر اسم المستخدم");
WEXA_TEXT_FIRST const QString kSaveUser = QStringLiteral("حفظ المستخدم");
WEXA_TEXT_FIRST const QString kUsernameSaved = QStringLiteral("✅ تم حفظ اسم المستخدم فقط");
WEXA_TEXT_FIRST const QString kSignIn = QStringLiteral("تسجيل الدخول");
// LoginLogic shows this when authentication gives no user; the wording does not tell whether the
// name or the password was wrong.
WEXA_TEXT_FIRST const QString kBadCredentials = QStringLiteral("بيانات الدخول غير صحيحة");
WEXA_TEXT_FIRST const QString kFirstRunTitle = QStringLiteral("إعداد أول تشغيل");
WEXA_TEXT_FIRST const QString kFirstRunSentence =
    QStringLiteral("لا يمكن تشغيل النظام قبل إنشاء مدير النظام.");
WEXA_TEXT_FIRST const QString kConfirmPassword = QStringLiteral("تأكيد كلمة المرور");
// A value rather than a label: FirstRunAdminLogic starts its username with it, so it becomes the
// account's name unless the user types another.
WEXA_TEXT_FIRST const QString kDefaultAdminUsername = QStringLiteral("admin");
WEXA_TEXT_FIRST const QString kCreateAdmin = QStringLiteral("إنشاء المدير وفتح النظام");
// Title, message and button label of one question, passed in this order to the confirmation
// callback in FirstRunAdminLogic::create().
WEXA_TEXT_FIRST const QString kCreateAdminConfirmTitle = QStringLiteral("تأكيد إنشاء مدير النظام");
WEXA_TEXT_FIRST const QString kCreateAdminConfirmMessage =
    QStringLiteral("هل تريد إنشاء حساب مدير النظام وحفظ بيانات الدخول؟");
WEXA_TEXT_FIRST const QString kCreateAdminConfirmLabel = QStringLiteral("إنشاء المدير");
WEXA_TEXT_FIRST const QString kPasswordMismatch = QStringLiteral("تأكيد كلمة المرور غير مطابق");
WEXA_TEXT_FIRST const QString kChangePasswordTitle = QStringLiteral("إعادة تعيين كلمة المرور");
WEXA_TEXT_FIRST const QString kChangePasswordSentence =
    QStringLiteral("هذا الحساب يستخدم كلمة مرور مؤقتة. يجب تعيين كلمة مرور جديدة قبل دخول النظام.");
WEXA_TEXT_FIRST const QString kCurrentPassword = QStringLiteral("كلمة المرور الحالية");
WEXA_TEXT_FIRST const QString kConfirmNewPassword = QStringLiteral("تأكيد كلمة المرور الجديدة");
// States the rule as at least 8 characters with letters and digits; this is only its wording, so
// it has to be kept in step with the check itself.
WEXA_TEXT_FIRST const QString kPasswordRulesHint =
    QStringLiteral("يجب أن تكون 8 خانات على الأقل وتحتوي حروفًا وأرقامًا.");
WEXA_TEXT_FIRST const QString kSavePassword = QStringLiteral("حفظ كلمة المرور والدخول");
WEXA_TEXT_FIRST const QString kChangePasswordConfirmMessage =
    QStringLiteral("هل تريد حفظ كلمة المرور الجديدة؟");
// Ends with a colon and a space so that a name can follow directly; trimming the space would join
// the two.
WEXA_TEXT_FIRST const QString kSignedInAs = QStringLiteral("تم تسجيل الدخول باسم: ");
WEXA_TEXT_FIRST const QString kCustomerSignedInAs = QStringLiteral("حساب عميل: ");

}  // namespace wexa::frame_text
