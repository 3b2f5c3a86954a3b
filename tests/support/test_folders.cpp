/*
 * Redirects the process-wide binding service to a temporary directory for as long as one object
 * lives, and builds ready tenant bindings. The constructor sets the folders, bindTenant saves a
 * binding and loads it through the service, and the destructor puts default folders back.
 */
#include "support/test_folders.h"

#include "core/db/app_database.h"

#include <QDir>

namespace wexa::test {

TestFolders::TestFolders() {
    AppDatabase::instance().close();
    InstallationBindingService::instance().useFolders({appSupport(), documents()});
}

TestFolders::~TestFolders() {
    // This body runs before _dir is destroyed, so the database is closed while its directory still
    // exists.
    AppDatabase::instance().close();
    InstallationBindingService::instance().useFolders(InstallationBindingService::Folders{});
}

QString TestFolders::appSupport() const {
    return QDir(_dir.path()).filePath("support");
}

QString TestFolders::documents() const {
    return QDir(_dir.path()).filePath("Documents");
}

PharmacyTenantBinding sampleBinding(const QString& tenantKey) {
    PharmacyTenantBinding binding;
    binding.tenantUuid = "6f1c2a9e-0000-4000-8000-000000000001";
    binding.tenantKey = tenantKey;
    binding.tenantName = "صيدلية الاختبار";
    binding.homeBranch = {"branch-1", "main", "الفرع الرئيسي", true, true};
    // Copies homeBranch, so that has to be filled in first.
    binding.allowedBranches = {binding.homeBranch};
    binding.boundAt = "2026-01-01T00:00:00.000";
    return binding;
}

PharmacyTenantBinding TestFolders::bindTenant(const QString& tenantKey) {
    const PharmacyTenantBinding binding = sampleBinding(tenantKey);
    auto& service = InstallationBindingService::instance();
    service._saveBinding(binding);
    service.init();
    return binding;
}

}  // namespace wexa::test
