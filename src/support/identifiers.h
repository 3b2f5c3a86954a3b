#pragma once

#include <QString>

// Table and column names that come from the schema or from outside are checked
// before they are written into SQL, and always double-quoted.
namespace wexa {

bool isValidIdentifier(const QString& name);
// Throws ArgumentError("Invalid SQL identifier") unless the name matches
// ^[A-Za-z_][A-Za-z0-9_]*$.
void requireIdentifier(const QString& name);
// The checked name in double quotes.
QString quoteIdentifier(const QString& name);

}  // namespace wexa
