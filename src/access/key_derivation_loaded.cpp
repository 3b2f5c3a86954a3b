#include "access/key_derivation.h"

#include "support/app_modules.h"
#include "support/errors.h"

namespace wexa {

namespace {

const KeyDerivationModule& loadKeyDerivationModule() {
    const auto entry = reinterpret_cast<KeyDerivationModuleEntry>(loadAppModuleEntry(
        QString::fromLatin1(kKeyDerivationModuleFile), kKeyDerivationModuleEntry));
    const KeyDerivationModule* module = entry();
    if (module == nullptr) {
        throw StateError(QStringLiteral("the key-derivation module gave no object"));
    }
    return *module;
}

}  // namespace

const KeyDerivationModule& keyDerivationModule() {
    // A failed load throws out of the initialisation, so the next call tries again.
    static const KeyDerivationModule& module = loadKeyDerivationModule();
    return module;
}

}  // namespace wexa
