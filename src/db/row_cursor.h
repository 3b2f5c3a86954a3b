#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <functional>

struct sqlite3_stmt;

namespace wexa {

// The row a statement stands on while its rows are visited, read column by
// column without building a Row; valid only inside the visit.
class RowCursor {
public:
    // A column's storage class, as SQLite numbers them.
    enum class Kind { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 };

    int columnCount() const;
    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    Kind kind(int column) const;
    // The column's text as the statement holds it (UTF-8), without a copy:
    // valid until the cursor moves on or the column is read another way.
    QByteArrayView utf8(int column) const;
    // The value as a Row of rawQuery would hold it.
    QVariant value(int column) const;

private:
    friend class Connection;
    explicit RowCursor(sqlite3_stmt* statement) : _statement(statement) {}
    sqlite3_stmt* _statement;
};
using RowVisitor = std::function<void(const RowCursor&)>;

}  // namespace wexa
