#include "access/openssl_key_derivation.h"

namespace wexa {

const KeyDerivationModule& keyDerivationModule() {
    return opensslKeyDerivation();
}

}  // namespace wexa
