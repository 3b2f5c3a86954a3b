#include "cloud/sync_merge_service.h"

#include "cloud/cloud_texts.h"
#include "context/branch_context_service.h"
#include "db/app_database.h"
#include "db/document_references.h"
#include "records/sync_tables.h"
#include "support/errors.h"
#include "support/identifiers.h"
#include "support/logging.h"
#include "support/values.h"

#include <QDebug>

#include <cmath>
#include <optional>
#include <utility>

namespace wexa {

SyncMergeResult SyncMergeResult::operator+(const SyncMergeResult& later) const {
    return {applied + later.applied, conflicts + later.conflicts, mergeErrors + later.mergeErrors,
            later.deferred,          ignored + later.ignored,     malformed + later.malformed};
}

namespace {

// Malformed is stored as error, like Error, but is counted apart: the row is
// wrong in itself, so no later merge could apply it.
enum class Outcome { Applied, Conflict, Error, Malformed, Ignored, Deferred };

struct Verdict {
    Outcome outcome;
    QString note;  // kept in the inbox row's error for anything but applied
};

struct InboxRow {
    qint64 id = 0;
    QString serverId;
    QString table;
    QString localUuid;
    qint64 revision = 0;
    bool integerRevision = true;  // stored as an integer, as its column declares
    // The payload's UTF-8 bytes; unchecked when read as they are stored, so
    // that a text that is not valid UTF-8 is read again the checked way.
    QByteArray payload;
    bool payloadUnchecked = false;
    QString operation;
};

const QSet<QString> kBookkeeping{"local_uuid", "server_id", "sync_status", "sync_error"};
// Never taken from a peer: the bookkeeping columns, and what a peer must not
// set here (a local file path, a password).
const QSet<QString> kNeverTaken{"local_uuid",       "server_id", "sync_status",  "sync_error",
                                "notice_file_path", "password",  "password_hash"};
const QSet<QString> kNotCompared{"local_uuid", "server_id",  "sync_status",
                                 "sync_error", "created_at", "updated_at"};

const QString kItems = QStringLiteral("items");
const QString kMovements = QStringLiteral("inventory_movements");
const QString kRowSavepoint = QStringLiteral("SAVEPOINT merge_row");
const QString kRowRollback = QStringLiteral("ROLLBACK TO merge_row");
const QString kRowRelease = QStringLiteral("RELEASE merge_row");
// Column names met for every pulled row, made once: a name built from a C
// string for each row cost an allocation each time.
struct MergeColumns {
    const QString localUuid = QStringLiteral("local_uuid");
    const QString serverId = QStringLiteral("server_id");
    const QString syncStatus = QStringLiteral("sync_status");
    const QString syncError = QStringLiteral("sync_error");
    const QString branchId = QStringLiteral("branch_id");
    const QString itemId = QStringLiteral("item_id");
    const QString id = QStringLiteral("id");
    const QString synced = QStringLiteral("synced");
};
const MergeColumns& mergeColumns() {
    static const MergeColumns names;
    return names;
}

// A pulled movement's share of its branch's stock, added (sign 1) or taken
// back (sign -1) the way the stock trigger adds an inserted movement's. That
// trigger sees only inserts: a pulled update or deletion of an applied
// movement takes the old share back here (and an update adds the new one),
// so the branch stock stays the sum of its movements.
void shiftBranchStock(Transaction& tx, const Row& movement, double sign) {
    if (!tx.tableExists(QStringLiteral("branch_item_stocks"))) {
        return;
    }
    tx.execute(
        QStringLiteral(
            "INSERT INTO branch_item_stocks (branch_id, item_id, store_id, quantity, updated_at) "
            "VALUES (COALESCE(NULLIF(trim(?1), ''), (SELECT value FROM app_config WHERE key = "
            "'current_branch_id' LIMIT 1)), ?2, CASE WHEN COALESCE(?3, 0) > 0 THEN ?3 ELSE 1 END, "
            "?6 * CASE WHEN upper(COALESCE(?4, '')) IN ('OUT', 'SALE_OUT', "
            "'PURCHASE_RETURN_OUT', 'TRANSFER_OUT') THEN -abs(COALESCE(?5, 0)) "
            "WHEN upper(COALESCE(?4, '')) IN ('IN', 'PURCHASE_IN', 'SALES_RETURN_IN', "
            "'TRANSFER_IN') THEN abs(COALESCE(?5, 0)) ELSE COALESCE(?5, 0) END, "
            "CURRENT_TIMESTAMP) ON CONFLICT (branch_id, item_id, store_id) DO UPDATE "
            "SET quantity = quantity + excluded.quantity, updated_at = CURRENT_TIMESTAMP"),
        {movement.value("branch_id"), movement.value("item_id"), movement.value("store_id"),
         movement.value("movement_type"), movement.value("quantity"), sign});
}

QString statusName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Applied:
            return QStringLiteral("applied");
        case Outcome::Conflict:
            return QStringLiteral("conflict");
        case Outcome::Error:
        case Outcome::Malformed:
            return QStringLiteral("error");
        case Outcome::Ignored:
            return QStringLiteral("ignored");
        case Outcome::Deferred:
            return QStringLiteral("deferred");
    }
    return QStringLiteral("error");
}

QVariant storedValue(const Json& value) {
    if (value.is_boolean()) {
        return qint64(value.get<bool>() ? 1 : 0);
    }
    return fromJson(value);
}

bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

bool sameScalar(const QVariant& a, const QVariant& b) {
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull) {
        return aNull && bNull;
    }
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return !std::isnan(x) && !std::isnan(y) && x == y;
    }
    return toText(a) == toText(b);
}

bool isDirty(const Row& local) {
    const QVariant status = local.value("sync_status");
    if (status.isNull()) {
        return true;
    }
    const QString text = toText(status).trimmed().toLower();
    return text == QLatin1String("pending") || text == QLatin1String("error") ||
           text == QLatin1String("failed");
}

bool equivalent(const Row& incoming, const Row& local, const QString& primaryKey) {
    for (const auto& [column, value] : incoming) {
        if (column == primaryKey || kNotCompared.contains(column)) {
            continue;
        }
        if (!sameScalar(value, local.value(column))) {
            return false;
        }
    }
    return true;
}

QString quoted(const QString& name) {
    return quoteIdentifier(name);
}

// Whether the incoming values are those this device last sent for the row.
bool isOwnEcho(Transaction& tx, const QString& table, const QVariant& key, const Row& incoming,
               const QString& primaryKey) {
    const QVariant sent = tx.scalar(QStringLiteral("SELECT payload_json FROM sync_queue WHERE "
                                                   "table_name=? AND record_id=? AND "
                                                   "status='synced' ORDER BY id DESC LIMIT 1"),
                                    {table, key});
    if (sent.isNull()) {
        return false;
    }
    Json payload;
    try {
        payload = parseJson(toText(sent).toUtf8());
    } catch (const AppError&) {
        return false;
    }
    if (!payload.is_object()) {
        return false;
    }
    Row sentRow;
    for (auto it = payload.begin(); it != payload.end(); ++it) {
        sentRow.append(fromStd(it.key()), it.value().is_boolean()
                                              ? QVariant(qint64(it.value().get<bool>() ? 1 : 0))
                                              : fromJson(it.value()));
    }
    return equivalent(incoming, sentRow, primaryKey);
}

}  // namespace

SyncMergeService& SyncMergeService::instance() {
    static SyncMergeService service;
    return service;
}

SyncMergeService::TableMeta SyncMergeService::meta(const SqlExecutor& db, const QString& table) {
    const QStringList columns = db.columnsOf(table);
    if (columns.isEmpty()) {
        throw StateError(cloud_text::kMissingSyncTable + table);
    }
    const std::optional<PrimaryKey> key = db.primaryKeyOf(table);
    if (!key) {
        throw StateError(cloud_text::kNoPrimaryKeyFor + table);
    }
    TableMeta facts;
    facts.columns = QSet<QString>(columns.begin(), columns.end());
    facts.primaryKey = key->column;
    // A stand-in `id` is no row number: an incoming value of it is kept.
    facts.integerKey = key->declared && key->integer;
    return facts;
}

namespace {

// One merge: the work of applying inbox rows inside a step's transaction.
class Merger {
public:
    Merger(SyncMergeService& service, const QSet<QString>& tables)
        : _service(service), _tables(tables) {}

    Verdict apply(Transaction& tx, const InboxRow& row);
    // The items whose stock figure the rows applied since the last call may
    // have changed; forgets them.
    QSet<qint64> takeTouchedItems() { return std::exchange(_touchedItems, {}); }
    // The newest revision applied so far, read at the start of each step and
    // kept as the step applies rows, so that a row newer than every applied
    // one needs no look-up for a newer applied revision of itself.
    void startStep(Transaction& tx);
    void noteApplied(const InboxRow& row);

private:
    struct Match {
        std::optional<Row> row;
        bool ambiguous = false;
        QString note;
    };
    std::optional<Verdict> remap(Transaction& tx, Row& kept, const Json& references);
    Match bootstrap(Transaction& tx, const QString& table, const SyncMergeService::TableMeta& facts,
                    const Row& kept);
    QList<QStringList> uniqueIndexes(Transaction& tx, const QString& table);
    Verdict insert(Transaction& tx, const InboxRow& row, const SyncMergeService::TableMeta& facts,
                   const Row& kept);
    Verdict update(Transaction& tx, const InboxRow& row, const SyncMergeService::TableMeta& facts,
                   const Row& kept, const Row& local, bool clearOutbox);

    // A table's facts, kept for the step: building its set of columns for
    // every row cost more than most of the row's statements.
    const SyncMergeService::TableMeta& meta(Transaction& tx, const QString& table);

    SyncMergeService& _service;
    QSet<QString> _tables;
    QHash<QString, SyncMergeService::TableMeta> _meta;
    QHash<QString, QList<QStringList>> _indexes;
    // Parents found by identity in this merge; forgotten when rows go or an
    // identity moves.
    QHash<QString, QVariant> _parents;
    QSet<qint64> _touchedItems;
    // The INSERT text of each table and set of columns met in this merge.
    QHash<QString, QString> _insertSql;
    struct LastInsert {
        QString table;
        QStringList columns;
        QString sql;
    };
    LastInsert _lastInsert;
    // A table's look-ups of a pulled row's local counterpart: by either
    // identity, and by key.
    struct LookupSql {
        QString byIdentity;
        QString byKey;
    };
    QHash<QString, LookupSql> _lookupSql;
    const LookupSql& lookupSql(const QString& table, const QString& primaryKey);
    // Unknown when the newest applied revision is not an integer: every row
    // is then looked up.
    bool _newestKnown = false;
    std::optional<qint64> _newestApplied;

