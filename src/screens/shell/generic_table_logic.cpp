/*
 * Decides by column name how a table's values are entered, stored and shown, and lists, searches
 * and writes the current one of several tables. record_form turns a definition into fields and the
 * typed texts back into a Row, both walking formFields in the same order. Rows arrive either
 * through beginLoad, list and finishLoad, called in that order, or through load, which does it all
 * in one call. The write methods return an empty text on success and leave the rows held here
 * alone, so a new load is needed to show the change.
 */
#include "screens/shell/generic_table_logic.h"

#include "records/generic_repository.h"
#include "screens/shell/shell_texts.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QDebug>
#include <QRegularExpression>

#include <exception>

namespace wexa {

namespace record_form {

// Matches "id", "customer_id" and "is_active", but not "paid", where no underscore stands before
// the id.
bool isWholeNumberColumn(const QString& column) {
    static const QRegularExpression pattern(QStringLiteral("(^|_)id$|^is_"));
    return pattern.match(column).hasMatch();
}

// Governs entry, while isMoneyColumn governs display. The lists differ on purpose of use: a
// quantity is typed as a number but not shown as money. A new amount column has to be considered
// in both.
bool isNumericColumn(const QString& column) {
    static const QStringList amounts{"total",
                                     "subtotal",
                                     "cash",
                                     "bank",
                                     "tax",
                                     "balance",
                                     "quantity",
                                     "price",
                                     "sale_price",
                                     "purchase_price",
                                     "salary",
                                     "cost",
                                     "discount_amount",
                                     "discount_percent",
                                     "account_due"};
    return isWholeNumberColumn(column) || amounts.contains(column);
}

bool isMoneyColumn(const QString& column) {
    static const QStringList amounts{"total",         "subtotal",      "cash",
                                     "bank",          "tax",           "balance",
                                     "price",         "salary",        "cost",
                                     "amount",        "debit",         "credit",
                                     "credit_limit",  "account_due",   "discount_amount",
                                     "refund_cash",   "refund_bank",   "refund_total",
                                     "due_reduction", "salvage_value", "settlement_discount"};
    return amounts.contains(column) || column.endsWith(QLatin1String("_price"));
}

// "date" must match whole and "_date" as an ending, so "invoice_date" is a day and "update" is
// not.
bool isDayColumn(const QString& column) {
    static const QStringList stamps{"created_at", "closed_at", "posted_at"};
    return column == QLatin1String("date") || column.endsWith(QLatin1String("_date")) ||
           stamps.contains(column);
}

// Blank text becomes a null value, not an empty string. Text that does not parse is kept as typed,
// so "12abc" in a numeric column stays "12abc" instead of turning into 0.
QVariant valueFor(const QString& column, const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QVariant();
    bool ok = false;
    // Tested before isNumericColumn, which accepts these columns as well; the other way round an
    // id of 7 would be stored as a double.
    if (isWholeNumberColumn(column)) {
        const qint64 whole = trimmed.toLongLong(&ok);
        return ok ? QVariant(whole) : QVariant(trimmed);
    }
    if (isNumericColumn(column)) {
        const double number = trimmed.toDouble(&ok);
        return ok ? QVariant(number) : QVariant(trimmed);
    }
    return trimmed;
}

QList<EditField> fields(const TableDefinition& definition, const Row* row) {
    QList<EditField> out;
    for (const QString& column : definition.formFields()) {
        EditField field;
        field.column = column;
        field.label = definition.label(column);
        field.required = definition.requiredFields().contains(column);
        field.numeric = isNumericColumn(column);
        field.multiline = column.contains("notes") || column.contains("description");
        if (row != nullptr)
            field.initialText = GenericTableLogic::cellText(row->value(column));
        out.append(field);
    }
    return out;
}

EditOutcome collect(const TableDefinition& definition, const QStringList& texts) {
    Row values;
    const QStringList& columns = definition.formFields();
    for (int i = 0; i < columns.size(); ++i) {
        const QString& column = columns[i];
        // value(i) gives an empty text past the end, so a list that is too short counts as blank
        // fields. Trimming makes a required field holding only spaces count as blank too.
        const QString text = texts.value(i).trimmed();
        if (text.isEmpty() && definition.requiredFields().contains(column))
            return {std::nullopt, shell_text::kFieldRequired.arg(definition.label(column)), column};
        values.append(column, valueFor(column, text));
    }
    return {values, {}};
}

}  // namespace record_form

GenericTableLogic::GenericTableLogic(QString title, QList<TableDefinition> tables, bool readOnly,
                                     std::optional<AppUser> user, QString permissionPrefix)
    : _title(std::move(title)),
      _tables(std::move(tables)),
      _readOnly(readOnly),
      _user(std::move(user)),
      _prefix(std::move(permissionPrefix)) {
    // Checked in debug builds only, so callers must pass at least one table. setTables keeps the
    // rule by refusing an empty list.
    Q_ASSERT(!_tables.isEmpty());
}

// A prefix given at construction wins; otherwise it follows the current table and can change with
// selectTable. An empty result means no permission is tied to the table.
QString GenericTableLogic::permissionPrefix() const {
    if (!_prefix.trimmed().isEmpty())
        return _prefix.trimmed();
    const QString& table = current().name();
    if (table == "customers" || table == "suppliers" || table == "employees" ||
        table == "accounts" || table == "assets")
        return table;
    static const QStringList inventory{"items", "stores", "sales_packages", "sales_package_items"};
    if (inventory.contains(table))
        return QStringLiteral("inventory");
    if (table == "vouchers" || table == "expense_vouchers")
        return QStringLiteral("payments");
    return {};
}

// Read-only refuses before permissions are looked at. Without a prefix or a user there is no
// permission to ask for and the answer is yes; otherwise editing customers asks for
// "customers.edit".
bool GenericTableLogic::can(TableAction action) const {
    if (_readOnly)
        return false;
    const QString prefix = permissionPrefix();
    if (prefix.isEmpty() || !_user)
        return true;
    // Indexed by the value of the action, so the order must match that of TableAction.
    static const char* const names[] = {"create", "edit", "delete"};
    return _user->hasPermission(prefix + "." + names[static_cast<int>(action)]);
}

// Keeps the order of listColumns and drops names the table does not have among its columns.
QStringList GenericTableLogic::shownColumns() const {
    QStringList shown;
    for (const QString& column : current().listColumns()) {
        if (current().columns().contains(column))
            shown.append(column);
    }
    return shown;
}

// True only when the table really changed. The rows and the search text are left as they are, so
// the caller has to load for the new table.
bool GenericTableLogic::selectTable(int index) {
    if (index < 0 || index >= _tables.size() || index == _current)
        return false;
    _current = index;
    return true;
}

// True means the current table is gone, and the first one was selected with rows and search
// cleared. False means the list was empty and ignored, or the current table is still there: with B
// current, a new list of D and B moves the index to 1 and keeps the rows.
bool GenericTableLogic::setTables(const QList<TableDefinition>& tables) {
    if (tables.isEmpty())
        return false;
    // Taken before _tables is replaced, because afterwards the same index may stand for another
    // table.
    const QString name = current().name();
    int found = -1;
    for (int i = 0; i < tables.size(); ++i) {
        if (tables[i].name() == name)
            found = i;
    }
    _tables = tables;
    if (found >= 0) {
        _current = found;
        return false;
    }
    _current = 0;
    _rows.clear();
    searchText.clear();
    return true;
}

// The ticket carries the table and search as they stand now; list works from the ticket alone,
// whatever is selected meanwhile.
GenericTableLogic::LoadTicket GenericTableLogic::beginLoad() {
    return {_load.begin().serial(), current(), searchText};
}

Rows GenericTableLogic::list(const LoadTicket& ticket) {
    ListOptions options;
    options.search = ticket.search;
    return GenericRepository::instance().list(ticket.table, options);
}

bool GenericTableLogic::finishLoad(const LoadTicket& ticket, const std::optional<Rows>& rows) {
    // A load overtaken by a newer one changes nothing: the newest request wins.
    if (!_load.finish(ticket.serial))
        return false;
    // No rows means the read failed, and the old ones stay. The name is compared as well because
    // selectTable starts no load, so the newest load may still belong to the table just left.
    if (!rows || ticket.table.name() != current().name())
        return false;
    _rows = *rows;
    return true;
}

void GenericTableLogic::load(std::function<void()> settled) {
    // A failure keeps the rows shown; the load writes it to the log.
    const TableDefinition table = current();
    // Copied like the table, so the worker does not read members that can change while it runs.
    const QString search = searchText;
    _load.run(
        [table, search] {
            ListOptions options;
            options.search = search;
            return GenericRepository::instance().list(table, options);
        },
        [this, table, settled](const Rows& rows) {
            // Rows of a table left in the meantime are dropped, yet settled still runs so the
            // caller can end its wait.
            if (table.name() == current().name())
                _rows = rows;
            settled();
        },
        [settled](const QString&) { settled(); });
}

// An empty text for success and a notice for failure is the form EditRecordDialog expects of its
// writer.
QString GenericTableLogic::insert(const Row& values) const {
    try {
        GenericRepository::instance().insert(current(), values);
        return {};
    } catch (const std::exception& error) {
        return shell_text::kSaveFailed.arg(userText(error));
    }
}

QString GenericTableLogic::update(const Row& row, const Row& values) const {
    try {
        GenericRepository::instance().update(current(), rowId(row), values);
        return {};
    } catch (const std::exception& error) {
        return shell_text::kSaveFailed.arg(userText(error));
    }
}

QString GenericTableLogic::remove(const Row& row) const {
    try {
        GenericRepository::instance().remove(current(), rowId(row));
        return {};
    } catch (const std::exception& error) {
        return shell_text::kDeleteFailed.arg(userText(error));
    }
}

// A missing or non-numeric id gives 0.
qint64 GenericTableLogic::rowId(const Row& row) {
    bool ok = false;
    const qint64 id = cellText(row.value("id")).toLongLong(&ok);
    return ok ? id : 0;
}

QString GenericTableLogic::editMessage(const Row& row) {
    return shell_text::kEditMessage.arg(cellText(row.value("id")));
}

QString GenericTableLogic::deleteMessage(const Row& row) {
    return shell_text::kDeleteMessage.arg(cellText(row.value("id")));
}

QString GenericTableLogic::cellText(const QVariant& value) {
    return value.isNull() ? QString() : toText(value);
}

QString GenericTableLogic::listText(const QString& column, const QVariant& value) {
    if (record_form::isMoneyColumn(column)) {
        // Only values held as numbers get the money format; text in a money column falls through
        // and is shown as it stands.
        switch (value.typeId()) {
            case QMetaType::Double:
            case QMetaType::LongLong:
            case QMetaType::Int:
                return moneyText(value.toDouble());
            default:
                break;
        }
    }
    // A null day skips dateText and ends as empty text through cellText.
    if (record_form::isDayColumn(column) && !value.isNull())
        return dateText(cellText(value));
    return cellText(value);
}

}  // namespace wexa
