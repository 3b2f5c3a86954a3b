#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The texts of the main shell and the table screens, exactly as the users see them.
namespace wexa::shell_text {

inline const QString kPageDashboard = QStringLiteral("لوحة الصيدلية");
inline const QString& kPageSales = ui_text::kTitle;
inline const QString& kPageCustomers = ui_text::kCustomersTitle;
inline const QString& kPagePurchases = ui_text::kModuleTitle;
inline const QString& kPageSuppliers = ui_text::kSuppliersTitle;
inline const QString kPagePharmacy = QStringLiteral("الأدوية والمخزون");
inline const QString kPageInventory = QStringLiteral("المخازن والجرد");
inline const QString& kPageEmployees = ui_text::kEmployeesTitle;
inline const QString kPagePaymentsCenter = QStringLiteral("الخزينة والمصروفات");
inline const QString kPageAccountingCenter = QStringLiteral("المالية والتقارير");
inline const QString kPageUsers = QStringLiteral("المستخدمون والصلاحيات");
inline const QString kPageCompaniesYears = QStringLiteral("إدارة WEXA");
inline const QString kPageSystemSettings = QStringLiteral("إعدادات الصيدلية");
inline const QString kNoPermissions = QStringLiteral("لا توجد صلاحيات لهذا المستخدم");
inline const QString& kSignOut = ui_text::kSignOut;
inline const QString kNoAllowedBranch = QStringLiteral("لا يوجد فرع مسموح");
inline const QString kBranchLoadFailed = QStringLiteral("تعذر تحميل الفرع");
inline const QString kChooseBranch = QStringLiteral("اختيار الفرع");
inline const QString kChooseBranchHint = QStringLiteral("ستُسجل الحركات الجديدة على الفرع المحدد.");
inline const QString kCurrentBranchPrefix = QStringLiteral("الفرع الحالي: ");
inline const QString kDefaultBusinessName = QStringLiteral("WEXA Pharmacy");
inline const QString kCurrentUser = QStringLiteral("المستخدم الحالي");
inline const QString& kBack = ui_text::kBack;
inline const QString kChangeBranch = QStringLiteral("تغيير الفرع");
inline const QString kMenu = QStringLiteral("القائمة");
inline const QString kSubContextSeparator = QStringLiteral(" • ");
inline const QString& kAddTitle = ui_text::kConfirmAddTitle;
inline const QString kAddMessage = QStringLiteral("هل تريد إضافة هذا السجل وحفظ البيانات؟");
inline const QString& kAddConfirm = ui_text::kAddConfirm;
inline const QString& kEditTitle = ui_text::kEditTitle;
inline const QString& kEditMessagePrefix = ui_text::kEditMessagePrefix;
inline const QString& kQuestionMark = ui_text::kQuestionMark;
inline const QString& kEditConfirm = ui_text::kEditConfirm;
inline const QString& kSaveFailedPrefix = ui_text::kSaveFailedPrefix;
inline const QString& kDeleteTitle = ui_text::kDeleteTitle;
inline const QString& kDeleteMessagePrefix = ui_text::kDeleteMessagePrefix;
inline const QString& kCancel = ui_text::kCancel;
inline const QString& kDelete = ui_text::kDelete;
inline const QString& kDeleteFailedPrefix = ui_text::kDeleteFailedPrefix;
inline const QString& kRequiredHelper = ui_text::kRequiredHint;
inline const QString& kRequiredSuffix = ui_text::kRequiredSuffix;
inline const QString& kSave = ui_text::kSave;
inline const QString& kSearchHint = ui_text::kSearchHint;
inline const QString& kRefresh = ui_text::kRefresh;
inline const QString& kAdd = ui_text::kAddTitle;
inline const QString& kEmpty = ui_text::kNoData;
inline const QString kEmptyHint = QStringLiteral("استخدم زر الإضافة أو حدّث البحث لعرض النتائج");
inline const QString kActions = QStringLiteral("إجراءات");
inline const QString& kEdit = ui_text::kColEdit;
inline const QString kAddDialogPrefix = QStringLiteral("إضافة ");
inline const QString kEditDialogPrefix = QStringLiteral("تعديل ");
// Shown on a page whose screen this build does not have yet.
inline const QString& kNotYetAvailable = ui_text::kNotYetAvailable;

// Dashboard.
inline const QString kDash = QStringLiteral("—");
inline const QString kDashboardTitle = QStringLiteral("لوحة التحكم التنفيذية");
inline const QString kDashboardSubtitle =
    QStringLiteral("نظرة تشغيلية مختصرة على المبيعات والمشتريات والسيولة والملفات");
inline const QString kSalesTotal = QStringLiteral("إجمالي المبيعات");
inline const QString kCurrentPeriod = QStringLiteral("الفترة الحالية");
inline const QString kPurchaseTotal = QStringLiteral("إجمالي المشتريات");
inline const QString& kCashBox = ui_text::kCashboxFallback;
inline const QString kFromPostedEntries = QStringLiteral("من القيود المرحلة");
inline const QString& kBankAccount = ui_text::kBankAccount;
inline const QString& kVouchers = ui_text::kVouchers;
inline const QString kReceiptsAndPayments = QStringLiteral("قبض وصرف");
inline const QString& kSalesDocuments = ui_text::kTitle;
inline const QString& kDocumentCount = shared_text::kDocumentCount;
inline const QString& kPurchaseDocuments = ui_text::kModuleTitle;
inline const QString& kCustomers = ui_text::kCustomersTitle;
inline const QString kActiveFiles = QStringLiteral("ملفات نشطة");
inline const QString& kItems = ui_text::kItems;
inline const QString kStockCards = QStringLiteral("بطاقات مخزون");
inline const QString kWorkflowNote = QStringLiteral("سير العمل");
inline const QString kWorkflowNoteText =
    QStringLiteral("الفواتير والسندات والترحيل تنعكس مباشرة في الأستاذ والتقارير.");
inline const QString kStockReviewNote = QStringLiteral("مراجعة المخزون");
inline const QString kStockReviewNoteText =
    QStringLiteral("تابع الأدوية والمنتجات والكميات والحركات من مركز المخازن والجرد.");
// System settings.
inline const QString kSettingsSubtitle =
    QStringLiteral("المظهر، مسار قاعدة البيانات، والمزامنة الكاملة الآمنة");
inline const QString& kTheme = ui_text::kTheme;
inline const QString& kThemeDark = ui_text::kThemeDark;
inline const QString& kThemeLight = ui_text::kThemeLight;
inline const QString& kLanguage = ui_text::kLanguage;
inline const QString& kLanguageArabic = ui_text::kLanguageArabic;
inline const QString kLanguageEnglish = QStringLiteral("English");
inline const QString kSaveAppearance = QStringLiteral("حفظ المظهر");
inline const QString kDatabasePathPrefix = QStringLiteral("DB: ");
inline const QString kSyncTitle = QStringLiteral("Local-First + Full Tenant Sync v2");
inline const QString kSyncText = QStringLiteral(
    "البيع والشراء والمخزون والمحاسبة تحفظ محلياً أولاً. عند الضغط على المزامنة تُوحّد بيانات العمل "
    "بين أجهزة نفس الصيدلية مع حماية التعارضات.");
inline const QString kUnsyncedRows = QStringLiteral("غير متزامن محلياً");
inline const QString kOutboxPending = QStringLiteral("في طابور الرفع");
inline const QString kOutboxFailed = QStringLiteral("يحتاج إعادة محاولة");
inline const QString kConflicts = QStringLiteral("تعارضات محفوظة");
inline const QString kWaitingForMerge = QStringLiteral("بانتظار الدمج");
inline const QString kLastSync = QStringLiteral("آخر مزامنة");
inline const QString kNeverSynced = QStringLiteral("لم يتم");
inline const QString kSyncNow = QStringLiteral("مزامنة الآن");
inline const QString kSyncing = QStringLiteral("جاري المزامنة…");
// The manual transfer started from the synchronisation card.
inline const QString kSyncAdminOnly = QStringLiteral("المزامنة متاحة لمدير المنشأة فقط.");
inline const QString kSyncDialogTitle = QStringLiteral("مزامنة بيانات الصيدلية");
inline const QString kSyncDialogText = QStringLiteral(
    "سيبقى البرنامج Local-First. في أول تشغيل بعد هذا التحديث سيعيد النظام بناء فهرس المزامنة "
    "لكامل بيانات العمل والمحاسبة والصيدلية بدون حذف البيانات المحلية، ثم ينزل بيانات السحابة "
    "ويدمجها ويرفع الاختلافات.");
inline const QString kSyncStart = QStringLiteral("بدء المزامنة");
inline const QString kSyncRunning =
    QStringLiteral("جاري فحص ودمج ومزامنة بيانات الصيدلية… لا تغلق البرنامج.");
inline const QString kSyncSentLabel = QStringLiteral(" — رفع: ");
inline const QString kSyncPulledLabel = QStringLiteral(" / تنزيل: ");
inline const QString kSyncAppliedLabel = QStringLiteral(" / تطبيق: ");
inline const QString kSyncConflictsLabel = QStringLiteral(" / تعارض: ");
inline const QString kSyncFailedLabel = QStringLiteral(" / فشل: ");
inline const QString kSyncRemainingLabel = QStringLiteral(" / متبقٍ: ");
inline const QString kSyncFailedPrefix = QStringLiteral("تعذر إكمال المزامنة: ");
// The dialog's closing sentence on what stays on this device.
inline const QString kSyncDialogSecrets = QStringLiteral(
    "لا تُنسخ بيانات هذا الجهاز السرية، مثل رمز الوصول ومسارات الملفات، بين الأجهزة.");
inline const QString kRefreshStatus = QStringLiteral("تحديث الحالة");
inline const QString kProvisionCustomers = QStringLiteral("تجهيز مستخدمي الزبائن");
inline const QString kDangerZoneTitle = QStringLiteral("منطقة الخطر — المدير فقط");
inline const QString kDangerZoneText = QStringLiteral(
    "استخدمها عند انتهاء مرحلة الاختبارات وبدء قاعدة عمل نظيفة. يتم أخذ Backup محلي تلقائي قبل أي "
    "حذف.");
inline const QString kResetDatabase = QStringLiteral("تفريغ قاعدة البيانات");
inline const QString kResetting = QStringLiteral("جاري التفريغ…");
inline const QString kTechnicalTitle = QStringLiteral("إعدادات WEXA التقنية");
inline const QString kTechnicalText = QStringLiteral(
    "هذه الإعدادات مخفية عن مستخدمي العميل لأنها تتحكم باتصال النظام والبنية الداخلية.");
inline const QString kApiAddress = QStringLiteral("رابط API");
inline const QString kSaveApi = QStringLiteral("حفظ الرابط");
inline const QString kInternalTables = QStringLiteral("جداول الإعدادات الداخلية");
inline const QString kTechnicalReserved =
    QStringLiteral("الإعدادات التقنية وإدارة الاتصال محفوظة لشركة WEXA فقط.");
inline const QString kSaveAppearanceTitle = QStringLiteral("تأكيد حفظ المظهر");
inline const QString kSaveAppearanceMessage =
    QStringLiteral("هل تريد حفظ إعدادات المظهر واللغة الحالية؟");
inline const QString kSaveAppearanceConfirm = QStringLiteral("حفظ الإعدادات");
inline const QString kNoCustomerLoginPermission =
    QStringLiteral("لا توجد صلاحية لإدارة مستخدمي الزبائن.");
inline const QString kProvisionTitle = QStringLiteral("تأكيد إنشاء حسابات الزبائن");
inline const QString kProvisionMessage =
    QStringLiteral("سيتم إنشاء حسابات دخول للزبائن الذين لا يملكون حسابًا. هل تريد المتابعة؟");
inline const QString kProvisionConfirm = QStringLiteral("إنشاء الحسابات");
inline const QString kNoNewCustomers = QStringLiteral("لا يوجد زبائن جدد يحتاجون إلى حسابات.");
inline const QString& kProvisionedPrefix = ui_text::kCreatedStart;
inline const QString kProvisionedSuffix = QStringLiteral(" حساب زبون بكلمات مرور مؤقتة منفصلة.");
inline const QString kCredentialsTitle = QStringLiteral("بيانات دخول الزبائن الجديدة");
inline const QString kCredentialsText = QStringLiteral(
    "احفظ هذه البيانات الآن وسلّم كل زبون بياناته فقط. سيُطلب تغيير كلمة المرور عند أول دخول.");
inline const QString kUsernamePrefix = QStringLiteral("اسم المستخدم: ");
inline const QString kTemporaryPasswordPrefix = QStringLiteral("كلمة المرور المؤقتة: ");
inline const QString& kCredentialsSaved = ui_text::kSaved;
inline const QString kApiVendorOnly = QStringLiteral("إعداد رابط الخادم متاح لإدارة WEXA فقط.");
inline const QString kSaveApiTitle = QStringLiteral("تأكيد تعديل رابط الخادم");
inline const QString kSaveApiMessage =
    QStringLiteral("تغيير رابط API يؤثر على الاتصال بالخادم والمزامنة. هل تريد حفظ الرابط الجديد؟");
inline const QString kApiSaved = QStringLiteral("تم حفظ رابط API.");
// Reset of the local database.
inline const QString kResetReasonLabel = QStringLiteral("سبب التفريغ *");
inline const QString kResetReasonHint = QStringLiteral("مثال: انتهاء مرحلة التجارب والبدء الفعلي");
inline const QString kResetPasswordLabelPrefix = QStringLiteral("كلمة مرور المدير (");
inline const QString kResetPasswordLabelSuffix = QStringLiteral(") *");
inline const QString kResetPhraseLabel = QStringLiteral("اكتب للتأكيد: تفريغ قاعدة البيانات");
inline const QString kResetAdminOnly = QStringLiteral("تفريغ قاعدة البيانات متاح للمدير فقط.");
inline const QString kResetWarning = QStringLiteral(
    "سيتم إنشاء نسخة احتياطية محلية أولاً، ثم حذف جميع بيانات العمل والعمليات: الفواتير، المراجع، "
    "السندات، القيود، المدفوعات، المخزون، الأصناف، العملاء، الموردين، الأصول، الدفعات وبيانات "
    "التأسيس. ستبدأ الأرقام من جديد.");
inline const QString kResetKeeps = QStringLiteral("سيبقى");
inline const QString kResetKeptList = QStringLiteral(
    "حساب المدير، المستخدمون الإداريون، الصلاحيات، شجرة الحسابات، طرق الدفع، الشركة، السنة المالية "
    "والفرع. السيرفر/السحابة لن يتم تعديلهما.");
inline const QString kResetContinue = QStringLiteral("متابعة");
inline const QString kResetReasonRequired = QStringLiteral("سبب التفريغ مطلوب (3 أحرف على الأقل).");
inline const QString kResetPhraseWrong =
    QStringLiteral("عبارة التأكيد غير صحيحة؛ لم يتم تفريغ أي بيانات.");
inline const QString kResetPasswordRequired = QStringLiteral("كلمة مرور المدير مطلوبة.");
inline const QString kResetPasswordWrong =
    QStringLiteral("كلمة مرور المدير غير صحيحة؛ تم إلغاء العملية.");
inline const QString kResetFinalTitle = QStringLiteral("التأكيد النهائي للتفريغ");
inline const QString kResetFinalMessage = QStringLiteral(
    "هذه آخر خطوة. بعد إنشاء النسخة الاحتياطية سيتم تصفير بيانات العمل على هذا الجهاز ولا يمكن "
    "التراجع إلا باسترجاع النسخة الاحتياطية. هل تريد التنفيذ الآن؟");
inline const QString kResetFinalConfirm = QStringLiteral("تفريغ الآن");
inline const QString kResetRunning =
    QStringLiteral("جاري إنشاء النسخة الاحتياطية ثم تفريغ قاعدة البيانات…");
inline const QString kResetDonePrefix =
    QStringLiteral("تم تفريغ قاعدة البيانات المحلية بنجاح. حُذف ");
inline const QString kResetDoneRowsFrom = QStringLiteral(" سجل من ");
inline const QString kResetDoneTablesSuffix = QStringLiteral(" جدول.");
inline const QString kResetDoneTitle = QStringLiteral("تم التفريغ بنجاح");
inline const QString kResetDoneClean =
    QStringLiteral("قاعدة بيانات العمل على هذا الجهاز أصبحت نظيفة وصفرية.");
inline const QString kResetDoneBackupAt = QStringLiteral("تم حفظ النسخة الاحتياطية في:");
inline const QString kResetDoneNote = QStringLiteral(
    "ملاحظة: بيانات السيرفر لم تُحذف. لا تعمل مزامنة/استيراد من السيرفر إذا كانت عليه بيانات "
    "تجريبية قديمة قبل تنظيفها.");
inline const QString& kResetDoneClose = ui_text::kResetDoneClose;
inline const QString kResetFailedPrefix = QStringLiteral("تعذر تفريغ قاعدة البيانات: ");
inline const QString& kResetPhrase = kResetDatabase;

}  // namespace wexa::shell_text
