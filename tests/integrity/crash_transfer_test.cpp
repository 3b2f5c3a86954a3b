// Kills and statement points over the cloud transfer. The business API's
// stand-in runs in this process, seeded with the same remote rows for every
// stop, so it outlives the killed driver. After each stop the transfer runs
// again to its end and must leave the synchronised tables as an uninterrupted
// run from the same start leaves them.
#include "cloud_double.h"
#include "db/connection.h"
#include "integrity/crash_fixture.h"
#include "records/sync_tables.h"

#include <QCryptographicHash>

#include <functional>
#include <set>

namespace wexa::test {
namespace {

const QString kPeer = QStringLiteral("peer-device");

QString peerIdentity(const QString& table, int key) {
    return QStringLiteral("%1:%2:%3").arg(kPeer, table).arg(key);
}

// What another installation of the tenant pushed before this one transfers:
// parents and children (a package line before its package and item, so the
// first pass defers it), stock movements of pulled items, a row changed
// twice and a deletion; four rows a page, so the first pull takes five pages.
void seedRemote(CloudDouble& cloud) {
    DoubleFaults faults;
    faults.pageRows = 4;
    cloud.setFaults(faults);
    QHash<QString, QString> serverIds;
    const auto reference = [&](const QString& table, int key) {
        const QString identity = peerIdentity(table, key);
        return Json{{"table", toStd(table)},
                    {"to_column", "id"},
                    {"local_uuid", toStd(identity)},
                    {"server_id", toStd(serverIds.value(identity))}};
    };
    const auto put = [&](const QString& table, int key, Json payload,
                         const QString& operation = QStringLiteral("upsert")) {
        const QString identity = peerIdentity(table, key);
        payload["id"] = key;
        payload["local_uuid"] = toStd(identity);
        payload["company_id"] = 1;
        serverIds.insert(identity, cloud.putRow(table, identity, payload, operation));
    };
    const auto packageLine = [&](int key, int package, int item) {
        put("sales_package_items", key,
            Json{{"package_id", package},
                 {"item_id", item},
                 {"qty", 2.0},
                 {"_wexa_refs",
                  {{"package_id", reference("sales_packages", package)},
                   {"item_id", reference("items", item)}}}});
    };
    packageLine(1, 1, 1);
    for (int key = 1; key <= 4; ++key) {
        put("items", key,
            Json{{"name", toStd(QStringLiteral("صنف بعيد %1").arg(key))},
                 {"barcode", toStd(QStringLiteral("P-%1").arg(key))},
                 {"purchase_price", 2.5 * key},
                 {"sale_price", 4.0 * key},
                 {"quantity", 999.0}});
    }
    const auto customer = [&](int key, const QString& phone,
                              const QString& operation = QStringLiteral("upsert")) {
        put("customers", key,
            Json{{"name", toStd(QStringLiteral("زبون بعيد %1").arg(key))}, {"phone", toStd(phone)}},
            operation);
    };
    for (int key = 1; key <= 6; ++key) {
        customer(key, QStringLiteral("0100000000%1").arg(key));
    }
    put("sales_packages", 1, Json{{"name", "Package 1"}, {"code", "PK1"}, {"sale_price", 10.0}});
    packageLine(2, 1, 2);
    put("sales_packages", 2, Json{{"name", "Package 2"}, {"code", "PK2"}, {"sale_price", 12.5}});
    for (int key = 1; key <= 4; ++key) {
        put("inventory_movements", key,
            Json{{"item_id", key},
                 {"store_id", 1},
                 {"quantity", 5.0 * key},
                 {"movement_type", "IN"},
                 {"date", "2026-05-01"},
                 {"fiscal_year_id", 1},
                 {"_wexa_refs", {{"item_id", reference("items", key)}}}});
    }
    customer(2, QStringLiteral("0111111111"));
    customer(6, QStringLiteral("01000000006"), QStringLiteral("delete"));
}

// One row of the database as text, for the hashes and the failure messages.
using TableRows = QMap<QString, QStringList>;

// The synchronised tables as they stand, every column but the server's id
// (its numbering follows the order in which parallel pushes reached the
// server; checked against the server instead) and the clock stamps (*_at).
TableRows synchronisedRows(const QString& path) {
    Connection db(path, Connection::Mode::ReadOnly);
    TableRows tables;
    for (const QString& table : fullSyncTables()) {
        QStringList columns;
        for (const Row& column :
             db.run(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table), {}, true).rows) {
            const QString name = toText(column.value("name"));
            if (name != QLatin1String("server_id") && !name.endsWith(QLatin1String("_at"))) {
                columns.append(QLatin1Char('"') + name + QLatin1Char('"'));
            }
        }
        if (columns.isEmpty()) {
            continue;
        }
        QStringList& rows = tables[table];
        for (const Row& row : db.run(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid")
                                         .arg(columns.join(','), table),
                                     {}, true)
                                  .rows) {
            QStringList values;
            for (const auto& [column, value] : row) {
                values.append(column + QLatin1Char('=') +
                              (value.isNull() ? QStringLiteral("NULL") : toText(value)));
            }
            rows.append(values.join(QStringLiteral(", ")));
        }
    }
    return tables;
}

QByteArray tableHash(const QStringList& rows) {
    return QCryptographicHash::hash(rows.join('\n').toUtf8(), QCryptographicHash::Sha256).toHex();
}

// The tables whose hashes differ, with a few rows that only one side has.
QStringList differences(const TableRows& expected, const TableRows& found) {
    QStringList lines;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QStringList other = found.value(it.key());
        if (tableHash(*it) == tableHash(other)) {
            continue;
        }
        lines.append(QStringLiteral("table %1 differs (%2 rows, uninterrupted %3)")
                         .arg(it.key())
                         .arg(other.size())
                         .arg(it->size()));
        int shown = 0;
        for (const QString& row : *it) {
            if (!other.contains(row) && shown++ < 3) {
                lines.append(QStringLiteral("  only uninterrupted: ") + row);
            }
        }
        for (const QString& row : other) {
            if (!it->contains(row) && shown++ < 6) {
                lines.append(QStringLiteral("  only here: ") + row);
            }
        }
    }
    return lines;
}

