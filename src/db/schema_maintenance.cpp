#include "db/schema_maintenance.h"
#include "db/schema_upgrade.h"

#include "db/sql_executor.h"
#include "db/startup_steps.h"
#include "support/errors.h"
#include "support/identifiers.h"
#include "support/logging.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QHash>

#include <algorithm>
#include <exception>

namespace wexa {

namespace {

// Scoped listings, parent lookups of document lines, reference lookups and the
// outbox scans. Created only when missing, so a second start costs nothing.
const IndexDeclaration kPerformanceIndexes[] = {
    {"idx_sales_scope_date", "sales_invoices", "company_id, fiscal_year_id, date, id"},
    {"idx_sales_customer_date", "sales_invoices", "customer_id, date, id"},
    {"idx_sales_number_scope", "sales_invoices", "company_id, fiscal_year_id, invoice_number"},
    {"idx_sales_items_parent", "sales_invoice_items", "sales_invoice_id, id"},
    {"idx_purchase_scope_date", "purchase_invoices", "company_id, fiscal_year_id, date, id"},
    {"idx_purchase_supplier_date", "purchase_invoices", "supplier_id, date, id"},
    {"idx_purchase_number_scope", "purchase_invoices",
     "company_id, fiscal_year_id, invoice_number"},
    {"idx_purchase_items_parent", "purchase_invoice_items", "purchase_invoice_id, id"},
    {"idx_sales_returns_scope_date", "sales_returns", "company_id, fiscal_year_id, date, id"},
    {"idx_sales_returns_customer", "sales_returns", "customer_id, date, id"},
    {"idx_sales_return_items_parent", "sales_return_items", "sales_return_id, id"},
    {"idx_purchase_returns_scope_date", "purchase_returns", "company_id, fiscal_year_id, date, id"},
    {"idx_purchase_returns_supplier", "purchase_returns", "supplier_id, date, id"},
    {"idx_purchase_return_items_parent", "purchase_return_items", "purchase_return_id, id"},
    {"idx_journal_entries_scope_date", "journal_entries", "company_id, fiscal_year_id, date, id"},
    {"idx_journal_entries_reference", "journal_entries", "reference_type, reference_id, is_posted"},
    {"idx_journal_lines_entry", "journal_lines", "journal_entry_id, id"},
    {"idx_journal_lines_account_scope", "journal_lines",
     "account_id, company_id, fiscal_year_id, id"},
    {"idx_payments_scope_date", "payments", "company_id, fiscal_year_id, date, id"},
    {"idx_payments_reference", "payments", "reference_type, reference_id, id"},
    {"idx_inventory_scope_item_date", "inventory_movements",
     "company_id, fiscal_year_id, item_id, date, id"},
    {"idx_inventory_reference", "inventory_movements", "reference_type, reference_id, id"},
    {"idx_vouchers_scope_date", "vouchers", "company_id, fiscal_year_id, date, id"},
    {"idx_vouchers_entity", "vouchers", "entity_type, entity_id, date, id"},
    {"idx_expenses_scope_date", "expense_vouchers", "company_id, fiscal_year_id, date, id"},
    {"idx_customers_company_name", "customers", "company_id, name, id"},
    {"idx_suppliers_company_name", "suppliers", "company_id, name, id"},
    {"idx_items_company_name", "items", "company_id, name, id"},
    // The item lists' order: the first names are read without sorting the catalogue.
    {"idx_items_name_nocase", "items", "name COLLATE NOCASE, id"},
    // A scanned barcode is looked up exactly before anything else.
    {"idx_items_barcode", "items", "barcode"},
    {"idx_sync_queue_status_id", "sync_queue", "status, id"},
    {"idx_sync_queue_synced_at", "sync_queue", "status, synced_at"},
};

// Each document number is the highest of its scope plus one: an index of the
// scope's equalities followed by the number answers that with one search. The
// branch column is added by the branch step of the start-up, so these wait for
// it (the repository's numbered tables number by branch, the returns do not).
const IndexDeclaration kNumberingIndexes[] = {
    {"idx_sales_number_branch", "sales_invoices",
     "branch_id, company_id, fiscal_year_id, invoice_number"},
    {"idx_purchase_number_branch", "purchase_invoices",
     "branch_id, company_id, fiscal_year_id, invoice_number"},
    {"idx_sales_returns_number", "sales_returns", "company_id, fiscal_year_id, return_number"},
    {"idx_purchase_returns_number", "purchase_returns",
     "company_id, fiscal_year_id, return_number"},
    {"idx_vouchers_number_type", "vouchers",
     "branch_id, voucher_type, company_id, fiscal_year_id, voucher_number"},
    {"idx_vouchers_number_branch", "vouchers",
     "branch_id, company_id, fiscal_year_id, voucher_number"},
    {"idx_expenses_number_branch", "expense_vouchers",
     "branch_id, company_id, fiscal_year_id, voucher_number"},
    {"idx_assets_number_branch", "assets", "branch_id, company_id, fiscal_year_id, asset_number"},
    {"idx_assets_number", "assets", "asset_number"},
};

// The template's rows that a new tenant must not inherit, children before parents.
constexpr const char* kTemplateTablesToEmpty[] = {
    "sync_queue",
    "customer_notifications",
    "customer_payment_confirmations",
    "sales_invoice_items",
    "sales_invoices",
    "sales_return_items",
    "sales_returns",
    "purchase_invoice_items",
    "purchase_invoices",
    "purchase_return_items",
    "purchase_returns",
    "voucher_audit_log",
    "vouchers",
    "payments",
    "expense_vouchers",
    "inventory_movements",
    "journal_lines",
    "journal_entries",
    "customers",
    "suppliers",
    "items",
    "employees",
    "assets",
    "partners",
    "partner_transactions",
    "users",
    "app_settings",
    "fiscal_years",
    "companies",
    "company_groups",
};

const QString kItemsTable = QStringLiteral("items");
const QString kItemArchiveGuard = QStringLiteral("trg_wexa_items_archive_on_delete");
const QString kTemplateClearedKey = QStringLiteral("tenant_template_cleared_at");

// The steps below may meet an older database that lacks a table or a column,
// and that must not stop the start-up: such a failure is logged with what was
// skipped. A full or failing disk is rethrown, because the start-up would only
// meet it again at the first sale; so is a closed database (StateError).
void skipUnlessStorageFailure(const QString& what, const DbError& error) {
    if (error.isStorageFailure()) {
        throw error;
    }
    // SQLite's message already names the statement.
    qCWarning(lcDb).noquote() << "Database start-up: skipped" << what << "- SQLite error"
                              << error.code() << error.message();
}

void runTolerating(const SqlExecutor& db, const QString& sql) {
    try {
        db.execute(sql);
    } catch (const DbError& error) {
        skipUnlessStorageFailure(QStringLiteral("a statement"), error);
    }
}

// Housekeeping (purging old outbox rows, a checkpoint, the planner's
// statistics) only tidies: it never fails the start-up, not even on a full
// or failing disk, so the pharmacy can still open and read its books. The
// failure is logged, and the first save meets it with its own message.
void runHousekeeping(const SqlExecutor& db, const QString& sql) {
    try {
        db.execute(sql);
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "Database start-up: housekeeping skipped - SQLite error"
                                  << error.code() << error.what();
    }
}

QHash<QString, QString> storedTriggers(const SqlExecutor& db) {
    QHash<QString, QString> triggers;
    const Rows rows =
        db.rawQuery(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='trigger'"));
    for (const Row& row : rows) {
        triggers.insert(toText(row.value(QStringLiteral("name"))),
                        toText(row.value(QStringLiteral("sql"))));
    }
    return triggers;
}

// Drops the trigger and creates it from `sql`. A trigger whose stored text is
// already `sql` is left as it is: rewriting it would only change the schema
// (one synchronous commit per statement) for the same result on every start.
void replaceTrigger(const SqlExecutor& db, const QHash<QString, QString>& stored,
                    const QString& name, const QString& sql) {
    const auto found = stored.constFind(name);
    if (found != stored.constEnd() && found->simplified() == sql.simplified()) {
        return;
    }
    db.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoteIdentifier(name)));
    db.execute(sql);
}

// The trigger sets only the bookkeeping columns the table has: a trigger body
// naming a missing column would make every update of the table fail.
QString syncDirtyTriggerSql(const QString& table, const QStringList& columns) {
    QStringList assignments{QStringLiteral("sync_status = 'pending'")};
    if (columns.contains(QStringLiteral("sync_error"))) {
        assignments.append(QStringLiteral("sync_error = NULL"));
    }
    if (columns.contains(QStringLiteral("updated_at"))) {
        assignments.append(QStringLiteral("updated_at = CURRENT_TIMESTAMP"));
    }
    return QStringLiteral(
               "CREATE TRIGGER %1 AFTER UPDATE ON %2 FOR EACH ROW "
               "WHEN COALESCE(NEW.sync_status, 'pending') = COALESCE(OLD.sync_status, 'pending') "
               "AND COALESCE(OLD.sync_status, 'pending') IN ('synced', 'error') "
               "BEGIN UPDATE %2 SET %3 WHERE id = NEW.id; END")
        .arg(quoteIdentifier(QStringLiteral("trg_%1_sync_dirty").arg(table)),
             quoteIdentifier(table), assignments.join(QStringLiteral(", ")));
}

struct ItemReference {
    QString table;
    QString column;
};

// Every declared foreign key of another table that points at items.id.
QList<ItemReference> itemReferences(const SqlExecutor& db) {
    QList<ItemReference> references;
    const Rows tables = db.rawQuery(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                       "'sqlite_%' ORDER BY name"));
    for (const Row& tableRow : tables) {
        const QString table = toText(tableRow.value(QStringLiteral("name")));
        if (table.trimmed().isEmpty() ||
            table.trimmed().compare(kItemsTable, Qt::CaseInsensitive) == 0) {
            continue;
        }
        Rows keys;
        try {
            keys = db.rawQuery(QStringLiteral("SELECT * FROM pragma_foreign_key_list(?)"), {table});
        } catch (const DbError& error) {
            skipUnlessStorageFailure(QStringLiteral("foreign keys of ") + table, error);
            continue;
        }
        for (const Row& key : keys) {
            const QString target = toText(key.value(QStringLiteral("table"))).trimmed();
            const QString from = toText(key.value(QStringLiteral("from")));
            const QString to = toText(key.value(QStringLiteral("to"))).trimmed();
            if (target.toLower() == kItemsTable && !from.trimmed().isEmpty() &&
                (to.isEmpty() || to == QLatin1String("id"))) {
                references.append({table, from});
            }
        }
    }
    return references;
}

