#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace wexa {

// Column name and its Arabic label, in column order.
using ColumnLabels = QList<std::pair<QString, QString>>;

// What the table-driven screens and the generic repository know of one business
// table: its columns, which of them the grid shows, which the form edits and
// requires, and how each is labelled. An immutable value.
class TableDefinition {
public:
    TableDefinition(QString name, QString title, QStringList columns, QStringList listColumns,
                    QStringList formFields, QStringList requiredFields, ColumnLabels labels);

    // The SQL table name; a constant of the program, written unquoted into statements.
    const QString& name() const { return _name; }
    const QString& title() const { return _title; }
    const QStringList& columns() const { return _columns; }
    const QStringList& listColumns() const { return _listColumns; }
    const QStringList& formFields() const { return _formFields; }
    const QStringList& requiredFields() const { return _requiredFields; }
    const ColumnLabels& labels() const { return _labels; }

    bool hasCompany() const { return _columns.contains(QStringLiteral("company_id")); }
    bool hasFiscalYear() const { return _columns.contains(QStringLiteral("fiscal_year_id")); }
    // The column's label, or its name with blanks for underscores when it has none.
    QString label(const QString& column) const;

private:
    QString _name;
    QString _title;
    QStringList _columns;
    QStringList _listColumns;
    QStringList _formFields;
    QStringList _requiredFields;
    ColumnLabels _labels;
};

}  // namespace wexa