std::set<QString> serverIdentities(const CloudDouble& cloud) {
    std::set<QString> found;
    for (const DoubleRow& row : cloud.rows()) {
        found.insert(row.table + QLatin1Char(' ') + row.localUuid + QLatin1Char(' ') +
                     row.operation);
    }
    return found;
}

// The driver's statements as it logged them, by number from 1.
QStringList loggedStatements(const DriverRun& run) {
    QStringList statements;
    for (const QString& line : run.lines) {
        if (line.startsWith(QLatin1String("STATEMENT "))) {
            statements.append(line.section(' ', 2));
        }
    }
    return statements;
}

// The statement points of one transfer that land where a stop is most
// telling, found in its log: point k stops right after statement k.
struct TellingPoints {
    QList<int> pageStored;        // a page's rows stored, its cursor not yet saved
    QList<int> betweenPages;      // a page and its cursor committed, the next not asked for
    QList<int> betweenInboxRows;  // a merged row's status written, the next row not begun
};

TellingPoints tellingPoints(const QStringList& statements) {
    TellingPoints points;
    bool pageRows = false;
    bool cursorSaved = false;
    for (int k = 1; k <= statements.size(); ++k) {
        const QString& sql = statements.at(k - 1);
        if (sql.startsWith(QLatin1String("BEGIN"))) {
            pageRows = false;
            cursorSaved = false;
        } else if (sql.contains(QLatin1String("INTO sync_inbox"))) {
            pageRows = true;
            if (statements.value(k).contains(QLatin1String("INTO app_config"))) {
                points.pageStored.append(k);
            }
        } else if (pageRows && sql.contains(QLatin1String("INTO app_config"))) {
            cursorSaved = true;
        } else if (sql == QLatin1String("COMMIT") && cursorSaved) {
            points.betweenPages.append(k);
        } else if (sql.startsWith(QLatin1String("UPDATE sync_inbox SET status"))) {
            points.betweenInboxRows.append(k);
        }
    }
    return points;
}

