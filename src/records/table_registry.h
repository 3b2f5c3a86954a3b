#pragma once

#include "records/table_definition.h"

#include <QList>
#include <QStringList>

namespace wexa {

// The fixed, built-in definitions of the business tables, in ascending order of
// table name. Holds no state and never touches the database.
class TableRegistry {
public:
    static const QList<TableDefinition>& all();
    // The definition of exactly that name (case-sensitive); StateError("No element")
    // for a name that is not registered.
    static const TableDefinition& byName(const QString& name);
    // byName of each name, in the order given.
    static QList<TableDefinition> byNames(const QStringList& names);
};

}  // namespace wexa
