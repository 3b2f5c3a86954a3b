#pragma once

#include "db/sql_executor.h"

#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace wexa {

// Who this installation is, as the runtime rows record it. A blank field is
// replaced by a stand-in so a caller without a binding can still start.
struct RuntimeIdentity {
    QString companyName;
    QString tenantId;
    QString tenantSchema;
    QString installationId;
};

// What the start-up needs from the layers above the database: where the
// tenant's files live, who this installation is, the API address to record,
// and the seeding of the permission catalogue and roles.
struct StartupInputs {
    QString databaseFolder;
    RuntimeIdentity identity;
    QString apiBaseUrl;
    std::function<void(const DatabaseHandle&)> seedAccessRows;
};

// The one owner of the tenant's SQLite database for the life of the process.
// Services never keep the handle: they ask instance() for each piece of work.
// Safe to call from any thread: writes and transactions run on one writer
// connection, in the order they come; reads outside a transaction run on
// read-only connections and never wait for the writer (see Connections).
class AppDatabase {
public:
    static AppDatabase& instance();

    // Opens the tenant's database in inputs.databaseFolder, copying the
    // template on the first run, and runs the start-up steps (schema upgrade,
    // indexes, emptying of a fresh copy, runtime rows, access seeds,
    // housekeeping, item archive guard). A no-op while open.
    //
    // The connection is kept from the moment it opens: a step that fails after
    // it leaves the database open (and init then a no-op), in whatever state
    // the step left it. The start-up retry therefore calls close() first, and
    // the next init runs every step again.
    void init(const StartupInputs& inputs);
    // When a connection is held: closes it (a transaction still open is rolled
    // back) and forgets the path. Otherwise nothing, so the path of an init
    // that failed before opening stays readable.
    void close();

    Rows rawQuery(const QString& sql, const QVariantList& args = {}) const;
    qint64 rawInsert(const QString& sql, const QVariantList& args = {}) const;
    int rawUpdate(const QString& sql, const QVariantList& args = {}) const;
    // Takes no values; a deletion with values goes through db().
    int rawDelete(const QString& sql) const;

    // The open handle; throws StateError("Database has not been initialized").
    DatabaseHandle db() const;
    // Runs `reads` with this thread's reads on the writer, as the start-up's
    // own are: the writer has read the schema already, where the first reader
    // would read it again (a few ms) before the first screen is shown.
    void readOnWriter(const std::function<void()>& reads) const;

    bool isOpen() const;
    // How many probing steps (schema, indexes, item guard) the last init ran:
    // all of them, or none when the database carried this program's schema mark.
    int probingStepsRun() const;
    static constexpr int kProbingSteps = 3;
    // The full path of wexa_pharmacy.db once init has passed that step, else empty.
    QString databasePath() const;

    static const QString kFileName;
    // Beside the database while a fresh copy of the template waits to be emptied.
    static const QString kFreshCopyMarkerSuffix;
    // Where the packaged template is read from.
    static const QString kTemplateResource;

private:
    AppDatabase() = default;
    void openConnection(const QString& path);
    std::shared_ptr<Connections> connections() const;

    QMutex _initMutex;
    std::atomic<int> _probingStepsRun{0};
    mutable QMutex _stateMutex;
    std::shared_ptr<Connections> _connections;
    QString _path;
};

}  // namespace wexa
