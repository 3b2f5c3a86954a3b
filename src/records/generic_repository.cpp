/*
 * Reads and writes the rows of registered tables within the current company, fiscal year and
 * branch. A write passes the table and permission rules, has its column names matched to the
 * table, its values checked and its system fields stamped before anything is stored. insertRow
 * settles the document number and calls the posting hook in one transaction and queues the row for
 * sync once that has ended, while insertTx works inside its caller's transaction. The checks
 * compare exact column names, so checkedValues has to run before them. Reads take their conditions
 * from scope and drop password columns from the result.
 */
#include "records/generic_repository.h"

#include "access/auth_service.h"
#include "context/branch_context_service.h"
#include "db/app_database.h"
#include "db/document_references.h"
#include "db/table_facts.h"
#include "records/document_posting_hook.h"
#include "records/records_texts.h"
#include "records/sync_service.h"
#include "records/table_registry.h"
#include "support/copy_text.h"
#include "support/errors.h"
#include "support/identifiers.h"
#include "support/money.h"
#include "support/support_texts.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <optional>

namespace wexa {

namespace {

const QString kId = QStringLiteral("id");
const QString kBranchId = QStringLiteral("branch_id");
const QString kCompanyId = QStringLiteral("company_id");
const QString kFiscalYearId = QStringLiteral("fiscal_year_id");

// What a person can run into through a generic form, in their own words,
// never SQLite's message or the statement.
const std::initializer_list<ConstraintMessage> kConstraintMessages = {
    {DbError::Constraint::Unique, {}, records_text::kDuplicateValue},
    {DbError::Constraint::NotNull, {}, records_text::kRequiredValueMissing},
    {DbError::Constraint::ForeignKey, {}, records_text::kLinkedRecord},
};

// Who may write each table through these screens, from the registry.
bool writtenBy(const QString& table, GenericWrites who) {
    return genericWritesOf(table) == who;
}

// The module whose permission guards the generic writes of each table. checkPermission joins it
// with the action, so creating a row of items asks for "inventory.create". Listing a table here is
// what makes its writes ask for a module permission.
const QHash<QString, QString>& permissionModules() {
    static const QHash<QString, QString> modules{
        {"customers", "customers"},
        {"suppliers", "suppliers"},
        {"employees", "employees"},
        {"items", "inventory"},
        {"stores", "inventory"},
        {"sales_packages", "inventory"},
        {"sales_package_items", "inventory"},
        {"vouchers", "payments"},
        {"expense_vouchers", "payments"},
        {"accounts", "accounts"},
        {"assets", "assets"},
        {"payment_methods", "accounts"},
    };
    return modules;
}

// Reference types of the journal entries that post each document table.
const QHash<QString, QString>& postableTables() {
    // checkExistingRow compares these values with UPPER(reference_type), so they have to be
    // written in upper case.
    static const QHash<QString, QString> tables{
        {"vouchers", "VOUCHER"}, {"expense_vouchers", "EXPENSE_VOUCHER"}, {"assets", "ASSET"}};
    return tables;
}

// The document number of each numbered table, and the column whose value
// numbers separately (receipts and payments count apart).
struct NumberColumn {
    QString column;
    // Empty when the whole table shares one count; settleNumberTx then adds no term for the kind.
    QString kindColumn;
};
const QHash<QString, NumberColumn>& numberedTables() {
    static const QHash<QString, NumberColumn> tables{
        {"vouchers", {"voucher_number", "voucher_type"}},
        {"expense_vouchers", {"voucher_number", {}}},
        {"assets", {"asset_number", {}}}};
    return tables;
}

// Columns no generic read hands out.
bool isSecretColumn(const QString& column) {
    return column.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("password_hash"), Qt::CaseInsensitive) == 0;
}

// Removing a column shifts the ones after it, so the scan starts again after each removal and
// stops at the first pass that finds none. A row holding both password and password_hash takes
// three passes.
Rows withoutSecrets(Rows rows) {
    for (Row& row : rows) {
        while (true) {
            int secret = -1;
            for (int i = 0; i < row.size(); ++i) {
                if (isSecretColumn(row.columnAt(i))) {
                    secret = i;
                    break;
                }
            }
            if (secret < 0) {
                break;
            }
            row.remove(row.columnAt(secret));
        }
    }
    return rows;
}

bool isBranchScoped(const QString& table) {
    return BranchContextService::branchScopedTables().contains(table);
}

// No conditions give an empty string, so the statement reads the table without a WHERE.
QString whereClause(const QStringList& conditions) {
    return conditions.isEmpty()
               ? QString()
               : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// A list of columns each optionally followed by ASC or DESC, nothing else.
bool isColumnOrder(const QString& order) {
    // The order is written into the statement as text, because a bound argument cannot name a
    // column. The pattern is therefore anchored at both ends: "name DESC, id" passes, while
    // "lower(name)" and a trailing comma are refused.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_]*(\\s+(ASC|DESC))?"
                       "(\\s*,\\s*[A-Za-z_][A-Za-z0-9_]*(\\s+(ASC|DESC))?)*\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(order).hasMatch();
}

// Whether a column list (already checked by isColumnOrder) names a secret
// column: the order of the rows would reveal how the hashes compare.
bool ordersBySecret(const QString& order) {
    for (const QString& term : order.split(QLatin1Char(','))) {
        if (isSecretColumn(term.trimmed().section(QLatin1Char(' '), 0, 0))) {
            return true;
        }
    }
    return false;
}

// Does nothing for a table that is not the vendor's. For one that is, having nobody signed in is
// refused in the same way as a user who is not the super administrator.
void requireVendorForInternal(const QString& table) {
    if (!writtenBy(table, GenericWrites::VendorOnly)) {
        return;
    }
    const auto user = AuthService::instance().currentUser();
    if (!user || !user->isWexaSuperAdmin()) {
        throw UserError(records_text::kInternalTablesVendorOnly);
    }
}

// The rules every write meets first: the users' own tables, the vendor's
// company tables and the generated accounting tables.
void checkWritableTable(const QString& table) {
    // genericWritesOf gives one value per table, so at most one of the three refusals below can
    // apply, and a generated table stays closed even to the vendor.
    if (writtenBy(table, GenericWrites::UsersService)) {
        throw UserError(records_text::kUsersTablesOwnService);
    }
    requireVendorForInternal(table);
    if (writtenBy(table, GenericWrites::Generated)) {
        throw UserError(records_text::kGeneratedRecord);
    }
}

// `action` is the last part of the permission name; the callers pass "create", "edit" or "delete".
// The vendor's tables are settled by the vendor test alone and never reach the module lookup.
void checkPermission(const TableDefinition& definition, const QString& action) {
    const QString& table = definition.name();
    if (writtenBy(table, GenericWrites::UsersService)) {
        throw UserError(records_text::kUsersTablesOwnService);
    }
    if (writtenBy(table, GenericWrites::VendorOnly)) {
        requireVendorForInternal(table);
        return;
    }
    const auto module = permissionModules().constFind(table);
    if (module == permissionModules().constEnd()) {
        return;
    }
    const auto user = AuthService::instance().currentUser();
    if (!user || !user->hasPermission(*module + QLatin1Char('.') + action)) {
        throw UserError(records_text::kNoPermissionPrefix + definition.title() + QLatin1Char(')'));
    }
}

// Tells a found row by a scalar that is not null, so the statement has to select something that
// cannot be NULL, such as the constant 1.
bool exists(const QString& sql, const QVariantList& args) {
    return !AppDatabase::instance().db().scalar(sql, args).isNull();
}

// Tables whose rows post to the ledger or hold balances: their rows stay in
// the current company and fiscal year, name parties of that company, and
// carry real dates.
const QSet<QString>& scopedWriteTables() {
    static const QSet<QString> tables{"vouchers",  "expense_vouchers", "assets",
                                      "customers", "suppliers",        "employees"};
    return tables;
}

// The party tables a voucher's entity type names.
const QHash<QString, QString>& partyTables() {
    static const QHash<QString, QString> tables{
        {"CUSTOMER", "customers"}, {"SUPPLIER", "suppliers"}, {"EMPLOYEE", "employees"}};
    return tables;
}

const QStringList& dateColumns() {
    static const QStringList columns{"date", "purchase_date", "depreciation_start_date",
                                     "cheque_due_date", "cheque_collected_date"};
    return columns;
}

// A key that reads as the context's: the same id, or empty where the scope
// reads empty as the first company or year.
bool isContextKey(const QVariant& value, qint64 current) {
    // With company 1 current, an empty key passes; with company 2 current, the same key is
    // refused, because a row without a company reads as company 1.
    if (value.isNull() || toText(value).trimmed().isEmpty()) {
        return current == 1;
    }
    return toInt(value, -1) == current;
}

// A date, or a date and a time after "T" or a space, whose date is a real
// calendar date (rule 8); empty is left to the writer's default.
bool isStorableDate(const QVariant& value) {
    const QString text = toText(value).trimmed();
    if (text.isEmpty()) {
        return true;
    }
    // Only the part before the first "T" or space is parsed, so "2024-05-07T10:30" is judged as
    // "2024-05-07".
    const qsizetype split = text.indexOf(QRegularExpression(QStringLiteral("[T ]")));
    return parseTypedDate(split < 0 ? text : text.left(split)).has_value();
}

// The company id is bound once and used twice through ?2. A party without a company is found only
// when the current company is 1, the same reading of an empty key that scope uses.
bool isPartyOfCompany(const QString& table, const QVariant& id, qint64 companyId) {
    return exists(QStringLiteral("SELECT 1 FROM %1 WHERE id=?1 AND (company_id=?2 OR "
                                 "(company_id IS NULL AND ?2=1)) LIMIT 1")
                      .arg(quoteIdentifier(table)),
                  {toInt(id, -1), companyId});
}

// The values of a write to a table that posts or holds balances, against the
// current context; `stored` is the row before an update (empty on insert).
void checkScopedValues(const QString& table, const Row& values, const Row& stored,
                       const CompanyContext& context) {
    if (!scopedWriteTables().contains(table)) {
        return;
    }
    // Only dates present in the write are tested, so an update that leaves a stored date alone is
    // not refused because of it.
    for (const QString& column : dateColumns()) {
        if (values.contains(column) && !isStorableDate(values.value(column))) {
            throw UserError(records_text::kInvalidDate.arg(toText(values.value(column))));
        }
    }
    // The value the row will have after the write: the new one where given, otherwise the stored
    // one. An update may name only half of the party, so both halves have to be judged together.
    const auto current = [&](const QString& column) {
        return values.contains(column) ? values.value(column) : stored.value(column);
    };
    if (table == QLatin1String("vouchers") && (values.contains(QStringLiteral("entity_id")) ||
                                               values.contains(QStringLiteral("entity_type")))) {
        // If the stored voucher names supplier 7 and an update sets only entity_type to CUSTOMER,
        // the id 7 is looked up among the customers. A type that names no party table, or an id of
        // 0, skips the lookup.
        const auto party = partyTables().constFind(
            toText(current(QStringLiteral("entity_type"))).trimmed().toUpper());
        const QVariant id = current(QStringLiteral("entity_id"));
        if (party != partyTables().constEnd() && toInt(id, 0) != 0 &&
            !isPartyOfCompany(*party, id, context.companyId)) {
            throw UserError(records_text::kPartyOutsideCompany);
        }
    }
    // An asset names its supplier directly, with no type column beside it, so the new value alone
    // decides. An empty or zero supplier_id means no supplier and is accepted.
    if (table == QLatin1String("assets") && values.contains(QStringLiteral("supplier_id")) &&
        toInt(values.value(QStringLiteral("supplier_id")), 0) != 0 &&
        !isPartyOfCompany(QStringLiteral("suppliers"), values.value(QStringLiteral("supplier_id")),
                          context.companyId)) {
        throw UserError(records_text::kPartyOutsideCompany);
    }
}

// A row written to a company's or year's table belongs to the current ones:
// a caller's key naming another is refused, never stored (the company and
// year tables themselves are the vendor's, who names them freely).
void checkContextKeys(const QString& table, const Row& values, const CompanyContext& context) {
    if (writtenBy(table, GenericWrites::VendorOnly)) {
        return;
    }
    // Only keys the caller gave are judged. On an insert the missing ones are filled in by
    // preparedInsert, and on an update the stored ones stay as they are.
    if ((values.contains(kCompanyId) &&
         !isContextKey(values.value(kCompanyId), context.companyId)) ||
        (values.contains(kFiscalYearId) &&
         !isContextKey(values.value(kFiscalYearId), context.fiscalYearId))) {
        throw UserError(records_text::kOtherCompanyOrYear);
    }
}

// The bound a figure column takes, by the column's name, so every
// registered table with a price, amount or quantity is held to the bounds
// the documents' own writers keep.
enum class Figure { None, Price, Amount, Quantity };

// Names are compared case-sensitively, which works because checkedValues has already put them in
// the table's spelling. Any name ending in "_price" is a price, so a new price column needs no
// entry here, whereas a new amount or quantity column has to be added to its set.
Figure figureOf(const QString& column) {
    static const QSet<QString> amounts{
        "amount",      "total",        "subtotal",        "cash",          "bank",
        "tax",         "account_due",  "discount_amount", "cost",          "salvage_value",
        "balance",     "credit_limit", "salary",          "debit",         "credit",
        "refund_cash", "refund_bank",  "refund_total",    "due_reduction", "settlement_discount"};
    static const QSet<QString> quantities{"quantity", "qty", "purchase_unit_qty", "pieces_added"};
    if (column == QLatin1String("price") || column.endsWith(QLatin1String("_price"))) {
        return Figure::Price;
    }
    if (amounts.contains(column)) {
        return Figure::Amount;
    }
    return quantities.contains(column) ? Figure::Quantity : Figure::None;
}

// The number a figure was given as: a number, or text with "." or "," as
// its point; nothing for an empty value, which the column's default or NOT
// NULL rule settles.
std::optional<double> typedFigure(const QVariant& value, bool* isNumber) {
    *isNumber = true;
    // The result and the flag together tell three cases apart: no value with the flag true is an
    // empty entry, a value with the flag true is a readable number, and a value with the flag
    // false is something that is not a number.
    if (value.isNull()) {
        return std::nullopt;
    }
    bool ok = false;
    double number = 0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) {
            return std::nullopt;
        }
        // "12,5" becomes "12.5" and reads as 12.5, while "1,234.5" becomes "1.234.5", which is no
        // number and leaves `ok` false.
        number = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    } else {
        number = value.toDouble(&ok);
    }
    *isNumber = ok;
    return number;
}

