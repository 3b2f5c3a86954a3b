/*
 * Keeps the lists that describe a table and finds labels by scanning the name and text pairs in
 * order.
 */
#include "records/table_definition.h"

namespace wexa {

TableDefinition::TableDefinition(QString name, QString title, QStringList columns,
                                 QStringList listColumns, QStringList formFields,
                                 QStringList requiredFields, ColumnLabels labels)
    : _name(std::move(name)),
      _title(std::move(title)),
      _columns(std::move(columns)),
      _listColumns(std::move(listColumns)),
      _formFields(std::move(formFields)),
      _requiredFields(std::move(requiredFields)),
      _labels(std::move(labels)) {}

QString TableDefinition::label(const QString& column) const {
    // The first exact, case-sensitive match wins, even if its text is empty.
    for (const auto& [name, text] : _labels) {
        if (name == column) {
            return text;
        }
    }
    // replace edits in place, hence the copy: run_date gives run date.
    return QString(column).replace(QLatin1Char('_'), QLatin1Char(' '));
}

}  // namespace wexa
