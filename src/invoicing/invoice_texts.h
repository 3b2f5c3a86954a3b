#pragma once

#include <QString>

// The sales and purchase saves' messages, notes prefixes and notification texts.
namespace wexa::invoice_text {

inline const QString kAddOneLine = QStringLiteral("أضف صنفاً واحداً على الأقل");
inline const QString kQuantityNotPositive = QStringLiteral("كمية الصنف يجب أن تكون أكبر من صفر");

inline const QString kSalePriceNegative = QStringLiteral("سعر البيع لا يمكن أن يكون سالباً");
// Our own refusal: a line's store that is not a store of the company.
inline const QString kUnknownStore = QStringLiteral("المخزن المحدد غير موجود ضمن الشركة الحالية");
inline const QString kInvalidSaleValues = QStringLiteral("قيم فاتورة البيع غير صحيحة");
inline const QString kCreditSaleNeedsCustomer =
    QStringLiteral("الفاتورة الآجلة تحتاج زبوناً مسجلاً حتى يُثبت الدين على حسابه");
inline const QString kChooseReceivingBank = QStringLiteral("اختر الحساب البنكي الذي استلم الدفعة");
inline const QString kCustomerOfAnotherCompany = QStringLiteral("الزبون غير تابع للشركة الحالية");
inline const QString kSomeItemOfAnotherCompany =
    QStringLiteral("أحد الأصناف غير تابع للشركة الحالية");
inline const QString kStockShortForItem = QStringLiteral("المخزون غير كافٍ للصنف ");
inline const QString kStockShortRequired = QStringLiteral(". المطلوب ");
inline const QString kStockShortAvailable = QStringLiteral(" من أصغر وحدة والمتاح ");
inline const QString kCustomerPhoneNote = QStringLiteral("جوال الزبون: ");
inline const QString kTransferReferenceNote = QStringLiteral("مرجع التحويل: ");
inline const QString kNotesNote = QStringLiteral("ملاحظات: ");
inline const QString kWalkInCustomerNote = QStringLiteral("نوع الزبون: زبون عادي / غير مسجل");
inline const QString kSaleNotificationNumber = QStringLiteral("تم تسجيل فاتورة بيع رقم ");
inline const QString kSaleNotificationValue = QStringLiteral(" بقيمة ");
inline const QString kSaleNotificationPaid = QStringLiteral(". المدفوع ");
inline const QString kSaleNotificationDue = QStringLiteral(" والمتبقي على الحساب ");
inline const QString kSaleNotificationEnd = QStringLiteral(".");
inline const QString kSaleNotificationTitle = QStringLiteral("فاتورة بيع جديدة");

inline const QString kInvalidPaymentAccount = QStringLiteral("حساب الدفع غير صحيح");
inline const QString kNewBankMethodName = QStringLiteral("حساب بنكي");
inline const QString kNewCashMethodName = QStringLiteral("الصندوق النقدي");

inline const QString kChooseSupplier = QStringLiteral("اختر المورد");
inline const QString kChoosePayingBank = QStringLiteral("اختر الحساب البنكي الذي خرجت منه الدفعة");
inline const QString kPurchasePricesNegative = QStringLiteral("أسعار الصنف لا يمكن أن تكون سالبة");
inline const QString kInvalidPurchaseValues = QStringLiteral("قيم فاتورة الشراء غير صحيحة");
inline const QString kSupplierOfAnotherCompany = QStringLiteral("المورد غير تابع للشركة الحالية");
inline const QString kItemPrefix = QStringLiteral("الصنف ");
inline const QString kItemOfAnotherCompanySuffix = QStringLiteral(" غير تابع للشركة الحالية");
inline const QString kMatchingNotesNote = QStringLiteral("ملاحظات المطابقة: ");

inline const QString kInvalidPurchaseDate =
    QStringLiteral("تاريخ فاتورة الشراء غير صحيح، اكتبه بالصيغة YYYY-MM-DD");
inline const QString kInvalidExpiryDatePrefix =
    QStringLiteral("تاريخ الانتهاء غير صحيح في سطر الصنف ");
inline const QString kInvalidManufactureDatePrefix =
    QStringLiteral("تاريخ الإنتاج غير صحيح في سطر الصنف ");
inline const QString kDateFormatHint = QStringLiteral("، اكتبه بالصيغة YYYY-MM-DD");

}  // namespace wexa::invoice_text
