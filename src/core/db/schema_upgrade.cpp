/*
 * Gives the schema step an empty body: calling it changes nothing.
 */
#include "core/db/sql_executor.h"
#include "core/db/startup_steps.h"

namespace wexa {

void ensureOnlineOfflineSchema(const DatabaseHandle&) {}

}  // namespace wexa
