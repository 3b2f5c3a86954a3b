// The writer and its readers: who waits for whom, what each sees, cancelled
// reads, the statement cache, and what a start writes.
#include "access/access_seed.h"
#include "context/installation_binding_service.h"
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "db/connection.h"
#include "db/schema_upgrade.h"
#include "fixtures/test_folders.h"
#include "support/errors.h"
#include "support/values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <future>
#include <thread>

namespace wexa {
namespace {

using namespace std::chrono_literals;

// Exercises one writing SQLite connection and the readers beside it, first through the open tenant
// database, then through connections built by hand on temporary files or in memory, and last
// through repeated starts of the whole database. Tests on the shared AppDatabase see what callers
// see; the hand-built ones can also reach counters, the lock queue and per-connection settings.
// Where threads meet, the order is forced by polling the lock's waiting count or by a short sleep,
// and results are awaited with a time limit. The start-up tests close and reopen the same
// singleton, so state left in the file by one start is the input of the next.
class ConnectionsTest : public ::testing::Test {
protected:
    // The tenant is bound before the open, since the database belongs to the bound tenant's
    // directory. The scratch table keeps the connection tests apart from the application's own
    // tables; its UNIQUE code column still accepts NULL.
    void SetUp() override {
        folders.bindTenant();
        openTenantDatabase();
        database().db().execute(
            "CREATE TABLE IF NOT EXISTS scratch (id INTEGER PRIMARY KEY, code TEXT UNIQUE)");
    }
    AppDatabase& database() { return AppDatabase::instance(); }
    // Sorted by id, which SQLite hands out in rising order here, so the list reads in order of
    // insertion. Which state it shows depends on the calling thread: inside a transaction's own
    // thread it includes uncommitted rows, elsewhere the last commit.
    QStringList codes() {
        QStringList found;
        for (const Row& row : database().rawQuery("SELECT code FROM scratch ORDER BY id")) {
            found.append(toText(row.value("code")));
        }
        return found;
    }

    test::TestFolders folders;
};

TEST_F(ConnectionsTest, ReadsOutsideATransactionSeeTheLastCommitWithoutWaiting) {
    database().rawInsert("INSERT INTO scratch (code) VALUES ('committed')");
    database().db().transaction([&](Transaction& tx) {
        tx.execute("INSERT INTO scratch (code) VALUES ('open')");
        // The transaction's own thread sees its writes, through the transaction
        // and through the handle alike.
        EXPECT_EQ(tx.rawQuery("SELECT code FROM scratch").size(), 2);
        EXPECT_EQ(codes(), (QStringList{"committed", "open"}));
        // Another thread answers while the transaction is still open.
        auto other = std::async(std::launch::async, [&] { return codes(); });
        // The transaction cannot end before this lambda returns, so a read that waited for the
        // writer could not become ready within the five seconds.
        ASSERT_EQ(other.wait_for(5s), std::future_status::ready);
        EXPECT_EQ(other.get(), QStringList{"committed"});
    });
    EXPECT_EQ(codes(), (QStringList{"committed", "open"}));
}

// A write kept waiting inside SQLite (another program holds the file's write
// lock) holds the writer for as long as it waits, as a long statement does: a
// read on another thread must still answer at once from a reader.
TEST_F(ConnectionsTest, AReadAnswersWhileAStatementWaitsOnTheWriter) {
    database().rawInsert("INSERT INTO scratch (code) VALUES ('committed')");
    codes();  // a reader stands idle, so the read below opens nothing
    // A plain SQLite handle plays the other program, so its lock is unknown to the application's
    // own writer lock. Opening without the CREATE flag makes a wrong path fail instead of quietly
    // producing a second, empty file.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(database().databasePath()).constData(), &other,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // BEGIN IMMEDIATE takes the file's write lock at once without writing a row, so the ROLLBACK
    // further down releases it and leaves nothing behind.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto waitingWrite = std::async(std::launch::async, [&] {
        database().rawInsert("INSERT INTO scratch (code) VALUES ('waited')");
    });
    // Gives the insert time to reach SQLite and start waiting there before the read is sent off.
    std::this_thread::sleep_for(50ms);
    auto read = std::async(std::launch::async, [&] { return codes(); });
    // Both outcomes are stored before the lock is released and asserted afterwards. An assertion
    // that returned here would leave the foreign lock held while the futures' destructors wait for
    // their threads. The write is polled after the read, so finding it unfinished proves that the
    // read did not have to wait for it.
    const bool answered = read.wait_for(4s) == std::future_status::ready;
    const bool writeStillWaiting = waitingWrite.wait_for(0s) != std::future_status::ready;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(waitingWrite.wait_for(10s), std::future_status::ready);
    EXPECT_NO_THROW(waitingWrite.get());
    ASSERT_TRUE(answered);
    EXPECT_TRUE(writeStillWaiting);
    EXPECT_EQ(read.get(), QStringList{"committed"});
    EXPECT_EQ(codes(), (QStringList{"committed", "waited"}));
}

