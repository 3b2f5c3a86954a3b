#include "access/openssl_key_derivation.h"
#include "support/app_module_version.h"

extern "C" __attribute__((visibility("default"))) const wexa::KeyDerivationModule*
wexaKeyDerivationModule() {
    return &wexa::opensslKeyDerivation();
}

WEXA_MODULE_INTERFACE_VERSION(wexaKeyDerivationModule, wexa::kKeyDerivationModuleVersion)
