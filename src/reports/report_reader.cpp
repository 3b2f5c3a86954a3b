#include "reports/report_reader.h"

#include "context/app_settings_service.h"
#include "context/branch_context_service.h"
#include "db/app_database.h"
#include "records/table_registry.h"
#include "reports/reports_texts.h"

namespace wexa::reports {

namespace {

// The columns each builder reads, beside the row's date columns.
const QStringList kInvoiceColumns{"id", "total", "cash", "bank", "account_due"};
const QStringList kReturnColumns{"id", "total", "refund_cash", "refund_bank", "due_reduction"};
const QStringList kMovementColumns{"id", "item_id", "quantity", "movement_type"};
const QStringList kDateColumns{"date", "created_at", "action_at"};

// The document table of a movement's reference_type, as the invoicing writes them.
const QList<std::pair<QString, QString>> kMovementDocuments{
    {"SALE", "sales_invoices"},
    {"PURCHASE", "purchase_invoices"},
    {"SALES_RETURN", "sales_returns"},
    {"PURCHASE_RETURN", "purchase_returns"},
};

QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The posted state of a movement: its document's flag, else its own; NULL is
// posted. Each document table is joined rather than asked per movement, so
// its cursor stays open over the whole read; the key is NULL for a movement
// of another kind, which SQLite then does not look up at all.
QString movementPostedState() {
    QString cases;
    for (int i = 0; i < kMovementDocuments.size(); ++i) {
        cases +=
            QStringLiteral(" WHEN '%1' THEN d%2.is_posted").arg(kMovementDocuments[i].first).arg(i);
    }
    return QStringLiteral("COALESCE(CASE m.reference_type%1 END, m.is_posted, 1)").arg(cases);
}

QString movementDocumentJoins() {
    QString joins;
    for (int i = 0; i < kMovementDocuments.size(); ++i) {
        const auto& [reference, table] = kMovementDocuments[i];
        joins += QStringLiteral(
                     " LEFT JOIN %1 d%2 ON d%2.id=CASE WHEN m.reference_type='%3' THEN "
                     "m.reference_id END")
                     .arg(table)
                     .arg(i)
                     .arg(reference);
    }
    return joins;
}

struct TableRead {
    QString sql;
    QVariantList args;
};

TableRead tableRead(const QString& table, const QStringList& wanted, const QString& from,
                    const QString& to, std::optional<int> posted, const CompanyContext& context,
                    const QString& branchId) {
    const TableDefinition& definition = TableRegistry::byName(table);
    const QStringList& columns = definition.columns();
    QStringList selected;
    for (const QString& column : wanted) {
        if (columns.contains(column)) {
            selected.append(QStringLiteral("m.") + quoted(column));
        }
    }
    // The day of a row is its first date column that is not null, and the
    // period's condition below leaves only rows whose first date column holds
    // a day: the later ones are read only when an empty start lets a row
    // without one through.
    for (const QString& column : kDateColumns) {
        if (columns.contains(column)) {
            selected.append(QStringLiteral("m.") + quoted(column));
            if (!from.isEmpty()) {
                break;
            }
        }
    }
    QStringList where;
    TableRead read;
    if (definition.hasCompany()) {
        where.append(QStringLiteral("(m.company_id=? OR (m.company_id IS NULL AND ?=1))"));
        read.args << context.companyId << context.companyId;
    }
    if (definition.hasFiscalYear()) {
        where.append(QStringLiteral("(m.fiscal_year_id=? OR (m.fiscal_year_id IS NULL AND ?=1))"));
        read.args << context.fiscalYearId << context.fiscalYearId;
    }
    if (BranchContextService::branchScopedTables().contains(table)) {
        where.append(QStringLiteral("m.branch_id=?"));
        read.args << branchId;
    }
    for (const QString& column : kDateColumns) {
        if (columns.contains(column)) {
            where.append(
                // The same day as the first ten characters with "T" read as a
                // blank; cutting first leaves replace() only ten characters.
                QStringLiteral("replace(substr(COALESCE(m.%1,''),1,10),'T',' ') BETWEEN ? AND ?")
                    .arg(quoted(column)));
            read.args << from << to;
            break;
        }
    }
    QString joins;
    if (posted && columns.contains(QStringLiteral("is_posted"))) {
        const bool movements = table == QLatin1String("inventory_movements");
        where.append(
            (movements ? movementPostedState() : QStringLiteral("COALESCE(m.is_posted,1)")) +
            QStringLiteral("=?"));
        read.args << *posted;
        if (movements) {
            joins = movementDocumentJoins();
        }
    }
    read.sql =
        QStringLiteral("SELECT %1 FROM %2 m%3%4 ORDER BY m.id DESC")
            .arg(selected.join(QLatin1Char(',')), quoted(table), joins,
                 where.isEmpty() ? QString()
                                 : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")));
    return read;
}

}  // namespace

std::optional<int> postedArgument(const QString& postedFilter) {
    if (postedFilter == reports_text::kPostedOnly) {
        return 1;
    }
    if (postedFilter == reports_text::kUnpostedOnly) {
        return 0;
    }
    return std::nullopt;
}

ReportDocuments ReportReader::read(const QString& from, const QString& to,
                                   std::optional<int> posted,
                                   std::shared_ptr<const ReadCancellation> cancellation) {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const QString branchId = BranchContextService::instance().currentBranchId();
    const TableRead reads[] = {
        tableRead(QStringLiteral("sales_invoices"), kInvoiceColumns, from, to, posted, context,
                  branchId),
        tableRead(QStringLiteral("sales_returns"), kReturnColumns, from, to, posted, context,
                  branchId),
        tableRead(QStringLiteral("purchase_invoices"), kInvoiceColumns, from, to, posted, context,
                  branchId),
        tableRead(QStringLiteral("purchase_returns"), kReturnColumns, from, to, posted, context,
                  branchId),
        tableRead(QStringLiteral("inventory_movements"), kMovementColumns, from, to, posted,
                  context, branchId),
    };
    DatabaseHandle db = AppDatabase::instance().db();
    if (cancellation) {
        db = db.withCancellation(std::move(cancellation));
    }
    return db.readSnapshot([&](ReadSnapshot& snapshot) {
        ReportDocuments documents;
        Rows* targets[] = {&documents.salesInvoices, &documents.salesReturns,
                           &documents.purchaseInvoices, &documents.purchaseReturns,
                           &documents.movements};
        for (int i = 0; i < 5; ++i) {
            *targets[i] = snapshot.rawQuery(reads[i].sql, reads[i].args);
        }
        return documents;
    });
}

}  // namespace wexa::reports