TEST_F(ConnectionsTest, AReadSnapshotKeepsSeeingTheStateOfItsFirstRead) {
    database().rawInsert("INSERT INTO scratch (code) VALUES ('before')");
    const QStringList seen = database().db().readSnapshot([&](ReadSnapshot& snapshot) {
        // This read has to come before the insert: it fixes the state the snapshot keeps. Started
        // after the insert, the snapshot would rightly show two rows and the test would prove
        // nothing.
        EXPECT_EQ(snapshot.rawQuery("SELECT code FROM scratch").size(), 1);
        // A sale committed meanwhile: neither waits for the other.
        database().rawInsert("INSERT INTO scratch (code) VALUES ('during')");
        // The same thread reads outside the snapshot object and sees the new commit. The frozen
        // view therefore belongs to the ReadSnapshot, not to the thread, unlike a transaction,
        // whose thread also sees its writes through the plain handle.
        EXPECT_EQ(codes(), (QStringList{"before", "during"}));
        // A snapshot refuses writes with a StateError, not with a database error, and the row 'x'
        // must not appear in the later counts.
        EXPECT_THROW(snapshot.execute("INSERT INTO scratch (code) VALUES ('x')"), StateError);
        QStringList found;
        for (const Row& row : snapshot.rawQuery("SELECT code FROM scratch ORDER BY id")) {
            found.append(toText(row.value("code")));
        }
        return found;
    });
    EXPECT_EQ(seen, QStringList{"before"});
    // Inside a transaction it reads the transaction's own writes.
    database().db().transaction([&](Transaction& tx) {
        tx.execute("INSERT INTO scratch (code) VALUES ('open')");
        database().db().readSnapshot([&](ReadSnapshot& snapshot) {
            // Three rows are 'before', 'during' and the still uncommitted 'open'; a view taken
            // from a separate reader would count two.
            EXPECT_EQ(snapshot.rawQuery("SELECT code FROM scratch").size(), 3);
        });
    });
    // The lent reader went back: a failing snapshot does not leak it either.
    EXPECT_THROW(database().db().readSnapshot(
                     [](ReadSnapshot& snapshot) { snapshot.rawQuery("SELECT nothing FROM none"); }),
                 DbError);
    // The value returned by the callback comes out of readSnapshot. After the failure above, a new
    // snapshot must still work and see the three rows, 'open' being committed by now.
    EXPECT_EQ(database().db().readSnapshot([](ReadSnapshot& snapshot) {
        return snapshot.rawQuery("SELECT code FROM scratch").size();
    }),
              3);
}

// Checks two properties on the bare lock: the owner may nest its locks, and the threads queued
// behind it are served first come, first served.
TEST(WriterLock, WaitingThreadsGetTheirTurnInArrivalOrder) {
    WriterLock lock;
    lock.lock();
    lock.lock();  // the holder may take it again
    // The threads append while holding the lock under test, but the vector gets a mutex of its
    // own, so it stays well defined even if that lock let two of them in together.
    std::mutex orderMutex;
    std::vector<int> order;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value because the loop variable moves on while the thread is
        // still waiting; by reference, the recorded numbers would not tell who arrived when.
        threads.emplace_back([&, i] {
            lock.lock();
            {
                std::lock_guard guard(orderMutex);
                order.push_back(i);
            }
            lock.unlock();
        });
        // The next thread starts only once this one stands in the queue.
        for (int spins = 0; lock.waiting() < i + 1 && spins < 100000; ++spins) {
            std::this_thread::yield();
        }
        ASSERT_EQ(lock.waiting(), i + 1);
    }
    // Two locks were taken, so the first unlock lowers the depth from two to one and the queue
    // must stay shut. The second one lets thread 0 in, and each thread's unlock then passes the
    // turn on.
    lock.unlock();
    EXPECT_TRUE(lock.heldByCurrentThread());
    lock.unlock();
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ConnectionsTest, CancelledReadStopsWithItsOwnError) {
    // Counting four billion generated rows takes far longer than the ten seconds allowed below, so
    // the statement can end in time only by being cancelled. It needs no table, and so no test
    // data.
    const char* const endless =
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 4000000000) "
        "SELECT count(*) FROM n";
    auto token = std::make_shared<ReadCancellation>();
    // withCancellation yields a separate handle tied to the token; the handle from database().db()
    // stays without one, which the later reads rely on.
    const DatabaseHandle db = database().db().withCancellation(token);
    auto running = std::async(std::launch::async, [&] { db.rawQuery(endless); });
    // The pause lets the statement get under way, so that the cancel meets a running query and not
    // one that has yet to start.
    std::this_thread::sleep_for(50ms);
    token->cancel();
    ASSERT_EQ(running.wait_for(10s), std::future_status::ready);
    EXPECT_THROW(running.get(), ReadCancelled);

    // A cancelled token stops the next read before it starts; other handles
    // and the same statement without the token are unaffected.
    EXPECT_THROW(db.rawQuery("SELECT 1"), ReadCancelled);
    EXPECT_EQ(toInt(database().db().scalar("SELECT count(*) FROM (SELECT 1 UNION SELECT 2)")), 2);
    EXPECT_NO_THROW(database()
                        .db()
                        .withCancellation(std::make_shared<ReadCancellation>())
                        .rawQuery("SELECT code FROM scratch"));
}

