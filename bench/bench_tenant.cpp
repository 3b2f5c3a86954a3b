#include "bench_tenant.h"

#include "core/db/app_database.h"
#include "core/services/installation_binding_service.h"

namespace wexa::bench {

QString openBenchTenant(const QTemporaryDir& dir, const QString& tenantKey) {
    auto& binding = InstallationBindingService::instance();
    binding.useFolders({dir.filePath("support"), dir.filePath("Documents")});
    PharmacyTenantBinding tenant;
    tenant.tenantUuid = "bench-uuid";
    tenant.tenantKey = tenantKey;
    tenant.tenantName = "bench";
    tenant.homeBranch = {"b1", "main", "main", true, true};
    tenant.allowedBranches = {tenant.homeBranch};
    binding._saveBinding(tenant);
    binding.init();
    AppDatabase::instance().init();
    return AppDatabase::instance().databasePath();
}

}  // namespace wexa::bench
