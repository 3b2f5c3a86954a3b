/*
 * Runs SQL on SQLite through one writer connection and a pool of read-only ones. A text passes
 * through its connection's cache of prepared statements, is bound and stepped, and comes back as
 * rows or goes row by row to a visitor. Connections::read tries a reader first and falls back to
 * the writer when the text is no plain read or the thread holds the writer lock; writes queue for
 * that lock in order of arrival. Within a connection one mutex guards the handle, the cache and
 * the remembered schema answers. Closing marks the whole set closed first, so later work is
 * refused.
 */
#include "db/connection.h"

#include "db/db_texts.h"
#include "support/errors.h"
#include "support/values.h"

#include <QFile>

#include <algorithm>
#include <utility>

#include <sqlite3.h>

namespace wexa {

namespace {

// The settings of a read-only connection: the writer's, less what only
// concerns writing.
const char* const kReaderPragmas[] = {
    "PRAGMA temp_store = MEMORY",
    "PRAGMA cache_size = -20000",
    "PRAGMA busy_timeout = 5000",
};

// How many SQLite steps run between two looks at a read's cancellation.
constexpr int kCancellationCheckSteps = 256;

// Called by SQLite from inside sqlite3_step. A result other than 0 makes that step end with
// SQLITE_INTERRUPT, which step() turns into ReadCancelled.
int checkCancellation(void* cancellation) {
    return static_cast<const ReadCancellation*>(cancellation)->isCancelled() ? 1 : 0;
}

// Only statements whose answer does not depend on the connection go to a
// reader: a SELECT (or WITH, VALUES) that writes nothing and does not ask for
// the connection's own counters.
bool isPlainRead(sqlite3_stmt* statement, const QString& sql) {
    if (!sqlite3_stmt_readonly(statement)) {
        return false;
    }
    // A text that opens with an SQL comment is not recognised here and goes to the writer, which
    // can answer it too, but only in its turn.
    qsizetype start = 0;
    while (start < sql.size() && (sql.at(start).isSpace() || sql.at(start) == '(')) {
        ++start;
    }
    const QStringView text = QStringView(sql).mid(start);
    const bool query = text.startsWith(u"SELECT", Qt::CaseInsensitive) ||
                       text.startsWith(u"WITH", Qt::CaseInsensitive) ||
                       text.startsWith(u"VALUES", Qt::CaseInsensitive);
    // A plain text search: it also catches total_changes(, and a query that merely quotes such a
    // name goes to the writer, which costs time but not correctness.
    return query && !sql.contains(u"changes(", Qt::CaseInsensitive) &&
           !sql.contains(u"last_insert_rowid(", Qt::CaseInsensitive);
}

QStringList columnNames(sqlite3_stmt* statement) {
    QStringList names;
    const int columns = sqlite3_column_count(statement);
    names.reserve(columns);
    for (int c = 0; c < columns; ++c) {
        names.append(QString::fromUtf8(sqlite3_column_name(statement, c)));
    }
    return names;
}

// The last argument 0 leaves the counter as it is, so two calls can be compared to learn whether
// SQLite has prepared the statement again in between.
int reprepareCount(sqlite3_stmt* statement) {
    return sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0);
}

// Binds by the type the variant holds, so a number is stored as a number and not as its text.
// SQLITE_TRANSIENT makes SQLite copy texts and blobs at once; the local byte arrays are gone
// before the statement is stepped.
void bindValue(sqlite3_stmt* statement, int index, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(statement, index);
        return;
    }
    switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            sqlite3_bind_int64(statement, index, value.toLongLong());
            return;
        case QMetaType::ULongLong:
            // SQLite integers are signed 64-bit: a value above 2^63 - 1 is stored as the negative
            // number with the same bits, so 2^64 - 1 goes in as -1.
            sqlite3_bind_int64(statement, index, static_cast<sqlite3_int64>(value.toULongLong()));
            return;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(statement, index, value.toDouble());
            return;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            sqlite3_bind_blob64(statement, index, bytes.constData(),
                                static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
            return;
        }
        // Types without a case of their own, dates among them, are stored as the text
        // QVariant::toString gives.
        default: {
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text64(statement, index, text.constData(),
                                static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                                SQLITE_UTF8);
            return;
        }
    }
}

