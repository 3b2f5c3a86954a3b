/*
 * Puts all texts of the records screen under one namespace, although they come from two sources.
 * The extern constants are worded for this screen and defined in its .cpp file, while the inline
 * references are other names for constants in ui_text. Code that uses a text need not know which
 * kind it is, but an editor must: changing a shared one changes it for its other users too.
 */
#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The texts of the records screen, copied from the system's own wording.
// Their wording is in entity_texts.cpp.
namespace wexa::entities_text {

// Only declared here, so a new wording recompiles one file. A name that is used but has no
// definition in the .cpp file fails at link time.
extern const QString kCustomersFormTitle;
extern const QString kStatementLabel;
extern const QString kCustomerStatementHint;
extern const QString kCustomerInvoicesLabel;
extern const QString kCustomerInvoicesHint;
extern const QString kSalesInvoiceLabel;
extern const QString kSalesInvoiceHint;
extern const QString kCustomerVouchersLabel;
extern const QString kCustomerVouchersHint;
extern const QString kSuppliersFormTitle;
extern const QString kSupplierStatementHint;
extern const QString kSupplierInvoicesLabel;
extern const QString kSupplierInvoicesHint;
extern const QString kPurchaseInvoiceLabel;
extern const QString kPurchaseInvoiceHint;
extern const QString kSupplierVouchersLabel;
extern const QString kSupplierVouchersHint;
// A reference makes no second copy of the string, and inline lets this definition stand in a
// header that several files include without a duplicate symbol.
inline const QString& kEmployeesTitle = ui_text::kEmployeesTitle;
extern const QString kEmployeesFormTitle;
extern const QString kEmployeeStatementHint;
extern const QString kEmployeeVoucherLabel;
extern const QString kEmployeeVoucherHint;
inline const QString& kExpensesFormTitle = ui_text::kExpensesFormTitle;
inline const QString& kExpensesSubtitle = ui_text::kExpensesSubtitle;
extern const QString kNoCreateRight;
extern const QString kCreditLimitHint;
inline const QString& kRequiredHint = ui_text::kRequiredHint;
inline const QString& kNoEditRight = ui_text::kNoEditRight;
inline const QString& kFieldRequired = ui_text::kFieldRequired;
// Adding has its own question, while its confirm label and the texts for editing are the shared
// ones.
extern const QString kAddMessage;
inline const QString& kAddConfirm = ui_text::kAddConfirm;
inline const QString& kEditTitle = ui_text::kEditTitle;
inline const QString& kEditMessage = ui_text::kEditMessage;
inline const QString& kQuestionMark = ui_text::kQuestionMark;
inline const QString& kEditConfirm = ui_text::kEditConfirm;
extern const QString kAdded;
inline const QString& kSaved = ui_text::kSaved;
inline const QString& kSaveFailed = ui_text::kSaveFailed;
extern const QString kNoDeleteRight;
inline const QString& kDeleteTitle = ui_text::kDeleteTitle;
inline const QString& kDeleteMessage = ui_text::kDeleteMessage;
inline const QString& kCancel = ui_text::kCancel;
inline const QString& kDelete = ui_text::kDelete;
inline const QString& kDeleteFailed = ui_text::kDeleteFailed;
extern const QString kChooseRecordFirst;
extern const QString kMatchStatement;
extern const QString kMatchInvoices;
extern const QString kNoSalesView;
// The kMatch texts are mixed: statement and invoices have their own wording above, but sales
// invoice, voucher and purchase invoice follow ui_text.
inline const QString& kMatchSalesInvoice = ui_text::kMatchSalesInvoice;
inline const QString& kNoSalesCreate = ui_text::kNoSalesCreate;
inline const QString& kMatchVoucher = ui_text::kMatchVoucher;
inline const QString& kNoVoucherCreate = ui_text::kNoVoucherCreate;
extern const QString kNoPurchaseView;
inline const QString& kMatchPurchaseInvoice = ui_text::kMatchPurchaseInvoice;
inline const QString& kNoPurchaseCreate = ui_text::kNoPurchaseCreate;
extern const QString kNewPurchaseInvoiceBar;
extern const QString kNewPaymentVoucherBar;
extern const QString kNewReceiptVoucherBar;
extern const QString kPageShown;
inline const QString& kPrevious = ui_text::kPrevious;
inline const QString& kNext = ui_text::kNext;
inline const QString& kNoData = ui_text::kNoData;
// The emoji are strings because each lies outside the 16-bit range and needs two UTF-16 units,
// more than one QChar can hold.
extern const QString kEmojiPeople;
extern const QString kEmojiShipping;
extern const QString kEmojiBadge;
extern const QString kEmojiApartment;
extern const QString kEmojiAdmin;
extern const QString kEmojiMoneyOff;
inline const QString& kSearchHint = ui_text::kSearchHint;
extern const QString kNew;
extern const QString kSave;
extern const QString kDeleteButton;
extern const QString kNewRecord;

// The shell's subtitles of the three record pages.
extern const QString kCustomersSubtitle;
extern const QString kSuppliersSubtitle;
extern const QString kEmployeesSubtitle;
// "<label> غير صالح": a number field whose text does not read as a number.
extern const QString kInvalid;
// A save or delete that committed, whose page could not be read again after it.
extern const QString kReloadFailed;

}  // namespace wexa::entities_text
