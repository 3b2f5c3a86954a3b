/*
 * Names the wordings that the voucher form, its dialogs, the history and the page around them put
 * on screen. Some are declared here and defined once in one source file; the rest are references
 * to strings of ui_text and shared_text. All of them are constants set up at program start, so a
 * global in another source file must not read one during its own initialization, because the order
 * between source files is not fixed.
 */
#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The texts of the vouchers screens, as the screens show them.
// Their wording is in voucher_texts.cpp.
namespace wexa::voucher_text {

// --- codes and their labels
extern const QString kReceipt;
// The page's badge shows this word for the code PAYMENT and kReceipt for any other type.
extern const QString kPayment;
extern const QString kCustomer;
extern const QString kSupplier;
extern const QString kEmployee;
extern const QString kCash;
extern const QString kCheque;
extern const QString kAdvance;
extern const QString kSalary;

// --- the new voucher form
extern const QString kNextNumber;
// Captions of the form's two mode buttons. The buttons pass on the codes RECEIPT and PAYMENT, so
// rewording these leaves the logic alone.
extern const QString kReceiptMode;
extern const QString kPaymentMode;
extern const QString kVoucherDate;
extern const QString kWeekday;
extern const QString kToday;
extern const QString kEmployeePayType;
// A reference, not a second string: rewording ui_text::kPaymentMethod rewords the form and the
// edit dialog as well.
inline const QString& kPaymentMethod = ui_text::kPaymentMethod;
extern const QString kPaidAmount;
extern const QString kSettlementDiscount;
extern const QString kBalanceDown;
extern const QString kNotesLabel;
extern const QString kOtherPartyName;
extern const QString kPickPartyHint;
extern const QString kPickTitle;
extern const QString kPickSearchHint;
inline const QString& kCancel = ui_text::kCancel;
// Takes the place of an empty party name in the picker, so that no row appears blank.
extern const QString kNoName;
// Shown under the picker's list after a search that succeeded with no rows; a failed search does
// not bring it up.
extern const QString kNoResults;
extern const QString kExtraSeparator;
extern const QString kNoDate;
extern const QString kMonday;
extern const QString kTuesday;
extern const QString kWednesday;
extern const QString kThursday;
extern const QString kFriday;
extern const QString kSaturday;
extern const QString kSunday;
extern const QString kChequeNumber;
extern const QString kChequeBank;
extern const QString kChequeDueDate;
extern const QString kNotesHint;
extern const QString kClearTitle;
extern const QString kClearMessage;
extern const QString kClearConfirm;
extern const QString kSaveButton;
inline const QString& kSaving = ui_text::kSaving;
extern const QString kNoSavePermission;
extern const QString kPartyRequired;
extern const QString kChooseFirst;
extern const QString kAmountRequired;
extern const QString kChequeNumberRequired;
extern const QString kConfirmSaveTitle;
extern const QString kConfirmSave;
extern const QString kNumberLine;
extern const QString kPartyLine;
extern const QString kDiscountLine;
extern const QString kMethodLine;
extern const QString kEmployeePayLine;
extern const QString kSaveConfirm;
extern const QString kSalaryWord;
extern const QString kJoin;
extern const QString kDiscountWord;
extern const QString kSaved;
extern const QString kSaveFailed;

// --- the vouchers history
extern const QString kHistory;
extern const QString kAdminWriteOff;
extern const QString kAdminEdit;
extern const QString kRefresh;
extern const QString kHistoryTitle;
extern const QString kSearchHint;
// First entry of the history's type filter, where it goes with the code ALL.
inline const QString& kAll = shared_text::kAll;
// Used in the type filter and in the edit dialog, both times with the code RECEIPT as item data,
// which is what gets read back.
extern const QString kReceiptShort;
extern const QString kSelectedPrefix;
extern const QString kNoVouchers;
inline const QString& kColumnNumber = ui_text::kColumnNumber;
extern const QString kCashBox;
extern const QString kChequeShort;
extern const QString kWithDiscount;
extern const QString kReasonTitle;
extern const QString kReasonLabel;
extern const QString kReasonHint;
inline const QString& kConfirm = ui_text::kConfirm;
extern const QString kNoWriteOffPermission;
extern const QString kSelectForWriteOff;
extern const QString kWriteOffTitle;
extern const QString kWriteOffMessage;
extern const QString kWriteOffConfirm;
extern const QString kWrittenOffPosted;
extern const QString kWrittenOff;
extern const QString kWriteOffFailed;
extern const QString kEditTitle;
extern const QString kEditNote;
inline const QString& kVoucherType = shared_text::kVoucherType;
inline const QString& kTotal = shared_text::kTotal;
inline const QString& kReference = shared_text::kReference;
inline const QString& kDescription = shared_text::kDescription;
extern const QString kEditReason;
extern const QString kSaveCorrected;
extern const QString kNoEditPermission;
extern const QString kSelectForEdit;
extern const QString kEditConfirmTitle;
extern const QString kEditConfirmMessage;
inline const QString& kEditConfirm = ui_text::kEditConfirm;
extern const QString kEditedPosted;
extern const QString kEdited;
extern const QString kEditFailed;

// --- the vouchers screen
extern const QString kPageSubtitle;
extern const QString kNewVoucher;

}  // namespace wexa::voucher_text
