/*
 * Holds the shell's wording as constant strings, from page names and dashboard captions to the
 * sync, customer login and reset messages. They are namespace-scope objects, and C++ by itself
 * fixes no order for building such objects across source files; every definition here is marked
 * with WEXA_TEXT_FIRST from support/texts_first.h, and a new one should be too. Texts with %1, %2
 * and so on are templates for QString::arg, so their markers must stay in step with the values
 * passed by the code that fills them. Several texts also promise behaviour, such as a backup
 * before deletion, and must change along with it.
 */
#include "screens/shell/shell_texts.h"

#include "support/texts_first.h"

namespace wexa::shell_text {

WEXA_TEXT_FIRST const QString kPageDashboard = QStringLiteral("لوحة الصيدلية");
WEXA_TEXT_FIRST const QString kPagePharmacy = QStringLiteral("الأدوية والمخزون");
WEXA_TEXT_FIRST const QString kPageInventory = QStringLiteral("المخازن والجرد");
WEXA_TEXT_FIRST const QString kPagePaymentsCenter = QStringLiteral("الخزينة والمصروفات");
WEXA_TEXT_FIRST const QString kPageAccountingCenter = QStringLiteral("المالية والتقارير");
WEXA_TEXT_FIRST const QString kPageUsers = QStringLiteral("المستخدمون والصلاحيات");
WEXA_TEXT_FIRST const QString kPageCompaniesYears = QStringLiteral("إدارة WEXA");
WEXA_TEXT_FIRST const QString kPageSystemSettings = QStringLiteral("إعدادات الصيدلية");
WEXA_TEXT_FIRST const QString kNoPermissions = QStringLiteral("لا توجد صلاحيات لهذا المستخدم");
WEXA_TEXT_FIRST const QString kNoAllowedBranch = QStringLiteral("لا يوجد فرع مسموح");
WEXA_TEXT_FIRST const QString kBranchLoadFailed = QStringLiteral("تعذر تحميل الفرع");
WEXA_TEXT_FIRST const QString kChooseBranch = QStringLiteral("اختيار الفرع");
WEXA_TEXT_FIRST const QString kChooseBranchHint =
    QStringLiteral("ستُسجل الحركات الجديدة على الفرع المحدد.");
// The marker stands for the branch. If a rewording drops it, arg() has nothing to replace: Qt
// prints a warning and the branch is missing from the text.
WEXA_TEXT_FIRST const QString kCurrentBranch = QStringLiteral("الفرع الحالي: %1");
WEXA_TEXT_FIRST const QString kDefaultBusinessName = QStringLiteral("WEXA Pharmacy");
WEXA_TEXT_FIRST const QString kCurrentUser = QStringLiteral("المستخدم الحالي");
WEXA_TEXT_FIRST const QString kChangeBranch = QStringLiteral("تغيير الفرع");
WEXA_TEXT_FIRST const QString kMenu = QStringLiteral("القائمة");
// The spaces belong to the separator; without them the bullet would touch the words on both sides.
WEXA_TEXT_FIRST const QString kSubContextSeparator = QStringLiteral(" • ");
WEXA_TEXT_FIRST const QString kAddMessage =
    QStringLiteral("هل تريد إضافة هذا السجل وحفظ البيانات؟");
WEXA_TEXT_FIRST const QString kEmptyHint =
    QStringLiteral("استخدم زر الإضافة أو حدّث البحث لعرض النتائج");
// RecordTableModel::headerData returns this for the section after the last data column, so it
// names a column that has no field of its own.
WEXA_TEXT_FIRST const QString kActions = QStringLiteral("إجراءات");
// This and the edit title below take one value each. The marker comes last, so the inserted name
// needs no grammatical ending from the sentence around it.
WEXA_TEXT_FIRST const QString kAddDialog = QStringLiteral("إضافة %1");
WEXA_TEXT_FIRST const QString kEditDialog = QStringLiteral("تعديل %1");
WEXA_TEXT_FIRST const QString kDash = QStringLiteral("—");
WEXA_TEXT_FIRST const QString kDashboardTitle = QStringLiteral("لوحة التحكم التنفيذية");
WEXA_TEXT_FIRST const QString kDashboardSubtitle =
    QStringLiteral("نظرة تشغيلية مختصرة على المبيعات والمشتريات والسيولة والملفات");
WEXA_TEXT_FIRST const QString kSalesTotal = QStringLiteral("إجمالي المبيعات");
WEXA_TEXT_FIRST const QString kCurrentPeriod = QStringLiteral("الفترة الحالية");
WEXA_TEXT_FIRST const QString kPurchaseTotal = QStringLiteral("إجمالي المشتريات");
WEXA_TEXT_FIRST const QString kFromPostedEntries = QStringLiteral("من القيود المرحلة");
WEXA_TEXT_FIRST const QString kReceiptsAndPayments = QStringLiteral("قبض وصرف");
WEXA_TEXT_FIRST const QString kActiveFiles = QStringLiteral("ملفات نشطة");
WEXA_TEXT_FIRST const QString kStockCards = QStringLiteral("بطاقات مخزون");
WEXA_TEXT_FIRST const QString kWorkflowNote = QStringLiteral("سير العمل");
WEXA_TEXT_FIRST const QString kWorkflowNoteText =
    QStringLiteral("الفواتير والسندات والترحيل تنعكس مباشرة في الأستاذ والتقارير.");
WEXA_TEXT_FIRST const QString kStockReviewNote = QStringLiteral("مراجعة المخزون");
WEXA_TEXT_FIRST const QString kStockReviewNoteText =
    QStringLiteral("تابع الأدوية والمنتجات والكميات والحركات من مركز المخازن والجرد.");
WEXA_TEXT_FIRST const QString kSettingsSubtitle =
    QStringLiteral("المظهر، مسار قاعدة البيانات، والمزامنة الكاملة الآمنة");
WEXA_TEXT_FIRST const QString kLanguageEnglish = QStringLiteral("English");
WEXA_TEXT_FIRST const QString kSaveAppearance = QStringLiteral("حفظ المظهر");
WEXA_TEXT_FIRST const QString kDatabasePath = QStringLiteral("DB: %1");
WEXA_TEXT_FIRST const QString kSyncTitle = QStringLiteral("Local-First + Full Tenant Sync v2");
// The compiler joins neighbouring literals with nothing in between. The space that ends each piece
// is what separates the last word of one line from the first word of the next, here and in the
// other split texts.
WEXA_TEXT_FIRST const QString kSyncText = QStringLiteral(
    "البيع والشراء والمخزون والمحاسبة تحفظ محلياً أولاً. عند الضغط على المزامنة تُوحّد بيانات العمل "
    "بين أجهزة نفس الصيدلية مع حماية التعارضات.");
// Three different states follow: not yet synced on this device, waiting in the upload queue, and
// needing another attempt. Their wording has to stay distinct, or the figures beside them can't be
// told apart.
WEXA_TEXT_FIRST const QString kUnsyncedRows = QStringLiteral("غير متزامن محلياً");
WEXA_TEXT_FIRST const QString kOutboxPending = QStringLiteral("في طابور الرفع");
WEXA_TEXT_FIRST const QString kOutboxFailed = QStringLiteral("يحتاج إعادة محاولة");
WEXA_TEXT_FIRST const QString kConflicts = QStringLiteral("تعارضات محفوظة");
WEXA_TEXT_FIRST const QString kWaitingForMerge = QStringLiteral("بانتظار الدمج");
WEXA_TEXT_FIRST const QString kLastSync = QStringLiteral("آخر مزامنة");
// Reads as a value rather than a sentence, an answer to the last-sync caption when there is no
// time to show.
WEXA_TEXT_FIRST const QString kNeverSynced = QStringLiteral("لم يتم");
WEXA_TEXT_FIRST const QString kSyncNow = QStringLiteral("مزامنة الآن");
WEXA_TEXT_FIRST const QString kSyncing = QStringLiteral("جاري المزامنة…");
WEXA_TEXT_FIRST const QString kSyncAdminOnly = QStringLiteral("المزامنة متاحة لمدير المنشأة فقط.");
WEXA_TEXT_FIRST const QString kSyncDialogTitle = QStringLiteral("مزامنة بيانات الصيدلية");
// Promises that local data is not deleted while the index is rebuilt, and that cloud data is
// downloaded and merged before differences are uploaded. A change to those steps makes this text
// wrong.
WEXA_TEXT_FIRST const QString kSyncDialogText = QStringLiteral(
    "سيبقى البرنامج Local-First. في أول تشغيل بعد هذا التحديث سيعيد النظام بناء فهرس المزامنة "
    "لكامل بيانات العمل والمحاسبة والصيدلية بدون حذف البيانات المحلية، ثم ينزل بيانات السحابة "
    "ويدمجها ويرفع الاختلافات.");
WEXA_TEXT_FIRST const QString kSyncStart = QStringLiteral("بدء المزامنة");
WEXA_TEXT_FIRST const QString kSyncRunning =
    QStringLiteral("جاري فحص ودمج ومزامنة بيانات الصيدلية… لا تغلق البرنامج.");
// Seven markers: a leading text, then uploaded, downloaded, applied, conflicting, failed and
// remaining. The values 5, 3, 3, 0, 1, 2 for %2 to %7 read as five uploaded, three downloaded,
// three applied, no conflict, one failed and two remaining. Swapping two arguments still gives a
// plausible line, so check the order when editing either side.
WEXA_TEXT_FIRST const QString kSyncSummary =
    QStringLiteral("%1 — رفع: %2 / تنزيل: %3 / تطبيق: %4 / تعارض: %5 / فشل: %6 / متبقٍ: %7");
WEXA_TEXT_FIRST const QString kSyncFailed = QStringLiteral("تعذر إكمال المزامنة: %1");
// Tells the user that the access token and file paths are not copied between devices, so it
// depends on which settings the sync leaves out.
WEXA_TEXT_FIRST const QString kSyncDialogSecrets = QStringLiteral(
    "لا تُنسخ بيانات هذا الجهاز السرية، مثل رمز الوصول ومسارات الملفات، بين الأجهزة.");
WEXA_TEXT_FIRST const QString kRefreshStatus = QStringLiteral("تحديث الحالة");
WEXA_TEXT_FIRST const QString kProvisionCustomers = QStringLiteral("تجهيز مستخدمي الزبائن");
WEXA_TEXT_FIRST const QString kDangerZoneTitle = QStringLiteral("منطقة الخطر — المدير فقط");
// Says a local backup is taken before anything is deleted. kResetWarning, kResetFinalMessage and
// kResetRunning repeat this order, so all four must agree.
WEXA_TEXT_FIRST const QString kDangerZoneText = QStringLiteral(
    "استخدمها عند انتهاء مرحلة الاختبارات وبدء قاعدة عمل نظيفة. يتم أخذ Backup محلي تلقائي قبل أي "
    "حذف.");
// ResetDialog uses this as both window title and heading. The same words end kResetPhraseLabel as
// the phrase to type, but that is a separate literal and does not follow a change made here.
WEXA_TEXT_FIRST const QString kResetDatabase = QStringLiteral("تفريغ قاعدة البيانات");
WEXA_TEXT_FIRST const QString kResetting = QStringLiteral("جاري التفريغ…");
WEXA_TEXT_FIRST const QString kTechnicalTitle = QStringLiteral("إعدادات WEXA التقنية");
WEXA_TEXT_FIRST const QString kTechnicalText = QStringLiteral(
    "هذه الإعدادات مخفية عن مستخدمي العميل لأنها تتحكم باتصال النظام والبنية الداخلية.");
WEXA_TEXT_FIRST const QString kApiAddress = QStringLiteral("رابط API");
WEXA_TEXT_FIRST const QString kSaveApi = QStringLiteral("حفظ الرابط");
WEXA_TEXT_FIRST const QString kInternalTables = QStringLiteral("جداول الإعدادات الداخلية");
WEXA_TEXT_FIRST const QString kTechnicalReserved =
    QStringLiteral("الإعدادات التقنية وإدارة الاتصال محفوظة لشركة WEXA فقط.");
WEXA_TEXT_FIRST const QString kSaveAppearanceTitle = QStringLiteral("تأكيد حفظ المظهر");
WEXA_TEXT_FIRST const QString kSaveAppearanceMessage =
    QStringLiteral("هل تريد حفظ إعدادات المظهر واللغة الحالية؟");
WEXA_TEXT_FIRST const QString kSaveAppearanceConfirm = QStringLiteral("حفظ الإعدادات");
WEXA_TEXT_FIRST const QString kNoCustomerLoginPermission =
    QStringLiteral("لا توجد صلاحية لإدارة مستخدمي الزبائن.");
WEXA_TEXT_FIRST const QString kProvisionTitle = QStringLiteral("تأكيد إنشاء حسابات الزبائن");
WEXA_TEXT_FIRST const QString kProvisionMessage =
    QStringLiteral("سيتم إنشاء حسابات دخول للزبائن الذين لا يملكون حسابًا. هل تريد المتابعة؟");
WEXA_TEXT_FIRST const QString kProvisionConfirm = QStringLiteral("إنشاء الحسابات");
WEXA_TEXT_FIRST const QString kNoNewCustomers =
    QStringLiteral("لا يوجد زبائن جدد يحتاجون إلى حسابات.");
// Only the number varies; the noun after it stays in one form, whether one account or twenty were
// created.
WEXA_TEXT_FIRST const QString kProvisioned =
    QStringLiteral("تم إنشاء %1 حساب زبون بكلمات مرور مؤقتة منفصلة.");
WEXA_TEXT_FIRST const QString kCredentialsTitle = QStringLiteral("بيانات دخول الزبائن الجديدة");
// showCustomerLogins puts this above the credentials. It tells the administrator to save them now
// and to give each customer only their own, as the passwords are temporary.
WEXA_TEXT_FIRST const QString kCredentialsText = QStringLiteral(
    "احفظ هذه البيانات الآن وسلّم كل زبون بياناته فقط. سيُطلب تغيير كلمة المرور عند أول دخول.");
// One login on two lines: %1 is the username and %2 the temporary password. Passing both in a
// single arg() call matters, because chained calls scan the inserted text again: a username
// containing "%2" would have the password written into it.
WEXA_TEXT_FIRST const QString kLoginCredentials =
    QStringLiteral("اسم المستخدم: %1\nكلمة المرور المؤقتة: %2");
WEXA_TEXT_FIRST const QString kApiVendorOnly =
    QStringLiteral("إعداد رابط الخادم متاح لإدارة WEXA فقط.");
WEXA_TEXT_FIRST const QString kSaveApiTitle = QStringLiteral("تأكيد تعديل رابط الخادم");
WEXA_TEXT_FIRST const QString kSaveApiMessage =
    QStringLiteral("تغيير رابط API يؤثر على الاتصال بالخادم والمزامنة. هل تريد حفظ الرابط الجديد؟");
WEXA_TEXT_FIRST const QString kApiSaved = QStringLiteral("تم حفظ رابط API.");
WEXA_TEXT_FIRST const QString kResetReasonLabel = QStringLiteral("سبب التفريغ *");
WEXA_TEXT_FIRST const QString kResetReasonHint =
    QStringLiteral("مثال: انتهاء مرحلة التجارب والبدء الفعلي");
// ResetDialog joins this, the username and the suffix by plain concatenation. With no marker
// involved, a username containing a percent sign appears unchanged.
WEXA_TEXT_FIRST const QString kResetPasswordLabelPrefix = QStringLiteral("كلمة مرور المدير (");
WEXA_TEXT_FIRST const QString kResetPasswordLabelSuffix = QStringLiteral(") *");
// The words after the colon are what the user is asked to type. They must match the phrase the
// request is checked against, or following the label would lead to a refusal.
WEXA_TEXT_FIRST const QString kResetPhraseLabel =
    QStringLiteral("اكتب للتأكيد: تفريغ قاعدة البيانات");
WEXA_TEXT_FIRST const QString kResetAdminOnly =
    QStringLiteral("تفريغ قاعدة البيانات متاح للمدير فقط.");
// Lists the kinds of data that will be deleted, while kResetKeptList names what stays. A kind of
// data moved from one group to the other needs both texts edited.
WEXA_TEXT_FIRST const QString kResetWarning = QStringLiteral(
    "سيتم إنشاء نسخة احتياطية محلية أولاً، ثم حذف جميع بيانات العمل والعمليات: الفواتير، المراجع، "
    "السندات، القيود، المدفوعات، المخزون، الأصناف، العملاء، الموردين، الأصول، الدفعات وبيانات "
    "التأسيس. ستبدأ الأرقام من جديد.");
// Joined to kResetKeptList with one space in ResetDialog, so neither text needs a space at the
// join.
WEXA_TEXT_FIRST const QString kResetKeeps = QStringLiteral("سيبقى");
WEXA_TEXT_FIRST const QString kResetKeptList = QStringLiteral(
    "حساب المدير، المستخدمون الإداريون، الصلاحيات، شجرة الحسابات، طرق الدفع، الشركة، السنة المالية "
    "والفرع. السيرفر/السحابة لن يتم تعديلهما.");
WEXA_TEXT_FIRST const QString kResetContinue = QStringLiteral("متابعة");
// The minimum of 3 characters is written into the text rather than passed in, so a different limit
// has to be changed here as well.
WEXA_TEXT_FIRST const QString kResetReasonRequired =
    QStringLiteral("سبب التفريغ مطلوب (3 أحرف على الأقل).");
// States that no data was deleted, so it fits only a refusal that comes before the deletion
// starts. The wrong-password text below likewise says the operation was cancelled.
WEXA_TEXT_FIRST const QString kResetPhraseWrong =
    QStringLiteral("عبارة التأكيد غير صحيحة؛ لم يتم تفريغ أي بيانات.");
WEXA_TEXT_FIRST const QString kResetPasswordRequired = QStringLiteral("كلمة مرور المدير مطلوبة.");
WEXA_TEXT_FIRST const QString kResetPasswordWrong =
    QStringLiteral("كلمة مرور المدير غير صحيحة؛ تم إلغاء العملية.");
WEXA_TEXT_FIRST const QString kResetFinalTitle = QStringLiteral("التأكيد النهائي للتفريغ");
// Names restoring the backup as the only way back, and limits the effect to this device.
WEXA_TEXT_FIRST const QString kResetFinalMessage = QStringLiteral(
    "هذه آخر خطوة. بعد إنشاء النسخة الاحتياطية سيتم تصفير بيانات العمل على هذا الجهاز ولا يمكن "
    "التراجع إلا باسترجاع النسخة الاحتياطية. هل تريد التنفيذ الآن؟");
WEXA_TEXT_FIRST const QString kResetFinalConfirm = QStringLiteral("تفريغ الآن");
WEXA_TEXT_FIRST const QString kResetRunning =
    QStringLiteral("جاري إنشاء النسخة الاحتياطية ثم تفريغ قاعدة البيانات…");
// The first marker is the number of deleted records, the second the number of tables: 120 and 8
// read as 120 records from 8 tables.
WEXA_TEXT_FIRST const QString kResetDone =
    QStringLiteral("تم تفريغ قاعدة البيانات المحلية بنجاح. حُذف %1 سجل من %2 جدول.");
WEXA_TEXT_FIRST const QString kResetDoneTitle = QStringLiteral("تم التفريغ بنجاح");
WEXA_TEXT_FIRST const QString kResetDoneClean =
    QStringLiteral("قاعدة بيانات العمل على هذا الجهاز أصبحت نظيفة وصفرية.");
// Ends in a colon because showResetDone places the backup path in its own label directly below.
WEXA_TEXT_FIRST const QString kResetDoneBackupAt = QStringLiteral("تم حفظ النسخة الاحتياطية في:");
// Warns against syncing or importing from a server that still holds old trial data, since the
// reset leaves the server untouched.
WEXA_TEXT_FIRST const QString kResetDoneNote = QStringLiteral(
    "ملاحظة: بيانات السيرفر لم تُحذف. لا تعمل مزامنة/استيراد من السيرفر إذا كانت عليه بيانات "
    "تجريبية قديمة قبل تنظيفها.");
// The marker takes the reason for the failure, so it should be text the user can read.
WEXA_TEXT_FIRST const QString kResetFailed = QStringLiteral("تعذر تفريغ قاعدة البيانات: %1");

}  // namespace wexa::shell_text
