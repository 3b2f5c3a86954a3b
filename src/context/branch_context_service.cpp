#include "context/branch_context_service.h"

#include "access/access_texts.h"
#include "access/auth_service.h"
#include "context/context_texts.h"
#include "db/app_database.h"
#include "db/startup_steps.h"
#include "db/table_facts.h"
#include "support/errors.h"
#include "support/failure_kinds.h"
#include "support/identifiers.h"
#include "support/json.h"
#include "support/money.h"
#include "support/values.h"

#include <QCryptographicHash>

#include <algorithm>

namespace wexa {

namespace {

const QString kCurrentBranchKey = QStringLiteral("current_branch_id");

// The held binding when it can be worked with, else nothing.
std::optional<PharmacyTenantBinding> usableBinding() {
    const auto& service = InstallationBindingService::instance();
    const auto identity = service.identity();
    if (!identity || !identity->isUsable()) {
        return std::nullopt;
    }
    return service.binding();
}

QString heldHomeBranchId() {
    const auto binding = InstallationBindingService::instance().binding();
    return binding ? binding->homeBranch.id.trimmed() : QString();
}

QString readConfig(const SqlExecutor& db, const QString& key) {
    return toText(
               db.scalar(QStringLiteral("SELECT value FROM app_config WHERE key=? LIMIT 1"), {key}))
        .trimmed();
}

// Writes the pair unless the stored value is already the same, so repeated
// starts leave app_config untouched.
void writeConfig(const SqlExecutor& db, const QString& key, const QString& value) {
    db.execute(QStringLiteral("INSERT INTO app_config (key, value) VALUES (?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value "
                              "WHERE value IS NOT excluded.value"),
               {key, value});
}

const char* const kBranchTablesSql = R"sql(
CREATE TABLE IF NOT EXISTS wexa_local_branches (
    server_id  TEXT PRIMARY KEY,
    branch_key TEXT NOT NULL,
    name       TEXT NOT NULL,
    is_main    INTEGER NOT NULL DEFAULT 0,
    is_active  INTEGER NOT NULL DEFAULT 1,
    updated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS user_branch_scopes (
    user_id    INTEGER NOT NULL,
    branch_id  TEXT NOT NULL,
    created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
    PRIMARY KEY (user_id, branch_id)
);
CREATE TABLE IF NOT EXISTS branch_item_stocks (
    branch_id  TEXT NOT NULL,
    item_id    INTEGER NOT NULL,
    store_id   INTEGER NOT NULL DEFAULT 1,
    quantity   REAL NOT NULL DEFAULT 0,
    updated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
    PRIMARY KEY (branch_id, item_id, store_id),
    FOREIGN KEY (item_id) REFERENCES items(id) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_branch_item_stocks_item ON branch_item_stocks (item_id, branch_id);
CREATE TABLE IF NOT EXISTS branch_transfers (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    local_uuid    TEXT,
    from_branch_id TEXT NOT NULL,
    to_branch_id  TEXT NOT NULL,
    from_store_id INTEGER,
    to_store_id   INTEGER,
    status        TEXT NOT NULL DEFAULT 'DRAFT',
    notes         TEXT,
    created_by    INTEGER,
    created_at    TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
    posted_at     TEXT,
    sync_status   TEXT NOT NULL DEFAULT 'pending',
    sync_error    TEXT,
    updated_at    TEXT
);
CREATE TABLE IF NOT EXISTS branch_transfer_lines (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    transfer_id INTEGER NOT NULL,
    item_id     INTEGER NOT NULL,
    batch_id    INTEGER,
    quantity    REAL NOT NULL DEFAULT 0,
    unit_cost   REAL NOT NULL DEFAULT 0,
    created_at  TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (transfer_id) REFERENCES branch_transfers(id) ON DELETE CASCADE,
    FOREIGN KEY (item_id) REFERENCES items(id) ON DELETE RESTRICT
);
)sql";

// A blank branch (stored as blanks or from before the default trigger existed)
// counts as none. The range test lets the back-fill use the branch index
// instead of trimming every row of the large document tables.
const char* const kBlankBranchTest =
    "branch_id IS NULL OR branch_id = '' OR "
    "(branch_id >= ' ' AND branch_id < '!' AND trim(branch_id) = '')";

const QString kBranchSchemaMarkKey = QStringLiteral("branch_schema_mark");

// Raised whenever this step's tables, columns, indexes or triggers change, so
// that the first start of the new version checks them all again.
constexpr int kBranchSchemaRevision = 1;

// What the branch step's schema checks depend on: this step's own
// declarations, the database's declared schema and the file's schema cookie,
// which SQLite moves at every change of the schema by anyone (a table created
// later, an index dropped, an upgrade).
QString branchSchemaMark(const SqlExecutor& db) {
    static const QString declared = [] {
        QCryptographicHash digest(QCryptographicHash::Sha256);
        digest.addData(QByteArray::number(kBranchSchemaRevision));
        digest.addData(QByteArrayView(kBranchTablesSql));
        digest.addData(BranchContextService::branchScopedTables().join(',').toUtf8());
        digest.addData(schemaMark().toUtf8());
        return QString::fromLatin1(digest.result().toHex());
    }();
    return declared + QLatin1Char(':') +
           QString::number(toInt(db.scalar(QStringLiteral("PRAGMA schema_version"))));
}

}  // namespace

BranchContextService& BranchContextService::instance() {
    static BranchContextService service;
    return service;
}

const QStringList& BranchContextService::branchScopedTables() {
    return wexa::branchScopedTables();
}

void BranchContextService::initializeLocalSchema() const {
    prepareLocalSchema();
    refreshCurrentItemQuantities();
}

void BranchContextService::prepareLocalSchema() const {
    const auto binding = usableBinding();
    if (!binding) {
        throw StateError(context_text::kBranchesBeforeProvisioning);
    }
    const DatabaseHandle db = AppDatabase::instance().db();
    const QString homeBranchId = binding->homeBranch.id.trimmed();

    // One transaction for the schema steps: a second start then costs one
    // commit instead of one per statement. The checks of tables, columns,
    // indexes and triggers are left out when the schema is as the last
    // complete run of them left it; the rows and settings are written always.
    bool checked = false;
    const auto steps = [&](Transaction& tx) {
        checked = !tx.tableExists(QStringLiteral("app_config")) ||
                  readConfig(tx, kBranchSchemaMarkKey) != branchSchemaMark(tx);
        if (checked) {
            tx.execute(QString::fromLatin1(kBranchTablesSql));
        }
        // A mirror row is written only when it differs from the binding's
        // branch, so a start with an unchanged binding commits nothing and
        // waits for no disk sync; updated_at is the time of the last change.
        for (const PharmacyBranchBinding& branch : binding->allowedBranches) {
            tx.execute(
                QStringLiteral(
                    "INSERT INTO wexa_local_branches (server_id, branch_key, name, "
                    "is_main, is_active, updated_at) "
                    "VALUES (?, ?, ?, ?, ?, CURRENT_TIMESTAMP) "
                    "ON CONFLICT(server_id) DO UPDATE SET branch_key = excluded.branch_key, "
                    "name = excluded.name, is_main = excluded.is_main, "
                    "is_active = excluded.is_active, updated_at = excluded.updated_at "
                    "WHERE branch_key IS NOT excluded.branch_key OR name IS NOT excluded.name "
                    "OR is_main IS NOT excluded.is_main OR is_active IS NOT excluded.is_active"),
                {branch.id, branch.branchKey, branch.name, branch.isMain ? 1 : 0,
                 branch.isActive ? 1 : 0});
        }
        for (const QString& table : branchScopedTables()) {
            if (!tx.tableExists(table)) {
                continue;
            }
            if (checked) {
                prepareBranchScopedTable(tx, table, homeBranchId);
            } else {
                backfillBlankBranches(tx, table, homeBranchId);
            }
        }

        Json allowedIds = Json::array();
        for (const PharmacyBranchBinding& branch : binding->allowedBranches) {
            allowedIds.push_back(toStd(branch.id));
        }
        writeConfig(tx, QStringLiteral("tenant_id"), binding->tenantKey);
        writeConfig(tx, QStringLiteral("tenant_uuid"), binding->tenantUuid);
        writeConfig(tx, QStringLiteral("tenant_name"), binding->tenantName);
        writeConfig(tx, QStringLiteral("home_branch_id"), homeBranchId);
        writeConfig(tx, QStringLiteral("allowed_branch_ids"), jsonText(allowedIds));

        const QString current = readConfig(tx, kCurrentBranchKey);
        const bool stillAllowed =
            std::any_of(binding->allowedBranches.cbegin(), binding->allowedBranches.cend(),
                        [&](const PharmacyBranchBinding& branch) {
                            return branch.isActive && branch.id == current;
                        });
        if (current.isEmpty() || !stillAllowed) {
            writeConfig(tx, kCurrentBranchKey, homeBranchId);
        }
        _seedLegacyStockIfNeeded(tx, homeBranchId);
        if (!checked) {
            return;
        }
        _installStockMovementTrigger(tx);
        ensureNumberingIndexes(tx);
        // Every writer asks the outbox for the open entry of its row; without
        // this index each ask scans all pending entries.
        if (tx.tableExists(QStringLiteral("sync_queue"))) {
            tx.execute(
                QStringLiteral("CREATE INDEX IF NOT EXISTS idx_sync_queue_table_record ON "
                               "sync_queue (table_name, record_id, id)"));
        }
    };
    // Beside other processes' writes the steps wait their turn as a sale
    // does, within the same bound, instead of failing the start on the first
    // busy answer; a busy try committed nothing, so trying again is harmless.
    retriedWhileBusy([&] { db.transaction(steps); });
    _schemaChecksRun.store(checked);
    if (!checked) {
        return;
    }
    // The branch tables reference items, so the archive guard is rebuilt to
    // cover them from the first start on.
    retriedWhileBusy([&] { ensureItemArchiveGuard(db); });
    // Recorded once every check has passed, with the schema they left.
    retriedWhileBusy([&] {
        db.transaction(
            [](Transaction& tx) { writeConfig(tx, kBranchSchemaMarkKey, branchSchemaMark(tx)); });
    });
}

bool BranchContextService::schemaChecksRun() const {
    return _schemaChecksRun.load();
}

void BranchContextService::refreshCurrentItemQuantities() const {
    retriedWhileBusy([] {
        AppDatabase::instance().db().transaction(
            [](Transaction& tx) { refreshItemQuantityCacheTx(tx, currentBranchIdTx(tx)); });
    });
}

void BranchContextService::prepareBranchScopedTable(const SqlExecutor& db, const QString& table,
                                                    const QString& homeBranchId) const {
    const QString quoted = quoteIdentifier(table);
    if (!_columnExists(db, table, QStringLiteral("branch_id"))) {
        db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN branch_id TEXT").arg(quoted));
    }
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (branch_id)")
                   .arg(quoteIdentifier(QStringLiteral("ix_%1_branch_id").arg(table)), quoted));
    if (_columnExists(db, table, QStringLiteral("id"))) {
        db.execute(
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER INSERT ON %2 FOR EACH ROW "
                           "WHEN NEW.branch_id IS NULL OR trim(NEW.branch_id) = '' "
                           "BEGIN UPDATE %2 SET branch_id = (SELECT value FROM app_config "
                           "WHERE key = 'current_branch_id' LIMIT 1) WHERE id = NEW.id; END")
                .arg(quoteIdentifier(QStringLiteral("trg_%1_branch_default").arg(table)), quoted));
    }
    backfillBlankBranches(db, table, homeBranchId);
}

