#pragma once

#include "support/row.h"

#include <QHash>
#include <QString>
#include <QVariantList>

#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace wexa {

// The one SQLite connection with its cache of prepared statements. Every call
// takes the connection's recursive lock, so statements are serialised across
// threads while a transaction's own thread may go on issuing statements.
class Connection {
public:
    // Opens the file (creating it) and applies nothing else; throws DbError.
    explicit Connection(const QString& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void close();
    bool isOpen() const;

    struct Result {
        Rows rows;
        int changes = 0;
        qint64 lastInsertId = 0;
    };
    // Runs one statement (cached) or, without values, a script of several.
    Result run(const QString& sql, const QVariantList& args, bool wantRows);

    std::recursive_mutex& mutex() { return _mutex; }

    // Transaction bookkeeping, called with the lock held.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransactionQuietly();

private:
    sqlite3_stmt* prepareCached(const QString& sql, bool* hasTail);
    Result step(sqlite3_stmt* statement, const QVariantList& args, bool wantRows);
    [[noreturn]] void fail(const QString& context) const;
    void requireOpen() const;
    void clearCache();

    sqlite3* _db = nullptr;
    std::recursive_mutex _mutex;
    QHash<QString, sqlite3_stmt*> _cache;
    bool _inTransaction = false;
};

}  // namespace wexa
