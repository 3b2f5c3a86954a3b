/*
 * Holds Arabic wording under one constant per text, grouped by subject from medicine units to the
 * accounting audit. Nothing is computed here. Some texts are whole labels or messages; others are
 * fragments with a space, colon, comma or '#' at the edge, meant to be joined to a value, so
 * trimming them would run words together. Several constants differ by no more than the definite
 * article or one word, so check the wording as well as the name before picking one. The
 * definitions carry WEXA_TEXT_FIRST, and a new text should follow suit.
 */
#include "support/shared_texts.h"

#include "support/texts_first.h"

namespace wexa::shared_text {

// The units of a medicine card.
WEXA_TEXT_FIRST const QString kPieceUnit = QStringLiteral("قطعة");
WEXA_TEXT_FIRST const QString kPillUnit = QStringLiteral("حبة");
WEXA_TEXT_FIRST const QString kStripUnit = QStringLiteral("شريط");
WEXA_TEXT_FIRST const QString kBoxUnit = QStringLiteral("علبة");
// The bare word "unit"; kUnit is the same word with the article, "the unit", so swapping them
// breaks the grammar of a sentence or label.
WEXA_TEXT_FIRST const QString kUnitWord = QStringLiteral("وحدة");

// The other purchase units an item card may name.
WEXA_TEXT_FIRST const QString kCartonUnit = QStringLiteral("كرتونة");
WEXA_TEXT_FIRST const QString kBottleUnit = QStringLiteral("زجاجة");
WEXA_TEXT_FIRST const QString kTubeUnit = QStringLiteral("أنبوب");

// Users, roles and permissions.
WEXA_TEXT_FIRST const QString kSystemAdministrator = QStringLiteral("مدير النظام");
// Says that the identity of whoever carries out the operation does not match the current user's
// session. It is a complete sentence with no place for a name.
WEXA_TEXT_FIRST const QString kActorMismatch =
    QStringLiteral("هوية منفذ العملية لا تطابق جلسة المستخدم الحالية");
WEXA_TEXT_FIRST const QString kNoPermissionToManageUsers =
    QStringLiteral("لا توجد صلاحية لإدارة المستخدمين");
// Speaks of the current user alone, so it does not fit a refusal to delete somebody else.
WEXA_TEXT_FIRST const QString kCannotDeleteCurrentUser =
    QStringLiteral("لا يمكن حذف المستخدم الحالي");
// Repeats the words of kUsername inside its own literal; renaming that label means editing both.
WEXA_TEXT_FIRST const QString kUsernameRequired = QStringLiteral("اسم المستخدم مطلوب");
// Names users and permissions together, while kNoPermissionToManageUsers mentions users only.
WEXA_TEXT_FIRST const QString kManageUsers = QStringLiteral("إدارة المستخدمين والصلاحيات");
WEXA_TEXT_FIRST const QString kFullName = QStringLiteral("الاسم الكامل");
WEXA_TEXT_FIRST const QString kLastLogin = QStringLiteral("آخر دخول");
WEXA_TEXT_FIRST const QString kChangePassword = QStringLiteral("تغيير كلمة المرور");
WEXA_TEXT_FIRST const QString kNationalId = QStringLiteral("رقم الهوية");
WEXA_TEXT_FIRST const QString kPassword = QStringLiteral("كلمة المرور");
WEXA_TEXT_FIRST const QString kPermission = QStringLiteral("الصلاحية");
WEXA_TEXT_FIRST const QString kRole = QStringLiteral("الدور");
WEXA_TEXT_FIRST const QString kUsername = QStringLiteral("اسم المستخدم");

// The pages and the records they list.
WEXA_TEXT_FIRST const QString kAddPartner = QStringLiteral("إضافة شريك");
WEXA_TEXT_FIRST const QString kDayClose = QStringLiteral("إقفال اليوم");
WEXA_TEXT_FIRST const QString kChartOfAccounts = QStringLiteral("شجرة الحسابات");
WEXA_TEXT_FIRST const QString kDepreciationLines = QStringLiteral("سطور الإهلاك");
WEXA_TEXT_FIRST const QString kAssets = QStringLiteral("الأصول");
WEXA_TEXT_FIRST const QString kCustomers = QStringLiteral("الزبائن");
// Ends in the oblique plural, as kSuppliers does; a comparison with the nominative spelling would
// fail.
WEXA_TEXT_FIRST const QString kEmployees = QStringLiteral("الموظفين");
WEXA_TEXT_FIRST const QString kExpenses = QStringLiteral("المصاريف");
WEXA_TEXT_FIRST const QString kInventoryMovements = QStringLiteral("حركات المخزون");
WEXA_TEXT_FIRST const QString kMedicinesAndProducts = QStringLiteral("الأدوية والمنتجات");
WEXA_TEXT_FIRST const QString kJournalBatches = QStringLiteral("دفعات القيود");
WEXA_TEXT_FIRST const QString kMedicinePurchases = QStringLiteral("مشتريات الأدوية");
WEXA_TEXT_FIRST const QString kPointOfSale = QStringLiteral("نقطة البيع");
WEXA_TEXT_FIRST const QString kPackages = QStringLiteral("الباقات");
WEXA_TEXT_FIRST const QString kStores = QStringLiteral("المخازن");
WEXA_TEXT_FIRST const QString kSuppliers = QStringLiteral("الموردين");
WEXA_TEXT_FIRST const QString kVouchers = QStringLiteral("السندات");

// Fields and the columns that show them.
WEXA_TEXT_FIRST const QString kAccount = QStringLiteral("الحساب");
WEXA_TEXT_FIRST const QString kBalance = QStringLiteral("الرصيد");
WEXA_TEXT_FIRST const QString kBarcode = QStringLiteral("الباركود");
WEXA_TEXT_FIRST const QString kCode = QStringLiteral("الكود");
WEXA_TEXT_FIRST const QString kCost = QStringLiteral("التكلفة");
// "Credit", the counterpart of kDebit. The two Arabic words look alike, and exchanging them would
// reverse the meaning of the columns.
WEXA_TEXT_FIRST const QString kCredit = QStringLiteral("دائن");
WEXA_TEXT_FIRST const QString kCurrentCompany = QStringLiteral("الشركة الحالية");
WEXA_TEXT_FIRST const QString kCurrentGroup = QStringLiteral("المجموعة الحالية");
WEXA_TEXT_FIRST const QString kCustomer = QStringLiteral("الزبون");
WEXA_TEXT_FIRST const QString kDate = QStringLiteral("التاريخ");
WEXA_TEXT_FIRST const QString kDebit = QStringLiteral("مدين");
WEXA_TEXT_FIRST const QString kDescription = QStringLiteral("الوصف");
WEXA_TEXT_FIRST const QString kDiscountAmount = QStringLiteral("خصم مبلغ");
// QString::arg leaves this '%' alone because no digit follows it; joining a digit straight after
// it would create a place marker.
WEXA_TEXT_FIRST const QString kDiscountPercent = QStringLiteral("خصم %");
WEXA_TEXT_FIRST const QString kParty = QStringLiteral("الجهة");
WEXA_TEXT_FIRST const QString kPartyType = QStringLiteral("نوع الجهة");
WEXA_TEXT_FIRST const QString kInvoiceNumber = QStringLiteral("رقم الفاتورة");
WEXA_TEXT_FIRST const QString kPosted = QStringLiteral("مرحل");
WEXA_TEXT_FIRST const QString kItem = QStringLiteral("الصنف");
WEXA_TEXT_FIRST const QString kLanguage = QStringLiteral("اللغة");
WEXA_TEXT_FIRST const QString kPaymentMethod = QStringLiteral("طريقة الدفع");
WEXA_TEXT_FIRST const QString kUnit = QStringLiteral("الوحدة");
WEXA_TEXT_FIRST const QString kName = QStringLiteral("الاسم");
WEXA_TEXT_FIRST const QString kNotes = QStringLiteral("ملاحظات");
WEXA_TEXT_FIRST const QString kPhone = QStringLiteral("الهاتف");
WEXA_TEXT_FIRST const QString kPrice = QStringLiteral("السعر");
WEXA_TEXT_FIRST const QString kPurchasePrice = QStringLiteral("سعر الشراء");
WEXA_TEXT_FIRST const QString kPurchaseUnit = QStringLiteral("وحدة الشراء");
WEXA_TEXT_FIRST const QString kQuantity = QStringLiteral("الكمية");
WEXA_TEXT_FIRST const QString kReference = QStringLiteral("المرجع");
WEXA_TEXT_FIRST const QString kReferenceNumber = QStringLiteral("رقم المرجع");
WEXA_TEXT_FIRST const QString kSalePrice = QStringLiteral("سعر البيع");
WEXA_TEXT_FIRST const QString kStatus = QStringLiteral("الحالة");
// "The store", singular; kStores is the plural.
WEXA_TEXT_FIRST const QString kStore = QStringLiteral("المخزن");
WEXA_TEXT_FIRST const QString kSupplier = QStringLiteral("المورد");
WEXA_TEXT_FIRST const QString kTax = QStringLiteral("ضريبة");
WEXA_TEXT_FIRST const QString kTheme = QStringLiteral("الثيم");
WEXA_TEXT_FIRST const QString kTotal = QStringLiteral("الإجمالي");
WEXA_TEXT_FIRST const QString kType = QStringLiteral("النوع");
WEXA_TEXT_FIRST const QString kVoucherType = QStringLiteral("نوع السند");
WEXA_TEXT_FIRST const QString kAmount = QStringLiteral("المبلغ");
// "Barcode" without the article, for use inside a phrase; kBarcode reads "the barcode".
WEXA_TEXT_FIRST const QString kBarcodeWord = QStringLiteral("باركود");
WEXA_TEXT_FIRST const QString kAll = QStringLiteral("الكل");
// The statement of what an entry is about, a different word from kDescription, so the two are not
// interchangeable in a heading.
WEXA_TEXT_FIRST const QString kParticulars = QStringLiteral("البيان");
WEXA_TEXT_FIRST const QString kInvoiceCount = QStringLiteral("عدد الفواتير");
WEXA_TEXT_FIRST const QString kDocumentCount = QStringLiteral("عدد المستندات");

// Cash, banks and how a sum was paid.
WEXA_TEXT_FIRST const QString kBankShort = QStringLiteral("بنك");
// "A bank account", indefinite; kBankAccount is "the bank account".
WEXA_TEXT_FIRST const QString kBankAccountWord = QStringLiteral("حساب بنكي");
WEXA_TEXT_FIRST const QString kBankAccount = QStringLiteral("الحساب البنكي");
WEXA_TEXT_FIRST const QString kCashMethod = QStringLiteral("نقدي");
WEXA_TEXT_FIRST const QString kCashFundName = QStringLiteral("صندوق النقدية");
// The loanword for cash. It does not equal kCashMethod, so code that recognises a method by its
// text has to test for each.
WEXA_TEXT_FIRST const QString kCashMethodSpoken = QStringLiteral("كاش");
// The adjective "by bank", matching kCashMethod in form. kBankShort is the noun "bank" and
// kBankAccountName is "the bank".
WEXA_TEXT_FIRST const QString kBank = QStringLiteral("بنكي");
WEXA_TEXT_FIRST const QString kCashBoxShortName = QStringLiteral("الصندوق");
WEXA_TEXT_FIRST const QString kBankAccountName = QStringLiteral("البنك");
WEXA_TEXT_FIRST const QString kChequesAccountName = QStringLiteral("شيكات تحت التحصيل");
// One of three wordings for the cash box, beside kCashFundName and kCashBoxShortName. They are
// different strings, so a lookup by one will not find another.
WEXA_TEXT_FIRST const QString kCashBoxName = QStringLiteral("الصندوق النقدي");
WEXA_TEXT_FIRST const QString kNoBankPermission = QStringLiteral("لا توجد صلاحية لإضافة حساب بنكي");
WEXA_TEXT_FIRST const QString kChooseBank = QStringLiteral("اختر الحساب البنكي");
// For money coming in: asks which bank account received the payment. kChoosePayingBank asks which
// account the payment left, so the direction decides between them.
WEXA_TEXT_FIRST const QString kChooseReceivingBank =
    QStringLiteral("اختر الحساب البنكي الذي استلم الدفعة");
// Ends in a colon and a space, so the phone number is appended directly. kTransferReferenceNote
// and kMatchingNotesNote have the same shape.
WEXA_TEXT_FIRST const QString kCustomerPhoneNote = QStringLiteral("جوال الزبون: ");
WEXA_TEXT_FIRST const QString kTransferReferenceNote = QStringLiteral("مرجع التحويل: ");
WEXA_TEXT_FIRST const QString kChoosePayingBank =
    QStringLiteral("اختر الحساب البنكي الذي خرجت منه الدفعة");
WEXA_TEXT_FIRST const QString kMatchingNotesNote = QStringLiteral("ملاحظات المطابقة: ");
WEXA_TEXT_FIRST const QString kOnAccount = QStringLiteral("على الحساب");
WEXA_TEXT_FIRST const QString kPayOut = QStringLiteral("صرف");

// Customers' payments and the notice of a new sale.
WEXA_TEXT_FIRST const QString kUnknownCustomer = QStringLiteral("حساب الزبون غير معروف");
// The wording demands more than zero, so it suits a check that refuses zero as well as negative
// amounts.
WEXA_TEXT_FIRST const QString kAmountNotPositive = QStringLiteral("المبلغ يجب أن يكون أكبر من صفر");
WEXA_TEXT_FIRST const QString kSaleNotificationTitle = QStringLiteral("فاتورة بيع جديدة");
// Opens a sentence whose pieces read in this order: number, kValueInfix, total,
// kSaleNotificationPaid, paid, kSaleNotificationDue, remainder. For invoice 15 that gives "sale
// invoice no. 15 recorded worth 100.00. Paid 60.00 and left on account 40.00".
WEXA_TEXT_FIRST const QString kSaleNotificationNumber = QStringLiteral("تم تسجيل فاتورة بيع رقم ");
WEXA_TEXT_FIRST const QString kValueInfix = QStringLiteral(" بقيمة ");
// Starts with the full stop that closes the part before it, so the joined text needs no other.
WEXA_TEXT_FIRST const QString kSaleNotificationPaid = QStringLiteral(". المدفوع ");
WEXA_TEXT_FIRST const QString kSaleNotificationDue = QStringLiteral(" والمتبقي على الحساب ");

// Invoices and returns.
WEXA_TEXT_FIRST const QString kWalkInCustomerName = QStringLiteral("زبون عادي / غير مسجل");
// The number follows the '#' with no space, as in "#7".
WEXA_TEXT_FIRST const QString kSalesReturnEntryPrefix = QStringLiteral("مردود مبيعات #");
// Opens a bracket that it does not close; whoever appends the original invoice's number must add
// the ")".
WEXA_TEXT_FIRST const QString kReturnOriginalInvoiceOpen = QStringLiteral(" (فاتورة مرجع ");
WEXA_TEXT_FIRST const QString kSalesReturnRefundEntryPrefix = QStringLiteral("صرف فاتورة مرجع #");
// Labels the entry that reverses the cost of a sales return, as distinct from the return itself
// and from the refund paid out.
WEXA_TEXT_FIRST const QString kSalesReturnCostEntryPrefix =
    QStringLiteral("عكس تكلفة مردود مبيعات #");
// Uses another Arabic word for "return" than kSalesReturnEntryPrefix, so one search word will not
// find both kinds.
WEXA_TEXT_FIRST const QString kPurchaseReturnEntryPrefix = QStringLiteral("مرتجع شراء #");
WEXA_TEXT_FIRST const QString kPurchaseReturnRefundEntryPrefix =
    QStringLiteral("ريفاند مرتجع شراء #");
// Marks the number with '#', where kSaleNotificationNumber spells out the word for "number".
WEXA_TEXT_FIRST const QString kSalesInvoiceNumberPrefix = QStringLiteral("فاتورة بيع #");
WEXA_TEXT_FIRST const QString kPurchaseInvoiceNumberPrefix = QStringLiteral("فاتورة شراء #");
WEXA_TEXT_FIRST const QString kNoSalesReturnItems =
    QStringLiteral("لا يوجد أصناف في فاتورة المرجع");

// Buttons and the copies of a report.
WEXA_TEXT_FIRST const QString kRefresh = QStringLiteral("تحديث");
WEXA_TEXT_FIRST const QString kCancel = QStringLiteral("إلغاء");
WEXA_TEXT_FIRST const QString kApply = QStringLiteral("اعتماد");
// The comma is the CSV separator. With kCsvTo between two dates the row has four cells: the period
// label, the first date, "to" and the last date. A further comma in either text would shift the
// cells.
WEXA_TEXT_FIRST const QString kCsvPeriod = QStringLiteral("الفترة,");
WEXA_TEXT_FIRST const QString kCsvTo = QStringLiteral(",إلى,");

// Accounts, entries and the accounting audit.
WEXA_TEXT_FIRST const QString kTotalDebit = QStringLiteral("إجمالي المدين");
WEXA_TEXT_FIRST const QString kTotalCredit = QStringLiteral("إجمالي الدائن");
// The gap between the two sides of the trial balance; kTotalDebit and kTotalCredit name the sides.
WEXA_TEXT_FIRST const QString kTrialBalanceDifference = QStringLiteral("فرق ميزان المراجعة");
WEXA_TEXT_FIRST const QString kCashBoxBalance = QStringLiteral("رصيد الصندوق النقدي");
WEXA_TEXT_FIRST const QString kBankBalances = QStringLiteral("إجمالي أرصدة البنوك");
// "Total liquidity", a wider term than kCashBoxBalance or kBankBalances, which name the cash box
// and the banks separately.
WEXA_TEXT_FIRST const QString kTotalLiquidity = QStringLiteral("إجمالي السيولة");
WEXA_TEXT_FIRST const QString kNetSales = QStringLiteral("صافي المبيعات");
WEXA_TEXT_FIRST const QString kPartnersNetEquity = QStringLiteral("صافي حقوق الشركاء");
WEXA_TEXT_FIRST const QString kThereArePrefix = QStringLiteral("يوجد ");
// Carries a space on both sides, so it joins two values as it is; kCsvTo has the same word between
// commas.
WEXA_TEXT_FIRST const QString kToInfix = QStringLiteral(" إلى ");
WEXA_TEXT_FIRST const QString kInventory = QStringLiteral("المخزون");
WEXA_TEXT_FIRST const QString kRevenues = QStringLiteral("الإيرادات");
// Begins with a space because it follows a noun, and is worded in the masculine, so the noun
// before it should be masculine too.
WEXA_TEXT_FIRST const QString kNotOfCurrentCompany = QStringLiteral(" غير تابع للشركة الحالية");
// Allows a settlement discount in two cases: collecting what a customer owes, or paying what is
// owed to a supplier.
WEXA_TEXT_FIRST const QString kVoucherDiscountNotAllowed =
    QStringLiteral("خصم التسوية مسموح فقط عند قبض ذمة زبون أو سداد ذمة مورد");
// One text holding two terms around a slash, the owner's current account and founding finance; it
// has to be matched whole.
WEXA_TEXT_FIRST const QString kOwnerFunding = QStringLiteral("جاري المالك / تمويل التأسيس");
WEXA_TEXT_FIRST const QString kChooseOpeningItem = QStringLiteral("اختر الصنف للمخزون الافتتاحي");

}  // namespace wexa::shared_text
