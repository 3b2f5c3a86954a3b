/*
 * Defines the wording the records code shows or writes: table titles, column labels, refusal
 * messages, database reset texts and a few fixed markers. The constants hold no logic; each is a
 * namespace-scope QString built from a literal and not changed afterwards. Most texts are complete
 * and can be shown as they are, but those with %1 need a value filled in, and one is a prefix that
 * the caller has to finish. Most of the wording is Arabic, so the sources must be compiled as
 * UTF-8 or the text comes out garbled.
 */
#include "records/records_texts.h"

#include "support/texts_first.h"

namespace wexa::records_text {

// QStringLiteral accepts only a literal and lays out the UTF-16 data at compile time, so these
// constants need no heap copy of their text at startup. Text assembled at run time cannot be
// written this way.
WEXA_TEXT_FIRST const QString kNoElement = QStringLiteral("No element");
// This title is the bare table identifier, not a translation; entity_accounts, ledger_entries,
// manufacturing_recipes and user_settings below are the same.
WEXA_TEXT_FIRST const QString kTitleAppRuntimeState = QStringLiteral("app_runtime_state");
WEXA_TEXT_FIRST const QString kTitleAppSettings = QStringLiteral("إعدادات التطبيق");
WEXA_TEXT_FIRST const QString kTitleAssetDepreciationRuns = QStringLiteral("إهلاك الأصول");
WEXA_TEXT_FIRST const QString kTitleAuditLog = QStringLiteral("سجل التدقيق");
WEXA_TEXT_FIRST const QString kTitleCompanies = QStringLiteral("الشركات");
WEXA_TEXT_FIRST const QString kTitleCompanyGroups = QStringLiteral("المجموعات");
WEXA_TEXT_FIRST const QString kTitleEntityAccounts = QStringLiteral("entity_accounts");
WEXA_TEXT_FIRST const QString kTitleFiscalYears = QStringLiteral("السنوات المالية");
WEXA_TEXT_FIRST const QString kTitleJournalEntries = QStringLiteral("القيود اليومية");
WEXA_TEXT_FIRST const QString kTitleJournalLines = QStringLiteral("سطور القيود");
WEXA_TEXT_FIRST const QString kTitleLedgerEntries = QStringLiteral("ledger_entries");
WEXA_TEXT_FIRST const QString kTitleManufacturingRecipes = QStringLiteral("manufacturing_recipes");
WEXA_TEXT_FIRST const QString kTitlePaymentMethods = QStringLiteral("طرق الدفع");
WEXA_TEXT_FIRST const QString kTitlePayments = QStringLiteral("الدفعات");
WEXA_TEXT_FIRST const QString kTitlePermissions = QStringLiteral("الصلاحيات");
// The Arabic is narrower than the constant's name: it reads "items of medicine purchases".
WEXA_TEXT_FIRST const QString kTitlePurchaseInvoiceItems = QStringLiteral("أصناف مشتريات الأدوية");
WEXA_TEXT_FIRST const QString kTitlePurchaseReturnItems = QStringLiteral("أصناف مرتجعات الشراء");
WEXA_TEXT_FIRST const QString kTitlePurchaseReturns = QStringLiteral("مرتجعات الشراء");
// Reads "point of sale items", although the name speaks of sales invoices.
WEXA_TEXT_FIRST const QString kTitleSalesInvoiceItems = QStringLiteral("أصناف نقطة البيع");
WEXA_TEXT_FIRST const QString kTitleSalesPackageItems = QStringLiteral("أصناف الباقات");
WEXA_TEXT_FIRST const QString kTitleSalesReturnItems = QStringLiteral("أصناف مرتجعات البيع");
WEXA_TEXT_FIRST const QString kTitleSalesReturns = QStringLiteral("مرتجعات البيع");
WEXA_TEXT_FIRST const QString kTitleUserPermissions = QStringLiteral("صلاحيات المستخدمين");
WEXA_TEXT_FIRST const QString kTitleUserSettings = QStringLiteral("user_settings");
WEXA_TEXT_FIRST const QString kTitleUsers = QStringLiteral("المستخدمون");
// Means "on credit", the part of an amount to be paid later.
WEXA_TEXT_FIRST const QString kLabelAccountDue = QStringLiteral("آجل");
WEXA_TEXT_FIRST const QString kLabelAlternatePhone = QStringLiteral("هاتف آخر");
WEXA_TEXT_FIRST const QString kLabelAssetNumber = QStringLiteral("رقم الأصل");
// The same Arabic word can mean a batch or a payment; its plural is the title of the payments
// table above, so context has to tell them apart.
WEXA_TEXT_FIRST const QString kLabelBatchId = QStringLiteral("دفعة");
WEXA_TEXT_FIRST const QString kLabelCategory = QStringLiteral("التصنيف");
WEXA_TEXT_FIRST const QString kLabelChequeBankName = QStringLiteral("بنك الشيك");
WEXA_TEXT_FIRST const QString kLabelChequeDueDate = QStringLiteral("استحقاق الشيك");
WEXA_TEXT_FIRST const QString kLabelChequeNo = QStringLiteral("رقم الشيك");
WEXA_TEXT_FIRST const QString kLabelChequeStatus = QStringLiteral("حالة الشيك");
WEXA_TEXT_FIRST const QString kLabelClosedAt = QStringLiteral("تاريخ الإغلاق");
WEXA_TEXT_FIRST const QString kLabelClosedBy = QStringLiteral("أغلق بواسطة");
WEXA_TEXT_FIRST const QString kLabelCompanyId = QStringLiteral("الشركة");
WEXA_TEXT_FIRST const QString kLabelCreatedAt = QStringLiteral("تاريخ الإنشاء");
WEXA_TEXT_FIRST const QString kLabelCreditLimit = QStringLiteral("حد الدين");
WEXA_TEXT_FIRST const QString kLabelCurrentFiscalYearId = QStringLiteral("السنة الحالية");
WEXA_TEXT_FIRST const QString kLabelDueReduction = QStringLiteral("تخفيض ذمة");
WEXA_TEXT_FIRST const QString kLabelEmail = QStringLiteral("البريد");
// Reads "to date" and pairs with the "from date" of kLabelStartDate; reword the two together.
WEXA_TEXT_FIRST const QString kLabelEndDate = QStringLiteral("إلى تاريخ");
WEXA_TEXT_FIRST const QString kLabelEntityName = QStringLiteral("اسم الجهة");
WEXA_TEXT_FIRST const QString kLabelFiscalYearId = QStringLiteral("السنة المالية");
WEXA_TEXT_FIRST const QString kLabelGroupId = QStringLiteral("المجموعة");
WEXA_TEXT_FIRST const QString kLabelIban = QStringLiteral("IBAN");
WEXA_TEXT_FIRST const QString kLabelId = QStringLiteral("#");
WEXA_TEXT_FIRST const QString kLabelIsActive = QStringLiteral("فعال");
WEXA_TEXT_FIRST const QString kLabelItemType = QStringLiteral("نوع الصنف");
WEXA_TEXT_FIRST const QString kLabelJobTitle = QStringLiteral("المسمى الوظيفي");
WEXA_TEXT_FIRST const QString kLabelLastInvoiceDate = QStringLiteral("آخر فاتورة");
WEXA_TEXT_FIRST const QString kLabelLocation = QStringLiteral("الموقع");
WEXA_TEXT_FIRST const QString kLabelOriginalInvoiceId = QStringLiteral("الفاتورة الأصلية");
WEXA_TEXT_FIRST const QString kLabelParentId = QStringLiteral("الأب");
WEXA_TEXT_FIRST const QString kLabelPiecesPerCarton = QStringLiteral("عدد القطع/كرتونة");
WEXA_TEXT_FIRST const QString kLabelPostedAt = QStringLiteral("تاريخ الترحيل");
WEXA_TEXT_FIRST const QString kLabelPostedBy = QStringLiteral("رحله");
WEXA_TEXT_FIRST const QString kLabelPurchaseDate = QStringLiteral("تاريخ الشراء");
WEXA_TEXT_FIRST const QString kLabelRefundBank = QStringLiteral("استرداد بنك");
WEXA_TEXT_FIRST const QString kLabelRefundCash = QStringLiteral("استرداد نقدي");
WEXA_TEXT_FIRST const QString kLabelRefundTotal = QStringLiteral("إجمالي الاسترداد");
WEXA_TEXT_FIRST const QString kLabelSalary = QStringLiteral("الراتب");
WEXA_TEXT_FIRST const QString kLabelSalvageValue = QStringLiteral("قيمة خردة");
WEXA_TEXT_FIRST const QString kLabelStartDate = QStringLiteral("من تاريخ");
// Reads "total before discount", so it suits only an amount from which the discount has not yet
// been taken.
WEXA_TEXT_FIRST const QString kLabelSubtotal = QStringLiteral("الإجمالي قبل الخصم");
WEXA_TEXT_FIRST const QString kLabelUpdatedAt = QStringLiteral("آخر تعديل");
// The unit is part of the label: a life of 5 years has to appear as 60.
WEXA_TEXT_FIRST const QString kLabelUsefulLifeMonths = QStringLiteral("العمر بالأشهر");
WEXA_TEXT_FIRST const QString kLabelUserId = QStringLiteral("المستخدم");
// Reads "textual voucher number", which sets it apart from kLabelVoucherNumber, plain "voucher
// number", when both columns are shown.
WEXA_TEXT_FIRST const QString kLabelVoucherNo = QStringLiteral("رقم السند النصي");
WEXA_TEXT_FIRST const QString kLabelVoucherNumber = QStringLiteral("رقم السند");
WEXA_TEXT_FIRST const QString kLabelWalletNumber = QStringLiteral("محفظة");
WEXA_TEXT_FIRST const QString kPaymentsLabelAccountId = QStringLiteral("الحساب المالي");
WEXA_TEXT_FIRST const QString kInternalTablesVendorOnly =
    QStringLiteral("إدارة الشركات والسنوات المالية متاحة لشركة WEXA فقط");
WEXA_TEXT_FIRST const QString kGeneratedRecord =
    QStringLiteral("هذا السجل محاسبي مولّد تلقائياً ولا يجوز تعديله مباشرة");
// Ends with an open bracket: the caller appends the detail and the closing bracket, so a detail of
// X ends the sentence with "(X)". Shown alone it is cut short.
WEXA_TEXT_FIRST const QString kNoPermissionPrefix =
    QStringLiteral("لا توجد صلاحية لتنفيذ هذه العملية (");
// Concerns the company or year a record is being saved into; kOtherCompanyRow concerns a stored
// row that already belongs elsewhere.
WEXA_TEXT_FIRST const QString kOtherCompanyOrYear =
    QStringLiteral("لا يمكن الحفظ في شركة أو سنة مالية غير الشركة والسنة الحاليتين");
WEXA_TEXT_FIRST const QString kPartyOutsideCompany =
    QStringLiteral("الجهة المحددة غير موجودة ضمن الشركة الحالية");
// QString::arg puts the rejected text in place of %1, so "abc" ends the message with ": abc". It
// returns a new string and leaves the constant as it is; dropping %1 would lose the value.
WEXA_TEXT_FIRST const QString kInvalidDate =
    QStringLiteral("التاريخ غير صحيح، استخدم الصيغة YYYY-MM-DD: %1");
WEXA_TEXT_FIRST const QString kOtherBranchRow =
    QStringLiteral("السجل يتبع فرعاً آخر ولا يمكن تعديله من الفرع الحالي");
WEXA_TEXT_FIRST const QString kOtherCompanyRow =
    QStringLiteral("السجل يتبع شركة أو سنة مالية أخرى ولا يمكن تعديله من الشركة والسنة الحاليتين");
// Says the record may have been deleted from another window and that nothing was saved, so it is
// true only where the whole write is abandoned.
WEXA_TEXT_FIRST const QString kRecordNotFound =
    QStringLiteral("السجل غير موجود؛ ربما حُذف من نافذة أخرى، ولم يُحفظ شيء.");
WEXA_TEXT_FIRST const QString kAccountUsedInJournal =
    QStringLiteral("لا يمكن حذف حساب مستخدم في قيود محاسبية");
// Tells the user that the account's nature is fixed once journal entries use it, while its name
// and code can still be edited. Keep it in step with the fields the check lets through.
WEXA_TEXT_FIRST const QString kAccountTypeUsedInJournal = QStringLiteral(
    "لا يمكن تغيير طبيعة حساب مستخدم في قيود محاسبية؛ يمكن تعديل الاسم أو الكود فقط");
WEXA_TEXT_FIRST const QString kReferencedByDocuments =
    QStringLiteral("لا يمكن حذف هذا السجل لأن مستندات محفوظة تشير إليه.");
// Points the user to accounting cancellation or reversal in place of a direct edit or delete.
WEXA_TEXT_FIRST const QString kPostedDocument = QStringLiteral(
    "المستند مرحّل محاسبياً؛ استخدم الإلغاء/العكس المحاسبي بدل التعديل أو الحذف المباشر");
// A marker value, not wording for the screen: translating or respelling it would break any
// comparison with a value already stored.
WEXA_TEXT_FIRST const QString kWalkInPhone = QStringLiteral("__WEXA_WALK_IN__");
WEXA_TEXT_FIRST const QString kUsersTablesOwnService =
    QStringLiteral("المستخدمون والأدوار والصلاحيات تُدار من شاشة المستخدمين والصلاحيات فقط");
// %1 takes the offending key; kRepeatedColumn below works the same way.
// GenericRepository::checkedValues refuses both kinds of key.
WEXA_TEXT_FIRST const QString kUnknownColumn = QStringLiteral("حقل غير معروف في هذا الجدول: %1");
WEXA_TEXT_FIRST const QString kRepeatedColumn = QStringLiteral("الحقل مكرر: %1");
// Names neither the column nor the broken rule; ListOptions::orderBy expects columns, each
// optionally followed by ASC or DESC.
WEXA_TEXT_FIRST const QString kInvalidOrder = QStringLiteral("ترتيب القائمة غير صالح");
WEXA_TEXT_FIRST const QString kAccountUsedByPaymentMethod =
    QStringLiteral("لا يمكن حذف حساب مرتبط بطريقة دفع");
WEXA_TEXT_FIRST const QString kAccountUsedByItem = QStringLiteral("لا يمكن حذف حساب مرتبط بصنف");
WEXA_TEXT_FIRST const QString kAccountUsedByParty =
    QStringLiteral("لا يمكن حذف حساب مرتبط بعميل أو مورد أو موظف");
WEXA_TEXT_FIRST const QString kAccountHasChildren =
    QStringLiteral("لا يمكن حذف حساب له حسابات فرعية");
WEXA_TEXT_FIRST const QString kResetAdminOnly = QStringLiteral("هذه العملية متاحة للمدير فقط.");
WEXA_TEXT_FIRST const QString kResetReasonRequired = QStringLiteral("سبب التفريغ مطلوب.");
// Means that no path is available, whereas kDatabaseFileMissing means that the file itself does
// not exist.
WEXA_TEXT_FIRST const QString kNoDatabasePath =
    QStringLiteral("مسار قاعدة البيانات المحلية غير متوفر.");
WEXA_TEXT_FIRST const QString kDatabaseFileMissing =
    QStringLiteral("ملف قاعدة البيانات المحلية غير موجود.");
// States that the reset has been cancelled, so it may be shown only when no data has been cleared.
WEXA_TEXT_FIRST const QString kBackupFailed =
    QStringLiteral("تعذر إنشاء النسخة الاحتياطية؛ تم إلغاء التفريغ.");
WEXA_TEXT_FIRST const QString kBackupInfoTitle =
    QStringLiteral("Dr. Ostrel Dizaz - Local Database Reset Backup");
// Declares that the server was not modified; the line stays true only while the reset touches
// nothing but the local database.
WEXA_TEXT_FIRST const QString kBackupInfoScope =
    QStringLiteral("Scope: LOCAL DEVICE ONLY - server/cloud was not modified.");
WEXA_TEXT_FIRST const QString kDuplicateValue =
    QStringLiteral("هذه القيمة مسجلة من قبل في سجل آخر.");
WEXA_TEXT_FIRST const QString kRequiredValueMissing =
    QStringLiteral("يجب تعبئة الحقول المطلوبة قبل الحفظ.");
// Covers both directions of a broken link: the record points to one that does not exist, or
// another record depends on it.
WEXA_TEXT_FIRST const QString kLinkedRecord =
    QStringLiteral("لا يمكن إتمام العملية: السجل مرتبط بسجل آخر غير موجود أو يعتمد عليه.");

}  // namespace wexa::records_text