// The transfer's result as the driver printed it: sent, failed, remaining,
// pulled, applied, conflicts and its milliseconds; empty when the run did not
// return.
QList<int> transferred(const DriverRun& run) {
    for (const QString& line : run.lines) {
        if (line.startsWith(QLatin1String("TRANSFERRED "))) {
            QList<int> figures;
            for (const QString& figure : line.split(' ').mid(1)) {
                figures.append(figure.toInt());
            }
            return figures;
        }
    }
    return {};
}

class TransferStops : public Crash {
protected:
    void SetUp() override {
        Crash::SetUp();
        // Rows of this installation to push besides the started tenant's own.
        InstallationBindingService::instance().init();
        openTenantDatabase();
        const auto db = AppDatabase::instance().db();
        for (int index = 1; index <= 3; ++index) {
            db.insert("customers",
                      Row{{"name", QStringLiteral("زبون محلي %1").arg(index)}, {"company_id", 1}});
        }
        qint64 item = 0;
        for (int index = 1; index <= 2; ++index) {
            item = db.insert("items", Row{{"name", QStringLiteral("صنف محلي %1").arg(index)},
                                          {"barcode", QStringLiteral("L-%1").arg(index)},
                                          {"company_id", 1}});
        }
        const qint64 package = db.insert(
            "sales_packages", Row{{"name", "Local package"}, {"code", "LP"}, {"company_id", 1}});
        db.insert("sales_package_items",
                  Row{{"package_id", package}, {"item_id", item}, {"qty", 1.0}});
        // The identities' random salt is the installation's from its first
        // queued row on; drawn here, every transfer from this start names
        // its rows alike.
        syncIdentitySalt(db);
        AppDatabase::instance().close();
        ASSERT_TRUE(keepOriginal());
    }

    void TearDown() override {
        qunsetenv("WEXA_CLOUD_URL");
        Crash::TearDown();
    }

    // What happens between the seeding of the server and the transfer that is
    // measured and stopped; false on a failure, already reported.
    std::function<bool(CloudDouble&)> beforeTheTransfer = [](CloudDouble&) { return true; };

    QStringList transferArguments(int transfers) const {
        return driverArguments(QStringLiteral("transfer"), 7, transfers);
    }

    // An uninterrupted transfer from the start, its statements logged.
    struct Uninterrupted {
        TableRows tables;
        std::set<QString> server;
        QStringList statements;
        int elapsedMs = 0;  // of the transfer itself, its statements logged
    };

    Uninterrupted uninterrupted() {
        Uninterrupted reference;
        EXPECT_TRUE(restoreOriginal());
        CloudDouble cloud;
        seedRemote(cloud);
        qputenv("WEXA_CLOUD_URL", cloud.baseUrl().toUtf8());
        if (!beforeTheTransfer(cloud)) {
            return reference;
        }
        qputenv("WEXA_LOG_STATEMENTS", "1");
        const DriverRun run =
            runToEnd(transferArguments(1)
                     << QStringLiteral("--exit-after-statement") << QStringLiteral("0"));
        qunsetenv("WEXA_LOG_STATEMENTS");
        EXPECT_TRUE(run.error.isEmpty()) << run.error.toStdString();
        const QList<int> result = transferred(run);
        EXPECT_EQ(result.size(), 7);
        reference.elapsedMs = result.value(6);
        EXPECT_EQ(result.value(1, -1), 0) << "failed";
        EXPECT_EQ(result.value(2, -1), 0) << "remaining";
        EXPECT_EQ(result.value(5, -1), 0) << "conflicts";
        const QStringList invariants = checkTenantInvariants(path);
        EXPECT_TRUE(invariants.isEmpty()) << invariants.join('\n').toStdString();
        reference.tables = synchronisedRows(path);
        reference.server = serverIdentities(cloud);
        reference.statements = loggedStatements(run);
        // The remote rows arrived: five customers left of six, their
        // package lines remapped onto this installation's rows.
        EXPECT_EQ(reference.tables.value("customers").filter("بعيد").size(), 5);
        EXPECT_EQ(reference.tables.value("sales_package_items").size(), 3);
        return reference;
    }

