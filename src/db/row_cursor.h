#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>

struct sqlite3_stmt;

namespace wexa {

// The row a statement stands on while its rows are visited, read column by
// column without building a Row; valid only inside the visit.
class RowCursor {
public:
    int columnCount() const;
    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    // Whether the value is text, and its UTF-8 bytes as stored, unchecked.
    bool isText(int column) const;
    QByteArray utf8(int column) const;
    // The value as a Row of rawQuery would hold it.
    QVariant value(int column) const;

private:
    friend class Connection;
    explicit RowCursor(sqlite3_stmt* statement) : _statement(statement) {}
    sqlite3_stmt* _statement;
};
using RowVisitor = std::function<void(const RowCursor&)>;

}  // namespace wexa