// Prices, amounts and quantities within their bounds, and a required name
// that is more than blanks; refused before anything is written.
void checkFiguresAndName(const TableDefinition& definition, const Row& values, bool inserting) {
    for (const auto& [column, value] : values) {
        const Figure figure = figureOf(column);
        if (figure == Figure::None) {
            continue;
        }
        bool isNumber = true;
        const std::optional<double> number = typedFigure(value, &isNumber);
        // Skips empty entries only. An unreadable one still carries a value, so it goes on to the
        // switch and is refused there.
        if (!number && isNumber) {
            continue;
        }
        switch (figure) {
            case Figure::Price:
                // A finite negative price gets its own message, since that is a mistake a person
                // can recognise. Text that is no number, and prices outside the bound, get the
                // other one; `isNumber` is tested first, so *number is not judged when it means
                // nothing.
                if (isNumber && std::isfinite(*number) && *number < 0) {
                    throw UserError(support_text::kPriceNegative);
                }
                if (!isNumber || !isSanePrice(*number)) {
                    throw UserError(support_text::kPriceBeyondBound);
                }
                break;
            case Figure::Amount:
                if (!isNumber || !isSaneAmount(*number)) {
                    throw UserError(support_text::kAmountBeyondBound);
                }
                break;
            case Figure::Quantity:
                if (!isNumber || !isSaneQuantity(*number)) {
                    throw UserError(support_text::kQuantityBeyondBound);
                }
                break;
            // Not reached, as the loop has already skipped columns without a bound; it keeps the
            // switch complete over the enum.
            case Figure::None:
                break;
        }
    }
    const QString name = QStringLiteral("name");
    // On an insert a missing name counts as an empty one and is refused. On an update the name is
    // judged only when it is among the changes, so editing just the phone of a customer does not
    // ask for the name again.
    if (definition.requiredFields().contains(name) && (inserting || values.contains(name)) &&
        toText(values.value(name)).trimmed().isEmpty()) {
        throw UserError(support_text::kNameRequired);
    }
}

