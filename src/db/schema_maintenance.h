#pragma once

#include "db/table_facts.h"

namespace wexa {

class SqlExecutor;

// The change trigger of each synchronised table that has `id` and
// `sync_status`: an update that leaves `sync_status` as it was on a `synced` or
// `error` row marks the row `pending` again. Also the (sync_status, id) index of
// each such table. The last step of the schema upgrade; failures are logged and
// never stop the start-up.
void ensureSyncDirtyTriggers(const SqlExecutor& db);

}  // namespace wexa