// Follows the type of the stored value, not the declared type of the column, so one column can
// give different variant types from row to row. NULL becomes an invalid QVariant, which bindValue
// turns back into NULL.
QVariant columnValue(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_INTEGER:
            return static_cast<qint64>(sqlite3_column_int64(statement, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, index);
        case SQLITE_TEXT:
            return QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                sqlite3_column_bytes(statement, index));
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, index)),
                              sqlite3_column_bytes(statement, index));
        default:
            return {};
    }
}

// Semicolons count as blank, so "COMMIT; " is still a single statement. An SQL comment does not,
// so a text with one after its semicolon is treated as a script.
bool onlyBlanks(const char* text) {
    for (; *text; ++text) {
        if (!(*text == ' ' || *text == '\n' || *text == '\r' || *text == '\t' || *text == ';')) {
            return false;
        }
    }
    return true;
}

}  // namespace

// SQLite's memory statistics take one process-wide lock at every allocation,
// which makes a reader and the writer wait on each other; nothing reads them.
// Only possible before SQLite's first use.
void configureSqlite() {
    // sqlite3_config is not thread-safe, so the flag lets one thread make the call while others
    // that open a connection at the same moment wait for it.
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

// A cached text: one prepared statement with its column names, or the
// knowledge that the text is a script (run statement by statement) or empty.
struct Connection::Cached {
    // Statement has a prepared statement and its names; Script and Empty keep `statement` null.
    enum class Kind { Statement, Script, Empty };
    QString sql;
    Kind kind = Kind::Empty;
    // Owned by the cache but not freed with the struct: eviction in prepareCached and clearCache
    // must finalize it before they drop the entry.
    sqlite3_stmt* statement = nullptr;
    QStringList names;
    // The re-prepare counter at the time `names` was read; step() reads the names again once the
    // statement's counter has moved on.
    int namesAtReprepare = 0;
    bool plainRead = false;
    qsizetype lastRowCount = 0;  // room made for the next answer's rows
};

// Opens the file or throws DbError, so a constructed connection starts out open. The capacity is
// at least 1 because prepareCached evicts while the size is not below it: with 0 that loop would
// go on with an empty list.
Connection::Connection(const QString& path, Mode mode, int cacheCapacity)
    : _capacity(std::max(1, cacheCapacity)) {
    configureSqlite();
    const QByteArray name = QFile::encodeName(path);
    // Every call on the connection holds _mutex, so SQLite's own per-call lock
    // (taken again for every column of every row) would only cost time.
    const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
                                              : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_NOMUTEX;
    // SQLite usually hands out a handle even when opening fails. It carries the message and code,
    // so both are read before it is closed; a null handle means there was no memory for one.
    if (sqlite3_open_v2(name.constData(), &_db, flags, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(_db));
        const int extended = _db ? sqlite3_extended_errcode(_db) : SQLITE_CANTOPEN;
        const int code = extended & 0xff;
        sqlite3_close(_db);
        _db = nullptr;
        throw DbError(code, extended, QStringLiteral("Cannot open %1: %2").arg(path, message));
    }
    sqlite3_extended_result_codes(_db, 1);
    _open.store(true);
}

Connection::~Connection() {
    close();
}

// Can be called again without effect, as the destructor does after an explicit close. The cached
// statements are finalized before the handle goes, since sqlite3_close_v2 keeps a database alive
// as long as it has unfinalized statements. A transaction still open is rolled back by SQLite.
void Connection::close() {
    std::lock_guard lock(_mutex);
    if (_db == nullptr) {
        return;
    }
    _open.store(false);
    clearCache();
    sqlite3_close_v2(_db);
    _db = nullptr;
    _inTransaction = false;
    _schemaVersion = -1;
}

bool Connection::isOpen() const {
    // Not under _mutex: a reader asks whether the writer is open before every
    // read, and must not wait for a long statement the writer is running.
    return _open.load();
}

// Looks at the handle itself, so the caller must hold _mutex.
void Connection::requireOpen() const {
    if (_db == nullptr) {
        throw StateError(db_text::kNotInitialized);
    }
}

// Must run before any other call on the connection, which could replace the stored error. The low
// byte of an extended code is the primary one: SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10,
// SQLITE_IOERR.
void Connection::fail(const QString& context) const {
    const QString message = QString::fromUtf8(sqlite3_errmsg(_db));
    // With extended result codes on, sqlite3_errcode answers the extended code
    // too (SQLITE_IOERR_WRITE, not SQLITE_IOERR); DbError keeps the primary one
    // apart, or a failing disk would not count as a storage failure.
    const int extended = sqlite3_extended_errcode(_db);
    throw DbError(extended & 0xff, extended, message, context);
}

// _recent owns the entries and _cache only holds iterators into it, so both are emptied together.
// Finalizing the null statement of a script or empty text does nothing.
void Connection::clearCache() {
    for (const auto& cached : _recent) {
        sqlite3_finalize(cached->statement);
    }
    _recent.clear();
    _cache.clear();
}

bool Connection::isCached(const QString& sql) const {
    std::lock_guard lock(_mutex);
    return _cache.contains(sql);
}

int Connection::cachedStatementCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_cache.size());
}