    qint64 insertRow(Transaction& tx, const QString& table, const Row& values);
    void touchStock(const QString& table, const QVariant& itemKey, const QVariant& movedItem);
};

// An applied row of items names its own key; one of inventory_movements the
// item it moves.
void Merger::touchStock(const QString& table, const QVariant& itemKey, const QVariant& movedItem) {
    const QVariant item = table == kItems                                 ? itemKey
                          : table == QLatin1String("inventory_movements") ? movedItem
                                                                          : QVariant();
    if (!item.isNull() && toInt(item) > 0) {
        _touchedItems.insert(toInt(item));
    }
}

const Merger::LookupSql& Merger::lookupSql(const QString& table, const QString& primaryKey) {
    auto found = _lookupSql.constFind(table);
    if (found == _lookupSql.constEnd()) {
        found = _lookupSql.insert(
            table, {QStringLiteral("SELECT * FROM %1 WHERE server_id=?1 OR local_uuid=?2 LIMIT 1")
                        .arg(quoted(table)),
                    QStringLiteral("SELECT * FROM %1 WHERE %2=? LIMIT 1")
                        .arg(quoted(table), quoted(primaryKey))});
    }
    return *found;
}

const SyncMergeService::TableMeta& Merger::meta(Transaction& tx, const QString& table) {
    auto found = _meta.constFind(table);
    if (found == _meta.constEnd()) {
        found = _meta.insert(table, _service.meta(tx, table));
    }
    return *found;
}

void Merger::startStep(Transaction& tx) {
    // Another writer may change a table between two steps.
    _meta.clear();
    const QVariant newest =
        tx.scalar(QStringLiteral("SELECT MAX(revision) FROM sync_inbox WHERE status='applied'"));
    _newestKnown = newest.isNull() || newest.typeId() == QMetaType::LongLong;
    _newestApplied = newest.isNull() ? std::nullopt : std::optional<qint64>(toInt(newest));
}

void Merger::noteApplied(const InboxRow& row) {
    if (!row.integerRevision) {
        _newestKnown = false;
    } else if (!_newestApplied || row.revision > *_newestApplied) {
        _newestApplied = row.revision;
    }
}

Verdict Merger::apply(Transaction& tx, const InboxRow& row) {
    const MergeColumns& names = mergeColumns();
    if (!_tables.contains(row.table)) {
        return {Outcome::Ignored, QStringLiteral("Table is not synchronised")};
    }
    if (row.serverId.isEmpty() || row.localUuid.isEmpty()) {
        return {Outcome::Error, QStringLiteral("Missing server id or global identity")};
    }
    Json payload;
    try {
        try {
            payload = parseJson(row.payload);
        } catch (const AppError&) {
            if (!row.payloadUnchecked) {
                throw;
            }
            // Bytes that are not UTF-8 are read as text first, their faults
            // replaced, as every other stored text is.
            payload = parseJson(QString::fromUtf8(row.payload).toUtf8());
        }
    } catch (const AppError& error) {
        return {Outcome::Malformed, error.message()};
    }
    if (!payload.is_object()) {
        return {Outcome::Malformed, QStringLiteral("Payload is not a JSON object")};
    }
    SyncMergeService::TableMeta facts;
    try {
        facts = meta(tx, row.table);
    } catch (const StateError& error) {
        return {Outcome::Error, error.message()};
    }
    if (!facts.columns.contains(names.localUuid) || !facts.columns.contains(names.serverId) ||
        !facts.columns.contains(names.syncStatus)) {
        return {Outcome::Error, QStringLiteral("Table lacks the synchronisation columns")};
    }
    // An older revision never overwrites a newer one already applied.
    const bool newerThanApplied =
        _newestKnown && (!_newestApplied || row.revision >= *_newestApplied);
    if (!newerThanApplied &&
        !tx.scalar(QStringLiteral("SELECT 1 FROM sync_inbox WHERE server_id=? AND table_name=? "
                                  "AND status='applied' AND revision>? LIMIT 1"),
                   {row.serverId, row.table, row.revision})
             .isNull()) {
        return {Outcome::Ignored, QStringLiteral("A newer revision was already applied")};
    }

    Json references;
    if (payload.contains("_wexa_refs")) {
        references = payload["_wexa_refs"];
        payload.erase("_wexa_refs");
    }
    Row kept;
    kept.reserve(static_cast<int>(payload.size()));
    for (auto it = payload.begin(); it != payload.end(); ++it) {
        const QString column = fromStd(it.key());
        if (!facts.columns.contains(column) || kNeverTaken.contains(column)) {
            continue;
        }
        // An item's quantity is this branch's stock cache, never a peer's figure.
        if (row.table == kItems && column == QLatin1String("quantity")) {
            continue;
        }
        // A column holds one value; a peer's row never carries a list or an
        // object in one.
        if (it.value().is_structured()) {
            return {Outcome::Malformed, cloud_text::kWrongKindPrefix + column};
        }
        kept.append(column, storedValue(it.value()));
    }
    if (const auto stop = remap(tx, kept, references)) {
        return *stop;
    }

    const Rows found = tx.rawQuery(lookupSql(row.table, facts.primaryKey).byIdentity,
                                   {row.serverId, row.localUuid});
    std::optional<Row> local;
    if (!found.isEmpty()) {
        local = found.first();
    }
    const bool deletion = row.operation == QLatin1String("delete");
    bool bootstrapped = false;
    if (!local && !deletion) {
        const Match match = bootstrap(tx, row.table, facts, kept);
        if (match.ambiguous) {
            return {Outcome::Conflict, match.note};
        }
        local = match.row;
        bootstrapped = local.has_value();
    }
    if (deletion) {
        if (!local) {
            return {Outcome::Applied, {}};
        }
        if (isDirty(*local)) {
            return {Outcome::Conflict, QStringLiteral("Local row has unsent changes")};
        }
        // Deleting it would leave this device's documents naming nothing.
        const QString document = referringDocument(tx, row.table, local->value(facts.primaryKey));
        if (!document.isEmpty()) {
            return {Outcome::Conflict, cloud_text::kStillReferencedPrefix + document};
        }
        try {
            tx.execute(kRowSavepoint);
            tx.rawDelete(QStringLiteral("DELETE FROM %1 WHERE %2=?")
                             .arg(quoted(row.table), quoted(facts.primaryKey)),
                         {local->value(facts.primaryKey)});
            if (row.table == kMovements) {
                shiftBranchStock(tx, *local, -1.0);
            }
            tx.execute(kRowRelease);
        } catch (const DbError& error) {
            tx.execute(kRowRollback);
            tx.execute(kRowRelease);
            return {Outcome::Error, error.message()};
        }
        _parents.clear();
        if (row.table != kItems) {
            touchStock(row.table, {}, local->value(names.itemId));
        }
        return {Outcome::Applied, {}};
    }
    if (!local) {
        return insert(tx, row, facts, kept);
    }
    const bool same = equivalent(kept, *local, facts.primaryKey);
    if (!same && isDirty(*local)) {
        // This device's own last push coming back (a full repair pulls
        // everything again) is older than the unsent change, not a rival.
        if (isOwnEcho(tx, row.table, local->value(facts.primaryKey), kept, facts.primaryKey)) {
            return {Outcome::Applied, QStringLiteral("This device's own earlier change")};
        }
        return {Outcome::Conflict, QStringLiteral("Local row has unsent changes that differ")};
    }
    if (!same && bootstrapped) {
        return {Outcome::Conflict, QStringLiteral("Local row with the same key differs")};
    }
    return update(tx, row, facts, kept, *local, same);
}

std::optional<Verdict> Merger::remap(Transaction& tx, Row& kept, const Json& references) {
    if (!references.is_object()) {
        return std::nullopt;
    }
    for (auto it = references.begin(); it != references.end(); ++it) {
        const QString column = fromStd(it.key()).trimmed();
        const Json& reference = it.value();
        if (column.isEmpty() || !kept.contains(column) || !reference.is_object()) {
            continue;
        }
        const auto member = [&](const char* name) {
            return reference.contains(name) ? jsonScalarText(reference[name]).trimmed() : QString();
        };
        const QString parent = member("table");
        if (!_tables.contains(parent)) {
            continue;
        }
        // A reference met before in this merge passed the checks below with
        // the same table facts: its parent's key is taken as found then.
        const QString named = member("to_column");
        const QString serverId = member("server_id");
        const QString identity = member("local_uuid");
        QString cacheKey;
        cacheKey.reserve(parent.size() + named.size() + serverId.size() + identity.size() + 3);
        cacheKey.append(parent).append(QLatin1Char('\x1f')).append(named);
        cacheKey.append(QLatin1Char('\x1f')).append(serverId);
        cacheKey.append(QLatin1Char('\x1f')).append(identity);
        const auto cached = _parents.constFind(cacheKey);
        if (cached != _parents.constEnd()) {
            kept.set(column, *cached);
            continue;
        }
        SyncMergeService::TableMeta parentFacts;
        try {
            parentFacts = meta(tx, parent);
        } catch (const StateError& error) {
            // One row naming a table this database lacks must not stop
            // every later merge: the row is an error, the merge goes on.
            return Verdict{Outcome::Error, cloud_text::kMissingParentTable + error.message()};
        }
        QString target = named;
        if (target.isEmpty()) {
            target = parentFacts.primaryKey;
        }
        if (!parentFacts.columns.contains(target)) {
            return Verdict{Outcome::Deferred, QStringLiteral("Parent column missing: ") + parent +
                                                  QLatin1Char('.') + target};
        }
        QStringList conditions;
        QVariantList values;
        if (!serverId.isEmpty() && parentFacts.columns.contains("server_id")) {
            conditions.append(QStringLiteral("server_id=?"));
            values.append(serverId);
        }
        if (!identity.isEmpty() && parentFacts.columns.contains("local_uuid")) {
            conditions.append(QStringLiteral("local_uuid=?"));
            values.append(identity);
        }
        if (conditions.isEmpty()) {
            continue;
        }
        const Rows parents = tx.rawQuery(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                .arg(quoted(target), quoted(parent), conditions.join(QStringLiteral(" OR "))),
            values);
        if (parents.isEmpty()) {
            return Verdict{Outcome::Deferred, QStringLiteral("Parent not arrived: ") + parent +
                                                  QStringLiteral(" for ") + column};
        }
        kept.set(column, parents.first().valueAt(0));
        _parents.insert(cacheKey, parents.first().valueAt(0));
    }
    return std::nullopt;
}

QList<QStringList> Merger::uniqueIndexes(Transaction& tx, const QString& table) {
    const auto found = _indexes.constFind(table);
    if (found != _indexes.constEnd()) {
        return *found;
    }
    QList<QStringList> indexes;
    for (const Row& index :
         tx.rawQuery(QStringLiteral("PRAGMA index_list(%1)").arg(quoted(table)))) {
        const QString name = toText(index.value("name")).trimmed();
        if (toInt(index.value("unique"), 0) != 1 || name.isEmpty()) {
            continue;
        }
        QStringList columns;
        for (const Row& column :
             tx.rawQuery(QStringLiteral("PRAGMA index_info(%1)").arg(quoted(name)))) {
            const QString columnName = toText(column.value("name")).trimmed();
            if (!columnName.isEmpty()) {
                columns.append(columnName);
            }
        }
        if (!columns.isEmpty()) {
            indexes.append(columns);
        }
    }
    _indexes.insert(table, indexes);
    return indexes;
}

Merger::Match Merger::bootstrap(Transaction& tx, const QString& table,
                                const SyncMergeService::TableMeta& facts, const Row& kept) {
    const QVariant key = kept.value(facts.primaryKey);
    if (!key.isNull()) {
        const Rows byKey = tx.rawQuery(lookupSql(table, facts.primaryKey).byKey, {key});
        if (!byKey.isEmpty() && equivalent(kept, byKey.first(), facts.primaryKey)) {
            return {byKey.first(), false, {}};
        }
    }
    for (const QStringList& columns : uniqueIndexes(tx, table)) {
        QStringList conditions;
        QVariantList values;
        bool usable = true;
        for (const QString& column : columns) {
            const QVariant value = kept.value(column);
            if (!kept.contains(column) || value.isNull()) {
                usable = false;
                break;
            }
            conditions.append(quoted(column) + QStringLiteral("=?"));
            values.append(value);
        }
        if (!usable) {
            continue;
        }
        const Rows rows = tx.rawQuery(QStringLiteral("SELECT * FROM %1 WHERE %2 LIMIT 1")
                                          .arg(quoted(table), conditions.join(" AND ")),
                                      values);
        if (rows.isEmpty()) {
            continue;
        }
        if (equivalent(kept, rows.first(), facts.primaryKey)) {
            return {rows.first(), false, {}};
        }
        return {std::nullopt, true,
                QStringLiteral("A local row with the same ") + columns.join(", ") +
                    QStringLiteral(" differs")};
    }
    return {};
}

// The statement SqlExecutor::insert would build, its text built once per
// table and set of columns: most pulled rows of a table name the same columns.
qint64 Merger::insertRow(Transaction& tx, const QString& table, const Row& values) {
    // The columns of the insert before, checked first: building the key cost
    // more than the comparison.
    if (table == _lastInsert.table && values.size() == _lastInsert.columns.size()) {
        QVariantList args;
        args.reserve(values.size());
        bool same = true;
        qsizetype i = 0;
        for (const auto& [column, value] : values) {
            if (column != _lastInsert.columns.at(i++)) {
                same = false;
                break;
            }
            args.append(value);
        }
        if (same) {
            return tx.rawInsert(_lastInsert.sql, args);
        }
    }
    QString key;
    key.reserve(table.size() + values.size() * 16);
    key.append(table);
    QVariantList args;
    args.reserve(values.size());
    for (const auto& [column, value] : values) {
        key.append(QLatin1Char('\x1f'));
        key.append(column);
        args.append(value);
    }
    auto found = _insertSql.constFind(key);
    if (found == _insertSql.constEnd()) {
        QStringList columns;
        QStringList marks;
        for (const auto& [column, value] : values) {
            columns.append(quoteIdentifier(column));
            marks.append(QStringLiteral("?"));
        }
        found = _insertSql.insert(
            key, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(quoteIdentifier(table), columns.join(','), marks.join(',')));
    }
    _lastInsert.table = table;
    _lastInsert.columns.clear();
    for (const auto& [column, value] : values) {
        _lastInsert.columns.append(column);
    }
    _lastInsert.sql = *found;
    return tx.rawInsert(*found, args);
}

Verdict Merger::insert(Transaction& tx, const InboxRow& row,
                       const SyncMergeService::TableMeta& facts, const Row& kept) {
    const MergeColumns& names = mergeColumns();
    Row values;
    values.reserve(kept.size() + 4);
    for (const auto& [column, value] : kept) {
        if (kBookkeeping.contains(column) ||
            (facts.integerKey && facts.primaryKey == names.id && column == names.id)) {
            continue;
        }
        values.append(column, value);
    }
    values.append(names.localUuid, row.localUuid);
    values.append(names.serverId, row.serverId);
    values.append(names.syncStatus, names.synced);
    if (facts.columns.contains(names.syncError)) {
        values.append(names.syncError, QVariant());
    }
    // A default trigger that stamps a blank branch updates the new row in
    // place, which the change trigger reads as a local edit; the row is the
    // server's as it stands, so its status is set back inside the same
    // savepoint. Without that trigger the insert is one statement, which
    // SQLite undoes by itself when it fails.
    const bool stamped = facts.columns.contains(names.branchId) &&
                         toText(kept.value(names.branchId)).trimmed().isEmpty();
    qint64 rowId = 0;
    try {
        if (stamped) {
            tx.execute(kRowSavepoint);
        }
        rowId = insertRow(tx, row.table, values);
        if (stamped) {
            tx.rawUpdate(QStringLiteral("UPDATE %1 SET sync_status='remote_apply' WHERE rowid=? "
                                        "AND sync_status<>'synced'")
                             .arg(quoted(row.table)),
                         {rowId});
            tx.rawUpdate(QStringLiteral("UPDATE %1 SET sync_status='synced'%2 WHERE rowid=? AND "
                                        "sync_status='remote_apply'")
                             .arg(quoted(row.table), facts.columns.contains(names.syncError)
                                                         ? QStringLiteral(", sync_error=NULL")
                                                         : QString()),
                         {rowId});
            tx.execute(kRowRelease);
        }
    } catch (const DbError& error) {
        if (stamped) {
            tx.execute(kRowRollback);
            tx.execute(kRowRelease);
        }
        return {Outcome::Conflict, error.message()};
    }
    touchStock(row.table, rowId, kept.value(names.itemId));
    return {Outcome::Applied, {}};
}

Verdict Merger::update(Transaction& tx, const InboxRow& row,
                       const SyncMergeService::TableMeta& facts, const Row& kept, const Row& local,
                       bool clearOutbox) {
    const MergeColumns& names = mergeColumns();
    const QVariant key = local.value(facts.primaryKey);
    if (key.isNull()) {
        return {Outcome::Error, QStringLiteral("Local row has no key")};
    }
    Row values;
    for (const auto& [column, value] : kept) {
        if (column != facts.primaryKey && !kBookkeeping.contains(column)) {
            values.append(column, value);
        }
    }
    values.append(names.localUuid, row.localUuid);
    values.append(names.serverId, row.serverId);
    values.append(names.syncStatus, names.synced);
    if (facts.columns.contains(names.syncError)) {
        values.append(names.syncError, QVariant());
    }
    const QString where = quoted(facts.primaryKey) + QStringLiteral("=?");
    if (toText(local.value(names.localUuid)) != row.localUuid) {
        _parents.clear();  // an identity moved to another row
    }
    try {
        tx.execute(kRowSavepoint);
        // Through a status of its own, so the change trigger does not see a
        // synced row updated in place and mark it pending again.
        tx.rawUpdate(QStringLiteral("UPDATE %1 SET sync_status='remote_apply' WHERE %2")
                         .arg(quoted(row.table), where),
                     {key});
        tx.update(row.table, values, where, {key});
        if (row.table == kMovements) {
            shiftBranchStock(tx, local, -1.0);
            shiftBranchStock(
                tx,
                tx.rawQuery(
                      QStringLiteral("SELECT * FROM %1 WHERE %2").arg(quoted(row.table), where),
                      {key})
                    .value(0),
                1.0);
        }
        if (clearOutbox) {
            tx.rawDelete(QStringLiteral("DELETE FROM sync_queue WHERE table_name=? AND "
                                        "record_id=? AND status IN ('pending','failed')"),
                         {row.table, key});
        }
        tx.execute(kRowRelease);
    } catch (const DbError& error) {
        tx.execute(kRowRollback);
        tx.execute(kRowRelease);
        return {Outcome::Error, error.message()};
    }
    touchStock(row.table, key, kept.value(names.itemId));
    touchStock(row.table, key, local.value(names.itemId));
    return {Outcome::Applied, {}};
}

void setInboxStatus(Transaction& tx, qint64 id, const Verdict& verdict) {
    const QString status = statusName(verdict.outcome);
    tx.rawUpdate(QStringLiteral("UPDATE sync_inbox SET status=?1, error=?2, applied_at=CASE WHEN "
                                "?1='applied' THEN CURRENT_TIMESTAMP ELSE applied_at END "
                                "WHERE id=?3"),
                 {status, verdict.note.isEmpty() ? QVariant() : QVariant(verdict.note), id});
}

// The status of a step's rows applied without a note, written by one
// statement at the end of the step: inside the step's transaction it is as
// atomic as one statement per row, and no row of the step reads another's
// status (an earlier row of a step is never of a newer revision).
void setAppliedStatus(Transaction& tx, const QList<qint64>& ids) {
    if (ids.isEmpty()) {
        return;
    }
    Json list = Json::array();
    for (const qint64 id : ids) {
        list.push_back(id);
    }
    tx.rawUpdate(QStringLiteral("UPDATE sync_inbox SET status='applied', error=NULL, "
                                "applied_at=CURRENT_TIMESTAMP WHERE id IN (SELECT value FROM "
                                "json_each(?1))"),
                 {jsonText(list)});
}

// The items' quantity cache of the current branch for the items a step's rows
// touched, recomputed inside that step's transaction: a stop after any commit
// finds every pulled movement in its item's figure. A synced item stays
// synced, since the figure is local.
void refreshItemQuantities(Transaction& tx, const QString& branch, const QSet<qint64>& items) {
    if (items.isEmpty() || !tx.tableExists(QStringLiteral("branch_item_stocks"))) {
        return;
    }
    Json ids = Json::array();
    for (const qint64 id : items) {
        ids.push_back(id);
    }
    const QString touched = jsonText(ids);
    tx.rawUpdate(
        QStringLiteral("UPDATE items SET quantity = t.total, sync_status = CASE WHEN "
                       "sync_status='synced' THEN 'quantity_cache' ELSE sync_status END FROM "
                       "(SELECT i.id AS item_id, COALESCE((SELECT SUM(s.quantity) FROM "
                       "branch_item_stocks s WHERE s.branch_id = ?1 AND s.item_id = i.id), 0) AS "
                       "total FROM items i WHERE i.id IN (SELECT value FROM json_each(?2))) AS t "
                       "WHERE t.item_id = items.id AND items.quantity IS NOT t.total"),
        {branch, touched});
    tx.rawUpdate(QStringLiteral("UPDATE items SET sync_status='synced' WHERE "
                                "sync_status='quantity_cache' AND id IN (SELECT value FROM "
                                "json_each(?1))"),
                 {touched});
}

// A waiting row as the merge applies it, visited column by column: building a
// Row of values for each of a step's rows cost more than reading them.
InboxRow inboxRowAt(const RowCursor& row) {
    InboxRow item;
    item.id = toInt(row.value(0));
    item.serverId = toText(row.value(1)).trimmed();
    item.table = toText(row.value(2)).trimmed();
    item.localUuid = toText(row.value(3)).trimmed();
    const QVariant revision = row.value(4);
    item.revision = toInt(revision);
    item.integerRevision = revision.typeId() == QMetaType::LongLong;
    if (row.kind(5) == RowCursor::Kind::Text) {
        item.payload = row.utf8(5).toByteArray();
        item.payloadUnchecked = true;
    } else {
        item.payload = row.isNull(5) ? QByteArrayLiteral("{}") : toText(row.value(5)).toUtf8();
    }
    item.operation =
        row.isNull(6) ? QStringLiteral("upsert") : toText(row.value(6)).trimmed().toLower();
    return item;
}

// The waiting rows of one step, in the order of `ids`. Read inside the step's
// transaction, on the writer, whose cache then holds the pages that the
// step's status updates rewrite. A row that is no longer waiting is left out.
QList<InboxRow> readStep(Transaction& tx, const QList<qint64>& ids) {
    Json list = Json::array();
    for (const qint64 id : ids) {
        list.push_back(id);
    }
    QHash<qint64, InboxRow> found;
    found.reserve(ids.size());
    tx.forEachRow(QStringLiteral("SELECT i.id, i.server_id, i.table_name, i.local_uuid, "
                                 "i.revision, i.payload_json, i.operation FROM json_each(?1) AS w "
                                 "CROSS JOIN sync_inbox AS i ON i.id = w.value WHERE i.status IN "
                                 "('pending','deferred')"),
                  {jsonText(list)}, [&found](const RowCursor& row) {
                      InboxRow item = inboxRowAt(row);
                      found.insert(item.id, std::move(item));
                  });
    QList<InboxRow> rows;
    rows.reserve(found.size());
    for (const qint64 id : ids) {
        auto it = found.find(id);
        if (it != found.end()) {
            rows.append(std::move(*it));
        }
    }
    return rows;
}

}  // namespace

