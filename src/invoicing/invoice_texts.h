#pragma once

#include "support/shared_texts.h"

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
inline const QString& kChooseReceivingBank = shared_text::kChooseReceivingBank;
inline const QString kCustomerOfAnotherCompany = QStringLiteral("الزبون غير تابع للشركة الحالية");
inline const QString kSomeItemOfAnotherCompany =
    QStringLiteral("أحد الأصناف غير تابع للشركة الحالية");
inline const QString kStockShortForItem = QStringLiteral("المخزون غير كافٍ للصنف ");
inline const QString kStockShortRequired = QStringLiteral(". المطلوب ");
inline const QString kStockShortAvailable = QStringLiteral(" من أصغر وحدة والمتاح ");
inline const QString& kCustomerPhoneNote = shared_text::kCustomerPhoneNote;
inline const QString& kTransferReferenceNote = shared_text::kTransferReferenceNote;
inline const QString kNotesNote = QStringLiteral("ملاحظات: ");
inline const QString kWalkInCustomerNote = QStringLiteral("نوع الزبون: زبون عادي / غير مسجل");
inline const QString& kSaleNotificationNumber = shared_text::kSaleNotificationNumber;
inline const QString& kSaleNotificationValue = shared_text::kValueInfix;
inline const QString& kSaleNotificationPaid = shared_text::kSaleNotificationPaid;
inline const QString& kSaleNotificationDue = shared_text::kSaleNotificationDue;
inline const QString kSaleNotificationEnd = QStringLiteral(".");
inline const QString& kSaleNotificationTitle = shared_text::kSaleNotificationTitle;

inline const QString kInvalidPaymentAccount = QStringLiteral("حساب الدفع غير صحيح");
inline const QString& kNewBankMethodName = shared_text::kBankAccountWord;
inline const QString& kNewCashMethodName = shared_text::kCashbox;

inline const QString kChooseSupplier = QStringLiteral("اختر المورد");
inline const QString& kChoosePayingBank = shared_text::kChoosePayingBank;
inline const QString kPurchasePricesNegative = QStringLiteral("أسعار الصنف لا يمكن أن تكون سالبة");
inline const QString kInvalidPurchaseValues = QStringLiteral("قيم فاتورة الشراء غير صحيحة");
inline const QString kSupplierOfAnotherCompany = QStringLiteral("المورد غير تابع للشركة الحالية");
inline const QString kItemPrefix = QStringLiteral("الصنف ");
inline const QString& kItemOfAnotherCompanySuffix = shared_text::kNotOfCurrentCompany;
inline const QString& kMatchingNotesNote = shared_text::kMatchingNotesNote;

inline const QString kInvalidPurchaseDate =
    QStringLiteral("تاريخ فاتورة الشراء غير صحيح، اكتبه بالصيغة YYYY-MM-DD");
inline const QString kInvalidExpiryDatePrefix =
    QStringLiteral("تاريخ الانتهاء غير صحيح في سطر الصنف ");
inline const QString kInvalidManufactureDatePrefix =
    QStringLiteral("تاريخ الإنتاج غير صحيح في سطر الصنف ");
inline const QString kDateFormatHint = QStringLiteral("، اكتبه بالصيغة YYYY-MM-DD");

}  // namespace wexa::invoice_text
