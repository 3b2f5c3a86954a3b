/*
 * Binds networkModule() at link time, so no library is loaded.
 */
#include "cloud/qt_network.h"

namespace wexa {

const NetworkModule& networkModule() {
    return qtNetworkModule();
}

}  // namespace wexa