// The text's entry, prepared on first use and moved to the front; the least
// recently used entry makes room once the cache is full.
// A script met for the first time hands its first statement, already made,
// to the caller through `scriptHead`, so no statement is made twice in a call.
Connection::Cached* Connection::prepareCached(const QString& sql, ScriptHead* scriptHead) {
    // splice moves the list node without copying it, so the iterator kept in _cache stays valid.
    // The entry returned is good until an eviction or close, which is why callers use it under the
    // same hold of _mutex.
    if (const auto found = _cache.constFind(sql); found != _cache.cend()) {
        _recent.splice(_recent.begin(), _recent, found.value());
        return _recent.front().get();
    }
    auto cached = std::make_unique<Cached>();
    cached->sql = sql;
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(_db, text.constData(), static_cast<int>(text.size()),
                           SQLITE_PREPARE_PERSISTENT, &cached->statement, &tail) != SQLITE_OK) {
        // Thrown before anything is evicted or inserted, so a text that fails to prepare leaves
        // the cache as it was and is tried afresh next time.
        fail(sql);
    }
    if (tail != nullptr && !onlyBlanks(tail)) {
        // A script is run statement by statement at each call; only its kind is kept.
        if (scriptHead != nullptr) {
            // The caller now owns this statement and must finalize it. For "SELECT 1; SELECT 2" it
            // is the first SELECT and the offset is 9, counted in UTF-8 bytes, just past the first
            // semicolon.
            scriptHead->statement = cached->statement;
            scriptHead->tailOffset = static_cast<int>(tail - text.constData());
        } else {
            sqlite3_finalize(cached->statement);
        }
        cached->statement = nullptr;
        cached->kind = Cached::Kind::Script;
    } else if (cached->statement != nullptr) {
        cached->kind = Cached::Kind::Statement;
        cached->names = columnNames(cached->statement);
        cached->namesAtReprepare = reprepareCount(cached->statement);
        cached->plainRead = isPlainRead(cached->statement, sql);
    }
    // Room is made before the insertion, so the new entry cannot be the one evicted: with a
    // capacity of 2 and two entries, the one at the back goes and the new one joins the other.
    while (static_cast<int>(_recent.size()) >= _capacity) {
        Cached* oldest = _recent.back().get();
        sqlite3_finalize(oldest->statement);
        _cache.remove(oldest->sql);
        _recent.pop_back();
    }
    _recent.push_front(std::move(cached));
    _cache.insert(sql, _recent.begin());
    return _recent.front().get();
}

// `cached` is null for a statement of a script, which is made for this call only.
int RowCursor::columnCount() const {
    return sqlite3_column_count(_statement);
}

