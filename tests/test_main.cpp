// Test entry: every test process runs with its own temporary HOME and XDG
// folders, Qt offscreen, and a Qt application object for the whole run: a
// QApplication with the application's key conventions for the programs that
// test widgets, else a QCoreApplication.
// With --prepare-tenant=FILE it only starts a tenant and writes its database
// to FILE, for the tests of the program to copy (see fixtures/test_folders.h).
#include "fixtures/scratch_home.h"
#include "fixtures/test_folders.h"

#ifdef WEXA_TEST_WIDGETS
#include "ui/key_conventions.h"

#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/wexa-test-XXXXXX"));
    if (!home.isValid()) {
        return 1;
    }
    wexa::test::useScratchHome(home.path());
#ifdef WEXA_TEST_WIDGETS
    QApplication app(argc, argv);
    // The keys as the application has them: a screen tested alone answers
    // Enter and Esc as it does in the composed application.
    wexa::installKeyConventions(&app);
#else
    QCoreApplication app(argc, argv);
#endif
    const QString prepare = QStringLiteral("--prepare-tenant=");
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith(prepare)) {
            try {
                wexa::test::writePreparedTenant(argument.mid(prepare.size()));
                return 0;
            } catch (const std::exception& error) {
                std::fprintf(stderr, "Cannot prepare the tenant: %s\n", error.what());
                return 1;
            }
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
