#include "invoicing/invoice_texts.h"

#include "support/texts_first.h"

namespace wexa::invoice_text {

WEXA_TEXT_FIRST const QString kAddOneLine = QStringLiteral("أضف صنفاً واحداً على الأقل");
WEXA_TEXT_FIRST const QString kQuantityNotPositive =
    QStringLiteral("كمية الصنف يجب أن تكون أكبر من صفر");
WEXA_TEXT_FIRST const QString kSalePriceNegative =
    QStringLiteral("سعر البيع لا يمكن أن يكون سالباً");
WEXA_TEXT_FIRST const QString kUnknownStore =
    QStringLiteral("المخزن المحدد غير موجود ضمن الشركة الحالية");
WEXA_TEXT_FIRST const QString kInvalidSaleValues = QStringLiteral("قيم فاتورة البيع غير صحيحة");
WEXA_TEXT_FIRST const QString kCreditSaleNeedsCustomer =
    QStringLiteral("الفاتورة الآجلة تحتاج زبوناً مسجلاً حتى يُثبت الدين على حسابه");
WEXA_TEXT_FIRST const QString kCustomerOfAnotherCompany =
    QStringLiteral("الزبون غير تابع للشركة الحالية");
WEXA_TEXT_FIRST const QString kSomeItemOfAnotherCompany =
    QStringLiteral("أحد الأصناف غير تابع للشركة الحالية");
WEXA_TEXT_FIRST const QString kStockShortForItem = QStringLiteral("المخزون غير كافٍ للصنف ");
WEXA_TEXT_FIRST const QString kStockShortRequired = QStringLiteral(". المطلوب ");
WEXA_TEXT_FIRST const QString kStockShortAvailable = QStringLiteral(" من أصغر وحدة والمتاح ");
WEXA_TEXT_FIRST const QString kNotesNote = QStringLiteral("ملاحظات: ");
WEXA_TEXT_FIRST const QString kWalkInCustomerNote =
    QStringLiteral("نوع الزبون: زبون عادي / غير مسجل");
WEXA_TEXT_FIRST const QString kSaleNotificationEnd = QStringLiteral(".");
WEXA_TEXT_FIRST const QString kInvalidPaymentAccount = QStringLiteral("حساب الدفع غير صحيح");
WEXA_TEXT_FIRST const QString kChooseSupplier = QStringLiteral("اختر المورد");
WEXA_TEXT_FIRST const QString kPurchasePricesNegative =
    QStringLiteral("أسعار الصنف لا يمكن أن تكون سالبة");
WEXA_TEXT_FIRST const QString kInvalidPurchaseValues =
    QStringLiteral("قيم فاتورة الشراء غير صحيحة");
WEXA_TEXT_FIRST const QString kSupplierOfAnotherCompany =
    QStringLiteral("المورد غير تابع للشركة الحالية");
WEXA_TEXT_FIRST const QString kItemPrefix = QStringLiteral("الصنف ");
WEXA_TEXT_FIRST const QString kInvalidPurchaseDate =
    QStringLiteral("تاريخ فاتورة الشراء غير صحيح، اكتبه بالصيغة YYYY-MM-DD");
WEXA_TEXT_FIRST const QString kInvalidExpiryDatePrefix =
    QStringLiteral("تاريخ الانتهاء غير صحيح في سطر الصنف ");
WEXA_TEXT_FIRST const QString kInvalidManufactureDatePrefix =
    QStringLiteral("تاريخ الإنتاج غير صحيح في سطر الصنف ");
WEXA_TEXT_FIRST const QString kDateFormatHint = QStringLiteral("، اكتبه بالصيغة YYYY-MM-DD");

}  // namespace wexa::invoice_text
