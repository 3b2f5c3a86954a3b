#pragma once

// Without Qt: included by every module's entry, some of which link no Qt.

// A module built from other sources than the application (a file left from
// another installation) would be called through an interface it does not
// have. So each module exports, beside its entry, the version of the
// interface it was built with, and the loader compares it with the version
// the application was built with before the entry is used. Raise a module's
// version (in its interface header) whenever its interface changes.
#define WEXA_MODULE_INTERFACE_VERSION(entry, version)                                 \
    extern "C" __attribute__((visibility("default"))) int entry##InterfaceVersion() { \
        return version;                                                               \
    }
