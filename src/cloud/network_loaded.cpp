#include "cloud/http_transport.h"

#include "support/app_modules.h"
#include "support/errors.h"

namespace wexa {

namespace {

const NetworkModule& loadNetworkModule() {
    const auto entry = reinterpret_cast<NetworkModuleEntry>(
        loadAppModuleEntry(QString::fromLatin1(kNetworkModuleFile), kNetworkModuleEntry));
    const NetworkModule* module = entry();
    if (module == nullptr) {
        throw StateError(QStringLiteral("the network module gave no object"));
    }
    return *module;
}

}  // namespace

const NetworkModule& networkModule() {
    // A failed load throws out of the initialisation, so the next call tries again.
    static const NetworkModule& module = loadNetworkModule();
    return module;
}

}  // namespace wexa
