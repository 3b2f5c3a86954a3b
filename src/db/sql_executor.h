#pragma once

#include "db/primary_key.h"
#include "db/read_cancellation.h"
#include "db/row_cursor.h"
#include "support/row.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace wexa {

class Connection;
class Connections;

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
// identifiers and double-quoted. rawQuery, query and scalar are reads: outside
// a transaction they run on a read-only connection (the last commit, without
// waiting for a writer) when the statement only reads; everything else runs on
// the writer.
class SqlExecutor {
public:
    // Runs a statement, or a script of several statements when no values are given.
    void execute(const QString& sql, const QVariantList& args = {}) const;
    Rows rawQuery(const QString& sql, const QVariantList& args = {}) const;
    // The same read, each row handed to `visit` as it is stepped and none
    // collected: for long reads that keep only a few columns of each row.
    // The visitor must not run statements of its own.
    void forEachRow(const QString& sql, const QVariantList& args, const RowVisitor& visit) const;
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
    // The same, issued only for rows where some value differs (IS NOT, so NULL
    // counts as a value): an update that changes nothing is never written, so
    // a synchronised row is not marked pending again. `touch` is SQL set too,
    // only on rows that change ("updated_at = CURRENT_TIMESTAMP"). The number
    // of changed rows.
    int updateIfChanged(const QString& table, const Row& values, const QString& where = {},
                        const QVariantList& whereArgs = {}, const QString& touch = {}) const;
    // DELETE FROM table [WHERE ...]; `delete` is a C++ keyword.
    int remove(const QString& table, const QString& where = {},
               const QVariantList& whereArgs = {}) const;

    // The first column of the first row, or a null value when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& args = {}) const;

    // Whether a table of exactly that name exists, and a table's column names
    // in their order (empty when it does not exist), as the connection this
    // executor reads on sees them; cached per connection until the schema changes.
    bool tableExists(const QString& table) const;
    QStringList columnsOf(const QString& table) const;
    // The table's key (see PrimaryKey), cached the same way; none when it has
    // neither a declared key nor an `id` column, or does not exist.
    std::optional<PrimaryKey> primaryKeyOf(const QString& table) const;

protected:
    explicit SqlExecutor(std::shared_ptr<Connections> connections)
        : _connections(std::move(connections)) {}
    Rows read(const QString& sql, const QVariantList& args) const;
    struct Written {
        int changes = 0;
        qint64 lastInsertId = 0;
    };
    Written write(const QString& sql, const QVariantList& args) const;

    std::shared_ptr<Connections> _connections;
    std::shared_ptr<const ReadCancellation> _cancellation;
    // Set on a Transaction, which holds the writer lock and runs everything there.
    bool _onWriter = false;
    // Set on a ReadSnapshot that holds a reader: every read runs there, writes are refused.
    Connection* _pinnedReader = nullptr;
};

// A write transaction: BEGIN IMMEDIATE on construction, COMMIT only through
// commit(). While it lives it holds the writer lock, so writes from other
// threads wait behind it, in the order they came; their reads do not wait and
// see the last commit. Its own statements, reads included, see its writes. The
// destructor rolls back what was not committed and never throws, so a failed
// COMMIT can never pass for a save.
class Transaction : public SqlExecutor {
public:
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    friend class DatabaseHandle;
    explicit Transaction(std::shared_ptr<Connections> connections);
    void commit();

    bool _finished = false;
};

// A setting of the writer connection changed under the writer lock from
// construction to destruction: no other thread's write or commit runs between
// the pragma and the transaction's BEGIN, nor between its COMMIT and the pragma
// that sets it back. `change` runs on the writer under the lock and returns
// the statement that sets it back (empty when it changed nothing). Used by
// DatabaseHandle::transactionWithoutForeignKeys and repeatableTransaction.
class WriterSettingHeld {
public:
    WriterSettingHeld(std::shared_ptr<Connections> connections,
                      const std::function<QString(Connection&)>& change);
    // Sets it back if restore() did not, logging a failure; then lets go of the lock.
    ~WriterSettingHeld();
    WriterSettingHeld(const WriterSettingHeld&) = delete;
    WriterSettingHeld& operator=(const WriterSettingHeld&) = delete;
    // Sets it back; a failure is thrown.
    void restore();

    // Foreign keys off.
    static QString foreignKeysOff(Connection& writer);
    // COMMITs that do not wait for the disk (synchronous = NORMAL, with which
    // WAL stays consistent).
    static QString diskSyncsDeferred(Connection& writer);

private:
    std::shared_ptr<Connections> _connections;
    QString _restore;
};

// While it lives, commits leave the WAL's checkpoints to checkpoint(), which a
// long writer calls between its steps, outside the writer lock (see
// Connections::beginCheckpointsApart). Made by DatabaseHandle::checkpointsApart.
class CheckpointsApart {
public:
    ~CheckpointsApart();  // the writer's own checkpoints back; a failure is logged
    CheckpointsApart(const CheckpointsApart&) = delete;
    CheckpointsApart& operator=(const CheckpointsApart&) = delete;
    // A passive checkpoint: it copies what no reader still needs and takes no
    // writer lock, so commits go on meanwhile. Throws DbError.
    void checkpoint() const;

private:
    friend class DatabaseHandle;
    explicit CheckpointsApart(std::shared_ptr<Connections> connections);
    std::shared_ptr<Connections> _connections;
};

