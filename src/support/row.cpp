/*
 * Finds, replaces and removes the fields of a row by column name. indexOf scans from the front,
 * and set, remove and value build on it, so with duplicate names each touches the first match
 * alone.
 */
#include "support/row.h"

namespace wexa {

void Row::set(const QString& column, const QVariant& value) {
    const int index = indexOf(column);
    if (index < 0) {
        append(column, value);
    } else {
        _fields[static_cast<size_t>(index)].second = value;
    }
}

bool Row::remove(const QString& column) {
    const int index = indexOf(column);
    if (index < 0) {
        return false;
    }
    // Later fields move down one place, so indexes taken before this no longer fit.
    _fields.erase(_fields.begin() + index);
    return true;
}

int Row::indexOf(const QString& column) const {
    for (size_t i = 0; i < _fields.size(); ++i) {
        if (_fields[i].first == column) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QVariant Row::value(const QString& column) const {
    const int index = indexOf(column);
    return index < 0 ? QVariant() : _fields[static_cast<size_t>(index)].second;
}

QStringList Row::columns() const {
    QStringList names;
    names.reserve(size());
    for (const auto& field : _fields) {
        names.append(field.first);
    }
    return names;
}

}  // namespace wexa
