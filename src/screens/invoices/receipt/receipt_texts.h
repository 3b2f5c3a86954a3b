#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The printed receipt's own texts.
namespace wexa::receipt_text {

inline const QString& kWalkInName = ui_text::kWalkInName;
inline const QString kJobPrefix = QStringLiteral("Dr_Ostrel_Pharm_");
inline const QString kJobSales = QStringLiteral("Sales");
inline const QString kJobPurchase = QStringLiteral("Purchase");
inline const QString kJobInvoice = QStringLiteral("_Invoice_");
inline const QString kJobSuffix = QStringLiteral(".pdf");
inline const QString& kPharmacyName = ui_text::kPharmacyName;
inline const QString kLatinName = QStringLiteral("Dr. Ostrel Dizaz");
inline const QString kLatinBranch = QStringLiteral("Dr. Ostrel Dizaz - Main");
inline const QString kSlogan = QStringLiteral("صحتك ... مسؤوليتنا");
inline const QString kTitleTaxSale = QStringLiteral("فاتورة بيع ضريبية");
inline const QString& kTitleSale = ui_text::kMatchSalesInvoice;
inline const QString& kTitlePurchase = ui_text::kMatchPurchaseInvoice;
inline const QString kLabelColon = QStringLiteral(":");
inline const QString kEmptyValue = QStringLiteral("—");
inline const QString& kInvoiceNumber = ui_text::kInvoiceNumber;
inline const QString kDateTime = QStringLiteral("التاريخ والوقت");
inline const QString kCustomer = QStringLiteral("العميل");
inline const QString& kSupplier = ui_text::kSupplier;
inline const QString kPhone = QStringLiteral("الجوال");
inline const QString& kPaymentMethod = ui_text::kPaymentMethod;
inline const QString& kHeadItem = ui_text::kColumnItem;
inline const QString& kHeadQuantity = ui_text::kQuantity;
inline const QString& kHeadPrice = ui_text::kColumnPrice;
inline const QString& kHeadTotal = ui_text::kHeadTotal;
inline const QString& kDefaultUnit = shared_text::kUnitWord;
inline const QString kSubtotal = QStringLiteral("إجمالي الأصناف");
inline const QString& kDiscount = ui_text::kSumDiscount;
inline const QString& kTax = ui_text::kSumTax;
inline const QString& kNet = ui_text::kNet;
inline const QString& kPaymentDetails = ui_text::kShowDetails;
inline const QString kPaidCash = QStringLiteral("المدفوع نقدي");
inline const QString kPaidBank = QStringLiteral("المدفوع بنكي");
inline const QString kPaidTotal = QStringLiteral("إجمالي المدفوع");
inline const QString kRemaining = QStringLiteral("المتبقي على الحساب");
inline const QString kChange = QStringLiteral("الباقي للزبون");
inline const QString& kBankAccount = ui_text::kBankAccount;
inline const QString kTransferReference = QStringLiteral("مرجع التحويل");
inline const QString& kNotes = ui_text::kNotes;
inline const QString kSalesThanks = QStringLiteral("شكراً لثقتكم بنا ☺");
inline const QString kSalesWishes = QStringLiteral("نتمنى لكم دوام الصحة والعافية");
inline const QString kPurchaseFooter = QStringLiteral("مستند شراء داخلي — صيدلية د. أوستريل فارم");
inline const QString kPurchaseFooterPrefix = QStringLiteral("مستند شراء داخلي — ");
inline const QString& kOnAccount = ui_text::kOnAccount;
inline const QString kPartialOnAccount = QStringLiteral("دفع جزئي / على الحساب");
inline const QString kMixed = QStringLiteral("مختلط (نقدي + بنكي)");
inline const QString& kCash = ui_text::kCash;
inline const QString& kBank = ui_text::kBank;
inline const QString kUnspecified = QStringLiteral("غير محدد");

}  // namespace wexa::receipt_text
