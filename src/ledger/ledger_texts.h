#pragma once

#include "support/shared_texts.h"
#include "support/support_texts.h"

#include <QString>

// The names, descriptions and messages of the ledger, exactly as users see them.
// Standard accounts are found by their exact name, so a name is written here
// once and used everywhere: one changed character would make a second account.
// Their wording is in ledger_texts.cpp.
namespace wexa::ledger_text {

// Default accounts and the headers they hang under.
extern const QString kSalesRevenueAccount;
extern const QString kSalesReturnsAccount;
extern const QString kCostOfSalesAccount;
extern const QString kVatOutAccount;
extern const QString kVatInAccount;
extern const QString kPurchaseExpensesAccount;
extern const QString kSalariesAccount;
extern const QString kDiscountAllowedAccount;
extern const QString kDiscountEarnedAccount;
extern const QString kGeneralPayablesAccount;
extern const QString kGeneralReceivablesAccount;
extern const QString kMiscAccount;
extern const QString kCurrentAssetsHeader;
extern const QString kOperatingExpensesHeader;
extern const QString kCurrentLiabilitiesHeader;
extern const QString kSupplierPayablesHeader;
extern const QString kCustomerReceivablesHeader;
extern const QString kEmployeeAdvancesHeader;
extern const QString kBanksHeader;

// Party accounts: prefix + separator + display name.
extern const QString kCustomerAccountPrefix;
extern const QString kSupplierAccountPrefix;
extern const QString kEmployeeAccountPrefix;
extern const QString kPartyAccountName;
extern const QString kMissingNamePrefix;
// Our own: the account of a second party of the same name carries its id.
extern const QString kSameNameAccount;

// The walk-in customer of unregistered counter sales.
extern const QString kWalkInPhone;
inline const QString& kWalkInCustomerName = shared_text::kWalkInCustomerName;

// Account lookups and the journal entry writer.
extern const QString kInvalidAccountName;
extern const QString kInvalidPartyId;
extern const QString kUnbalancedEntry;
extern const QString kInvalidLineAccount;
extern const QString kNegativeLineAmount;

// Entry descriptions; each is followed by a document id or number.
extern const QString kSaleEntryPrefix;
extern const QString kSalePaymentEntryPrefix;
extern const QString kSaleCostEntryPrefix;
extern const QString kPurchaseEntryPrefix;
extern const QString kPurchasePaymentEntryPrefix;
inline const QString& kSalesReturnEntryPrefix = shared_text::kSalesReturnEntryPrefix;
inline const QString& kReturnOriginalInvoiceOpen = shared_text::kReturnOriginalInvoiceOpen;
extern const QString kReturnOriginalInvoiceClose;
inline const QString& kSalesReturnRefundEntryPrefix = shared_text::kSalesReturnRefundEntryPrefix;
inline const QString& kSalesReturnCostEntryPrefix = shared_text::kSalesReturnCostEntryPrefix;
inline const QString& kPurchaseReturnEntryPrefix = shared_text::kPurchaseReturnEntryPrefix;
inline const QString& kPurchaseReturnRefundEntryPrefix =
    shared_text::kPurchaseReturnRefundEntryPrefix;
extern const QString kReceiptVoucherPrefix;
extern const QString kPaymentVoucherPrefix;
extern const QString kExpenseVoucherPrefix;
extern const QString kAssetEntry;

// Checks of the posting rules.
inline const QString& kNotOfCurrentCompany = shared_text::kNotOfCurrentCompany;
extern const QString kSaleNegativeValues;
extern const QString kSaleDiscountTooLarge;
extern const QString kSalePaidTooMuch;
extern const QString kPurchaseNegativeValues;
extern const QString kPurchaseDiscountTooLarge;
extern const QString kPurchasePaidTooMuch;
extern const QString kVoucherTotalMismatch;
inline const QString& kVoucherDiscountNotAllowed = shared_text::kVoucherDiscountNotAllowed;
extern const QString kInvalidExpenseAccount;
extern const QString kExpenseTotalNotPositive;
extern const QString kExpenseTaxOutOfRange;
extern const QString kExpensePaymentsNegative;
extern const QString kExpensePaidTooMuch;
extern const QString kInvalidAssetAccount;
extern const QString kAssetCostNotPositive;
extern const QString kAssetNegativeValues;
extern const QString kAssetTotalMismatch;
extern const QString kAssetPaymentsExceedTotal;
extern const QString kAssetPaymentsShortOfTotal;
// Our own refusals: a receipt or payment that would be saved without an entry.
extern const QString kVoucherZeroValue;
extern const QString kInvalidVoucherAccount;
// Our own refusal: an amount that is not a number, or beyond any pharmacy's
// figures, which the books could not hold.

// Catch-up posting: a failure names its document, e.g. "فاتورة بيع #12: ".
extern const QString kCatchUpVoucher;
extern const QString kCatchUpAsset;
extern const QString kCatchUpSeparator;

// Payment methods and bank accounts.
extern const QString kDefaultBankMethodName;
extern const QString kNoCashbox;
inline const QString& kActorMismatch = shared_text::kActorMismatch;
inline const QString& kNoBankPermission = shared_text::kNoBankPermission;
extern const QString kBankNameRequired;
extern const QString kBankExists;
// Our own refusal: a bank may only reuse an ordinary asset account of its name.
extern const QString kBankNameTaken;

// Words of the opening setup and the owner's movements alike.
extern const QString kOwnersEquityHeader;
extern const QString kDateFormRefusal;

}  // namespace wexa::ledger_text
