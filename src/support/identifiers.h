#pragma once

#include <QString>

// Table and column names that come from the schema or from outside are checked
// before they are written into SQL, and always double-quoted.
namespace wexa {

bool isValidIdentifier(const QString& name);
// Throws ArgumentError("Invalid SQL identifier") unless the name matches
// ^[A-Za-z_][A-Za-z0-9_]*$.
void requireIdentifier(const QString& name);
// Where a name written into SQL comes from.
enum class NameSource {
    // A caller, a map of values or remote data: it must pass requireIdentifier.
    Outside,
    // The database's own schema (sqlite_master, pragma results): whatever the
    // table or column is called, it is quoted as it stands.
    Schema,
};

// The name in double quotes, any double quote inside doubled, so that no name
// can end the identifier. A name from outside is checked first (ArgumentError).
QString quoteIdentifier(const QString& name, NameSource source = NameSource::Outside);

}  // namespace wexa
