/*
 * Holds the Arabic wording of the invoice saves' refusals, notes and notification ending.
 * Including the header is required: a const at namespace scope has internal linkage unless it was
 * first declared extern, so without it other files could not link to these texts. The %1, %2 and
 * %3 marks are places for QString::arg and must survive any rewording.
 */
#include "invoicing/invoice_texts.h"

#include "support/texts_first.h"

namespace wexa::invoice_text {

WEXA_TEXT_FIRST const QString kAddOneLine = QStringLiteral("أضف صنفاً واحداً على الأقل");
// Zero is refused by this wording, whereas the price messages object only to values below zero.
WEXA_TEXT_FIRST const QString kQuantityNotPositive =
    QStringLiteral("كمية الصنف يجب أن تكون أكبر من صفر");
WEXA_TEXT_FIRST const QString kSalePriceNegative =
    QStringLiteral("سعر البيع لا يمكن أن يكون سالباً");
// Thrown by lineStoreTx when the store id is negative or matches no store of the company.
WEXA_TEXT_FIRST const QString kUnknownStore =
    QStringLiteral("المخزن المحدد غير موجود ضمن الشركة الحالية");
WEXA_TEXT_FIRST const QString kInvalidSaleValues = QStringLiteral("قيم فاتورة البيع غير صحيحة");
WEXA_TEXT_FIRST const QString kCreditSaleNeedsCustomer =
    QStringLiteral("الفاتورة الآجلة تحتاج زبوناً مسجلاً حتى يُثبت الدين على حسابه");
WEXA_TEXT_FIRST const QString kCustomerOfAnotherCompany =
    QStringLiteral("الزبون غير تابع للشركة الحالية");
WEXA_TEXT_FIRST const QString kSomeItemOfAnotherCompany =
    QStringLiteral("أحد الأصناف غير تابع للشركة الحالية");
// %1 is the item, %2 the quantity required and %3 the quantity available, with the required one
// worded in the smallest unit.
WEXA_TEXT_FIRST const QString kStockShort =
    QStringLiteral("المخزون غير كافٍ للصنف %1. المطلوب %2 من أصغر وحدة والمتاح %3");
WEXA_TEXT_FIRST const QString kNotesNote = QStringLiteral("ملاحظات: %1");
WEXA_TEXT_FIRST const QString kWalkInCustomerNote =
    QStringLiteral("نوع الزبون: زبون عادي / غير مسجل");
WEXA_TEXT_FIRST const QString kSaleNotificationEnd = QStringLiteral(".");
// Thrown by _resolvePaymentMethodTx for an account id below 1.
WEXA_TEXT_FIRST const QString kInvalidPaymentAccount = QStringLiteral("حساب الدفع غير صحيح");
WEXA_TEXT_FIRST const QString kChooseSupplier = QStringLiteral("اختر المورد");
WEXA_TEXT_FIRST const QString kPurchasePricesNegative =
    QStringLiteral("أسعار الصنف لا يمكن أن تكون سالبة");
WEXA_TEXT_FIRST const QString kInvalidPurchaseValues =
    QStringLiteral("قيم فاتورة الشراء غير صحيحة");
WEXA_TEXT_FIRST const QString kSupplierOfAnotherCompany =
    QStringLiteral("المورد غير تابع للشركة الحالية");
// Names the item through %1, unlike kSomeItemOfAnotherCompany, which only says that one of them is
// foreign.
WEXA_TEXT_FIRST const QString kItemNotOfCompany =
    QStringLiteral("الصنف %1 غير تابع للشركة الحالية");
WEXA_TEXT_FIRST const QString kInvalidPurchaseDate =
    QStringLiteral("تاريخ فاتورة الشراء غير صحيح، اكتبه بالصيغة YYYY-MM-DD");
// %1 is the item of the line with the bad date; the invoice's own date message has no such place.
WEXA_TEXT_FIRST const QString kInvalidExpiryDate =
    QStringLiteral("تاريخ الانتهاء غير صحيح في سطر الصنف %1، اكتبه بالصيغة YYYY-MM-DD");
WEXA_TEXT_FIRST const QString kInvalidManufactureDate =
    QStringLiteral("تاريخ الإنتاج غير صحيح في سطر الصنف %1، اكتبه بالصيغة YYYY-MM-DD");

}  // namespace wexa::invoice_text
