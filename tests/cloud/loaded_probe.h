#pragma once

#include <QByteArray>
#include <QString>

namespace wexa::test {

// What the probe module found, reaching each module as the application does.
struct LoadedProbeAnswer {
    // appModuleFolder() as the probe, a shared object, sees it.
    QString folder;
    // PBKDF2-HMAC-SHA256 of "password" with the salt "salt", one round.
    QByteArray key;
    bool transport = false;
    bool printDialog = false;
    // The sheets of the workbook given, -1 when it was not read.
    int sheets = -1;
    // The text of the first module that could not be used.
    QString failure;
};

using LoadedProbe = LoadedProbeAnswer (*)(const QByteArray& workbook);
inline constexpr char kLoadedProbeEntry[] = "wexaLoadedProbe";
inline constexpr char kLoadedProbeFile[] = "libwexa_loaded_probe.so";

}  // namespace wexa::test
