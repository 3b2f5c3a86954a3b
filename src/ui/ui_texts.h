/*
 * Lets screens share one set of user-visible words: the first group lends names to strings kept in
 * shared_text, and the rest declares strings defined once in ui_texts.cpp. Screens read the
 * constants and fill in %1 or join the pieces themselves. A new text needs its line here and its
 * definition there: with only the declaration a use of it fails at link time, and with only the
 * definition the const object stays private to its file.
 */
#pragma once

#include "support/shared_texts.h"

#include <QString>

// The shared views' own words, and the words several screen families show,
// exactly as the users see them, grouped by subject. Their wording is in
// ui_texts.cpp, in the same order.
namespace wexa::ui_text {

// Shared words also called by these names here.
inline const QString& kCancel = shared_text::kCancel;
// These are references, not strings of their own: the wording is changed in shared_text, and
// ui_texts.cpp holds nothing for them. Being inline, each may be defined in every file that
// includes this header and still be one variable.
inline const QString& kApply = shared_text::kApply;
inline const QString& kBank = shared_text::kBank;
inline const QString& kBankAccount = shared_text::kBankAccount;
inline const QString& kCsvPeriod = shared_text::kCsvPeriod;
inline const QString& kCsvTo = shared_text::kCsvTo;
inline const QString& kInvoiceNumber = shared_text::kInvoiceNumber;
inline const QString& kLanguage = shared_text::kLanguage;
inline const QString& kNoBankPermission = shared_text::kNoBankPermission;
inline const QString& kNotes = shared_text::kNotes;
inline const QString& kOnAccount = shared_text::kOnAccount;
inline const QString& kPaymentMethod = shared_text::kPaymentMethod;
inline const QString& kQuantity = shared_text::kQuantity;
inline const QString& kRefresh = shared_text::kRefresh;
inline const QString& kSupplier = shared_text::kSupplier;
inline const QString& kTheme = shared_text::kTheme;
inline const QString& kUnit = shared_text::kUnit;
inline const QString& kVouchers = shared_text::kVouchers;

// Buttons and actions.
extern const QString kAddConfirm;
extern const QString kAddTitle;
extern const QString kBack;
// The word for emptying, while kClear at the end of this group is the word for wiping; the two
// change separately.
extern const QString kClearTip;
extern const QString kClose;
extern const QString kCopy;
extern const QString kCopyShort;
extern const QString kDelete;
extern const QString kEditConfirm;
extern const QString kFillCash;
// kHideDetails pairs with kShowDetails and kHidePayment with kShowPayment. The hiding texts
// contain the verb, while the showing ones just name the section.
extern const QString kHideDetails;
extern const QString kHidePayment;
extern const QString kNew;
extern const QString kNext;
extern const QString kPrevious;
extern const QString kRefreshMarked;
extern const QString kResetDoneClose;
extern const QString kRetry;
extern const QString kSave;
extern const QString kSaveButton;
extern const QString kShowDetails;
extern const QString kShowPayment;
extern const QString kSignOut;
extern const QString kClear;
extern const QString kConfirm;

// Questions before a change, and what became of it.
extern const QString kConfirmAddTitle;
extern const QString kCreatedStart;
extern const QString kDeleteFailed;
extern const QString kDeleteMessage;
extern const QString kDeleteTitle;
extern const QString kEditMessage;
extern const QString kEditTitle;
extern const QString kQuestionMark;
extern const QString kRemoveMessage;
extern const QString kSaveFailed;
extern const QString kSaved;
// Says "successfully" and starts with a space, so it belongs after other words and not on its own.
extern const QString kSavedDone;
extern const QString kSavedPrintFailed;
extern const QString kSavedPrinted;
extern const QString kSaving;

// Refusals for want of a permission.
extern const QString kModuleNoReturn;
extern const QString kNoEditRight;
extern const QString kNoPurchaseCreate;
extern const QString kNoReturnPermission;
extern const QString kNoSalesCreate;
extern const QString kNoVoucherCreate;
extern const QString kNotYetAvailable;

// Fields, hints and paging.
extern const QString kAmountLabel;
// kFrom and kTo each take one value through arg() and are separate strings, so one bound can be
// shown without the other.
extern const QString kFrom;
extern const QString kNoData;
extern const QString kNotesLabel;
extern const QString kPage;
extern const QString kReferenceHint;
extern const QString kReferenceLabel;
extern const QString kRequiredHint;
extern const QString kFieldRequired;
extern const QString kSearchHint;
extern const QString kTo;
extern const QString kToday;

// Bank accounts and the cash box.
extern const QString kAddBank;
extern const QString kAddBankConfirmLabel;
extern const QString kAddBankConfirmTitle;
extern const QString kAddBankFailed;
extern const QString kBankTransfer;
extern const QString kBankAccountHint;
// This caption says the code is optional, while the one in kBankName carries a star.
extern const QString kBankCodeField;
extern const QString kBankName;
extern const QString kCashboxPrefix;

// Items: search, pick and the new item dialog.
extern const QString kAddNewItem;
extern const QString kNewItemBasePrice;
extern const QString kNewItemBoxPrice;
extern const QString kNewItemDefaultPurchase;
extern const QString kNewItemDefaultSale;
extern const QString kNewItemForm;
extern const QString kNewItemIngredient;
extern const QString kNewItemMaker;
extern const QString kNewItemStrength;
extern const QString kNewItemStripPrice;
extern const QString kNewItemStripsPerBox;
extern const QString kNewItemUnitsPerStrip;
extern const QString kCatOther;
extern const QString kItemSearchTitle;
// The wording is about picking an item for a sale, which the name does not tell.
extern const QString kPickItemTitle;

// Invoices: totals, payment and references.
extern const QString kCopyPaid;
extern const QString kDiscount;
extern const QString kDraftDate;
extern const QString kNet;
// Three texts say "paid": kCopyPaid and this one end in a colon and a space for an amount, and
// kSumPaid is a bare caption.
extern const QString kPaid;
extern const QString kPurchaseReturnLabel;
extern const QString kSalesReturnLabel;
extern const QString kStatusMixed;
extern const QString kStatusPosted;
extern const QString kSumDiscount;
extern const QString kSumPaid;
extern const QString kSumRemaining;
extern const QString kSumTax;
extern const QString kSupplierPickerHint;
extern const QString kSupplierPickerTitle;

// Statements and their copies.
extern const QString kCopyStatement;
extern const QString kCsvClosing;
extern const QString kCsvOpening;
extern const QString kCsvStatementOf;
extern const QString kMatchPurchaseInvoice;
extern const QString kMatchSalesInvoice;
extern const QString kMatchVoucher;
extern const QString kRefPartnerTransaction;
extern const QString kTypeAsset;
extern const QString kTypeLiability;

// Transfer notices and their review.
extern const QString kApprovedWord;
extern const QString kNoticesTitle;
extern const QString kPendingWord;
extern const QString kRejectedWord;
extern const QString kCustomerPaymentsSection;
// kSyncSent and kSyncWaiting fit the column title kColumnSync, which reads "sending".
extern const QString kSyncSent;
extern const QString kSyncWaiting;

// Column titles.
extern const QString kColumnAction;
extern const QString kColumnEdit;
extern const QString kColumnSync;
extern const QString kColumnTransferDate;
extern const QString kColumnNumber;

// Settings, the team and expenses.
extern const QString kEmployeesTitle;
extern const QString kExpensesFormTitle;
extern const QString kExpensesSubtitle;
extern const QString kLanguageArabic;
// A fixed name compiled into the program, not read from a setting.
extern const QString kPharmacyName;
extern const QString kThemeDark;
extern const QString kThemeLight;
extern const QString kNewPassword;
extern const QString kChangePasswordConfirmTitle;
// Masculine in form, unlike the feminine kApprovedWord and kRejectedWord, so it does not suit the
// same nouns.
extern const QString kActive;

}  // namespace wexa::ui_text
