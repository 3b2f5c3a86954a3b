#include "core/db/startup_steps.h"

#include "core/db/sql_executor.h"

// The schema work of these steps is added step by step; until then a start
// opens the template's schema as it is.
namespace wexa {

void ensureOnlineOfflineSchema(const DatabaseHandle&) {}
void ensurePerformanceIndexes(const DatabaseHandle&) {}
void emptyTemplateTables(const DatabaseHandle&) {}
void ensureRuntimeRows(const DatabaseHandle&) {}
void runLightHousekeeping(const DatabaseHandle&) {}
void ensureItemArchiveGuard(const DatabaseHandle&) {}

}  // namespace wexa
