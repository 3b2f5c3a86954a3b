#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>
#include <vector>

namespace wexa {

// One result row or one set of column values: column order is kept, duplicate
// names are allowed (a join may return two `id` columns) and lookup by name
// returns the first match. QVariantMap would sort the keys, so it is not used.
class Row {
public:
    using Field = std::pair<QString, QVariant>;

    Row() = default;
    Row(std::initializer_list<Field> fields) : _fields(fields) {}

    void append(const QString& column, const QVariant& value) {
        _fields.emplace_back(column, value);
    }
    void append(const QString& column, QVariant&& value) {
        _fields.emplace_back(column, std::move(value));
    }
    void reserve(int columns) { _fields.reserve(static_cast<size_t>(columns)); }
    // Replaces the first column of that name, or appends it.
    void set(const QString& column, const QVariant& value);
    bool remove(const QString& column);

    bool contains(const QString& column) const { return indexOf(column) >= 0; }
    int indexOf(const QString& column) const;
    // The value of the first column of that name; a null QVariant when absent.
    QVariant value(const QString& column) const;
    QVariant operator[](const QString& column) const { return value(column); }

    const QString& columnAt(int index) const { return _fields[static_cast<size_t>(index)].first; }
    const QVariant& valueAt(int index) const { return _fields[static_cast<size_t>(index)].second; }
    QStringList columns() const;
    int size() const { return static_cast<int>(_fields.size()); }
    bool isEmpty() const { return _fields.empty(); }

    auto begin() const { return _fields.begin(); }
    auto end() const { return _fields.end(); }

    bool operator==(const Row&) const = default;

private:
    std::vector<Field> _fields;
};

using Rows = QList<Row>;

}  // namespace wexa
