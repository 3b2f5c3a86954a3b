#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Probing and additive changes of the schema. The schema carries no version:
// what a database holds is found by asking SQLite, and every change only adds
// (tables, columns, indexes), so each step can run at every start.
namespace wexa {

class SqlExecutor;

// One column as written in CREATE TABLE or ALTER TABLE ... ADD COLUMN: the
// name and the SQL that follows it. The declaration is SQL written by the
// program itself, never text from outside.
struct ColumnDeclaration {
    QString name;
    QString declaration;
};
using ColumnDeclarations = QList<ColumnDeclaration>;

// Whether sqlite_master holds a table of exactly that name.
bool tableExists(const SqlExecutor& db, const QString& table);

// The table's column names in their order; empty when the table does not exist.
QStringList tableColumns(const SqlExecutor& db, const QString& table);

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
