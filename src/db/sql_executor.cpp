/*
 * Routes SQL to one of several SQLite connections and builds simple statements from table names
 * and rows. Reads, writes and schema lookups choose in a fixed order: a pinned reader, the writer
 * connection, or the shared Connections object; the convenience methods funnel into those few
 * calls. Transaction and ReadSnapshot set that choice while being constructed and keep the writer
 * lock or a lent reader until destroyed. Batch stores operations as closures, which a
 * DatabaseHandle later runs in order inside one transaction.
 */
#include "db/sql_executor.h"

#include "db/connection.h"
#include "support/errors.h"
#include "support/identifiers.h"
#include "support/logging.h"
#include "support/values.h"

namespace wexa {

namespace {

// The leading space lets the clause follow INSERT directly: "INSERT%1 INTO" becomes "INSERT OR
// REPLACE INTO". Abort adds nothing, as it is SQLite's default.
QString conflictClause(ConflictRule rule) {
    switch (rule) {
        case ConflictRule::Replace:
            return QStringLiteral(" OR REPLACE");
        case ConflictRule::Ignore:
            return QStringLiteral(" OR IGNORE");
        case ConflictRule::Abort:
            break;
    }
    return {};
}

}  // namespace

Rows SqlExecutor::read(const QString& sql, const QVariantList& args) const {
    if (_pinnedReader != nullptr) {
        return _pinnedReader->run(sql, args, true, _cancellation.get()).rows;
    }
    // Reads inside a transaction stay on the writer, since another connection would not see its
    // uncommitted changes. No cancellation is passed here, so it reaches only the other two
    // branches.
    if (_onWriter) {
        return _connections->writer().run(sql, args, true).rows;
    }
    return _connections->read(sql, args, _cancellation.get()).rows;
}

void SqlExecutor::forEachRow(const QString& sql, const QVariantList& args,
                             const RowVisitor& visit) const {
    if (_pinnedReader != nullptr) {
        _pinnedReader->visit(sql, args, visit, _cancellation.get());
    } else if (_onWriter) {
        _connections->writer().visit(sql, args, visit);
    } else {
        // The visitor takes the rows, so the returned result is dropped.
        _connections->read(sql, args, _cancellation.get(), &visit);
    }
}

// Throws StateError while a reader is pinned, before any SQL runs. The last insert id comes back
// with the change count because rawInsert() needs both.
SqlExecutor::Written SqlExecutor::write(const QString& sql, const QVariantList& args) const {
    if (_pinnedReader != nullptr) {
        throw StateError(QStringLiteral("A read snapshot does not write"));
    }
    const auto result = _onWriter ? _connections->writer().run(sql, args, false)
                                  : _connections->write(sql, args, false);
    return {result.changes, result.lastInsertId};
}

void SqlExecutor::execute(const QString& sql, const QVariantList& args) const {
    write(sql, args);
}

Rows SqlExecutor::rawQuery(const QString& sql, const QVariantList& args) const {
    return read(sql, args);
}

// SQLite keeps the id of an earlier insert when a statement adds no row, as when INSERT OR IGNORE
// meets a duplicate. With no changes the answer is therefore 0, not that stale id.
qint64 SqlExecutor::rawInsert(const QString& sql, const QVariantList& args) const {
    const Written result = write(sql, args);
    return result.changes > 0 ? result.lastInsertId : 0;
}

int SqlExecutor::rawUpdate(const QString& sql, const QVariantList& args) const {
    return write(sql, args).changes;
}

int SqlExecutor::rawDelete(const QString& sql, const QVariantList& args) const {
    return write(sql, args).changes;
}

// Reads the whole result and uses only the first column of the first row, so a query matching many
// rows is better given a LIMIT 1. No row yields an invalid QVariant.
QVariant SqlExecutor::scalar(const QString& sql, const QVariantList& args) const {
    const Rows rows = rawQuery(sql, args);
    return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().valueAt(0);
}

// Asks the same connection that read() would use, so a table created in a still open transaction
// is found from within it. columnsOf() and primaryKeyOf() follow the same order.
bool SqlExecutor::tableExists(const QString& table) const {
    if (_pinnedReader != nullptr) {
        return _pinnedReader->tableExists(table);
    }
    return _onWriter ? _connections->writer().tableExists(table) : _connections->tableExists(table);
}

QStringList SqlExecutor::columnsOf(const QString& table) const {
    if (_pinnedReader != nullptr) {
        return _pinnedReader->columnsOf(table);
    }
    return _onWriter ? _connections->writer().columnsOf(table) : _connections->columnsOf(table);
}

std::optional<PrimaryKey> SqlExecutor::primaryKeyOf(const QString& table) const {
    if (_pinnedReader != nullptr) {
        return _pinnedReader->primaryKeyOf(table);
    }
    return _onWriter ? _connections->writer().primaryKeyOf(table)
                     : _connections->primaryKeyOf(table);
}

// Returns the new row id, or 0 when the conflict rule skipped the row. Columns, marks and
// arguments grow in one loop, which keeps each value under its own column.
qint64 SqlExecutor::insert(const QString& table, const Row& values, ConflictRule rule) const {
    QStringList columns;
    QStringList marks;
    QVariantList args;
    for (const auto& [column, value] : values) {
        columns.append(quoteIdentifier(column));
        marks.append(QStringLiteral("?"));
        args.append(value);
    }
    // SQL has no empty column list, so an empty row needs DEFAULT VALUES. Passing all parts to one
    // arg() call fills the places in a single pass, so a "%1" inside a name is not replaced again.
    const QString sql = columns.isEmpty() ? QStringLiteral("INSERT%1 INTO %2 DEFAULT VALUES")
                                                .arg(conflictClause(rule), quoteIdentifier(table))
                                          : QStringLiteral("INSERT%1 INTO %2 (%3) VALUES (%4)")
                                                .arg(conflictClause(rule), quoteIdentifier(table),
                                                     columns.join(','), marks.join(','));
    return rawInsert(sql, args);
}

// Table and column names are quoted, so a column entry must be a plain name and not an expression
// such as COUNT(*). The where, groupBy and orderBy texts go in as raw SQL; values belong in
// whereArgs.
Rows SqlExecutor::query(const QString& table, const QueryOptions& options) const {
    QStringList columns;
    for (const QString& column : options.columns) {
        columns.append(quoteIdentifier(column));
    }
    QString sql = QStringLiteral("SELECT %1%2 FROM %3")
                      .arg(options.distinct ? QStringLiteral("DISTINCT ") : QString(),
                           columns.isEmpty() ? QStringLiteral("*") : columns.join(','),
                           quoteIdentifier(table));
    if (!options.where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + options.where;
    }
    if (!options.groupBy.isEmpty()) {
        sql += QStringLiteral(" GROUP BY ") + options.groupBy;
    }
    if (!options.orderBy.isEmpty()) {
        sql += QStringLiteral(" ORDER BY ") + options.orderBy;
    }
    // Bound, so every page of a paged read is the one cached statement.
    QVariantList args = options.whereArgs;
    // A negative limit means no limit, and the offset is then dropped too, since SQLite takes
    // OFFSET only after LIMIT. Limit 0 is valid and returns no rows. Limit 50 with offset 100
    // binds those two after whereArgs.
    if (options.limit >= 0) {
        sql += QStringLiteral(" LIMIT ?");
        args.append(options.limit);
        if (options.offset >= 0) {
            sql += QStringLiteral(" OFFSET ?");
            args.append(options.offset);
        }
    }
    return rawQuery(sql, args);
}

// An empty where updates every row of the table.
int SqlExecutor::update(const QString& table, const Row& values, const QString& where,
                        const QVariantList& whereArgs) const {
    if (values.isEmpty()) {
        throw ArgumentError(QStringLiteral("An update needs at least one column"));
    }
    QStringList sets;
    QVariantList args;
    for (const auto& [column, value] : values) {
        sets.append(quoteIdentifier(column) + QStringLiteral("=?"));
        args.append(value);
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(quoteIdentifier(table), sets.join(','));
    if (!where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + where;
    }
    // Marks are bound in the order they appear in the text, and SET stands before WHERE, so the
    // new values must come first.
    args.append(whereArgs);
    return rawUpdate(sql, args);
}

// Touches only rows where at least one value differs, so unchanged rows fire no update triggers
// and are not counted. A result of 0 means either no matching row or nothing to change. The touch
// text is a raw assignment without arguments of its own, so it must not contain a ? mark.
int SqlExecutor::updateIfChanged(const QString& table, const Row& values, const QString& where,
                                 const QVariantList& whereArgs, const QString& touch) const {
    if (values.isEmpty()) {
        throw ArgumentError(QStringLiteral("An update needs at least one column"));
    }
    // The values are numbered first, so each is bound once and named again in
    // the comparison; the WHERE clause's own ? take the numbers after them.
    QStringList sets;
    QStringList differences;
    QVariantList args;
    for (const auto& [column, value] : values) {
        args.append(value);
        const QString name = quoteIdentifier(column);
        // The size is read after the append, so numbering starts at 1. Two values a and b with
        // where "id = ?" give SET a=?1,b=?2 WHERE (id = ?) AND (a IS NOT ?1 OR b IS NOT ?2); the
        // plain ? becomes number 3, the first of whereArgs.
        const QString parameter = QStringLiteral("?%1").arg(args.size());
        sets.append(name + QLatin1Char('=') + parameter);
        // IS NOT also compares NULL; with <> a change from or to NULL would go unnoticed.
        differences.append(name + QStringLiteral(" IS NOT ") + parameter);
    }
    // Added to the assignments but not to the differences, so a new time stamp, say, does not
    // count as a change by itself.
    if (!touch.isEmpty()) {
        sets.append(touch);
    }
    QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(quoteIdentifier(table), sets.join(','));
    // The brackets keep an OR in the caller's condition from escaping the AND that follows.
    if (!where.isEmpty()) {
        sql += QLatin1Char('(') + where + QStringLiteral(") AND ");
    }
    sql += QLatin1Char('(') + differences.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    args.append(whereArgs);
    return rawUpdate(sql, args);
}

// An empty where deletes every row of the table.
int SqlExecutor::remove(const QString& table, const QString& where,
                        const QVariantList& whereArgs) const {
    QString sql = QStringLiteral("DELETE FROM %1").arg(quoteIdentifier(table));
    if (!where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + where;
    }
    return rawDelete(sql, whereArgs);
}

DatabaseHandle::DatabaseHandle(std::shared_ptr<Connection> connection)
    : SqlExecutor(std::make_shared<Connections>(std::move(connection))) {}

// The copy shares the same connections; this handle keeps its own cancellation setting.
DatabaseHandle DatabaseHandle::withCancellation(
    std::shared_ptr<const ReadCancellation> cancellation) const {
    DatabaseHandle handle(*this);
    handle._cancellation = std::move(cancellation);
    return handle;
}

// Holds the writer lock for its whole life, so another thread's transaction waits until this one
// is destroyed, not merely committed.
Transaction::Transaction(std::shared_ptr<Connections> connections)
    : SqlExecutor(std::move(connections)) {
    _onWriter = true;
    // Waits its turn behind other writers; refused at once on a closed database.
    if (!_connections->isOpen()) {
        throw StateError(QStringLiteral("Database has not been initialized"));
    }
    _connections->writerLock().lock();
    try {
        _connections->writer().beginTransaction();
    } catch (...) {
        // No destructor runs for an object whose constructor threw, so the lock must be released
        // here.
        _connections->writerLock().unlock();
        throw;
    }
}

// Rolls back unless commit() succeeded. This must precede the unlock, or the next writer would
// find a transaction still open on the shared connection.
Transaction::~Transaction() {
    if (!_finished) {
        _connections->writer().rollbackTransactionQuietly();
    }
    _connections->writerLock().unlock();
}

void Transaction::commit() {
    // A failed COMMIT leaves the transaction open; the destructor rolls it back.
    _connections->writer().commitTransaction();
    _finished = true;
}

// The change function applies a setting and returns the SQL that undoes it, or an empty string
// when there is nothing to undo. The writer lock stays held meanwhile, so no other thread taking
// that lock works under the altered setting.
WriterSettingHeld::WriterSettingHeld(std::shared_ptr<Connections> connections,
                                     const std::function<QString(Connection&)>& change)
    : _connections(std::move(connections)) {
    if (!_connections->isOpen()) {
        throw StateError(QStringLiteral("Database has not been initialized"));
    }
    _connections->writerLock().lock();
    try {
        _restore = change(_connections->writer());
    } catch (...) {
        _connections->writerLock().unlock();
        throw;
    }
}

WriterSettingHeld::~WriterSettingHeld() {
    if (!_restore.isEmpty()) {
        // An exception leaving a destructor would end the program, so a failure is logged and the
        // lock is still released.
        try {
            restore();
        } catch (const std::exception& error) {
            qCWarning(lcDb).noquote() << "writer setting not restored:" << _restore << error.what();
        }
    }
    _connections->writerLock().unlock();
}

// Can be called early by a caller who wants a failure as an exception. The SQL is cleared only
// after it ran, so a failed attempt is repeated by the destructor, while a second call after
// success does nothing.
void WriterSettingHeld::restore() {
    if (_restore.isEmpty()) {
        return;
    }
    _connections->writer().run(_restore, {}, false);
    _restore.clear();
}

QString WriterSettingHeld::foreignKeysOff(Connection& writer) {
    writer.run(QStringLiteral("PRAGMA foreign_keys = OFF"), {}, false);
    return QStringLiteral("PRAGMA foreign_keys = ON");
}

QString WriterSettingHeld::diskSyncsDeferred(Connection& writer) {
    const Rows level = writer.run(QStringLiteral("PRAGMA synchronous"), {}, true).rows;
    const qint64 before = level.isEmpty() ? 0 : toInt(level.first().valueAt(0));
    // Only FULL and EXTRA wait for the disk at each commit in WAL.
    if (before <= 1) {
        return {};
    }
    writer.run(QStringLiteral("PRAGMA synchronous = NORMAL"), {}, false);
    return QStringLiteral("PRAGMA synchronous = %1").arg(before);
}

// If the begin call throws, the destructor does not run, so no end call follows without a
// completed begin.
CheckpointsApart::CheckpointsApart(std::shared_ptr<Connections> connections)
    : _connections(std::move(connections)) {
    _connections->beginCheckpointsApart();
}

CheckpointsApart::~CheckpointsApart() {
    try {
        _connections->endCheckpointsApart();
    } catch (const std::exception& error) {
        qCWarning(lcDb).noquote() << "automatic checkpoints not restored:" << error.what();
    }
}

void CheckpointsApart::checkpoint() const {
    _connections->checkpointApart();
}

// Gives several reads one unchanging view, through a lent reader with an open transaction or,
// failing that, through the writer under its lock.
ReadSnapshot::ReadSnapshot(std::shared_ptr<Connections> connections,
                           std::shared_ptr<const ReadCancellation> cancellation)
    : SqlExecutor(std::move(connections)) {
    _cancellation = std::move(cancellation);
    if (!_connections->isOpen()) {
        throw StateError(QStringLiteral("Database has not been initialized"));
    }
    // A thread already holding the writer lock gets no reader, because a reader would miss that
    // thread's uncommitted rows.
    if (!_connections->writerLock().heldByCurrentThread()) {
        _reader = _connections->lendReader();
    }
    if (_reader) {
        try {
            _reader->beginTransaction(false);
        } catch (...) {
            // The destructor will not run after this throw, so the reader is handed back here.
            _connections->returnReader(std::move(_reader));
            throw;
        }
        // A plain pointer to what _reader owns; from here on the base class sends reads to it and
        // refuses writes.
        _pinnedReader = _reader.get();
        return;
    }
    // Recursive for the thread inside its own transaction, which then reads its own writes.
    _connections->writerLock().lock();
    // Holding the lock keeps other threads' transactions out until destruction, which keeps the
    // view stable without a reader.
    _onWriter = true;
}

// The read transaction must end before the reader goes back, or its next borrower would inherit
// the open transaction and its old view.
ReadSnapshot::~ReadSnapshot() {
    if (_reader) {
        _reader->rollbackTransactionQuietly();
        _connections->returnReader(std::move(_reader));
    } else {
        _connections->writerLock().unlock();
    }
}

// The closure copies its arguments, so the caller's originals may be gone when it runs. The
// invalid QVariant fills this operation's place in the result list.
void Batch::execute(const QString& sql, const QVariantList& args) {
    _operations.append([=](const SqlExecutor& db) {
        db.execute(sql, args);
        return QVariant();
    });
}

void Batch::rawInsert(const QString& sql, const QVariantList& args) {
    _operations.append([=](const SqlExecutor& db) { return QVariant(db.rawInsert(sql, args)); });
}

void Batch::rawUpdate(const QString& sql, const QVariantList& args) {
    _operations.append([=](const SqlExecutor& db) { return QVariant(db.rawUpdate(sql, args)); });
}

void Batch::rawDelete(const QString& sql, const QVariantList& args) {
    _operations.append([=](const SqlExecutor& db) { return QVariant(db.rawDelete(sql, args)); });
}

// Yields the number of rows, not the rows themselves.
void Batch::rawQuery(const QString& sql, const QVariantList& args) {
    _operations.append([=](const SqlExecutor& db) {
        return QVariant(static_cast<qint64>(db.rawQuery(sql, args).size()));
    });
}

void Batch::insert(const QString& table, const Row& values, ConflictRule rule) {
    _operations.append(
        [=](const SqlExecutor& db) { return QVariant(db.insert(table, values, rule)); });
}

// Nothing is checked while recording: an empty row throws ArgumentError only when the batch runs.
void Batch::update(const QString& table, const Row& values, const QString& where,
                   const QVariantList& whereArgs) {
    _operations.append([=](const SqlExecutor& db) {
        return QVariant(db.update(table, values, where, whereArgs));
    });
}

void Batch::remove(const QString& table, const QString& where, const QVariantList& whereArgs) {
    _operations.append(
        [=](const SqlExecutor& db) { return QVariant(db.remove(table, where, whereArgs)); });
}

// All operations are collected before the transaction starts, so the writer lock is not held while
// fill runs. Results keep the recording order, the third operation's at index 2; with noResult the
// list is empty. An operation that throws ends the loop, and later ones do not run.
QVariantList DatabaseHandle::batch(const std::function<void(Batch&)>& fill, bool noResult) const {
    Batch collected;
    fill(collected);
    return transaction([&](Transaction& tx) {
        QVariantList results;
        for (const auto& operation : std::as_const(collected._operations)) {
            const QVariant result = operation(tx);
            if (!noResult) {
                results.append(result);
            }
        }
        return results;
    });
}

}  // namespace wexa