// What still points at an account besides journal lines, each with the
// refusal of its deletion.
void checkAccountNotReferenced(qint64 id) {
    const auto db = AppDatabase::instance().db();
    // Tests the table and the column before querying them, so a database that lacks either counts
    // as holding no reference instead of failing on the statement. The order of the calls below
    // decides which refusal is shown when several apply.
    const auto has = [&](const QString& table, const QString& column) {
        return db.tableExists(table) && BranchContextService::_columnExists(db, table, column) &&
               exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                          .arg(quoteIdentifier(table), quoteIdentifier(column)),
                      {id});
    };
    if (has("payment_methods", "account_id")) {
        throw UserError(records_text::kAccountUsedByPaymentMethod);
    }
    for (const char* column :
         {"inventory_account_id", "expense_account_id", "revenue_account_id"}) {
        if (has("items", column)) {
            throw UserError(records_text::kAccountUsedByItem);
        }
    }
    if (has("entity_accounts", "account_id")) {
        throw UserError(records_text::kAccountUsedByParty);
    }
    if (has("accounts", "parent_id")) {
        throw UserError(records_text::kAccountHasChildren);
    }
}

QString upperTrimmed(const QVariant& value) {
    return toText(value).trimmed().toUpper();
}

}  // namespace

GenericRepository& GenericRepository::instance() {
    static GenericRepository repository;
    return repository;
}

