/*
 * Checks how the SQLite database of a tenant is created, opened, used and closed. Opening takes
 * the folder from the installation binding, copies a template into it when there is no database
 * yet, empties that copy while a marker file stands beside it, and then applies the connection
 * settings. AppDatabase is one shared instance, so tests reopen it with close() followed by
 * openTenantDatabase(), and statements fail with a StateError in between. The later tests arrange
 * leftover files, links, folder modes or limits on disk first and then check what a start makes of
 * them.
 */
#include "db/app_database.h"
#include "context/installation_binding_service.h"
#include "context/tenant_database.h"
#include "db/row_batches.h"
#include "fixtures/count.h"
#include "fixtures/expect_failure.h"
#include "fixtures/test_folders.h"
#include "support/errors.h"
#include "support/support_texts.h"
#include "support/values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <cstring>
#include <thread>

namespace wexa {
namespace {

using test::count;

// Binds a fresh tenant but does not open its database, so a test can prepare the folder first and
// must call openTenantDatabase() itself.
class AppDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { folders.bindTenant("demo", test::TenantStart::Fresh); }
    AppDatabase& database() { return AppDatabase::instance(); }
    // Built from the binding and not from AppDatabase, so it can be used before opening and serves
    // as an independent check of databasePath().
    QString expectedPath() const {
        return InstallationBindingService::instance().tenantDatabaseDirectory() +
               "/wexa_pharmacy.db";
    }
    // Needs an open database. The UNIQUE code gives the tests a constraint to violate, and the
    // integer key lets them read rows back in the order of insertion.
    void makeScratchTable() {
        database().db().execute(
            "CREATE TABLE IF NOT EXISTS scratch (id INTEGER PRIMARY KEY, code TEXT UNIQUE, n "
            "REAL)");
    }

    test::TestFolders folders;
};

TEST(AppDatabaseClosed, EveryCallFailsBeforeReachingSqlite) {
    test::TestFolders folders;
    auto& db = AppDatabase::instance();
    // The table x does not exist, so a statement that reached SQLite would fail with a different
    // error from the one expected here.
    const std::function<void()> calls[] = {
        [&] { db.rawQuery("SELECT 1"); },
        [&] { db.rawInsert("INSERT INTO x VALUES (1)"); },
        [&] { db.rawUpdate("UPDATE x SET a=1"); },
        [&] { db.rawDelete("DELETE FROM x"); },
        [&] { db.db(); },
    };
    for (const auto& call : calls) {
        EXPECT_TRUE(test::failsWith<StateError>(call, "Database has not been initialized"));
    }
}

TEST(AppDatabaseClosed, UnboundInstallationIsNotProvisionedAndCreatesNothing) {
    test::TestFolders folders;
    InstallationBindingService::instance().init();
    EXPECT_TRUE(test::failsWith<StateError>(openTenantDatabase, "Tenant is not provisioned"));
    // The refusal has to come before any folder is made, so even the documents folder must still
    // be absent.
    EXPECT_FALSE(QDir(folders.documents()).exists());
    EXPECT_TRUE(AppDatabase::instance().databasePath().isEmpty());
}

TEST_F(AppDatabaseTest, OpensWithConnectionSettingsAndVersionOne) {
    openTenantDatabase();
    EXPECT_EQ(database().databasePath(), expectedPath());
    EXPECT_TRUE(QFile::exists(expectedPath()));
    // The marker stands only between the copy and the end of its emptying, so a completed start
    // leaves none.
    EXPECT_FALSE(QFile::exists(expectedPath() + AppDatabase::kFreshCopyMarkerSuffix));
    const auto db = database().db();
    // The settings are read back through the open handle because most of them belong to the
    // connection and not to the file, so another connection would report its own values.
    EXPECT_EQ(toText(db.scalar("PRAGMA journal_mode")), "wal");
    EXPECT_EQ(toInt(db.scalar("PRAGMA synchronous")), 2);  // FULL
    EXPECT_EQ(toInt(db.scalar("PRAGMA foreign_keys")), 1);
    // For SQLite the value 2 means that temporary tables are kept in memory.
    EXPECT_EQ(toInt(db.scalar("PRAGMA temp_store")), 2);
    // A negative cache size counts KiB instead of pages, so this is about 20 MB. The busy timeout
    // below is in milliseconds, which makes it five seconds.
    EXPECT_EQ(toInt(db.scalar("PRAGMA cache_size")), -20000);
    EXPECT_EQ(toInt(db.scalar("PRAGMA busy_timeout")), 5000);
    EXPECT_EQ(toInt(db.scalar("PRAGMA user_version")), 1);
}

TEST_F(AppDatabaseTest, InitTwiceAndReopenNeverCopyTheTemplateAgain) {
    openTenantDatabase();
    makeScratchTable();
    database().rawInsert("INSERT INTO scratch (code) VALUES ('kept')");
    openTenantDatabase();  // second call returns at once
    EXPECT_EQ(database().rawQuery("SELECT code FROM scratch").size(), 1);

    database().close();
    EXPECT_TRUE(database().databasePath().isEmpty());
    EXPECT_THROW(database().rawQuery("SELECT 1"), StateError);
    openTenantDatabase();
    // A new copy of the template would have no scratch table and the query would throw, so this
    // row shows that the existing file was reopened.
    EXPECT_EQ(database().rawQuery("SELECT code FROM scratch").size(), 1);
    EXPECT_EQ(database().databasePath(), expectedPath());
}

TEST_F(AppDatabaseTest, StopBetweenCopyAndEmptyingIsFinishedAtTheNextStart) {
    // A first start that stopped after the copy leaves the database and its marker.
    openTenantDatabase();
    database().close();
    const QString marker = expectedPath() + AppDatabase::kFreshCopyMarkerSuffix;
    QFile file(marker);
    // Creating the file is enough, as its presence is what counts: the marker is empty here and
    // holds text in a later test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    openTenantDatabase();
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(AppDatabaseTest, RawOperationsReportIdsAndCounts) {
    openTenantDatabase();
    makeScratchTable();
    const qint64 id =
        database().rawInsert("INSERT INTO scratch (code, n) VALUES (?, ?)", {"a", 1.5});
    EXPECT_GT(id, 0);
    // An ignored insert reports 0. The last row id kept by SQLite would still be that of the
    // earlier insert and would look like a success.
    EXPECT_EQ(database().rawInsert("INSERT OR IGNORE INTO scratch (code) VALUES (?)", {"a"}), 0);
    EXPECT_EQ(database().rawUpdate("UPDATE scratch SET n = n + ? WHERE code = ?", {1, "a"}), 1);
    const Rows rows = database().rawQuery("SELECT id, code, n, NULL AS blank FROM scratch");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].columns(), (QStringList{"id", "code", "n", "blank"}));
    EXPECT_EQ(rows[0].value("id").typeId(), QMetaType::LongLong);
    // The insert stored 1.5 and the update added 1.
    EXPECT_DOUBLE_EQ(rows[0].value("n").toDouble(), 2.5);
    EXPECT_TRUE(rows[0].value("blank").isNull());
    EXPECT_EQ(database().rawDelete("DELETE FROM scratch"), 1);
}

