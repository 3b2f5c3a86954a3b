// The crash driver's flow over the cloud transfer: one whole transfer per step
// against the business API's stand-in that the test runs at the address in
// WEXA_CLOUD_URL, so the server outlives the killed driver.
#include "cloud/cloud_http.h"
#include "cloud/full_tenant_sync_service.h"
#include "integrity/crash_driver.h"
#include "support/errors.h"

#include <QElapsedTimer>

namespace wexa::crash {
namespace {

void pointAtTheDouble(DriverContext&) {
    const QString base = qEnvironmentVariable("WEXA_CLOUD_URL");
    if (base.isEmpty()) {
        throw StateError(QStringLiteral("WEXA_CLOUD_URL names no address to transfer with"));
    }
    CloudEnvironment environment;
    environment.baseUrl = [base] { return base; };
    environment.online = [] { return true; };
    setCloudEnvironment(environment);
}

// Prints "TRANSFERRED <sent> <failed> <remaining> <pulled> <applied> <conflicts>
// <milliseconds>" once the run has returned.
void transfer(DriverContext&) {
    QElapsedTimer timer;
    timer.start();
    const SyncResult result =
        FullTenantSyncService::instance().synchronize([](const FullTenantSyncProgress&) {});
    say(QStringLiteral("TRANSFERRED %1 %2 %3 %4 %5 %6 %7")
            .arg(result.sent)
            .arg(result.failed)
            .arg(result.remaining)
            .arg(result.pulled)
            .arg(result.applied)
            .arg(result.conflicts)
            .arg(timer.elapsed()));
}

const FlowRegistration registered[] = {
    FlowRegistration({QStringLiteral("transfer"), pointAtTheDouble, transfer}),
};

}  // namespace
}  // namespace wexa::crash