// Compares the row-by-row visit with the collected result on the plain handle, in a snapshot and
// in a transaction. Both helpers take an SqlExecutor so that the same code runs on all three.
TEST_F(ConnectionsTest, VisitedRowsMatchTheCollectedOnesOnEveryConnection) {
    database().rawInsert("INSERT INTO scratch (code) VALUES ('أ')");
    database().rawInsert("INSERT INTO scratch (code) VALUES (NULL)");
    // The columns are picked to cover the value kinds: an integer id, a text that is NULL in the
    // second row, a real product and a blob containing a zero byte. The bound 0 lets through each
    // row, as ids start at 1.
    const QString sql = "SELECT id, code, id * 1.5, x'00ff' FROM scratch WHERE id > ? ORDER BY id";
    const auto visited = [&](const SqlExecutor& on) {
        Rows rows;
        on.forEachRow(sql, {0}, [&](const RowCursor& cursor) {
            Row row;
            for (int c = 0; c < cursor.columnCount(); ++c) {
                // Columns are named by position, because the names of computed columns are beside
                // the point here. The collected rows are renamed the same way, otherwise equal
                // values would compare as different rows.
                row.append(QString::number(c), cursor.value(c));
            }
            EXPECT_EQ(cursor.integer(0), toInt(cursor.value(0)));
            EXPECT_EQ(cursor.isNull(1), cursor.value(1).isNull());
            // Exact comparison of reals is fine here: 1 * 1.5 is 1.5 and 2 * 1.5 is 3.0, both held
            // exactly by a double.
            EXPECT_EQ(cursor.real(2), cursor.integer(0) * 1.5);
            EXPECT_EQ(cursor.kind(0), RowCursor::Kind::Integer);
            EXPECT_EQ(cursor.kind(2), RowCursor::Kind::Real);
            EXPECT_EQ(cursor.kind(3), RowCursor::Kind::Blob);
            if (cursor.isNull(1)) {
                EXPECT_EQ(cursor.kind(1), RowCursor::Kind::Null);
            } else {
                EXPECT_EQ(cursor.kind(1), RowCursor::Kind::Text);
                EXPECT_EQ(QString::fromUtf8(cursor.utf8(1)), cursor.value(1).toString());
            }
            rows.append(row);
        });
        return rows;
    };
    const auto collected = [&](const SqlExecutor& on) {
        Rows rows;
        for (const Row& row : on.rawQuery(sql, {0})) {
            Row renamed;
            for (int c = 0; c < row.size(); ++c) {
                renamed.append(QString::number(c), row.valueAt(c));
            }
            rows.append(renamed);
        }
        return rows;
    };
    const Rows expected = collected(database().db());
    ASSERT_EQ(expected.size(), 2);
    EXPECT_EQ(visited(database().db()), expected);
    database().db().readSnapshot(
        [&](ReadSnapshot& snapshot) { EXPECT_EQ(visited(snapshot), expected); });
    // Inside a transaction the visit sees the transaction's own writes.
    database().db().transaction([&](Transaction& tx) {
        tx.execute("INSERT INTO scratch (code) VALUES ('open')");
        EXPECT_EQ(visited(tx), collected(tx));
        EXPECT_EQ(visited(tx).size(), 3);
    });
    // A script cannot be visited, and a visitor's exception leaves the
    // connection usable.
    EXPECT_THROW(database().db().forEachRow("SELECT 1; SELECT 2", {}, [](const RowCursor&) {}),
                 ArgumentError);
    // The visitor throws at the first row, while the statement still has rows to give. The caller
    // must receive that same exception, and the full visit that follows must start from the
    // beginning and find three rows.
    EXPECT_THROW(
        database().db().forEachRow(sql, {0}, [](const RowCursor&) { throw StateError("stop"); }),
        StateError);
    EXPECT_EQ(visited(database().db()).size(), 3);
    // A cancelled token stops a visit as it stops a read.
    auto token = std::make_shared<ReadCancellation>();
    token->cancel();
    EXPECT_THROW(
        database().db().withCancellation(token).forEachRow(sql, {0}, [](const RowCursor&) {}),
        ReadCancelled);
}

// Ten codes are written and '5' is filtered out, which leaves nine. With a page size of 4, the
// offsets 0, 4 and 8 bring 4, 4 and 1 rows. Joined, they must equal the unpaged answer, so a limit
// or offset bound in the wrong place among the WHERE values would show.
TEST_F(ConnectionsTest, PagesBoundAsValuesGiveTheSameRows) {
    for (int i = 0; i < 10; ++i) {
        database().rawInsert("INSERT INTO scratch (code) VALUES (?)", {QString::number(i)});
    }
    QueryOptions options;
    options.columns = {"code"};
    options.orderBy = "id";
    options.where = "code <> ?";
    options.whereArgs = {"5"};
    const Rows all = database().db().query("scratch", options);
    ASSERT_EQ(all.size(), 9);
    Rows paged;
    // Set only after the full list has been read, so that the first query runs without a limit.
    options.limit = 4;
    for (options.offset = 0; options.offset < 12; options.offset += 4) {
        paged += database().db().query("scratch", options);
    }
    EXPECT_EQ(paged, all);
}

TEST(StatementCache, KeepsTheMostRecentlyUsedStatements) {
    QTemporaryDir dir;
    // Room for three statements. Running a, b, c fills it, the second a moves that statement to
    // the recent end, and d then pushes out b, the one unused for longest.
    Connection connection(dir.filePath("cache.db"), Connection::Mode::ReadWrite, 3);
    const QString a = "SELECT 1", b = "SELECT 2", c = "SELECT 3", d = "SELECT 4";
    for (const QString& sql : {a, b, c, a, d}) {
        connection.run(sql, {}, true);
    }
    EXPECT_TRUE(connection.isCached(a));  // used again before d came
    EXPECT_FALSE(connection.isCached(b));
    EXPECT_TRUE(connection.isCached(c));
    EXPECT_TRUE(connection.isCached(d));
    EXPECT_EQ(connection.cachedStatementCount(), 3);

    // A script is run whole at every call, and its statements see each other.
    const QString script = "CREATE TABLE IF NOT EXISTS t (x); INSERT INTO t VALUES (1)";
    connection.run(script, {}, false);
    connection.run(script, {}, false);
    // Two runs of the script insert two rows. The INSERT names a table made by the statement
    // before it, so the statements cannot all be prepared ahead of the first one's run.
    EXPECT_EQ(toInt(connection.run("SELECT count(*) FROM t", {}, true).rows[0].valueAt(0)), 2);
    // A script takes no bound values; passing one is refused as an ArgumentError.
    EXPECT_THROW(connection.run(script, {1}, false), ArgumentError);

    // A cached SELECT * answers with the columns of the changed table.
    connection.run("SELECT * FROM t", {}, true);
    // The SELECT was first run when the table had one column. If the cached statement's old column
    // list were reused, the answer below would name x alone and miss y.
    connection.run("ALTER TABLE t ADD COLUMN y DEFAULT 7", {}, false);
    const Rows rows = connection.run("SELECT * FROM t", {}, true).rows;
    EXPECT_EQ(rows[0].columns(), (QStringList{"x", "y"}));
}