QString itemArchiveGuardSql(const QList<ItemReference>& references,
                            const QStringList& itemColumns) {
    QStringList tests;
    for (const ItemReference& reference : references) {
        tests.append(QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 = OLD.id LIMIT 1)")
                         .arg(quoteIdentifier(reference.table, NameSource::Schema),
                              quoteIdentifier(reference.column, NameSource::Schema)));
    }
    QStringList assignments{QStringLiteral("is_active = 0")};
    if (itemColumns.contains(QStringLiteral("sync_status"))) {
        assignments.append(QStringLiteral("sync_status = 'pending'"));
    }
    if (itemColumns.contains(QStringLiteral("sync_error"))) {
        assignments.append(QStringLiteral("sync_error = NULL"));
    }
    if (itemColumns.contains(QStringLiteral("updated_at"))) {
        assignments.append(QStringLiteral("updated_at = CURRENT_TIMESTAMP"));
    }
    return QStringLiteral(
               "CREATE TRIGGER %1 BEFORE DELETE ON %2 FOR EACH ROW WHEN %3 "
               "BEGIN UPDATE %2 SET %4 WHERE id = OLD.id; SELECT RAISE(IGNORE); END")
        .arg(quoteIdentifier(kItemArchiveGuard), quoteIdentifier(kItemsTable),
             tests.join(QStringLiteral(" OR ")), assignments.join(QStringLiteral(", ")));
}