// To be asked before text() or utf8() is called on a column that holds a number: once SQLite has
// converted a value, the type it reports for it is undefined.
bool RowCursor::isNull(int column) const {
    return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

// SQLite converts what is not an integer: NULL reads as 0 and the text '12' as 12. Use isNull() or
// kind() first where the difference matters.
qint64 RowCursor::integer(int column) const {
    return sqlite3_column_int64(_statement, column);
}

double RowCursor::real(int column) const {
    return sqlite3_column_double(_statement, column);
}

QString RowCursor::text(int column) const {
    // The text is fetched before its length, because fetching may convert the value and the length
    // must be that of the converted form. NULL gives a null pointer with length 0, hence an empty
    // string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(_statement, column));
}

// kind() casts SQLite's type code straight to Kind; this stops the build if the two numberings
// ever part.
static_assert(static_cast<int>(RowCursor::Kind::Integer) == SQLITE_INTEGER &&
              static_cast<int>(RowCursor::Kind::Real) == SQLITE_FLOAT &&
              static_cast<int>(RowCursor::Kind::Text) == SQLITE_TEXT &&
              static_cast<int>(RowCursor::Kind::Blob) == SQLITE_BLOB &&
              static_cast<int>(RowCursor::Kind::Null) == SQLITE_NULL);

RowCursor::Kind RowCursor::kind(int column) const {
    return static_cast<Kind>(sqlite3_column_type(_statement, column));
}

// Copies nothing: the view points into SQLite's own memory and is valid only until the statement
// moves to the next row or is reset, or the column is read in another form. Keep the content with
// text() instead.
QByteArrayView RowCursor::utf8(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    return QByteArrayView(text, sqlite3_column_bytes(_statement, column));
}

QVariant RowCursor::value(int column) const {
    return columnValue(_statement, column);
}

// Binds the values and runs one statement to its end, with _mutex held by the caller. `cached` is
// null for a statement of a script, whose column names are then read for this run alone. A visitor
// takes precedence over `wantRows`: its rows are not collected.
Connection::Result Connection::step(sqlite3_stmt* statement, Cached* cached,
                                    const QVariantList& args, bool wantRows,
                                    const ReadCancellation* cancellation,
                                    const RowVisitor* visitor) {
    // Undoes the run on every way out, exceptions included. A statement left unreset would keep
    // its read snapshot open and could not be bound again from the cache; the progress handler
    // points at the caller's cancellation, which may not outlive this call.
    struct Reset {
        sqlite3* db;
        sqlite3_stmt* statement;
        bool watched;
        ~Reset() {
            if (watched) {
                sqlite3_progress_handler(db, 0, nullptr, nullptr);
            }
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    } reset{_db, statement, cancellation != nullptr};

    // SQLite treats a parameter left unbound as NULL, so a list that is too short would give a
    // wrong answer without any error.
    const int expected = sqlite3_bind_parameter_count(statement);
    if (expected != args.size()) {
        throw ArgumentError(QStringLiteral("Statement expects %1 values, %2 given: %3")
                                .arg(expected)
                                .arg(args.size())
                                .arg(QString::fromUtf8(sqlite3_sql(statement))));
    }
    for (int i = 0; i < args.size(); ++i) {
        bindValue(statement, i + 1, args.at(i));
    }
    if (cancellation != nullptr) {
        // The handler is first called only after some hundred steps, so a short query could finish
        // without noticing a cancellation that came before it started.
        if (cancellation->isCancelled()) {
            throw ReadCancelled();
        }
        sqlite3_progress_handler(_db, kCancellationCheckSteps, checkCancellation,
                                 const_cast<ReadCancellation*>(cancellation));
    }
    Result result;
    if (visitor != nullptr) {
        wantRows = false;
    }
    // Most texts are run again with answers of similar size, so the previous row count saves the
    // list from growing step by step.
    if (wantRows && cached != nullptr) {
        result.rows.reserve(cached->lastRowCount);
    }
    int columns = 0;
    QStringList scriptNames;
    const QStringList* names = cached ? &cached->names : &scriptNames;
    bool first = true;
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (first && wantRows) {
            // The names are decoded once per statement, not per row. SQLite makes
            // a statement again after a schema change (SELECT * after a new
            // column), and it may then answer with other columns.
            first = false;
            columns = sqlite3_column_count(statement);
            if (!cached) {
                scriptNames = columnNames(statement);
            } else if (cached->namesAtReprepare != reprepareCount(statement) ||
                       cached->names.size() != columns) {
                cached->names = columnNames(statement);
                cached->namesAtReprepare = reprepareCount(statement);
            }
        }
        if (rc == SQLITE_DONE) {
            break;
        }
        if (rc != SQLITE_ROW) {
            // Only an interrupt that matches a cancelled read counts as cancellation; any other
            // code is reported as a DbError, with the message read before Reset touches the
            // statement.
            if (cancellation != nullptr && cancellation->isCancelled() &&
                (rc & 0xff) == SQLITE_INTERRUPT) {
                throw ReadCancelled();
            }
            fail(QString::fromUtf8(sqlite3_sql(statement)));
        }
        if (visitor != nullptr) {
            (*visitor)(RowCursor(statement));
        } else if (wantRows) {
            Row row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) {
                row.append(names->at(c), columnValue(statement, c));
            }
            result.rows.append(std::move(row));
        }
    }
    if (wantRows && cached != nullptr) {
        cached->lastRowCount = result.rows.size();
    }
    // Both counters belong to the connection, not to this statement: after a SELECT they still
    // show the last write. They are read under the same hold of _mutex, so no other thread's
    // statement comes in between.
    result.changes = sqlite3_changes(_db);
    result.lastInsertId = sqlite3_last_insert_rowid(_db);
    return result;
}

