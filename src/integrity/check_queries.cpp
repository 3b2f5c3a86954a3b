/*
 * Runs the checks' SQL over one connection and gathers their findings as text. Table names are
 * read once at construction, so has() answers from that snapshot, while a table's columns are read
 * on first request and cached.
 */
#include "integrity/check_queries.h"

#include "db/connection.h"
#include "support/values.h"

namespace wexa {

CheckQueries::CheckQueries(const QString& path)
    : _connection(std::make_unique<Connection>(path, Connection::Mode::ReadOnly)) {
    // Waits up to five seconds for another connection's lock instead of failing at once.
    _connection->run(QStringLiteral("PRAGMA busy_timeout = 5000"), {}, false);
    for (const Row& row : rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                              "'table' AND name NOT LIKE 'sqlite_%'"))) {
        _tables.insert(toText(row.valueAt(0)));
    }
}

// Defined here because unique_ptr needs the complete Connection to delete it, and the header only
// forward-declares it.
CheckQueries::~CheckQueries() = default;

Rows CheckQueries::rows(const QString& sql, const QVariantList& args) {
    return _connection->run(sql, args, true).rows;
}

QVariant CheckQueries::scalar(const QString& sql, const QVariantList& args) {
    const Rows found = rows(sql, args);
    return found.isEmpty() ? QVariant() : found.first().valueAt(0);
}

bool CheckQueries::hasColumn(const QString& table, const QString& column) {
    const auto found = _columns.constFind(table);
    if (found != _columns.constEnd()) {
        return found->contains(column);
    }
    const QStringList names = _connection->columnsOf(table);
    _columns.insert(table, QSet<QString>(names.begin(), names.end()));
    return names.contains(column);
}

// The query must select faulty rows only; an empty result adds nothing.
void CheckQueries::addEach(const QString& sql, const QVariantList& args) {
    for (const Row& row : rows(sql, args)) {
        add(toText(row.valueAt(0)));
    }
}

// checkDocuments demands the first type of a posted document, so SALE must stay ahead of
// SALE_COGS. The null number column makes checkNumbers skip assets, which checkAssetNumbers
// covers.
const QList<DocumentTable>& documentTables() {
    static const QList<DocumentTable> tables{
        {"sales_invoices", "invoice_number", {"SALE", "SALE_PAYMENT", "SALE_COGS"}},
        {"purchase_invoices", "invoice_number", {"PURCHASE", "PURCHASE_PAYMENT"}},
        {"sales_returns",
         "return_number",
         {"SALES_RETURN", "SALES_RETURN_REFUND", "SALES_RETURN_COGS"}},
        {"purchase_returns", "return_number", {"PURCHASE_RETURN", "PURCHASE_RETURN_REFUND"}},
        {"vouchers", "voucher_number", {"VOUCHER"}},
        {"expense_vouchers", "voucher_number", {"EXPENSE_VOUCHER"}},
        {"assets", nullptr, {"ASSET"}},
    };
    return tables;
}

}  // namespace wexa
