#pragma once

#include "support/shared_texts.h"

#include <QString>

// The titles and column labels of the registered business tables, and the
// messages of the generic repository and the local database reset, exactly as
// the users see them.
// Their wording is in records_texts.cpp.
namespace wexa::records_text {

// Asking the registry for a table it does not hold.
extern const QString kNoElement;

// Table titles; a table the screens never list by a title of its own shows its name.
inline const QString& kTitleAccounts = shared_text::kChartOfAccounts;
extern const QString kTitleAppRuntimeState;
extern const QString kTitleAppSettings;
inline const QString& kTitleAssetDepreciationLines = shared_text::kDepreciationLines;
extern const QString kTitleAssetDepreciationRuns;
inline const QString& kTitleAssets = shared_text::kAssets;
extern const QString kTitleAuditLog;
extern const QString kTitleCompanies;
extern const QString kTitleCompanyGroups;
inline const QString& kTitleCustomers = shared_text::kCustomers;
inline const QString& kTitleDayCloses = shared_text::kDayClose;
inline const QString& kTitleEmployees = shared_text::kEmployees;
extern const QString kTitleEntityAccounts;
inline const QString& kTitleExpenseVouchers = shared_text::kExpenses;
extern const QString kTitleFiscalYears;
inline const QString& kTitleInventoryMovements = shared_text::kInventoryMovements;
inline const QString& kTitleItems = shared_text::kMedicinesAndProducts;
inline const QString& kTitleJournalBatches = shared_text::kJournalBatches;
extern const QString kTitleJournalEntries;
extern const QString kTitleJournalLines;
extern const QString kTitleLedgerEntries;
extern const QString kTitleManufacturingRecipes;
extern const QString kTitlePaymentMethods;
extern const QString kTitlePayments;
extern const QString kTitlePermissions;
extern const QString kTitlePurchaseInvoiceItems;
inline const QString& kTitlePurchaseInvoices = shared_text::kMedicinePurchases;
extern const QString kTitlePurchaseReturnItems;
extern const QString kTitlePurchaseReturns;
extern const QString kTitleSalesInvoiceItems;
inline const QString& kTitleSalesInvoices = shared_text::kPointOfSale;
extern const QString kTitleSalesPackageItems;
inline const QString& kTitleSalesPackages = shared_text::kPackages;
extern const QString kTitleSalesReturnItems;
extern const QString kTitleSalesReturns;
inline const QString& kTitleStores = shared_text::kStores;
inline const QString& kTitleSuppliers = shared_text::kSuppliers;
extern const QString kTitleUserPermissions;
extern const QString kTitleUserSettings;
extern const QString kTitleUsers;
inline const QString& kTitleVouchers = shared_text::kVouchers;

// Column labels shared by every table that has the column.
extern const QString kLabelAccountDue;
inline const QString& kLabelAccountId = shared_text::kAccount;
extern const QString kLabelAlternatePhone;
extern const QString kLabelAssetNumber;
inline const QString& kLabelBalance = shared_text::kBalance;
inline const QString& kLabelBank = shared_text::kBankShort;
inline const QString& kLabelBankAccount = shared_text::kBankAccountWord;
inline const QString& kLabelBankAccountId = shared_text::kBankAccount;
inline const QString& kLabelBarcode = shared_text::kBarcode;
extern const QString kLabelBatchId;
inline const QString& kLabelCash = shared_text::kCash;
inline const QString& kLabelCashAccountId = shared_text::kCashFund;
extern const QString kLabelCategory;
extern const QString kLabelChequeBankName;
extern const QString kLabelChequeDueDate;
extern const QString kLabelChequeNo;
extern const QString kLabelChequeStatus;
extern const QString kLabelClosedAt;
extern const QString kLabelClosedBy;
inline const QString& kLabelCode = shared_text::kCode;
extern const QString kLabelCompanyId;
inline const QString& kLabelCost = shared_text::kCost;
extern const QString kLabelCreatedAt;
inline const QString& kLabelCredit = shared_text::kCredit;
extern const QString kLabelCreditLimit;
inline const QString& kLabelCurrentCompanyId = shared_text::kCurrentCompany;
extern const QString kLabelCurrentFiscalYearId;
inline const QString& kLabelCurrentGroupId = shared_text::kCurrentGroup;
inline const QString& kLabelCustomerId = shared_text::kCustomer;
inline const QString& kLabelDate = shared_text::kDate;
inline const QString& kLabelDebit = shared_text::kDebit;
inline const QString& kLabelDescription = shared_text::kDescription;
inline const QString& kLabelDiscountAmount = shared_text::kDiscountAmount;
inline const QString& kLabelDiscountPercent = shared_text::kDiscountPercent;
extern const QString kLabelDueReduction;
extern const QString kLabelEmail;
extern const QString kLabelEndDate;
inline const QString& kLabelEntityId = shared_text::kParty;
extern const QString kLabelEntityName;
inline const QString& kLabelEntityType = shared_text::kPartyType;
extern const QString kLabelFiscalYearId;
inline const QString& kLabelFullName = shared_text::kFullName;
extern const QString kLabelGroupId;
extern const QString kLabelIban;
extern const QString kLabelId;
inline const QString& kLabelInvoiceNumber = shared_text::kInvoiceNumber;
extern const QString kLabelIsActive;
inline const QString& kLabelIsPosted = shared_text::kPosted;
inline const QString& kLabelItemId = shared_text::kItem;
extern const QString kLabelItemType;
extern const QString kLabelJobTitle;
inline const QString& kLabelLanguage = shared_text::kLanguage;
extern const QString kLabelLastInvoiceDate;
inline const QString& kLabelLastLogin = shared_text::kLastLogin;
extern const QString kLabelLocation;
inline const QString& kLabelMethod = shared_text::kPaymentMethod;
inline const QString& kLabelModule = shared_text::kUnit;
inline const QString& kLabelMustChangePassword = shared_text::kChangePassword;
inline const QString& kLabelName = shared_text::kName;
inline const QString& kLabelNationalId = shared_text::kNationalId;
inline const QString& kLabelNotes = shared_text::kNotes;
extern const QString kLabelOriginalInvoiceId;
extern const QString kLabelParentId;
inline const QString& kLabelPassword = shared_text::kPassword;
inline const QString& kLabelPaymentMethod = shared_text::kPaymentMethod;
inline const QString& kLabelPaymentMethodId = shared_text::kPaymentMethod;
inline const QString& kLabelPermissionId = shared_text::kPermission;
inline const QString& kLabelPhone = shared_text::kPhone;
extern const QString kLabelPiecesPerCarton;
extern const QString kLabelPostedAt;
extern const QString kLabelPostedBy;
inline const QString& kLabelPrice = shared_text::kPrice;
extern const QString kLabelPurchaseDate;
inline const QString& kLabelPurchasePrice = shared_text::kPurchasePrice;
inline const QString& kLabelPurchaseUnitName = shared_text::kPurchaseUnit;
inline const QString& kLabelQuantity = shared_text::kQuantity;
inline const QString& kLabelReference = shared_text::kReference;
extern const QString kLabelRefundBank;
extern const QString kLabelRefundCash;
extern const QString kLabelRefundTotal;
inline const QString& kLabelReturnNumber = shared_text::kReferenceNumber;
inline const QString& kLabelRole = shared_text::kRole;
extern const QString kLabelSalary;
inline const QString& kLabelSalePrice = shared_text::kSalePrice;
extern const QString kLabelSalvageValue;
extern const QString kLabelStartDate;
inline const QString& kLabelStatus = shared_text::kStatus;
inline const QString& kLabelStoreId = shared_text::kStore;
extern const QString kLabelSubtotal;
inline const QString& kLabelSupplierId = shared_text::kSupplier;
inline const QString& kLabelTax = shared_text::kTax;
inline const QString& kLabelTheme = shared_text::kTheme;
inline const QString& kLabelTotal = shared_text::kTotal;
inline const QString& kLabelType = shared_text::kType;
extern const QString kLabelUpdatedAt;
extern const QString kLabelUsefulLifeMonths;
extern const QString kLabelUserId;
inline const QString& kLabelUsername = shared_text::kUsername;
extern const QString kLabelVoucherNo;
extern const QString kLabelVoucherNumber;
inline const QString& kLabelVoucherType = shared_text::kVoucherType;
extern const QString kLabelWalletNumber;

// payments names its ledger account and its amount in its own words.
extern const QString kPaymentsLabelAccountId;
inline const QString& kPaymentsLabelAmount = shared_text::kAmount;

// --- Generic repository ---

extern const QString kInternalTablesVendorOnly;
extern const QString kGeneratedRecord;
// Followed by the table's Arabic title and ")".
extern const QString kNoPermissionPrefix;
// Our own refusals: a row of a table that posts or holds balances given to
// another company or fiscal year, a party outside the company, a bad date.
extern const QString kOtherCompanyOrYear;
extern const QString kPartyOutsideCompany;
extern const QString kInvalidDatePrefix;
extern const QString kOtherBranchRow;
// Changing or deleting by id a row that the current company or fiscal year
// does not hold (it is not in any list the user sees).
extern const QString kOtherCompanyRow;
// Changing or deleting by id a row that is not there (deleted meanwhile).
extern const QString kRecordNotFound;
extern const QString kAccountUsedInJournal;
extern const QString kAccountTypeUsedInJournal;
// Deleting a customer, supplier, employee or item that documents still name.
extern const QString kReferencedByDocuments;
extern const QString kPostedDocument;
// The phone that marks the counter's walk-in customer.
extern const QString kWalkInPhone;

// Refusals of our own: tables with their own services, names that are not
// columns, an order that is not a list of columns, and accounts other records
// still point at.
extern const QString kUsersTablesOwnService;
extern const QString kUnknownColumnPrefix;
extern const QString kRepeatedColumnPrefix;
extern const QString kInvalidOrder;
extern const QString kAccountUsedByPaymentMethod;
extern const QString kAccountUsedByItem;
extern const QString kAccountUsedByParty;
extern const QString kAccountHasChildren;

// The local database reset.
extern const QString kResetAdminOnly;
extern const QString kResetReasonRequired;
extern const QString kNoDatabasePath;
extern const QString kDatabaseFileMissing;
extern const QString kBackupFailed;
extern const QString kBackupInfoTitle;
extern const QString kBackupInfoScope;

// A generic write the table's constraints refused.
extern const QString kDuplicateValue;
extern const QString kRequiredValueMissing;
extern const QString kLinkedRecord;

}  // namespace wexa::records_text