// Each statement is prepared only after the one before has run, so a script can create a table and
// then fill it. Without its own BEGIN, what ran before a failure stays. The result is that of the
// last statement.
Connection::Result Connection::runScript(const QString& sql, bool wantRows, ScriptHead head) {
    const QByteArray text = sql.toUtf8();
    const char* next = text.constData() + head.tailOffset;
    Result last;
    // On the first call of a text `head` brings the first statement ready made. On later calls the
    // cache knows only that it is a script, `head` is empty with offset 0, and everything is
    // prepared from the start.
    while (head.statement != nullptr || (next != nullptr && *next != '\0')) {
        sqlite3_stmt* statement = std::exchange(head.statement, nullptr);
        if (statement == nullptr) {
            const char* tail = nullptr;
            if (sqlite3_prepare_v2(_db, next, -1, &statement, &tail) != SQLITE_OK) {
                fail(QString::fromUtf8(next).left(200));
            }
            next = tail;
        }
        // What remained was blank or just a comment; `next` has moved past it, so the loop ends or
        // goes on with the text that follows.
        if (statement == nullptr) {
            continue;
        }
        try {
            last = step(statement, nullptr, {}, wantRows, nullptr);
        } catch (...) {
            sqlite3_finalize(statement);
            throw;
        }
        sqlite3_finalize(statement);
    }
    return last;
}

// The common path of every statement; the caller holds _mutex, so the public methods can run
// several statements under one lock.
Connection::Result Connection::runLocked(const QString& sql, const QVariantList& args,
                                         bool wantRows, const ReadCancellation* cancellation,
                                         const RowVisitor* visitor) {
    requireOpen();
    ScriptHead head;
    Cached* cached = prepareCached(sql, &head);
    switch (cached->kind) {
        case Cached::Kind::Empty:
            return {};
        case Cached::Kind::Script:
            if (!args.isEmpty() || visitor != nullptr) {
                // The head made by prepareCached is ours to free on this path; it is null when the
                // script was already cached, which finalize accepts.
                sqlite3_finalize(head.statement);
                throw ArgumentError(
                    QStringLiteral("Values can only be bound to a single statement"));
            }
            return runScript(sql, wantRows, head);
        case Cached::Kind::Statement:
            break;
    }
    // The cancellation is passed on for plain reads only, so a write is never interrupted half
    // way.
    return step(cached->statement, cached, args, wantRows,
                cached->plainRead ? cancellation : nullptr, visitor);
}

Connection::Result Connection::run(const QString& sql, const QVariantList& args, bool wantRows,
                                   const ReadCancellation* cancellation) {
    std::lock_guard lock(_mutex);
    return runLocked(sql, args, wantRows, cancellation);
}

// The visitor runs while _mutex is held, so a slow one keeps every other user of this connection
// waiting.
void Connection::visit(const QString& sql, const QVariantList& args, const RowVisitor& visit,
                       const ReadCancellation* cancellation) {
    std::lock_guard lock(_mutex);
    runLocked(sql, args, false, cancellation, &visit);
}

// Returns false with `result` untouched and no row visited when the text is not for a reader, so
// the caller can safely run it elsewhere. An error while stepping does propagate: the read had
// already begun.
bool Connection::runIfPlainRead(const QString& sql, const QVariantList& args, bool wantRows,
                                const ReadCancellation* cancellation, Result* result,
                                const RowVisitor* visitor) {
    std::lock_guard lock(_mutex);
    requireOpen();
    Cached* cached = nullptr;
    try {
        // Prepared here only to learn its kind; runLocked then finds the same entry at the front
        // of the cache, so a plain read is not prepared twice.
        cached = prepareCached(sql, nullptr);
    } catch (const DbError&) {
        return false;  // e.g. a temporary table only the writer knows: let it answer
    }
    if (cached->kind != Cached::Kind::Statement || !cached->plainRead) {
        return false;
    }
    *result = runLocked(sql, args, wantRows, cancellation, visitor);
    return true;
}

