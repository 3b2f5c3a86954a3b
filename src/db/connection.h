#pragma once

#include "db/primary_key.h"
#include "db/read_cancellation.h"
#include "db/row_cursor.h"
#include "support/row.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace wexa {

// Settings of the SQLite library itself; call before SQLite's first use (the
// first Connection calls it too).
void configureSqlite();

// One SQLite connection with its cache of prepared statements, which keeps the
// most recently used ones. Calls are serialised by the connection's own lock;
// who may use the connection, and for how long, is decided by Connections.
class Connection {
public:
    enum class Mode { ReadWrite, ReadOnly };
    static constexpr int kDefaultCacheCapacity = 500;

    // Opens the file (ReadWrite creates it) and applies nothing else; throws DbError.
    explicit Connection(const QString& path, Mode mode = Mode::ReadWrite,
                        int cacheCapacity = kDefaultCacheCapacity);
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
    // Runs one statement (cached) or, without values, a script of several. A
    // read-only statement stops with ReadCancelled once `cancellation` is set.
    Result run(const QString& sql, const QVariantList& args, bool wantRows,
               const ReadCancellation* cancellation = nullptr);
    // Runs one statement and hands each of its rows to `visit` as it is
    // stepped, instead of collecting them (a long read keeps no copy). The
    // visitor runs under the connection's lock: it must not run statements.
    void visit(const QString& sql, const QVariantList& args, const RowVisitor& visit,
               const ReadCancellation* cancellation = nullptr);
    // Runs the statement only when it is a single statement that reads the main
    // database and nothing else (a SELECT that no other connection would answer
    // differently); otherwise returns false and runs nothing.
    bool runIfPlainRead(const QString& sql, const QVariantList& args, bool wantRows,
                        const ReadCancellation* cancellation, Result* result,
                        const RowVisitor* visitor = nullptr);

    // Transaction bookkeeping. A deferred transaction takes no lock until its
    // first read, which fixes the state every later read of it sees.
    void beginTransaction(bool immediate = true);
    void commitTransaction();
    void rollbackTransactionQuietly();

    // The schema as this connection sees it, cached until its schema version
    // changes: whether a table of exactly that name exists, and a table's
    // column names in their order (empty when it does not exist).
    bool tableExists(const QString& table);
    QStringList columnsOf(const QString& table);
    // The table's key (see PrimaryKey); none when it has neither a declared
    // key nor an `id` column, or does not exist.
    std::optional<PrimaryKey> primaryKeyOf(const QString& table);
    // Schema look-ups answered by a query rather than the cache, for tests.
    int schemaQueries() const;

    // What the statement cache holds, for tests and diagnostics.
    bool isCached(const QString& sql) const;
    int cachedStatementCount() const;

private:
    struct Cached;
    struct ScriptHead {
        sqlite3_stmt* statement = nullptr;
        int tailOffset = 0;
    };
    Cached* prepareCached(const QString& sql, ScriptHead* scriptHead);
    Result step(sqlite3_stmt* statement, Cached* cached, const QVariantList& args, bool wantRows,
                const ReadCancellation* cancellation, const RowVisitor* visitor = nullptr);
    Result runScript(const QString& sql, bool wantRows, ScriptHead head);
    Result runLocked(const QString& sql, const QVariantList& args, bool wantRows,
                     const ReadCancellation* cancellation, const RowVisitor* visitor = nullptr);
    [[noreturn]] void fail(const QString& context) const;
    void requireOpen() const;
    void clearCache();
    void refreshSchemaLocked();

    sqlite3* _db = nullptr;
    // Whether _db is open, readable without _mutex.
    std::atomic<bool> _open{false};
    mutable std::mutex _mutex;
    int _capacity;
    // Most recently used at the front; the hash points into the list.
    std::list<std::unique_ptr<Cached>> _recent;
    QHash<QString, std::list<std::unique_ptr<Cached>>::iterator> _cache;
    bool _inTransaction = false;
    qint64 _schemaVersion = -1;
    std::optional<QSet<QString>> _tables;
    QHash<QString, QStringList> _columns;
    QHash<QString, std::optional<PrimaryKey>> _keys;
    int _schemaQueries = 0;
};

// The writer's lock: recursive for the thread that holds it, and granted to
// waiting threads in the order they asked for it.
class WriterLock {
public:
    void lock();
    void unlock();
    bool heldByCurrentThread() const;
    // Threads waiting for their turn, for tests and diagnostics.
    int waiting() const;

private:
    mutable std::mutex _mutex;
    std::condition_variable _turn;
    std::uint64_t _nextTicket = 0;
    std::uint64_t _serving = 0;
    std::thread::id _owner;
    int _depth = 0;
};

// The tenant's connections: one writer, on which every write and every
// transaction runs under the writer lock, and read-only connections opened on
// demand for reads made outside a transaction. WAL lets those see the last
// commit while the writer works, so they never wait for it. A thread that
// holds the writer lock (inside a transaction, or during the start-up) reads
// on the writer and sees its own writes.
class Connections {
public:
    // Readers are opened on `path`; without readers (an in-memory database,
    // a fixture) every statement runs on the writer.
    explicit Connections(std::shared_ptr<Connection> writer, QString readerPath = {});
    ~Connections();  // closes the readers; the writer closes with its last owner
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    // With a visitor the rows are handed to it one by one and none is collected.
    Connection::Result read(const QString& sql, const QVariantList& args,
                            const ReadCancellation* cancellation,
                            const RowVisitor* visitor = nullptr);
    Connection::Result write(const QString& sql, const QVariantList& args, bool wantRows);
    // On the connection a read made now would use.
    bool tableExists(const QString& table);
    QStringList columnsOf(const QString& table);
    std::optional<PrimaryKey> primaryKeyOf(const QString& table);
    // For a Transaction, which holds the writer lock already.
    Connection& writer() { return *_writer; }
    // A reader lent for a while (a read snapshot), or null when this database
    // has no readers; give it back with returnReader.
    std::unique_ptr<Connection> lendReader();
    void returnReader(std::unique_ptr<Connection> reader);
    WriterLock& writerLock() { return _writerLock; }

    // While a long writer commits in steps, no commit runs a WAL checkpoint
    // (wal_autocheckpoint off on the writer): the long writer runs them between
    // its steps through checkpointApart(), outside the writer lock, so neither
    // its step nor a sale waiting behind it waits for one. Counted: the
    // writer's own level comes back when the last long writer ends.
    void beginCheckpointsApart();
    void endCheckpointsApart();
    // A passive checkpoint on a read-write connection of its own, which takes
    // no writer lock; nothing on a database without readers (in memory).
    void checkpointApart();

    // Closes every connection, waiting for the writer lock; afterwards every
    // statement fails with "Database has not been initialized".
    void close();
    bool isOpen() const;

private:
    std::unique_ptr<Connection> takeReader();
    // On a reader, or on the writer for the thread that holds its lock.
    template <class Look>
    auto lookUpSchema(Look&& look);
    void giveBack(std::unique_ptr<Connection> reader);
    void requireOpen() const;

    std::shared_ptr<Connection> _writer;
    const QString _readerPath;
    WriterLock _writerLock;
    mutable std::mutex _readersMutex;
    std::vector<std::unique_ptr<Connection>> _idleReaders;
    std::atomic<bool> _closed{false};
    std::mutex _checkpointMutex;
    std::unique_ptr<Connection> _checkpointer;
    int _checkpointsApart = 0;
    qint64 _autocheckpointBefore = 0;
};

}  // namespace wexa
