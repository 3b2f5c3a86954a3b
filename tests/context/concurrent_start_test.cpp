#include "fixtures/test_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace wexa {
namespace {

// A double-click, or a login script and a user, start two copies of the
// application on a tenant's very first start. Both must end on the same
// started database, and neither may damage it.
TEST(ConcurrentStart, TwoCopiesStartingANewTenantEndOnOneStartedDatabase) {
    constexpr int kPairs = 40;
    constexpr int kPairsAtOnce = 8;  // each pair has its own tenant
    // A first start is bound by its hundreds of flushes to disk; in memory the
    // 80 starts take a few seconds, and the locks and renames under test
    // behave the same there.
    const QByteArray oldTemp = qgetenv("TMPDIR");
    const bool inMemory = QFileInfo(QStringLiteral("/dev/shm")).isWritable();
    if (inMemory) {
        qputenv("TMPDIR", "/dev/shm");
    }
    const auto restoreTemp = qScopeGuard([&] {
        if (inMemory) {
            oldTemp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", oldTemp);
        }
    });
    // A busy machine stretches every step of a start-up and opens the gaps
    // between a look and a change: the second half of the pairs runs with
    // every core kept busy.
    std::atomic<bool> loaded{false};
    std::atomic<bool> finished{false};
    std::vector<std::thread> load;
    for (int core = 0; core < std::max(2, QThread::idealThreadCount()); ++core) {
        load.emplace_back([&] {
            volatile unsigned spin = 0;
            while (!finished) {
                if (loaded) {
                    spin = spin + 1;
                } else {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            }
        });
    }
    const auto stopLoad = qScopeGuard([&] {
        finished = true;
        for (std::thread& thread : load) {
            thread.join();
        }
    });
    for (int first = 0; first < kPairs; first += kPairsAtOnce) {
        loaded = first >= kPairs / 2;
        std::vector<std::unique_ptr<test::TestFolders>> tenants;
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int pair = first; pair < first + kPairsAtOnce; ++pair) {
            tenants.push_back(std::make_unique<test::TestFolders>());
            tenants.back()->bindTenant("demo", test::TenantStart::Fresh);
            const QStringList arguments{tenants.back()->appSupport(), tenants.back()->documents()};
            for (int copy = 0; copy < 2; ++copy) {
                if (copy == 1) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(pair % 11));
                }
                processes.push_back(std::make_unique<QProcess>());
                processes.back()->start(QStringLiteral(WEXA_START_TENANT), arguments);
            }
        }
        for (int index = 0; index < kPairsAtOnce; ++index) {
            SCOPED_TRACE(testing::Message()
                         << "pair " << first + index << ", delay " << (first + index) % 11 << " ms"
                         << (loaded ? ", under load" : ""));
            QStringList lines;
            for (int copy = 0; copy < 2; ++copy) {
                QProcess& process = *processes[index * 2 + copy];
                ASSERT_TRUE(process.waitForFinished(60000));
                lines.append(QString::fromUtf8(process.readAllStandardOutput()).trimmed());
                EXPECT_TRUE(lines.last().startsWith("OK ") && lines.last().endsWith(" ok"))
                    << lines.last().toStdString() << process.readAllStandardError().toStdString();
            }
            // The same emptying and the same file: one started database.
            EXPECT_EQ(lines[0], lines[1]);

            const QString path = tenants[index]->documents() +
                                 "/WexaSoftworks/Pharmacy/tenants/demo/wexa_pharmacy.db";
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                      SQLITE_OPEN_READONLY, nullptr),
                      SQLITE_OK);
            sqlite3_stmt* statement = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr),
                      SQLITE_OK);
            ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
            EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok");
            sqlite3_finalize(statement);
            sqlite3_close(db);
        }
    }
}

}  // namespace
}  // namespace wexa
