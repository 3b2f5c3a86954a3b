#include "catalogue/test_workbooks.h"
#include "catalogue/workbook_module.h"
#include "loaded_probe.h"
#include "support/app_modules.h"
#include "support/errors.h"
#include "support/mixed_text.h"
#include "support/support_texts.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <gtest/gtest.h>

// The application reaches its modules through appModuleFolder() of its own
// shared object and the loaded entries; a probe linked as the application
// module is, standing beside the modules, takes that same path.
namespace wexa {
namespace {

const QString kProbeBesideBuiltModules = QStringLiteral(WEXA_LOADED_PROBE_FOLDER);
const QString kProbeBesideStaleWorkbook = QStringLiteral(WEXA_STALE_PROBE_FOLDER);

test::LoadedProbe probeIn(const QString& folder) {
    const QByteArray path =
        QFile::encodeName(folder + QLatin1Char('/') + QString::fromLatin1(test::kLoadedProbeFile));
    void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        ADD_FAILURE() << dlerror();
        return nullptr;
    }
    return reinterpret_cast<test::LoadedProbe>(dlsym(handle, test::kLoadedProbeEntry));
}

QByteArray oneSheetWorkbook() {
    return test::writeXlsx([](lxw_workbook* workbook) {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, "الأصناف");
        worksheet_write_string(sheet, 0, 0, "اسم الصنف", nullptr);
    });
}

TEST(ModuleVersions, TheApplicationPathUsesEveryBuiltModuleFromItsOwnFolder) {
    const test::LoadedProbe probe = probeIn(kProbeBesideBuiltModules);
    ASSERT_NE(probe, nullptr);
    const test::LoadedProbeAnswer answer = probe(oneSheetWorkbook());

    EXPECT_EQ(answer.failure, QString());
    // The folder of the shared object, not the test program's.
    EXPECT_EQ(QDir(answer.folder), QDir(kProbeBesideBuiltModules));
    EXPECT_EQ(answer.key,
              QByteArray::fromHex("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987"
                                  "cb70be17b"));
    EXPECT_TRUE(answer.transport);
    EXPECT_TRUE(answer.printDialog);
    EXPECT_EQ(answer.sheets, 1);
}

// A module left from another version is refused before its entry is
// called, naming its file, and again at every use; the modules beside it
// still serve.
TEST(ModuleVersions, AModuleOfAnotherInterfaceVersionIsRefusedNamingItsFile) {
    const QString refusal = support_text::kModuleVersionMismatch.arg(
        isolatedRun(QString::fromLatin1(kWorkbookModuleFile)));
    const test::LoadedProbe probe = probeIn(kProbeBesideStaleWorkbook);
    ASSERT_NE(probe, nullptr);
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        const test::LoadedProbeAnswer answer = probe(oneSheetWorkbook());
        EXPECT_EQ(answer.failure, refusal);
        EXPECT_EQ(answer.sheets, -1);
        EXPECT_EQ(answer.key.size(), 32);
        EXPECT_TRUE(answer.printDialog);
    }
    try {
        loadAppModuleEntry(kProbeBesideStaleWorkbook, QString::fromLatin1(kWorkbookModuleFile),
                           kWorkbookModuleEntry, kWorkbookModuleVersion);
        ADD_FAILURE() << "a module of another version was loaded";
    } catch (const UserError& error) {
        EXPECT_EQ(error.message(), refusal);
    }
}

}  // namespace
}  // namespace wexa
