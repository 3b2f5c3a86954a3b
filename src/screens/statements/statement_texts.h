#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The statement screen's own texts, as the system shows them.
namespace wexa::statement_text {

inline const QString& kLabelCustomer = ui_text::kCustomerLabel;
inline const QString& kLabelSupplier = ui_text::kSupplier;
inline const QString kLabelEmployee = QStringLiteral("الموظف");
inline const QString& kPosted = shared_text::kPosted;
inline const QString& kRefSale = ui_text::kMatchSalesInvoice;
inline const QString kRefSalePayment = QStringLiteral("تحصيل فاتورة");
inline const QString& kRefSalesReturn = ui_text::kSalesReturnLabel;
inline const QString kRefSalesReturnRefund = QStringLiteral("رد مرجع بيع");
inline const QString& kRefPurchase = ui_text::kMatchPurchaseInvoice;
inline const QString kRefPurchasePayment = QStringLiteral("سداد فاتورة");
inline const QString& kRefPurchaseReturn = ui_text::kPurchaseReturnLabel;
inline const QString kRefPurchaseReturnRefund = QStringLiteral("استرداد مرجع شراء");
inline const QString& kRefVoucher = ui_text::kMatchVoucher;
inline const QString& kRefAsset = ui_text::kTypeAsset;
inline const QString kRefOpening = QStringLiteral("رصيد افتتاحي");
inline const QString& kRefPartnerTransaction = ui_text::kRefPartnerTransaction;
inline const QString kRefEntry = QStringLiteral("قيد");
inline const QString kRefNumberSeparator = QStringLiteral(" #");
inline const QString kLoadFailed = QStringLiteral("فشل تحميل كشف الحساب: ");
inline const QString kTitleInvoicesPrefix = QStringLiteral("فواتير ");
inline const QString kTitleSeparator = QStringLiteral(" - ");
inline const QString kTitleVouchersPrefix = QStringLiteral("سندات ");
inline const QString kTitleStatementPrefix = QStringLiteral("كشف حساب ");
inline const QString kLabelSeparator = QStringLiteral(": ");
inline const QString& kRefresh = ui_text::kRefresh;
inline const QString& kCopyStatement = ui_text::kCopyStatement;
inline const QString kOpeningBalance = QStringLiteral("الرصيد الافتتاحي");
inline const QString& kTotalDebit = ui_text::kFigureTotalDebit;
inline const QString& kTotalCredit = ui_text::kFigureTotalCredit;
inline const QString kClosingBalance = QStringLiteral("الرصيد الختامي");
inline const QString& kFromPrefix = ui_text::kFromPrefix;
inline const QString& kToPrefix = ui_text::kToPrefix;
inline const QString kTabStatement = QStringLiteral("كشف الحساب");
inline const QString kTabInvoices = QStringLiteral("الفواتير");
inline const QString& kTabVouchers = ui_text::kVouchers;
inline const QString& kTabConfirmations = ui_text::kNoticesTitle;
inline const QString kNoLines = QStringLiteral("لا توجد حركات محاسبية مرحلة ضمن الفترة المحددة");
inline const QString& kHeadDate = ui_text::kColDate;
inline const QString& kHeadReference = ui_text::kColReference;
inline const QString& kHeadKind = ui_text::kColType;
inline const QString& kHeadDescription = ui_text::kColDescription;
inline const QString& kHeadDebit = ui_text::kColDebit;
inline const QString& kHeadCredit = ui_text::kColCredit;
inline const QString& kHeadBalance = ui_text::kColumnBalance;
inline const QString& kHeadStatus = ui_text::kColStatus;
inline const QString kNoRowsPrefix = QStringLiteral("لا توجد بيانات في ");
inline const QString kNoRowsSuffix = QStringLiteral(" للفترة المحددة");
inline const QString kHeadNumber = QStringLiteral("الرقم");
inline const QString kHeadSubtotal = QStringLiteral("الفرعي");
inline const QString& kHeadDiscount = ui_text::kTypeLiability;
inline const QString& kHeadTax = shared_text::kTax;
inline const QString& kHeadCash = ui_text::kCash;
inline const QString& kHeadBank = ui_text::kBank;
inline const QString& kHeadOnAccount = ui_text::kOnAccount;
inline const QString& kHeadTotal = ui_text::kHeadTotal;
inline const QString kHeadMethod = QStringLiteral("الطريقة");
inline const QString kHeadId = QStringLiteral("#");
inline const QString& kHeadAmount = ui_text::kColAmount;
inline const QString kHeadReview = QStringLiteral("المراجعة");
inline const QString& kHeadSending = ui_text::kColSync;
inline const QString kHeadApprovalVoucher = QStringLiteral("سند الاعتماد");
inline const QString kCsvPeriodPrefix = QStringLiteral("الفترة: ");
inline const QString& kCsvPeriodTo = shared_text::kToInfix;
inline const QString& kCsvOpening = ui_text::kCsvOpening;
inline const QString kCsvHeader = QStringLiteral("التاريخ,المرجع,البيان,مدين,دائن,الرصيد");
inline const QString& kCsvClosing = ui_text::kCsvClosing;
inline const QString kCopied =
    QStringLiteral("تم نسخ كشف الحساب بصيغة CSV ويمكن لصقه في Excel أو إرساله");

}  // namespace wexa::statement_text
