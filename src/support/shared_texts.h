/*
 * Declares display texts as named constants, so that code in different layers shows the same
 * wording by using the same name instead of repeating a literal. Nothing is defined here: each
 * constant is one object, built in a single source file, and the files that include this header
 * refer to it. The values are const, so they stay fixed once the program has started, and code
 * that needs a variation builds it in a copy of its own. The constants hold no logic and do not
 * depend on one another.
 */
#pragma once

#include <QString>

// The words that several layers show, each written once and called by this
// one name, grouped by subject. Their wording is in shared_texts.cpp, in the
// same order.
namespace wexa::shared_text {

// The units of a medicine card.
extern const QString kPieceUnit;
// extern makes this a declaration. Without it, a const at namespace scope would be private to each
// including file, and each would silently get its own empty QString instead of the shared wording.
extern const QString kPillUnit;
extern const QString kStripUnit;
extern const QString kBoxUnit;
// Separate from kUnit further down: the two are different objects, so rewording one leaves the
// other as it was.
extern const QString kUnitWord;

// The other purchase units an item card may name.
extern const QString kCartonUnit;
extern const QString kBottleUnit;
extern const QString kTubeUnit;

// Users, roles and permissions.
extern const QString kSystemAdministrator;
// Code that fills in or extends a text does so on a copy. QString shares its data until one side
// is changed, so the copy costs little and the constant stays whole.
extern const QString kActorMismatch;
extern const QString kNoPermissionToManageUsers;
extern const QString kCannotDeleteCurrentUser;
extern const QString kUsernameRequired;
extern const QString kManageUsers;
extern const QString kFullName;
extern const QString kLastLogin;
extern const QString kChangePassword;
extern const QString kNationalId;
extern const QString kPassword;
extern const QString kPermission;
extern const QString kRole;
extern const QString kUsername;

// The pages and the records they list.
extern const QString kAddPartner;
// Rewording a text rebuilds the file that defines it, while adding, renaming or removing a name
// changes this header and so rebuilds each file that includes it.
extern const QString kDayClose;
extern const QString kChartOfAccounts;
extern const QString kDepreciationLines;
extern const QString kAssets;
extern const QString kCustomers;
extern const QString kEmployees;
extern const QString kExpenses;
extern const QString kInventoryMovements;
extern const QString kMedicinesAndProducts;
extern const QString kJournalBatches;
extern const QString kMedicinePurchases;
extern const QString kPointOfSale;
extern const QString kPackages;
extern const QString kStores;
extern const QString kSuppliers;
extern const QString kVouchers;

// Fields and the columns that show them.
extern const QString kAccount;
// A static object of another file that copies one of these as the program starts sees the wording
// only if the constant was constructed first. The language sets no order between files; the
// priority in texts_first.h settles it for definitions that carry it.
extern const QString kBalance;
extern const QString kBarcode;
extern const QString kCode;
extern const QString kCost;
extern const QString kCredit;
extern const QString kCurrentCompany;
extern const QString kCurrentGroup;
extern const QString kCustomer;
extern const QString kDate;
extern const QString kDebit;
extern const QString kDescription;
extern const QString kDiscountAmount;
extern const QString kDiscountPercent;
extern const QString kParty;
extern const QString kPartyType;
extern const QString kInvoiceNumber;
extern const QString kPosted;
extern const QString kItem;
extern const QString kLanguage;
extern const QString kPaymentMethod;
extern const QString kUnit;
extern const QString kName;
extern const QString kNotes;
extern const QString kPhone;
extern const QString kPrice;
extern const QString kPurchasePrice;
extern const QString kPurchaseUnit;
extern const QString kQuantity;
extern const QString kReference;
extern const QString kReferenceNumber;
extern const QString kSalePrice;
extern const QString kStatus;
extern const QString kStore;
extern const QString kSupplier;
extern const QString kTax;
extern const QString kTheme;
extern const QString kTotal;
extern const QString kType;
extern const QString kVoucherType;
extern const QString kAmount;
// Not an alias of kBarcode: both exist, and a use of one does not follow a change to the other.
extern const QString kBarcodeWord;
extern const QString kAll;
extern const QString kParticulars;
extern const QString kInvoiceCount;
extern const QString kDocumentCount;

// Cash, banks and how a sum was paid.
extern const QString kBankShort;
extern const QString kBankAccountWord;
extern const QString kBankAccount;
extern const QString kCashMethod;
extern const QString kCashFundName;
extern const QString kCashMethodSpoken;
extern const QString kBank;
extern const QString kCashBoxShortName;
extern const QString kBankAccountName;
extern const QString kChequesAccountName;
extern const QString kCashBoxName;
extern const QString kNoBankPermission;
extern const QString kChooseBank;
extern const QString kChooseReceivingBank;
extern const QString kCustomerPhoneNote;
extern const QString kTransferReferenceNote;
extern const QString kChoosePayingBank;
extern const QString kMatchingNotesNote;
extern const QString kOnAccount;
extern const QString kPayOut;

// Customers' payments and the notice of a new sale.
extern const QString kUnknownCustomer;
extern const QString kAmountNotPositive;
extern const QString kSaleNotificationTitle;
extern const QString kSaleNotificationNumber;
extern const QString kValueInfix;
extern const QString kSaleNotificationPaid;
extern const QString kSaleNotificationDue;

// Invoices and returns.
extern const QString kWalkInCustomerName;
extern const QString kSalesReturnEntryPrefix;
extern const QString kReturnOriginalInvoiceOpen;
extern const QString kSalesReturnRefundEntryPrefix;
extern const QString kSalesReturnCostEntryPrefix;
extern const QString kPurchaseReturnEntryPrefix;
extern const QString kPurchaseReturnRefundEntryPrefix;
extern const QString kSalesInvoiceNumberPrefix;
extern const QString kPurchaseInvoiceNumberPrefix;
extern const QString kNoSalesReturnItems;

// Buttons and the copies of a report.
extern const QString kRefresh;
extern const QString kCancel;
extern const QString kApply;
extern const QString kCsvPeriod;
extern const QString kCsvTo;

// Accounts, entries and the accounting audit.
extern const QString kTotalDebit;
extern const QString kTotalCredit;
extern const QString kTrialBalanceDifference;
extern const QString kCashBoxBalance;
extern const QString kBankBalances;
extern const QString kTotalLiquidity;
extern const QString kNetSales;
extern const QString kPartnersNetEquity;
// Joining texts with + puts nothing between them, so a blank that the finished sentence needs must
// be in one of the pieces.
extern const QString kThereArePrefix;
extern const QString kToInfix;
extern const QString kInventory;
extern const QString kRevenues;
// A name declared here but not defined in the same namespace still compiles; the mistake shows at
// link time, once some code uses it.
extern const QString kNotOfCurrentCompany;
extern const QString kVoucherDiscountNotAllowed;
extern const QString kOwnerFunding;
extern const QString kChooseOpeningItem;

}  // namespace wexa::shared_text
