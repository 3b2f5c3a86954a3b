#include "context/tenant_database.h"

#include "access/access_seed.h"
#include "context/api_config_service.h"
#include "context/installation_binding_service.h"

namespace wexa {

StartupInputs tenantStartupInputs() {
    auto& binding = InstallationBindingService::instance();
    const InstallationIdentity held = binding.identity().value_or(InstallationIdentity{});
    StartupInputs inputs;
    inputs.databaseFolder = binding.tenantDatabaseDirectory();
    inputs.identity = {held.companyName, held.tenantId, held.tenantSchema, held.installationId};
    inputs.apiBaseUrl = ApiConfigService::normalize(ApiConfigService::builtInBaseUrl());
    inputs.seedAccessRows = seedAccessRows;
    return inputs;
}

void openTenantDatabase() {
    AppDatabase::instance().init(tenantStartupInputs());
}

}  // namespace wexa