    // After a stop: every revision the saved cursor covers is in the inbox,
    // and every row the merge applied stands synced.
    bool inboxIsSound(const CloudDouble& cloud) {
        Connection db(path, Connection::Mode::ReadOnly);
        const qint64 cursor =
            toInt(db.run("SELECT value FROM app_config WHERE key = 'cloud_sync_cursor'", {}, true)
                      .rows.value(0)
                      .value("value"));
        QSet<QString> received;
        for (const Row& row : db.run("SELECT server_id, revision FROM sync_inbox", {}, true).rows) {
            received.insert(toText(row.value("server_id")) + QLatin1Char('@') +
                            toText(row.value("revision")));
        }
        QStringList faults;
        for (const DoubleRow& row : cloud.rows()) {
            if (row.revision <= cursor && !received.contains(row.serverId + QLatin1Char('@') +
                                                             QString::number(row.revision))) {
                faults.append(QStringLiteral("revision %1 (%2 %3) is at or below the cursor %4 "
                                             "but not in the inbox")
                                  .arg(row.revision)
                                  .arg(row.table, row.localUuid)
                                  .arg(cursor));
            }
        }
        const Rows applied =
            db.run(
                  "SELECT table_name, server_id, local_uuid FROM sync_inbox i WHERE status = "
                  "'applied' "
                  "AND lower(operation) <> 'delete' AND NOT EXISTS (SELECT 1 FROM sync_inbox d "
                  "WHERE "
                  "d.server_id = i.server_id AND d.status = 'applied' AND lower(d.operation) = "
                  "'delete')",
                  {}, true)
                .rows;
        for (const Row& row : applied) {
            const QString table = toText(row.value("table_name"));
            if (!fullSyncTables().contains(table)) {
                faults.append(QStringLiteral("inbox row of %1 applied").arg(table));
                continue;
            }
            const Rows local = db.run(QStringLiteral("SELECT sync_status FROM \"%1\" WHERE "
                                                     "server_id = ? OR local_uuid = ? LIMIT 1")
                                          .arg(table),
                                      {row.value("server_id"), row.value("local_uuid")}, true)
                                   .rows;
            if (local.isEmpty() || toText(local.first().value("sync_status")) != "synced") {
                faults.append(QStringLiteral("applied inbox row %1 %2 has %3")
                                  .arg(table, toText(row.value("local_uuid")),
                                       local.isEmpty()
                                           ? QStringLiteral("no row")
                                           : QStringLiteral("its row ") +
                                                 toText(local.first().value("sync_status"))));
            }
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        return faults.isEmpty();
    }

    // Every row holds the server's id for its identity, and is synced.
    bool serverIdsMatch(const CloudDouble& cloud) {
        QHash<QString, QString> serverIds;
        for (const DoubleRow& row : cloud.rows()) {
            serverIds.insert(row.table + QLatin1Char(' ') + row.localUuid, row.serverId);
        }
        Connection db(path, Connection::Mode::ReadOnly);
        QStringList faults;
        for (const QString& table : fullSyncTables()) {
            if (db.run("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {table},
                       true)
                    .rows.isEmpty()) {
                continue;
            }
            for (const Row& row :
                 db.run(QStringLiteral("SELECT rowid AS r, local_uuid, server_id, sync_status "
                                       "FROM \"%1\"")
                            .arg(table),
                        {}, true)
                     .rows) {
                const QString expected =
                    serverIds.value(table + QLatin1Char(' ') + toText(row.value("local_uuid")));
                if (expected.isEmpty() || toText(row.value("server_id")) != expected ||
                    toText(row.value("sync_status")) != QLatin1String("synced")) {
                    faults.append(QStringLiteral("%1 row %2 (%3) holds server id '%4', status "
                                                 "%5; the server's id is '%6'")
                                      .arg(table, toText(row.value("r")),
                                           toText(row.value("local_uuid")),
                                           toText(row.value("server_id")),
                                           toText(row.value("sync_status")), expected));
                }
            }
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 10).join('\n').toStdString();
        return faults.isEmpty();
    }

    // Every stride-th statement from a seeded start, beside the points
    // already chosen.
    static void addStride(std::set<int>& points, int total, int stride) {
        for (int k = 1 + static_cast<int>(baseSeed() % static_cast<unsigned>(stride)); k <= total;
             k += stride) {
            points.insert(k);
        }
    }

    // Stops the transfer right after each of the points and recovers; with
    // `compareStatements` the driver logs its statements and the stop must
    // come right after the reference's statement k.
    void stopAtEach(const Uninterrupted& reference, const std::set<int>& points,
                    bool compareStatements) {
        const int total = static_cast<int>(reference.statements.size());
        for (const int k : points) {
            SCOPED_TRACE(testing::Message() << "statement " << k << " of " << total << ": "
                                            << reference.statements.at(k - 1).toStdString());
            ASSERT_TRUE(stopAndRecover(reference, [&] {
                QStringList arguments = transferArguments(1);
                arguments << QStringLiteral("--exit-after-statement") << QString::number(k);
                if (compareStatements) {
                    qputenv("WEXA_LOG_STATEMENTS", "1");
                }
                const DriverRun run = runToEnd(arguments);
                qunsetenv("WEXA_LOG_STATEMENTS");
                // The stop came before the transfer returned.
                EXPECT_TRUE(transferred(run).isEmpty());
                if (compareStatements) {
                    const QStringList statements = loggedStatements(run);
                    EXPECT_EQ(statements.size(), k);
                    EXPECT_EQ(statements.value(k - 1), reference.statements.at(k - 1));
                }
                return run;
            }));
        }
    }

    // From the start with a freshly seeded server: the stop, the checks after
    // it, the transfer run again to its end and the checks after that.
    // Returns false on the first failure.
    bool stopAndRecover(const Uninterrupted& reference, const std::function<DriverRun()>& stop) {
        if (!restoreOriginal()) {
            return false;
        }
        CloudDouble cloud;
        seedRemote(cloud);
        qputenv("WEXA_CLOUD_URL", cloud.baseUrl().toUtf8());
        if (!beforeTheTransfer(cloud)) {
            return false;
        }
        const DriverRun stopped = stop();
        if (!stopped.ready || !stopped.error.isEmpty()) {
            ADD_FAILURE() << "driver: " << stopped.error.toStdString();
            return false;
        }
        if (!inboxIsSound(cloud) || !checkAfterStop({})) {
            return false;
        }
        const DriverRun again = runToEnd(transferArguments(1));
        const QList<int> result = transferred(again);
        if (!again.error.isEmpty() || result.size() != 7) {
            ADD_FAILURE() << "the transfer after the stop did not end: "
                          << again.error.toStdString();
            return false;
        }
        EXPECT_EQ(result.at(1), 0) << "rows failed after the stop";
        EXPECT_EQ(result.at(2), 0) << "rows left unsynchronised after the stop";
        EXPECT_EQ(result.at(5), 0) << "conflicts after the stop";
        const QStringList invariants = checkTenantInvariants(path);
        EXPECT_TRUE(invariants.isEmpty()) << invariants.join('\n').toStdString();
        const QStringList differing = differences(reference.tables, synchronisedRows(path));
        EXPECT_TRUE(differing.isEmpty()) << differing.join('\n').toStdString();
        EXPECT_TRUE(serverIdentities(cloud) == reference.server)
            << "the server holds other rows than after an uninterrupted transfer";
        return !::testing::Test::HasFailure() && inboxIsSound(cloud) && serverIdsMatch(cloud);
    }
};

// Kills at seeded moments over the length of an uninterrupted transfer; the
// driver goes on transferring until it is killed.
TEST_F(TransferStops, NoKillLeavesTheTablesOtherThanAnUninterruptedTransfer) {
    const Uninterrupted reference = uninterrupted();
    ASSERT_FALSE(HasFailure());
    const unsigned seed = baseSeed();
    std::mt19937 random(seed);
    const int kills = qEnvironmentVariableIntValue("WEXA_KILLS") > 0 ? killsPerFlow() : 40;
    int withinTheFirst = 0;
    const int longest = std::max(reference.elapsedMs, 50);
    for (int kill = 0; kill < kills; ++kill) {
        const unsigned driverSeed = random();
        const int delayMs = std::uniform_int_distribution<int>(0, longest)(random);
        SCOPED_TRACE(testing::Message() << "WEXA_SEED=" << seed << ", kill " << kill << ", after "
                                        << delayMs << " ms");
        ASSERT_TRUE(stopAndRecover(reference, [&] {
            const DriverRun run = killAfter(QStringLiteral("transfer"), driverSeed, delayMs);
            withinTheFirst += transferred(run).isEmpty() ? 1 : 0;
            return run;
        }));
    }
    RecordProperty("kills", kills);
    RecordProperty("kills_within_the_first_transfer", withinTheFirst);
    // Most kills must land inside the transfer, not between later ones.
    EXPECT_GT(withinTheFirst, kills / 2);
}

// Power cuts at seeded writes of one transfer. The merge's steps commit
// without waiting for the disk, so a cut may take back steps it had already
// committed: their inbox rows stand pending again, and the transfer run again
// merges them to the same tables.
TEST_F(TransferStops, NoPowerCutLeavesTheTablesOtherThanAnUninterruptedTransfer) {
    const Uninterrupted reference = uninterrupted();
    ASSERT_FALSE(HasFailure());
    long long writes = 0;
    ASSERT_TRUE(stopAndRecover(reference, [&] {
        const DriverRun run = runToEnd(
            transferArguments(1) << QStringLiteral("--power-cut-at-write") << QStringLiteral("0"));
        writes = run.writes;
        return run;
    }));
    ASSERT_GT(writes, 0);
    const unsigned seed = baseSeed();
    std::mt19937 random(seed);
    const int wanted = qEnvironmentVariableIntValue("WEXA_CUTS");
    const int cuts = wanted > 0 ? wanted : 16;
    int dropped = 0;
    for (int cut = 0; cut < cuts; ++cut) {
        const long long at = std::uniform_int_distribution<long long>(1, writes)(random);
        SCOPED_TRACE(testing::Message() << "WEXA_SEED=" << seed << ", cut " << cut << " at write "
                                        << at << " of " << writes);
        ASSERT_TRUE(stopAndRecover(reference, [&] {
            const DriverRun run =
                runToEnd(transferArguments(1)
                         << QStringLiteral("--power-cut-at-write") << QString::number(at));
            dropped += run.droppedWrites;
            return run;
        }));
    }
    RecordProperty("power_cuts", cuts);
    RecordProperty("unsynced_writes_dropped", dropped);
}

// Stops right after statement k of one transfer: every point that lands
// between pull pages, between a page's rows and its cursor, and between
// merged inbox rows (up to six of each kind in the short form), and every
// stride-th of the rest. WEXA_STATEMENT_STRIDE=1 runs every point.
TEST_F(TransferStops, EveryStatementPointOfATransferIsASafePlaceToStop) {
    const Uninterrupted reference = uninterrupted();
    ASSERT_FALSE(HasFailure());
    const int total = static_cast<int>(reference.statements.size());
    const TellingPoints telling = tellingPoints(reference.statements);
    ASSERT_FALSE(telling.pageStored.isEmpty());
    ASSERT_FALSE(telling.betweenPages.isEmpty());
    ASSERT_FALSE(telling.betweenInboxRows.isEmpty());
    const int wanted = qEnvironmentVariableIntValue("WEXA_STATEMENT_STRIDE");
    const bool every = wanted == 1;
    const int stride = wanted > 0 ? wanted : std::max(1, total / 36);
    std::set<int> points;
    for (const QList<int>* kind :
         {&telling.pageStored, &telling.betweenPages, &telling.betweenInboxRows}) {
        const qsizetype taken = every ? kind->size() : std::min<qsizetype>(kind->size(), 6);
        for (qsizetype index = 0; index < taken; ++index) {
            points.insert(kind->at(index * kind->size() / taken));
        }
    }
    addStride(points, total, stride);
    stopAtEach(reference, points, true);
    if (HasFatalFailure()) {
        return;
    }
    RecordProperty("statement_points", static_cast<int>(points.size()));
    RecordProperty("statements_per_transfer", total);
    RecordProperty("points_page_stored", static_cast<int>(telling.pageStored.size()));
    RecordProperty("points_between_pages", static_cast<int>(telling.betweenPages.size()));
    RecordProperty("points_between_inbox_rows", static_cast<int>(telling.betweenInboxRows.size()));
}

// A second transfer after the first has applied the peer's stock movements:
// meanwhile the peer corrected one movement's quantity and deleted another.
// The stock trigger sees only inserts, so the merge must move the branch
// stock (and the items' figure) back itself, under every stop as well.
class SecondTransferStops : public TransferStops {
protected:
    static constexpr double kCorrectedQuantity = 3.0;  // movement 2 of item 2, was 10

