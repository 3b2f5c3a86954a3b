#pragma once

#include "support/row.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace wexa {

class Connection;

// What every invariant check reads with: one read-only connection of its own
// on the tenant database, the tables and columns it holds, and the
// violations found so far.
class CheckQueries {
public:
    // Opens the file read-only; throws DbError when it cannot.
    explicit CheckQueries(const QString& path);
    ~CheckQueries();
    CheckQueries(const CheckQueries&) = delete;
    CheckQueries& operator=(const CheckQueries&) = delete;

    Rows rows(const QString& sql, const QVariantList& args = {});
    // The first column of the first row, null when there is none.
    QVariant scalar(const QString& sql, const QVariantList& args = {});
    bool has(const QString& table) const { return _tables.contains(table); }
    bool hasColumn(const QString& table, const QString& column);

    void add(const QString& violation) { _violations.append(violation); }
    // Every row of the query is a violation, its first column the text.
    void addEach(const QString& sql, const QVariantList& args = {});
    const QStringList& violations() const { return _violations; }

private:
    std::unique_ptr<Connection> _connection;
    QSet<QString> _tables;
    QHash<QString, QSet<QString>> _columns;
    QStringList _violations;
};

// No half-saved return or deletion by reversal, and never more returned than
// the invoice held (return_checks.cpp).
void checkReturns(CheckQueries& queries);

// Finite amounts within the bound, optional entries with lines, asset numbers
// used once, and stores that exist (figure_checks.cpp).
void checkFiguresAndReferences(CheckQueries& queries);

}  // namespace wexa
