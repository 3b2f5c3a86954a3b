#include "cloud/http_transport.h"

#include "support/app_modules.h"

namespace wexa {

const NetworkModule& networkModule() {
    // A failed load throws out of the initialisation, so the next call tries again.
    static const NetworkModule& module = loadAppModule<NetworkModule>(
        kNetworkModuleFile, kNetworkModuleEntry, kNetworkModuleVersion);
    return module;
}

}  // namespace wexa
