/*
 * Runs the invariant checks over one tenant database and gathers what they find as lines of text.
 * checkTenantInvariants builds a Checker, which is itself the CheckQueries object handed to each
 * check function, so the checks query through one object and add to one list of violations.
 * Checker::run examines the file first and goes on to the checks of tables only when that found
 * nothing. The checks of the file and of the outbox are defined here. An AppError thrown on the
 * way becomes the whole result, as a single line.
 */
#include "integrity/invariant_checker.h"

#include "db/schema_maintenance.h"
#include "integrity/check_queries.h"
#include "support/errors.h"
#include "support/identifiers.h"
#include "support/values.h"

#include <QSet>

#include <cmath>
#include <memory>

namespace wexa {
namespace {

void checkFile(CheckQueries& queries) {
    // An intact file answers with the single row 'ok'; otherwise each row describes a problem and
    // becomes a violation of its own.
    const Rows integrity = queries.rows(QStringLiteral("PRAGMA integrity_check"));
    for (const Row& row : integrity) {
        const QString text = toText(row.valueAt(0));
        if (text != QLatin1String("ok")) {
            queries.add(QStringLiteral("integrity_check: %1").arg(text));
        }
    }
    for (const Row& row : queries.rows(QStringLiteral("PRAGMA foreign_key_check"))) {
        queries.add(
            QStringLiteral("foreign key: %1 row %2 points at a missing %3 row")
                .arg(toText(row.valueAt(0)), toText(row.valueAt(1)), toText(row.valueAt(2))));
    }
}

void checkOutbox(CheckQueries& queries, const InvariantOptions& options) {
    if (!queries.has(QStringLiteral("sync_queue"))) {
        return;
    }
    // Open changes of one row are kept in one entry.
    queries.addEach(QStringLiteral(
        "SELECT printf('outbox holds %d open changes of %s row %d', COUNT(*), table_name, "
        "record_id) FROM sync_queue WHERE status IN ('pending', 'failed') "
        "AND lower(operation) = 'upsert' GROUP BY table_name, record_id HAVING COUNT(*) > 1"));
    for (const QString& table : synchronisedTables()) {
        if (!queries.has(table) || !queries.hasColumn(table, QStringLiteral("id"))) {
            continue;
        }
        // A table name cannot be bound as a parameter, so the quoted name goes into the FROM
        // clause at %1, while ?1 binds the plain name as a value to compare with table_name.
        const QString quoted = quoteIdentifier(table);
        // An upsert whose row was deleted afterwards is followed by the deletion.
        queries.addEach(
            QStringLiteral(
                "SELECT printf('outbox entry %d points at missing %s row %s', q.id, ?1, "
                "COALESCE(q.record_id, 'NULL')) FROM sync_queue q WHERE q.table_name = ?1 "
                "AND q.status IN ('pending', 'failed') AND lower(q.operation) = 'upsert' "
                "AND NOT EXISTS (SELECT 1 FROM %1 r WHERE r.id = q.record_id) "
                "AND NOT EXISTS (SELECT 1 FROM sync_queue d WHERE d.table_name = ?1 "
                "AND d.record_id = q.record_id AND d.id > q.id "
                "AND lower(d.operation) = 'delete')")
                .arg(quoted),
            {table});
        // Exactly one pending entry is required here, so a row with none and a row with two are
        // both reported, and a failed entry does not count. A NULL sync_status is read as pending.
        if (options.outboxPrepared && queries.hasColumn(table, QStringLiteral("sync_status"))) {
            queries.addEach(QStringLiteral("SELECT printf('unsynchronised %s row %d has %d pending "
                                           "outbox entries', ?1, r.id, (SELECT COUNT(*) FROM "
                                           "sync_queue q WHERE q.table_name = ?1 AND q.record_id = "
                                           "r.id AND q.status = 'pending')) FROM %1 r "
                                           "WHERE COALESCE(r.sync_status, 'pending') <> 'synced' "
                                           "AND (SELECT COUNT(*) FROM sync_queue q WHERE "
                                           "q.table_name = ?1 AND q.record_id = r.id "
                                           "AND q.status = 'pending') <> 1")
                                .arg(quoted),
                            {table});
        }
    }
}

class Checker : public CheckQueries {
public:
    Checker(const QString& path, const InvariantOptions& options)
        : CheckQueries(path), _options(options) {
        // Without app_config the branch stays an empty string, and checkStock is given that.
        if (has(QStringLiteral("app_config"))) {
            _currentBranch =
                toText(scalar(QStringLiteral("SELECT trim(value) FROM app_config "
                                             "WHERE key = 'current_branch_id' LIMIT 1")));
        }
    }

    QStringList run() {
        checkFile(*this);
        // Foreign key violations end the run here too, so one orphaned row keeps all the later
        // checks from running.
        if (!violations().isEmpty()) {
            return violations();  // a damaged file answers nothing else reliably
        }
        checkJournal(*this);
        checkAccountBalances(*this);
        checkStock(*this, _currentBranch);
        checkBatches(*this);
        checkDocuments(*this);
        checkInvoicesPosted(*this);
        checkPurchaseBatches(*this);
        checkSaleCosts(*this);
        checkReturns(*this);
        checkFiguresAndReferences(*this);
        checkNumbers(*this);
        checkVoucherAdministration(*this);
        checkPaymentNotices(*this);
        checkOutbox(*this, _options);
        checkOpeningSetup(*this);
        checkItemImports(*this);
        return violations();
    }

private:
    InvariantOptions _options;
    QString _currentBranch;
};

}  // namespace

QStringList checkTenantInvariants(const QString& databasePath) {
    return checkTenantInvariants(databasePath, InvariantOptions{});
}

QStringList checkTenantInvariants(const QString& databasePath, const InvariantOptions& options) {
    try {
        // The constructor already queries the database, so it has to stand inside the try block as
        // well.
        Checker checker(databasePath, options);
        return checker.run();
    } catch (const AppError& error) {
        // Violations collected before the error go with the checker; the caller gets this one line
        // alone.
        return {QStringLiteral("cannot check %1: %2").arg(databasePath, error.message())};
    }
}

}  // namespace wexa
