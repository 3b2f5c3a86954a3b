#pragma once

#include "cloud/http_transport.h"

namespace wexa {

// The network module's object over Qt Network: compiled into the module the
// application loads, and linked as it is into the tests and tools.
const NetworkModule& qtNetworkModule();

}  // namespace wexa
