/*
 * Brings a local SQLite database up to the declared schema and fills in data that older forms of
 * its tables left out. Tables, columns and indexes stand in static lists; small routines turn them
 * into statements that change nothing where the object already exists, so the sequence can run at
 * every start. ensureOnlineOfflineSchema fixes the order: a table before its missing columns,
 * those columns before the back-fills and indexes that need them, the sync triggers last. The
 * back-fills keep their pending work in the database itself, in partial indexes and in a table
 * filled by triggers. declaredSchema gathers declarations from the lists without touching a
 * database.
 */
#include "db/schema_upgrade.h"

#include "db/db_texts.h"
#include "db/schema_maintenance.h"
#include "db/sql_executor.h"
#include "db/startup_steps.h"
#include "support/identifiers.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <algorithm>

namespace wexa {

namespace {

// Builds a column declaration whose default is the given text. The text goes between the quotes
// unescaped, so it must not contain a single quote, which would end the SQL literal early.
QString textDefault(const QString& text) {
    return QStringLiteral("TEXT NOT NULL DEFAULT '%1'").arg(text);
}

// The declarations of the named columns of a table, in the order named.
ColumnDeclarations pick(const NewTable& table, const QStringList& names) {
    ColumnDeclarations picked;
    // A name that the table does not declare adds nothing and raises no error, and the match is
    // case-sensitive. After renaming a column in a table, rename it in the pick() lists too, or
    // older databases silently stop receiving it.
    for (const QString& name : names) {
        for (const ColumnDeclaration& column : table.columns) {
            if (column.name == name) {
                picked.append(column);
            }
        }
    }
    return picked;
}

// The columns a synchronised table ends with when it is created: its stamps
// and the sync columns.
ColumnDeclarations withSyncColumns(ColumnDeclarations columns) {
    // These follow the table's own columns. The CURRENT_TIMESTAMP default of created_at is
    // accepted in CREATE TABLE but not in ADD COLUMN, so a list meant for an existing table must
    // replace or leave out that column, as drugProfileColumns() and batchColumns() do.
    columns += ColumnDeclarations{
        {"created_at", "TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP"},
        {"updated_at", "TEXT"},
        {"local_uuid", "TEXT"},
        {"server_id", "TEXT"},
        {"sync_status", "TEXT NOT NULL DEFAULT 'pending'"},
        {"sync_error", "TEXT"},
    };
    return columns;
}

// --- Tables created when missing ------------------------------------------

const NewTable& appConfigTable() {
    static const NewTable table{"app_config", {{"key", "TEXT PRIMARY KEY"}, {"value", "TEXT"}}};
    return table;
}

// A row inserted with just a table name, an operation and a payload starts as 'pending' with 0
// attempts and no synced_at. AUTOINCREMENT keeps the id of a deleted row from being handed out
// again.
const NewTable& syncQueueTable() {
    static const NewTable table{"sync_queue",
                                {
                                    {"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
                                    {"table_name", "TEXT NOT NULL"},
                                    {"record_id", "INTEGER"},
                                    {"operation", "TEXT NOT NULL"},
                                    {"payload_json", "TEXT NOT NULL"},
                                    {"status", "TEXT NOT NULL DEFAULT 'pending'"},
                                    {"error", "TEXT"},
                                    {"attempts", "INTEGER NOT NULL DEFAULT 0"},
                                    {"created_at", "TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP"},
                                    {"synced_at", "TEXT"},
                                }};
    return table;
}

// One row per pair of server_id and revision: revisions 1 and 2 of the same server_id can both be
// stored, a second revision 1 is refused by the unique index. table_name is not part of that key,
// and a row inserted without a revision counts as revision 0.
const NewTable& syncInboxTable() {
    // The values stand in the order name, columns, constraints, indexes. The empty braces are the
    // constraints; they have to stay so that the index list lands in its own place.
    static const NewTable table{
        "sync_inbox",
        {
            {"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
            {"server_id", "TEXT NOT NULL"},
            {"table_name", "TEXT NOT NULL"},
            {"local_uuid", "TEXT NOT NULL"},
            {"revision", "INTEGER NOT NULL DEFAULT 0"},
            {"payload_json", "TEXT NOT NULL"},
            {"operation", "TEXT NOT NULL DEFAULT 'upsert'"},
            {"status", "TEXT NOT NULL DEFAULT 'pending'"},
            {"error", "TEXT"},
            {"received_at", "TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP"},
            {"applied_at", "TEXT"},
        },
        {},
        {{"ux_sync_inbox_record_revision", "sync_inbox", "server_id, revision", true}}};
    return table;
}

// Its two indexes are created only after the later columns have been added
// (see customerNotificationIndexes): an older table lacks some of them.
const NewTable& customerNotificationsTable() {
    static const NewTable table{"customer_notifications",
                                {
                                    {"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
                                    {"customer_id", "INTEGER NOT NULL"},
                                    {"company_id", "INTEGER"},
                                    {"fiscal_year_id", "INTEGER"},
                                    {"notification_type", "TEXT NOT NULL"},
                                    {"title", "TEXT NOT NULL"},
                                    {"message", "TEXT"},
                                    {"reference_type", "TEXT"},
                                    {"reference_id", "INTEGER"},
                                    {"amount", "REAL DEFAULT 0"},
                                    {"is_read", "INTEGER NOT NULL DEFAULT 0"},
                                    {"read_at", "TEXT"},
                                    {"created_at", "TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP"},
                                    {"updated_at", "TEXT"},
                                    {"sync_status", "TEXT NOT NULL DEFAULT 'pending'"},
                                    {"sync_error", "TEXT"},
                                }};
    return table;
}

// paymentAndCustomerColumns() picks declarations from here by name for older tables. customer_id,
// amount and transfer_date are not among the names picked: they are NOT NULL without a default,
// which ADD COLUMN refuses, so a table that already exists must have them.
const NewTable& customerPaymentConfirmationsTable() {
    static const NewTable table{"customer_payment_confirmations",
                                {
                                    {"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
                                    {"customer_id", "INTEGER NOT NULL"},
                                    {"company_id", "INTEGER"},
                                    {"fiscal_year_id", "INTEGER"},
                                    {"amount", "REAL NOT NULL"},
                                    {"transfer_date", "TEXT NOT NULL"},
                                    {"payment_channel", "TEXT NOT NULL DEFAULT 'bank_transfer'"},
                                    {"target_account_id", "INTEGER"},
                                    {"reference_no", "TEXT"},
                                    {"notice_file_path", "TEXT"},
                                    {"notice_file_url", "TEXT"},
                                    {"note", "TEXT"},
                                    {"status", "TEXT NOT NULL DEFAULT 'pending'"},
                                    {"reviewed_by", "INTEGER"},
                                    {"reviewed_at", "TEXT"},
                                    {"approved_voucher_id", "INTEGER"},
                                    {"rejection_reason", "TEXT"},
                                    {"sync_status", "TEXT NOT NULL DEFAULT 'pending'"},
                                    {"sync_error", "TEXT"},
                                    {"created_at", "TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP"},
                                    {"updated_at", "TEXT"},
                                }};
    return table;
}

// Outbox, inbox and customer tables.
const QList<NewTable>& outboxAndCustomerTables() {
    static const QList<NewTable> tables{appConfigTable(), syncQueueTable(), syncInboxTable(),
                                        customerNotificationsTable(),
                                        customerPaymentConfirmationsTable()};
    return tables;
}

// SQLite does not look up the target of a REFERENCES clause while it creates a table, so accounts
// need not exist at this point. The link is checked when rows are written, provided foreign keys
// are switched on for the connection.
const QList<NewTable>& ownerTables() {
    static const QList<NewTable> tables{
        {"partners",
         {
             {"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
             {"name", "TEXT NOT NULL"},
             {"phone", "TEXT"},
             {"national_id", "TEXT"},
             {"ownership_percent", "REAL NOT NULL DEFAULT 0"},
             {"capital_account_id", "INTEGER"},
             {"withdrawal_account_id", "INTEGER"},
             {"notes", "TEXT"},
             {"is_active", "INTEGER NOT NULL DEFAULT 1"},
             {"company_id", "INTEGER NOT NULL"},
             {"created_at", "TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP"},
             {"updated_at", "TEXT"},
         },
         {"FOREIGN KEY (capital_account_id) REFERENCES accounts(id)",
          "FOREIGN KEY (withdrawal_account_id) REFERENCES accounts(id)"}},
        {"partner_transactions",
         {
             {"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
             {"partner_id", "INTEGER NOT NULL"},
             {"transaction_type", "TEXT NOT NULL"},
             {"amount", "REAL NOT NULL"},
             {"date", "TEXT NOT NULL"},
             {"payment_source", "TEXT NOT NULL DEFAULT 'CASH'"},
             {"notes", "TEXT"},
             {"user_id", "INTEGER"},
             {"company_id", "INTEGER NOT NULL"},
             {"fiscal_year_id", "INTEGER NOT NULL"},
             {"created_at", "TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP"},
             {"updated_at", "TEXT"},
         },
         {"FOREIGN KEY (partner_id) REFERENCES partners(id)"}},
    };
    return tables;
}

// Kept apart from the table declarations and created right after both tables. Since ownerColumns()
// is applied later still, an index here can name only columns that older forms of the two tables
// already have.
const QList<IndexDeclaration>& ownerIndexes() {
    static const QList<IndexDeclaration> indexes{
        {"idx_partners_company", "partners", "company_id, is_active"},
        {"idx_partner_tx_partner_date", "partner_transactions", "partner_id, date"},
    };
    return indexes;
}

// A movements table made by an earlier version lacks updated_at.
const QList<TableColumns>& ownerColumns() {
    static const QList<TableColumns> columns{{"partner_transactions", {{"updated_at", "TEXT"}}}};
    return columns;
}

// The ledger finds accounts by name and parties' accounts by their link on
// every posting; balances and statements read lines by account, and the
// covering indexes answer a balance without touching either table.
const QList<IndexDeclaration>& ledgerIndexes() {
    // Column names must be separated by exactly a comma and one space, because
    // ensureOnlineOfflineSchema splits on that text to check that each column exists.
    // "phone,company_id" would be looked up as a single column, never found, and the index would
    // silently not be created.
    static const QList<IndexDeclaration> indexes{
        {"idx_accounts_name_company", "accounts", "name, company_id"},
        {"idx_entity_accounts_party", "entity_accounts", "entity_type, entity_id, company_id"},
        {"idx_journal_lines_account_balance", "journal_lines",
         "account_id, company_id, fiscal_year_id, journal_entry_id, debit, credit"},
        {"idx_payment_methods_account", "payment_methods", "account_id, company_id"},
        // The walk-in customer is looked up by its phone marker on unregistered sales.
        {"idx_customers_phone", "customers", "phone, company_id"},
        // Whether a line's entry counts (posted, in scope), read from a compact
        // index instead of the wide entries table: balances visit every line.
        {"idx_journal_entries_posting", "journal_entries",
         "id, is_posted, company_id, fiscal_year_id"},
    };
    return indexes;
}

// The unique indexes allow one row per pairing, for example one override per user and permission.
// SQLite treats NULLs in a unique index as different from each other, so in user_roles the limit
// applies to rows that name a company. With foreign keys switched on, deleting a user or a role
// also deletes the rows here that refer to it.
const QList<NewTable>& authorizationTables() {
    static const QList<NewTable> tables{
        {"roles",
         {
             {"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
             {"code", "TEXT NOT NULL"},
             {"name", "TEXT NOT NULL"},
             {"is_system", "INTEGER NOT NULL DEFAULT 1"},
             {"is_wexa_only", "INTEGER NOT NULL DEFAULT 0"},
             {"created_at", "TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP"},
             {"updated_at", "TEXT"},
         },
         {},
         {{"ux_roles_code", "roles", "code", true}}},
        {"role_permissions",
         {
             {"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
             {"role_id", "INTEGER NOT NULL"},
             {"permission_id", "INTEGER NOT NULL"},
             {"created_at", "TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP"},
         },
         {"FOREIGN KEY(role_id) REFERENCES roles(id) ON DELETE CASCADE",
          "FOREIGN KEY(permission_id) REFERENCES permissions(id) ON DELETE CASCADE"},
         {{"ux_role_permissions", "role_permissions", "role_id, permission_id", true}}},
        {"user_roles",
         {
             {"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
             {"user_id", "INTEGER NOT NULL"},
             {"role_id", "INTEGER NOT NULL"},
             {"company_id", "INTEGER"},
             {"is_primary", "INTEGER NOT NULL DEFAULT 1"},
             {"created_at", "TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP"},
         },
         {"FOREIGN KEY(user_id) REFERENCES users(id) ON DELETE CASCADE",
          "FOREIGN KEY(role_id) REFERENCES roles(id) ON DELETE CASCADE"},
         {{"ux_user_roles_scope", "user_roles", "user_id, role_id, company_id", true}}},
        {"user_permission_overrides",
         {
             {"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
             {"user_id", "INTEGER NOT NULL"},
             {"permission_id", "INTEGER NOT NULL"},
             {"effect", "TEXT NOT NULL CHECK(effect IN ('allow','deny'))"},
             {"created_at", "TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP"},
             {"updated_at", "TEXT"},
         },
         {"FOREIGN KEY(user_id) REFERENCES users(id) ON DELETE CASCADE",
          "FOREIGN KEY(permission_id) REFERENCES permissions(id) ON DELETE CASCADE"},
         {{"ux_user_permission_overrides", "user_permission_overrides", "user_id, permission_id",
           true}}},
        {"user_scopes",
         {
             {"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
             {"user_id", "INTEGER NOT NULL"},
             {"scope_type", "TEXT NOT NULL"},
             {"scope_id", "INTEGER NOT NULL"},
             {"access_level", "TEXT NOT NULL DEFAULT 'full'"},
             {"created_at", "TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP"},
         },
         {"FOREIGN KEY(user_id) REFERENCES users(id) ON DELETE CASCADE"},
         {{"ux_user_scopes", "user_scopes", "user_id, scope_type, scope_id", true}}},
    };
    return tables;
}

// item_id is the primary key, so an item has at most one profile. drugProfileColumns() derives the
// columns for older tables from this list, so a column added here reaches existing databases by
// itself; for that its declaration must suit ADD COLUMN, where NOT NULL needs a default that is
// not NULL.
const NewTable& drugProfilesTable() {
    static const NewTable table{"pharmacy_drug_profiles",
                                withSyncColumns({
                                    {"item_id", "INTEGER PRIMARY KEY"},
                                    {"is_medicine", "INTEGER NOT NULL DEFAULT 1"},
                                    {"generic_name", "TEXT"},
                                    {"active_ingredient", "TEXT"},
                                    {"strength", "TEXT"},
                                    {"concentration", "TEXT"},
                                    {"dosage_form", "TEXT"},
                                    {"manufacturer", "TEXT"},
                                    {"atc_code", "TEXT"},
                                    {"requires_prescription", "INTEGER NOT NULL DEFAULT 0"},
                                    {"controlled_schedule", "TEXT NOT NULL DEFAULT 'NONE'"},
                                    {"reorder_point", "REAL NOT NULL DEFAULT 0"},
                                    {"min_stock", "REAL NOT NULL DEFAULT 0"},
                                    {"storage_notes", "TEXT"},
                                    {"pack_size", "TEXT"},
                                    {"base_unit_name", textDefault(shared_text::kPillUnit)},
                                    {"strip_unit_name", textDefault(shared_text::kStripUnit)},
                                    {"box_unit_name", textDefault(shared_text::kBoxUnit)},
                                    {"units_per_strip", "REAL NOT NULL DEFAULT 1"},
                                    {"strips_per_box", "REAL NOT NULL DEFAULT 1"},
                                    {"allow_base_sale", "INTEGER NOT NULL DEFAULT 0"},
                                    {"allow_strip_sale", "INTEGER NOT NULL DEFAULT 0"},
                                    {"allow_box_sale", "INTEGER NOT NULL DEFAULT 1"},
                                    {"sale_price_base", "REAL"},
                                    {"sale_price_strip", "REAL"},
                                    {"sale_price_box", "REAL"},
                                    {"default_sale_unit", "TEXT NOT NULL DEFAULT 'BOX'"},
                                    {"purchase_unit_code", "TEXT NOT NULL DEFAULT 'BOX'"},
                                }),
                                {"FOREIGN KEY (item_id) REFERENCES items(id) ON DELETE CASCADE"}};
    return table;
}

// Unlike the drug profile, a column added here reaches new tables only. For an existing table it
// must also be named in batchColumns(), because CREATE TABLE IF NOT EXISTS leaves a table that is
// already there untouched.
const NewTable& batchesTable() {
    static const NewTable table{"pharmacy_batches",
                                withSyncColumns({
                                    {"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
                                    {"item_id", "INTEGER NOT NULL"},
                                    {"lot_number", "TEXT"},
                                    {"manufacture_date", "TEXT"},
                                    {"expiry_date", "TEXT"},
                                    {"quantity", "REAL NOT NULL DEFAULT 0"},
                                    {"reserved_quantity", "REAL NOT NULL DEFAULT 0"},
                                    {"unit_cost", "REAL NOT NULL DEFAULT 0"},
                                    {"status", "TEXT NOT NULL DEFAULT 'ACTIVE'"},
                                    {"store_id", "INTEGER NOT NULL DEFAULT 1"},
                                    {"supplier_id", "INTEGER"},
                                    {"purchase_invoice_id", "INTEGER"},
                                    {"purchase_invoice_item_id", "INTEGER"},
                                    {"company_id", "INTEGER"},
                                    {"fiscal_year_id", "INTEGER"},
                                }),
                                {"FOREIGN KEY (item_id) REFERENCES items(id)"}};
    return table;
}

// No list of added columns goes with these two tables: a new column here appears in newly created
// tables but needs its own entry in an added-columns list to reach existing ones. No foreign keys
// are declared, so SQLite does not tie the batch, item and invoice ids to their rows.
const QList<NewTable>& stockAllocationTables() {
    static const QList<NewTable> tables{
        {"pharmacy_sales_allocations",  // the batches each sale line took
         withSyncColumns({
             {"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
             {"sales_invoice_id", "INTEGER NOT NULL"},
             {"sales_invoice_item_id", "INTEGER NOT NULL"},
             {"item_id", "INTEGER NOT NULL"},
             {"batch_id", "INTEGER NOT NULL"},
             {"quantity", "REAL NOT NULL"},
             {"unit_cost", "REAL NOT NULL DEFAULT 0"},
             {"company_id", "INTEGER"},
             {"fiscal_year_id", "INTEGER"},
         })},
        {"pharmacy_batch_movements",  // every change of a batch's quantity
         withSyncColumns({
             {"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
             {"batch_id", "INTEGER NOT NULL"},
             {"item_id", "INTEGER NOT NULL"},
             {"quantity", "REAL NOT NULL"},
             {"movement_type", "TEXT NOT NULL"},
             {"reference_type", "TEXT"},
             {"reference_id", "INTEGER"},
             {"reference_line_id", "INTEGER"},
             {"source_allocation_id", "INTEGER"},
             {"date", "TEXT NOT NULL"},
             {"unit_cost", "REAL NOT NULL DEFAULT 0"},
             {"company_id", "INTEGER"},
             {"fiscal_year_id", "INTEGER"},
         })},
    };
    return tables;
}

// The order of the columns matters. With item, store, company and status fixed by equality, the
// first index delivers batches already sorted by expiry date and then id, so such a query needs no
// separate sort.
const QList<IndexDeclaration>& pharmacyIndexes() {
    static const QList<IndexDeclaration> indexes{
        {"idx_pharmacy_batches_item_expiry", "pharmacy_batches",
         "item_id, store_id, company_id, status, expiry_date, id"},
        {"idx_pharmacy_allocations_invoice_item", "pharmacy_sales_allocations",
         "sales_invoice_id, item_id, id"},
        {"idx_pharmacy_batch_movements_batch", "pharmacy_batch_movements", "batch_id, id"},
        // What a sales return reads inside its transaction: the quantity
        // already restored per allocation.
        {"idx_pharmacy_batch_movements_source_allocation", "pharmacy_batch_movements",
         "source_allocation_id, movement_type"},
    };
    return indexes;
}

// Every return save and return screen sums the earlier returns of one invoice.
const QList<IndexDeclaration>& returnIndexes() {
    // Each entry must name exactly one column: ensureOnlineOfflineSchema passes the whole columns
    // text to columnExists() as one name, so a list of two would never match and its index would
    // never be created.
    static const QList<IndexDeclaration> indexes{
        {"idx_sales_returns_original_invoice", "sales_returns", "original_invoice_id"},
        {"idx_purchase_returns_original_invoice", "purchase_returns", "original_invoice_id"},
    };
    return indexes;
}

// --- Columns added to tables that may be older ------------------------------

const QList<TableColumns>& baseTableColumns() {
    // None of these tables is created here, so they must exist beforehand; ALTER TABLE fails on a
    // missing one. Existing rows take the declared default: an old sales line gets unit_factor 1
    // and a NULL base_quantity, which lineBackfills() then fills from its quantity.
    static const QList<TableColumns> columns{
        {"users",
         {{"user_type", "TEXT NOT NULL DEFAULT 'staff'"},
          {"customer_id", "INTEGER"},
          {"updated_at", "TEXT"}}},
        {"customers",
         {{"username", "TEXT"},
          {"credit_limit", "REAL NOT NULL DEFAULT 0"},
          {"updated_at", "TEXT"}}},
        {"sales_invoices",
         {{"notes", "TEXT"}, {"cash_account_id", "INTEGER"}, {"bank_account_id", "INTEGER"}}},
        {"sales_invoice_items",
         {{"sale_unit_code", "TEXT NOT NULL DEFAULT 'BASE'"},
          {"sale_unit_name", textDefault(shared_text::kPieceUnit)},
          {"unit_factor", "REAL NOT NULL DEFAULT 1"},
          {"base_quantity", "REAL"}}},
        {"purchase_invoices", {{"cash_account_id", "INTEGER"}, {"bank_account_id", "INTEGER"}}},
        {"purchase_invoice_items",
         {{"purchase_unit_code", "TEXT NOT NULL DEFAULT 'BASE'"},
          {"purchase_unit_name", textDefault(shared_text::kPieceUnit)},
          {"unit_factor", "REAL NOT NULL DEFAULT 1"},
          {"base_quantity", "REAL"},
          {"purchase_unit_price", "REAL"}}},
        {"sales_return_items", {{"base_quantity", "REAL"}}},
        {"purchase_return_items", {{"base_quantity", "REAL"}}},
    };
    return columns;
}

// Every column but the key; created_at as plain TEXT, because ADD COLUMN
// refuses a CURRENT_TIMESTAMP default.
ColumnDeclarations drugProfileColumns() {
    ColumnDeclarations columns;
    for (const ColumnDeclaration& column : drugProfilesTable().columns) {
        // ADD COLUMN cannot add a PRIMARY KEY column, so the key has to be present in any existing
        // form of the table.
        if (column.name == QLatin1String("item_id")) {
            continue;
        }
        // Without the default, rows already in the table get a NULL created_at, and later inserts
        // into such an upgraded table leave it NULL too unless they set it.
        columns.append(column.name == QLatin1String("created_at")
                           ? ColumnDeclaration{column.name, QStringLiteral("TEXT")}
                           : column);
    }
    return columns;
}

// The columns an older batch table may lack. created_at is left out because its default cannot be
// added. company_id must stay in the list, since idx_pharmacy_batches_item_expiry names it and is
// created after this step.
ColumnDeclarations batchColumns() {
    return pick(batchesTable(),
                {"reserved_quantity", "supplier_id", "purchase_invoice_id",
                 "purchase_invoice_item_id", "company_id", "fiscal_year_id", "updated_at",
                 "local_uuid", "server_id", "sync_status", "sync_error"});
}

const QList<TableColumns>& paymentAndCustomerColumns() {
    // The notification columns are written out instead of picked, because notification_type and
    // title are NOT NULL without a default in the table's declaration and ADD COLUMN needs one.
    // The trailing syncColumns() also matters for a new table: its CREATE statement has no
    // local_uuid or server_id, so they are added here.
    static const QList<TableColumns> columns{
        {"payments", {{"payment_method_id", "INTEGER"}, {"account_id", "INTEGER"}}},
        {"customer_payment_confirmations",
         pick(customerPaymentConfirmationsTable(),
              {"company_id", "fiscal_year_id", "payment_channel", "target_account_id",
               "reference_no", "notice_file_path", "notice_file_url", "note", "reviewed_by",
               "reviewed_at", "approved_voucher_id", "rejection_reason", "sync_status",
               "sync_error", "updated_at"})},
        // created_at is probed too: its index below needs it, and an early form of
        // the table lacked it.
        {"customer_notifications",
         ColumnDeclarations{
             {"company_id", "INTEGER"},
             {"fiscal_year_id", "INTEGER"},
             {"notification_type", "TEXT NOT NULL DEFAULT 'general'"},
             {"title", "TEXT NOT NULL DEFAULT ''"},
             {"message", "TEXT"},
             {"reference_type", "TEXT"},
             {"reference_id", "INTEGER"},
             {"amount", "REAL DEFAULT 0"},
             {"is_read", "INTEGER NOT NULL DEFAULT 0"},
             {"read_at", "TEXT"},
             {"created_at", "TEXT"},
         } + syncColumns()},
    };
    return columns;
}

// The unique index covers only rows that refer to something, so notifications without a reference
// may repeat freely. For the others it allows one per customer, reference and type, and INSERT OR
// IGNORE in the back-fill relies on that. The back-fill's look-up compares both reference columns
// with "=", which lets SQLite use this partial index.
const QList<IndexDeclaration>& customerNotificationIndexes() {
    static const QList<IndexDeclaration> indexes{
        {"ix_customer_notifications_customer", "customer_notifications",
         "customer_id, is_read, created_at"},
        {"ux_customer_notifications_ref", "customer_notifications",
         "customer_id, reference_type, reference_id, notification_type", true,
         "reference_type IS NOT NULL AND reference_id IS NOT NULL"},
    };
    return indexes;
}

// --- Back-fills --------------------------------------------------------------

// A back-fill of invoice lines from before the unit columns existed. Its
// condition selects only rows the assignments would change, and a partial index
// on that same condition stays empty once everything is filled, so the probe
// at each start reads an empty index instead of every line; rows that cannot
// be filled (no quantity to copy) are never rewritten, so a synced line is not
// marked pending again at every start.
struct LineBackfill {
    IndexDeclaration pending;  // partial index whose condition is the rows to fill
    // The SET list of the update. It must make the index condition false for the rows it selects,
    // or they would be rewritten at every start. The right-hand sides read the row as it was
    // before the update, so the order of the assignments does not matter.
    QString assignments;
};

const QList<LineBackfill>& lineBackfills() {
    // A sales line with quantity 3, no base_quantity and unit_factor 0 becomes 3 and 1 and leaves
    // the index. With no quantity either, only the factor is repaired and the line still leaves. A
    // purchase line with pieces_added 24, quantity 2 and price 10 gets base_quantity 24, since
    // pieces_added comes before quantity, and purchase_unit_price 10.
    static const QList<LineBackfill> backfills{
        {{"ix_sales_invoice_items_unit_backfill", "sales_invoice_items", "id", false,
          "(base_quantity IS NULL AND quantity IS NOT NULL) OR COALESCE(unit_factor, 0) <= 0"},
         "base_quantity = COALESCE(base_quantity, quantity), "
         "unit_factor = CASE WHEN COALESCE(unit_factor, 0) <= 0 THEN 1 ELSE unit_factor END"},
        {{"ix_purchase_invoice_items_unit_backfill", "purchase_invoice_items", "id", false,
          "(base_quantity IS NULL AND COALESCE(pieces_added, quantity) IS NOT NULL) "
          "OR COALESCE(unit_factor, 0) <= 0 "
          "OR (purchase_unit_price IS NULL AND price IS NOT NULL)"},
         "base_quantity = COALESCE(base_quantity, pieces_added, quantity), "
         "unit_factor = CASE WHEN COALESCE(unit_factor, 0) <= 0 THEN 1 ELSE unit_factor END, "
         "purchase_unit_price = COALESCE(purchase_unit_price, price)"},
    };
    return backfills;
}

// The sales invoices of registered customers that have no notification yet; %1
// is the exclusion of the walk-in customers. The notification is found through
// ux_customer_notifications_ref, so on an upgraded database this costs one
// index scan of the invoices and one index seek per registered customer's
// invoice.
const QString kInvoicesWithoutNotification = QStringLiteral(
    "FROM sales_invoices si "
    "WHERE si.customer_id IS NOT NULL%1 "
    "AND NOT EXISTS (SELECT 1 FROM customer_notifications n "
    "WHERE n.customer_id = si.customer_id AND n.reference_type = 'SALES_INVOICE' "
    "AND n.reference_id = si.id AND n.notification_type = 'sales_invoice')");

// A blank invoice number is shown as the invoice id.
const QString kNotificationBackfillSql =
    QStringLiteral(
        "INSERT OR IGNORE INTO customer_notifications (customer_id, company_id, "
        "fiscal_year_id, notification_type, title, message, reference_type, reference_id, "
        "amount, is_read, created_at, updated_at, sync_status) "
        "SELECT si.customer_id, si.company_id, si.fiscal_year_id, 'sales_invoice', ?, "
        "? || CASE WHEN TRIM(COALESCE(si.invoice_number, ''), ' ' || char(9, 10, 13)) = '' "
        "THEN si.id ELSE si.invoice_number END || ? || printf('%.2f', COALESCE(si.total, 0)), "
        "'SALES_INVOICE', si.id, COALESCE(si.total, 0), 0, COALESCE(si.date, CURRENT_TIMESTAMP), "
        "CURRENT_TIMESTAMP, 'pending' ") +
    kInvoicesWithoutNotification;

// Beyond this many walk-in rows (there is normally one) they are excluded
// through a subquery instead of a list of bound ids.
constexpr qsizetype kMaxListedWalkIns = 500;

// A piece of a WHERE clause with the values for its question marks, in the same order. The two
// must travel together: a query that takes the clause has to bind exactly these args at that
// place. Both are empty when there is nothing to exclude.
struct Exclusion {
    QString clause;
    QVariantList args;
};

// Invoices of a customer whose row carries the walk-in marker are left out; an
// invoice whose customer row is missing is not. The ids are read once and
// bound as a list, which SQLite compares in place: a subquery costs a look-up
// per invoice, a third of the whole probe.
Exclusion walkInExclusion(const SqlExecutor& db) {
    const QString marker = db_text::kWalkInCustomerPhone;
    const Rows rows =
        db.rawQuery(QStringLiteral("SELECT id FROM customers WHERE phone = ?"), {marker});
    // Without a walk-in row the invoice queries run with no extra condition and nothing more to
    // bind.
    if (rows.isEmpty()) {
        return {};
    }
    // 500 rows are still listed one by one; from 501 on, the clause takes the marker as its single
    // argument and SQLite looks up the ids itself.
    if (rows.size() > kMaxListedWalkIns) {
        return {QStringLiteral(" AND si.customer_id NOT IN "
                               "(SELECT id FROM customers WHERE phone = ?)"),
                {marker}};
    }
    QStringList marks;
    QVariantList ids;
    for (const Row& row : rows) {
        // One question mark per id, in step: walk-in ids 4 and 9 give "NOT IN (?, ?)" with the
        // args 4, 9.
        marks.append(QStringLiteral("?"));
        ids.append(row.valueAt(0));
    }
    return {QStringLiteral(" AND si.customer_id NOT IN (%1)").arg(marks.join(QStringLiteral(", "))),
            ids};
}

// --- The routines that apply the lists --------------------------------------

void createIndex(const SqlExecutor& db, const IndexDeclaration& index) {
    // IF NOT EXISTS goes by the name alone. An index whose columns or condition change under the
    // same name keeps its old form in databases that already have it, so a changed declaration
    // needs a new name or an explicit drop.
    db.execute(createIndexSql(index));
}

void createIndexes(const SqlExecutor& db, const QList<IndexDeclaration>& indexes) {
    for (const IndexDeclaration& index : indexes) {
        createIndex(db, index);
    }
}

void createTable(const SqlExecutor& db, const NewTable& table) {
    // For app_config the body becomes "key TEXT PRIMARY KEY" and "value TEXT", joined by commas.
    // Names are inserted without quotes, so they must be valid as bare SQL identifiers.
    QStringList parts;
    for (const ColumnDeclaration& column : table.columns) {
        parts.append(column.name + QLatin1Char(' ') + column.declaration);
    }
    // SQL requires table constraints after the last column definition, so they are appended only
    // once the columns are in.
    parts += table.constraints;
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\n    %2\n)")
                   .arg(table.name, parts.join(QStringLiteral(",\n    "))));
    // This runs even when the table already existed, and before missing columns are added to it.
    // An index declared with its table may therefore use only columns that every older form has;
    // others belong in a separate list that is applied after ensureColumns().
    createIndexes(db, table.indexes);
}

void createTables(const SqlExecutor& db, const QList<NewTable>& tables) {
    for (const NewTable& table : tables) {
        createTable(db, table);
    }
}

void addColumns(const SqlExecutor& db, const QList<TableColumns>& lists) {
    // A table may appear in several lists applied at different steps; columns already present are
    // skipped, so repeated entries do no harm. The names of the added columns that ensureColumns()
    // returns are not needed here.
    for (const TableColumns& list : lists) {
        ensureColumns(db, list.table, list.columns);
    }
}

void backfillLines(const SqlExecutor& db, const LineBackfill& backfill) {
    const IndexDeclaration& pending = backfill.pending;
    // The index has to come first, because the probe names it and SQLite rejects INDEXED BY with
    // an index that does not exist. The first creation evaluates the condition on every line of
    // the table; later calls find the index and do nothing.
    createIndex(db, pending);
    // INDEXED BY makes a plan that would read the whole table an error instead.
    const QString probe = QStringLiteral("SELECT 1 FROM %1 INDEXED BY %2 WHERE %3 LIMIT 1")
                              .arg(pending.table, pending.name, pending.where);
    // The probe repeats the index condition word for word, which lets SQLite see that the partial
    // index covers the query. No row means that nothing is pending, and the table is not written.
    if (db.rawQuery(probe).isEmpty()) {
        return;
    }
    // Uses the same condition as the probe, so exactly the pending rows are changed. As their
    // values are filled they drop out of the partial index, and the next call stops at the probe.
    db.rawUpdate(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                     .arg(pending.table, backfill.assignments, pending.where));
}

// The invoices whose notification may have gone missing since the last start,
// kept by triggers: an invoice added with a customer or moved to another one,
// a sales-invoice notification deleted or changed, a walk-in customer row
// deleted or no longer marked (0 stands for every invoice). The check at each
// start then reads only these instead of every registered customer's invoice.
QStringList notificationCheckTriggers() {
    // A trigger cannot contain bound parameters, so the marker is written into the SQL text as a
    // literal and must not contain a single quote.
    const QString& marker = db_text::kWalkInCustomerPhone;
    // invoice_id is the primary key of the table of checks, so OR IGNORE lets an invoice be marked
    // several times between two starts and still leave one row.
    const QString mark = QStringLiteral("INSERT OR IGNORE INTO %1 (invoice_id) VALUES (%2)");
    const QString walkInWas = QStringLiteral("COALESCE(OLD.phone, '') = '%1'").arg(marker);
    // A deleted or changed notification is judged by its OLD values, because the invoice it used
    // to cover is the one that may now lack a notification.
    const QString notificationWas = QStringLiteral(
        "OLD.notification_type = 'sales_invoice' AND OLD.reference_type = 'SALES_INVOICE' "
        "AND OLD.reference_id IS NOT NULL");
    struct Trigger {
        const char* name;
        QString event;
        QString when;
        QString invoice;
    };
    // There is no trigger on inserting a notification, so the back-fill does not mark invoices by
    // its own inserts. The UPDATE OF lists keep unrelated changes out: marking a notification as
    // read touches only other columns. A customer who becomes a walk-in needs no mark, as that
    // only removes invoices from the set to notify.
    const Trigger triggers[] = {
        {"trg_notification_check_invoice_insert", QStringLiteral("INSERT ON sales_invoices"),
         QStringLiteral("NEW.customer_id IS NOT NULL"), QStringLiteral("NEW.id")},
        {"trg_notification_check_invoice_update",
         QStringLiteral("UPDATE OF id, customer_id ON sales_invoices"),
         QStringLiteral("NEW.customer_id IS NOT NULL"), QStringLiteral("NEW.id")},
        {"trg_notification_check_notification_delete",
         QStringLiteral("DELETE ON customer_notifications"), notificationWas,
         QStringLiteral("OLD.reference_id")},
        {"trg_notification_check_notification_update",
         QStringLiteral("UPDATE OF customer_id, notification_type, reference_type, reference_id "
                        "ON customer_notifications"),
         notificationWas, QStringLiteral("OLD.reference_id")},
        {"trg_notification_check_walk_in_delete", QStringLiteral("DELETE ON customers"), walkInWas,
         QStringLiteral("0")},
        {"trg_notification_check_walk_in_update",
         QStringLiteral("UPDATE OF id, phone ON customers"),
         walkInWas + QStringLiteral(" AND (NEW.id IS NOT OLD.id OR COALESCE(NEW.phone, '') <> '") +
             marker + QStringLiteral("')"),
         QStringLiteral("0")},
    };
    QStringList statements;
    for (const Trigger& trigger : triggers) {
        // The first entry gives "... AFTER INSERT ON sales_invoices FOR EACH ROW WHEN
        // NEW.customer_id IS NOT NULL BEGIN INSERT OR IGNORE ... VALUES (NEW.id); END". IF NOT
        // EXISTS goes by the trigger's name, so a changed body or marker does not replace a
        // trigger that a database already has.
        statements.append(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 FOR EACH ROW "
                                         "WHEN %3 BEGIN %4; END")
                              .arg(QLatin1String(trigger.name), trigger.event, trigger.when,
                                   mark.arg(kNotificationChecksTable, trigger.invoice)));
    }
    return statements;
}

void backfillSalesInvoiceNotifications(const DatabaseHandle& db) {
    if (!db.tableExists(kNotificationChecksTable)) {
        // Before the triggers existed anything may be missing: check it all once.
        db.transaction([](Transaction& tx) {
            tx.execute(QStringLiteral("CREATE TABLE %1 (invoice_id INTEGER PRIMARY KEY)")
                           .arg(kNotificationChecksTable));
            // The row 0 requests the full check. It is written in the same transaction as the
            // table, because a table left without it would look at the next start as if nothing
            // were pending, and the full check would never take place.
            tx.execute(QStringLiteral("INSERT INTO %1 (invoice_id) VALUES (0)")
                           .arg(kNotificationChecksTable));
        });
    }
    // The triggers are in place before the marks are read, so changes made after this start are
    // noted for the next one. On later starts the statements do nothing.
    for (const QString& trigger : notificationCheckTriggers()) {
        db.execute(trigger);
    }
    // Nothing changed since the last start: nothing to read, nothing to write.
    if (db.rawQuery(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(kNotificationChecksTable))
            .isEmpty()) {
        return;
    }
    // Adding the notifications and clearing the marks share one transaction. If the insert fails,
    // the marks are not cleared, and the next start tries the same invoices again.
    db.transaction([](Transaction& tx) {
        // A 0 among the marks outweighs any single ids beside it: the check then covers every
        // invoice that has a customer other than a walk-in.
        const bool everything = !tx.rawQuery(QStringLiteral("SELECT 1 FROM %1 WHERE invoice_id = 0")
                                                 .arg(kNotificationChecksTable))
                                     .isEmpty();
        const Exclusion walkIns = walkInExclusion(tx);
        // With invoices 12 and 15 marked, only those two are examined. The id condition reads the
        // marks through a subquery and has no question marks, so the walk-in ids remain the only
        // arguments of the scope.
        const QString scope =
            walkIns.clause + (everything
                                  ? QString()
                                  : QStringLiteral(" AND si.id IN (SELECT invoice_id FROM %1)")
                                        .arg(kNotificationChecksTable));
        // Probed first so that a start with nothing to add writes no notification.
        const QString probe = QStringLiteral("SELECT 1 ") +
                              kInvoicesWithoutNotification.arg(scope) + QStringLiteral(" LIMIT 1");
        if (!tx.rawQuery(probe, walkIns.args).isEmpty()) {
            // These fill the three question marks in the SELECT list: the title, the text before
            // the invoice number and the text between number and total. An invoice with id 57, a
            // blank number and total 12.5 gets a message with "57" and "12.50" in those places.
            const QVariantList texts{shared_text::kSaleNotificationTitle,
                                     shared_text::kSaleNotificationNumber,
                                     shared_text::kValueInfix};
            // Question marks are bound from left to right, and the SELECT list precedes the WHERE
            // clause, so the texts must come before the walk-in ids. The "%.2f" in the statement
            // survives arg(), which replaces only a percent sign followed by a number.
            tx.rawInsert(kNotificationBackfillSql.arg(scope), texts + walkIns.args);
        }
        // Clears every mark, including 0 and those of invoices that needed no notification. From
        // here on only the triggers add new ones.
        tx.execute(QStringLiteral("DELETE FROM %1").arg(kNotificationChecksTable));
    });
}

}  // namespace

// Builds the statement from the declaration. The first entry of customerNotificationIndexes()
// gives "CREATE INDEX IF NOT EXISTS ix_customer_notifications_customer ON customer_notifications
// (customer_id, is_read, created_at)". "UNIQUE " brings its own trailing space, so that leaving it
// out leaves no gap, and an empty condition gives an index over all rows.
QString createIndexSql(const IndexDeclaration& index) {
    QString sql = QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                      .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), index.name,
                           index.table, index.columns);
    if (!index.where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + index.where;
    }
    return sql;
}

// Built once, on the first call, and shared by reference afterwards. The lists are named here by
// hand, apart from the upgrade sequence, so a new list function becomes part of the result only
// when it is added here as well.
const SchemaDeclarations& declaredSchema() {
    static const SchemaDeclarations declared = [] {
        SchemaDeclarations all;
        all.tables = outboxAndCustomerTables() + ownerTables() + authorizationTables();
        all.tables << drugProfilesTable() << batchesTable();
        all.tables += stockAllocationTables();
        all.addedColumns = ownerColumns() + baseTableColumns();
        all.addedColumns << TableColumns{drugProfilesTable().name, drugProfileColumns()}
                         << TableColumns{batchesTable().name, batchColumns()};
        all.addedColumns += paymentAndCustomerColumns();
        // Collects the indexes declared inside the tables, so it has to run after the last table
        // has been added to the list.
        for (const NewTable& table : all.tables) {
            all.indexes += table.indexes;
        }
        all.indexes +=
            ownerIndexes() + pharmacyIndexes() + returnIndexes() + customerNotificationIndexes();
        for (const LineBackfill& backfill : lineBackfills()) {
            all.indexes.append(backfill.pending);
        }
        return all;
    }();
    return declared;
}

// Compares names the way SQLite compares identifiers: case is ignored for the ASCII letters alone.
// "Updated_At" equals "updated_at", while letters outside ASCII must match exactly. Treating two
// names as different where SQLite sees one would lead to an ADD COLUMN that fails as a duplicate.
bool sameColumnName(const QString& a, const QString& b) {
    // Besides being quick, this keeps the loop below from reading past the end of the shorter
    // name.
    if (a.size() != b.size()) {
        return false;
    }
    const auto fold = [](char16_t c) -> char16_t {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
    };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (fold(a.at(i).unicode()) != fold(b.at(i).unicode())) {
            return false;
        }
    }
    return true;
}

// Reads the table's columns anew on each call, so it also sees columns added a moment before. For
// several columns of one table, ensureColumns() reads them just once.
bool columnExists(const SqlExecutor& db, const QString& table, const QString& column) {
    const QStringList present = db.columnsOf(table);
    return std::any_of(present.begin(), present.end(),
                       [&](const QString& name) { return sameColumnName(name, column); });
}

QStringList ensureColumns(const SqlExecutor& db, const QString& table,
                          const ColumnDeclarations& columns) {
    const QString quotedTable = quoteIdentifier(table);
    // Read once and then kept up to date by hand in the loop, so a column named twice in the list
    // is added the first time and skipped the second.
    QStringList present = db.columnsOf(table);
    QStringList added;
    for (const ColumnDeclaration& column : columns) {
        const bool found = std::any_of(present.begin(), present.end(), [&](const QString& name) {
            return sameColumnName(name, column.name);
        });
        if (found) {
            continue;
        }
        // Each column is a statement of its own. If the third of five fails, the first two stay,
        // and the next run finds them and goes on with the third. SQLite refuses a PRIMARY KEY, a
        // CURRENT_TIMESTAMP default, or NOT NULL without a default here, so declarations must
        // avoid these.
        db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                       .arg(quotedTable, quoteIdentifier(column.name), column.declaration));
        present.append(column.name);
        added.append(column.name);
    }
    return added;
}

// The sync columns in a form that can be added to existing tables. Rows that are already there
// become 'pending' through the default when sync_status is added. withSyncColumns() declares the
// same columns for new tables, so the two lists have to be kept alike.
const ColumnDeclarations& syncColumns() {
    static const ColumnDeclarations columns{
        {"local_uuid", "TEXT"},
        {"server_id", "TEXT"},
        {"sync_status", "TEXT NOT NULL DEFAULT 'pending'"},
        {"sync_error", "TEXT"},
        {"updated_at", "TEXT"},
    };
    return columns;
}

// Runs outside any transaction, statement by statement: a failure leaves what
// ran before it applied, and the next start repeats the whole sequence.
void ensureOnlineOfflineSchema(const DatabaseHandle& db) {
    createTables(db, outboxAndCustomerTables());

    createTables(db, ownerTables());
    createIndexes(db, ownerIndexes());
    addColumns(db, ownerColumns());

    createTables(db, authorizationTables());
    // A table of an older form may lack a column; its index waits for a later start.
    for (const IndexDeclaration& index : ledgerIndexes()) {
        // Undoes the ", " between the names in the declaration, then looks up each column; one
        // that is missing holds back the whole index.
        const QStringList columns = index.columns.split(QStringLiteral(", "));
        if (std::all_of(columns.begin(), columns.end(), [&](const QString& column) {
                return columnExists(db, index.table, column);
            })) {
            createIndex(db, index);
        }
    }

    // Must precede the line back-fills: their indexes and updates name base_quantity, unit_factor
    // and purchase_unit_price, which an older table receives here.
    addColumns(db, baseTableColumns());

    // Pharmacy tables, the unit back-fills of invoice lines, and their indexes.
    createTable(db, drugProfilesTable());
    // A table just created already has these columns and is left as it is; only one from an
    // earlier form is changed.
    ensureColumns(db, drugProfilesTable().name, drugProfileColumns());
    createTable(db, batchesTable());
    ensureColumns(db, batchesTable().name, batchColumns());
    createTables(db, stockAllocationTables());
    for (const LineBackfill& backfill : lineBackfills()) {
        backfillLines(db, backfill);
    }
    // Comes after batchColumns() has been applied, because the batch index names company_id, which
    // an older table may have received only then.
    createIndexes(db, pharmacyIndexes());
    // A reduced or older database may lack the returns tables.
    for (const IndexDeclaration& index : returnIndexes()) {
        if (columnExists(db, index.table, index.columns)) {
            createIndex(db, index);
        }
    }

    // Comes before the notification indexes, which name columns that this step may have to add,
    // such as is_read, created_at and reference_id.
    addColumns(db, paymentAndCustomerColumns());
    createIndexes(db, customerNotificationIndexes());

    // Needs ux_customer_notifications_ref, which makes the insert idempotent.
    backfillSalesInvoiceNotifications(db);

    // Gives the listed tables any sync columns they still lack. A table that this database does
    // not have is skipped, as ALTER TABLE would fail on it.
    for (const QString& table : synchronisedTables()) {
        if (db.tableExists(table)) {
            ensureColumns(db, table, syncColumns());
        }
    }

    // Last, because its triggers and indexes use sync_status, which the loop above may just have
    // added.
    ensureSyncDirtyTriggers(db);
}

// Repeats only the data steps, for a database whose schema is already up to date: the unit columns
// and ux_customer_notifications_ref must exist. When nothing is pending it stops at the probes, so
// it can be called again at no great cost.
void runDataBackfills(const DatabaseHandle& db) {
    for (const LineBackfill& backfill : lineBackfills()) {
        backfillLines(db, backfill);
    }
    backfillSalesInvoiceNotifications(db);
}

}  // namespace wexa