TEST_F(AppDatabaseTest, HandleBuildsStatementsFromNamesAndRefusesBadOnes) {
    openTenantDatabase();
    makeScratchTable();
    const auto db = database().db();
    EXPECT_GT(db.insert("scratch", Row{{"code", "x"}, {"n", 2}}), 0);
    EXPECT_EQ(db.insert("scratch", Row{{"code", "x"}}, ConflictRule::Ignore), 0);
    // Replace removes the row that holds the code x and inserts a new one, so there is still one
    // row, now with n = 5. The update then sets it to 7, which the query with n > 1 finds.
    EXPECT_GT(db.insert("scratch", Row{{"code", "x"}, {"n", 5}}, ConflictRule::Replace), 0);
    EXPECT_EQ(db.update("scratch", Row{{"n", 7}}, "code = ?", {"x"}), 1);
    QueryOptions options;
    options.columns = {"code", "n"};
    options.where = "n > ?";
    options.whereArgs = {1};
    const Rows rows = db.query("scratch", options);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows[0].value("n").toDouble(), 7.0);
    // Table and column names cannot be bound as parameters and become part of the SQL text, so
    // names with characters such as a semicolon or a quote are refused with an ArgumentError. The
    // removal below still finds its row.
    EXPECT_THROW(db.insert("scratch", Row{{"code; DROP TABLE scratch", 1}}), ArgumentError);
    EXPECT_THROW(db.update("scratch\"", Row{{"n", 1}}), ArgumentError);
    EXPECT_EQ(db.remove("scratch", "code = ?", {"x"}), 1);
}

