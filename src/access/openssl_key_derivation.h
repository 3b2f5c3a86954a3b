#pragma once

#include "access/key_derivation.h"

namespace wexa {

// The key-derivation module's object over libcrypto: compiled into the
// module the application loads, and linked as it is into the tests and tools.
const KeyDerivationModule& opensslKeyDerivation();

}  // namespace wexa
