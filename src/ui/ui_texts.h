#pragma once

#include "support/shared_texts.h"

#include <QString>

// The shared views' own words, and the words several screen families show,
// exactly as the users see them; a family's texts header names them again.
// Their wording is in ui_texts.cpp.
namespace wexa::ui_text {

inline const QString& kCancel = shared_text::kCancel;

extern const QString kAddBank;
extern const QString kAddBankConfirmLabel;
extern const QString kAddBankConfirmTitle;
extern const QString kAddBankFailedPrefix;
extern const QString kAddConfirm;
extern const QString kAddNewItem;
extern const QString kAddTitle;
extern const QString kConfirmAddTitle;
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
extern const QString kAmountLabel;
inline const QString& kApply = shared_text::kApply;
extern const QString kApprovedWord;
extern const QString kBack;
inline const QString& kBank = shared_text::kBank;
extern const QString kBankTransfer;
inline const QString& kBankAccount = shared_text::kBankAccount;
extern const QString kBankAccountHint;
extern const QString kBankCodeField;
extern const QString kBankName;
extern const QString kCashboxPrefix;
extern const QString kCatOther;
extern const QString kClearTip;
extern const QString kClose;
extern const QString kColumnAction;
extern const QString kColumnEdit;
extern const QString kColumnSync;
extern const QString kColumnTransferDate;
extern const QString kColumnNumber;
extern const QString kCopy;
extern const QString kCopyPaid;
extern const QString kCopyShort;
extern const QString kCopyStatement;
extern const QString kCreatedStart;
extern const QString kCsvClosing;
extern const QString kCsvOpening;
inline const QString& kCsvPeriod = shared_text::kCsvPeriod;
extern const QString kCsvStatementOf;
inline const QString& kCsvTo = shared_text::kCsvTo;
extern const QString kDelete;
extern const QString kDeleteFailedPrefix;
extern const QString kDeleteMessagePrefix;
extern const QString kDeleteTitle;
extern const QString kDiscount;
extern const QString kDraftDate;
extern const QString kEditConfirm;
extern const QString kEditMessagePrefix;
extern const QString kEditTitle;
extern const QString kEmployeesTitle;
extern const QString kExpensesFormTitle;
extern const QString kExpensesSubtitle;
extern const QString kFillCash;
extern const QString kFromPrefix;
extern const QString kHideDetails;
extern const QString kHidePayment;
inline const QString& kInvoiceNumber = shared_text::kInvoiceNumber;
extern const QString kItemSearchTitle;
inline const QString& kLanguage = shared_text::kLanguage;
extern const QString kLanguageArabic;
extern const QString kMatchPurchaseInvoice;
extern const QString kMatchSalesInvoice;
extern const QString kMatchVoucher;
extern const QString kModuleNoReturn;
extern const QString kNet;
extern const QString kNew;
extern const QString kNext;
inline const QString& kNoBankPermission = shared_text::kNoBankPermission;
extern const QString kNoData;
extern const QString kNoEditRight;
extern const QString kNoPurchaseCreate;
extern const QString kNoReturnPermission;
extern const QString kNoSalesCreate;
extern const QString kNoVoucherCreate;
extern const QString kNotYetAvailable;
inline const QString& kNotes = shared_text::kNotes;
extern const QString kNotesLabel;
extern const QString kNoticesTitle;
inline const QString& kOnAccount = shared_text::kOnAccount;
extern const QString kPagePrefix;
extern const QString kPaid;
inline const QString& kPaymentMethod = shared_text::kPaymentMethod;
extern const QString kPendingWord;
extern const QString kPharmacyName;
extern const QString kPickItemTitle;
extern const QString kPrevious;
extern const QString kPurchaseReturnLabel;
inline const QString& kQuantity = shared_text::kQuantity;
extern const QString kQuestionMark;
extern const QString kRefPartnerTransaction;
extern const QString kReferenceHint;
extern const QString kReferenceLabel;
inline const QString& kRefresh = shared_text::kRefresh;
extern const QString kRefreshMarked;
extern const QString kRejectedWord;
extern const QString kRemoveMessage;
extern const QString kRequiredHint;
extern const QString kRequiredSuffix;
extern const QString kResetDoneClose;
extern const QString kRetry;
extern const QString kSalesReturnLabel;
extern const QString kSave;
extern const QString kSaveButton;
extern const QString kSaveFailedPrefix;
extern const QString kSaved;
extern const QString kSavedDone;
extern const QString kSavedPrintFailed;
extern const QString kSavedPrinted;
extern const QString kSaving;
extern const QString kSearchHint;
extern const QString kCustomerPaymentsSection;
extern const QString kShowDetails;
extern const QString kShowPayment;
extern const QString kSignOut;
extern const QString kStatusMixed;
extern const QString kStatusPosted;
extern const QString kSumDiscount;
extern const QString kSumPaid;
extern const QString kSumRemaining;
extern const QString kSumTax;
inline const QString& kSupplier = shared_text::kSupplier;
extern const QString kSupplierPickerHint;
extern const QString kSupplierPickerTitle;
extern const QString kSyncSent;
extern const QString kSyncWaiting;
inline const QString& kTheme = shared_text::kTheme;
extern const QString kThemeDark;
extern const QString kThemeLight;
extern const QString kToPrefix;
extern const QString kToday;
extern const QString kTypeAsset;
extern const QString kTypeLiability;
inline const QString& kUnit = shared_text::kUnit;
inline const QString& kVouchers = shared_text::kVouchers;

// Words that more than one screen family shows.
extern const QString kNewPassword;
extern const QString kChangePasswordConfirmTitle;
extern const QString kClear;
extern const QString kActive;
extern const QString kConfirm;

}  // namespace wexa::ui_text
