#pragma once

#include <QString>

// The words that several layers show, each written once: the lower layers' and the
// screens' texts headers name them again under the names their callers use.
namespace wexa::shared_text {

// The units of a medicine card.
inline const QString kPieceUnit = QStringLiteral("قطعة");
inline const QString kPillUnit = QStringLiteral("حبة");
inline const QString kStripUnit = QStringLiteral("شريط");
inline const QString kBoxUnit = QStringLiteral("علبة");

// Users, roles and permissions.
inline const QString kSystemAdministrator = QStringLiteral("مدير النظام");
inline const QString kActorMismatch =
    QStringLiteral("هوية منفذ العملية لا تطابق جلسة المستخدم الحالية");
inline const QString kNoPermissionToManageUsers =
    QStringLiteral("لا توجد صلاحية لإدارة المستخدمين");
inline const QString kCannotDeleteCurrentUser = QStringLiteral("لا يمكن حذف المستخدم الحالي");
inline const QString kUsernameRequired = QStringLiteral("اسم المستخدم مطلوب");
inline const QString kAddPartner = QStringLiteral("إضافة شريك");
inline const QString kDayClose = QStringLiteral("إقفال اليوم");
inline const QString kManageUsers = QStringLiteral("إدارة المستخدمين والصلاحيات");

// The records by name, their fields, and the columns and titles that show them.
inline const QString kChartOfAccounts = QStringLiteral("شجرة الحسابات");
inline const QString kDepreciationLines = QStringLiteral("سطور الإهلاك");
inline const QString kAssets = QStringLiteral("الأصول");
inline const QString kCustomers = QStringLiteral("الزبائن");
inline const QString kEmployees = QStringLiteral("الموظفين");
inline const QString kExpenses = QStringLiteral("المصاريف");
inline const QString kInventoryMovements = QStringLiteral("حركات المخزون");
inline const QString kMedicinesAndProducts = QStringLiteral("الأدوية والمنتجات");
inline const QString kJournalBatches = QStringLiteral("دفعات القيود");
inline const QString kMedicinePurchases = QStringLiteral("مشتريات الأدوية");
inline const QString kPointOfSale = QStringLiteral("نقطة البيع");
inline const QString kPackages = QStringLiteral("الباقات");
inline const QString kStores = QStringLiteral("المخازن");
inline const QString kSuppliers = QStringLiteral("الموردين");
inline const QString kVouchers = QStringLiteral("السندات");
inline const QString kAccount = QStringLiteral("الحساب");
inline const QString kBalance = QStringLiteral("الرصيد");
inline const QString kBankShort = QStringLiteral("بنك");
inline const QString kBankAccountWord = QStringLiteral("حساب بنكي");
inline const QString kBankAccount = QStringLiteral("الحساب البنكي");
inline const QString kBarcode = QStringLiteral("الباركود");
inline const QString kCash = QStringLiteral("نقدي");
inline const QString kCashFund = QStringLiteral("صندوق النقدية");
inline const QString kCode = QStringLiteral("الكود");
inline const QString kCost = QStringLiteral("التكلفة");
inline const QString kCredit = QStringLiteral("دائن");
inline const QString kCurrentCompany = QStringLiteral("الشركة الحالية");
inline const QString kCurrentGroup = QStringLiteral("المجموعة الحالية");
inline const QString kCustomer = QStringLiteral("الزبون");
inline const QString kDate = QStringLiteral("التاريخ");
inline const QString kDebit = QStringLiteral("مدين");
inline const QString kDescription = QStringLiteral("الوصف");
inline const QString kDiscountAmount = QStringLiteral("خصم مبلغ");
inline const QString kDiscountPercent = QStringLiteral("خصم %");
inline const QString kParty = QStringLiteral("الجهة");
inline const QString kPartyType = QStringLiteral("نوع الجهة");
inline const QString kFullName = QStringLiteral("الاسم الكامل");
inline const QString kInvoiceNumber = QStringLiteral("رقم الفاتورة");
inline const QString kPosted = QStringLiteral("مرحل");
inline const QString kItem = QStringLiteral("الصنف");
inline const QString kLanguage = QStringLiteral("اللغة");
inline const QString kLastLogin = QStringLiteral("آخر دخول");
inline const QString kPaymentMethod = QStringLiteral("طريقة الدفع");
inline const QString kUnit = QStringLiteral("الوحدة");
inline const QString kChangePassword = QStringLiteral("تغيير كلمة المرور");
inline const QString kName = QStringLiteral("الاسم");
inline const QString kNationalId = QStringLiteral("رقم الهوية");
inline const QString kNotes = QStringLiteral("ملاحظات");
inline const QString kPassword = QStringLiteral("كلمة المرور");
inline const QString kPermission = QStringLiteral("الصلاحية");
inline const QString kPhone = QStringLiteral("الهاتف");
inline const QString kPrice = QStringLiteral("السعر");
inline const QString kPurchasePrice = QStringLiteral("سعر الشراء");
inline const QString kPurchaseUnit = QStringLiteral("وحدة الشراء");
inline const QString kQuantity = QStringLiteral("الكمية");
inline const QString kReference = QStringLiteral("المرجع");
inline const QString kReferenceNumber = QStringLiteral("رقم المرجع");
inline const QString kRole = QStringLiteral("الدور");
inline const QString kSalePrice = QStringLiteral("سعر البيع");
inline const QString kStatus = QStringLiteral("الحالة");
inline const QString kStore = QStringLiteral("المخزن");
inline const QString kSupplier = QStringLiteral("المورد");
inline const QString kTax = QStringLiteral("ضريبة");
inline const QString kTheme = QStringLiteral("الثيم");
inline const QString kTotal = QStringLiteral("الإجمالي");
inline const QString kType = QStringLiteral("النوع");
inline const QString kUsername = QStringLiteral("اسم المستخدم");
inline const QString kVoucherType = QStringLiteral("نوع السند");
inline const QString kAmount = QStringLiteral("المبلغ");

// Customers' payments and the notice of a new sale.
inline const QString kUnknownCustomer = QStringLiteral("حساب الزبون غير معروف");
inline const QString kAmountNotPositive = QStringLiteral("المبلغ يجب أن يكون أكبر من صفر");
inline const QString kSaleNotificationTitle = QStringLiteral("فاتورة بيع جديدة");
inline const QString kSaleNotificationNumber = QStringLiteral("تم تسجيل فاتورة بيع رقم ");
inline const QString kValueInfix = QStringLiteral(" بقيمة ");
inline const QString kSaleNotificationPaid = QStringLiteral(". المدفوع ");
inline const QString kSaleNotificationDue = QStringLiteral(" والمتبقي على الحساب ");

// Accounts, entries, vouchers and the accounting audit.
inline const QString kTotalDebit = QStringLiteral("إجمالي المدين");
inline const QString kTotalCredit = QStringLiteral("إجمالي الدائن");
inline const QString kTrialBalanceDifference = QStringLiteral("فرق ميزان المراجعة");
inline const QString kCashBoxBalance = QStringLiteral("رصيد الصندوق النقدي");
inline const QString kBankBalances = QStringLiteral("إجمالي أرصدة البنوك");
inline const QString kTotalLiquidity = QStringLiteral("إجمالي السيولة");
inline const QString kNetSales = QStringLiteral("صافي المبيعات");
inline const QString kPartnersNetEquity = QStringLiteral("صافي حقوق الشركاء");
inline const QString kCashColloquial = QStringLiteral("كاش");
inline const QString kBank = QStringLiteral("بنكي");
inline const QString kThereArePrefix = QStringLiteral("يوجد ");
inline const QString kToInfix = QStringLiteral(" إلى ");
inline const QString kCashAccountName = QStringLiteral("الصندوق");
inline const QString kBankAccountName = QStringLiteral("البنك");
inline const QString kChequesAccountName = QStringLiteral("شيكات تحت التحصيل");
inline const QString kInventory = QStringLiteral("المخزون");
inline const QString kRevenues = QStringLiteral("الإيرادات");
inline const QString kWalkInCustomerName = QStringLiteral("زبون عادي / غير مسجل");
inline const QString kSalesReturnEntryPrefix = QStringLiteral("مردود مبيعات #");
inline const QString kReturnOriginalInvoiceOpen = QStringLiteral(" (فاتورة مرجع ");
inline const QString kSalesReturnRefundEntryPrefix = QStringLiteral("صرف فاتورة مرجع #");
inline const QString kSalesReturnCostEntryPrefix = QStringLiteral("عكس تكلفة مردود مبيعات #");
inline const QString kPurchaseReturnEntryPrefix = QStringLiteral("مرتجع شراء #");
inline const QString kPurchaseReturnRefundEntryPrefix = QStringLiteral("ريفاند مرتجع شراء #");
inline const QString kNotOfCurrentCompany = QStringLiteral(" غير تابع للشركة الحالية");
inline const QString kVoucherDiscountNotAllowed =
    QStringLiteral("خصم التسوية مسموح فقط عند قبض ذمة زبون أو سداد ذمة مورد");
inline const QString kSalesInvoiceNumberPrefix = QStringLiteral("فاتورة بيع #");
inline const QString kPurchaseInvoiceNumberPrefix = QStringLiteral("فاتورة شراء #");
inline const QString kCashbox = QStringLiteral("الصندوق النقدي");
inline const QString kNoBankPermission = QStringLiteral("لا توجد صلاحية لإضافة حساب بنكي");
inline const QString kOwnerFunding = QStringLiteral("جاري المالك / تمويل التأسيس");
inline const QString kUnitWord = QStringLiteral("وحدة");
inline const QString kChooseBank = QStringLiteral("اختر الحساب البنكي");
inline const QString kChooseOpeningItem = QStringLiteral("اختر الصنف للمخزون الافتتاحي");

// Invoices, returns and how they were paid.
inline const QString kChooseReceivingBank = QStringLiteral("اختر الحساب البنكي الذي استلم الدفعة");
inline const QString kCustomerPhoneNote = QStringLiteral("جوال الزبون: ");
inline const QString kTransferReferenceNote = QStringLiteral("مرجع التحويل: ");
inline const QString kChoosePayingBank = QStringLiteral("اختر الحساب البنكي الذي خرجت منه الدفعة");
inline const QString kMatchingNotesNote = QStringLiteral("ملاحظات المطابقة: ");
inline const QString kNoSalesReturnItems = QStringLiteral("لا يوجد أصناف في فاتورة المرجع");

// The item catalogue.
inline const QString kBarcodeWord = QStringLiteral("باركود");

// The reports' columns and buttons.
inline const QString kAll = QStringLiteral("الكل");
inline const QString kParticulars = QStringLiteral("البيان");
inline const QString kRefresh = QStringLiteral("تحديث");
inline const QString kInvoiceCount = QStringLiteral("عدد الفواتير");
inline const QString kOnAccount = QStringLiteral("على الحساب");
inline const QString kDocumentCount = QStringLiteral("عدد المستندات");
inline const QString kPayOut = QStringLiteral("صرف");
inline const QString kCancel = QStringLiteral("إلغاء");
inline const QString kApply = QStringLiteral("اعتماد");
inline const QString kCsvPeriod = QStringLiteral("الفترة,");
inline const QString kCsvTo = QStringLiteral(",إلى,");

}  // namespace wexa::shared_text