void BranchContextService::backfillBlankBranches(const SqlExecutor& db, const QString& table,
                                                 const QString& homeBranchId) const {
    db.rawUpdate(QStringLiteral("UPDATE %1 SET branch_id = ? WHERE %2")
                     .arg(quoteIdentifier(table), kBlankBranchTest),
                 {homeBranchId});
}

void BranchContextService::_installStockMovementTrigger(const SqlExecutor& db) const {
    if (!db.tableExists(QStringLiteral("inventory_movements"))) {
        return;
    }
    // A blank branch counts as none, as the default trigger that stamps the
    // movement itself sees it; otherwise the stock would go to a branch "  "
    // while the movement lands in the current one.
    db.execute(QStringLiteral(R"sql(
CREATE TRIGGER IF NOT EXISTS trg_inventory_movements_branch_stock_insert
AFTER INSERT ON inventory_movements FOR EACH ROW
BEGIN
    INSERT INTO branch_item_stocks (branch_id, item_id, store_id, quantity, updated_at)
    VALUES (
        COALESCE(NULLIF(trim(NEW.branch_id), ''),
                 (SELECT value FROM app_config WHERE key = 'current_branch_id' LIMIT 1)),
        NEW.item_id,
        CASE WHEN COALESCE(NEW.store_id, 0) > 0 THEN NEW.store_id ELSE 1 END,
        CASE
            WHEN upper(COALESCE(NEW.movement_type, '')) IN
                 ('OUT', 'SALE_OUT', 'PURCHASE_RETURN_OUT', 'TRANSFER_OUT')
                THEN -abs(COALESCE(NEW.quantity, 0))
            WHEN upper(COALESCE(NEW.movement_type, '')) IN
                 ('IN', 'PURCHASE_IN', 'SALES_RETURN_IN', 'TRANSFER_IN')
                THEN abs(COALESCE(NEW.quantity, 0))
            ELSE COALESCE(NEW.quantity, 0)
        END,
        CURRENT_TIMESTAMP)
    ON CONFLICT (branch_id, item_id, store_id) DO UPDATE
        SET quantity = quantity + excluded.quantity, updated_at = CURRENT_TIMESTAMP;
END
)sql"));
}

void BranchContextService::_seedLegacyStockIfNeeded(const SqlExecutor& db,
                                                    const QString& homeBranchId) const {
    if (!db.tableExists(QStringLiteral("items")) ||
        !db.scalar(QStringLiteral("SELECT 1 FROM branch_item_stocks LIMIT 1")).isNull()) {
        return;
    }
    db.execute(
        QStringLiteral("INSERT OR IGNORE INTO branch_item_stocks (branch_id, item_id, store_id, "
                       "quantity, updated_at) SELECT ?, id, CASE WHEN COALESCE(store_id, 0) > 0 "
                       "THEN store_id ELSE 1 END, quantity, CURRENT_TIMESTAMP FROM items "
                       "WHERE abs(COALESCE(quantity, 0)) > " WEXA_SQL_STOCK_TOLERANCE),
        {homeBranchId});
}

void BranchContextService::_refreshItemQuantityCache(const QString& branchId) const {
    AppDatabase::instance().db().transaction(
        [&](Transaction& tx) { refreshItemQuantityCacheTx(tx, branchId); });
}

// Only items whose figure differs are written: an update of a synced item
// marks it pending, and a start or a switch changes no stock. Each item's sum
// is read through ix_branch_item_stocks_item (item, branch), in item order, so
// nothing is gathered into a temporary table first.
void BranchContextService::refreshItemQuantityCacheTx(Transaction& tx, const QString& branchId) {
    if (!tx.tableExists(QStringLiteral("items")) ||
        !tx.tableExists(QStringLiteral("branch_item_stocks"))) {
        return;
    }
    tx.rawUpdate(QStringLiteral("UPDATE items SET quantity = COALESCE((SELECT SUM(b.quantity) "
                                "FROM branch_item_stocks b WHERE b.item_id = items.id AND "
                                "b.branch_id = ?1), 0) WHERE quantity IS NOT COALESCE((SELECT "
                                "SUM(b.quantity) FROM branch_item_stocks b WHERE b.item_id = "
                                "items.id AND b.branch_id = ?1), 0)"),
                 {branchId});
}

QString BranchContextService::currentBranchId() const {
    const QString stored = _readConfig(kCurrentBranchKey);
    if (!stored.isEmpty()) {
        return stored;
    }
    const QString home = heldHomeBranchId();
    if (home.isEmpty()) {
        throw StateError(context_text::kNoActiveBranch);
    }
    _writeConfig(kCurrentBranchKey, home);
    _refreshItemQuantityCache(home);
    return home;
}

QString BranchContextService::currentBranchIdTx(Transaction& tx) {
    const QString stored = readConfig(tx, kCurrentBranchKey);
    if (!stored.isEmpty()) {
        return stored;
    }
    const QString home = heldHomeBranchId();
    if (home.isEmpty()) {
        throw StateError(context_text::kNoActiveBranch);
    }
    return home;
}

void BranchContextService::requireSessionUser(qint64 userId) const {
    const auto user = AuthService::instance().currentUser();
    if (!user) {
        throw UserError(access_text::kSignInRequired);
    }
    if (user->id != userId) {
        throw UserError(access_text::kActorMismatch);
    }
}

void BranchContextService::setCurrentBranch(const QString& branchId, qint64 userId) const {
    const QString wanted = branchId.trimmed();
    if (wanted.isEmpty()) {
        throw ArgumentError(context_text::kBranchIdRequired);
    }
    const QList<PharmacyBranchBinding> branches = branchesForUser(userId);
    const bool allowed =
        std::any_of(branches.cbegin(), branches.cend(), [&](const PharmacyBranchBinding& branch) {
            return branch.isActive && branch.id == wanted;
        });
    if (!allowed) {
        throw StateError(context_text::kBranchNotAllowed);
    }
    _writeConfig(kCurrentBranchKey, wanted);
    _refreshItemQuantityCache(wanted);
}

QList<PharmacyBranchBinding> BranchContextService::branchesForUser(qint64 userId) const {
    requireSessionUser(userId);
    const QStringList scoped = userBranchIds(userId);
    const QList<PharmacyBranchBinding> device = deviceAllowedBranches();
    if (!scoped.isEmpty()) {
        QList<PharmacyBranchBinding> mine;
        for (const PharmacyBranchBinding& branch : device) {
            if (scoped.contains(branch.id)) {
                mine.append(branch);
            }
        }
        return mine;
    }
    const QString role =
        toText(AppDatabase::instance().db().scalar(
                   QStringLiteral("SELECT role FROM users WHERE id = ? LIMIT 1"), {userId}))
            .trimmed()
            .toLower();
    if (role == QLatin1String("client_admin") || role == QLatin1String("manager") ||
        role == QLatin1String("admin")) {
        return device;
    }
    const auto binding = InstallationBindingService::instance().binding();
    if (binding &&
        std::any_of(device.cbegin(), device.cend(), [&](const PharmacyBranchBinding& branch) {
            return branch.id == binding->homeBranch.id;
        })) {
        return {binding->homeBranch};
    }
    if (device.isEmpty()) {
        return {};
    }
    return {device.first()};
}

QList<PharmacyBranchBinding> BranchContextService::deviceAllowedBranches() const {
    const auto binding = InstallationBindingService::instance().binding();
    QList<PharmacyBranchBinding> active;
    if (binding) {
        for (const PharmacyBranchBinding& branch : binding->allowedBranches) {
            if (branch.isActive) {
                active.append(branch);
            }
        }
    }
    return active;
}

QStringList BranchContextService::userBranchIds(qint64 userId) const {
    QStringList ids;
    const Rows rows = AppDatabase::instance().rawQuery(
        QStringLiteral("SELECT branch_id FROM user_branch_scopes WHERE user_id = ? "
                       "ORDER BY branch_id"),
        {userId});
    for (const Row& row : rows) {
        const QString id = toText(row.value(QStringLiteral("branch_id"))).trimmed();
        if (!id.isEmpty()) {
            ids.append(id);
        }
    }
    return ids;
}

bool BranchContextService::_columnExists(const SqlExecutor& db, const QString& table,
                                         const QString& column) {
    return db.columnsOf(table).contains(column);
}

QString BranchContextService::_readConfig(const QString& key) const {
    return readConfig(AppDatabase::instance().db(), key);
}

void BranchContextService::_writeConfig(const QString& key, const QString& value) const {
    writeConfig(AppDatabase::instance().db(), key, value);
}

}  // namespace wexa