void deleteTemplateRows(const SqlExecutor& db) {
    const bool hasSequence = db.tableExists(QStringLiteral("sqlite_sequence"));
    for (const char* name : kTemplateTablesToEmpty) {
        const QString table = QString::fromLatin1(name);
        if (!db.tableExists(table)) {
            continue;
        }
        db.execute(QStringLiteral("DELETE FROM %1").arg(quoteIdentifier(table)));
        if (hasSequence) {
            db.execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {table});
        }
    }
    // Emptying the notifications marked their invoices for a check; the
    // invoices are gone with them.
    if (db.tableExists(kNotificationChecksTable)) {
        db.execute(QStringLiteral("DELETE FROM %1").arg(kNotificationChecksTable));
    }
    db.execute(QStringLiteral("INSERT OR REPLACE INTO app_config (key, value) VALUES (?, ?)"),
               {kTemplateClearedKey, nowStamp()});
}

}  // namespace

void ensureSyncDirtyTriggers(const SqlExecutor& db) {
    const QHash<QString, QString> stored = storedTriggers(db);
    for (const QString& table : synchronisedTables()) {
        const QStringList columns = db.columnsOf(table);
        if (!columns.contains(QStringLiteral("id")) ||
            !columns.contains(QStringLiteral("sync_status"))) {
            continue;
        }
        runTolerating(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (sync_status, id)")
                              .arg(quoteIdentifier(QStringLiteral("idx_%1_sync_status").arg(table)),
                                   quoteIdentifier(table)));
        try {
            replaceTrigger(db, stored, QStringLiteral("trg_%1_sync_dirty").arg(table),
                           syncDirtyTriggerSql(table, columns));
        } catch (const DbError& error) {
            skipUnlessStorageFailure(QStringLiteral("change trigger of ") + table, error);
        }
    }
}

