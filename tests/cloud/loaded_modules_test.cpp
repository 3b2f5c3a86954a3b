#include "access/key_derivation.h"
#include "catalogue/test_workbooks.h"
#include "catalogue/workbook_module.h"
#include "cloud/http_transport.h"
#include "cloud_double.h"
#include "screens/invoices/receipt/print_dialog.h"
#include "support/app_modules.h"
#include "support/errors.h"
#include "support/mixed_text.h"
#include "support/support_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The application loads its network and workbook code from modules beside
// the application module; the tests and tools link the same code. These tests
// load the built modules as the application does and use each once.
namespace wexa {
namespace {

const QString kBuiltModules = QStringLiteral(WEXA_MODULE_FOLDER);

template <class Entry>
Entry moduleEntry(const char* file, const char* entry, int version) {
    return reinterpret_cast<Entry>(
        loadAppModuleEntry(kBuiltModules, QString::fromLatin1(file), entry, version));
}

TEST(LoadedModules, TheNetworkModuleCarriesARequestToTheServer) {
    test::CloudDouble server;
    test::DoubleFaults faults;
    faults.status[QStringLiteral("pull")] = 409;
    faults.errorBody = QStringLiteral("busy");
    server.setFaults(faults);

    const NetworkModule* module = moduleEntry<NetworkModuleEntry>(
        kNetworkModuleFile, kNetworkModuleEntry, kNetworkModuleVersion)();
    ASSERT_NE(module, nullptr);
    const std::unique_ptr<HttpTransport> transport = module->makeTransport();
    HttpRequest request;
    request.url = QUrl(server.baseUrl() + QStringLiteral("/sync/pull?cursor=0"));
    request.headers = {{"X-Probe", "1"}};
    const QList<HttpOutcome> outcomes = transport->sendAll({request});

    ASSERT_EQ(outcomes.size(), 1);
    ASSERT_TRUE(outcomes[0].response) << outcomes[0].failure.toStdString();
    EXPECT_EQ(outcomes[0].response->status, 409);
    EXPECT_EQ(outcomes[0].response->body, R"({"error":"busy"})");
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].target, "/api/v1/pharmacy/sync/pull?cursor=0");
    EXPECT_EQ(server.requests()[0].headers.value("x-probe"), "1");
}

// The print dialog's module loads with everything it calls resolved and
// gives its dialog (which is modal: shown only by a person).
TEST(LoadedModules, ThePrintingModuleGivesItsDialog) {
    using Entry = const receipt::PrintDialogModule* (*)();
    EXPECT_NE(moduleEntry<Entry>(receipt::kPrintDialogModuleFile, receipt::kPrintDialogModuleEntry,
                                 receipt::kPrintDialogModuleVersion)(),
              nullptr);
}

// The reader's refusals cross the module as the same UserError the import
// shows.
TEST(LoadedModules, TheWorkbookModuleReadsAWorkbookAndRefusesAnythingElse) {
    const WorkbookModule* module = moduleEntry<WorkbookModuleEntry>(
        kWorkbookModuleFile, kWorkbookModuleEntry, kWorkbookModuleVersion)();
    ASSERT_NE(module, nullptr);
    const QByteArray bytes = test::writeXlsx([](lxw_workbook* workbook) {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, "الأصناف");
        worksheet_write_string(sheet, 0, 0, "اسم الصنف", nullptr);
        worksheet_write_number(sheet, 1, 1, 6221234567890, nullptr);
    });

    const XlsxWorkbook workbook = module->read(bytes, XlsxColumnChoice{}, XlsxLimits{});
    ASSERT_EQ(workbook.sheets.size(), 1u);
    EXPECT_EQ(workbook.sheets[0].name, QStringLiteral("الأصناف"));
    EXPECT_EQ(workbook.sheets[0].text(0, 0), QStringLiteral("اسم الصنف"));
    EXPECT_EQ(workbook.sheets[0].text(1, 1), QStringLiteral("6221234567890"));

    try {
        module->read("not a workbook", XlsxColumnChoice{}, XlsxLimits{});
        ADD_FAILURE() << "read a text as a workbook";
    } catch (const UserError& error) {
        EXPECT_FALSE(error.message().isEmpty());
    }
    XlsxLimits small;
    small.maxFileBytes = 10;
    EXPECT_THROW(module->read(bytes, XlsxColumnChoice{}, small), UserError);
}

