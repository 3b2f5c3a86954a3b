#include "access/openssl_key_derivation.h"

extern "C" __attribute__((visibility("default"))) const wexa::KeyDerivationModule*
wexaKeyDerivationModule() {
    return &wexa::opensslKeyDerivation();
}