TEST_F(AppDatabaseTest, TransactionCommitsOrRollsBackAndRethrows) {
    openTenantDatabase();
    makeScratchTable();
    const auto db = database().db();
    // The transaction passes on the return value of the callable, here the id of the new row.
    const qint64 id = db.transaction([](Transaction& tx) {
        return tx.rawInsert("INSERT INTO scratch (code) VALUES ('committed')");
    });
    EXPECT_GT(id, 0);

    EXPECT_THROW(db.transaction([](Transaction& tx) {
        tx.rawInsert("INSERT INTO scratch (code) VALUES ('lost')");
        // The insert before this one succeeded and must be undone as well.
        tx.rawInsert("INSERT INTO scratch (code) VALUES ('committed')");  // UNIQUE fails
    }),
                 DbError);
    // An exception that has nothing to do with the database also rolls back, and it reaches the
    // caller with its own type.
    EXPECT_THROW(db.transaction([](Transaction& tx) {
        tx.rawInsert("INSERT INTO scratch (code) VALUES ('lost too')");
        throw UserError("stop");
    }),
                 UserError);
    const Rows rows = database().rawQuery("SELECT code FROM scratch ORDER BY id");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("code").toString(), "committed");
}

TEST_F(AppDatabaseTest, NestedTransactionIsRefused) {
    openTenantDatabase();
    makeScratchTable();
    const auto db = database().db();
    // The inner call throws, and the exception leaves the outer callable too, so the row 'outer'
    // is rolled back with it.
    EXPECT_THROW(db.transaction([&](Transaction& tx) {
        tx.rawInsert("INSERT INTO scratch (code) VALUES ('outer')");
        db.transaction([](Transaction&) {});
    }),
                 StateError);
    EXPECT_TRUE(database().rawQuery("SELECT * FROM scratch").isEmpty());
    // The connection is usable afterwards.
    db.transaction([](Transaction& tx) { tx.execute("INSERT INTO scratch (code) VALUES ('ok')"); });
    EXPECT_EQ(database().rawQuery("SELECT * FROM scratch").size(), 1);
}

TEST_F(AppDatabaseTest, BatchRunsEverythingOrNothing) {
    openTenantDatabase();
    makeScratchTable();
    const auto db = database().db();
    const QVariantList results = db.batch([](Batch& batch) {
        batch.insert("scratch", Row{{"code", "a"}});
        batch.rawUpdate("UPDATE scratch SET n = 1");
    });
    ASSERT_EQ(results.size(), 2);
    // There is one result per statement, in order. The update reports 1 because it already sees
    // the row inserted before it in the same batch.
    EXPECT_EQ(results[1].toInt(), 1);
    EXPECT_THROW(db.batch([](Batch& batch) {
        batch.insert("scratch", Row{{"code", "b"}});
        // The code a is still there from the first batch, so this insert fails and takes b with
        // it.
        batch.insert("scratch", Row{{"code", "a"}});
    }),
                 DbError);
    EXPECT_EQ(database().rawQuery("SELECT * FROM scratch").size(), 1);
}

