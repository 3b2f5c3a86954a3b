#pragma once

#include "context/installation_binding_service.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

namespace wexa {

class SqlExecutor;
class Transaction;

// The branch this installation works in and the local state the branches need:
// the branch tables, the branch column, index and default trigger of every
// branch-scoped table, the per-branch stock fed by stock movements, and the
// items' quantity cache for the current branch. The current branch is the
// app_config value current_branch_id, read by the database triggers too, so a
// switch reaches every later insert without any service holding it. Holds no
// state of its own.
class BranchContextService {
public:
    static BranchContextService& instance();

    // The tables whose rows belong to one branch, in the order they are prepared.
    static const QStringList& branchScopedTables();

    // The start-up step right after the database is opened; every step can be
    // repeated. StateError without a usable binding or an open database.
    // prepareLocalSchema and then refreshCurrentItemQuantities.
    void initializeLocalSchema() const;
    // Every step of initializeLocalSchema but the last: the branch tables, the
    // mirror rows, the branch columns, indexes and triggers, the current branch.
    // The application's start-up leaves the refresh until the sign-in shows.
    void prepareLocalSchema() const;
    // Whether the last prepareLocalSchema checked the tables, columns, indexes
    // and triggers; it leaves them out when its stored mark says the schema is
    // as its last complete check left it.
    bool schemaChecksRun() const;
    // The items' quantity cache recomputed for the current branch (the stored
    // one, else the binding's home branch), in one transaction.
    void refreshCurrentItemQuantities() const;

    // The stored current branch; without one, the binding's home branch, which
    // is then stored. StateError("No active branch is configured") with neither.
    QString currentBranchId() const;
    // For writers inside a transaction: the stored current branch, else the
    // binding's home branch; never writes. Same StateError with neither.
    static QString currentBranchIdTx(Transaction& tx);

    // Both act for the signed-in user only: another user id is refused.
    void setCurrentBranch(const QString& branchId, qint64 userId) const;
    QList<PharmacyBranchBinding> branchesForUser(qint64 userId) const;

    // The active allowed branches of the held binding, in binding order.
    QList<PharmacyBranchBinding> deviceAllowedBranches() const;
    // The user's rows of user_branch_scopes, trimmed, blanks dropped, by id.
    QStringList userBranchIds(qint64 userId) const;

    // Sets each item's quantity to its stock in the branch, over all stores;
    // items whose figure is already right are not written, so a synced item
    // stays synced.
    void _refreshItemQuantityCache(const QString& branchId) const;
    static void refreshItemQuantityCacheTx(Transaction& tx, const QString& branchId);
    void _seedLegacyStockIfNeeded(const SqlExecutor& db, const QString& homeBranchId) const;
    void _installStockMovementTrigger(const SqlExecutor& db) const;
    static bool _columnExists(const SqlExecutor& db, const QString& table, const QString& column);
    QString _readConfig(const QString& key) const;
    void _writeConfig(const QString& key, const QString& value) const;

private:
    BranchContextService() = default;
    void requireSessionUser(qint64 userId) const;
    void backfillBlankBranches(const SqlExecutor& db, const QString& table,
                               const QString& homeBranchId) const;
    void prepareBranchScopedTable(const SqlExecutor& db, const QString& table,
                                  const QString& homeBranchId) const;

    mutable std::atomic<bool> _schemaChecksRun{false};
};

}  // namespace wexa
