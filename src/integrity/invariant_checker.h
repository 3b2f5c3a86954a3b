#pragma once

#include <QString>
#include <QStringList>

namespace wexa {

// What holds in every sound tenant database, whatever moment a writer stopped
// at: the file is intact, the books balance, stock and batch figures equal
// their movements, every document is whole and numbered once, and the outbox
// matches the rows it stands for.
struct InvariantOptions {
    // Also require one open outbox entry for every unsynchronised row of a
    // synchronised table. Writers queue after their commit and the ledger
    // queues nothing, so this holds only after the outbox was prepared for a
    // full transfer.
    bool outboxPrepared = false;
};

// Opens the database at the path read-only, on a connection of its own, and
// returns one line per violation, empty when everything holds. A file that
// cannot be opened or read is itself a violation.
QStringList checkTenantInvariants(const QString& databasePath);
QStringList checkTenantInvariants(const QString& databasePath, const InvariantOptions& options);

}  // namespace wexa
