#pragma once

#include "db/app_database.h"

#include <QString>

#include <exception>
#include <optional>

namespace wexa {

// The start-up inputs of this installation: the tenant's folder and identity
// from its binding, the built-in API address and the access seeds.
StartupInputs tenantStartupInputs();

// Opens the bound tenant's database with those inputs (AppDatabase::init).
void openTenantDatabase();

// The start-up's own text when `error` says the installation is not bound or
// has no branch yet ("Tenant is not provisioned" and its kin): the start-up
// error screen shows it as it stands, so the person sees why the tenant
// cannot open.
std::optional<QString> unboundTenantText(const std::exception& error);

}  // namespace wexa
