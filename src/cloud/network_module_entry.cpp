#include "cloud/qt_network.h"

extern "C" __attribute__((visibility("default"))) const wexa::NetworkModule* wexaNetworkModule() {
    return &wexa::qtNetworkModule();
}