// A deferred foreign key makes the COMMIT itself fail after each statement has succeeded. The
// caller must hear of it, and the rows of the whole transaction must be gone.
TEST_F(ConnectionsTest, FailedCommitReachesTheCallerWithNothingKept) {
    const auto db = database().db();
    db.execute(
        "CREATE TABLE parent (id INTEGER PRIMARY KEY); "
        "CREATE TABLE child (id INTEGER PRIMARY KEY, parent_id INTEGER "
        "REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)");
    try {
        db.transaction([](Transaction& tx) {
            tx.execute("INSERT INTO scratch (code) VALUES ('lost')");
            tx.execute("INSERT INTO child (parent_id) VALUES (99)");  // refused only at COMMIT
        });
        FAIL() << "the commit passed";
    } catch (const DbError& error) {
        // SQLite puts the detail above the basic constraint code 19: 19 + 3 * 256 = 787. The
        // extended code is what tells a foreign key from, say, a UNIQUE violation.
        EXPECT_EQ(error.extendedCode(), 787);  // SQLITE_CONSTRAINT_FOREIGNKEY
    }
    // SQLite leaves the transaction open when a COMMIT is refused for a deferred key, so it takes
    // an explicit rollback to remove 'lost'.
    EXPECT_TRUE(codes().isEmpty());
    EXPECT_EQ(toInt(db.scalar("SELECT count(*) FROM child")), 0);
    // A second transaction on the same handle shows that no half-ended one was left on the writer;
    // a BEGIN inside an open transaction would be refused.
    db.transaction([](Transaction& tx) { tx.execute("INSERT INTO scratch (code) VALUES ('ok')"); });
    EXPECT_EQ(codes(), QStringList{"ok"});
}

TEST(SchemaCache, FollowsEveryChangeToTheSchemaItsConnectionSees) {
    QTemporaryDir folder;
    Connection connection(folder.filePath("schema.db"));
    connection.run("CREATE TABLE t (a)", {}, false);
    EXPECT_EQ(connection.columnsOf("t"), QStringList{"a"});
    EXPECT_EQ(connection.columnsOf("t"), QStringList{"a"});
    EXPECT_EQ(connection.schemaQueries(), 1);  // the second answer came from the cache
    // Another connection's changes.
    Connection other(folder.filePath("schema.db"));
    other.run("ALTER TABLE t ADD COLUMN b", {}, false);
    EXPECT_EQ(connection.columnsOf("t"), (QStringList{"a", "b"}));
    // Asked before u exists, so that a remembered "no" is put to the test too: once the other
    // connection has created the table, the answer must turn to true.
    EXPECT_FALSE(connection.tableExists("u"));
    other.run("CREATE TABLE u (x)", {}, false);
    EXPECT_TRUE(connection.tableExists("u"));
    EXPECT_FALSE(connection.tableExists("U"));  // an exact name, as sqlite_master holds it
    // Its own change, seen inside the transaction and forgotten with its rollback.
    connection.beginTransaction();
    connection.run("ALTER TABLE t ADD COLUMN c", {}, false);
    // Column c exists only until the rollback, so an answer remembered inside the transaction must
    // not outlive it; afterwards a and b alone may be reported.
    EXPECT_EQ(connection.columnsOf("t").size(), 3);
    connection.rollbackTransactionQuietly();
    EXPECT_EQ(connection.columnsOf("t"), (QStringList{"a", "b"}));
}