SyncMergeResult SyncMergeService::applyPendingInbox(const QStringList& tables) {
    SyncMergeResult result;
    const auto db = AppDatabase::instance().db();
    // Only the ids, in merge order, from the status index: a step reads its
    // own rows' payloads, so the whole inbox is neither sorted with its
    // payloads nor held in memory, and its pages are read once, by the step
    // that rewrites them.
    QList<qint64> work;
    db.forEachRow(QStringLiteral("SELECT id FROM sync_inbox WHERE status IN ('pending','deferred') "
                                 "ORDER BY revision, id"),
                  {}, [&work](const RowCursor& row) { work.append(row.integer(0)); });
    if (work.isEmpty()) {
        return result;
    }
    const QSet<QString> tableSet(tables.cbegin(), tables.cend());
    Merger merger(*this, tableSet);
    // A checkpoint run by a commit holds the writer lock through its copying
    // and its disk syncs, hundreds of milliseconds on a busy disk, which a
    // sale waiting behind the step would wait through too: the merge runs
    // them itself between steps, outside the lock.
    const CheckpointsApart checkpoints = db.checkpointsApart();
    int stepsSinceCheckpoint = 0;
    const auto checkpoint = [&] {
        stepsSinceCheckpoint = 0;
        try {
            checkpoints.checkpoint();
        } catch (const AppError& error) {
            // The steps are committed; the next checkpoint copies them.
            qCWarning(lcCloud).noquote() << "Cloud merge: checkpoint failed -" << error.message();
        }
    };
    const QString branch = BranchContextService::instance().currentBranchId();
    QHash<qint64, QString> deferredNotes;
    constexpr int kMaxPasses = 8;
    for (int pass = 0; pass < kMaxPasses && !work.isEmpty(); ++pass) {
        QList<qint64> kept;
        bool progressed = false;
        for (qsizetype start = 0; start < work.size(); start += kStepRows) {
            const qsizetype end = std::min<qsizetype>(work.size(), start + kStepRows);
            SyncMergeResult stepCounts;
            QList<qint64> stepKept;
            QList<qint64> stepApplied;
            const QList<qint64> stepIds = work.mid(start, end - start);
            // A step's commit does not wait for the disk: a power cut that
            // takes it back leaves its inbox rows pending for the next merge.
            db.repeatableTransaction([&](Transaction& tx) {
                stepCounts = {};
                stepKept.clear();
                stepApplied.clear();
                merger.takeTouchedItems();
                merger.startStep(tx);
                for (const InboxRow& row : readStep(tx, stepIds)) {
                    Verdict verdict{Outcome::Error, {}};
                    try {
                        verdict = merger.apply(tx, row);
                    } catch (const DbError& error) {
                        if (error.isStorageFailure()) {
                            throw;
                        }
                        // A read failed: the row's writes (in savepoints of
                        // their own) did not start.
                        verdict = {Outcome::Error, error.message()};
                    }
                    if (verdict.outcome == Outcome::Deferred) {
                        deferredNotes.insert(row.id, verdict.note);
                        stepKept.append(row.id);
                    } else {
                        if (verdict.outcome == Outcome::Applied && verdict.note.isEmpty()) {
                            stepApplied.append(row.id);
                        } else {
                            setInboxStatus(tx, row.id, verdict);
                        }
                        if (verdict.outcome == Outcome::Applied) {
                            merger.noteApplied(row);
                        }
                        switch (verdict.outcome) {
                            case Outcome::Applied:
                                ++stepCounts.applied;
                                break;
                            case Outcome::Conflict:
                                ++stepCounts.conflicts;
                                break;
                            case Outcome::Error:
                                ++stepCounts.mergeErrors;
                                break;
                            case Outcome::Malformed:
                                ++stepCounts.malformed;
                                qCWarning(lcCloud).noquote()
                                    << "Cloud merge: row" << row.serverId << "of" << row.table
                                    << "kept as an error -" << verdict.note;
                                break;
                            case Outcome::Ignored:
                                ++stepCounts.ignored;
                                break;
                            case Outcome::Deferred:
                                break;
                        }
                    }
                }
                setAppliedStatus(tx, stepApplied);
                refreshItemQuantities(tx, branch, merger.takeTouchedItems());
            });
            result.applied += stepCounts.applied;
            result.conflicts += stepCounts.conflicts;
            result.mergeErrors += stepCounts.mergeErrors;
            result.ignored += stepCounts.ignored;
            result.malformed += stepCounts.malformed;
            progressed = progressed || stepKept.size() < end - start;
            kept.append(stepKept);
            if (++stepsSinceCheckpoint == kStepsPerCheckpoint) {
                checkpoint();
            }
        }
        work = std::move(kept);
        if (!progressed) {
            break;
        }
    }
    if (!work.isEmpty()) {
        db.transaction([&](Transaction& tx) {
            for (const qint64 id : work) {
                setInboxStatus(tx, id, {Outcome::Deferred, deferredNotes.value(id)});
            }
        });
    }
    checkpoint();
    result.deferred = static_cast<int>(work.size());
    return result;
}