    void SetUp() override {
        TransferStops::SetUp();
        beforeTheTransfer = [this](CloudDouble& cloud) {
            const DriverRun first = runToEnd(transferArguments(1));
            const QList<int> result = transferred(first);
            if (!first.error.isEmpty() || result.size() != 7 || result.at(4) == 0) {
                ADD_FAILURE() << "the first transfer did not apply the peer's rows: "
                              << first.error.toStdString();
                return false;
            }
            if (movementQuantities().value(peerIdentity("inventory_movements", 3)) != 15.0) {
                ADD_FAILURE() << "the first transfer did not apply the movement to delete";
                return false;
            }
            changeAppliedMovements(cloud);
            return true;
        };
    }

    static void changeAppliedMovements(CloudDouble& cloud) {
        for (const DoubleRow& row : cloud.rows()) {
            if (row.localUuid == peerIdentity("inventory_movements", 2)) {
                Json payload = row.payload;
                payload["quantity"] = kCorrectedQuantity;
                cloud.putRow(row.table, row.localUuid, payload);
            } else if (row.localUuid == peerIdentity("inventory_movements", 3)) {
                cloud.putRow(row.table, row.localUuid, row.payload, QStringLiteral("delete"));
            }
        }
    }

    // The pulled movements' quantities by identity.
    QHash<QString, double> movementQuantities() const {
        Connection db(path, Connection::Mode::ReadOnly);
        QHash<QString, double> found;
        for (const Row& row :
             db.run("SELECT local_uuid, quantity FROM inventory_movements", {}, true).rows) {
            found.insert(toText(row.value("local_uuid")), toDouble(row.value("quantity")));
        }
        return found;
    }

