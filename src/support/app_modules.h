#pragma once

#include "support/app_module_version.h"
#include "support/errors.h"

#include <QString>

namespace wexa {

// The application keeps the code that needs a heavy library (the network,
// the workbook reader) in modules of its own beside the application module,
// loaded at their first use so that a start maps none of it.

// The folder of the binary this code is linked into: the application
// module's folder in the application, the program's folder in a test.
QString appModuleFolder();

// Loads `fileName` from `folder` (an absolute folder; the name has no folder
// part) once per process and returns the address of its C entry `entry`.
// Never searches a library path: only the file at that place is loaded.
// Safe to call from several threads; a module, once loaded, stays loaded.
// A missing or unloadable file, or one without the entry, is a UserError
// naming the file; so is one whose interface version (`entry` followed by
// "InterfaceVersion") is missing or other than `interfaceVersion`.
void* loadAppModuleEntry(const QString& folder, const QString& fileName, const char* entry,
                         int interfaceVersion);

// The same from appModuleFolder().
void* loadAppModuleEntry(const QString& fileName, const char* entry, int interfaceVersion);

// The object a module's entry (a function without arguments returning a
// pointer to Module) gives, from the module `fileName` beside the
// application; a StateError when it gives none.
template <class Module>
const Module& loadAppModule(const char* fileName, const char* entry, int interfaceVersion) {
    using Entry = const Module* (*)();
    const auto function = reinterpret_cast<Entry>(
        loadAppModuleEntry(QString::fromLatin1(fileName), entry, interfaceVersion));
    const Module* module = function();
    if (module == nullptr) {
        throw StateError(
            QStringLiteral("the module %1 gave no object").arg(QString::fromLatin1(fileName)));
    }
    return *module;
}

}  // namespace wexa