// The synchronisation, the transfer and the merge all find rows by this key:
// a composite key answers with its first column in table order, and a table
// without a declared key falls back to an `id` that is not a row number.
TEST(PrimaryKeyLookUp, NamesTheKeyColumnAndWhetherItIsARowNumber) {
    struct Case {
        const char* name;
        const char* table;
        std::optional<PrimaryKey> expected;
    };
    // The expected values give the column, whether it is an integer row number, and whether the
    // table declares it as key. In the composite case the key lists a first, yet the table lists b
    // first, so b is the answer, and being TEXT it is no row number. A missing table yields no
    // value, not an error.
    const Case cases[] = {
        {"declared integer key", "CREATE TABLE t (a TEXT, code INTEGER PRIMARY KEY)",
         PrimaryKey{"code", true, true}},
        {"declared text key", "CREATE TABLE t (id INTEGER, name TEXT PRIMARY KEY)",
         PrimaryKey{"name", false, true}},
        {"composite key", "CREATE TABLE t (b TEXT, a BIGINT, PRIMARY KEY (a, b))",
         PrimaryKey{"b", false, true}},
        {"id without a declared key", "CREATE TABLE t (x, id INTEGER)",
         PrimaryKey{"id", true, false}},
        {"untyped id", "CREATE TABLE t (id, x)", PrimaryKey{"id", false, false}},
        {"no key at all", "CREATE TABLE t (x, y)", std::nullopt},
        {"no such table", "CREATE TABLE other (id INTEGER PRIMARY KEY)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh in-memory database for each case, since nearly all of them create a table with
        // the same name.
        Connection connection(":memory:");
        connection.run(c.table, {}, false);
        const std::optional<PrimaryKey> key = connection.primaryKeyOf("t");
        // Stops the test on a mismatch, so that inside the following block c.expected is known to
        // hold a value as well.
        ASSERT_EQ(key.has_value(), c.expected.has_value());
        if (key) {
            EXPECT_EQ(key->column, c.expected->column);
            EXPECT_EQ(key->integer, c.expected->integer);
            EXPECT_EQ(key->declared, c.expected->declared);
        }
    }
}

TEST(PrimaryKeyLookUp, IsCachedUntilTheTableChanges) {
    QTemporaryDir folder;
    Connection connection(folder.filePath("keys.db"));
    connection.run("CREATE TABLE t (id INTEGER, x)", {}, false);
    EXPECT_FALSE(connection.primaryKeyOf("t")->declared);
    EXPECT_FALSE(connection.primaryKeyOf("t")->declared);
    EXPECT_EQ(connection.schemaQueries(), 1);  // the second answer came from the cache
    // Another connection makes the table anew with a key of its own.
    Connection other(folder.filePath("keys.db"));
    // The new table still has a column id, so a stale answer would look plausible; the declared
    // key uid has to win over it.
    other.run("DROP TABLE t; CREATE TABLE t (uid INTEGER PRIMARY KEY, id INTEGER)", {}, false);
    EXPECT_EQ(connection.primaryKeyOf("t")->column, "uid");
}

// An update whose values already stand in the row must report 0 and leave the row alone. The
// touched counter, raised by the extra SET text, records how many updates really ran.
TEST_F(ConnectionsTest, AnUpdateThatChangesNothingIsNotIssued) {
    const auto db = database().db();
    db.execute(
        "CREATE TABLE flags (id INTEGER PRIMARY KEY, kind TEXT, name TEXT, note TEXT, "
        "touched INTEGER DEFAULT 0)");
    db.execute("INSERT INTO flags (id, kind, name) VALUES (1, 'a', 'x'), (2, 'b', 'x')");
    struct Case {
        const char* name;
        Row values;
        int changed;
    };
    // The cases build on one another. The note starts as NULL, so the first case compares NULL
    // with NULL, which must count as equal although SQL's ordinary <> would give no answer. The
    // second writes 'n', the third finds it there, and the fourth sets it back to NULL.
    const Case cases[] = {
        {"the values it holds", Row{{"name", "x"}, {"note", QVariant()}}, 0},
        {"NULL becomes a value", Row{{"name", "x"}, {"note", "n"}}, 1},
        {"that value again", Row{{"note", "n"}}, 0},
        {"a value becomes NULL", Row{{"note", QVariant()}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two values of the WHERE clause after the numbered ones of the SET.
        EXPECT_EQ(db.updateIfChanged("flags", c.values, "kind = ? AND id > ?", {"a", 0},
                                     "touched = touched + 1"),
                  c.changed);
    }
    // Two of the four cases changed something, hence 2. The second row has kind 'b' and is matched
    // by none of them, so its counter stays 0.
    EXPECT_EQ(toInt(db.scalar("SELECT touched FROM flags WHERE id = 1")), 2);
    EXPECT_EQ(toInt(db.scalar("SELECT touched FROM flags WHERE id = 2")), 0);
}

TEST(WriterSettingHeld, AnotherThreadsWriteWaitsUntilForeignKeysAreBackOn) {
    QTemporaryDir folder;
    auto writer = std::make_shared<Connection>(folder.filePath("fk.db"));
    // The setting belongs to the connection, and SQLite ignores a change to it inside a
    // transaction. It must therefore be switched before the transaction begins and after it ends,
    // and the writer lock has to cover those gaps as well.
    writer->run("PRAGMA foreign_keys = ON", {}, false);
    const auto connections = std::make_shared<Connections>(writer);
    const DatabaseHandle db(connections);
    db.execute(
        "CREATE TABLE parent (id INTEGER PRIMARY KEY); "
        "CREATE TABLE child (id INTEGER PRIMARY KEY, parent_id INTEGER REFERENCES parent(id))");
    // Declared outside the callback on purpose. The destructor of a future from std::async waits
    // for its thread, and that thread waits for the writer: destroyed inside the callback, it
    // would block the very transaction it is waiting for.
    std::future<bool> orphanWritten;
    db.transactionWithoutForeignKeys([&](Transaction& tx) {
        // Parent 7 does not exist, so this insert passes only while the checks are off. The row is
        // removed again at once, so the final count of 0 depends on the other thread's write
        // alone.
        tx.execute("INSERT INTO child (parent_id) VALUES (7)");
        tx.execute("DELETE FROM child");
        orphanWritten = std::async(std::launch::async, [&] {
            try {
                // Parent 42 does not exist either. The write must fail once its turn comes;
                // success would mean it ran before the checks were back on.
                db.execute("INSERT INTO child (parent_id) VALUES (42)");
                return true;
            } catch (const DbError&) {
                return false;
            }
        });
        // The other write stands in the queue before this one commits.
        for (int spins = 0; connections->writerLock().waiting() < 1 && spins < 1000000; ++spins) {
            std::this_thread::yield();
        }
        ASSERT_EQ(connections->writerLock().waiting(), 1);
    });
    ASSERT_EQ(orphanWritten.wait_for(5s), std::future_status::ready);
    EXPECT_FALSE(orphanWritten.get()) << "a write ran with foreign keys off";
    EXPECT_EQ(toInt(db.scalar("SELECT count(*) FROM child")), 0);
    EXPECT_EQ(toInt(db.scalar("PRAGMA foreign_keys")), 1);
}

// A file database with the application's journal and sync levels, through
// connections that have readers, as AppDatabase opens it.
struct WalFile {
    // Members are destroyed in reverse order, so the connections are released before the folder
    // that holds their files is removed.
    QTemporaryDir folder;
    std::shared_ptr<Connections> connections;
    WalFile() {
        const QString path = folder.filePath("wal.db");
        auto writer = std::make_shared<Connection>(path);
        // The journal mode is stored in the file and applies to later connections too, while the
        // sync level below counts only for the connection that sets it.
        writer->run("PRAGMA journal_mode = WAL", {}, true);
        writer->run("PRAGMA synchronous = FULL", {}, false);
        connections = std::make_shared<Connections>(writer, path);
        DatabaseHandle(connections).execute("CREATE TABLE steps (id INTEGER PRIMARY KEY, v TEXT)");
    }
    DatabaseHandle db() const { return DatabaseHandle(connections); }
    qint64 onWriter(const char* pragma) const {
        return toInt(connections->writer().run(pragma, {}, true).rows.value(0).valueAt(0));
    }
};

TEST(RepeatableTransaction, CommitsWithoutSyncsWhileOthersKeepTheirs) {
    WalFile file;
    const DatabaseHandle db = file.db();
    // Kept outside the callback for the same reason as in the foreign key test: its destructor
    // would otherwise wait for a thread that is queued behind this transaction.
    std::future<qint64> laterLevel;
    db.repeatableTransaction([&](Transaction& tx) {
        tx.execute("INSERT INTO steps (v) VALUES ('a')");
        // Level 1 is NORMAL, at which a WAL commit does not sync the log; level 2 is FULL, which
        // does.
        EXPECT_EQ(toInt(tx.scalar("PRAGMA synchronous")), 1);
        // Another thread's write queues behind it and must commit with FULL.
        laterLevel = std::async(std::launch::async, [&] {
            return db.transaction(
                [](Transaction& later) { return toInt(later.scalar("PRAGMA synchronous")); });
        });
        for (int spins = 0; file.connections->writerLock().waiting() < 1 && spins < 1000000;
             ++spins) {
            std::this_thread::yield();
        }
        ASSERT_EQ(file.connections->writerLock().waiting(), 1);
    });
    ASSERT_EQ(laterLevel.wait_for(5s), std::future_status::ready);
    // The queued write ran on the same writer right after the repeatable one, so reading 2 shows
    // that the level was restored before the lock changed hands.
    EXPECT_EQ(laterLevel.get(), 2);
    EXPECT_EQ(file.onWriter("PRAGMA synchronous"), 2);

    // A failed step rolls back and sets the level back as well.
    EXPECT_THROW(db.repeatableTransaction([](Transaction& tx) {
        tx.execute("INSERT INTO steps (v) VALUES ('b')");
        throw StateError("stop");
    }),
                 StateError);
    EXPECT_EQ(file.onWriter("PRAGMA synchronous"), 2);
    // The count is 1: the row 'a' was committed and the row 'b' went with the rollback.
    EXPECT_EQ(toInt(db.scalar("SELECT count(*) FROM steps")), 1);
    // Inside another transaction it is refused, and the lock is not kept.
    EXPECT_THROW(
        db.transaction([&](Transaction&) { db.repeatableTransaction([](Transaction&) {}); }),
        AppError);
    EXPECT_EQ(file.connections->writerLock().waiting(), 0);
    // Locks nest, so a refusal that forgot to give back its own level would leave this thread as
    // the holder even after the outer transaction had unwound.
    EXPECT_FALSE(file.connections->writerLock().heldByCurrentThread());
}

TEST(CheckpointsApart, CommitsLeaveCheckpointsToTheLongWriterUntilTheLastEnds) {
    WalFile file;
    const DatabaseHandle db = file.db();
    const qint64 before = file.onWriter("PRAGMA wal_autocheckpoint");
    // The usual setting has to be above zero, otherwise the zeros below, which turn automatic
    // checkpoints off, would show no change.
    ASSERT_GT(before, 0);
    {
        // The objects may overlap. Automatic checkpoints stay off from the first to the last of
        // them, and the old value returns when the last one is destroyed at the end of this block.
        const CheckpointsApart outer = db.checkpointsApart();
        EXPECT_EQ(file.onWriter("PRAGMA wal_autocheckpoint"), 0);
        { const CheckpointsApart inner = db.checkpointsApart(); }
        EXPECT_EQ(file.onWriter("PRAGMA wal_autocheckpoint"), 0) << "the first to end set it back";
        db.execute("INSERT INTO steps (v) VALUES ('a')");
        const QString main = file.folder.filePath("wal.db");
        // In WAL mode a commit goes to the log file, so the main file has not yet grown by the
        // insert above. Its size now is the mark against which the checkpoint's copying is
        // measured.
        const qint64 unCopied = QFileInfo(main).size();
        // The checkpoint takes no writer lock: it runs while a transaction is
        // open, and copies the committed pages into the database file.
        db.transaction([&](Transaction& tx) {
            tx.execute("INSERT INTO steps (v) VALUES ('b')");
            auto done = std::async(std::launch::async, [&] { outer.checkpoint(); });
            ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
            // Passes on an exception thrown by the checkpoint, which would otherwise stay
            // unnoticed in the future.
            done.get();
        });
        EXPECT_GT(QFileInfo(main).size(), unCopied);
    }
    EXPECT_EQ(file.onWriter("PRAGMA wal_autocheckpoint"), before);
}

// --- Start-up -----------------------------------------------------------------

class StartupTest : public ::testing::Test {
protected:
    // Binds the tenant but opens nothing, so each test decides when a start happens and what the
    // file holds at that moment.
    void SetUp() override { folders.bindTenant(); }
    AppDatabase& database() { return AppDatabase::instance(); }
    QString path() const {
        return InstallationBindingService::instance().tenantDatabaseDirectory() +
               "/wexa_pharmacy.db";
    }
    // What the start-up writes, table by table.
    QList<Rows> startupRows() {
        // Sorting by the first column gives the rows a fixed order, so two results taken at
        // different times can be compared as whole lists.
        QList<Rows> tables;
        for (const char* table :
             {"app_config", "app_settings", "company_groups", "companies", "fiscal_years",
              "permissions", "roles", "role_permissions", "user_roles", "users",
              "customer_notifications", "sales_invoice_notification_checks"}) {
            tables.append(
                database().rawQuery(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table)));
        }
        return tables;
    }
    Rows notifications() {
        return database().rawQuery(
            "SELECT customer_id, reference_id FROM customer_notifications "
            "WHERE notification_type = 'sales_invoice' ORDER BY customer_id, reference_id");
    }
    // The close is essential: with the database still open, a further start would run none of its
    // steps.
    void restart() {
        database().close();
        openTenantDatabase();
    }

    test::TestFolders folders;
};

// The start's own failures, seen on a first start from the template.
class FirstStartTest : public StartupTest {
protected:
    void SetUp() override { folders.bindTenant(QStringLiteral("demo"), test::TenantStart::Fresh); }
};

TEST_F(StartupTest, SecondStartOnAnUnchangedDatabaseWritesNothing) {
    openTenantDatabase();
    // The user is added after the first start, and the restart then lets start-up do whatever the
    // new row calls for. Only after that is the state taken as the baseline for an unchanged
    // database.
    database().rawInsert(
        "INSERT INTO users (username, password, role) VALUES ('clerk', 'x', 'cashier')");
    restart();
    const QList<Rows> before = startupRows();
    database().close();

    // data_version moves whenever another connection commits.
    Connection observer(path(), Connection::Mode::ReadOnly);
    // The number can be compared only within one connection, and a connection's own commits do not
    // move it. Hence a separate observer that stays open across the start and is asked both before
    // and after.
    const auto version = [&] {
        return toInt(observer.run("PRAGMA data_version", {}, true).rows[0].valueAt(0));
    };
    const qint64 versionBefore = version();
    openTenantDatabase();
    EXPECT_EQ(version(), versionBefore);
    EXPECT_EQ(startupRows(), before);
}

TEST_F(StartupTest, ASecondStartProbesNothingAndAnOlderMarkProbesAgain) {
    openTenantDatabase();
    restart();
    EXPECT_EQ(database().probingStepsRun(), 0);
    const auto indexExists = [&] {
        return database().db().scalar(
            "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'idx_sales_scope_date'");
    };
    // An older program's database: another mark, and an index it never had.
    const QStringList olderMarks{"0:0000000000000000", "", "not a mark"};
    // For each foreign mark the index is dropped too, so the repeated probing has something real
    // to repair. The first restart must run the full number of steps and recreate the index; the
    // second must run none, which shows that a current mark was written.
    for (const QString& older : olderMarks) {
        SCOPED_TRACE(older.toStdString());
        database().db().execute("UPDATE app_config SET value = ? WHERE key = 'local_schema_mark'",
                                {older});
        database().db().execute("DROP INDEX idx_sales_scope_date");
        restart();
        EXPECT_EQ(database().probingStepsRun(), AppDatabase::kProbingSteps);
        EXPECT_FALSE(indexExists().isNull());
        restart();
        EXPECT_EQ(database().probingStepsRun(), 0);
    }
    // No mark at all, as before this program.
    database().db().execute("DELETE FROM app_config WHERE key = 'local_schema_mark'");
    restart();
    EXPECT_EQ(database().probingStepsRun(), AppDatabase::kProbingSteps);
}

// A database of the previous version re-indexed an item's search text at
// every update of the item, its stock and prices included.
TEST_F(StartupTest, TheItemSearchFollowsOnlyItsOwnColumnsAlsoAfterAnUpgrade) {
    openTenantDatabase();
    // Each start has connections of its own.
    const auto db = [&] { return database().db(); };
    db().execute(
        "INSERT INTO items (id, name, barcode, category, quantity, sale_price) "
        "VALUES (7, 'Alphadol', '6221', 'Pain', 5, 10)");
    db().execute("INSERT INTO pharmacy_drug_profiles (item_id, generic_name) VALUES (7, 'zeta')");
    const QString trigger =
        "SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = 'trg_item_search_update'";
    const QString current = toText(db().scalar(trigger));
    // Builds the older trigger from the current one by cutting out the column list, so that it
    // fires on any update of an item.
    const QString older =
        QString(current).replace(" OF id, name, barcode, category ON items", " ON items");
    // If the trigger's wording changed, the replacement would find nothing and both texts would be
    // equal. This stops the test there, before it could pass without having tested an upgrade.
    ASSERT_NE(older.toStdString(), current.toStdString());
    db().transaction([&](Transaction& tx) {
        tx.execute("DROP TRIGGER trg_item_search_update");
        tx.execute(older);
        // The trigger and the mark change in one transaction. The foreign mark is what makes the
        // next start look at the schema again and replace the trigger.
        tx.execute(
            "UPDATE app_config SET value = '2:0000000000000000' "
            "WHERE key = 'local_schema_mark'");
    });
    restart();
    EXPECT_EQ(toText(db().scalar(trigger)).toStdString(), current.toStdString());

    // The pattern is a percent sign, the placeholder %1 and another percent sign, so 'Betadol'
    // becomes '%Betadol%' and matches anywhere in the indexed text.
    const auto found = [&](const char* text) {
        return !database()
                    .rawQuery("SELECT 1 FROM item_search WHERE rowid = 7 AND body LIKE ?",
                              {QStringLiteral("%%1%").arg(text)})
                    .isEmpty();
    };
    // A mark in the index shows whether an update wrote the item's text again.
    const auto markIndex = [&] {
        db().execute("UPDATE item_search SET body = 'unchanged' WHERE rowid = 7");
    };
    struct Case {
        const char* update;
        bool reindexed;
        const char* newText;
        const char* oldText;
    };
    // Stock and price are no part of the search text, so the first case must leave the planted
    // word standing. The others change one indexed value each, the last through a different table.
    // Changes add up from case to case, so the old texts are the values in force just before.
    const Case cases[] = {
        {"UPDATE items SET quantity = 4, sale_price = 12 WHERE id = 7", false, "unchanged", ""},
        {"UPDATE items SET name = 'Betadol' WHERE id = 7", true, "Betadol", "Alphadol"},
        {"UPDATE items SET barcode = '6229' WHERE id = 7", true, "6229", "6221"},
        {"UPDATE items SET category = 'Cold' WHERE id = 7", true, "Cold", "Pain"},
        {"UPDATE pharmacy_drug_profiles SET generic_name = 'omega' WHERE item_id = 7", true,
         "omega", "zeta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.update);
        markIndex();
        db().execute(c.update);
        EXPECT_EQ(found("unchanged"), !c.reindexed);
        EXPECT_TRUE(found(c.newText));
        if (c.reindexed) {
            // The old word must be gone, which tells a rewritten text from one to which the new
            // word was merely added.
            EXPECT_FALSE(found(c.oldText));
        }
    }
    restart();
    EXPECT_EQ(database().probingStepsRun(), 0);
}

TEST_F(StartupTest, NotificationBackfillFollowsEveryChangeThatLeavesOneMissing) {
    openTenantDatabase();
    const auto db = database().db();
    db.execute(
        "INSERT INTO customers (id, name, phone, company_id) VALUES "
        "(1, 'walk-in', '__WEXA_WALK_IN__', 1), (2, 'a', '1', 1), (3, 'b', '2', 1)");
    // Inserts the invoice by plain SQL and writes no notification with it, so the one expected
    // later has to come from the next start.
    const auto addInvoice = [&](int id, int customer) {
        db.execute(
            "INSERT INTO sales_invoices (id, invoice_number, customer_id, date, subtotal, total, "
            "cash, company_id, fiscal_year_id) VALUES (?, ?, ?, '2026-01-02', 5, 5, 5, 1, 1)",
            {id, QString::number(id), customer});
    };
    addInvoice(10, 1);
    addInvoice(11, 2);
    restart();
    // Invoice 10 belongs to the walk-in customer, recognised by the special phone value, and gets
    // no notification; invoice 11 of customer 2 does.
    EXPECT_EQ(notifications(), (Rows{{{"customer_id", 2}, {"reference_id", 11}}}));
    EXPECT_TRUE(database().rawQuery("SELECT * FROM sales_invoice_notification_checks").isEmpty());

    struct Case {
        const char* change;
        Rows expected;
    };
    // Each case starts from the rows left by the one before. Moving invoice 11 to customer 3 adds
    // a row and keeps customer 2's. Changing that new row's reference to 99 leaves the pair 3 and
    // 11 missing, so it is made again beside 99. With an ordinary phone, customer 1 is no longer a
    // walk-in, and invoice 10 gets its row at last.
    const Case cases[] = {
        {"DELETE FROM customer_notifications", {{{"customer_id", 2}, {"reference_id", 11}}}},
        {"UPDATE sales_invoices SET customer_id = 3 WHERE id = 11",
         {{{"customer_id", 2}, {"reference_id", 11}}, {{"customer_id", 3}, {"reference_id", 11}}}},
        {"UPDATE customer_notifications SET reference_id = 99 WHERE customer_id = 3",
         {{{"customer_id", 2}, {"reference_id", 11}},
          {{"customer_id", 3}, {"reference_id", 11}},
          {{"customer_id", 3}, {"reference_id", 99}}}},
        {"UPDATE customers SET phone = '3' WHERE id = 1",
         {{{"customer_id", 1}, {"reference_id", 10}},
          {{"customer_id", 2}, {"reference_id", 11}},
          {{"customer_id", 3}, {"reference_id", 11}},
          {{"customer_id", 3}, {"reference_id", 99}}}},
    };
    for (const Case& c : cases) {
        // Takes a new handle in each round, because the one fetched at the top belongs to
        // connections that a restart has since closed.
        database().db().execute(c.change);
        restart();
        EXPECT_EQ(notifications(), c.expected) << c.change;
    }
}

TEST_F(FirstStartTest, FailedStartKeepsTheConnectionAndARetryAfterCloseRunsEveryStep) {
    int seeds = 0;
    StartupInputs inputs = tenantStartupInputs();
    // Wraps the real seeding so that its first call fails and later ones go through; the counter
    // also reveals whether a start reached this step at all.
    inputs.seedAccessRows = [&](const DatabaseHandle& db) {
        if (++seeds == 1) {
            throw StateError("seed failed");
        }
        seedAccessRows(db);
    };
    // This trigger is created by a step that follows the seeding, so its presence tells whether
    // the start got past the failure.
    const auto guardExists = [&] {
        return !database()
                    .rawQuery("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = ?",
                              {"trg_wexa_items_archive_on_delete"})
                    .isEmpty();
    };
    EXPECT_THROW(database().init(inputs), StateError);
    EXPECT_TRUE(database().isOpen());
    EXPECT_FALSE(guardExists());  // the steps after the failed one did not run
    // Plants a change that the retry has to overwrite. If the name is no longer 'renamed' at the
    // end, the steps before the failed one ran again too, not just the remaining ones.
    database().rawUpdate("UPDATE companies SET name = 'renamed' WHERE id = 1");
    database().init(inputs);  // still open: nothing runs
    EXPECT_EQ(seeds, 1);

    database().close();
    database().init(inputs);
    EXPECT_EQ(seeds, 2);
    EXPECT_TRUE(guardExists());
    EXPECT_NE(toText(database().db().scalar("SELECT name FROM companies WHERE id = 1")), "renamed");
}

TEST_F(StartupTest, SchemaStepThatFailsLeavesCommitsFullySynced) {
    openTenantDatabase();
    // With the table out of the way, the step that alters it must fail in the middle of the start.
    // The table is renamed back before the last start, which then has to succeed.
    database().db().execute("ALTER TABLE sales_invoices RENAME TO sales_invoices_away");
    database().close();
    EXPECT_THROW(openTenantDatabase(), DbError);  // the upgrade cannot add its columns
    // The failed start leaves the database open and usable, so its later commits must already be
    // back at the full sync level without waiting for a successful start.
    EXPECT_EQ(toInt(database().db().scalar("PRAGMA synchronous")), 2);  // FULL
    database().db().execute("ALTER TABLE sales_invoices_away RENAME TO sales_invoices");
    database().close();
    openTenantDatabase();
    EXPECT_EQ(toInt(database().db().scalar("PRAGMA synchronous")), 2);
}

TEST_F(FirstStartTest, CloseKeepsThePathOfAStartThatNeverOpened) {
    // A folder where the file should be: the path step passes, the open fails.
    ASSERT_TRUE(QDir().mkpath(path()));
    EXPECT_THROW(openTenantDatabase(), DbError);
    EXPECT_FALSE(database().isOpen());
    // The path stays known after a failed open, and closing does not clear it either, as nothing
    // had been opened. The last lines show the contrast: closing a database that did open empties
    // the path.
    EXPECT_EQ(database().databasePath(), path());
    database().close();
    EXPECT_EQ(database().databasePath(), path());

    // Removes the folder standing in the file's place, so that the next start can create the
    // database there.
    ASSERT_TRUE(QDir(path()).removeRecursively());
    openTenantDatabase();
    database().close();
    EXPECT_TRUE(database().databasePath().isEmpty());
}

}  // namespace
}  // namespace wexa
