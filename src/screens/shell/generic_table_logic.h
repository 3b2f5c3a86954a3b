#pragma once

#include "access/app_user.h"
#include "db/newest_load.h"
#include "records/table_definition.h"
#include "support/row.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace wexa {

enum class TableAction { Create, Edit, Delete };

// One field of the add and edit form of a table.
struct EditField {
    QString column;
    QString label;
    bool required = false;
    bool numeric = false;    // accepts only 0-9, "." and "-"
    bool multiline = false;  // three lines for notes and descriptions
    QString initialText;
};

// What the form's save gives: the values to send, or the notice that stops it.
struct EditOutcome {
    std::optional<Row> values;
    QString notice;
    // The form field the notice is about.
    QString column;
};

// The add and edit form without widgets: its fields and how typed texts
// become the values written.
namespace record_form {

// The one list of numeric columns: `id`, a column ending in `_id` or
// beginning with `is_` (whole numbers), and the named amounts (decimals).
// A column merely containing such a word (tax_number, bank_account) is text.
bool isNumericColumn(const QString& column);
bool isWholeNumberColumn(const QString& column);
// An amount of money (a price, a total, a balance): listed with two decimals.
bool isMoneyColumn(const QString& column);
// Whether the column holds a day (a date, or the stamp a list heads with a
// date: created, closed, posted), which the list shows without its time.
bool isDayColumn(const QString& column);
// The value a trimmed text is written as: NULL when empty; a number in a
// numeric column when it reads as one; else the text as typed.
QVariant valueFor(const QString& column, const QString& text);
// One field per form field, in form order, filled from the row when editing.
QList<EditField> fields(const TableDefinition& definition, const Row* row);
// The texts in form-field order; a required field left blank stops at the
// first such field with "<label> مطلوب".
EditOutcome collect(const TableDefinition& definition, const QStringList& texts);

}  // namespace record_form

// The generic table screen without widgets: the tables offered, the one shown,
// the search, who may add, edit and delete, the listed rows with the newest
// load winning, and the writes through the generic repository.
class GenericTableLogic {
public:
    GenericTableLogic(QString title, QList<TableDefinition> tables, bool readOnly = false,
                      std::optional<AppUser> user = std::nullopt, QString permissionPrefix = {});

    const QString& title() const { return _title; }
    const QList<TableDefinition>& tables() const { return _tables; }
    const TableDefinition& current() const { return _tables.at(_current); }
    int currentIndex() const { return _current; }
    bool readOnly() const { return _readOnly; }

    // The given prefix when not blank, else the one that follows from the table.
    QString permissionPrefix() const;
    bool can(TableAction action) const;
    // The list columns that are columns of the table, in list order.
    QStringList shownColumns() const;
    bool showsActions() const { return can(TableAction::Edit) || can(TableAction::Delete); }

    // Makes another offered table current; true when it changed (then load).
    bool selectTable(int index);
    // New tables: true when the current one is gone, which empties the rows
    // and the search and makes the first one current (then load).
    bool setTables(const QList<TableDefinition>& tables);

    QString searchText;

    // A load: begin it, list on any thread, then finish it on the UI thread.
    // Only the newest load started sets the rows; a failed one keeps them.
    struct LoadTicket {
        quint64 serial = 0;
        TableDefinition table;
        QString search;
    };
    LoadTicket beginLoad();
    static Rows list(const LoadTicket& ticket);
    // True when these rows were taken.
    bool finishLoad(const LoadTicket& ticket, const std::optional<Rows>& rows);
    // Lists the current table on a worker; `settled` runs once the newest
    // answer came back, taken or failed.
    void load(std::function<void()> settled);
    bool loading() const { return _load.busy(); }
    const Rows& rows() const { return _rows; }

    // The writes; each returns the notice to show, empty on success.
    QString insert(const Row& values) const;
    QString update(const Row& row, const Row& values) const;
    QString remove(const Row& row) const;

    static qint64 rowId(const Row& row);
    static QString editMessage(const Row& row);
    static QString deleteMessage(const Row& row);
    static QString cellText(const QVariant& value);
    // A cell of the list: an amount as every amount is shown (two decimals),
    // anything else as cellText gives it.
    static QString listText(const QString& column, const QVariant& value);

private:
    QString _title;
    QList<TableDefinition> _tables;
    int _current = 0;
    bool _readOnly;
    std::optional<AppUser> _user;
    QString _prefix;
    Rows _rows;
    NewestLoad _load{QStringLiteral("table rows")};
};

}  // namespace wexa