// SQLite raises schema_version at each schema change, whichever connection made it. Asking for it
// before every look-up is what lets the answers below be kept: a different number drops them all,
// and -1 stands for unknown.
void Connection::refreshSchemaLocked() {
    requireOpen();
    const Rows rows = runLocked(QStringLiteral("PRAGMA schema_version"), {}, true, nullptr).rows;
    const qint64 version = rows.isEmpty() ? -1 : rows.first().valueAt(0).toLongLong();
    if (version != _schemaVersion) {
        _schemaVersion = version;
        _tables.reset();
        _columns.clear();
        _keys.clear();
    }
}

// One query fetches all table names, and later questions are answered from the set. Names are
// compared with their case, and a view does not count as a table.
bool Connection::tableExists(const QString& table) {
    std::lock_guard lock(_mutex);
    refreshSchemaLocked();
    if (!_tables) {
        ++_schemaQueries;
        QSet<QString> names;
        for (const Row& row :
             runLocked(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"), {},
                       true, nullptr)
                 .rows) {
            names.insert(row.valueAt(0).toString());
        }
        _tables = std::move(names);
    }
    return _tables->contains(table);
}

QStringList Connection::columnsOf(const QString& table) {
    std::lock_guard lock(_mutex);
    refreshSchemaLocked();
    const auto found = _columns.constFind(table);
    if (found != _columns.constEnd()) {
        return *found;
    }
    ++_schemaQueries;
    QStringList names;
    for (const Row& row :
         runLocked(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}, true, nullptr)
             .rows) {
        names.append(row.valueAt(0).toString());
    }
    _columns.insert(table, names);
    return names;
}

// Takes the first column, in table order, that belongs to the declared key: for PRIMARY KEY (b, a)
// on columns a, b that is a, though its pk is 2. Without a declared key a column named exactly
// "id" serves, marked as not declared; otherwise the answer is empty. Each outcome is remembered.
std::optional<PrimaryKey> Connection::primaryKeyOf(const QString& table) {
    std::lock_guard lock(_mutex);
    refreshSchemaLocked();
    const auto found = _keys.constFind(table);
    if (found != _keys.constEnd()) {
        return *found;
    }
    ++_schemaQueries;
    const Rows columns =
        runLocked(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {table}, true,
                  nullptr)
            .rows;
    const auto keyOf = [](const Row& column, bool declared) {
        // The same test SQLite uses for integer affinity: any type name containing INT, such as
        // BIGINT, in upper or lower case.
        return PrimaryKey{.column = column.valueAt(0).toString(),
                          .integer = column.valueAt(1).toString().toUpper().contains("INT"),
                          .declared = declared};
    };
    std::optional<PrimaryKey> key;
    for (const Row& column : columns) {
        if (column.valueAt(2).toLongLong() > 0) {
            key = keyOf(column, true);
            break;
        }
    }
    if (!key) {
        for (const Row& column : columns) {
            if (column.valueAt(0).toString() == QLatin1String("id")) {
                key = keyOf(column, false);
                break;
            }
        }
    }
    _keys.insert(table, key);
    return key;
}

int Connection::schemaQueries() const {
    std::lock_guard lock(_mutex);
    return _schemaQueries;
}

// The autocommit check also catches a transaction begun by plain SQL through run(), which does not
// set _inTransaction. IMMEDIATE takes the write lock at the start, so a busy database shows up
// here and not at the first write.
void Connection::beginTransaction(bool immediate) {
    std::lock_guard lock(_mutex);
    requireOpen();
    if (_inTransaction || !sqlite3_get_autocommit(_db)) {
        throw StateError(QStringLiteral("A transaction is already open on this connection"));
    }
    runLocked(immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), {}, false,
              nullptr);
    _inTransaction = true;
}

// When COMMIT fails the flag stays set, since a busy commit leaves the transaction open; the
// caller then ends it with rollbackTransactionQuietly.
void Connection::commitTransaction() {
    std::lock_guard lock(_mutex);
    runLocked(QStringLiteral("COMMIT"), {}, false, nullptr);
    _inTransaction = false;
}

