#include "records/sync_tables.h"

#include "db/sql_executor.h"
#include "support/values.h"

#include <QRandomGenerator>

namespace wexa {

const QStringList& fullSyncTables() {
    static const QStringList tables{
        "company_groups",
        "companies",
        "fiscal_years",
        "accounts",
        "payment_methods",
        "stores",
        "customers",
        "suppliers",
        "employees",
        "items",
        "partners",
        "assets",
        "entity_accounts",
        "manufacturing_recipes",
        "sales_packages",
        "sales_package_items",
        "pharmacy_drug_profiles",
        "journal_batches",
        "sales_invoices",
        "sales_invoice_items",
        "purchase_invoices",
        "purchase_invoice_items",
        "sales_returns",
        "sales_return_items",
        "purchase_returns",
        "purchase_return_items",
        "vouchers",
        "expense_vouchers",
        "payments",
        "inventory_movements",
        "journal_entries",
        "journal_lines",
        "day_closes",
        "asset_depreciation_runs",
        "asset_depreciation_lines",
        "partner_transactions",
        "customer_payment_confirmations",
        "customer_notifications",
        "pharmacy_batches",
        "pharmacy_sales_allocations",
        "pharmacy_batch_movements",
        "branch_transfers",
        "branch_transfer_lines",
    };
    return tables;
}

QString newSyncIdentitySalt() {
    const quint64 value = QRandomGenerator::system()->generate64();
    return QStringLiteral("%1").arg(value, 16, 16, QLatin1Char('0'));
}

QString syncIdentitySalt(const SqlExecutor& db) {
    const QString stored =
        toText(db.scalar(QStringLiteral("SELECT value FROM app_config WHERE key=? LIMIT 1"),
                         {kSyncIdentitySaltKey}))
            .trimmed();
    if (!stored.isEmpty()) {
        return stored;
    }
    const QString salt = newSyncIdentitySalt();
    // Two first users at once must agree on one salt: the first write wins.
    db.execute(QStringLiteral("INSERT OR IGNORE INTO app_config (key, value) VALUES (?, ?)"),
               {kSyncIdentitySaltKey, salt});
    return toText(db.scalar(QStringLiteral("SELECT value FROM app_config WHERE key=? LIMIT 1"),
                            {kSyncIdentitySaltKey}))
        .trimmed();
}

QString globalIdentity(const QString& deviceUuid, const QString& table, qint64 key,
                       const QString& salt) {
    return deviceUuid + QLatin1Char(':') + table + QLatin1Char(':') + QString::number(key) +
           QLatin1Char(':') + salt;
}

}  // namespace wexa