TEST(LoadedModules, TheKeyDerivationModuleDerivesTheStandardKey) {
    const KeyDerivationModule* module = moduleEntry<KeyDerivationModuleEntry>(
        kKeyDerivationModuleFile, kKeyDerivationModuleEntry, kKeyDerivationModuleVersion)();
    ASSERT_NE(module, nullptr);
    // PBKDF2-HMAC-SHA256 of "password" with the salt "salt", one round.
    const QByteArray expected =
        QByteArray::fromHex("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    QByteArray key(32, '\0');
    ASSERT_TRUE(module->pbkdf2Sha256("password", 8, reinterpret_cast<const unsigned char*>("salt"),
                                     4, 1, 32, reinterpret_cast<unsigned char*>(key.data())));
    EXPECT_EQ(key, expected);
    EXPECT_TRUE(module->sameBytes(key.constData(), expected.constData(), 32));
    EXPECT_FALSE(module->sameBytes(key.constData(), QByteArray(32, 'x').constData(), 32));
}

TEST(LoadedModules, AModuleIsLoadedOnceFromTheFolderOfTheCodeThatAsks) {
    const void* first = loadAppModuleEntry(kBuiltModules, QString::fromLatin1(kWorkbookModuleFile),
                                           kWorkbookModuleEntry, kWorkbookModuleVersion);
    const void* again = loadAppModuleEntry(kBuiltModules + QStringLiteral("/."),
                                           QString::fromLatin1(kWorkbookModuleFile),
                                           kWorkbookModuleEntry, kWorkbookModuleVersion);
    EXPECT_EQ(first, again);
    // In a test the code is the program itself; in the application, the
    // application module in the data folder.
    EXPECT_EQ(QDir(appModuleFolder()), QDir(QCoreApplication::applicationDirPath()));
}

// What cannot be loaded is named to the person; what must never be loaded
// (a name that is a path, a folder read against the working folder) is a
// programming error.
TEST(LoadedModules, AMissingOrBrokenModuleIsAClearErrorAndNothingIsSearched) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile broken(folder.filePath(QStringLiteral("libwexa_broken.so")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    struct Case {
        const char* name;
        QString folder;
        QString file;
        const char* entry;
    };
    const QList<Case> named{
        {"missing", folder.path(), QString::fromLatin1(kNetworkModuleFile), kNetworkModuleEntry},
        {"not a library", folder.path(), QStringLiteral("libwexa_broken.so"), kNetworkModuleEntry},
        {"without the entry", kBuiltModules, QString::fromLatin1(kWorkbookModuleFile),
         kNetworkModuleEntry},
    };
    for (const Case& c : named) {
        SCOPED_TRACE(c.name);
        try {
            loadAppModuleEntry(c.folder, c.file, c.entry, 1);
            ADD_FAILURE() << "loaded";
        } catch (const UserError& error) {
            EXPECT_EQ(error.message(), support_text::kModuleMissing.arg(isolatedRun(c.file)));
        }
    }
    const QList<Case> refused{
        {"a relative folder", QStringLiteral("data"), QString::fromLatin1(kNetworkModuleFile),
         kNetworkModuleEntry},
        {"a name with a folder", folder.path(),
         QStringLiteral("../") + QString::fromLatin1(kNetworkModuleFile), kNetworkModuleEntry},
        {"an empty name", kBuiltModules, QString(), kNetworkModuleEntry},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(loadAppModuleEntry(c.folder, c.file, c.entry, 1), ArgumentError);
    }
}

}  // namespace
}  // namespace wexa