// Takes the branch from the context service, and asks for it only when the table is kept by
// branch. Callers inside a transaction, or those that need no real branch, use the overload below.
GenericRepository::Scope GenericRepository::scope(const TableDefinition& definition,
                                                  const CompanyContext& context) const {
    return scope(definition, context,
                 isBranchScoped(definition.name())
                     ? BranchContextService::instance().currentBranchId()
                     : QString());
}

// Builds the conditions and their arguments side by side, so the placeholders stay matched.
// Company and year each bind their id twice: with company 1 the second test lets rows without a
// company in, with company 2 it is false and only rows of company 2 match. The branch has to
// remain the last condition with a single argument, because checkRowInContext removes it from the
// end.
GenericRepository::Scope GenericRepository::scope(const TableDefinition& definition,
                                                  const CompanyContext& context,
                                                  const QString& branchId) const {
    Scope result;
    if (definition.hasCompany()) {
        result.conditions.append(QStringLiteral("(company_id=? OR (company_id IS NULL AND ?=1))"));
        result.args << context.companyId << context.companyId;
    }
    if (definition.hasFiscalYear()) {
        result.conditions.append(
            QStringLiteral("(fiscal_year_id=? OR (fiscal_year_id IS NULL AND ?=1))"));
        result.args << context.fiscalYearId << context.fiscalYearId;
    }
    if (isBranchScoped(definition.name())) {
        result.conditions.append(QStringLiteral("branch_id=?"));
        result.args << branchId;
    }
    return result;
}

// Asks the database for the columns, whereas definition.columns() is the registry's list. Writes
// and number lookups are checked against this one.
QStringList GenericRepository::tableColumns(const QString& table) const {
    return AppDatabase::instance().db().columnsOf(table);
}

// Turns the caller's keys into the table's own spelling and refuses those that match no column.
// The checks that follow look for exact names such as "company_id" or "balance", so a key written
// "Company_ID" has to be respelt before they run.
Row GenericRepository::checkedValues(const QString& table, const Row& values) const {
    const QStringList columns = tableColumns(table);
    Row checked;
    for (const auto& [key, value] : values) {
        const auto spelt = [&]() -> QString {
            for (const QString& column : columns) {
                if (column.compare(key, Qt::CaseInsensitive) == 0) {
                    return column;
                }
            }
            return {};
        };
        const QString column = spelt();
        if (column.isEmpty() || !isValidIdentifier(column)) {
            throw UserError(records_text::kUnknownColumn.arg(key));
        }
        // "Name" and "name" both resolve to the same column, so giving both is refused instead of
        // letting one silently win.
        if (checked.contains(column)) {
            throw UserError(records_text::kRepeatedColumn.arg(key));
        }
        // Stored as a copy shows it, so searching the plain text finds it.
        checked.append(column, value.typeId() == QMetaType::QString
                                   ? QVariant(storedText(value.toString()))
                                   : value);
    }
    return checked;
}

// Sets the values a caller may not choose, changing the row in place. The same call serves inserts
// and updates, and the two treat a kept figure differently.
void GenericRepository::stampSystemFields(const TableDefinition& definition, Row& values,
                                          bool inserting) const {
    const QString& table = definition.name();
    // Balances and stock figures are kept by the documents that move them.
    const auto systemFigure = [&](const QString& column) {
        // A new row starts at 0 whatever the caller sent. On an update the column is taken out of
        // the changes, so the stored figure stays; writing 0 there would wipe a balance that
        // documents have built up.
        if (inserting) {
            values.set(column, 0.0);
        } else {
            values.remove(column);
        }
    };
    if (table == QLatin1String("customers") || table == QLatin1String("suppliers") ||
        table == QLatin1String("employees")) {
        systemFigure(QStringLiteral("balance"));
        values.remove(QStringLiteral("last_invoice_date"));
    } else if (table == QLatin1String("items")) {
        systemFigure(QStringLiteral("quantity"));
    } else if (table == QLatin1String("payment_methods")) {
        systemFigure(QStringLiteral("balance"));
    }
    const QString userIdColumn = QStringLiteral("user_id");
    if (definition.columns().contains(userIdColumn)) {
        const auto user = AuthService::instance().currentUser();
        // A missing, empty or zero user id is replaced by the signed-in user's, and a positive one
        // is kept. The same happens on an update, so changes to a table with this column carry a
        // user id even if the caller sent none.
        if (user && toInt(values.value(userIdColumn), 0) < 1) {
            values.set(userIdColumn, user->id);
        }
    }
    // The caller's flag is overwritten, so a document cannot arrive already marked as posted. On
    // an insert the posting hook runs later and sets the mark; an update gets here only after
    // checkExistingRow has refused posted documents.
    if (postableTables().contains(table) &&
        definition.columns().contains(QStringLiteral("is_posted"))) {
        values.set(QStringLiteral("is_posted"), 0);
    }
}

