/*
 * Drives a table-backed records screen from a configuration: which columns to list and edit, which
 * rights apply and where the shortcut buttons lead. Rows arrive through load(), or through
 * beginLoad(), readPage() and finishLoad(); both ways end in takeRows(), which also brings the
 * selection and form texts up to date. Form texts stay plain strings until planSave() checks and
 * converts them, and save() then writes the resulting values. The selection is shared by nearly
 * all of this: it decides between edit and insert, which right is asked for, and whom a quick
 * action concerns.
 */
#include "screens/entities/entity_records_logic.h"

#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "screens/entities/entity_texts.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "support/values.h"
#include "ui/ui_texts.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

#include <exception>

namespace wexa {

namespace {

// Fills EntityRecordsConfig by position, so the values must stay in the order of the struct's
// members. The closing empty value is permissionPrefix, left blank so that the table's name
// decides it.
EntityRecordsConfig recordsConfig(const QString& table, QString title, QString subtitle,
                                  QString icon, QStringList grid, QStringList form,
                                  QString formTitle, QList<OfficialQuickAction> actions) {
    return {std::move(title),
            std::move(subtitle),
            std::move(icon),
            TableRegistry::byName(table),
            std::move(grid),
            std::move(form),
            std::move(formTitle),
            std::move(actions),
            {}};
}

}  // namespace

// Form fields are listed in the order planSave() checks them. The quick action labels do more than
// caption buttons: quickAction() searches them for the match texts of its rules, so a reworded
// label can end up leading only to its notice hint.
EntityRecordsConfig customersRecordsConfig() {
    return recordsConfig(
        QStringLiteral("customers"), shared_text::kCustomers, entities_text::kCustomersSubtitle,
        "people", {"name", "phone", "balance", "credit_limit", "last_invoice_date", "id"},
        {"name", "phone", "alternate_phone", "bank_account", "wallet_number", "credit_limit"},
        entities_text::kCustomersFormTitle,
        {{entities_text::kStatementLabel, "description", entities_text::kCustomerStatementHint},
         {entities_text::kCustomerInvoicesLabel, "receipt_long",
          entities_text::kCustomerInvoicesHint},
         {entities_text::kSalesInvoiceLabel, "point_of_sale", entities_text::kSalesInvoiceHint},
         {entities_text::kCustomerVouchersLabel, "payments",
          entities_text::kCustomerVouchersHint}});
}

EntityRecordsConfig suppliersRecordsConfig() {
    return recordsConfig(
        QStringLiteral("suppliers"), shared_text::kSuppliers, entities_text::kSuppliersSubtitle,
        "local_shipping", {"name", "phone", "balance", "last_invoice_date", "id"},
        {"name", "phone", "alternate_phone", "email", "bank_account", "iban", "notes"},
        entities_text::kSuppliersFormTitle,
        {{entities_text::kStatementLabel, "description", entities_text::kSupplierStatementHint},
         {entities_text::kSupplierInvoicesLabel, "receipt_long",
          entities_text::kSupplierInvoicesHint},
         {entities_text::kPurchaseInvoiceLabel, "shopping_cart_checkout",
          entities_text::kPurchaseInvoiceHint},
         {entities_text::kSupplierVouchersLabel, "payments",
          entities_text::kSupplierVouchersHint}});
}

EntityRecordsConfig employeesRecordsConfig() {
    return recordsConfig(
        QStringLiteral("employees"), entities_text::kEmployeesTitle,
        entities_text::kEmployeesSubtitle, "badge",
        {"name", "phone", "job_title", "salary", "balance", "id"},
        {"name", "national_id", "phone", "job_title", "salary"}, entities_text::kEmployeesFormTitle,
        {{entities_text::kStatementLabel, "description", entities_text::kEmployeeStatementHint},
         {entities_text::kEmployeeVoucherLabel, "payments", entities_text::kEmployeeVoucherHint}});
}

// The payments hub's expense vouchers, under the payments permissions.
EntityRecordsConfig expensesRecordsConfig() {
    EntityRecordsConfig config =
        recordsConfig(QStringLiteral("expense_vouchers"), shared_text::kExpenses,
                      entities_text::kExpensesSubtitle, "money_off",
                      {"voucher_number", "date", "vendor_name", "cash", "bank", "total", "id"},
                      {"voucher_number", "expense_account_id", "vendor_name", "tax", "cash", "bank",
                       "total", "date", "description", "reference_no"},
                      entities_text::kExpensesFormTitle, {});
    // permissionPrefix() would reach the same word from the table's name; the explicit value is
    // simply found first.
    config.permissionPrefix = QStringLiteral("payments");
    return config;
}

namespace entity_fields {

bool isWholeNumberColumn(const QString& column) {
    // The name ends in _id, so it must be turned away before the suffix test; otherwise "0123"
    // would be stored as 123.
    if (column == QLatin1String("national_id"))
        return false;
    return column == QLatin1String("id") || column.endsWith(QLatin1String("_id")) ||
           column.startsWith(QLatin1String("is_")) ||
           column == QLatin1String("must_change_password");
}

// The first pattern matches anywhere in the name, the second only at its end. So "bank" and
// "purchase_price" are amounts, while "bank_account" matches "bank" but is turned away by its
// "_account" ending and stays text.
bool isAmountColumn(const QString& column) {
    static const QRegularExpression amount(QStringLiteral(
        "balance|credit_limit|salary|quantity|price|cost|cash|bank|total|discount|tax|amount"));
    static const QRegularExpression identifier(QStringLiteral("(_account|_number|_no)$"));
    return amount.match(column).hasMatch() && !identifier.match(column).hasMatch();
}

bool isNumericField(const QString& column) {
    return isWholeNumberColumn(column) || isAmountColumn(column);
}

bool isMultiline(const QString& column) {
    return column.contains(QLatin1String("notes")) ||
           column.contains(QLatin1String("description")) ||
           column.contains(QLatin1String("address"));
}

// Compares whole names and not the patterns of isAmountColumn(). An amount missing from the list,
// such as tax, therefore starts empty and is planned as a null value if nobody fills it in.
QString defaultText(const QString& column) {
    static const QStringList zeros{"phone",    "balance",    "credit_limit",   "salary",
                                   "quantity", "sale_price", "purchase_price", "cash",
                                   "bank",     "total"};
    if (column == QLatin1String("is_active") || column == QLatin1String("is_posted"))
        return QStringLiteral("1");
    return zeros.contains(column) ? QStringLiteral("0") : QString();
}

// The credit limit is tested first, so its explanation shows even if the table also requires the
// column.
QString hint(const TableDefinition& definition, const QString& column) {
    if (column == QLatin1String("credit_limit"))
        return entities_text::kCreditLimitHint;
    return definition.requiredFields().contains(column) ? entities_text::kRequiredHint : QString();
}

QString formText(const QVariant& value) {
    return value.isNull() ? QString() : toText(value);
}

// The money pattern is narrower than isAmountColumn(): cash and bank columns do not match it and
// are shown by formText() as stored. The "date" ending covers both "date" and "last_invoice_date".
QString cellText(const QString& column, const QVariant& value) {
    static const QRegularExpression money(
        QStringLiteral("balance|credit_limit|salary|price|total"));
    if (money.match(column).hasMatch())
        return moneyText(toDoubleCommaAsPoint(value));
    if (column.endsWith(QLatin1String("date")))
        return dateText(formText(value));
    return formText(value);
}

// Reads the id by way of text, so a stored integer and a text of digits give the same number.
// Selection, update and delete all identify a row by this value.
qint64 rowId(const Row& row) {
    bool ok = false;
    const qint64 id = formText(row.value("id")).trimmed().toLongLong(&ok);
    return ok ? id : 0;
}

// Converts one field for writing. Empty text is a valid null, not an error, so the test for
// required fields has to be made by the caller.
Typed typedValue(const QString& column, const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {QVariant(), true};
    bool ok = false;
    if (isWholeNumberColumn(column)) {
        const qint64 whole = trimmed.toLongLong(&ok);
        return ok ? Typed{whole, true} : Typed{{}, false};
    }
    if (isAmountColumn(column)) {
        // A comma counts as the decimal point, never as a thousands mark: "12,5" becomes 12.5,
        // while "1,234.5" turns into "1.234.5" and is refused. The C locale keeps the result
        // independent of the computer's regional settings.
        QString point = trimmed;
        point.replace(QLatin1Char(','), QLatin1Char('.'));
        const double number = QLocale::c().toDouble(point, &ok);
        // Parsing can succeed and still yield infinity or not-a-number, which must not be written
        // as an amount.
        return ok && std::isfinite(number) ? Typed{number, true} : Typed{{}, false};
    }
    return {trimmed, true};
}

// A name missing from the map gives an empty string, so the title is then preceded by the blank
// alone.
QString iconText(const QString& icon) {
    static const QHash<QString, QString> emoji{{"people", entities_text::kEmojiPeople},
                                               {"local_shipping", entities_text::kEmojiShipping},
                                               {"badge", entities_text::kEmojiBadge},
                                               {"apartment", entities_text::kEmojiApartment},
                                               {"admin_panel_settings", entities_text::kEmojiAdmin},
                                               {"money_off", entities_text::kEmojiMoneyOff}};
    return emoji.value(icon) + QLatin1Char(' ');
}

}  // namespace entity_fields

using namespace entity_fields;

// Starts every field empty, without its default. Defaults appear once newRecord() succeeds, or
// when takeRows() or remove() drops a selection.
EntityRecordsLogic::EntityRecordsLogic(EntityRecordsConfig config, AppUser user)
    : _config(std::move(config)), _user(std::move(user)) {
    for (const QString& column : _config.formFields)
        _texts.insert(column, QString());
}

// A configured prefix wins over the table's name. Expense vouchers fall under the payments rights,
// and other unlisted tables get an empty prefix, which can() takes as unrestricted.
QString EntityRecordsLogic::permissionPrefix() const {
    const QString given = _config.permissionPrefix.trimmed();
    if (!given.isEmpty())
        return given;
    const QString& name = table().name();
    if (name == "customers" || name == "suppliers" || name == "employees")
        return name;
    if (name == "expense_vouchers")
        return QStringLiteral("payments");
    return {};
}

bool EntityRecordsLogic::can(RecordAction action) const {
    const QString prefix = permissionPrefix();
    if (prefix.isEmpty())
        return true;
    // Indexed by the enum's value, so the order must remain that of RecordAction: Create, Edit,
    // Delete. For customers, Edit asks for "customers.edit".
    static const char* const names[] = {"create", "edit", "delete"};
    return _user.hasPermission(prefix + "." + names[static_cast<int>(action)]);
}

// Keeps the configured order and silently leaves out names the table lacks.
QStringList EntityRecordsLogic::gridColumns() const {
    QStringList shown;
    for (const QString& column : _config.tableColumns) {
        if (table().columns().contains(column))
            shown.append(column);
    }
    return shown;
}

// planSave() walks this filtered list, so a configured field the table does not have is never
// among the values to write.
QStringList EntityRecordsLogic::formColumns() const {
    QStringList shown;
    for (const QString& column : _config.formFields) {
        if (table().columns().contains(column))
            shown.append(column);
    }
    return shown;
}

QString EntityRecordsLogic::headerTitle() const {
    return iconText(_config.titleIcon) + _config.title;
}

QString EntityRecordsLogic::formBadge() const {
    return _selected ? QStringLiteral("#") + formText(_selected->value("id"))
                     : entities_text::kNewRecord;
}

// The page is reset before the ticket copies it. Since the ticket also holds the search text,
// typing during a read does not alter that read.
EntityRecordsLogic::LoadTicket EntityRecordsLogic::beginLoad(bool resetPage) {
    if (resetPage)
        _page = 0;
    return {_load.begin().serial(), _page, searchText};
}

Rows EntityRecordsLogic::readPage(const TableDefinition& table, const LoadTicket& ticket) {
    ListOptions options;
    options.search = ticket.search;
    // One row beyond the page reveals whether another page follows, without a separate count. For
    // page index 2 this asks for 201 rows from offset 400.
    options.limit = kPageSize + 1;
    options.offset = ticket.page * kPageSize;
    return GenericRepository::instance().list(table, options);
}

// The load is finished before the rows are looked at, so a failed read is also settled. False
// covers both an outdated answer and a failure; in either case the rows, selection and form stay
// as they were.
bool EntityRecordsLogic::finishLoad(const LoadTicket& ticket, const std::optional<Rows>& rows) {
    if (!_load.finish(ticket.generation))
        return false;
    if (!rows)
        return false;
    takeRows(*rows);
    return true;
}

void EntityRecordsLogic::load(bool resetPage,
                              std::function<void(bool taken, const QString& failure)> settled) {
    if (resetPage)
        _page = 0;
    const TableDefinition read = table();
    // The generation stays 0 because run() does its own tracking; readPage() uses only the page
    // and the search text.
    const LoadTicket ticket{0, _page, searchText};
    // The reading step captures copies alone, so the worker does not touch this object's members.
    // Only the step that takes the rows uses `this`.
    _load.run([read, ticket] { return readPage(read, ticket); },
              [this, settled](const Rows& rows) {
                  takeRows(rows);
                  settled(true, {});
              },
              [settled](const QString& failure) { settled(false, failure); });
}

// With 201 rows the first 200 are kept and a further page is noted; with exactly 200 there is
// none.
void EntityRecordsLogic::takeRows(const Rows& rows) {
    _hasMore = rows.size() > kPageSize;
    _rows = _hasMore ? rows.mid(0, kPageSize) : rows;
    // Without a selection the form is left alone, so a reload does not wipe a new record being
    // typed. With one, the texts are replaced by the row just read, including edits not yet saved.
    if (_selected) {
        const qint64 id = rowId(*_selected);
        std::optional<Row> found;
        for (const Row& row : _rows) {
            if (rowId(row) == id) {
                found = row;
                break;
            }
        }
        // Not on the new page: nothing is selected, and the form goes back to
        // a new record's defaults, so Save cannot add a copy of the record
        // that was being edited.
        _selected = found;
        if (found)
            fill(*found);
        else
            resetTexts();
    }
}

// Moves the index only; the caller must then load without resetting the page. The guard also
// refuses while a load is running, so quick repeated clicks cannot skip pages.
bool EntityRecordsLogic::previousPage() {
    if (!canGoPrevious())
        return false;
    --_page;
    return true;
}

bool EntityRecordsLogic::nextPage() {
    if (!canGoNext())
        return false;
    ++_page;
    return true;
}

// The index counts from 0 and the label from 1: index 2 with 57 rows shows 3 and 57.
QString EntityRecordsLogic::pageLabel() const {
    return entities_text::kPageShown.arg(QString::number(_page + 1), QString::number(_rows.size()));
}

// Stores a copy of the row, so the selection does not depend on _rows staying unchanged. An index
// out of range leaves the current selection and form as they are.
void EntityRecordsLogic::select(int index) {
    if (index < 0 || index >= _rows.size())
        return;
    _selected = _rows.at(index);
    fill(*_selected);
}

int EntityRecordsLogic::selectedIndex() const {
    if (!_selected)
        return -1;
    const qint64 id = rowId(*_selected);
    for (int i = 0; i < _rows.size(); ++i) {
        if (rowId(_rows.at(i)) == id)
            return i;
    }
    return -1;
}

// Overwrites the text of each configured field, discarding whatever was typed there.
void EntityRecordsLogic::fill(const Row& row) {
    for (const QString& column : _config.formFields)
        _texts.insert(column, formText(row.value(column)));
}

void EntityRecordsLogic::resetTexts() {
    for (const QString& column : _config.formFields)
        _texts.insert(column, defaultText(column));
}

// A refusal leaves both the selection and the form untouched. Once the selection is cleared,
// canSave() asks for the create right instead of the edit right.
QString EntityRecordsLogic::newRecord() {
    if (!can(RecordAction::Create))
        return entities_text::kNoCreateRight;
    _selected.reset();
    resetTexts();
    return {};
}

// Writes nothing itself. It stops at the first field that fails, in form order, so the notice and
// column point at a single field; values gathered by then are not meant for saving.
WritePlan EntityRecordsLogic::planSave() const {
    WritePlan plan;
    if (!canSave()) {
        plan.notice = _selected ? entities_text::kNoEditRight : entities_text::kNoCreateRight;
        return plan;
    }
    for (const QString& column : formColumns()) {
        const QString text = _texts.value(column).trimmed();
        // Has to come before the conversion, because typedValue() accepts an empty text as a valid
        // null.
        if (text.isEmpty() && table().requiredFields().contains(column)) {
            plan.notice = entities_text::kFieldRequired.arg(table().label(column));
            plan.column = column;
            return plan;
        }
        const Typed typed = typedValue(column, text);
        if (!typed.valid) {
            plan.notice = entities_text::kInvalid.arg(table().label(column));
            plan.column = column;
            return plan;
        }
        // Blank optional fields are included as nulls, so clearing a field during an edit hands a
        // null to the update instead of leaving the column out.
        plan.values.append(column, typed.value);
    }
    if (_selected) {
        plan.title = entities_text::kEditTitle;
        plan.message = entities_text::kEditMessage.arg(formText(_selected->value("id")));
        plan.confirmLabel = entities_text::kEditConfirm;
    } else {
        plan.title = ui_text::kConfirmAddTitle;
        plan.message = entities_text::kAddMessage;
        plan.confirmLabel = entities_text::kAddConfirm;
    }
    return plan;
}

// Expects the values of a planSave() that gave no notice, since rights and fields are checked
// there and not here. The selection must not change in between: it decides whether this updates a
// record or inserts one. An exception becomes an outcome with `committed` false, and the form
// keeps its texts for another try.
EntityRecordsLogic::WriteOutcome EntityRecordsLogic::save(const Row& values) {
    try {
        if (_selected) {
            GenericRepository::instance().update(table(), rowId(*_selected), values);
            return {true, entities_text::kSaved};
        }
        const qint64 id = GenericRepository::instance().insert(table(), values);
        return {true, entities_text::kAdded.arg(QString::number(id))};
    } catch (const std::exception& error) {
        return {false, entities_text::kSaveFailed.arg(userText(error))};
    }
}

WritePlan EntityRecordsLogic::planDelete() const {
    WritePlan plan;
    // Tested before the right, so pressing delete with nothing selected stays silent instead of
    // showing a refusal.
    if (!_selected)
        return plan;
    if (!can(RecordAction::Delete)) {
        plan.notice = entities_text::kNoDeleteRight;
        return plan;
    }
    plan.title = entities_text::kDeleteTitle;
    plan.message = entities_text::kDeleteMessage.arg(formText(_selected->value("id")));
    plan.confirmLabel = entities_text::kDelete;
    return plan;
}

EntityRecordsLogic::WriteOutcome EntityRecordsLogic::remove() {
    if (!_selected)
        return {};
    try {
        GenericRepository::instance().remove(table(), rowId(*_selected));
    } catch (const std::exception& error) {
        // Returning here keeps the selection and the form, so the user still sees the record that
        // could not be deleted.
        return {false, entities_text::kDeleteFailed.arg(userText(error))};
    }
    // The deleted row stays in _rows until the page is read again, but it is no longer selected
    // and a following save would insert.
    _selected.reset();
    resetTexts();
    return {true, {}};
}

// Finds the first rule whose table is this one and whose match text occurs in the button's label,
// then fills in the fields that destination needs. The kind remains Notice until a rule is found
// and its right is held, so each early return carries only a message to show.
QuickActionOutcome EntityRecordsLogic::quickAction(const OfficialQuickAction& action) const {
    using Kind = QuickActionOutcome::Kind;
    QuickActionOutcome out;
    if (!_selected) {
        out.notice = entities_text::kChooseRecordFirst;
        return out;
    }
    out.partyId = rowId(*_selected);
    const QVariant name = _selected->value("name");
    const QVariant fullName = _selected->value("full_name");
    // The full_name column is used only when name is null; an empty name that is not null is kept.
    out.partyName = !name.isNull() ? formText(name) : formText(fullName);

    struct Rule {
        const char* table;
        QString match;
        const char* permission;  // empty: none needed
        Kind kind;
        QString refusal;
    };
    // Order matters: the first match wins when a label contains more than one of these texts.
    // Being static, the list is built on the first call and reused.
    static const QList<Rule> rules{
        {"customers", entities_text::kMatchStatement, "", Kind::Statement, {}},
        {"customers", entities_text::kMatchInvoices, "sales.view", Kind::Statement,
         entities_text::kNoSalesView},
        {"customers", entities_text::kMatchSalesInvoice, "sales.create", Kind::Invoice,
         entities_text::kNoSalesCreate},
        {"customers", entities_text::kMatchVoucher, "payments.create", Kind::Voucher,
         entities_text::kNoVoucherCreate},
        {"suppliers", entities_text::kMatchStatement, "", Kind::Statement, {}},
        {"suppliers", entities_text::kMatchInvoices, "purchase.view", Kind::Statement,
         entities_text::kNoPurchaseView},
        {"suppliers", entities_text::kMatchPurchaseInvoice, "purchase.create", Kind::Invoice,
         entities_text::kNoPurchaseCreate},
        {"suppliers", entities_text::kMatchVoucher, "payments.create", Kind::Voucher,
         entities_text::kNoVoucherCreate},
        {"employees", entities_text::kMatchStatement, "", Kind::Statement, {}},
        {"employees", entities_text::kMatchVoucher, "payments.create", Kind::Voucher,
         entities_text::kNoVoucherCreate},
    };
    const QString& tableName = table().name();
    for (const Rule& rule : rules) {
        if (tableName != QLatin1String(rule.table) || !action.buttonLabel.contains(rule.match))
            continue;
        if (*rule.permission != '\0' && !_user.hasPermission(QLatin1String(rule.permission))) {
            out.notice = rule.refusal;
            return out;
        }
        out.kind = rule.kind;
        const bool customer = tableName == QLatin1String("customers");
        switch (rule.kind) {
            case Kind::Statement:
                // Dropping the plural s gives the singular: "customers" becomes "customer".
                // Vouchers use the same step in capitals, "CUSTOMER".
                out.entityKind = tableName.chopped(1);
                // The statement and invoices rules share one kind, so the match text is what tells
                // them apart and picks the tab.
                out.tab = rule.match == entities_text::kMatchInvoices ? 1 : 0;
                break;
            case Kind::Invoice:
                // Only customers and suppliers have invoice rules, so anyone other than a customer
                // is a supplier here.
                out.mode = customer ? InvoiceMode::sales : InvoiceMode::purchase;
                out.barTitle = customer ? shared_text::kSaleNotificationTitle
                                        : entities_text::kNewPurchaseInvoiceBar;
                break;
            case Kind::Voucher:
                out.entityType = tableName.chopped(1).toUpper();
                // Money comes in from customers and goes out to suppliers and employees alike.
                out.voucherType = customer ? QStringLiteral("RECEIPT") : QStringLiteral("PAYMENT");
                out.barTitle = customer ? entities_text::kNewReceiptVoucherBar
                                        : entities_text::kNewPaymentVoucherBar;
                break;
            // No rule carries this kind; the case keeps the switch complete for the enum.
            case Kind::Notice:
                break;
        }
        return out;
    }
    // No rule fitted the label, so the action's own hint is shown.
    out.notice = action.noticeHint;
    return out;
}

}  // namespace wexa
