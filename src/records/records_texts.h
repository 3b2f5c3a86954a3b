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
extern const QString kTitleAppRuntimeState;
extern const QString kTitleAppSettings;
extern const QString kTitleAssetDepreciationRuns;
extern const QString kTitleAuditLog;
extern const QString kTitleCompanies;
extern const QString kTitleCompanyGroups;
extern const QString kTitleEntityAccounts;
extern const QString kTitleFiscalYears;
extern const QString kTitleJournalEntries;
extern const QString kTitleJournalLines;
extern const QString kTitleLedgerEntries;
extern const QString kTitleManufacturingRecipes;
extern const QString kTitlePaymentMethods;
extern const QString kTitlePayments;
extern const QString kTitlePermissions;
extern const QString kTitlePurchaseInvoiceItems;
extern const QString kTitlePurchaseReturnItems;
extern const QString kTitlePurchaseReturns;
extern const QString kTitleSalesInvoiceItems;
extern const QString kTitleSalesPackageItems;
extern const QString kTitleSalesReturnItems;
extern const QString kTitleSalesReturns;
extern const QString kTitleUserPermissions;
extern const QString kTitleUserSettings;
extern const QString kTitleUsers;

// Column labels shared by every table that has the column.
extern const QString kLabelAccountDue;
extern const QString kLabelAlternatePhone;
extern const QString kLabelAssetNumber;
extern const QString kLabelBatchId;
extern const QString kLabelCategory;
extern const QString kLabelChequeBankName;
extern const QString kLabelChequeDueDate;
extern const QString kLabelChequeNo;
extern const QString kLabelChequeStatus;
extern const QString kLabelClosedAt;
extern const QString kLabelClosedBy;
extern const QString kLabelCompanyId;
extern const QString kLabelCreatedAt;
extern const QString kLabelCreditLimit;
extern const QString kLabelCurrentFiscalYearId;
extern const QString kLabelDueReduction;
extern const QString kLabelEmail;
extern const QString kLabelEndDate;
extern const QString kLabelEntityName;
extern const QString kLabelFiscalYearId;
extern const QString kLabelGroupId;
extern const QString kLabelIban;
extern const QString kLabelId;
extern const QString kLabelIsActive;
extern const QString kLabelItemType;
extern const QString kLabelJobTitle;
extern const QString kLabelLastInvoiceDate;
extern const QString kLabelLocation;
extern const QString kLabelOriginalInvoiceId;
extern const QString kLabelParentId;
extern const QString kLabelPiecesPerCarton;
extern const QString kLabelPostedAt;
extern const QString kLabelPostedBy;
extern const QString kLabelPurchaseDate;
extern const QString kLabelRefundBank;
extern const QString kLabelRefundCash;
extern const QString kLabelRefundTotal;
extern const QString kLabelSalary;
extern const QString kLabelSalvageValue;
extern const QString kLabelStartDate;
extern const QString kLabelSubtotal;
extern const QString kLabelUpdatedAt;
extern const QString kLabelUsefulLifeMonths;
extern const QString kLabelUserId;
extern const QString kLabelVoucherNo;
extern const QString kLabelVoucherNumber;
extern const QString kLabelWalletNumber;

// payments names its ledger account and its amount in its own words.
extern const QString kPaymentsLabelAccountId;

// --- Generic repository ---

extern const QString kInternalTablesVendorOnly;
extern const QString kGeneratedRecord;
// Followed by the table's Arabic title and ")".
extern const QString kNoPermissionPrefix;
// Our own refusals: a row of a table that posts or holds balances given to
// another company or fiscal year, a party outside the company, a bad date.
extern const QString kOtherCompanyOrYear;
extern const QString kPartyOutsideCompany;
extern const QString kInvalidDate;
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
extern const QString kUnknownColumn;
extern const QString kRepeatedColumn;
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