// The refusals shared by update and remove, run before either writes. `newValues` is null for a
// deletion. Existence is tested before the branch, and the branch before company and year, so a
// missing row is reported as missing and not as belonging elsewhere.
void GenericRepository::checkExistingRow(const TableDefinition& definition, qint64 id,
                                         const Row* newValues, bool deleting) const {
    const QString& table = definition.name();
    checkWritableTable(table);
    if (!exists(QStringLiteral("SELECT 1 FROM %1 WHERE id=? LIMIT 1").arg(quoteIdentifier(table)),
                {id})) {
        throw UserError(records_text::kRecordNotFound);
    }
    if (isBranchScoped(table) &&
        !exists(QStringLiteral("SELECT 1 FROM %1 WHERE id=? AND branch_id=? LIMIT 1")
                    .arg(quoteIdentifier(table)),
                {id, BranchContextService::instance().currentBranchId()})) {
        throw UserError(records_text::kOtherBranchRow);
    }
    checkRowInContext(definition, id);
    if (table == QLatin1String("accounts")) {
        // Once journal lines name an account, it can be neither deleted nor given another type,
        // while its other columns stay editable.
        if (exists(QStringLiteral("SELECT 1 FROM journal_lines WHERE account_id=? LIMIT 1"),
                   {id})) {
            if (deleting) {
                throw UserError(records_text::kAccountUsedInJournal);
            }
            const QString stored = upperTrimmed(AppDatabase::instance().db().scalar(
                QStringLiteral("SELECT type FROM accounts WHERE id=?"), {id}));
            const int typeIndex = newValues ? newValues->indexOf(QStringLiteral("type")) : -1;
            // Without a type among the changes the stored one is taken as wanted, so the
            // comparison finds no difference. Both sides are trimmed and in upper case, so "asset
            // " over a stored "ASSET" is no change of type.
            const QString wanted =
                typeIndex < 0 ? stored : upperTrimmed(newValues->valueAt(typeIndex));
            if (wanted != stored) {
                throw UserError(records_text::kAccountTypeUsedInJournal);
            }
        }
        // Reached for a deletion only when no journal line names the account; the remaining links
        // are looked up now.
        if (deleting) {
            checkAccountNotReferenced(id);
        }
    }
    const auto referenceType = postableTables().constFind(table);
    const DocumentPostingHook* hook = DocumentPostingHook::current();
    // The hook knows of rows that count as posted without an entry of their own kind, which the
    // query below could not find. With no hook installed only that query decides.
    if (referenceType != postableTables().constEnd() && hook &&
        hook->isPostedWithoutOwnEntry(AppDatabase::instance().db(), table, id)) {
        throw UserError(records_text::kPostedDocument);
    }
    // An entry with is_posted 0 does not lock its document; one with NULL there counts as posted.
    // The id alone would not be enough, because a voucher and an asset can share the same id, so
    // the reference type has to match too.
    if (referenceType != postableTables().constEnd() &&
        exists(QStringLiteral("SELECT 1 FROM journal_entries WHERE reference_id=? AND "
                              "UPPER(COALESCE(reference_type,''))=? AND "
                              "(is_posted=1 OR is_posted IS NULL) LIMIT 1"),
               {id, *referenceType})) {
        throw UserError(records_text::kPostedDocument);
    }
}

// Refuses a row of another company or fiscal year, using the same conditions as the lists.
void GenericRepository::checkRowInContext(const TableDefinition& definition, qint64 id) const {
    // Leaving here also guarantees that at least one condition remains once the branch is taken
    // off below; an empty list would make the SELECT malformed.
    if (!definition.hasCompany() && !definition.hasFiscalYear()) {
        return;
    }
    // Only the company and year: the branch has its own refusal.
    const Scope where =
        scope(definition, AppSettingsService::instance().getCurrentContext(), QStringLiteral("-"));
    QStringList conditions = where.conditions;
    QVariantList args = where.args;
    // scope puts the branch last, with one condition and one argument, so removing one of each
    // takes away exactly that term and the "-" passed for it.
    if (isBranchScoped(definition.name())) {
        conditions.removeLast();
        args.removeLast();
    }
    // Selects the condition itself as a value instead of filtering by it, so a row that fails the
    // test can be told from one that is not there. A row of company 2 read with company 1 current
    // yields 0 and is refused.
    const QVariant inContext = AppDatabase::instance().db().scalar(
        QStringLiteral("SELECT (%1) FROM %2 WHERE id=?")
            .arg(conditions.join(QStringLiteral(") AND (")), quoteIdentifier(definition.name())),
        args << id);
    if (!inContext.isNull() && toInt(inContext) == 0) {
        throw UserError(records_text::kOtherCompanyRow);
    }
}

