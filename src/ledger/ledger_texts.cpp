/*
 * Holds the ledger's fixed Arabic texts: names of accounts and their headers, descriptions of
 * entries, and the messages shown when a document is refused. The posting rules use them in three
 * ways: they append a document number to a prefix, fill the %1 and %2 places of a pattern, or
 * throw a message as a UserError. Some are therefore more than wording, since an account name is
 * also passed on when an account is fetched or created. Each definition carries WEXA_TEXT_FIRST
 * from support/texts_first.h, and a new one should carry it too.
 */
#include "ledger/ledger_texts.h"

#include "support/texts_first.h"

namespace wexa::ledger_text {

WEXA_TEXT_FIRST const QString kSalesRevenueAccount = QStringLiteral("إيرادات المبيعات");
WEXA_TEXT_FIRST const QString kSalesReturnsAccount = QStringLiteral("مردودات المبيعات");
WEXA_TEXT_FIRST const QString kCostOfSalesAccount = QStringLiteral("تكلفة المبيعات");
// The two VAT names differ only in their last word, outputs here and inputs on the next line, so
// take care not to swap them.
WEXA_TEXT_FIRST const QString kVatOutAccount = QStringLiteral("ضريبة القيمة المضافة - مخرجات");
WEXA_TEXT_FIRST const QString kVatInAccount = QStringLiteral("ضريبة القيمة المضافة - مدخلات");
WEXA_TEXT_FIRST const QString kPurchaseExpensesAccount = QStringLiteral("مصاريف مشتريات");
// Salary vouchers pass this name to getOrCreateAccountTx together with kOperatingExpensesHeader.
// Changing the wording means asking for an account of another name than the one existing books
// hold.
WEXA_TEXT_FIRST const QString kSalariesAccount = QStringLiteral("مصاريف رواتب وأجور");
// Allowed means granted by the business and earned means received by it: the first goes with
// customer receipts, the second with supplier payments.
WEXA_TEXT_FIRST const QString kDiscountAllowedAccount = QStringLiteral("خصومات تسوية ممنوحة");
WEXA_TEXT_FIRST const QString kDiscountEarnedAccount = QStringLiteral("خصومات تسوية مكتسبة");
// Close to kSupplierPayablesHeader but not equal to it; the added word for "general" keeps the
// account's name apart from the header's.
WEXA_TEXT_FIRST const QString kGeneralPayablesAccount = QStringLiteral("ذمم موردين عامة");
WEXA_TEXT_FIRST const QString kGeneralReceivablesAccount = QStringLiteral("ذمم زبائن عامة");
WEXA_TEXT_FIRST const QString kMiscAccount = QStringLiteral("حسابات متنوعة");
WEXA_TEXT_FIRST const QString kCurrentAssetsHeader = QStringLiteral("أصول متداولة");
WEXA_TEXT_FIRST const QString kOperatingExpensesHeader = QStringLiteral("مصاريف تشغيلية");
WEXA_TEXT_FIRST const QString kCurrentLiabilitiesHeader = QStringLiteral("خصوم متداولة");
WEXA_TEXT_FIRST const QString kSupplierPayablesHeader = QStringLiteral("ذمم الموردين");
WEXA_TEXT_FIRST const QString kCustomerReceivablesHeader = QStringLiteral("ذمم الزبائن");
WEXA_TEXT_FIRST const QString kEmployeeAdvancesHeader = QStringLiteral("سلف الموظفين");
WEXA_TEXT_FIRST const QString kBanksHeader = QStringLiteral("البنوك");
WEXA_TEXT_FIRST const QString kCustomerAccountPrefix = QStringLiteral("ذمة زبون");
WEXA_TEXT_FIRST const QString kSupplierAccountPrefix = QStringLiteral("ذمة مورد");
WEXA_TEXT_FIRST const QString kEmployeeAccountPrefix = QStringLiteral("ذمة موظف");
WEXA_TEXT_FIRST const QString kPartyAccountName = QStringLiteral("%1 - %2");
WEXA_TEXT_FIRST const QString kMissingNamePrefix = QStringLiteral("#");
WEXA_TEXT_FIRST const QString kSameNameAccount = QStringLiteral("%1 #%2");
// A marker rather than wording: its letters and underscores keep it from equalling any dialled
// number. It must not be translated.
WEXA_TEXT_FIRST const QString kWalkInPhone = QStringLiteral("__WEXA_WALK_IN__");
WEXA_TEXT_FIRST const QString kInvalidAccountName = QStringLiteral("اسم الحساب غير صحيح");
WEXA_TEXT_FIRST const QString kInvalidPartyId = QStringLiteral("رقم الجهة غير صحيح");
// %1 is the debit and %2 the credit, so the arguments must be given in that order.
WEXA_TEXT_FIRST const QString kUnbalancedEntry =
    QStringLiteral("القيد غير متوازن: المدين %1 والدائن %2");
WEXA_TEXT_FIRST const QString kInvalidLineAccount = QStringLiteral("account_id غير صحيح");
WEXA_TEXT_FIRST const QString kNegativeLineAmount =
    QStringLiteral("لا يجوز إدخال مدين/دائن بالسالب");
// The number is appended directly after the sign, so invoice 15 ends in "#15"; a space added at
// the end would show up in the descriptions.
WEXA_TEXT_FIRST const QString kSaleEntryPrefix = QStringLiteral("قيد فاتورة بيع #");
WEXA_TEXT_FIRST const QString kSalePaymentEntryPrefix = QStringLiteral("تحصيل فاتورة بيع #");
WEXA_TEXT_FIRST const QString kSaleCostEntryPrefix = QStringLiteral("تكلفة بضاعة مباعة لفاتورة #");
WEXA_TEXT_FIRST const QString kPurchaseEntryPrefix = QStringLiteral("قيد فاتورة شراء #");
WEXA_TEXT_FIRST const QString kPurchasePaymentEntryPrefix = QStringLiteral("سداد فاتورة شراء #");
WEXA_TEXT_FIRST const QString kReturnOriginalInvoiceClose = QStringLiteral(")");
// This prefix and the next describe a voucher only when the user left its description blank.
WEXA_TEXT_FIRST const QString kReceiptVoucherPrefix = QStringLiteral("سند قبض #");
WEXA_TEXT_FIRST const QString kPaymentVoucherPrefix = QStringLiteral("سند صرف #");
WEXA_TEXT_FIRST const QString kExpenseVoucherPrefix = QStringLiteral("سند مصروف #");
// %1 is the asset's id and %2 its name. Both are filled by one arg call, so a name that itself
// contains "%1" is not replaced a second time.
WEXA_TEXT_FIRST const QString kAssetEntry = QStringLiteral("شراء أصل #%1 - %2");
// Mentions the cost of goods as well, because one loop checks it together with the invoice's own
// figures.
WEXA_TEXT_FIRST const QString kSaleNegativeValues =
    QStringLiteral("قيم فاتورة البيع وتكلفة البضاعة لا يمكن أن تكون سالبة");
WEXA_TEXT_FIRST const QString kSaleDiscountTooLarge =
    QStringLiteral("خصم فاتورة البيع لا يمكن أن يتجاوز إجمالي الأصناف");
WEXA_TEXT_FIRST const QString kSalePaidTooMuch =
    QStringLiteral("المدفوع في فاتورة البيع لا يمكن أن يتجاوز صافي الفاتورة");
WEXA_TEXT_FIRST const QString kPurchaseNegativeValues =
    QStringLiteral("قيم فاتورة الشراء لا يمكن أن تكون سالبة");
WEXA_TEXT_FIRST const QString kPurchaseDiscountTooLarge =
    QStringLiteral("خصم فاتورة الشراء لا يمكن أن يتجاوز إجمالي الأصناف");
WEXA_TEXT_FIRST const QString kPurchasePaidTooMuch =
    QStringLiteral("المدفوع في فاتورة الشراء لا يمكن أن يتجاوز صافي الفاتورة");
// States the rule as a sum: total equals cash and bank plus the settlement discount.
WEXA_TEXT_FIRST const QString kVoucherTotalMismatch =
    QStringLiteral("إجمالي السند يجب أن يساوي المدفوع نقدي/بنكي + خصم التسوية");
// Used both for a missing account id and for an account that cannot be posted to.
WEXA_TEXT_FIRST const QString kInvalidExpenseAccount = QStringLiteral("حساب المصروف غير صحيح");
WEXA_TEXT_FIRST const QString kExpenseTotalNotPositive =
    QStringLiteral("إجمالي سند المصروف يجب أن يكون أكبر من صفر");
WEXA_TEXT_FIRST const QString kExpenseTaxOutOfRange =
    QStringLiteral("ضريبة سند المصروف يجب أن تكون بين صفر والإجمالي");
WEXA_TEXT_FIRST const QString kExpensePaymentsNegative =
    QStringLiteral("دفعات سند المصروف لا يمكن أن تكون سالبة");
WEXA_TEXT_FIRST const QString kExpensePaidTooMuch =
    QStringLiteral("المدفوع نقدي + بنك في سند المصروف لا يمكن أن يتجاوز الإجمالي");
WEXA_TEXT_FIRST const QString kInvalidAssetAccount = QStringLiteral("حساب الأصل غير صحيح");
WEXA_TEXT_FIRST const QString kAssetCostNotPositive =
    QStringLiteral("تكلفة الأصل يجب أن تكون أكبر من صفر");
WEXA_TEXT_FIRST const QString kAssetNegativeValues =
    QStringLiteral("قيم الأصل والدفعات لا يمكن أن تكون سالبة");
WEXA_TEXT_FIRST const QString kAssetTotalMismatch =
    QStringLiteral("إجمالي الأصل يجب أن يساوي التكلفة + الضريبة");
WEXA_TEXT_FIRST const QString kAssetPaymentsExceedTotal =
    QStringLiteral("توزيع سداد الأصل يتجاوز إجمالي الأصل");
// Thrown only when an amount due was stated and the parts still fall short; with none stated the
// remainder becomes the due.
WEXA_TEXT_FIRST const QString kAssetPaymentsShortOfTotal =
    QStringLiteral("توزيع سداد الأصل لا يساوي إجمالي الأصل");
WEXA_TEXT_FIRST const QString kVoucherZeroValue =
    QStringLiteral("قيمة السند يجب أن تكون أكبر من صفر");
// Concerns only vouchers made out directly to an account, not those of a customer, supplier or
// employee.
WEXA_TEXT_FIRST const QString kInvalidVoucherAccount =
    QStringLiteral("الحساب المقابل للسند غير صحيح");
WEXA_TEXT_FIRST const QString kCatchUpVoucher = QStringLiteral("سند #");
WEXA_TEXT_FIRST const QString kCatchUpAsset = QStringLiteral("أصل #");
WEXA_TEXT_FIRST const QString kCatchUpSeparator = QStringLiteral(": ");
WEXA_TEXT_FIRST const QString kDefaultBankMethodName = QStringLiteral("الحساب البنكي الافتراضي");
WEXA_TEXT_FIRST const QString kNoCashbox = QStringLiteral("تعذر تحديد صندوق النقدية");
WEXA_TEXT_FIRST const QString kBankNameRequired = QStringLiteral("اسم الحساب البنكي مطلوب");
WEXA_TEXT_FIRST const QString kBankExists = QStringLiteral("الحساب البنكي موجود مسبقًا");
// Differs from kBankExists: here the name belongs to an account that cannot serve as a bank
// account, so the user is told to choose another.
WEXA_TEXT_FIRST const QString kBankNameTaken =
    QStringLiteral("يوجد حساب بهذا الاسم لا يصلح حسابًا بنكيًا؛ اختر اسمًا آخر للحساب البنكي");
WEXA_TEXT_FIRST const QString kOwnersEquityHeader = QStringLiteral("حقوق الملكية");
// Names the same form that isCalendarDate accepts, where 2024-2-5 fails for its one-digit month
// and day.
WEXA_TEXT_FIRST const QString kDateFormRefusal =
    QStringLiteral("التاريخ يجب أن يكون بصيغة YYYY-MM-DD");

}  // namespace wexa::ledger_text
