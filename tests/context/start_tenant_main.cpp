// wexa_start_tenant APP_SUPPORT DOCUMENTS: starts the tenant bound in those
// folders as the application does (the database, then the branch schema),
// then prints one line:
//   OK <when the template was emptied> <inode of the database> <quick_check>
//   ERROR <the start-up error>
// Tests run several at once to see what copies of the application starting
// together do to one tenant.
#include "context/branch_context_service.h"
#include "context/installation_binding_service.h"
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "support/values.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>
#include <cstdio>
#include <exception>

using namespace wexa;

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: wexa_start_tenant APP_SUPPORT DOCUMENTS\n");
        return 2;
    }
    auto& binding = InstallationBindingService::instance();
    binding.useFolders({QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])});
    try {
        binding.init();
        openTenantDatabase();
        BranchContextService::instance().initializeLocalSchema();
        const auto db = AppDatabase::instance().db();
        const QString cleared = toText(
            db.scalar("SELECT value FROM app_config WHERE key = 'tenant_template_cleared_at'"));
        const QString check = toText(db.scalar("PRAGMA quick_check"));
        struct stat info {};
        ::stat(QFile::encodeName(AppDatabase::instance().databasePath()).constData(), &info);
        std::printf("OK %s %llu %s\n", qPrintable(cleared),
                    static_cast<unsigned long long>(info.st_ino), qPrintable(check));
        return 0;
    } catch (const std::exception& error) {
        std::printf("ERROR %s\n", error.what());
        return 1;
    }
}