// Arguments are appended in the order their placeholders appear: scope, walk-in customer, search,
// then limit and offset. A new condition has to keep to that order.
Rows GenericRepository::list(const TableDefinition& definition, const ListOptions& options) const {
    const QString& table = definition.name();
    Scope where = scope(definition, AppSettingsService::instance().getCurrentContext());
    // Leaves out the customer that carries the walk-in phone. The COALESCE matters: NULL <> ? is
    // NULL in SQL and would also drop every customer without a phone.
    if (table == QLatin1String("customers")) {
        where.conditions.append(QStringLiteral("COALESCE(phone,'') <> ?"));
        where.args << records_text::kWalkInPhone;
    }
    // Passes through storedText as the written values did, so both sides of the comparison have
    // the same form. A search of blanks only is no search.
    const QString search = storedText(options.search).trimmed();
    if (!search.isEmpty()) {
        QStringList matches;
        // Searches the first four usable columns in the registry's order, skipping keys and
        // secrets. The argument is added together with its term, so the two counts cannot drift
        // apart.
        for (const QString& column : definition.columns()) {
            // Matching part of a stored hash would tell which user it is.
            if (column == kId || column.endsWith(QLatin1String("_id")) || isSecretColumn(column)) {
                continue;
            }
            matches.append(quoteIdentifier(column) + QStringLiteral(" LIKE ?"));
            where.args << QStringLiteral("%") + search + QStringLiteral("%");
            if (matches.size() == 4) {
                break;
            }
        }
        if (!matches.isEmpty()) {
            where.conditions.append(QLatin1Char('(') + matches.join(QStringLiteral(" OR ")) +
                                    QLatin1Char(')'));
        }
    }
    QString order = options.orderBy;
    if (order.trimmed().isEmpty()) {
        // Newest first when there is an id; otherwise the first registered column gives the rows a
        // fixed order for paging. A caller's own order goes into the statement as text, so it has
        // to pass both tests below.
        order = definition.columns().contains(kId)
                    ? QStringLiteral("id DESC")
                    : quoteIdentifier(definition.columns().value(0, kId));
    } else if (!isColumnOrder(order) || ordersBySecret(order)) {
        throw UserError(records_text::kInvalidOrder);
    }
    where.args << options.limit << options.offset;
    // SELECT * may bring password columns along, so they are taken out of the rows before these
    // leave the repository.
    return withoutSecrets(AppDatabase::instance().rawQuery(
        QStringLiteral("SELECT * FROM %1%2 ORDER BY %3 LIMIT ? OFFSET ?")
            .arg(quoteIdentifier(table), whereClause(where.conditions), order),
        where.args));
}

// Lists the rows of the current scope whose day lies from `from` to `to`, both included. The
// comparison is one of text, so the two bounds have to be written as year, month and day with
// leading zeros, such as "2024-05-07".
Rows GenericRepository::listByDateRange(const TableDefinition& definition, const QString& from,
                                        const QString& to, int offset,
                                        std::optional<int> posted) const {
    Scope where = scope(definition, AppSettingsService::instance().getCurrentContext());
    // The first of these columns the table has is the one filtered by, so a document's own date
    // goes before the time it was created. A stored "2024-05-07T10:30" is cut to "2024-05-07" and
    // so still falls within a range ending on that day. A table with none of the three is not
    // filtered by date.
    for (const char* column : {"date", "created_at", "action_at"}) {
        if (definition.columns().contains(QLatin1String(column))) {
            where.conditions.append(
                QStringLiteral("substr(replace(COALESCE(%1,''),'T',' '),1,10) BETWEEN ? AND ?")
                    .arg(quoteIdentifier(QLatin1String(column))));
            where.args << from << to;
            break;
        }
    }
    // No value means posted and unposted rows alike. A row whose flag is NULL is counted as
    // unposted.
    if (posted && definition.columns().contains(QStringLiteral("is_posted"))) {
        where.conditions.append(QStringLiteral("COALESCE(is_posted,0)=?"));
        where.args << *posted;
    }
    where.args << 1000 << offset;
    // A page holds up to 1000 rows, so a caller reads the second page with an offset of 1000.
    return withoutSecrets(AppDatabase::instance().rawQuery(
        QStringLiteral("SELECT * FROM %1%2 ORDER BY id DESC LIMIT ? OFFSET ?")
            .arg(quoteIdentifier(definition.name()), whereClause(where.conditions)),
        where.args));
}

// `storedNumber` receives the number the row was saved under, which can differ from the one the
// caller sent.
qint64 GenericRepository::insert(const TableDefinition& definition, const Row& values,
                                 qint64* storedNumber) const {
    return insertRow(definition, values, storedNumber, {});
}

// `alongside` runs with the new id inside the insert's transaction, so what it writes is kept or
// rolled back together with the row.
qint64 GenericRepository::insert(const TableDefinition& definition, const Row& values,
                                 const std::function<void(Transaction&, qint64)>& alongside) const {
    return insertRow(definition, values, nullptr, alongside);
}

// The one path behind both insert overloads. Checks and stamps come first, outside the
// transaction; the number, the row, its posting and the caller's extra work then share one
// transaction, so an exception from any of them leaves nothing behind.
qint64 GenericRepository::insertRow(
    const TableDefinition& definition, const Row& values, qint64* storedNumber,
    const std::function<void(Transaction&, qint64)>& alongside) const {
    const QString& table = definition.name();
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    Row row = preparedInsert(definition, values, context,
                             [] { return BranchContextService::instance().currentBranchId(); });

    // Read once, so the same hook serves the whole insert even if another is installed meanwhile.
    DocumentPostingHook* hook = DocumentPostingHook::current();
    const qint64 id = withConstraintMessages(kConstraintMessages, [&] {
        return AppDatabase::instance().db().transaction([&](Transaction& tx) {
            // Settled inside the transaction and just before the insert, so the highest number is
            // read and used in one unit. `row` is captured by reference, which lets the hook and
            // the code after the commit see the number actually stored.
            settleNumberTx(tx, definition, context, row);
            const qint64 newId = tx.insert(table, row);
            if (hook) {
                hook->postInsertedDocumentTx(tx, context, table, newId, row);
            }
            if (alongside) {
                alongside(tx, newId);
            }
            return newId;
        });
    });
    // Comes after the transaction has returned, so an insert that was rolled back is not queued.
    SyncService::instance().queueAfterCommit(table, id, QStringLiteral("insert"));
    if (storedNumber) {
        // A table without a document number reports 0.
        const auto numbered = numberedTables().constFind(table);
        *storedNumber =
            numbered == numberedTables().constEnd() ? 0 : toInt(row.value(numbered->column), 0);
    }
    return id;
}

