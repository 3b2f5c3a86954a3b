#include "access/key_derivation.h"

#include "support/app_modules.h"

namespace wexa {

const KeyDerivationModule& keyDerivationModule() {
    // A failed load throws out of the initialisation, so the next call tries again.
    static const KeyDerivationModule& module = loadAppModule<KeyDerivationModule>(
        kKeyDerivationModuleFile, kKeyDerivationModuleEntry, kKeyDerivationModuleVersion);
    return module;
}

}  // namespace wexa
