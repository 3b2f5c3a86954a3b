#include "support/app_modules.h"

#include "support/errors.h"
#include "support/logging.h"
#include "support/mixed_text.h"
#include "support/support_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <dlfcn.h>
#include <link.h>

namespace wexa {

namespace {

QMutex modulesMutex;

// By absolute path; never unloaded, so an entry's address stays valid.
QHash<QString, void*>& loadedModules() {
    static QHash<QString, void*> modules;
    return modules;
}

[[noreturn]] void moduleUnusable(const QString& path, const QString& why) {
    qCWarning(lcSupport) << "module" << path << "not usable:" << why;
    throw UserError(support_text::kModuleMissing.arg(isolatedRun(QFileInfo(path).fileName())));
}

// The module's interface version against the application's; checked on
// every load, so a module refused once is refused again.
void checkInterfaceVersion(void* handle, const QString& path, const char* entry, int expected) {
    using Version = int (*)();
    const QByteArray symbol = QByteArray(entry) + "InterfaceVersion";
    const auto version = reinterpret_cast<Version>(dlsym(handle, symbol.constData()));
    const int found = version == nullptr ? -1 : version();
    if (found == expected)
        return;
    qCWarning(lcSupport) << "module" << path << "has interface version" << found << "where"
                         << expected << "is needed";
    throw UserError(
        support_text::kModuleVersionMismatch.arg(isolatedRun(QFileInfo(path).fileName())));
}

}  // namespace

QString appModuleFolder() {
    Dl_info info{};
    link_map* object = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&appModuleFolder), &info, reinterpret_cast<void**>(&object),
                RTLD_DL_LINKMAP) == 0 ||
        object == nullptr || object->l_name == nullptr) {
        throw StateError(QStringLiteral("the application module's own path is unknown"));
    }
    // The program itself has no name of its own among the loaded objects
    // (the dynamic loader would give the name it was started by).
    const QFileInfo self(object->l_name[0] == '\0'
                             ? QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()
                             : QString::fromLocal8Bit(object->l_name));
    // A relative path would be read against the working folder, which may be
    // anyone's: only a folder known outright is trusted.
    if (!self.isAbsolute()) {
        throw StateError(QStringLiteral("the application module's path is not absolute: ") +
                         self.filePath());
    }
    return self.absolutePath();
}

void* loadAppModuleEntry(const QString& folder, const QString& fileName, const char* entry,
                         int interfaceVersion) {
    if (!QDir::isAbsolutePath(folder) || fileName.isEmpty() ||
        fileName.contains(QLatin1Char('/')) || fileName == QLatin1String("..") ||
        fileName == QLatin1String(".")) {
        throw ArgumentError(QStringLiteral("a module is loaded by its plain name from an "
                                           "absolute folder: ") +
                            folder + QLatin1String(", ") + fileName);
    }
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + fileName);
    QMutexLocker lock(&modulesMutex);
    void* handle = loadedModules().value(path);
    if (handle == nullptr) {
        if (!QFileInfo(path).isFile()) {
            moduleUnusable(path, QStringLiteral("no such file"));
        }
        // The path holds a slash, so the dynamic loader opens this file and
        // searches no library path.
        handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            moduleUnusable(path, QString::fromLocal8Bit(dlerror()));
        }
        loadedModules().insert(path, handle);
    }
    void* address = dlsym(handle, entry);
    if (address == nullptr) {
        moduleUnusable(path, QStringLiteral("no entry ") + QLatin1String(entry));
    }
    checkInterfaceVersion(handle, path, entry, interfaceVersion);
    return address;
}

void* loadAppModuleEntry(const QString& fileName, const char* entry, int interfaceVersion) {
    return loadAppModuleEntry(appModuleFolder(), fileName, entry, interfaceVersion);
}

}  // namespace wexa
