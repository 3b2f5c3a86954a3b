/*
 * Gathers the statement screens' texts under one namespace, so that their code need not know which
 * are its own and which are shared. Those declared extern are defined in the .cpp file; the inline
 * references are other names for texts kept in shared_text and ui_text.
 */
#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The statement screen's own texts, as the system shows them.
// Their wording is in statement_texts.cpp.
namespace wexa::statement_text {

extern const QString kLabelEmployee;
// A reference and not a copy, so a new wording of the shared text shows here too. It is inline so
// that the files including this header share one definition.
inline const QString& kPosted = shared_text::kPosted;
extern const QString kRefSalePayment;
extern const QString kRefSalesReturnRefund;
extern const QString kRefPurchasePayment;
extern const QString kRefPurchaseReturnRefund;
extern const QString kRefOpening;
// Worded in ui_text, so changing it there also changes the other screens that use it.
inline const QString& kRefPartnerTransaction = ui_text::kRefPartnerTransaction;
extern const QString kRefEntry;
extern const QString kReference;
extern const QString kLoadFailed;
extern const QString kTitleInvoices;
extern const QString kTitleVouchers;
extern const QString kTitleStatement;
extern const QString kCsvTitle;
extern const QString kLabelSeparator;
inline const QString& kRefresh = ui_text::kRefresh;
inline const QString& kCopyStatement = ui_text::kCopyStatement;
extern const QString kOpeningBalance;
// The page uses these two as labels of its figures, between the opening and closing balances.
inline const QString& kTotalDebit = shared_text::kTotalDebit;
inline const QString& kTotalCredit = shared_text::kTotalCredit;
extern const QString kClosingBalance;
inline const QString& kFrom = ui_text::kFrom;
inline const QString& kTo = ui_text::kTo;
extern const QString kTabStatement;
extern const QString kTabInvoices;
extern const QString kNoLines;
extern const QString kNoRows;
extern const QString kColumnNumber;
extern const QString kColumnSubtotal;
extern const QString kColumnMethod;
extern const QString kColumnId;
extern const QString kColumnReview;
extern const QString kColumnApprovalVoucher;
extern const QString kCsvPeriod;
inline const QString& kCsvOpening = ui_text::kCsvOpening;
extern const QString kCsvHeader;
inline const QString& kCsvClosing = ui_text::kCsvClosing;
extern const QString kCopied;

}  // namespace wexa::statement_text
