#include "loaded_probe.h"
#include "access/key_derivation.h"
#include "catalogue/xlsx_reader.h"
#include "cloud/http_transport.h"
#include "screens/invoices/receipt/print_dialog.h"
#include "support/app_modules.h"
#include "support/errors.h"

// A shared object that stands where the application module stands, beside
// the modules, and is linked with the loaded entries as the application
// module is: each module is reached through the same code the application
// runs, from appModuleFolder() to the interface.
extern "C" __attribute__((visibility("default"))) wexa::test::LoadedProbeAnswer wexaLoadedProbe(
    const QByteArray& workbook) {
    wexa::test::LoadedProbeAnswer answer;
    try {
        answer.folder = wexa::appModuleFolder();
        QByteArray key(32, '\0');
        if (wexa::keyDerivationModule().pbkdf2Sha256(
                "password", 8, reinterpret_cast<const unsigned char*>("salt"), 4, 1, 32,
                reinterpret_cast<unsigned char*>(key.data())))
            answer.key = key;
        answer.transport = wexa::networkModule().makeTransport() != nullptr;
        static_cast<void>(wexa::receipt::printDialogModule());
        answer.printDialog = true;
        answer.sheets = static_cast<int>(wexa::readXlsx(workbook).sheets.size());
    } catch (const wexa::UserError& error) {
        answer.failure = error.message();
    }
    return answer;
}