TEST_F(AppDatabaseTest, RowBatchesWriteEveryRowInOrderWhateverTheirNumber) {
    openTenantDatabase();
    makeScratchTable();
    const auto db = database().db();
    // Below, at and around a statement's rows, and an odd remainder.
    for (const int rows :
         {0, 1, kRowsPerStatement, kRowsPerStatement + 1, 2 * kRowsPerStatement + 7}) {
        SCOPED_TRACE(rows);
        db.execute("DELETE FROM scratch");
        // The rows are flattened into one list with two values each: three rows become c0, 0, c1,
        // 0.5, c2, 1.
        QVariantList values;
        for (int i = 0; i < rows; ++i) {
            values << QStringLiteral("c%1").arg(i) << i * 0.5;
        }
        // The 2 is the number of values per row, and the suffix follows the value list. The
        // returned rows must add up to the full number even when it exceeds what one statement
        // holds, and zero rows must give an empty result.
        const Rows returned = db.transaction([&](Transaction& tx) {
            return writeRowBatchesTx(tx, "INSERT INTO scratch (code, n) VALUES ", 2, values,
                                     " RETURNING code");
        });
        EXPECT_EQ(returned.size(), rows);
        const Rows stored = db.rawQuery("SELECT code, n FROM scratch ORDER BY id");
        ASSERT_EQ(stored.size(), rows);
        for (int i = 0; i < rows; ++i) {
            EXPECT_EQ(toText(stored[i].value("code")), QStringLiteral("c%1").arg(i));
            EXPECT_DOUBLE_EQ(toDouble(stored[i].value("n")), i * 0.5);
        }
        // The same rows as the list of an UPDATE ... FROM, matched by code.
        db.transaction([&](Transaction& tx) {
            // SQLite names the columns of a VALUES list column1 and column2, here the code and n.
            writeRowBatchesTx(tx, "UPDATE scratch SET n = v.column2 * 2 FROM (VALUES ", 2, values,
                              ") AS v WHERE scratch.code = v.column1");
        });
        // Doubling n gives the number in the code: c3 was stored with 1.5 and now holds 3. A row
        // matched with the wrong values would drop out of the count.
        EXPECT_EQ(count("SELECT COUNT(*) FROM scratch WHERE n = CAST(substr(code, 2) AS REAL)"),
                  rows);
    }
    EXPECT_THROW(db.transaction([](Transaction& tx) {
        // Three values do not divide into rows of two, so the list is refused as a bad argument
        // and not as a database error.
        writeRowBatchesTx(tx, "INSERT INTO scratch (code, n) VALUES ", 2, {1, 2, 3});
    }),
                 ArgumentError);
    // A failing row undoes the whole statement, and the caller's transaction with it.
    EXPECT_THROW(db.transaction([](Transaction& tx) {
        writeRowBatchesTx(tx, "INSERT INTO scratch (code, n) VALUES ", 2, {"x", 1, "y", 2, "x", 3});
    }),
                 DbError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM scratch WHERE code IN ('x', 'y')"), 0);
}

TEST_F(AppDatabaseTest, StatementsFromAnotherThreadWaitBehindATransaction) {
    openTenantDatabase();
    makeScratchTable();
    std::atomic<bool> inserted{false};
    std::thread other;
    database().db().transaction([&](Transaction& tx) {
        tx.execute("INSERT INTO scratch (code) VALUES ('first')");
        // The thread starts while the transaction is open, so its insert has to wait until the
        // callable has returned.
        other = std::thread([&] {
            database().rawInsert("INSERT INTO scratch (code) VALUES ('second')");
            inserted = true;
        });
        // The pause gives the insert time to get through if nothing held it back. A thread that
        // starts late cannot make the check below fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(inserted.load());
    });
    // The join has to come after the transaction: inside it, each side would wait for the other
    // for ever.
    other.join();
    const Rows rows = database().rawQuery("SELECT code FROM scratch ORDER BY id");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].value("code").toString(), "second");
}

TEST_F(AppDatabaseTest, HandleKeptAfterCloseFailsCleanly) {
    openTenantDatabase();
    const auto db = database().db();
    database().close();
    // The handle was taken while the database was open, so it has to notice the close when it is
    // used and must not reach the old connection.
    EXPECT_THROW(db.rawQuery("SELECT 1"), StateError);
}

// Keeps a umask of 000 for one test, as a careless login script would set it.
class OpenUmask {
public:
    // umask() returns the previous mask, which the destructor puts back even when a failed
    // assertion leaves the test early.
    OpenUmask() : _old(::umask(0)) {}
    ~OpenUmask() { ::umask(_old); }

private:
    mode_t _old;
};

// lstat() looks at a link itself and not at its target. The mask 07777 drops the file type and
// keeps the permission bits, and a failed call yields 0 because the structure starts zeroed.
mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

// A failed ASSERT leaves only this helper, not the calling test. The file is closed on return, so
// the bytes are on disk before the next step opens the database.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