// Everything an insert needs before its number, shared by insertRow and insertTx. `branchId` is a
// function so that insertTx can read the branch through its own transaction, and it is called only
// for tables kept by branch.
Row GenericRepository::preparedInsert(const TableDefinition& definition, const Row& values,
                                      const CompanyContext& context,
                                      const std::function<QString()>& branchId) const {
    const QString& table = definition.name();
    checkWritableTable(table);
    checkPermission(definition, QStringLiteral("create"));
    Row row = checkedValues(table, values);
    // The caller's id is dropped, so the database assigns one and a copied row cannot claim the id
    // of its source.
    row.remove(kId);
    // Has to run before the keys are set further down; afterwards a key naming another company
    // would already have been replaced and could not be refused.
    checkContextKeys(table, row, context);
    checkScopedValues(table, row, Row(), context);
    // Stamping precedes the figure check, so a balance sent by the caller has become 0 and is not
    // itself a reason for refusal.
    stampSystemFields(definition, row, true);
    checkFiguresAndName(definition, row, true);
    // Outside the vendor's tables the context's keys are set in every case, which also turns an
    // accepted empty key into a real 1. In the vendor's tables a key given by the caller is kept
    // and only a missing one is filled in.
    const bool ownKeys = !writtenBy(table, GenericWrites::VendorOnly);
    if (definition.hasCompany() && (ownKeys || !row.contains(kCompanyId))) {
        row.set(kCompanyId, context.companyId);
    }
    if (definition.hasFiscalYear() && (ownKeys || !row.contains(kFiscalYearId))) {
        row.set(kFiscalYearId, context.fiscalYearId);
    }
    if (isBranchScoped(table)) {
        row.set(kBranchId, branchId());
    }
    return row;
}

// Inserts within the caller's transaction and leaves commit or rollback to it. `row` is replaced
// by the prepared values, so the caller can read the keys and number that were stored. Unlike
// insertRow, it calls neither the posting hook nor the sync queue itself.
qint64 GenericRepository::insertTx(Transaction& tx, const TableDefinition& definition, Row& row,
                                   const CompanyContext& context) const {
    row = preparedInsert(definition, row, context,
                         [&] { return BranchContextService::currentBranchIdTx(tx); });
    settleNumberTx(tx, definition, context, row);
    return withConstraintMessages(kConstraintMessages,
                                  [&] { return tx.insert(definition.name(), row); });
}

// Keeps a given number that is free and replaces any other with the highest plus one. With 1 to 9
// stored, a given 15 stays 15, while 5 or no number becomes 10. Tables without a document number,
// or whose number column does not exist, are left as they are.
void GenericRepository::settleNumberTx(Transaction& tx, const TableDefinition& definition,
                                       const CompanyContext& context, Row& row) const {
    const auto numbered = numberedTables().constFind(definition.name());
    if (numbered == numberedTables().constEnd() ||
        !tableColumns(definition.name()).contains(numbered->column)) {
        return;
    }
    NumberScope where =
        numberScope(definition, numbered->column, context,
                    isBranchScoped(definition.name()) ? BranchContextService::currentBranchIdTx(tx)
                                                      : QString());
    // Each kind counts on its own. The term compares with IS, so rows without a kind form a count
    // of their own instead of matching nothing.
    if (!numbered->kindColumn.isEmpty()) {
        where.equal.prepend({numbered->kindColumn, row.value(numbered->kindColumn), true});
    }
    const qint64 given = toInt(row.value(numbered->column), 0);
    if (given >= 1) {
        const NumberStatement taken = takenNumberStatement(where, given);
        // No row means the number is free, and it is kept even when it leaves a gap.
        if (tx.scalar(taken.sql, taken.args).isNull()) {
            return;
        }
    }
    const NumberStatement next = highestNumberStatement(where);
    row.set(numbered->column, toInt(tx.scalar(next.sql, next.args), 1));
}

