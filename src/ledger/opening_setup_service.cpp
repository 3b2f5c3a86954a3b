// The opening setup's tables, drafts and their checks.
#include "ledger/opening_setup_service.h"

#include "access/authorization_guard.h"
#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "db/schema_upgrade.h"
#include "ledger/ledger_dates.h"
#include "ledger/ledger_texts.h"
#include "ledger/opening_setup_texts.h"
#include "support/copy_text.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"
#include "support/values.h"

#include <cmath>

namespace wexa {

namespace {

using namespace opening_text;
using namespace opening_record;

// Creates the opening setup's two tables and manages its drafts until they are posted. addDraft()
// checks an operation step by step and stores it as a DRAFT row, touching neither stock nor
// ledger; deleteDraft() removes such a row while the phase is open. The listings give the records
// and the items to choose from. The date checks also serve the posting run, which reads the year's
// row once and tests many dates against it.
const QString kPostPermission = QStringLiteral("accounting.post");

// A draft leaves journal_entry_id, posted_by, posted_at and the linked columns null; the posting
// fills them in as it turns the status to POSTED. An existing table is not altered by this text,
// so a column added here also needs its own step in ensureSchema().
const char* const kRecordsTableSql =
    "CREATE TABLE IF NOT EXISTS opening_setup_records ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "record_type TEXT NOT NULL, "
    "date TEXT NOT NULL, "
    "description TEXT NOT NULL, "
    "amount REAL NOT NULL, "
    "funding_source TEXT, "
    "destination_type TEXT, "
    "bank_account_id INTEGER, "
    "item_id INTEGER, "
    "store_id INTEGER, "
    "quantity REAL, "
    "unit_cost REAL, "
    "expense_category TEXT, "
    "asset_name TEXT, "
    "useful_life_months INTEGER, "
    "creditor_name TEXT, "
    "status TEXT NOT NULL DEFAULT 'DRAFT', "
    "journal_entry_id INTEGER, "
    "linked_table TEXT, "
    "linked_id INTEGER, "
    "created_by INTEGER NOT NULL, "
    "posted_by INTEGER, "
    "company_id INTEGER NOT NULL, "
    "fiscal_year_id INTEGER NOT NULL, "
    "created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP, "
    "posted_at TEXT)";

// One row per company and year. The primary key is what lets stampMetaTx() use INSERT OR IGNORE
// without ever making a second one.
const char* const kMetaTableSql =
    "CREATE TABLE IF NOT EXISTS opening_setup_meta ("
    "company_id INTEGER NOT NULL, "
    "fiscal_year_id INTEGER NOT NULL, "
    "is_finalized INTEGER NOT NULL DEFAULT 0, "
    "finalized_at TEXT, "
    "finalized_by INTEGER, "
    "is_closed INTEGER NOT NULL DEFAULT 0, "
    "closed_at TEXT, "
    "closed_by INTEGER, "
    "PRIMARY KEY (company_id, fiscal_year_id))";

// The kinds addDraft() accepts. A new kind also needs its branch in RecordPoster::post(), or its
// first draft would stop the whole posting run as unsupported.
const QStringList& recordTypes() {
    static const QStringList types{kOwnerFunding,     kLoanFunding,   kOpeningCashBank,
                                   kSetupExpense,     kFixedAsset,    kOpeningInventory,
                                   kOpeningLiability, kPrepaidDeposit};
    return types;
}

// Keeps "not given" as null in the table. The search for an existing opening balance binds its
// destination through this too, so both sides treat a blank alike.
QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Ids start at 1, so 0 or a negative number from a form means nothing was chosen. The useful life
// in months passes through here as well.
QVariant idOrNull(const std::optional<qint64>& id) {
    return id && *id >= 1 ? QVariant(*id) : QVariant();
}

// A missing, zero or negative value becomes null, and so does one that is not a number, since no
// comparison with it is true.
QVariant positiveOrNull(const std::optional<double>& value) {
    return value && *value > 0 ? QVariant(*value) : QVariant();
}

// The checks of steps that depend on the kind of operation, in the order a
// person fixes them on the form.
void checkKind(const OpeningDraft& d, const QString& funding, const QString& destination,
               const QString& category, const QString& assetName, const QString& creditor) {
    const QString& type = d.recordType;
    // A missing bank counts as 0 and so fails the tests for a bank below 1. Only the choice is
    // checked here; whether the bank belongs to the company is checked by bankAccount() at the
    // posting.
    const qint64 bank = d.bankAccountId.value_or(0);
    if (type == kOwnerFunding || type == kLoanFunding || type == kOpeningCashBank) {
        if (destination != QLatin1String("CASH") && destination != QLatin1String("BANK")) {
            throw UserError(kChooseDestination);
        }
        if (destination == QLatin1String("BANK") && bank < 1) {
            throw UserError(kChooseBank);
        }
    }
    if (type == kSetupExpense || type == kFixedAsset || type == kPrepaidDeposit) {
        static const QStringList sources{"OWNER", "CASH", "BANK", "PAYABLE"};
        if (!sources.contains(funding)) {
            throw UserError(kChooseFunding);
        }
        if (funding == QLatin1String("BANK") && bank < 1) {
            throw UserError(kChoosePayingBank);
        }
        // The creditor's name becomes part of the liability account's name at the posting, so it
        // is asked for while the form is still open.
        if (funding == QLatin1String("PAYABLE") && creditor.isEmpty()) {
            throw UserError(kPayableCreditorRequired);
        }
    }
    if (type == kSetupExpense && category.isEmpty()) {
        throw UserError(kExpenseCategoryRequired);
    }
    if (type == kPrepaidDeposit && category.isEmpty()) {
        throw UserError(kPrepaidKindRequired);
    }
    if (type == kFixedAsset && assetName.isEmpty()) {
        throw UserError(kAssetNameRequired);
    }
    if (type == kLoanFunding && creditor.isEmpty()) {
        throw UserError(kLenderRequired);
    }
    if (type == kOpeningLiability && creditor.isEmpty()) {
        throw UserError(kLiabilityCreditorRequired);
    }
}

bool exists(const SqlExecutor& db, const QString& sql, const QVariantList& args) {
    return !db.rawQuery(sql, args).isEmpty();
}

}  // namespace

OpeningSetupService& OpeningSetupService::instance() {
    static OpeningSetupService service;
    return service;
}

// Every step can be repeated without effect on a schema that is up to date, which is why the
// operations can call it each time they start.
void OpeningSetupService::ensureSchema() const {
    const DatabaseHandle db = AppDatabase::instance().db();
    db.execute(QString::fromLatin1(kRecordsTableSql));
    db.execute(QString::fromLatin1(kMetaTableSql));
    // CREATE TABLE IF NOT EXISTS leaves an existing meta table as it is, so one made without the
    // closing columns gets them here. SQLite adds a NOT NULL column only with a default, which
    // also marks the existing years as open.
    const struct {
        const char* name;
        const char* definition;
    } metaColumns[] = {{"is_closed", "INTEGER NOT NULL DEFAULT 0"},
                       {"closed_at", "TEXT"},
                       {"closed_by", "INTEGER"}};
    for (const auto& column : metaColumns) {
        if (!columnExists(db, QStringLiteral("opening_setup_meta"), QLatin1String(column.name))) {
            db.execute(QStringLiteral("ALTER TABLE opening_setup_meta ADD COLUMN %1 %2")
                           .arg(QLatin1String(column.name), QLatin1String(column.definition)));
        }
    }
    // Follows the page query of the posting: company, year and status are fixed there, and the id
    // gives both the starting point and the order.
    db.execute(
        "CREATE INDEX IF NOT EXISTS idx_opening_setup_scope_status "
        "ON opening_setup_records(company_id, fiscal_year_id, status, id)");
}

// A year without a meta row counts as open. The table must exist already; addDraft() and
// deleteDraft() call ensureSchema() before asking.
bool OpeningSetupService::isSetupClosed() const {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const Rows rows = AppDatabase::instance().db().rawQuery(
        "SELECT is_closed FROM opening_setup_meta WHERE company_id = ? AND fiscal_year_id = ?",
        {context.companyId, context.fiscalYearId});
    return !rows.isEmpty() && toInt(rows.first().value("is_closed")) == 1;
}

Rows OpeningSetupService::listRecords() const {
    ensureSchema();
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    // The left joins keep records that have no item or bank, or whose item or account is gone;
    // their names come back empty. Drafts and posted records are listed together, newest first.
    return AppDatabase::instance().db().rawQuery(
        "SELECT r.*, COALESCE(i.name, '') AS item_name, COALESCE(a.name, '') AS "
        "bank_account_name FROM opening_setup_records r "
        "LEFT JOIN items i ON i.id = r.item_id LEFT JOIN accounts a ON a.id = r.bank_account_id "
        "WHERE r.company_id = ? AND r.fiscal_year_id = ? ORDER BY r.id DESC",
        {context.companyId, context.fiscalYearId});
}

Rows OpeningSetupService::listInventoryItems() const {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    // Items that already have stock are listed too, with their quantity, although addDraft()
    // refuses them. A missing active mark counts as active, and items without a company are shared
    // by all.
    return AppDatabase::instance().db().rawQuery(
        "SELECT id, name, COALESCE(quantity, 0) AS quantity, "
        "COALESCE(purchase_price, 0) AS purchase_price, COALESCE(store_id, 1) AS store_id, "
        "COALESCE(purchase_unit_name, ?) AS purchase_unit_name FROM items "
        "WHERE COALESCE(is_active, 1) = 1 AND (company_id = ? OR company_id IS NULL) "
        "ORDER BY name COLLATE NOCASE, id",
        {shared_text::kUnitWord, context.companyId});
}

// For a single date: reads the year's row and checks at once. A run over many drafts calls the two
// parts itself and reads the row only once.
void OpeningSetupService::validateDate(const SqlExecutor& db, const CompanyContext& context,
                                       const QString& date) {
    validateDateInYear(fiscalYearRows(db, context), date);
}

Rows OpeningSetupService::fiscalYearRows(const SqlExecutor& db, const CompanyContext& context) {
    return db.rawQuery(
        "SELECT start_date, end_date, status FROM fiscal_years WHERE id = ? AND company_id = ?",
        {context.fiscalYearId, context.companyId});
}

// The closed year is refused before the date is looked at, so even a blank date gets that message
// first.
void OpeningSetupService::validateDateInYear(const Rows& years, const QString& date) {
    const QString day = date.trimmed();
    if (!years.isEmpty()) {
        const Row& year = years.first();
        if (toText(year.value("status")).trimmed().toUpper() == QLatin1String("CLOSED")) {
            throw UserError(kFiscalYearClosed);
        }
    }
    // Without a year row there are no bounds, but a blank or impossible date
    // would still reach the ledger and be shown by no report.
    if (day.isEmpty()) {
        throw UserError(kDateRequired);
    }
    if (!ledger::isCalendarDate(day)) {
        throw UserError(ledger_text::kDateFormRefusal);
    }
    if (years.isEmpty()) {
        return;
    }
    // The bounds are compared as text, which follows the calendar only while months and days have
    // two digits: 02 sorts before 11, but a bare 2 would sort after it. Both end days belong to
    // the year, and an empty bound sets no limit.
    const QString start = toText(years.first().value("start_date")).trimmed();
    const QString end = toText(years.first().value("end_date")).trimmed();
    if (!start.isEmpty() && day < start) {
        throw UserError(kDateBeforeYear);
    }
    if (!end.isEmpty() && day > end) {
        throw UserError(kDateAfterYear);
    }
}

// Returns the id of the new draft. The checks go from the phase to the common fields, then the
// kind, then stock and duplicates; the first that fails decides the message.
qint64 OpeningSetupService::addDraft(const OpeningDraft& draft, const AppUser& actor) const {
    AuthorizationGuard::require(kPostPermission, actor.id);
    ensureSchema();
    if (isSetupClosed()) {
        throw UserError(kAddAfterClose);
    }
    if (!recordTypes().contains(draft.recordType)) {
        throw UserError(kUnknownType);
    }
    // The negated form also refuses an amount that is not a number.
    if (!(draft.amount > 0)) {
        throw UserError(kAmountNotPositive);
    }
    const QString description = storedText(draft.description).trimmed();
    if (description.isEmpty()) {
        throw UserError(kDescriptionRequired);
    }
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const DatabaseHandle db = AppDatabase::instance().db();
    validateDate(db, context, draft.date);
    // Stored in capitals and trimmed, so the search for duplicates below can compare the codes
    // exactly.
    const QString funding = draft.fundingSource.trimmed().toUpper();
    const QString destination = draft.destinationType.trimmed().toUpper();
    const QString creditor = storedText(draft.creditorName).trimmed();
    const QString assetName = storedText(draft.assetName).trimmed();
    const QString category = storedText(draft.expenseCategory).trimmed();
    checkKind(draft, funding, destination, category, assetName, creditor);

    // A copy, because a stock draft without a store takes over the item's store further down.
    std::optional<qint64> storeId = draft.storeId;
    if (draft.recordType == kOpeningInventory) {
        // Missing values become 0 and are then refused by the checks below, each with its own
        // message.
        const qint64 itemId = draft.itemId.value_or(0);
        const double quantity = draft.quantity.value_or(0);
        const double unitCost = draft.unitCost.value_or(0);
        if (itemId < 1) {
            throw UserError(shared_text::kChooseOpeningItem);
        }
        if (!(quantity > 0)) {
            throw UserError(kQuantityNotPositive);
        }
        if (!(unitCost > 0)) {
            throw UserError(kUnitCostNotPositive);
        }
        if (!isSaneQuantity(quantity)) {
            throw UserError(support_text::kQuantityBeyondBound);
        }
        if (!isSanePrice(unitCost)) {
            throw UserError(support_text::kPriceBeyondBound);
        }
        // The ledger will take the amount and the stock the quantity and cost, so they must agree
        // now: 12 at 3.25 makes 39.00, and an amount of 40.00 is refused.
        if (differsByMoreThanCent(quantity * unitCost, draft.amount)) {
            throw UserError(kStockValueMismatch);
        }
        // Another company's item would take stock and value into books that
        // are not its own.
        const Rows items = db.rawQuery(
            "SELECT COALESCE(quantity, 0) AS quantity, COALESCE(store_id, 1) AS store_id "
            "FROM items WHERE id = ? AND (company_id = ? OR company_id IS NULL)",
            {itemId, context.companyId});
        if (items.isEmpty()) {
            throw UserError(kItemNotFound);
        }
        // Negative stock is refused like positive, because the posting sets the quantity and does
        // not add to it.
        if (std::fabs(toDouble(items.first().value("quantity"))) > kStockTolerance) {
            throw UserError(kItemHasStock);
        }
        // An item can be opened once per year, and a waiting draft counts as much as a posted one.
        // Deleting the draft removes its row and frees the item again.
        if (exists(db,
                   "SELECT 1 FROM opening_setup_records WHERE record_type = 'OPENING_INVENTORY' "
                   "AND item_id = ? AND company_id = ? AND fiscal_year_id = ? "
                   "AND status IN ('DRAFT', 'POSTED') LIMIT 1",
                   {itemId, context.companyId, context.fiscalYearId})) {
            throw UserError(kItemAlreadyOpened);
        }
        // The item's own store, or store 1 when it has none, is saved with the draft, so moving
        // the item later does not change where its stock is opened.
        if (storeId.value_or(0) < 1) {
            storeId = toInt(items.first().value("store_id"), 1);
        }
    }
    // Refused here rather than at the posting, where one draft past the bound
    // would stop every draft of the year until someone found and deleted it.
    if (!isSaneAmount(draft.amount)) {
        throw UserError(support_text::kAmountBeyondBound);
    }
    // One opening balance for cash and one for each bank. A missing bank is 0 on both sides, so a
    // second cash balance is found, while bank 15 passes beside bank 12. IS is used because "=
    // NULL" would match nothing.
    if (draft.recordType == kOpeningCashBank &&
        exists(db,
               "SELECT 1 FROM opening_setup_records WHERE record_type = 'OPENING_CASH_BANK' "
               "AND company_id = ? AND fiscal_year_id = ? AND status IN ('DRAFT', 'POSTED') "
               "AND destination_type IS ? AND COALESCE(bank_account_id, 0) = ? LIMIT 1",
               {context.companyId, context.fiscalYearId, textOrNull(destination),
                qMax<qint64>(draft.bankAccountId.value_or(0), 0)})) {
        throw UserError(kBalanceAlreadyOpened);
    }
    // The optional fields are stored as null when they hold nothing usable, and the date is
    // trimmed, as the checks saw it.
    return db.rawInsert(
        "INSERT INTO opening_setup_records (record_type, date, description, amount, "
        "funding_source, destination_type, bank_account_id, item_id, store_id, quantity, "
        "unit_cost, expense_category, asset_name, useful_life_months, creditor_name, status, "
        "created_by, company_id, fiscal_year_id) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'DRAFT', ?, ?, ?)",
        {draft.recordType, draft.date.trimmed(), description, draft.amount, textOrNull(funding),
         textOrNull(destination), idOrNull(draft.bankAccountId), idOrNull(draft.itemId),
         idOrNull(storeId), positiveOrNull(draft.quantity), positiveOrNull(draft.unitCost),
         textOrNull(category), textOrNull(assetName), idOrNull(draft.usefulLifeMonths),
         textOrNull(creditor), actor.id, context.companyId, context.fiscalYearId});
}

void OpeningSetupService::deleteDraft(qint64 recordId, const AppUser& actor) const {
    AuthorizationGuard::require(kPostPermission, actor.id);
    ensureSchema();
    if (isSetupClosed()) {
        throw UserError(kDeleteAfterClose);
    }
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    // Company, year and status are part of the delete itself, so a draft posted since the list was
    // shown is left alone together with its entry.
    const int deleted = AppDatabase::instance().db().rawDelete(
        "DELETE FROM opening_setup_records WHERE id = ? AND company_id = ? "
        "AND fiscal_year_id = ? AND status = 'DRAFT'",
        {recordId, context.companyId, context.fiscalYearId});
    // No row removed can mean a posted record, one of another company or year, or an id that does
    // not exist; all get the same refusal.
    if (deleted == 0) {
        throw UserError(kDeleteDraftsOnly);
    }
}

}  // namespace wexa