TEST_F(AppDatabaseTest, MarkerBesideAnEmptiedDatabaseIsRemovedAndNothingIsDeleted) {
    // A first start failed after the copy, then a database in use was restored
    // into the folder: the marker it left must not empty the restored data.
    openTenantDatabase();
    database().rawInsert("INSERT INTO customers (name) VALUES ('kept')");
    database().rawInsert("INSERT INTO users (username) VALUES ('kept')");
    database().close();
    const QString marker = expectedPath() + AppDatabase::kFreshCopyMarkerSuffix;
    writeBytes(marker, "left by a failed start\n");
    openTenantDatabase();
    // Despite the marker, the start has to recognise a database that was emptied before, keep both
    // rows and only then drop the marker.
    EXPECT_EQ(count("SELECT COUNT(*) FROM customers"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM users"), 1);
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(AppDatabaseTest, ZeroByteDatabaseCountsAsAbsent) {
    QDir().mkpath(QFileInfo(expectedPath()).absolutePath());
    // SQLite opens a zero-byte file as a valid database without tables, so without special
    // treatment the start would go on with no schema.
    writeBytes(expectedPath(), {});
    openTenantDatabase();
    EXPECT_EQ(count("SELECT COUNT(*) FROM users"), 0);
    // This entry shows that the template was really copied and emptied in place of the zero-byte
    // file.
    EXPECT_FALSE(
        toText(database().db().scalar(
                   "SELECT value FROM app_config WHERE key = 'tenant_template_cleared_at'"))
            .isEmpty());
}

TEST_F(AppDatabaseTest, LogLeftBehindByADeletedDatabaseNeverReachesTheNewCopy) {
    // The write-ahead log of a database someone deleted would otherwise be
    // replayed into the fresh copy of the template.
    openTenantDatabase();
    database().rawInsert("INSERT INTO customers (name) VALUES ('old')");
    // The log must be read while the database is open, because SQLite normally deletes it when the
    // last connection closes. An empty result stops the test, which would otherwise prove nothing.
    const QByteArray staleLog = [&] {
        QFile log(expectedPath() + "-wal");
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }();
    ASSERT_FALSE(staleLog.isEmpty());
    database().close();
    QFile::remove(expectedPath());
    writeBytes(expectedPath() + "-wal", staleLog);
    openTenantDatabase();
    EXPECT_EQ(toText(database().db().scalar("PRAGMA integrity_check")), "ok");
    // The customer 'old' existed only in the deleted database and its log, so a count of 0 shows
    // that the log was not replayed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM customers"), 0);
}

TEST_F(AppDatabaseTest, LinksPlantedAtTemporaryNamesAreNotFollowed) {
    const QString folder = QFileInfo(expectedPath()).absolutePath();
    QDir().mkpath(folder);
    const QString victim = QDir(folders.root()).filePath("victim");
    writeBytes(victim, "precious");
    // These are the temporary names of the database copy and of the marker. An ordinary open for
    // writing would follow the link and overwrite the victim, while the start has to succeed with
    // both links in place.
    for (const QString& planted :
         {expectedPath() + ".tmp", expectedPath() + AppDatabase::kFreshCopyMarkerSuffix + ".tmp"}) {
        ASSERT_TRUE(QFile::link(victim, planted));
    }
    openTenantDatabase();
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "precious");
    EXPECT_EQ(count("SELECT COUNT(*) FROM users"), 0);
}

TEST_F(AppDatabaseTest, DatabaseFilesAndFolderAreTheOwnersOnly) {
    // With a mask of 0 nothing is taken away from the mode a file is created with, so the narrow
    // modes below must come from the code that opens the database.
    OpenUmask open;
    const QString folder = QFileInfo(expectedPath()).absolutePath();
    // The folder is widened first to show that opening narrows an existing folder to 0700.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    openTenantDatabase();
    database().rawInsert("INSERT INTO customers (name) VALUES ('x')");  // keeps the log
    EXPECT_EQ(modeOf(folder), 0700u);
    // The empty suffix stands for the database itself. The other two files exist while the
    // database is open in write-ahead mode, so the modes are read before closing.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        EXPECT_EQ(modeOf(expectedPath() + suffix), 0600u) << suffix;
    }
}

TEST_F(AppDatabaseTest, FullDiskDuringTheCopyNamesItsCauseAndTheNextStartRecovers) {
    // A file-size limit stands in for a full disk: the write fails the same way.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored,
    // the write fails with EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so the process may raise it again afterwards. The template
    // has to be larger than 16 KiB for the copy to fail.
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Both texts are kept outside the try block so that the limit and the handler are restored
    // before anything is checked. If nothing is thrown they stay empty and the checks fail.
    QString message;
    QString shown;
    try {
        openTenantDatabase();
    } catch (const AppError& error) {
        message = error.message();
        shown = userText(error);
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << message.toStdString();
    // The person at the start-up screen reads it in Arabic.
    EXPECT_EQ(shown, support_text::kDiskFailure);
    // Ends whatever the failed start left behind, so that the next one begins from the closed
    // state without the limit.
    database().close();
    openTenantDatabase();
    EXPECT_EQ(count("SELECT COUNT(*) FROM users"), 0);
}

TEST_F(AppDatabaseTest, UnwritableFolderNamesItsCause) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes through any folder mode";
    }
    const QString folder = QFileInfo(expectedPath()).absolutePath();
    // Mode 0500 allows listing and entering the folder but not creating files in it. The last line
    // of the test restores 0700 so that the folder can be written to and cleared again.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
    try {
        openTenantDatabase();
        // The other check sits in the catch block, so without this line a start that succeeded
        // would pass unnoticed.
        ADD_FAILURE() << "started in a folder it cannot write";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().contains(QString::fromLocal8Bit(std::strerror(EACCES))))
            << error.message().toStdString();
    }
    ::chmod(QFile::encodeName(folder).constData(), 0700);
}

}  // namespace
}  // namespace wexa