// Returns the number of rows changed, 0 when nothing was left to write. The respelt values go to
// checkExistingRow, which needs them to see whether an account's type would change.
int GenericRepository::update(const TableDefinition& definition, qint64 id,
                              const Row& values) const {
    const QString& table = definition.name();
    checkPermission(definition, QStringLiteral("edit"));
    Row row = checkedValues(table, values);
    checkExistingRow(definition, id, &row, false);
    row.remove(kId);
    // A row stays in the branch it was created in; a branch sent by the caller is ignored, not
    // refused.
    row.remove(kBranchId);
    checkContextKeys(table, row, AppSettingsService::instance().getCurrentContext());
    // The stored row is read only for tables that need it, so a change to one half of a voucher's
    // party can be checked with the other half.
    if (scopedWriteTables().contains(table)) {
        checkScopedValues(
            table, row,
            AppDatabase::instance()
                .rawQuery(QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(quoteIdentifier(table)),
                          {id})
                .value(0),
            AppSettingsService::instance().getCurrentContext());
    }
    stampSystemFields(definition, row, false);
    checkFiguresAndName(definition, row, false);
    // Stamping may have removed the only columns sent, such as a balance, and an UPDATE without
    // columns would not be valid SQL.
    if (row.isEmpty()) {
        return 0;
    }
    QString where = QStringLiteral("id=?");
    QVariantList args{id};
    // Repeats the branch in the WHERE, so the statement itself cannot touch another branch's row,
    // whatever the earlier check saw.
    if (isBranchScoped(table)) {
        where += QStringLiteral(" AND branch_id=?");
        args << BranchContextService::instance().currentBranchId();
    }
    const int changed = withConstraintMessages(kConstraintMessages, [&] {
        return AppDatabase::instance().db().update(table, row, where, args);
    });
    // An update that matched no row has nothing to send, so it is not queued.
    if (changed > 0) {
        SyncService::instance().queueAfterCommit(table, id, QStringLiteral("update"));
    }
    return changed;
}

int GenericRepository::remove(const TableDefinition& definition, qint64 id) const {
    const QString& table = definition.name();
    checkPermission(definition, QStringLiteral("delete"));
    checkExistingRow(definition, id, nullptr, true);
    QString where = QStringLiteral("id=?");
    QVariantList args{id};
    if (isBranchScoped(table)) {
        where += QStringLiteral(" AND branch_id=?");
        args << BranchContextService::instance().currentBranchId();
    }
    const auto db = AppDatabase::instance().db();
    // Read before the deletion, as the sync queue is handed the row's last values when the row
    // itself is already gone.
    Row snapshot =
        db.rawQuery(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(quoteIdentifier(table), where),
                    args)
            .value(0);
    // With no row to copy, the snapshot still carries the id, so the queue entry can name the
    // record.
    if (snapshot.isEmpty()) {
        snapshot = Row{{kId, id}};
    }
    // Checked in the deleting transaction, so a document saved meanwhile is seen.
    const int deleted = withConstraintMessages(kConstraintMessages, [&] {
        return db.transaction([&](Transaction& tx) {
            // A result that is not empty means some document still refers to the row. Throwing
            // here ends the transaction before the row is removed.
            if (!referringDocument(tx, table, id).isEmpty()) {
                throw UserError(records_text::kReferencedByDocuments);
            }
            return tx.remove(table, where, args);
        });
    });
    if (deleted > 0) {
        SyncService::instance().queueAfterCommit(table, id, QStringLiteral("delete"), &snapshot);
    }
    return deleted;
}

// Turns the table's scoping into a NumberScope. `branchId` is used only for tables kept by branch,
// so other callers may pass an empty one. The kind of document is not part of it; settleNumberTx
// and nextVoucherNumber add that term themselves.
NumberScope GenericRepository::numberScope(const TableDefinition& definition, const QString& column,
                                           const CompanyContext& context,
                                           const QString& branchId) const {
    NumberScope where{definition.name(), column};
    if (isBranchScoped(definition.name())) {
        where.equal.append({kBranchId, branchId});
    }
    where.byCompany = definition.hasCompany();
    where.companyId = context.companyId;
    where.byFiscalYear = definition.hasFiscalYear();
    where.fiscalYearId = context.fiscalYearId;
    return where;
}

// Gives the highest number in the current scope plus one: 42 after 41, and 1 when there are no
// rows. Nothing is reserved, so two callers may be given the same number, and settleNumberTx
// decides the final one when a numbered document is inserted through this class. Kinds are counted
// together here.
qint64 GenericRepository::nextNumber(const QString& table, const QString& column) const {
    const TableDefinition& definition = TableRegistry::byName(table);
    if (!tableColumns(table).contains(column)) {
        throw UserError(records_text::kUnknownColumn.arg(column));
    }
    const NumberStatement next = highestNumberStatement(
        numberScope(definition, column, AppSettingsService::instance().getCurrentContext(),
                    BranchContextService::instance().currentBranchId()));
    return toInt(AppDatabase::instance().db().scalar(next.sql, next.args), 1);
}

// The same count read through the caller's transaction, so rows inserted earlier in that
// transaction are included. The branch is read through it as well, and the context is the
// caller's, which keeps the number in line with the row about to be written.
qint64 GenericRepository::nextNumberTx(Transaction& tx, const QString& table, const QString& column,
                                       const CompanyContext& context) const {
    const TableDefinition& definition = TableRegistry::byName(table);
    if (!tableColumns(table).contains(column)) {
        throw UserError(records_text::kUnknownColumn.arg(column));
    }
    const NumberStatement next = highestNumberStatement(numberScope(
        definition, column, context,
        isBranchScoped(table) ? BranchContextService::currentBranchIdTx(tx) : QString()));
    return toInt(tx.scalar(next.sql, next.args), 1);
}

// Counts one voucher type apart from the others: if the given type has reached 5 and another 12,
// the result is 6. Like nextNumber, it only proposes a number and reserves nothing.
qint64 GenericRepository::nextVoucherNumber(const QString& voucherType) const {
    const TableDefinition& definition = TableRegistry::byName(QStringLiteral("vouchers"));
    NumberScope where = numberScope(definition, QStringLiteral("voucher_number"),
                                    AppSettingsService::instance().getCurrentContext(),
                                    BranchContextService::instance().currentBranchId());
    where.equal.prepend({QStringLiteral("voucher_type"), voucherType});
    const NumberStatement next = highestNumberStatement(where);
    return toInt(AppDatabase::instance().db().scalar(next.sql, next.args), 1);
}

}  // namespace wexa
