#include "bench_tenant.h"
#include "context/tenant_database.h"

#include "context/installation_binding_service.h"
#include "db/app_database.h"
#include "fixtures/sample_binding.h"

#include <sqlite3.h>

namespace wexa::bench {

QString openBenchTenant(const QTemporaryDir& dir, const QString& tenantKey) {
    auto& binding = InstallationBindingService::instance();
    binding.useFolders({dir.filePath("support"), dir.filePath("Documents")});
    binding._saveBinding(test::sampleBinding(tenantKey));
    binding.init();
    openTenantDatabase();
    return AppDatabase::instance().databasePath();
}

void bareOpenWithPragmas(const QByteArray& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    for (const char* pragma :
         {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL",
          "PRAGMA temp_store = MEMORY", "PRAGMA cache_size = -20000", "PRAGMA busy_timeout = 5000",
          "PRAGMA user_version"}) {
        sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

}  // namespace wexa::bench
