#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Probing and additive changes of the schema. The schema carries no version:
// what a database holds is found by asking SQLite, and every change only adds
// (tables, columns, indexes), so each step can run at every start.
namespace wexa {

class SqlExecutor;

// The sales invoices whose notification must be looked at by the next start's
// back-fill (0: every invoice); filled by triggers, emptied by the back-fill.
inline const QString kNotificationChecksTable = QStringLiteral("sales_invoice_notification_checks");

// One column as written in CREATE TABLE or ALTER TABLE ... ADD COLUMN: the
// name and the SQL that follows it. The declaration is SQL written by the
// program itself, never text from outside.
struct ColumnDeclaration {
    QString name;
    QString declaration;
};
using ColumnDeclarations = QList<ColumnDeclaration>;

// An index as written in CREATE INDEX; the columns are the SQL between the
// brackets, written by the program itself.
struct IndexDeclaration {
    QString name;
    QString table;
    QString columns;
    bool unique = false;
    QString where;  // a partial index's condition, else empty
};

// A table the upgrade creates when it is missing.
struct NewTable {
    QString name;
    ColumnDeclarations columns;
    QStringList constraints;          // table constraints after the columns
    QList<IndexDeclaration> indexes;  // created right after the table
};

// Columns the upgrade adds to a table that lacks them.
struct TableColumns {
    QString table;
    ColumnDeclarations columns;
};

// Everything the upgrade declares, as its steps apply it, so that a database
// can be checked against the code rather than against a copy of it. The sync
// columns of synchronisedTables() come on top.
struct SchemaDeclarations {
    QList<NewTable> tables;
    QList<TableColumns> addedColumns;
    QList<IndexDeclaration> indexes;  // the tables' own among them
};
const SchemaDeclarations& declaredSchema();

// CREATE [UNIQUE] INDEX IF NOT EXISTS for the declaration.
QString createIndexSql(const IndexDeclaration& index);

// Whether two names denote the same column. SQLite ignores the case of ASCII
// letters in column names (and only of those), so this does too.
bool sameColumnName(const QString& a, const QString& b);

// Whether the table has the column (compared as sameColumnName).
bool columnExists(const SqlExecutor& db, const QString& table, const QString& column);

// Adds, in the given order, every listed column that the table lacks, one
// ALTER TABLE ... ADD COLUMN each; a column whose name differs only in letter
// case counts as present. Returns the names added. A missing table fails with
// SQLite's error (DbError); names must be valid identifiers (ArgumentError).
QStringList ensureColumns(const SqlExecutor& db, const QString& table,
                          const ColumnDeclarations& columns);

// The columns that every synchronised table carries.
const ColumnDeclarations& syncColumns();

}  // namespace wexa