// Reads that all see one state of the database: a read transaction held on one
// reader from its first read to the end of the work, so what the writer
// commits meanwhile is not seen and figures read one after another agree with
// each other. It takes no writer lock, so sales are saved while it runs (the
// WAL keeps the pages it still sees). Writes through it are a StateError.
// Without readers (an in-memory database), or on the thread that holds the
// open transaction, it reads on the writer under the writer lock.
class ReadSnapshot : public SqlExecutor {
public:
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    friend class DatabaseHandle;
    ReadSnapshot(std::shared_ptr<Connections> connections,
                 std::shared_ptr<const ReadCancellation> cancellation);

    std::unique_ptr<Connection> _reader;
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

// The open connections as lent out per call by AppDatabase::db(). Holding one
// after AppDatabase::close() is harmless: every statement then fails with
// "Database has not been initialized".
class DatabaseHandle : public SqlExecutor {
public:
    explicit DatabaseHandle(std::shared_ptr<Connections> connections)
        : SqlExecutor(std::move(connections)) {}
    // Every statement on this one connection (an in-memory database, a fixture);
    // calls through one handle are serialised, as the handle's own lock is theirs.
    explicit DatabaseHandle(std::shared_ptr<Connection> connection);

    // The same handle, whose reads stop with ReadCancelled once `cancellation`
    // is cancelled: a search made stale by the next keystroke cancels its
    // token, and the worker running it stops at once. Reads inside a
    // transaction and writes are not cancelled.
    DatabaseHandle withCancellation(std::shared_ptr<const ReadCancellation> cancellation) const;

    // Runs the work in a write transaction and commits it; any exception rolls
    // back and is rethrown. Beginning a transaction inside another is a StateError.
    template <class Work>
    auto transaction(Work&& work) const -> std::invoke_result_t<Work, Transaction&> {
        using Result = std::invoke_result_t<Work, Transaction&>;
        Transaction tx(_connections);
        if constexpr (std::is_void_v<Result>) {
            std::forward<Work>(work)(tx);
            tx.commit();
        } else {
            Result result = std::forward<Work>(work)(tx);
            tx.commit();
            return result;
        }
    }

    // The same with foreign keys off for the work (emptying tables whose rows
    // others point at), on again after the commit or the rollback. The writer
    // lock is held from the pragma through the commit and back, so no other
    // write ever runs unchecked. A failure to turn them on again is thrown
    // when the work succeeded and logged when it failed.
    template <class Work>
    auto transactionWithoutForeignKeys(Work&& work) const
        -> std::invoke_result_t<Work, Transaction&> {
        return transactionWithSetting(WriterSettingHeld::foreignKeysOff, std::forward<Work>(work));
    }

    // The same for a step that is simply done again when a power cut takes
    // it back (a merge step, whose inbox rows then stay pending): its COMMIT
    // does not wait for the disk, so the writer lock, and a sale waiting
    // behind it, is not held through a sync. The next synced commit puts it on
    // disk with its own. A failure to set the level back is thrown when the
    // work succeeded and logged when it failed.
    template <class Work>
    auto repeatableTransaction(Work&& work) const -> std::invoke_result_t<Work, Transaction&> {
        return transactionWithSetting(WriterSettingHeld::diskSyncsDeferred,
                                      std::forward<Work>(work));
    }

    // For a long writer that commits in steps: see CheckpointsApart.
    CheckpointsApart checkpointsApart() const { return CheckpointsApart(_connections); }

    // Runs the work on one read snapshot (see ReadSnapshot); the snapshot ends
    // with the work, whether it returns or throws.
    template <class Work>
    auto readSnapshot(Work&& work) const -> std::invoke_result_t<Work, ReadSnapshot&> {
        ReadSnapshot snapshot(_connections, _cancellation);
        return std::forward<Work>(work)(snapshot);
    }

    // Runs the collected statements in one transaction. Each statement gives
    // its result in order (insert: the row id, update and delete: the count,
    // query: the row count); with noResult the list is empty.
    QVariantList batch(const std::function<void(Batch&)>& fill, bool noResult = false) const;

private:
    // The work's transaction inside a writer setting held from before its BEGIN
    // to after its COMMIT. A failure to set it back is thrown when the work
    // succeeded and logged when it failed.
    template <class Work>
    auto transactionWithSetting(QString (*change)(Connection&), Work&& work) const
        -> std::invoke_result_t<Work, Transaction&> {
        using Result = std::invoke_result_t<Work, Transaction&>;
        WriterSettingHeld held(_connections, change);
        if constexpr (std::is_void_v<Result>) {
            transaction(std::forward<Work>(work));
            held.restore();
        } else {
            Result result = transaction(std::forward<Work>(work));
            held.restore();
            return result;
        }
    }
};

}  // namespace wexa
