#pragma once

#include "support/shared_texts.h"

#include <QString>

// The titles and column labels of the registered business tables, and the
// messages of the generic repository and the local database reset, exactly as
// the users see them.
namespace wexa::records_text {

// Asking the registry for a table it does not hold.
inline const QString kNoElement = QStringLiteral("No element");

// Table titles; a table the screens never list by a title of its own shows its name.
inline const QString& kTitleAccounts = shared_text::kChartOfAccounts;
inline const QString kTitleAppRuntimeState = QStringLiteral("app_runtime_state");
inline const QString kTitleAppSettings = QStringLiteral("إعدادات التطبيق");
inline const QString& kTitleAssetDepreciationLines = shared_text::kDepreciationLines;
inline const QString kTitleAssetDepreciationRuns = QStringLiteral("إهلاك الأصول");
inline const QString& kTitleAssets = shared_text::kAssets;
inline const QString kTitleAuditLog = QStringLiteral("سجل التدقيق");
inline const QString kTitleCompanies = QStringLiteral("الشركات");
inline const QString kTitleCompanyGroups = QStringLiteral("المجموعات");
inline const QString& kTitleCustomers = shared_text::kCustomers;
inline const QString& kTitleDayCloses = shared_text::kDayClose;
inline const QString& kTitleEmployees = shared_text::kEmployees;
inline const QString kTitleEntityAccounts = QStringLiteral("entity_accounts");
inline const QString& kTitleExpenseVouchers = shared_text::kExpenses;
inline const QString kTitleFiscalYears = QStringLiteral("السنوات المالية");
inline const QString& kTitleInventoryMovements = shared_text::kInventoryMovements;
inline const QString& kTitleItems = shared_text::kMedicinesAndProducts;
inline const QString& kTitleJournalBatches = shared_text::kJournalBatches;
inline const QString kTitleJournalEntries = QStringLiteral("القيود اليومية");
inline const QString kTitleJournalLines = QStringLiteral("سطور القيود");
inline const QString kTitleLedgerEntries = QStringLiteral("ledger_entries");
inline const QString kTitleManufacturingRecipes = QStringLiteral("manufacturing_recipes");
inline const QString kTitlePaymentMethods = QStringLiteral("طرق الدفع");
inline const QString kTitlePayments = QStringLiteral("الدفعات");
inline const QString kTitlePermissions = QStringLiteral("الصلاحيات");
inline const QString kTitlePurchaseInvoiceItems = QStringLiteral("أصناف مشتريات الأدوية");
inline const QString& kTitlePurchaseInvoices = shared_text::kMedicinePurchases;
inline const QString kTitlePurchaseReturnItems = QStringLiteral("أصناف مرتجعات الشراء");
inline const QString kTitlePurchaseReturns = QStringLiteral("مرتجعات الشراء");
inline const QString kTitleSalesInvoiceItems = QStringLiteral("أصناف نقطة البيع");
inline const QString& kTitleSalesInvoices = shared_text::kPointOfSale;
inline const QString kTitleSalesPackageItems = QStringLiteral("أصناف الباقات");
inline const QString& kTitleSalesPackages = shared_text::kPackages;
inline const QString kTitleSalesReturnItems = QStringLiteral("أصناف مرتجعات البيع");
inline const QString kTitleSalesReturns = QStringLiteral("مرتجعات البيع");
inline const QString& kTitleStores = shared_text::kStores;
inline const QString& kTitleSuppliers = shared_text::kSuppliers;
inline const QString kTitleUserPermissions = QStringLiteral("صلاحيات المستخدمين");
inline const QString kTitleUserSettings = QStringLiteral("user_settings");
inline const QString kTitleUsers = QStringLiteral("المستخدمون");
inline const QString& kTitleVouchers = shared_text::kVouchers;

// Column labels shared by every table that has the column.
inline const QString kLabelAccountDue = QStringLiteral("آجل");
inline const QString& kLabelAccountId = shared_text::kAccount;
inline const QString kLabelAlternatePhone = QStringLiteral("هاتف آخر");
inline const QString kLabelAssetNumber = QStringLiteral("رقم الأصل");
inline const QString& kLabelBalance = shared_text::kBalance;
inline const QString& kLabelBank = shared_text::kBankShort;
inline const QString& kLabelBankAccount = shared_text::kBankAccountWord;
inline const QString& kLabelBankAccountId = shared_text::kBankAccount;
inline const QString& kLabelBarcode = shared_text::kBarcode;
inline const QString kLabelBatchId = QStringLiteral("دفعة");
inline const QString& kLabelCash = shared_text::kCash;
inline const QString& kLabelCashAccountId = shared_text::kCashFund;
inline const QString kLabelCategory = QStringLiteral("التصنيف");
inline const QString kLabelChequeBankName = QStringLiteral("بنك الشيك");
inline const QString kLabelChequeDueDate = QStringLiteral("استحقاق الشيك");
inline const QString kLabelChequeNo = QStringLiteral("رقم الشيك");
inline const QString kLabelChequeStatus = QStringLiteral("حالة الشيك");
inline const QString kLabelClosedAt = QStringLiteral("تاريخ الإغلاق");
inline const QString kLabelClosedBy = QStringLiteral("أغلق بواسطة");
inline const QString& kLabelCode = shared_text::kCode;
inline const QString kLabelCompanyId = QStringLiteral("الشركة");
inline const QString& kLabelCost = shared_text::kCost;
inline const QString kLabelCreatedAt = QStringLiteral("تاريخ الإنشاء");
inline const QString& kLabelCredit = shared_text::kCredit;
inline const QString kLabelCreditLimit = QStringLiteral("حد الدين");
inline const QString& kLabelCurrentCompanyId = shared_text::kCurrentCompany;
inline const QString kLabelCurrentFiscalYearId = QStringLiteral("السنة الحالية");
inline const QString& kLabelCurrentGroupId = shared_text::kCurrentGroup;
inline const QString& kLabelCustomerId = shared_text::kCustomer;
inline const QString& kLabelDate = shared_text::kDate;
inline const QString& kLabelDebit = shared_text::kDebit;
inline const QString& kLabelDescription = shared_text::kDescription;
inline const QString& kLabelDiscountAmount = shared_text::kDiscountAmount;
inline const QString& kLabelDiscountPercent = shared_text::kDiscountPercent;
inline const QString kLabelDueReduction = QStringLiteral("تخفيض ذمة");
inline const QString kLabelEmail = QStringLiteral("البريد");
inline const QString kLabelEndDate = QStringLiteral("إلى تاريخ");
inline const QString& kLabelEntityId = shared_text::kParty;
inline const QString kLabelEntityName = QStringLiteral("اسم الجهة");
inline const QString& kLabelEntityType = shared_text::kPartyType;
inline const QString kLabelFiscalYearId = QStringLiteral("السنة المالية");
inline const QString& kLabelFullName = shared_text::kFullName;
inline const QString kLabelGroupId = QStringLiteral("المجموعة");
inline const QString kLabelIban = QStringLiteral("IBAN");
inline const QString kLabelId = QStringLiteral("#");
inline const QString& kLabelInvoiceNumber = shared_text::kInvoiceNumber;
inline const QString kLabelIsActive = QStringLiteral("فعال");
inline const QString& kLabelIsPosted = shared_text::kPosted;
inline const QString& kLabelItemId = shared_text::kItem;
inline const QString kLabelItemType = QStringLiteral("نوع الصنف");
inline const QString kLabelJobTitle = QStringLiteral("المسمى الوظيفي");
inline const QString& kLabelLanguage = shared_text::kLanguage;
inline const QString kLabelLastInvoiceDate = QStringLiteral("آخر فاتورة");
inline const QString& kLabelLastLogin = shared_text::kLastLogin;
inline const QString kLabelLocation = QStringLiteral("الموقع");
inline const QString& kLabelMethod = shared_text::kPaymentMethod;
inline const QString& kLabelModule = shared_text::kUnit;
inline const QString& kLabelMustChangePassword = shared_text::kChangePassword;
inline const QString& kLabelName = shared_text::kName;
inline const QString& kLabelNationalId = shared_text::kNationalId;
inline const QString& kLabelNotes = shared_text::kNotes;
inline const QString kLabelOriginalInvoiceId = QStringLiteral("الفاتورة الأصلية");
inline const QString kLabelParentId = QStringLiteral("الأب");
inline const QString& kLabelPassword = shared_text::kPassword;
inline const QString& kLabelPaymentMethod = shared_text::kPaymentMethod;
inline const QString& kLabelPaymentMethodId = shared_text::kPaymentMethod;
inline const QString& kLabelPermissionId = shared_text::kPermission;
inline const QString& kLabelPhone = shared_text::kPhone;
inline const QString kLabelPiecesPerCarton = QStringLiteral("عدد القطع/كرتونة");
inline const QString kLabelPostedAt = QStringLiteral("تاريخ الترحيل");
inline const QString kLabelPostedBy = QStringLiteral("رحله");
inline const QString& kLabelPrice = shared_text::kPrice;
inline const QString kLabelPurchaseDate = QStringLiteral("تاريخ الشراء");
inline const QString& kLabelPurchasePrice = shared_text::kPurchasePrice;
inline const QString& kLabelPurchaseUnitName = shared_text::kPurchaseUnit;
inline const QString& kLabelQuantity = shared_text::kQuantity;
inline const QString& kLabelReference = shared_text::kReference;
inline const QString kLabelRefundBank = QStringLiteral("استرداد بنك");
inline const QString kLabelRefundCash = QStringLiteral("استرداد نقدي");
inline const QString kLabelRefundTotal = QStringLiteral("إجمالي الاسترداد");
inline const QString& kLabelReturnNumber = shared_text::kReferenceNumber;
inline const QString& kLabelRole = shared_text::kRole;
inline const QString kLabelSalary = QStringLiteral("الراتب");
inline const QString& kLabelSalePrice = shared_text::kSalePrice;
inline const QString kLabelSalvageValue = QStringLiteral("قيمة خردة");
inline const QString kLabelStartDate = QStringLiteral("من تاريخ");
inline const QString& kLabelStatus = shared_text::kStatus;
inline const QString& kLabelStoreId = shared_text::kStore;
inline const QString kLabelSubtotal = QStringLiteral("الإجمالي قبل الخصم");
inline const QString& kLabelSupplierId = shared_text::kSupplier;
inline const QString& kLabelTax = shared_text::kTax;
inline const QString& kLabelTheme = shared_text::kTheme;
inline const QString& kLabelTotal = shared_text::kTotal;
inline const QString& kLabelType = shared_text::kType;
inline const QString kLabelUpdatedAt = QStringLiteral("آخر تعديل");
inline const QString kLabelUsefulLifeMonths = QStringLiteral("العمر بالأشهر");
inline const QString kLabelUserId = QStringLiteral("المستخدم");
inline const QString& kLabelUsername = shared_text::kUsername;
inline const QString kLabelVoucherNo = QStringLiteral("رقم السند النصي");
inline const QString kLabelVoucherNumber = QStringLiteral("رقم السند");
inline const QString& kLabelVoucherType = shared_text::kVoucherType;
inline const QString kLabelWalletNumber = QStringLiteral("محفظة");

// payments names its ledger account and its amount in its own words.
inline const QString kPaymentsLabelAccountId = QStringLiteral("الحساب المالي");
inline const QString& kPaymentsLabelAmount = shared_text::kAmount;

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
