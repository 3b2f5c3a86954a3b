// Test entry: every test process runs with its own temporary HOME and XDG
// folders, Qt offscreen, and a Qt application object for the whole run: a
// QApplication for the programs that test widgets, else a QCoreApplication.
// With --prepare-tenant=FILE it only starts a tenant and writes its database
// to FILE, for the tests of the program to copy (see fixtures/test_folders.h).
#include "fixtures/test_folders.h"

#ifdef WEXA_TEST_WIDGETS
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
    const QByteArray root = QFile::encodeName(home.path());
    setenv("HOME", root.constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/.local/share").constData(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/.config").constData(), 1);
    setenv("XDG_CACHE_HOME", (root + "/.cache").constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef WEXA_TEST_WIDGETS
    QApplication app(argc, argv);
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
