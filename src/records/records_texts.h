#pragma once

#include <QString>

// The titles and column labels of the registered business tables, and the
// messages of the generic repository and the local database reset, exactly as
// the users see them.
namespace wexa::records_text {

// Asking the registry for a table it does not hold.
inline const QString kNoElement = QStringLiteral("No element");

// Table titles; a table the screens never list by a title of its own shows its name.
inline const QString kTitleAccounts = QStringLiteral("شجرة الحسابات");
inline const QString kTitleAppRuntimeState = QStringLiteral("app_runtime_state");
inline const QString kTitleAppSettings = QStringLiteral("إعدادات التطبيق");
inline const QString kTitleAssetDepreciationLines = QStringLiteral("سطور الإهلاك");
inline const QString kTitleAssetDepreciationRuns = QStringLiteral("إهلاك الأصول");
inline const QString kTitleAssets = QStringLiteral("الأصول");
inline const QString kTitleAuditLog = QStringLiteral("سجل التدقيق");
inline const QString kTitleCompanies = QStringLiteral("الشركات");
inline const QString kTitleCompanyGroups = QStringLiteral("المجموعات");
inline const QString kTitleCustomers = QStringLiteral("الزبائن");
inline const QString kTitleDayCloses = QStringLiteral("إقفال اليوم");
inline const QString kTitleEmployees = QStringLiteral("الموظفين");
inline const QString kTitleEntityAccounts = QStringLiteral("entity_accounts");
inline const QString kTitleExpenseVouchers = QStringLiteral("المصاريف");
inline const QString kTitleFiscalYears = QStringLiteral("السنوات المالية");
inline const QString kTitleInventoryMovements = QStringLiteral("حركات المخزون");
inline const QString kTitleItems = QStringLiteral("الأدوية والمنتجات");
inline const QString kTitleJournalBatches = QStringLiteral("دفعات القيود");
inline const QString kTitleJournalEntries = QStringLiteral("القيود اليومية");
inline const QString kTitleJournalLines = QStringLiteral("سطور القيود");
inline const QString kTitleLedgerEntries = QStringLiteral("ledger_entries");
inline const QString kTitleManufacturingRecipes = QStringLiteral("manufacturing_recipes");
inline const QString kTitlePaymentMethods = QStringLiteral("طرق الدفع");
inline const QString kTitlePayments = QStringLiteral("الدفعات");
inline const QString kTitlePermissions = QStringLiteral("الصلاحيات");
inline const QString kTitlePurchaseInvoiceItems = QStringLiteral("أصناف مشتريات الأدوية");
inline const QString kTitlePurchaseInvoices = QStringLiteral("مشتريات الأدوية");
inline const QString kTitlePurchaseReturnItems = QStringLiteral("أصناف مرتجعات الشراء");
inline const QString kTitlePurchaseReturns = QStringLiteral("مرتجعات الشراء");
inline const QString kTitleSalesInvoiceItems = QStringLiteral("أصناف نقطة البيع");
inline const QString kTitleSalesInvoices = QStringLiteral("نقطة البيع");
inline const QString kTitleSalesPackageItems = QStringLiteral("أصناف الباقات");
inline const QString kTitleSalesPackages = QStringLiteral("الباقات");
inline const QString kTitleSalesReturnItems = QStringLiteral("أصناف مرتجعات البيع");
inline const QString kTitleSalesReturns = QStringLiteral("مرتجعات البيع");
inline const QString kTitleStores = QStringLiteral("المخازن");
inline const QString kTitleSuppliers = QStringLiteral("الموردين");
inline const QString kTitleUserPermissions = QStringLiteral("صلاحيات المستخدمين");
inline const QString kTitleUserSettings = QStringLiteral("user_settings");
inline const QString kTitleUsers = QStringLiteral("المستخدمون");
inline const QString kTitleVouchers = QStringLiteral("السندات");

// Column labels shared by every table that has the column.
inline const QString kLabelAccountDue = QStringLiteral("آجل");
inline const QString kLabelAccountId = QStringLiteral("الحساب");
inline const QString kLabelAlternatePhone = QStringLiteral("هاتف آخر");
inline const QString kLabelAssetNumber = QStringLiteral("رقم الأصل");
inline const QString kLabelBalance = QStringLiteral("الرصيد");
inline const QString kLabelBank = QStringLiteral("بنك");
inline const QString kLabelBankAccount = QStringLiteral("حساب بنكي");
inline const QString kLabelBankAccountId = QStringLiteral("الحساب البنكي");
inline const QString kLabelBarcode = QStringLiteral("الباركود");
inline const QString kLabelBatchId = QStringLiteral("دفعة");
inline const QString kLabelCash = QStringLiteral("نقدي");
inline const QString kLabelCashAccountId = QStringLiteral("صندوق النقدية");
inline const QString kLabelCategory = QStringLiteral("التصنيف");
inline const QString kLabelChequeBankName = QStringLiteral("بنك الشيك");
inline const QString kLabelChequeDueDate = QStringLiteral("استحقاق الشيك");
inline const QString kLabelChequeNo = QStringLiteral("رقم الشيك");
inline const QString kLabelChequeStatus = QStringLiteral("حالة الشيك");
inline const QString kLabelClosedAt = QStringLiteral("تاريخ الإغلاق");
inline const QString kLabelClosedBy = QStringLiteral("أغلق بواسطة");
inline const QString kLabelCode = QStringLiteral("الكود");
inline const QString kLabelCompanyId = QStringLiteral("الشركة");
inline const QString kLabelCost = QStringLiteral("التكلفة");
inline const QString kLabelCreatedAt = QStringLiteral("تاريخ الإنشاء");
inline const QString kLabelCredit = QStringLiteral("دائن");
inline const QString kLabelCreditLimit = QStringLiteral("حد الدين");
inline const QString kLabelCurrentCompanyId = QStringLiteral("الشركة الحالية");
inline const QString kLabelCurrentFiscalYearId = QStringLiteral("السنة الحالية");
inline const QString kLabelCurrentGroupId = QStringLiteral("المجموعة الحالية");
inline const QString kLabelCustomerId = QStringLiteral("الزبون");
inline const QString kLabelDate = QStringLiteral("التاريخ");
inline const QString kLabelDebit = QStringLiteral("مدين");
inline const QString kLabelDescription = QStringLiteral("الوصف");
inline const QString kLabelDiscountAmount = QStringLiteral("خصم مبلغ");
inline const QString kLabelDiscountPercent = QStringLiteral("خصم %");
inline const QString kLabelDueReduction = QStringLiteral("تخفيض ذمة");
inline const QString kLabelEmail = QStringLiteral("البريد");
inline const QString kLabelEndDate = QStringLiteral("إلى تاريخ");
inline const QString kLabelEntityId = QStringLiteral("الجهة");
inline const QString kLabelEntityName = QStringLiteral("اسم الجهة");
inline const QString kLabelEntityType = QStringLiteral("نوع الجهة");
inline const QString kLabelFiscalYearId = QStringLiteral("السنة المالية");
inline const QString kLabelFullName = QStringLiteral("الاسم الكامل");
inline const QString kLabelGroupId = QStringLiteral("المجموعة");
inline const QString kLabelIban = QStringLiteral("IBAN");
inline const QString kLabelId = QStringLiteral("#");
inline const QString kLabelInvoiceNumber = QStringLiteral("رقم الفاتورة");
inline const QString kLabelIsActive = QStringLiteral("فعال");
inline const QString kLabelIsPosted = QStringLiteral("مرحل");
inline const QString kLabelItemId = QStringLiteral("الصنف");
inline const QString kLabelItemType = QStringLiteral("نوع الصنف");
inline const QString kLabelJobTitle = QStringLiteral("المسمى الوظيفي");
inline const QString kLabelLanguage = QStringLiteral("اللغة");
inline const QString kLabelLastInvoiceDate = QStringLiteral("آخر فاتورة");
inline const QString kLabelLastLogin = QStringLiteral("آخر دخول");
inline const QString kLabelLocation = QStringLiteral("الموقع");
inline const QString kLabelMethod = QStringLiteral("طريقة الدفع");
inline const QString kLabelModule = QStringLiteral("الوحدة");
inline const QString kLabelMustChangePassword = QStringLiteral("تغيير كلمة المرور");
inline const QString kLabelName = QStringLiteral("الاسم");
inline const QString kLabelNationalId = QStringLiteral("رقم الهوية");
inline const QString kLabelNotes = QStringLiteral("ملاحظات");
inline const QString kLabelOriginalInvoiceId = QStringLiteral("الفاتورة الأصلية");
inline const QString kLabelParentId = QStringLiteral("الأب");
inline const QString kLabelPassword = QStringLiteral("كلمة المرور");
inline const QString kLabelPaymentMethod = QStringLiteral("طريقة الدفع");
inline const QString kLabelPaymentMethodId = QStringLiteral("طريقة الدفع");
inline const QString kLabelPermissionId = QStringLiteral("الصلاحية");
inline const QString kLabelPhone = QStringLiteral("الهاتف");
inline const QString kLabelPiecesPerCarton = QStringLiteral("عدد القطع/كرتونة");
inline const QString kLabelPostedAt = QStringLiteral("تاريخ الترحيل");
inline const QString kLabelPostedBy = QStringLiteral("رحله");
inline const QString kLabelPrice = QStringLiteral("السعر");
inline const QString kLabelPurchaseDate = QStringLiteral("تاريخ الشراء");
inline const QString kLabelPurchasePrice = QStringLiteral("سعر الشراء");
inline const QString kLabelPurchaseUnitName = QStringLiteral("وحدة الشراء");
inline const QString kLabelQuantity = QStringLiteral("الكمية");
inline const QString kLabelReference = QStringLiteral("المرجع");
inline const QString kLabelRefundBank = QStringLiteral("استرداد بنك");
inline const QString kLabelRefundCash = QStringLiteral("استرداد نقدي");
inline const QString kLabelRefundTotal = QStringLiteral("إجمالي الاسترداد");
inline const QString kLabelReturnNumber = QStringLiteral("رقم المرجع");
inline const QString kLabelRole = QStringLiteral("الدور");
inline const QString kLabelSalary = QStringLiteral("الراتب");
inline const QString kLabelSalePrice = QStringLiteral("سعر البيع");
inline const QString kLabelSalvageValue = QStringLiteral("قيمة خردة");
inline const QString kLabelStartDate = QStringLiteral("من تاريخ");
inline const QString kLabelStatus = QStringLiteral("الحالة");
inline const QString kLabelStoreId = QStringLiteral("المخزن");
inline const QString kLabelSubtotal = QStringLiteral("الإجمالي قبل الخصم");
inline const QString kLabelSupplierId = QStringLiteral("المورد");
inline const QString kLabelTax = QStringLiteral("ضريبة");
inline const QString kLabelTheme = QStringLiteral("الثيم");
inline const QString kLabelTotal = QStringLiteral("الإجمالي");
inline const QString kLabelType = QStringLiteral("النوع");
inline const QString kLabelUpdatedAt = QStringLiteral("آخر تعديل");
inline const QString kLabelUsefulLifeMonths = QStringLiteral("العمر بالأشهر");
inline const QString kLabelUserId = QStringLiteral("المستخدم");
inline const QString kLabelUsername = QStringLiteral("اسم المستخدم");
inline const QString kLabelVoucherNo = QStringLiteral("رقم السند النصي");
inline const QString kLabelVoucherNumber = QStringLiteral("رقم السند");
inline const QString kLabelVoucherType = QStringLiteral("نوع السند");
inline const QString kLabelWalletNumber = QStringLiteral("محفظة");

// payments names its ledger account and its amount in its own words.
inline const QString kPaymentsLabelAccountId = QStringLiteral("الحساب المالي");
inline const QString kPaymentsLabelAmount = QStringLiteral("المبلغ");

// --- Generic repository ---

inline const QString kInternalTablesVendorOnly =
    QStringLiteral("إدارة الشركات والسنوات المالية متاحة لشركة WEXA فقط");
inline const QString kGeneratedRecord =
    QStringLiteral("هذا السجل محاسبي مولّد تلقائياً ولا يجوز تعديله مباشرة");
// Followed by the table's Arabic title and ")".
inline const QString kNoPermissionPrefix = QStringLiteral("لا توجد صلاحية لتنفيذ هذه العملية (");
// Our own refusals: a row of a table that posts or holds balances given to
// another company or fiscal year, a party outside the company, a bad date.
inline const QString kOtherCompanyOrYear =
    QStringLiteral("لا يمكن الحفظ في شركة أو سنة مالية غير الشركة والسنة الحاليتين");
inline const QString kPartyOutsideCompany =
    QStringLiteral("الجهة المحددة غير موجودة ضمن الشركة الحالية");
inline const QString kInvalidDatePrefix =
    QStringLiteral("التاريخ غير صحيح، استخدم الصيغة YYYY-MM-DD: ");
inline const QString kOtherBranchRow =
    QStringLiteral("السجل يتبع فرعاً آخر ولا يمكن تعديله من الفرع الحالي");
// Changing or deleting by id a row that the current company or fiscal year
// does not hold (it is not in any list the user sees).
inline const QString kOtherCompanyRow =
    QStringLiteral("السجل يتبع شركة أو سنة مالية أخرى ولا يمكن تعديله من الشركة والسنة الحاليتين");
// Changing or deleting by id a row that is not there (deleted meanwhile).
inline const QString kRecordNotFound =
    QStringLiteral("السجل غير موجود؛ ربما حُذف من نافذة أخرى، ولم يُحفظ شيء.");
inline const QString kAccountUsedInJournal =
    QStringLiteral("لا يمكن حذف حساب مستخدم في قيود محاسبية");
inline const QString kAccountTypeUsedInJournal = QStringLiteral(
    "لا يمكن تغيير طبيعة حساب مستخدم في قيود محاسبية؛ يمكن تعديل الاسم أو الكود فقط");
// Deleting a customer, supplier, employee or item that documents still name.
inline const QString kReferencedByDocuments =
    QStringLiteral("لا يمكن حذف هذا السجل لأن مستندات محفوظة تشير إليه.");
inline const QString kPostedDocument = QStringLiteral(
    "المستند مرحّل محاسبياً؛ استخدم الإلغاء/العكس المحاسبي بدل التعديل أو الحذف المباشر");
// The phone that marks the counter's walk-in customer.
inline const QString kWalkInPhone = QStringLiteral("__WEXA_WALK_IN__");

// Refusals of our own: tables with their own services, names that are not
// columns, an order that is not a list of columns, and accounts other records
// still point at.
inline const QString kUsersTablesOwnService =
    QStringLiteral("المستخدمون والأدوار والصلاحيات تُدار من شاشة المستخدمين والصلاحيات فقط");
inline const QString kUnknownColumnPrefix = QStringLiteral("حقل غير معروف في هذا الجدول: ");
inline const QString kRepeatedColumnPrefix = QStringLiteral("الحقل مكرر: ");
inline const QString kInvalidOrder = QStringLiteral("ترتيب القائمة غير صالح");
inline const QString kAccountUsedByPaymentMethod =
    QStringLiteral("لا يمكن حذف حساب مرتبط بطريقة دفع");
inline const QString kAccountUsedByItem = QStringLiteral("لا يمكن حذف حساب مرتبط بصنف");
inline const QString kAccountUsedByParty =
    QStringLiteral("لا يمكن حذف حساب مرتبط بعميل أو مورد أو موظف");
inline const QString kAccountHasChildren = QStringLiteral("لا يمكن حذف حساب له حسابات فرعية");

// The local database reset.
inline const QString kResetAdminOnly = QStringLiteral("هذه العملية متاحة للمدير فقط.");
inline const QString kResetReasonRequired = QStringLiteral("سبب التفريغ مطلوب.");
inline const QString kNoDatabasePath = QStringLiteral("مسار قاعدة البيانات المحلية غير متوفر.");
inline const QString kDatabaseFileMissing = QStringLiteral("ملف قاعدة البيانات المحلية غير موجود.");
inline const QString kBackupFailed =
    QStringLiteral("تعذر إنشاء النسخة الاحتياطية؛ تم إلغاء التفريغ.");
inline const QString kBackupInfoTitle =
    QStringLiteral("Dr. Ostrel Dizaz - Local Database Reset Backup");
inline const QString kBackupInfoScope =
    QStringLiteral("Scope: LOCAL DEVICE ONLY - server/cloud was not modified.");

// A generic write the table's constraints refused.
inline const QString kDuplicateValue = QStringLiteral("هذه القيمة مسجلة من قبل في سجل آخر.");
inline const QString kRequiredValueMissing = QStringLiteral("يجب تعبئة الحقول المطلوبة قبل الحفظ.");
inline const QString kLinkedRecord =
    QStringLiteral("لا يمكن إتمام العملية: السجل مرتبط بسجل آخر غير موجود أو يعتمد عليه.");

}  // namespace wexa::records_text
