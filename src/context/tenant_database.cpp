/*
 * Turns the installation's binding into the inputs for AppDatabase::init and picks out the
 * start-up errors that mean the tenant cannot be opened yet.
 */
#include "context/tenant_database.h"

#include "access/access_seed.h"
#include "context/api_config_service.h"
#include "context/context_texts.h"
#include "context/installation_binding_service.h"
#include "support/errors.h"

namespace wexa {

StartupInputs tenantStartupInputs() {
    auto& binding = InstallationBindingService::instance();
    // Without a binding, the four identity fields are passed on empty instead of failing at this
    // line.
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

std::optional<QString> unboundTenantText(const std::exception& error) {
    const auto* state = dynamic_cast<const StateError*>(&error);
    if (state == nullptr)
        return std::nullopt;
    for (const QString& own :
         {context_text::kTenantNotProvisioned, context_text::kBranchesBeforeProvisioning,
          context_text::kNoActiveBranch}) {
        // The whole message must match: one of these texts with a detail added to it gives
        // nullopt, as does any exception that is not a StateError.
        if (state->message() == own)
            return own;
    }
    return std::nullopt;
}

}  // namespace wexa
