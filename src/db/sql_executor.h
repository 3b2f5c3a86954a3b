#pragma once

#include "support/row.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

namespace wexa {

class Connection;

// What an INSERT does when it meets an existing key.
enum class ConflictRule { Abort, Replace, Ignore };

// The parts of a SELECT built by `query`; names are checked and quoted, values
// of the WHERE clause are bound.
struct QueryOptions {
    QStringList columns;  // empty: every column
    QString where;        // SQL after WHERE, with ? placeholders
    QVariantList whereArgs;
    QString groupBy;
    QString orderBy;
    int limit = -1;
    int offset = -1;
    bool distinct = false;
};

// The statements every holder of the connection can run. Values always travel
// as bound parameters; table and column names given separately are checked
// identifiers and double-quoted.
class SqlExecutor {
public:
    // Runs a statement, or a script of several statements when no values are given.
    void execute(const QString& sql, const QVariantList& args = {}) const;
    Rows rawQuery(const QString& sql, const QVariantList& args = {}) const;
    // The new row's id; 0 when the statement inserted nothing (an ignored conflict).
    qint64 rawInsert(const QString& sql, const QVariantList& args = {}) const;
    // The number of changed rows.
    int rawUpdate(const QString& sql, const QVariantList& args = {}) const;
    int rawDelete(const QString& sql, const QVariantList& args = {}) const;

    qint64 insert(const QString& table, const Row& values,
                  ConflictRule rule = ConflictRule::Abort) const;
    Rows query(const QString& table, const QueryOptions& options = {}) const;
    int update(const QString& table, const Row& values, const QString& where = {},
               const QVariantList& whereArgs = {}) const;
    // DELETE FROM table [WHERE ...]; `delete` is a C++ keyword.
    int remove(const QString& table, const QString& where = {},
               const QVariantList& whereArgs = {}) const;

    // The first column of the first row, or a null value when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& args = {}) const;

protected:
    explicit SqlExecutor(std::shared_ptr<Connection> connection)
        : _connection(std::move(connection)) {}
    std::shared_ptr<Connection> _connection;
};

// A write transaction: BEGIN IMMEDIATE on construction, COMMIT only through
// commit(). While it lives it holds the connection, so statements from other
// threads wait behind it. The destructor rolls back what was not committed and
// never throws, so a failed COMMIT can never pass for a save.
class Transaction : public SqlExecutor {
public:
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    friend class DatabaseHandle;
    explicit Transaction(std::shared_ptr<Connection> connection);
    void commit();

    std::unique_lock<std::recursive_mutex> _lock;
    bool _finished = false;
};

// Statements collected and run together in one transaction.
class Batch {
public:
    void execute(const QString& sql, const QVariantList& args = {});
    void rawInsert(const QString& sql, const QVariantList& args = {});
    void rawUpdate(const QString& sql, const QVariantList& args = {});
    void rawDelete(const QString& sql, const QVariantList& args = {});
    void rawQuery(const QString& sql, const QVariantList& args = {});
    void insert(const QString& table, const Row& values, ConflictRule rule = ConflictRule::Abort);
    void update(const QString& table, const Row& values, const QString& where = {},
                const QVariantList& whereArgs = {});
    void remove(const QString& table, const QString& where = {},
                const QVariantList& whereArgs = {});

private:
    friend class DatabaseHandle;
    using Operation = std::function<QVariant(const SqlExecutor&)>;
    QList<Operation> _operations;
};

// The open connection as lent out per call by AppDatabase::db(). Holding one
// after AppDatabase::close() is harmless: every statement then fails with
// "Database has not been initialized".
class DatabaseHandle : public SqlExecutor {
public:
    explicit DatabaseHandle(std::shared_ptr<Connection> connection)
        : SqlExecutor(std::move(connection)) {}

    // Runs the work in a write transaction and commits it; any exception rolls
    // back and is rethrown. Beginning a transaction inside another is a StateError.
    template <class Work>
    auto transaction(Work&& work) const -> std::invoke_result_t<Work, Transaction&> {
        using Result = std::invoke_result_t<Work, Transaction&>;
        Transaction tx(_connection);
        if constexpr (std::is_void_v<Result>) {
            std::forward<Work>(work)(tx);
            tx.commit();
        } else {
            Result result = std::forward<Work>(work)(tx);
            tx.commit();
            return result;
        }
    }

    // Runs the collected statements in one transaction. Each statement gives
    // its result in order (insert: the row id, update and delete: the count,
    // query: the row count); with noResult the list is empty.
    QVariantList batch(const std::function<void(Batch&)>& fill, bool noResult = false) const;
};

}  // namespace wexa
