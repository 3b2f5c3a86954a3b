/*
 * Exports the module object under an unmangled C name, alongside its interface version.
 */
#include "cloud/qt_network.h"
#include "support/app_module_version.h"

extern "C" __attribute__((visibility("default"))) const wexa::NetworkModule* wexaNetworkModule() {
    return &wexa::qtNetworkModule();
}

WEXA_MODULE_INTERFACE_VERSION(wexaNetworkModule, wexa::kNetworkModuleVersion)
