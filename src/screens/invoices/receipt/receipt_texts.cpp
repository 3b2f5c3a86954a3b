/*
 * Defines the wording that belongs to the receipt alone: pieces of the job name, Latin and Arabic
 * headings, field labels, payment descriptions and footers. The header declares these constants
 * extern, and including it here is what gives them external linkage; a namespace-scope const would
 * otherwise be private to this file and the other users would not link.
 */
#include "screens/invoices/receipt/receipt_texts.h"

#include "support/texts_first.h"

namespace wexa::receipt_text {

// The job pieces are joined without separators, so the underscores live in the texts: prefix,
// "Sales", "_Invoice_", number 12 and ".pdf" end in "Sales_Invoice_12.pdf".
WEXA_TEXT_FIRST const QString kJobPrefix = QStringLiteral("Dr_Ostrel_Pharm_");
WEXA_TEXT_FIRST const QString kJobSales = QStringLiteral("Sales");
WEXA_TEXT_FIRST const QString kJobPurchase = QStringLiteral("Purchase");
WEXA_TEXT_FIRST const QString kJobInvoice = QStringLiteral("_Invoice_");
WEXA_TEXT_FIRST const QString kJobSuffix = QStringLiteral(".pdf");
WEXA_TEXT_FIRST const QString kLatinName = QStringLiteral("Dr. Ostrel Dizaz");
WEXA_TEXT_FIRST const QString kLatinBranch = QStringLiteral("Dr. Ostrel Dizaz - Main");
WEXA_TEXT_FIRST const QString kSlogan = QStringLiteral("صحتك ... مسؤوليتنا");
WEXA_TEXT_FIRST const QString kTitleTaxSale = QStringLiteral("فاتورة بيع ضريبية");
WEXA_TEXT_FIRST const QString kLabelColon = QStringLiteral(":");
WEXA_TEXT_FIRST const QString kEmptyValue = QStringLiteral("—");
WEXA_TEXT_FIRST const QString kDateTime = QStringLiteral("التاريخ والوقت");
WEXA_TEXT_FIRST const QString kCustomer = QStringLiteral("العميل");
WEXA_TEXT_FIRST const QString kPhone = QStringLiteral("الجوال");
WEXA_TEXT_FIRST const QString kSubtotal = QStringLiteral("إجمالي الأصناف");
WEXA_TEXT_FIRST const QString kPaidCash = QStringLiteral("المدفوع نقدي");
WEXA_TEXT_FIRST const QString kPaidBank = QStringLiteral("المدفوع بنكي");
WEXA_TEXT_FIRST const QString kPaidTotal = QStringLiteral("إجمالي المدفوع");
WEXA_TEXT_FIRST const QString kRemaining = QStringLiteral("المتبقي على الحساب");
WEXA_TEXT_FIRST const QString kChange = QStringLiteral("الباقي للزبون");
WEXA_TEXT_FIRST const QString kTransferReference = QStringLiteral("مرجع التحويل");
WEXA_TEXT_FIRST const QString kSalesThanks = QStringLiteral("شكراً لثقتكم بنا ☺");
WEXA_TEXT_FIRST const QString kSalesWishes = QStringLiteral("نتمنى لكم دوام الصحة والعافية");
WEXA_TEXT_FIRST const QString kPurchaseFooter =
    QStringLiteral("مستند شراء داخلي — صيدلية د. أوستريل فارم");
// The %1 is a QString::arg placeholder and has to survive any rewording, or there is no place left
// for the inserted text.
WEXA_TEXT_FIRST const QString kPurchaseFooterOwn = QStringLiteral("مستند شراء داخلي — %1");
// Chosen by paymentMethodText when a remainder is open and some cash or bank money was paid.
WEXA_TEXT_FIRST const QString kPartialOnAccount = QStringLiteral("دفع جزئي / على الحساب");
WEXA_TEXT_FIRST const QString kMixed = QStringLiteral("مختلط (نقدي + بنكي)");
// The fallback when remainder, cash and bank are all at or below the print threshold.
WEXA_TEXT_FIRST const QString kUnspecified = QStringLiteral("غير محدد");

}  // namespace wexa::receipt_text
