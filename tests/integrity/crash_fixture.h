#pragma once

// The reliability tests' fixture: runs the crash driver (crash_driver_main.cpp)
// on a started tenant, kills it or lets it stop at a statement or a power cut,
// and checks the invariants and the acknowledged documents afterwards.

#include "context/branch_context_service.h"
#include "context/installation_binding_service.h"
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "integrity/crash_protocol.h"
#include "integrity/invariant_checker.h"
#include "support/values.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <functional>
#include <random>

namespace wexa::test {

// How many kills each flow gets; the long form (scripts/soak.sh) raises it.
inline int killsPerFlow() {
    const int wanted = qEnvironmentVariableIntValue("WEXA_KILLS");
    return wanted > 0 ? wanted : 100;
}

inline unsigned baseSeed() {
    bool ok = false;
    const unsigned seed = qEnvironmentVariable("WEXA_SEED").toUInt(&ok);
    return ok ? seed : 20250301u;
}

struct Acknowledged {
    QString table;
    qint64 id = 0;
    qint64 number = 0;
    QString total;
};

// What one run of the driver printed before it stopped.
struct DriverRun {
    QList<Acknowledged> documents;
    bool resetStarted = false;  // what was acknowledged before may be gone
    bool resetDone = false;
    bool ready = false;
    bool ended = false;  // every step ran to its end
    QString error;
    int exitCode = 0;
    long long writes = -1;  // after READY, when the run ended without a power cut
    int droppedWrites = 0;  // taken back by a power cut
    QStringList lines;      // everything printed, for flows with lines of their own
};

inline DriverRun parse(const QByteArray& output) {
    DriverRun run;
    for (const QByteArray& raw : output.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const QStringList parts = line.split(' ');
        run.lines.append(line);
        if (line == QLatin1String("READY")) {
            run.ready = true;
        } else if (line == QLatin1String("END")) {
            run.ended = true;
        } else if (line == QLatin1String("RESETTING")) {
            run.resetStarted = true;
            run.documents.clear();
        } else if (line == QLatin1String("RESET")) {
            run.resetDone = true;
        } else if (parts.value(0) == QLatin1String("ACK") && parts.size() == 5) {
            run.documents.append(
                {parts.at(1), parts.at(2).toLongLong(), parts.at(3).toLongLong(), parts.at(4)});
        } else if (parts.value(0) == QLatin1String("WRITES") && parts.size() == 2) {
            run.writes = parts.at(1).toLongLong();
        } else if (line.startsWith(QLatin1String("ERROR"))) {
            run.error = line;
        }
    }
    return run;
}

// A started tenant with an administrator and parties, closed, for the driver.
class Crash : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
        addUser("owner", "client_admin");
        const auto db = database().db();
        for (int index = 0; index < 2; ++index) {
            db.insert("customers",
                      Row{{"name", QStringLiteral("زبون %1").arg(index)}, {"company_id", 1}});
            db.insert("suppliers",
                      Row{{"name", QStringLiteral("مورد %1").arg(index)}, {"company_id", 1}});
        }
        path = database().databasePath();
        AppDatabase::instance().close();
    }

    QStringList driverArguments(const QString& flow, unsigned seed, int count) const {
        return {folders.appSupport(), folders.documents(), flow, QString::number(seed),
                QString::number(count)};
    }

    // Starts the driver and kills it `delayMs` after it printed the first line
    // that begins with `mark` (by default once its start-up is done).
    DriverRun killAfter(const QString& flow, unsigned seed, int delayMs,
                        const QByteArray& mark = "READY") {
        QProcess driver;
        driver.start(driverProgram, driverArguments(flow, seed, 100000));
        QByteArray output;
        const auto marked = [&] { return output.startsWith(mark) || output.contains("\n" + mark); };
        while (!marked() && !output.contains("ERROR") && driver.waitForReadyRead(30000)) {
            output += driver.readAllStandardOutput();
        }
        QThread::usleep(static_cast<unsigned long>(delayMs) * 1000);
        ::kill(static_cast<pid_t>(driver.processId()), SIGKILL);
        driver.waitForFinished(30000);
        output += driver.readAllStandardOutput();
        DriverRun run = parse(output);
        run.exitCode = driver.exitCode();
        return run;
    }

    // Runs the driver to its end, or to its statement point.
    DriverRun runToEnd(const QStringList& arguments) {
        QProcess driver;
        driver.start(driverProgram, arguments);
        driver.waitForFinished(60000);
        DriverRun run = parse(driver.readAllStandardOutput());
        run.exitCode = driver.exitCode();
        const QString errors = QString::fromUtf8(driver.readAllStandardError());
        const qsizetype cut = errors.indexOf(QLatin1String("POWER CUT at write"));
        if (cut >= 0) {
            run.droppedWrites =
                errors.mid(cut).section(',', 1, 1).trimmed().section(' ', 0, 0).toInt();
        }
        return run;
    }

    // The invariants over a plain connection, then after the application's
    // start-up has run on the database; every acknowledged document is there
    // with its number and total. Returns false on the first failure.
    bool checkAfterStop(const QList<Acknowledged>& acknowledged) {
        const QStringList plain = checkTenantInvariants(path);
        EXPECT_TRUE(plain.isEmpty()) << "after the stop: " << plain.join('\n').toStdString();
        QStringList started;
        try {
            InstallationBindingService::instance().init();
            openTenantDatabase();
            BranchContextService::instance().initializeLocalSchema();
            started = checkTenantInvariants(path);
            for (const Acknowledged& document : acknowledged) {
                const QString number = crash::documentNumberColumn(document.table);
                const Row row =
                    AppDatabase::instance()
                        .rawQuery(QStringLiteral("SELECT %1 AS number, %2 AS total FROM %3 "
                                                 "WHERE id = ?")
                                      .arg(number, crash::documentTotalColumn(document.table),
                                           document.table),
                                  {document.id})
                        .value(0);
                if (row.isEmpty() || toInt(row.value("number")) != document.number ||
                    toText(row.value("total")) != document.total) {
                    started.append(QStringLiteral("acknowledged %1 row %2 number %3 total %4 is "
                                                  "not there as acknowledged")
                                       .arg(document.table)
                                       .arg(document.id)
                                       .arg(document.number)
                                       .arg(document.total));
                }
            }
        } catch (const std::exception& error) {
            started.append(QStringLiteral("start-up failed: ") + error.what());
        }
        AppDatabase::instance().close();
        EXPECT_TRUE(started.isEmpty())
            << "after the start-up: " << started.join('\n').toStdString();
        return plain.isEmpty() && started.isEmpty();
    }

    // A flow's own checks after each stop, over what the stopped run printed
    // (READY, ACK and the flow's own lines), called with the database closed;
    // returns one line per violation.
    std::function<QStringList(const QStringList& printed)> flowCheck;

    bool checkFlow(const QStringList& printed) {
        if (!flowCheck) {
            return true;
        }
        const QStringList found = flowCheck(printed);
        EXPECT_TRUE(found.isEmpty()) << "the flow's own checks: " << found.join('\n').toStdString();
        return found.isEmpty();
    }

    // Kills the driver of the flow at seeded moments, up to `maxDelayMs` after
    // it printed a line beginning with `mark` (by default after its start-up),
    // checking after each.
    void killRepeatedly(const QString& flow, int kills, int maxDelayMs = 40,
                        const QByteArray& mark = "READY") {
        const unsigned seed = baseSeed();
        std::mt19937 random(seed);
        QList<Acknowledged> acknowledged;
        for (int kill = 0; kill < kills; ++kill) {
            const unsigned driverSeed = random();
            const int delayMs = std::uniform_int_distribution<int>(0, maxDelayMs)(random);
            SCOPED_TRACE(testing::Message() << "flow " << flow.toStdString() << ", WEXA_SEED="
                                            << seed << ", kill " << kill << ", driver seed "
                                            << driverSeed << ", after " << delayMs << " ms");
            const DriverRun run = killAfter(flow, driverSeed, delayMs, mark);
            ASSERT_TRUE(run.ready) << run.error.toStdString();
            ASSERT_TRUE(run.error.isEmpty()) << run.error.toStdString();
            if (run.resetStarted) {
                acknowledged.clear();
            }
            acknowledged += run.documents;
            ASSERT_TRUE(checkAfterStop(acknowledged));
            ASSERT_TRUE(checkFlow(run.lines));
        }
        RecordProperty("kills", kills);
    }

    // Every statement point of one document of the flow: the driver ends right
    // after statement k, for k from 1 until the document is acknowledged or the
    // step has run to its end (or every `stride`-th k, from a seeded first one;
    // WEXA_STATEMENT_STRIDE overrides it). Returns the number of points run;
    // stops at the first failure.
    int stepThroughStatements(const QString& flow, int defaultStride = 1) {
        if (!keepOriginal()) {
            return 0;
        }
        int stride = qEnvironmentVariableIntValue("WEXA_STATEMENT_STRIDE");
        if (stride < 1) {
            stride = defaultStride;
        }
        int points = 0;
        for (int k = 1 + static_cast<int>(baseSeed() % static_cast<unsigned>(stride)); k < 20000;
             k += stride) {
            SCOPED_TRACE(testing::Message()
                         << "flow " << flow.toStdString() << ", statement " << k);
            if (!restoreOriginal()) {
                return points;
            }
            QStringList arguments = driverArguments(flow, 7, 1);
            arguments << QStringLiteral("--exit-after-statement") << QString::number(k);
            const DriverRun run = runToEnd(arguments);
            if (!run.ready || !run.error.isEmpty()) {
                ADD_FAILURE() << "driver: " << run.error.toStdString();
                return points;
            }
            ++points;
            if (!checkAfterStop(run.documents) || !checkFlow(run.lines)) {
                return points;
            }
            if (!run.documents.isEmpty() || run.resetDone || run.ended) {
                break;
            }
        }
        RecordProperty("statement_points", points);
        return points;
    }

    // Keeps a copy of the closed database, for restoreOriginal.
    bool keepOriginal() {
        for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
            if (QFile::exists(path + suffix) &&
                !QFile::copy(path + suffix, path + QStringLiteral(".original") + suffix)) {
                ADD_FAILURE() << "cannot keep a copy of " << (path + suffix).toStdString();
                return false;
            }
        }
        return true;
    }

    // Puts the copy kept by keepOriginal back in place of the database.
    bool restoreOriginal() {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            QFile::remove(path + suffix);
        }
        for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
            const QString original = path + QStringLiteral(".original") + suffix;
            if (QFile::exists(original) && !QFile::copy(original, path + suffix)) {
                ADD_FAILURE() << "cannot put back " << (path + suffix).toStdString();
                return false;
            }
        }
        return true;
    }

    QString path;
    // The crash driver, or a build of it with a deliberately wrong writer.
    QString driverProgram = QStringLiteral(WEXA_CRASH_DRIVER);
};

