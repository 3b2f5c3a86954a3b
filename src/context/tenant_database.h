#pragma once

#include "db/app_database.h"

namespace wexa {

// The start-up inputs of this installation: the tenant's folder and identity
// from its binding, the built-in API address and the access seeds.
StartupInputs tenantStartupInputs();

// Opens the bound tenant's database with those inputs (AppDatabase::init).
void openTenantDatabase();

}  // namespace wexa