void ensureNumberingIndexes(const SqlExecutor& db) {
    for (const IndexDeclaration& index : kNumberingIndexes) {
        const QStringList columns = index.columns.split(QStringLiteral(", "));
        if (db.tableExists(index.table) &&
            std::all_of(columns.begin(), columns.end(), [&](const QString& column) {
                return columnExists(db, index.table, column);
            })) {
            runTolerating(db, createIndexSql(index));
        }
    }
}

void ensurePerformanceIndexes(const DatabaseHandle& db) {
    for (const IndexDeclaration& index : kPerformanceIndexes) {
        runTolerating(db, createIndexSql(index));
    }
    ensureNumberingIndexes(db);
    runHousekeeping(db, QStringLiteral("PRAGMA optimize"));
}

namespace {

// What the item search looks in, one text per item: its name, barcode and
// category and the generic name and active ingredient of its medicine cards,
// one per line. A term found in any of them is found in this text, so the
// trigram index over it gives every item a substring search can match (and a
// few more, which the search's own conditions then drop).
const QString kItemSearchBody = QStringLiteral(
    "COALESCE(i.name,'') || char(10) || COALESCE(i.barcode,'') || char(10) || "
    "COALESCE(i.category,'') || char(10) || COALESCE((SELECT group_concat("
    "COALESCE(p.generic_name,'') || char(10) || COALESCE(p.active_ingredient,''), char(10)) "
    "FROM pharmacy_drug_profiles p WHERE p.item_id=i.id),'')");

QString refreshItemSearchSql(const QString& itemId) {
    return QStringLiteral(
               "DELETE FROM item_search WHERE rowid=%1; "
               "INSERT INTO item_search(rowid, body) SELECT i.id, %2 FROM items i "
               "WHERE i.id=%1;")
        .arg(itemId, kItemSearchBody);
}

// The columns of `items` the search text is made of (with its key): an update
// of any other column (the stock and price a sale or a posting writes) leaves
// the index alone instead of writing the item's text again.
const QString kItemSearchColumns = QStringLiteral("id, name, barcode, category");

struct ItemSearchTrigger {
    QString name;
    QString event;
    QString body;
};

QList<ItemSearchTrigger> itemSearchTriggers() {
    return {
        {QStringLiteral("trg_item_search_insert"), QStringLiteral("AFTER INSERT ON items"),
         refreshItemSearchSql(QStringLiteral("NEW.id"))},
        {QStringLiteral("trg_item_search_update"),
         QStringLiteral("AFTER UPDATE OF %1 ON items").arg(kItemSearchColumns),
         QStringLiteral("DELETE FROM item_search WHERE rowid=OLD.id; ") +
             refreshItemSearchSql(QStringLiteral("NEW.id"))},
        {QStringLiteral("trg_item_search_delete"), QStringLiteral("AFTER DELETE ON items"),
         QStringLiteral("DELETE FROM item_search WHERE rowid=OLD.id;")},
        {QStringLiteral("trg_item_search_card_insert"),
         QStringLiteral("AFTER INSERT ON pharmacy_drug_profiles"),
         refreshItemSearchSql(QStringLiteral("NEW.item_id"))},
        {QStringLiteral("trg_item_search_card_update"),
         QStringLiteral("AFTER UPDATE ON pharmacy_drug_profiles"),
         refreshItemSearchSql(QStringLiteral("OLD.item_id")) +
             refreshItemSearchSql(QStringLiteral("NEW.item_id"))},
        {QStringLiteral("trg_item_search_card_delete"),
         QStringLiteral("AFTER DELETE ON pharmacy_drug_profiles"),
         refreshItemSearchSql(QStringLiteral("OLD.item_id"))},
    };
}

QString triggerSql(const ItemSearchTrigger& trigger) {
    return QStringLiteral("CREATE TRIGGER %1 %2 BEGIN %3 END")
        .arg(trigger.name, trigger.event, trigger.body);
}

}  // namespace

