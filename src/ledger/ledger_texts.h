#pragma once

#include "support/shared_texts.h"
#include "support/support_texts.h"

#include <QString>

// The names, descriptions and messages of the ledger, exactly as users see them.
// Standard accounts are found by their exact name, so a name is written here
// once and used everywhere: one changed character would make a second account.
namespace wexa::ledger_text {

// Default accounts and the headers they hang under.
inline const QString& kCashAccount = shared_text::kCashAccountName;
inline const QString& kBankAccount = shared_text::kBankAccountName;
inline const QString& kChequesAccount = shared_text::kChequesAccountName;
inline const QString& kInventoryAccount = shared_text::kInventory;
inline const QString kSalesRevenueAccount = QStringLiteral("إيرادات المبيعات");
inline const QString kSalesReturnsAccount = QStringLiteral("مردودات المبيعات");
inline const QString kCostOfSalesAccount = QStringLiteral("تكلفة المبيعات");
inline const QString kVatOutAccount = QStringLiteral("ضريبة القيمة المضافة - مخرجات");
inline const QString kVatInAccount = QStringLiteral("ضريبة القيمة المضافة - مدخلات");
inline const QString kPurchaseExpensesAccount = QStringLiteral("مصاريف مشتريات");
inline const QString kSalariesAccount = QStringLiteral("مصاريف رواتب وأجور");
inline const QString kDiscountAllowedAccount = QStringLiteral("خصومات تسوية ممنوحة");
inline const QString kDiscountEarnedAccount = QStringLiteral("خصومات تسوية مكتسبة");
inline const QString kGeneralPayablesAccount = QStringLiteral("ذمم موردين عامة");
inline const QString kGeneralReceivablesAccount = QStringLiteral("ذمم زبائن عامة");
inline const QString kMiscAccount = QStringLiteral("حسابات متنوعة");
inline const QString kCurrentAssetsHeader = QStringLiteral("أصول متداولة");
inline const QString& kRevenuesHeader = shared_text::kRevenues;
inline const QString kOperatingExpensesHeader = QStringLiteral("مصاريف تشغيلية");
inline const QString kCurrentLiabilitiesHeader = QStringLiteral("خصوم متداولة");
inline const QString kSupplierPayablesHeader = QStringLiteral("ذمم الموردين");
inline const QString kCustomerReceivablesHeader = QStringLiteral("ذمم الزبائن");
inline const QString kEmployeeAdvancesHeader = QStringLiteral("سلف الموظفين");
inline const QString kBanksHeader = QStringLiteral("البنوك");

// Party accounts: prefix + separator + display name.
inline const QString kCustomerAccountPrefix = QStringLiteral("ذمة زبون");
inline const QString kSupplierAccountPrefix = QStringLiteral("ذمة مورد");
inline const QString kEmployeeAccountPrefix = QStringLiteral("ذمة موظف");
inline const QString kPartyAccountSeparator = QStringLiteral(" - ");
inline const QString kMissingNamePrefix = QStringLiteral("#");
// Our own: the account of a second party of the same name carries its id.
inline const QString kSameNameSuffix = QStringLiteral(" #");

// The walk-in customer of unregistered counter sales.
inline const QString kWalkInPhone = QStringLiteral("__WEXA_WALK_IN__");
inline const QString& kWalkInCustomerName = shared_text::kWalkInCustomerName;

// Account lookups and the journal entry writer.
inline const QString kInvalidAccountName = QStringLiteral("اسم الحساب غير صحيح");
inline const QString kInvalidPartyId = QStringLiteral("رقم الجهة غير صحيح");
inline const QString kUnbalancedEntryDebit = QStringLiteral("القيد غير متوازن: المدين ");
inline const QString kUnbalancedEntryCredit = QStringLiteral(" والدائن ");
inline const QString kInvalidLineAccount = QStringLiteral("account_id غير صحيح");
inline const QString kNegativeLineAmount = QStringLiteral("لا يجوز إدخال مدين/دائن بالسالب");

// Entry descriptions; each is followed by a document id or number.
inline const QString kSaleEntryPrefix = QStringLiteral("قيد فاتورة بيع #");
inline const QString kSalePaymentEntryPrefix = QStringLiteral("تحصيل فاتورة بيع #");
inline const QString kSaleCostEntryPrefix = QStringLiteral("تكلفة بضاعة مباعة لفاتورة #");
inline const QString kPurchaseEntryPrefix = QStringLiteral("قيد فاتورة شراء #");
inline const QString kPurchasePaymentEntryPrefix = QStringLiteral("سداد فاتورة شراء #");
inline const QString& kSalesReturnEntryPrefix = shared_text::kSalesReturnEntryPrefix;
inline const QString& kReturnOriginalInvoiceOpen = shared_text::kReturnOriginalInvoiceOpen;
inline const QString kReturnOriginalInvoiceClose = QStringLiteral(")");
inline const QString& kSalesReturnRefundEntryPrefix = shared_text::kSalesReturnRefundEntryPrefix;
inline const QString& kSalesReturnCostEntryPrefix = shared_text::kSalesReturnCostEntryPrefix;
inline const QString& kPurchaseReturnEntryPrefix = shared_text::kPurchaseReturnEntryPrefix;
inline const QString& kPurchaseReturnRefundEntryPrefix =
    shared_text::kPurchaseReturnRefundEntryPrefix;
inline const QString kReceiptVoucherPrefix = QStringLiteral("سند قبض #");
inline const QString kPaymentVoucherPrefix = QStringLiteral("سند صرف #");
inline const QString kExpenseVoucherPrefix = QStringLiteral("سند مصروف #");
inline const QString kAssetEntryPrefix = QStringLiteral("شراء أصل #");

// Checks of the posting rules.
inline const QString& kCashAccountLabel = shared_text::kCashFund;
inline const QString& kBankAccountLabel = shared_text::kBankAccount;
inline const QString& kNotOfCurrentCompany = shared_text::kNotOfCurrentCompany;
inline const QString kSaleNegativeValues =
    QStringLiteral("قيم فاتورة البيع وتكلفة البضاعة لا يمكن أن تكون سالبة");
inline const QString kSaleDiscountTooLarge =
    QStringLiteral("خصم فاتورة البيع لا يمكن أن يتجاوز إجمالي الأصناف");
inline const QString kSalePaidTooMuch =
    QStringLiteral("المدفوع في فاتورة البيع لا يمكن أن يتجاوز صافي الفاتورة");
inline const QString kPurchaseNegativeValues =
    QStringLiteral("قيم فاتورة الشراء لا يمكن أن تكون سالبة");
inline const QString kPurchaseDiscountTooLarge =
    QStringLiteral("خصم فاتورة الشراء لا يمكن أن يتجاوز إجمالي الأصناف");
inline const QString kPurchasePaidTooMuch =
    QStringLiteral("المدفوع في فاتورة الشراء لا يمكن أن يتجاوز صافي الفاتورة");
inline const QString kVoucherTotalMismatch =
    QStringLiteral("إجمالي السند يجب أن يساوي المدفوع نقدي/بنكي + خصم التسوية");
inline const QString& kVoucherDiscountNotAllowed = shared_text::kVoucherDiscountNotAllowed;
inline const QString kInvalidExpenseAccount = QStringLiteral("حساب المصروف غير صحيح");
inline const QString kExpenseTotalNotPositive =
    QStringLiteral("إجمالي سند المصروف يجب أن يكون أكبر من صفر");
inline const QString kExpenseTaxOutOfRange =
    QStringLiteral("ضريبة سند المصروف يجب أن تكون بين صفر والإجمالي");
inline const QString kExpensePaymentsNegative =
    QStringLiteral("دفعات سند المصروف لا يمكن أن تكون سالبة");
inline const QString kExpensePaidTooMuch =
    QStringLiteral("المدفوع نقدي + بنك في سند المصروف لا يمكن أن يتجاوز الإجمالي");
inline const QString kInvalidAssetAccount = QStringLiteral("حساب الأصل غير صحيح");
inline const QString kAssetCostNotPositive = QStringLiteral("تكلفة الأصل يجب أن تكون أكبر من صفر");
inline const QString kAssetNegativeValues =
    QStringLiteral("قيم الأصل والدفعات لا يمكن أن تكون سالبة");
inline const QString kAssetTotalMismatch =
    QStringLiteral("إجمالي الأصل يجب أن يساوي التكلفة + الضريبة");
inline const QString kAssetPaymentsExceedTotal =
    QStringLiteral("توزيع سداد الأصل يتجاوز إجمالي الأصل");
inline const QString kAssetPaymentsShortOfTotal =
    QStringLiteral("توزيع سداد الأصل لا يساوي إجمالي الأصل");
// Our own refusals: a receipt or payment that would be saved without an entry.
inline const QString kVoucherZeroValue = QStringLiteral("قيمة السند يجب أن تكون أكبر من صفر");
inline const QString kInvalidVoucherAccount = QStringLiteral("الحساب المقابل للسند غير صحيح");
// Our own refusal: an amount that is not a number, or beyond any pharmacy's
// figures, which the books could not hold.
inline const QString kAmountOutOfRange = support_text::kAmountBeyondBound;

// Catch-up posting: a failure names its document, e.g. "فاتورة بيع #12: ".
inline const QString& kCatchUpSalesInvoice = shared_text::kSalesInvoiceNumberPrefix;
inline const QString& kCatchUpPurchaseInvoice = shared_text::kPurchaseInvoiceNumberPrefix;
inline const QString kCatchUpVoucher = QStringLiteral("سند #");
inline const QString& kCatchUpExpenseVoucher = kExpenseVoucherPrefix;
inline const QString kCatchUpAsset = QStringLiteral("أصل #");
inline const QString kCatchUpSeparator = QStringLiteral(": ");

// Payment methods and bank accounts.
inline const QString& kCashboxMethodName = shared_text::kCashbox;
inline const QString kDefaultBankMethodName = QStringLiteral("الحساب البنكي الافتراضي");
inline const QString kNoCashbox = QStringLiteral("تعذر تحديد صندوق النقدية");
inline const QString& kActorMismatch = shared_text::kActorMismatch;
inline const QString& kNoBankPermission = shared_text::kNoBankPermission;
inline const QString kBankNameRequired = QStringLiteral("اسم الحساب البنكي مطلوب");
inline const QString kBankExists = QStringLiteral("الحساب البنكي موجود مسبقًا");
// Our own refusal: a bank may only reuse an ordinary asset account of its name.
inline const QString kBankNameTaken =
    QStringLiteral("يوجد حساب بهذا الاسم لا يصلح حسابًا بنكيًا؛ اختر اسمًا آخر للحساب البنكي");

// Words of the opening setup and the owner's movements alike.
inline const QString kOwnersEquityHeader = QStringLiteral("حقوق الملكية");
inline const QString kDateFormRefusal = QStringLiteral("التاريخ يجب أن يكون بصيغة YYYY-MM-DD");

}  // namespace wexa::ledger_text