    // The pulled items' figures by name; each stands for one movement.
    QHash<QString, double> itemQuantities() const {
        Connection db(path, Connection::Mode::ReadOnly);
        QHash<QString, double> found;
        for (const Row& row :
             db.run("SELECT name, quantity FROM items WHERE barcode LIKE 'P-%'", {}, true).rows) {
            found.insert(toText(row.value("name")), toDouble(row.value("quantity")));
        }
        return found;
    }
};

// Stops right after statement k of the second transfer (every point between
// merged inbox rows, and every stride-th of the rest; WEXA_STATEMENT_STRIDE=1
// runs every point) and kills at seeded moments inside it. After each stop
// and after the transfer run again to its end, the invariant checker (stock
// equal to its movements, items' figure equal to the stock) passes.
TEST_F(SecondTransferStops, ChangedAndDeletedMovementsLeaveTheStockEqualToItsMovements) {
    const Uninterrupted reference = uninterrupted();
    ASSERT_FALSE(HasFailure());
    const QHash<QString, double> movements = movementQuantities();
    EXPECT_EQ(movements.value(peerIdentity("inventory_movements", 2)), kCorrectedQuantity);
    EXPECT_FALSE(movements.contains(peerIdentity("inventory_movements", 3)));
    const QHash<QString, double> items = itemQuantities();
    EXPECT_EQ(items.value(QStringLiteral("صنف بعيد 1")), 5.0);
    EXPECT_EQ(items.value(QStringLiteral("صنف بعيد 2")), kCorrectedQuantity);
    EXPECT_EQ(items.value(QStringLiteral("صنف بعيد 3")), 0.0);
    EXPECT_EQ(items.value(QStringLiteral("صنف بعيد 4")), 20.0);
    ASSERT_FALSE(HasFailure());

    const int total = static_cast<int>(reference.statements.size());
    const TellingPoints telling = tellingPoints(reference.statements);
    ASSERT_FALSE(telling.betweenInboxRows.isEmpty());
    const int wanted = qEnvironmentVariableIntValue("WEXA_STATEMENT_STRIDE");
    const int stride = wanted > 0 ? wanted : std::max(1, total / 16);
    std::set<int> points(telling.betweenInboxRows.cbegin(), telling.betweenInboxRows.cend());
    // Right after each write of a movement or of the branch stock: between a
    // movement's change and its stock's shift, if they were ever apart.
    int stockWrites = 0;
    for (int k = 1; k <= total; ++k) {
        const QString& sql = reference.statements.at(k - 1);
        if ((sql.startsWith(QLatin1String("INSERT")) || sql.startsWith(QLatin1String("UPDATE")) ||
             sql.startsWith(QLatin1String("DELETE"))) &&
            (sql.contains(QLatin1String("inventory_movements")) ||
             sql.contains(QLatin1String("branch_item_stocks")))) {
            points.insert(k);
            ++stockWrites;
        }
    }
    ASSERT_GE(stockWrites, 3) << "the second transfer wrote no change of a movement";
    addStride(points, total, stride);
    stopAtEach(reference, points, false);
    if (HasFatalFailure()) {
        return;
    }

    const unsigned seed = baseSeed();
    std::mt19937 random(seed);
    const int kills = qEnvironmentVariableIntValue("WEXA_KILLS") > 0 ? killsPerFlow() : 8;
    const int longest = std::max(reference.elapsedMs, 20);
    for (int kill = 0; kill < kills; ++kill) {
        const unsigned driverSeed = random();
        const int delayMs = std::uniform_int_distribution<int>(0, longest)(random);
        SCOPED_TRACE(testing::Message() << "WEXA_SEED=" << seed << ", kill " << kill << ", after "
                                        << delayMs << " ms");
        ASSERT_TRUE(stopAndRecover(
            reference, [&] { return killAfter(QStringLiteral("transfer"), driverSeed, delayMs); }));
    }
    RecordProperty("statement_points", static_cast<int>(points.size()));
    RecordProperty("statements_per_transfer", total);
    RecordProperty("points_after_stock_writes", stockWrites);
    RecordProperty("points_between_inbox_rows", static_cast<int>(telling.betweenInboxRows.size()));
    RecordProperty("kills", kills);
}

}  // namespace
}  // namespace wexa::test