// Power cuts: the driver runs on the test file system and, at a seeded
// write, every file goes back to what it held at its last sync. With the
// connection's synchronous = FULL nothing acknowledged may be lost.
class PowerCuts : public Crash {
protected:
    int cutsPerFlow() {
        const int wanted = qEnvironmentVariableIntValue("WEXA_CUTS");
        return wanted > 0 ? wanted : 100;
    }

    // Runs `cuts` driver runs of three documents each, cut at a seeded write;
    // returns the acknowledged documents lost over all of them (the checks
    // themselves are left to the caller through `expectSound`).
    int cutRepeatedly(const QString& flow, int cuts, bool expectSound) {
        const unsigned seed = baseSeed();
        std::mt19937 random(seed);
        QStringList arguments = driverArguments(flow, random(), 3);
        arguments << QStringLiteral("--power-cut-at-write") << QStringLiteral("0");
        const DriverRun measured = runToEnd(arguments);
        EXPECT_TRUE(measured.ready && measured.error.isEmpty()) << measured.error.toStdString();
        EXPECT_GT(measured.writes, 0);
        QList<Acknowledged> acknowledged = measured.documents;
        int lost = 0;
        int dropped = 0;
        for (int cut = 0; cut < cuts; ++cut) {
            const unsigned driverSeed = random();
            const long long at =
                std::uniform_int_distribution<long long>(1, std::max(1LL, measured.writes))(random);
            SCOPED_TRACE(testing::Message()
                         << "flow " << flow.toStdString() << ", WEXA_SEED=" << seed << ", cut "
                         << cut << ", driver seed " << driverSeed << ", at write " << at);
            arguments = driverArguments(flow, driverSeed, 3);
            arguments << QStringLiteral("--power-cut-at-write") << QString::number(at);
            const DriverRun run = runToEnd(arguments);
            if (!run.ready || !run.error.isEmpty()) {
                ADD_FAILURE() << "driver: " << run.error.toStdString();
                return lost;
            }
            dropped += run.droppedWrites;
            acknowledged += run.documents;
            if (expectSound) {
                if (!checkAfterStop(acknowledged) || !checkFlow(run.lines)) {
                    return lost;
                }
                continue;
            }
            for (const Acknowledged& document : acknowledged) {
                const Rows found = checkRows(document);
                lost += found.isEmpty() ? 1 : 0;
            }
            acknowledged.clear();
        }
        RecordProperty("power_cuts", cuts);
        RecordProperty("unsynced_writes_dropped", dropped);
        EXPECT_GT(dropped, 0) << "no cut took anything back";
        return lost;
    }

    Rows checkRows(const Acknowledged& document) {
        InstallationBindingService::instance().init();
        openTenantDatabase();
        const Rows rows = AppDatabase::instance().rawQuery(
            QStringLiteral("SELECT id FROM %1 WHERE id = ?").arg(document.table), {document.id});
        AppDatabase::instance().close();
        return rows;
    }
};

// A flow's name as a gtest parameter name ("voucher-edit" gives voucher_edit).
inline std::string flowName(const testing::TestParamInfo<const char*>& param) {
    std::string name = param.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

}  // namespace wexa::test
