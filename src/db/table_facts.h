#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace wexa {

// Who may write a table's rows through the generic records screens (any
// user may read them there, within the permissions).
enum class GenericWrites {
    // Any user with the permission of its module.
    Open,
    // Nobody: its rows are made by the saves and postings that own them.
    Generated,
    // The vendor's administrator alone: the companies and their years.
    VendorOnly,
    // Nobody: the user administration and the sign-in write them, which hash
    // passwords and keep the vendor's rights to the vendor.
    UsersService,
};

// What the start-up, the outbox, the cloud transfer, the branch step, the
// local reset, the item import's guard and the generic records screens each
// need to know of a table, kept in one row per table so that the lists they
// read cannot drift apart.
struct TableFacts {
    QString name;
    // Carries the sync columns and the change trigger that marks an edited
    // row pending again.
    bool synchronised = false;
    // Its saves are queued for the business API as they happen.
    bool queued = false;
    // Its place in the full transfer, parents before children (the upload
    // order); 0 for a table the transfer leaves out.
    int transferRank = 0;
    // Each row belongs to one branch (branch_id), filled in for older rows.
    bool branchScoped = false;
    // The local reset keeps its rows: configuration, the chart of accounts,
    // payment methods, users and permissions.
    bool keptByReset = false;
    // Its rows are counted before and after an item import, which must leave
    // them as they were.
    bool countedByImportGuard = false;
    GenericWrites genericWrites = GenericWrites::Open;
};

// Every table with at least one fact, in the order the schema steps install
// the sync columns and change triggers.
const QList<TableFacts>& tableFacts();

// The names of the tables with the fact, in the registry's order.
const QStringList& synchronisedTables();
const QStringList& queuedTables();
const QStringList& branchScopedTables();
const QStringList& resetKeptTables();
const QStringList& importGuardedTables();
// Who may write the table through the generic records screens; Open for a
// table the registry does not hold.
GenericWrites genericWritesOf(const QString& table);
// The names of the transferred tables, in transfer order.
const QStringList& transferTables();

}  // namespace wexa