void ensureItemSearchIndex(const DatabaseHandle& db) {
    // The table, its triggers and its filling are one transaction: a start
    // that stops half-way leaves no index that misses items.
    db.transaction([&](Transaction& tx) {
        if (tx.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name='item_search'"))
                .isNull()) {
            tx.execute(QStringLiteral(
                "CREATE VIRTUAL TABLE item_search USING fts5(body, tokenize='trigram')"));
            for (const ItemSearchTrigger& trigger : itemSearchTriggers()) {
                tx.execute(triggerSql(trigger));
            }
            tx.execute(QStringLiteral("INSERT INTO item_search(rowid, body) SELECT i.id, ") +
                       kItemSearchBody + QStringLiteral(" FROM items i"));
            return;
        }
        // A database started by an earlier version keeps its index, whose
        // texts are the same, and gets the triggers of this one.
        const QHash<QString, QString> stored = storedTriggers(tx);
        for (const ItemSearchTrigger& trigger : itemSearchTriggers()) {
            replaceTrigger(tx, stored, trigger.name, triggerSql(trigger));
        }
    });
}

void emptyTemplateTables(const DatabaseHandle& db) {
    // Foreign keys are off so that rows the kept tables point at can go; the
    // whole emptying is one transaction, so a stop leaves the copy as it was
    // and the next start (the fresh-copy marker is still there) begins again.
    db.transactionWithoutForeignKeys([](Transaction& tx) {
        // Should a template ever carry the item guard, it would archive
        // referenced items instead of emptying them; it is rebuilt later
        // in the same start.
        tx.execute(
            QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoteIdentifier(kItemArchiveGuard)));
        deleteTemplateRows(tx);
    });
}

