#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The statement screen's own texts, as the system shows them.
// Their wording is in statement_texts.cpp.
namespace wexa::statement_text {

inline const QString& kLabelCustomer = ui_text::kCustomerLabel;
inline const QString& kLabelSupplier = ui_text::kSupplier;
extern const QString kLabelEmployee;
inline const QString& kPosted = shared_text::kPosted;
inline const QString& kRefSale = ui_text::kMatchSalesInvoice;
extern const QString kRefSalePayment;
inline const QString& kRefSalesReturn = ui_text::kSalesReturnLabel;
extern const QString kRefSalesReturnRefund;
inline const QString& kRefPurchase = ui_text::kMatchPurchaseInvoice;
extern const QString kRefPurchasePayment;
inline const QString& kRefPurchaseReturn = ui_text::kPurchaseReturnLabel;
extern const QString kRefPurchaseReturnRefund;
inline const QString& kRefVoucher = ui_text::kMatchVoucher;
inline const QString& kRefAsset = ui_text::kTypeAsset;
extern const QString kRefOpening;
inline const QString& kRefPartnerTransaction = ui_text::kRefPartnerTransaction;
extern const QString kRefEntry;
extern const QString kRefNumberSeparator;
extern const QString kLoadFailed;
extern const QString kTitleInvoicesPrefix;
extern const QString kTitleSeparator;
extern const QString kTitleVouchersPrefix;
extern const QString kTitleStatementPrefix;
extern const QString kLabelSeparator;
inline const QString& kRefresh = ui_text::kRefresh;
inline const QString& kCopyStatement = ui_text::kCopyStatement;
extern const QString kOpeningBalance;
inline const QString& kTotalDebit = ui_text::kFigureTotalDebit;
inline const QString& kTotalCredit = ui_text::kFigureTotalCredit;
extern const QString kClosingBalance;
inline const QString& kFromPrefix = ui_text::kFromPrefix;
inline const QString& kToPrefix = ui_text::kToPrefix;
extern const QString kTabStatement;
extern const QString kTabInvoices;
inline const QString& kTabVouchers = ui_text::kVouchers;
inline const QString& kTabConfirmations = ui_text::kNoticesTitle;
extern const QString kNoLines;
inline const QString& kHeadDate = ui_text::kColDate;
inline const QString& kHeadReference = ui_text::kColReference;
inline const QString& kHeadKind = ui_text::kColType;
inline const QString& kHeadDescription = ui_text::kColDescription;
inline const QString& kHeadDebit = ui_text::kColDebit;
inline const QString& kHeadCredit = ui_text::kColCredit;
inline const QString& kHeadBalance = ui_text::kColumnBalance;
inline const QString& kHeadStatus = ui_text::kColStatus;
extern const QString kNoRowsPrefix;
extern const QString kNoRowsSuffix;
extern const QString kHeadNumber;
extern const QString kHeadSubtotal;
inline const QString& kHeadDiscount = ui_text::kTypeLiability;
inline const QString& kHeadTax = shared_text::kTax;
inline const QString& kHeadCash = ui_text::kCash;
inline const QString& kHeadBank = ui_text::kBank;
inline const QString& kHeadOnAccount = ui_text::kOnAccount;
inline const QString& kHeadTotal = ui_text::kHeadTotal;
extern const QString kHeadMethod;
extern const QString kHeadId;
inline const QString& kHeadAmount = ui_text::kColAmount;
extern const QString kHeadReview;
inline const QString& kHeadSending = ui_text::kColSync;
extern const QString kHeadApprovalVoucher;
extern const QString kCsvPeriodPrefix;
inline const QString& kCsvPeriodTo = shared_text::kToInfix;
inline const QString& kCsvOpening = ui_text::kCsvOpening;
extern const QString kCsvHeader;
inline const QString& kCsvClosing = ui_text::kCsvClosing;
extern const QString kCopied;

}  // namespace wexa::statement_text
