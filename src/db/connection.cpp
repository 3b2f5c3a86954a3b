#include "db/connection.h"

#include "db/db_texts.h"
#include "support/errors.h"

#include <QFile>

#include <sqlite3.h>

namespace wexa {

namespace {

const QString& kNotInitialized = db_text::kNotInitialized;
// Distinct statement texts are few (the schema is fixed); this only guards
// against a caller that builds texts with values in them.
constexpr int kCacheLimit = 2000;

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
        default: {
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text64(statement, index, text.constData(),
                                static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                                SQLITE_UTF8);
            return;
        }
    }
}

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

bool onlyBlanks(const char* text) {
    for (; *text; ++text) {
        if (!(*text == ' ' || *text == '\n' || *text == '\r' || *text == '\t' || *text == ';')) {
            return false;
        }
    }
    return true;
}

}  // namespace

Connection::Connection(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(name.constData(), &_db, flags, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(_db));
        const int code = _db ? sqlite3_errcode(_db) : SQLITE_CANTOPEN;
        const int extended = _db ? sqlite3_extended_errcode(_db) : SQLITE_CANTOPEN;
        sqlite3_close(_db);
        _db = nullptr;
        throw DbError(code, extended, QStringLiteral("Cannot open %1: %2").arg(path, message));
    }
    sqlite3_extended_result_codes(_db, 1);
}

Connection::~Connection() {
    close();
}

void Connection::close() {
    std::lock_guard lock(_mutex);
    if (_db == nullptr) {
        return;
    }
    clearCache();
    sqlite3_close_v2(_db);
    _db = nullptr;
    _inTransaction = false;
}

bool Connection::isOpen() const {
    return _db != nullptr;
}

void Connection::requireOpen() const {
    if (_db == nullptr) {
        throw StateError(kNotInitialized);
    }
}

void Connection::fail(const QString& context) const {
    const QString message = QString::fromUtf8(sqlite3_errmsg(_db));
    throw DbError(sqlite3_errcode(_db), sqlite3_extended_errcode(_db),
                  context.isEmpty() ? message : message + QStringLiteral(" (") + context + ')');
}

void Connection::clearCache() {
    for (sqlite3_stmt* statement : std::as_const(_cache)) {
        sqlite3_finalize(statement);
    }
    _cache.clear();
}

sqlite3_stmt* Connection::prepareCached(const QString& sql, bool* hasTail) {
    *hasTail = false;
    if (sqlite3_stmt* cached = _cache.value(sql)) {
        return cached;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(_db, text.constData(), static_cast<int>(text.size()),
                           SQLITE_PREPARE_PERSISTENT, &statement, &tail) != SQLITE_OK) {
        fail(sql);
    }
    if (tail != nullptr && !onlyBlanks(tail)) {
        sqlite3_finalize(statement);
        *hasTail = true;
        return nullptr;
    }
    if (statement == nullptr) {
        return nullptr;  // an empty text or a comment: nothing to run
    }
    if (_cache.size() >= kCacheLimit) {
        clearCache();
    }
    _cache.insert(sql, statement);
    return statement;
}

Connection::Result Connection::step(sqlite3_stmt* statement, const QVariantList& args,
                                    bool wantRows) {
    struct Reset {
        sqlite3_stmt* statement;
        ~Reset() {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    } reset{statement};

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
    Result result;
    QStringList names;
    const int columns = sqlite3_column_count(statement);
    if (wantRows) {
        for (int c = 0; c < columns; ++c) {
            names.append(QString::fromUtf8(sqlite3_column_name(statement, c)));
        }
    }
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) {
            break;
        }
        if (rc != SQLITE_ROW) {
            fail(QString::fromUtf8(sqlite3_sql(statement)));
        }
        if (wantRows) {
            Row row;
            for (int c = 0; c < columns; ++c) {
                row.append(names.at(c), columnValue(statement, c));
            }
            result.rows.append(std::move(row));
        }
    }
    result.changes = sqlite3_changes(_db);
    result.lastInsertId = sqlite3_last_insert_rowid(_db);
    return result;
}

Connection::Result Connection::run(const QString& sql, const QVariantList& args, bool wantRows) {
    std::lock_guard lock(_mutex);
    requireOpen();
    bool hasTail = false;
    if (sqlite3_stmt* statement = prepareCached(sql, &hasTail)) {
        return step(statement, args, wantRows);
    }
    if (!hasTail) {
        return {};
    }
    if (!args.isEmpty()) {
        throw ArgumentError(QStringLiteral("Values can only be bound to a single statement"));
    }
    // A script: each statement is prepared once, run, and finalised.
    const QByteArray text = sql.toUtf8();
    const char* next = text.constData();
    Result last;
    while (next != nullptr && *next != '\0') {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(_db, next, -1, &statement, &tail) != SQLITE_OK) {
            fail(QString::fromUtf8(next).left(200));
        }
        next = tail;
        if (statement == nullptr) {
            continue;
        }
        try {
            last = step(statement, {}, wantRows);
        } catch (...) {
            sqlite3_finalize(statement);
            throw;
        }
        sqlite3_finalize(statement);
    }
    return last;
}

void Connection::beginTransaction() {
    requireOpen();
    if (_inTransaction || !sqlite3_get_autocommit(_db)) {
        throw StateError(QStringLiteral("A transaction is already open on this connection"));
    }
    run(QStringLiteral("BEGIN IMMEDIATE"), {}, false);
    _inTransaction = true;
}

void Connection::commitTransaction() {
    run(QStringLiteral("COMMIT"), {}, false);
    _inTransaction = false;
}

void Connection::rollbackTransactionQuietly() {
    _inTransaction = false;
    if (_db != nullptr && !sqlite3_get_autocommit(_db)) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

}  // namespace wexa