void runLightHousekeeping(const DatabaseHandle& db) {
    runHousekeeping(db,
                    QStringLiteral("DELETE FROM sync_queue WHERE status = 'synced' AND synced_at "
                                   "IS NOT NULL AND datetime(synced_at) < datetime('now', "
                                   "'-30 days')"));
    runHousekeeping(db, QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
}

namespace {

const QString kSchemaMarkKey = QStringLiteral("local_schema_mark");

}  // namespace

QString schemaMark() {
    static const QString mark = [] {
        QCryptographicHash digest(QCryptographicHash::Sha256);
        const auto add = [&](const QString& text) {
            digest.addData(text.toUtf8());
            digest.addData(QByteArrayView("\n"));
        };
        const SchemaDeclarations& declared = declaredSchema();
        for (const NewTable& table : declared.tables) {
            add(table.name);
            for (const ColumnDeclaration& column : table.columns) {
                add(column.name + ' ' + column.declaration);
            }
            for (const QString& constraint : table.constraints) {
                add(constraint);
            }
        }
        for (const TableColumns& added : declared.addedColumns) {
            add(added.table);
            for (const ColumnDeclaration& column : added.columns) {
                add(column.name + ' ' + column.declaration);
            }
        }
        for (const IndexDeclaration& index : declared.indexes) {
            add(createIndexSql(index));
        }
        for (const IndexDeclaration& index : kPerformanceIndexes) {
            add(createIndexSql(index));
        }
        for (const IndexDeclaration& index : kNumberingIndexes) {
            add(createIndexSql(index));
        }
        return QString::number(kSchemaStepsVersion) + QLatin1Char(':') +
               QString::fromLatin1(digest.result().toHex().left(16));
    }();
    return mark;
}

bool schemaMarkIsCurrent(const DatabaseHandle& db) {
    if (!db.tableExists(QStringLiteral("app_config"))) {
        return false;
    }
    return toText(db.scalar(QStringLiteral("SELECT value FROM app_config WHERE key = ?"),
                            {kSchemaMarkKey})) == schemaMark();
}

void recordSchemaMark(const DatabaseHandle& db) {
    if (!db.tableExists(QStringLiteral("app_config"))) {
        return;
    }
    db.execute(QStringLiteral("INSERT OR REPLACE INTO app_config (key, value) VALUES (?, ?)"),
               {kSchemaMarkKey, schemaMark()});
}

void clearSchemaMarkTx(Transaction& tx) {
    if (tx.tableExists(QStringLiteral("app_config"))) {
        tx.execute(QStringLiteral("DELETE FROM app_config WHERE key = ?"), {kSchemaMarkKey});
    }
}

void ensureItemArchiveGuard(const DatabaseHandle& db) {
    // The look at the stored trigger and its replacement are one write
    // transaction: another copy of the application starting at the same
    // moment waits for it, then finds the guard in place, instead of both
    // dropping it and the second failing to create it.
    db.transaction([](Transaction& tx) {
        const QStringList itemColumns = tx.columnsOf(kItemsTable);
        if (!itemColumns.contains(QStringLiteral("id")) ||
            !itemColumns.contains(QStringLiteral("is_active"))) {
            return;
        }
        const QList<ItemReference> references = itemReferences(tx);
        if (references.isEmpty()) {
            tx.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1")
                           .arg(quoteIdentifier(kItemArchiveGuard)));
            return;
        }
        replaceTrigger(tx, storedTriggers(tx), kItemArchiveGuard,
                       itemArchiveGuardSql(references, itemColumns));
    });
}

}  // namespace wexa