// Meant for error paths, so it reports no failure. SQLite rolls back by itself after some errors,
// such as a full disk, and a ROLLBACK would then fail; the autocommit check skips it in that case
// and on a closed connection.
void Connection::rollbackTransactionQuietly() {
    std::lock_guard lock(_mutex);
    _inTransaction = false;
    // A schema change rolled back may have been cached under a version that
    // a later change reaches again.
    _schemaVersion = -1;
    if (_db != nullptr && !sqlite3_get_autocommit(_db)) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

// --- WriterLock ---------------------------------------------------------------

void WriterLock::lock() {
    // A queue by tickets, so threads get the lock in the order they asked. The owner may lock
    // again, which only raises the depth; drawing a new ticket would make it wait for itself. Each
    // lock needs its own unlock.
    std::unique_lock lock(_mutex);
    const auto self = std::this_thread::get_id();
    if (_depth > 0 && _owner == self) {
        ++_depth;
        return;
    }
    const std::uint64_t ticket = _nextTicket++;
    _turn.wait(lock, [&] { return _serving == ticket; });
    _owner = self;
    _depth = 1;
}

void WriterLock::unlock() {
    std::lock_guard lock(_mutex);
    if (--_depth > 0) {
        return;
    }
    _owner = {};
    ++_serving;
    // All are woken because only one ticket fits: with 5 served and 6 and 7 waiting, _serving
    // becomes 6. Waking just one thread might pick 7, which would sleep again while 6 was never
    // told.
    _turn.notify_all();
}

bool WriterLock::heldByCurrentThread() const {
    std::lock_guard lock(_mutex);
    return _depth > 0 && _owner == std::this_thread::get_id();
}

int WriterLock::waiting() const {
    std::lock_guard lock(_mutex);
    // Tickets drawn but not finished, less the owner's: next ticket 8 and 5 being served is 3, so
    // 2 are waiting. Between an unlock and the next thread's waking the depth is 0, and that
    // thread still counts as waiting.
    return static_cast<int>(_nextTicket - _serving) - (_depth > 0 ? 1 : 0);
}

// --- Connections ---------------------------------------------------------------

Connections::Connections(std::shared_ptr<Connection> writer, QString readerPath)
    : _writer(std::move(writer)), _readerPath(std::move(readerPath)) {}

Connections::~Connections() = default;

void Connections::requireOpen() const {
    if (_closed.load()) {
        throw StateError(db_text::kNotInitialized);
    }
}

bool Connections::isOpen() const {
    return !_closed.load() && _writer->isOpen();
}

// A new reader is opened after _readersMutex is released, so a slow open does not hold up threads
// that find an idle one. There is no upper bound: the pool grows to the number of readers in use
// at once.
std::unique_ptr<Connection> Connections::takeReader() {
    {
        std::lock_guard lock(_readersMutex);
        if (!_idleReaders.empty()) {
            auto reader = std::move(_idleReaders.back());
            _idleReaders.pop_back();
            return reader;
        }
    }
    auto reader = std::make_unique<Connection>(_readerPath, Connection::Mode::ReadOnly);
    for (const char* pragma : kReaderPragmas) {
        reader->run(QString::fromLatin1(pragma), {}, false);
    }
    return reader;
}

void Connections::giveBack(std::unique_ptr<Connection> reader) {
    std::lock_guard lock(_readersMutex);
    // close() sets _closed before it takes _readersMutex to empty the pool, so a reader coming
    // back late is either still found there or closed here, and none is left open.
    if (_closed.load()) {
        reader->close();
        return;
    }
    // The most recently used reader is handed out next, so its cache stays warm.
    _idleReaders.push_back(std::move(reader));
}

// Returns null when there is no reader path; the caller then has to do without one. A reader
// obtained here goes back through returnReader.
std::unique_ptr<Connection> Connections::lendReader() {
    requireOpen();
    return _readerPath.isEmpty() ? nullptr : takeReader();
}

void Connections::returnReader(std::unique_ptr<Connection> reader) {
    giveBack(std::move(reader));
}

Connection::Result Connections::write(const QString& sql, const QVariantList& args, bool wantRows) {
    std::lock_guard lock(_writerLock);
    // Checked once the lock is held, because the connections may have been closed while this
    // thread waited for its turn.
    requireOpen();
    return _writer->run(sql, args, wantRows);
}

Connection::Result Connections::read(const QString& sql, const QVariantList& args,
                                     const ReadCancellation* cancellation,
                                     const RowVisitor* visitor) {
    requireOpen();
    // A thread that holds the writer lock may have changes not yet committed, which a reader would
    // not see, so its reads stay on the writer.
    const bool ownTransaction = _writerLock.heldByCurrentThread();
    if (!_readerPath.isEmpty() && !ownTransaction) {
        auto reader = takeReader();
        Connection::Result result;
        bool ran = false;
        try {
            ran = reader->runIfPlainRead(sql, args, true, cancellation, &result, visitor);
        } catch (...) {
            // step() has already reset the statement, so the reader can be used again after an
            // error or a cancellation.
            giveBack(std::move(reader));
            throw;
        }
        giveBack(std::move(reader));
        if (ran) {
            return result;
        }
    }
    // A read inside the thread's own transaction is not cancelled: it stops
    // only with the transaction.
    std::lock_guard lock(_writerLock);
    requireOpen();
    if (visitor != nullptr) {
        _writer->visit(sql, args, *visitor, ownTransaction ? nullptr : cancellation);
        return {};
    }
    return _writer->run(sql, args, true, ownTransaction ? nullptr : cancellation);
}

// Chooses the connection as read() does: a reader normally, the writer when this thread holds its
// lock, so a transaction sees the tables it has just made. Each connection keeps its own schema
// answers.
template <class Look>
auto Connections::lookUpSchema(Look&& look) {
    requireOpen();
    if (!_readerPath.isEmpty() && !_writerLock.heldByCurrentThread()) {
        auto reader = takeReader();
        try {
            auto answer = look(*reader);
            giveBack(std::move(reader));
            return answer;
        } catch (...) {
            giveBack(std::move(reader));
            throw;
        }
    }
    std::lock_guard lock(_writerLock);
    requireOpen();
    return look(*_writer);
}

bool Connections::tableExists(const QString& table) {
    return lookUpSchema([&](Connection& connection) { return connection.tableExists(table); });
}

QStringList Connections::columnsOf(const QString& table) {
    return lookUpSchema([&](Connection& connection) { return connection.columnsOf(table); });
}

std::optional<PrimaryKey> Connections::primaryKeyOf(const QString& table) {
    return lookUpSchema([&](Connection& connection) { return connection.primaryKeyOf(table); });
}

// Calls may overlap; only the first saves the writer's level and turns automatic checkpoints off.
// If the level is 1000, a second call that read it again would save 0 and the setting would be
// lost. The writer lock is taken before _checkpointMutex, here and in endCheckpointsApart.
void Connections::beginCheckpointsApart() {
    std::lock_guard writing(_writerLock);
    requireOpen();
    std::lock_guard lock(_checkpointMutex);
    if (_checkpointsApart == 0) {
        const Rows level = _writer->run(QStringLiteral("PRAGMA wal_autocheckpoint"), {}, true).rows;
        _autocheckpointBefore = level.isEmpty() ? 0 : toInt(level.first().valueAt(0));
        _writer->run(QStringLiteral("PRAGMA wal_autocheckpoint = 0"), {}, true);
    }
    ++_checkpointsApart;
}

void Connections::endCheckpointsApart() {
    std::lock_guard writing(_writerLock);
    std::lock_guard lock(_checkpointMutex);
    // Only the end that brings the count to 0 restores the level: from 2 the first end stops at 1
    // and returns. A call without a matching begin changes nothing.
    if (_checkpointsApart == 0 || --_checkpointsApart > 0 || !_writer->isOpen()) {
        return;
    }
    _writer->run(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(_autocheckpointBefore), {},
                 true);
}

// Copies the log into the database on a connection of its own, without taking the writer lock, so
// writes can go on meanwhile. PASSIVE waits for no reader or writer and copies just what it can.
void Connections::checkpointApart() {
    requireOpen();
    if (_readerPath.isEmpty()) {
        return;
    }
    std::lock_guard lock(_checkpointMutex);
    if (!_checkpointer) {
        // Opened at the first checkpoint and kept for later ones; it must be able to write, which
        // the readers cannot.
        _checkpointer = std::make_unique<Connection>(_readerPath, Connection::Mode::ReadWrite);
    }
    _checkpointer->run(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"), {}, true);
}

void Connections::close() {
    // Set before any lock is awaited, so new work is refused at once and writes already queued
    // fail when their turn comes. The writer is closed under its lock, after another thread's
    // transaction has ended. Each lock is released before the next is taken, and readers still
    // lent out are closed by giveBack.
    _closed.store(true);
    {
        std::lock_guard lock(_writerLock);
        _writer->close();
    }
    {
        std::lock_guard lock(_checkpointMutex);
        if (_checkpointer) {
            _checkpointer->close();
        }
    }
    std::lock_guard lock(_readersMutex);
    for (auto& reader : _idleReaders) {
        reader->close();
    }
    _idleReaders.clear();
}

}  // namespace wexa
