/*
 * Checks names and quotes them for SQL, where an outside name must pass the check before quoting
 * and a schema name is only quoted.
 */
#include "support/identifiers.h"

#include "support/errors.h"

namespace wexa {

bool isValidIdentifier(const QString& name) {
    if (name.isEmpty()) {
        return false;
    }
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        // Compares ASCII ranges, since a general letter test would also admit other scripts.
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!(letter || (i > 0 && digit))) {
            return false;
        }
    }
    return true;
}

void requireIdentifier(const QString& name) {
    if (!isValidIdentifier(name)) {
        throw ArgumentError(QStringLiteral("Invalid SQL identifier"));
    }
}

QString quoteIdentifier(const QString& name, NameSource source) {
    if (source == NameSource::Outside) {
        requireIdentifier(name);
    }
    QString quoted = name;
    // Doubling keeps an inner quote part of the name: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace wexa
