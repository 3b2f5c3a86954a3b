// The references every pushed row carries: by the fixed column map, and the
// polymorphic ones (a document named by its type, a party by its kind), so
// the receiving device can point them at its own rows.
#include "cloud/full_tenant_sync_service.h"

#include "db/app_database.h"
#include "ledger/accounting_service.h"
#include "records/sync_tables.h"
#include "support/identifiers.h"
#include "support/values.h"

namespace wexa {

namespace {

using ColumnMap = QList<std::pair<QString, QString>>;

// Columns that point at the same parent table in whichever pushed table they occur, so one list
// serves them all. A column whose parent depends on the table, such as batch_id, belongs in
// tableMap instead. An entry for a column the payload does not carry costs nothing, as it is
// skipped before any query.
const ColumnMap& generalMap() {
    static const ColumnMap map{
        {"company_id", "companies"},
        {"fiscal_year_id", "fiscal_years"},
        {"customer_id", "customers"},
        {"supplier_id", "suppliers"},
        {"item_id", "items"},
        {"product_item_id", "items"},
        {"raw_item_id", "items"},
        {"store_id", "stores"},
        {"account_id", "accounts"},
        {"cash_account_id", "accounts"},
        {"bank_account_id", "accounts"},
        {"target_account_id", "accounts"},
        {"expense_account_id", "accounts"},
        {"inventory_account_id", "accounts"},
        {"revenue_account_id", "accounts"},
        {"asset_account_id", "accounts"},
        {"accum_dep_account_id", "accounts"},
        {"dep_expense_account_id", "accounts"},
        {"capital_account_id", "accounts"},
        {"withdrawal_account_id", "accounts"},
        {"payment_method_id", "payment_methods"},
        {"journal_entry_id", "journal_entries"},
        {"sales_invoice_id", "sales_invoices"},
        {"purchase_invoice_id", "purchase_invoices"},
        {"sales_return_id", "sales_returns"},
        {"purchase_return_id", "purchase_returns"},
        {"purchase_invoice_item_id", "purchase_invoice_items"},
        {"partner_id", "partners"},
        {"asset_id", "assets"},
        {"run_id", "asset_depreciation_runs"},
        {"package_id", "sales_packages"},
        {"approved_voucher_id", "vouchers"},
        {"corrected_from_voucher_id", "vouchers"},
        {"source_allocation_id", "pharmacy_sales_allocations"},
    };
    return map;
}

// Columns whose meaning depends on the pushed table: batch_id is a journal_batches row for
// payments but a pharmacy_batches row for pharmacy_batch_movements, and reversed_from_id points
// back into the table it stands in. A table without an entry gets an empty map, which leaves the
// general one as it is.
ColumnMap tableMap(const QString& table) {
    static const QHash<QString, ColumnMap> maps{
        {"companies", {{"group_id", "company_groups"}}},
        {"accounts", {{"parent_id", "accounts"}}},
        {"fiscal_years", {{"company_id", "companies"}}},
        {"sales_returns",
         {{"original_invoice_id", "sales_invoices"}, {"reversed_from_id", "sales_returns"}}},
        {"purchase_returns",
         {{"original_invoice_id", "purchase_invoices"}, {"reversed_from_id", "purchase_returns"}}},
        {"sales_invoices",
         {{"reversed_from_id", "sales_invoices"}, {"batch_id", "journal_batches"}}},
        {"purchase_invoices",
         {{"reversed_from_id", "purchase_invoices"}, {"batch_id", "journal_batches"}}},
        {"vouchers", {{"reversed_from_id", "vouchers"}, {"batch_id", "journal_batches"}}},
        {"expense_vouchers",
         {{"reversed_from_id", "expense_vouchers"}, {"batch_id", "journal_batches"}}},
        {"payments", {{"batch_id", "journal_batches"}}},
        {"inventory_movements", {{"batch_id", "journal_batches"}}},
        {"journal_entries", {{"batch_id", "journal_batches"}}},
        {"day_closes", {{"batch_id", "journal_batches"}}},
        {"pharmacy_batch_movements", {{"batch_id", "pharmacy_batches"}}},
        {"pharmacy_sales_allocations", {{"batch_id", "pharmacy_batches"}}},
        {"branch_transfer_lines", {{"transfer_id", "branch_transfers"}}},
    };
    return maps.value(table);
}

// The document table a reference type names (journal entries, payments,
// stock movements and notifications point at their document this way).
QString documentTableOf(const QString& referenceType) {
    // Built once, on the first call, by turning each table's list of reference types round into
    // type to table. The lookup below trims and upper-cases what it is given, so a key has to be
    // in upper case to be found.
    static const QHash<QString, QString> tables = [] {
        QHash<QString, QString> map;
        for (const char* table : {"sales_invoices", "purchase_invoices", "sales_returns",
                                  "purchase_returns", "vouchers", "expense_vouchers", "assets"}) {
            for (const QString& type : reference_type::ofTable(QString::fromLatin1(table))) {
                // Inserting replaces an earlier entry, so a type listed for two tables would end
                // up with the later one in this list.
                map.insert(type, QString::fromLatin1(table));
            }
        }
        map.insert(reference_type::kPartnerTransaction, QStringLiteral("partner_transactions"));
        map.insert(QStringLiteral("CUSTOMER_PAYMENT_CONFIRMATION"),
                   QStringLiteral("customer_payment_confirmations"));
        return map;
    }();
    // An unknown or blank type gives an empty name, which the caller takes as "no reference" and
    // not as an error.
    return tables.value(referenceType.trimmed().toUpper());
}

// The party table an entity type names (vouchers, entity accounts).
QString partyTableOf(const QString& entityType) {
    static const QHash<QString, QString> tables{
        {"CUSTOMER", "customers"},
        {"SUPPLIER", "suppliers"},
        {"EMPLOYEE", "employees"},
        {"PARTNER", "partners"},
    };
    // For example " customer " becomes CUSTOMER and gives customers; any other kind gives an empty
    // name and so no reference.
    return tables.value(entityType.trimmed().toUpper());
}

}  // namespace

// Collects column and parent pairs from the two maps and the type columns, then looks up each
// parent row and describes it under _wexa_refs by its lasting identity. The local ids in the
// payload stay as they are. For a sales_invoices row with customer_id 7, the customers row with
// key 7 is read and its local_uuid is stored under references "customer_id". A column that cannot
// be resolved is passed over without stopping the others.
Json FullTenantSyncService::_decorateExplicitReferences(const QString& table, const Json& payload,
                                                        const QString& deviceUuid) {
    Json copy = payload;
    if (!copy.is_object()) {
        return copy;
    }
    // References already in the payload are kept as the starting point; one resolved below
    // replaces the entry of the same column, the rest go out unchanged.
    Json references = copy.contains("_wexa_refs") && copy["_wexa_refs"].is_object()
                          ? copy["_wexa_refs"]
                          : Json::object();
    ColumnMap columns = generalMap();
    // The table's own entry must win over the general one, so the general entry is removed before
    // the new one is added and each column is looked up once. The two maps overlap only in
    // company_id of fiscal_years, where both name companies.
    for (const auto& [column, parent] : tableMap(table)) {
        const auto same = [&](const auto& entry) { return entry.first == column; };
        columns.erase(std::remove_if(columns.begin(), columns.end(), same), columns.end());
        columns.append({column, parent});
    }
    // A missing type column reads as empty text, which names no table, so an id without its type
    // adds no pair.
    const auto textOf = [&](const char* column) {
        return copy.contains(column) ? jsonScalarText(copy[column]) : QString();
    };
    // reference_id alone does not say which table it belongs to; the type beside it decides, row
    // by row. Neither it nor entity_id is in the fixed maps, so appending cannot make a second
    // entry for the column.
    if (copy.contains("reference_id")) {
        const QString parent = documentTableOf(textOf("reference_type"));
        if (!parent.isEmpty()) {
            columns.append({QStringLiteral("reference_id"), parent});
        }
    }
    if (copy.contains("entity_id")) {
        const QString parent = partyTableOf(textOf("entity_type"));
        if (!parent.isEmpty()) {
            columns.append({QStringLiteral("entity_id"), parent});
        }
    }
    const auto db = AppDatabase::instance().db();
    for (const auto& [column, parent] : columns) {
        const std::string member = toStd(column);
        // A null id points at nothing, and a parent outside the synced tables gets no reference.
        // Testing this first also spares the schema lookups and the query for columns the row does
        // not have.
        if (!copy.contains(member) || copy[member].is_null() ||
            !fullSyncTables().contains(parent)) {
            continue;
        }
        const std::optional<QString> key = _primaryKey(parent);
        if (!key) {
            continue;
        }
        const QSet<QString> parentColumns = _columns(parent);
        // Without a local_uuid column the parent has no identity to send, and the query below
        // would fail on the missing column.
        if (!parentColumns.contains("local_uuid")) {
            continue;
        }
        const QVariant value = fromJson(copy[member]);
        // Table and key names cannot be bound as parameters, so they are quoted into the text,
        // while the id itself is bound. A parent table without server_id selects NULL under that
        // name, so the row is read the same way in both cases.
        const Rows rows = db.rawQuery(
            QStringLiteral("SELECT %1 AS k, local_uuid, %2 FROM %3 WHERE %1=? LIMIT 1")
                .arg(quoteIdentifier(*key),
                     parentColumns.contains("server_id") ? QStringLiteral("server_id")
                                                         : QStringLiteral("NULL AS server_id"),
                     quoteIdentifier(parent)),
            {value});
        // The id names no local row, so there is no identity to give; the column goes out with its
        // bare value.
        if (rows.isEmpty()) {
            continue;
        }
        QString identity = toText(rows.first().value("local_uuid")).trimmed();
        // A parent row whose local_uuid is still blank gets its identity here, so decorating a
        // payload is not purely a read. If none comes back, the column is left without a
        // reference.
        if (identity.isEmpty() && !rows.first().value("k").isNull()) {
            identity = ensureIdentity(parent, *key, rows.first().value("k"), deviceUuid);
        }
        if (identity.isEmpty()) {
            continue;
        }
        // The entry is filed under the referring column, not the parent table, because one row may
        // point at the same table several times, as with cash_account_id and expense_account_id.
        Json reference = Json::object();
        reference["table"] = toStd(parent);
        reference["to_column"] = toStd(*key);
        reference["local_uuid"] = toStd(identity);
        reference["server_id"] = toStd(toText(rows.first().value("server_id")).trimmed());
        references[member] = reference;
    }
    // A payload with nothing to refer to gets no empty _wexa_refs member added.
    if (!references.empty()) {
        copy["_wexa_refs"] = references;
    }
    return copy;
}

}  // namespace wexa
