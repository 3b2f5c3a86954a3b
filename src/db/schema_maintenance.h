#pragma once

#include <QStringList>

namespace wexa {

class SqlExecutor;

// The tables whose rows travel to the business API, in the order their sync
// columns and change triggers are installed.
const QStringList& synchronisedTables();

// The change trigger of each synchronised table that has `id` and
// `sync_status`: an update that leaves `sync_status` as it was on a `synced` or
// `error` row marks the row `pending` again. Also the (sync_status, id) index of
// each such table. The last step of the schema upgrade; failures are logged and
// never stop the start-up.
void ensureSyncDirtyTriggers(const SqlExecutor& db);

}  // namespace wexa
