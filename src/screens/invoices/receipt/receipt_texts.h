#pragma once

#include <QString>

// The printed receipt's own texts.
namespace wexa::receipt_text {

inline const QString kWalkInName = QStringLiteral("زبون عادي / غير مسجل");
inline const QString kJobPrefix = QStringLiteral("Dr_Ostrel_Pharm_");
inline const QString kJobSales = QStringLiteral("Sales");
inline const QString kJobPurchase = QStringLiteral("Purchase");
inline const QString kJobInvoice = QStringLiteral("_Invoice_");
inline const QString kJobSuffix = QStringLiteral(".pdf");
inline const QString kPharmacyName = QStringLiteral("صيدلية د. أوستريل فارم");
inline const QString kLatinName = QStringLiteral("Dr. Ostrel Dizaz");
inline const QString kLatinBranch = QStringLiteral("Dr. Ostrel Dizaz - Main");
inline const QString kSlogan = QStringLiteral("صحتك ... مسؤوليتنا");
inline const QString kTitleTaxSale = QStringLiteral("فاتورة بيع ضريبية");
inline const QString kTitleSale = QStringLiteral("فاتورة بيع");
inline const QString kTitlePurchase = QStringLiteral("فاتورة شراء");
inline const QString kLabelColon = QStringLiteral(":");
inline const QString kEmptyValue = QStringLiteral("—");
inline const QString kInvoiceNumber = QStringLiteral("رقم الفاتورة");
inline const QString kDateTime = QStringLiteral("التاريخ والوقت");
inline const QString kCustomer = QStringLiteral("العميل");
inline const QString kSupplier = QStringLiteral("المورد");
inline const QString kPhone = QStringLiteral("الجوال");
inline const QString kPaymentMethod = QStringLiteral("طريقة الدفع");
inline const QString kHeadItem = QStringLiteral("الصنف");
inline const QString kHeadQuantity = QStringLiteral("الكمية");
inline const QString kHeadPrice = QStringLiteral("السعر");
inline const QString kHeadTotal = QStringLiteral("الإجمالي");
inline const QString kDefaultUnit = QStringLiteral("وحدة");
inline const QString kSubtotal = QStringLiteral("إجمالي الأصناف");
inline const QString kDiscount = QStringLiteral("الخصم");
inline const QString kTax = QStringLiteral("الضريبة");
inline const QString kNet = QStringLiteral("الصافي");
inline const QString kPaymentDetails = QStringLiteral("تفاصيل الدفع");
inline const QString kPaidCash = QStringLiteral("المدفوع نقدي");
inline const QString kPaidBank = QStringLiteral("المدفوع بنكي");
inline const QString kPaidTotal = QStringLiteral("إجمالي المدفوع");
inline const QString kRemaining = QStringLiteral("المتبقي على الحساب");
inline const QString kChange = QStringLiteral("الباقي للزبون");
inline const QString kBankAccount = QStringLiteral("الحساب البنكي");
inline const QString kTransferReference = QStringLiteral("مرجع التحويل");
inline const QString kNotes = QStringLiteral("ملاحظات");
inline const QString kSalesThanks = QStringLiteral("شكراً لثقتكم بنا ☺");
inline const QString kSalesWishes = QStringLiteral("نتمنى لكم دوام الصحة والعافية");
inline const QString kPurchaseFooter = QStringLiteral("مستند شراء داخلي — صيدلية د. أوستريل فارم");
inline const QString kPurchaseFooterPrefix = QStringLiteral("مستند شراء داخلي — ");
inline const QString kOnAccount = QStringLiteral("على الحساب");
inline const QString kPartialOnAccount = QStringLiteral("دفع جزئي / على الحساب");
inline const QString kMixed = QStringLiteral("مختلط (نقدي + بنكي)");
inline const QString kCash = QStringLiteral("نقدي");
inline const QString kBank = QStringLiteral("بنكي");
inline const QString kUnspecified = QStringLiteral("غير محدد");

}  // namespace wexa::receipt_text
