#pragma once

#include "access/app_user.h"
#include "support/row.h"

#include <QString>

#include <functional>
#include <optional>

namespace wexa {

class SqlExecutor;
struct CompanyContext;

// The eight kinds of opening operation, as stored in record_type.
namespace opening_record {
inline const QString kOwnerFunding = QStringLiteral("OWNER_FUNDING");
inline const QString kLoanFunding = QStringLiteral("LOAN_FUNDING");
inline const QString kOpeningCashBank = QStringLiteral("OPENING_CASH_BANK");
inline const QString kSetupExpense = QStringLiteral("SETUP_EXPENSE");
inline const QString kFixedAsset = QStringLiteral("FIXED_ASSET");
inline const QString kOpeningInventory = QStringLiteral("OPENING_INVENTORY");
inline const QString kOpeningLiability = QStringLiteral("OPENING_LIABILITY");
inline const QString kPrepaidDeposit = QStringLiteral("PREPAID_DEPOSIT");
}  // namespace opening_record

// One opening operation as the opening setup screen hands it over. Fields a
// kind does not use are stored as given (blank texts and ids below 1 as NULL).
struct OpeningDraft {
    QString recordType;
    QString date;
    QString description;
    double amount = 0;
    QString fundingSource;    // OWNER, CASH, BANK or PAYABLE
    QString destinationType;  // CASH or BANK
    std::optional<qint64> bankAccountId;
    std::optional<qint64> itemId;
    std::optional<qint64> storeId;
    std::optional<double> quantity;
    std::optional<double> unitCost;
    QString expenseCategory;
    QString assetName;
    std::optional<qint64> usefulLifeMonths;
    QString creditorName;
};

// How far a posting run has come: drafts posted of those found.
struct OpeningPostingProgress {
    int done = 0;
    int total = 0;
};

// How the business stands when it starts its books in a fiscal year: drafts
// of the current company and fiscal year, posted together in one transaction
// as balanced entries, then the phase closed for good. Every write requires
// accounting.post of the acting user, who must be the signed-in user.
class OpeningSetupService {
public:
    static OpeningSetupService& instance();

    // Creates the two tables, the missing meta columns and the index.
    void ensureSchema() const;
    bool isSetupClosed() const;
    // Every record of the company and year, newest first, with item_name and
    // bank_account_name.
    Rows listRecords() const;
    // The active items of the company (or of none) offered for opening stock.
    Rows listInventoryItems() const;
    qint64 addDraft(const OpeningDraft& draft, const AppUser& actor) const;
    void deleteDraft(qint64 recordId, const AppUser& actor) const;

    // Posts every draft of the company and year, all or nothing, reporting
    // progress as it goes (called on the thread that runs the posting, which
    // a screen puts on a worker). Returns the number of drafts posted.
    int postDrafts(const AppUser& actor,
                   const std::function<void(const OpeningPostingProgress&)>& progress = {}) const;
    void closeSetup(const AppUser& actor) const;

    // The fiscal-year check of a date: the year's row (by id and company), if
    // any, must be open and the date inside it; the date must be a real
    // YYYY-MM-DD day in any case. Throws UserError.
    static void validateDate(const SqlExecutor& db, const CompanyContext& context,
                             const QString& date);
    // The same checks against the year's row read once (empty: no row).
    static Rows fiscalYearRows(const SqlExecutor& db, const CompanyContext& context);
    static void validateDateInYear(const Rows& years, const QString& date);

private:
    OpeningSetupService() = default;
};

}  // namespace wexa
