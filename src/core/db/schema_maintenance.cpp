/*
 * Gives four start-up steps empty bodies, so calling them leaves the database as it is.
 */
#include "core/db/sql_executor.h"
#include "core/db/startup_steps.h"

namespace wexa {

void ensurePerformanceIndexes(const DatabaseHandle&) {}
void emptyTemplateTables(const DatabaseHandle&) {}
void runLightHousekeeping(const DatabaseHandle&) {}
void ensureItemArchiveGuard(const DatabaseHandle&) {}

}  // namespace wexa
