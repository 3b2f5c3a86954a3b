#pragma once

#include <QString>

// The statement screen's own texts, as the system shows them.
namespace wexa::statement_text {

inline const QString kLabelCustomer = QStringLiteral("الزبون");
inline const QString kLabelSupplier = QStringLiteral("المورد");
inline const QString kLabelEmployee = QStringLiteral("الموظف");
inline const QString kPosted = QStringLiteral("مرحل");
inline const QString kRefSale = QStringLiteral("فاتورة بيع");
inline const QString kRefSalePayment = QStringLiteral("تحصيل فاتورة");
inline const QString kRefSalesReturn = QStringLiteral("مرجع بيع");
inline const QString kRefSalesReturnRefund = QStringLiteral("رد مرجع بيع");
inline const QString kRefPurchase = QStringLiteral("فاتورة شراء");
inline const QString kRefPurchasePayment = QStringLiteral("سداد فاتورة");
inline const QString kRefPurchaseReturn = QStringLiteral("مرجع شراء");
inline const QString kRefPurchaseReturnRefund = QStringLiteral("استرداد مرجع شراء");
inline const QString kRefVoucher = QStringLiteral("سند");
inline const QString kRefAsset = QStringLiteral("أصل");
inline const QString kRefOpening = QStringLiteral("رصيد افتتاحي");
inline const QString kRefPartnerTransaction = QStringLiteral("حركة شريك");
inline const QString kRefEntry = QStringLiteral("قيد");
inline const QString kRefNumberSeparator = QStringLiteral(" #");
inline const QString kLoadFailed = QStringLiteral("فشل تحميل كشف الحساب: ");
inline const QString kTitleInvoicesPrefix = QStringLiteral("فواتير ");
inline const QString kTitleSeparator = QStringLiteral(" - ");
inline const QString kTitleVouchersPrefix = QStringLiteral("سندات ");
inline const QString kTitleStatementPrefix = QStringLiteral("كشف حساب ");
inline const QString kLabelSeparator = QStringLiteral(": ");
inline const QString kRefresh = QStringLiteral("تحديث");
inline const QString kCopyStatement = QStringLiteral("نسخ الكشف");
inline const QString kOpeningBalance = QStringLiteral("الرصيد الافتتاحي");
inline const QString kTotalDebit = QStringLiteral("إجمالي المدين");
inline const QString kTotalCredit = QStringLiteral("إجمالي الدائن");
inline const QString kClosingBalance = QStringLiteral("الرصيد الختامي");
inline const QString kFromPrefix = QStringLiteral("من ");
inline const QString kToPrefix = QStringLiteral("إلى ");
inline const QString kTabStatement = QStringLiteral("كشف الحساب");
inline const QString kTabInvoices = QStringLiteral("الفواتير");
inline const QString kTabVouchers = QStringLiteral("السندات");
inline const QString kTabConfirmations = QStringLiteral("إشعارات التحويل");
inline const QString kNoLines = QStringLiteral("لا توجد حركات محاسبية مرحلة ضمن الفترة المحددة");
inline const QString kHeadDate = QStringLiteral("التاريخ");
inline const QString kHeadReference = QStringLiteral("المرجع");
inline const QString kHeadKind = QStringLiteral("النوع");
inline const QString kHeadDescription = QStringLiteral("البيان");
inline const QString kHeadDebit = QStringLiteral("مدين");
inline const QString kHeadCredit = QStringLiteral("دائن");
inline const QString kHeadBalance = QStringLiteral("الرصيد");
inline const QString kHeadStatus = QStringLiteral("الحالة");
inline const QString kNoRowsPrefix = QStringLiteral("لا توجد بيانات في ");
inline const QString kNoRowsSuffix = QStringLiteral(" للفترة المحددة");
inline const QString kHeadNumber = QStringLiteral("الرقم");
inline const QString kHeadSubtotal = QStringLiteral("الفرعي");
inline const QString kHeadDiscount = QStringLiteral("خصم");
inline const QString kHeadTax = QStringLiteral("ضريبة");
inline const QString kHeadCash = QStringLiteral("نقدي");
inline const QString kHeadBank = QStringLiteral("بنكي");
inline const QString kHeadOnAccount = QStringLiteral("على الحساب");
inline const QString kHeadTotal = QStringLiteral("الإجمالي");
inline const QString kHeadMethod = QStringLiteral("الطريقة");
inline const QString kHeadId = QStringLiteral("#");
inline const QString kHeadAmount = QStringLiteral("المبلغ");
inline const QString kHeadReview = QStringLiteral("المراجعة");
inline const QString kHeadSending = QStringLiteral("الإرسال");
inline const QString kHeadApprovalVoucher = QStringLiteral("سند الاعتماد");
inline const QString kCsvPeriodPrefix = QStringLiteral("الفترة: ");
inline const QString kCsvPeriodTo = QStringLiteral(" إلى ");
inline const QString kCsvOpening = QStringLiteral("الرصيد الافتتاحي,");
inline const QString kCsvHeader = QStringLiteral("التاريخ,المرجع,البيان,مدين,دائن,الرصيد");
inline const QString kCsvClosing = QStringLiteral("الرصيد الختامي,");
inline const QString kCopied =
    QStringLiteral("تم نسخ كشف الحساب بصيغة CSV ويمكن لصقه في Excel أو إرساله");

}  // namespace wexa::statement_text