Json SyncMergeService::decorateOutgoingPayload(const QString& deviceUuid, const Json& payload,
                                               const QStringList& tables, const QString& table) {
    Json copy = payload;
    if (!tables.contains(table) || !copy.is_object()) {
        return copy;
    }
    const auto db = AppDatabase::instance().db();
    const Rows keys =
        db.rawQuery(QStringLiteral("SELECT * FROM pragma_foreign_key_list(?)"), {table});
    if (keys.isEmpty()) {
        return copy;
    }
    Json references = Json::object();
    for (const Row& key : keys) {
        const QString from = toText(key.value("from")).trimmed();
        const QString parent = toText(key.value("table")).trimmed();
        QString to = toText(key.value("to")).trimmed();
        if (from.isEmpty() || parent.isEmpty() || !tables.contains(parent) ||
            !copy.contains(toStd(from)) || copy[toStd(from)].is_null()) {
            continue;
        }
        const TableMeta facts = meta(db, parent);
        if (to.isEmpty()) {
            to = facts.primaryKey;
        }
        if (!facts.columns.contains(to) || !facts.columns.contains("local_uuid")) {
            continue;
        }
        const QVariant value = storedValue(copy[toStd(from)]);
        const Rows parents = db.rawQuery(
            QStringLiteral("SELECT %1 AS k, local_uuid, %2 FROM %3 WHERE %4=? LIMIT 1")
                .arg(quoted(facts.primaryKey),
                     facts.columns.contains("server_id") ? QStringLiteral("server_id")
                                                         : QStringLiteral("NULL AS server_id"),
                     quoted(parent), quoted(to)),
            {value});
        if (parents.isEmpty()) {
            continue;
        }
        const Row& found = parents.first();
        QString identity = toText(found.value("local_uuid")).trimmed();
        if (identity.isEmpty()) {
            QVariant parentKey = found.value("k");
            if (parentKey.isNull()) {
                parentKey = value;
            }
            identity = globalIdentity(deviceUuid, parent, toInt(parentKey), syncIdentitySalt(db));
            db.rawUpdate(QStringLiteral("UPDATE %1 SET local_uuid=? WHERE %2=? AND "
                                        "COALESCE(trim(local_uuid),'')=''")
                             .arg(quoted(parent), quoted(facts.primaryKey)),
                         {identity, parentKey});
        }
        Json reference = Json::object();
        reference["table"] = toStd(parent);
        reference["to_column"] = toStd(to);
        reference["local_uuid"] = toStd(identity);
        reference["server_id"] = toStd(toText(found.value("server_id")).trimmed());
        references[toStd(from)] = reference;
    }
    if (!references.empty()) {
        copy["_wexa_refs"] = references;
    }
    return copy;
}

}  // namespace wexa
