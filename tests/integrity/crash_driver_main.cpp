// wexa_crash_driver: writes documents of one flow through the real services
// into the tenant bound in the given folders, for the tests that kill it.
//
//   wexa_crash_driver APP_SUPPORT DOCUMENTS FLOW SEED COUNT [--exit-after-statement K]
//                     [--power-cut-at-write K]
//
// The flows are registered by the crash_flows*.cpp files beside this one. After the
// start-up it prints "READY"; after each service call has returned it prints one line
// per document the call wrote, "ACK <table> <id> <number> <total>", and before a reset
// "RESETTING" (what was acknowledged before it may then be gone). With
// --exit-after-statement it ends the process right after the K-th statement
// of its writing connection has finished, and prints nothing more (0 never
// ends it; with WEXA_LOG_STATEMENTS set it prints each statement). With
// --power-cut-at-write it runs on the test file system (fixtures/fault_vfs.h)
// and, at the K-th write after READY, puts every file back to its last sync
// and ends; at the end of a run without a cut it prints "WRITES n". A run that
// finished all its steps prints "END" last. Flows may print lines of their own.
#include "integrity/crash_driver.h"

#include "access/auth_service.h"
#include "context/branch_context_service.h"
#include "context/installation_binding_service.h"
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "fixtures/fault_vfs.h"
#include "integrity/crash_protocol.h"
#include "ledger/accounting_service.h"
#include "records/document_posting_hook.h"
#include "support/errors.h"
#include "support/failure_kinds.h"
#include "support/values.h"

#include <QCoreApplication>

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <map>

namespace wexa::crash {

namespace {

long long gStatementsLeft = -1;
// With WEXA_LOG_STATEMENTS set, each counted statement is printed as
// "STATEMENT <k> <sql>", so a test can tell where its statement points land.
bool gLogStatements = false;
long long gStatementsDone = 0;

// Counts the statements the writing connection finishes; readers are left
// out, so the count does not depend on which connection a read lands on.
int onStatementDone(unsigned, void*, void* statement, void*) {
    if (gLogStatements) {
        say(QStringLiteral("STATEMENT %1 %2")
                .arg(++gStatementsDone)
                .arg(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))
                         .simplified()));
    }
    if (gStatementsLeft > 0 && --gStatementsLeft == 0) {
        std::fflush(stdout);
        ::_exit(0);
    }
    return 0;
}

int countWriterStatements(sqlite3* db, char**, const sqlite3_api_routines*) {
    if (sqlite3_db_readonly(db, "main") == 0) {
        sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, onStatementDone, nullptr);
    }
    return SQLITE_OK;
}

std::map<QString, CrashFlow>& flows() {
    static std::map<QString, CrashFlow> registered;
    return registered;
}

QList<qint64> partyIds(const QString& table) {
    QList<qint64> found;
    for (const Row& row : AppDatabase::instance().rawQuery(
             QStringLiteral("SELECT id FROM %1 WHERE COALESCE(phone, '') <> "
                            "'__WEXA_WALK_IN__' ORDER BY id")
                 .arg(table))) {
        found.append(toInt(row.value("id")));
    }
    return found;
}

// Opens the bound tenant as the application does and acts as its first administrator.
void startUp(DriverContext& context) {
    InstallationBindingService::instance().init();
    openTenantDatabase();
    BranchContextService::instance().initializeLocalSchema();
    DocumentPostingHook::install(&AccountingService::instance());
    const Row admin = AppDatabase::instance()
                          .rawQuery(QStringLiteral("SELECT * FROM users WHERE role = "
                                                   "'client_admin' ORDER BY id LIMIT 1"))
                          .value(0);
    if (admin.isEmpty()) {
        throw StateError(QStringLiteral("no administrator to act as"));
    }
    AuthService::instance().hydratePermissions(AuthService::userFromRow(admin));
    context.userId = toInt(admin.value("id"));
    // A kill between a reset's commit and its new parties leaves none.
    context.ensureParties();
    if (context.customers.isEmpty() || context.suppliers.isEmpty()) {
        throw StateError(QStringLiteral("no parties to write documents for"));
    }
}

}  // namespace

void DriverContext::ensureParties() {
    customers = partyIds(QStringLiteral("customers"));
    suppliers = partyIds(QStringLiteral("suppliers"));
    if (!customers.isEmpty() && !suppliers.isEmpty()) {
        return;
    }
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        if (customers.isEmpty()) {
            tx.insert(QStringLiteral("customers"), Row{{"name", "زبون"}, {"company_id", 1}});
        }
        if (suppliers.isEmpty()) {
            tx.insert(QStringLiteral("suppliers"), Row{{"name", "مورد"}, {"company_id", 1}});
        }
    });
    customers = partyIds(QStringLiteral("customers"));
    suppliers = partyIds(QStringLiteral("suppliers"));
}

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void acknowledge(const QString& table, qint64 id) {
    const Row row =
        AppDatabase::instance()
            .rawQuery(QStringLiteral("SELECT %1 AS number, %2 AS total FROM %3 "
                                     "WHERE id = ?")
                          .arg(documentNumberColumn(table), documentTotalColumn(table), table),
                      {id})
            .value(0);
    say(QStringLiteral("ACK %1 %2 %3 %4")
            .arg(table)
            .arg(id)
            .arg(toInt(row.value("number")))
            .arg(toText(row.value("total"))));
}

FlowRegistration::FlowRegistration(CrashFlow flow) {
    const QString name = flow.name;
    flows().emplace(name, std::move(flow));
}

const CrashFlow* findFlow(const QString& name) {
    const auto found = flows().find(name);
    return found == flows().end() ? nullptr : &found->second;
}

}  // namespace wexa::crash

int main(int argc, char** argv) {
    using namespace wexa;
    using namespace wexa::crash;
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    long long exitAfter = -1;
    const int hook = static_cast<int>(arguments.indexOf(QStringLiteral("--exit-after-statement")));
    if (hook >= 0 && hook + 1 < arguments.size()) {
        exitAfter = arguments.at(hook + 1).toLongLong();
        arguments.remove(hook, 2);
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(countWriterStatements));
    }
    long long cutAt = -1;
    const int cut = static_cast<int>(arguments.indexOf(QStringLiteral("--power-cut-at-write")));
    if (cut >= 0 && cut + 1 < arguments.size()) {
        cutAt = arguments.at(cut + 1).toLongLong();
        arguments.remove(cut, 2);
        test::FaultVfs::install();
    }
    // Start as the application does, once, without the driver's own retry:
    // the start-up itself must wait for a busy database.
    const bool startOnce = arguments.removeAll(QStringLiteral("--start-once")) > 0;
    if (arguments.size() != 5) {
        std::fprintf(stderr,
                     "usage: wexa_crash_driver APP_SUPPORT DOCUMENTS FLOW SEED COUNT "
                     "[--exit-after-statement K] [--power-cut-at-write K] [--start-once]\n");
        return 2;
    }
    InstallationBindingService::instance().useFolders({arguments.at(0), arguments.at(1)});
    try {
        const CrashFlow* flow = findFlow(arguments.at(2));
        if (flow == nullptr) {
            throw ArgumentError(QStringLiteral("unknown flow ") + arguments.at(2));
        }
        DriverContext context(arguments.at(3).toUInt());
        // Beside other drivers' writes a start can find the writer held past
        // its busy wait, as a second counter started then would: it is
        // started again, as a person would.
        if (startOnce) {
            startUp(context);
        } else {
            retriedWhileBusy([&] {
                AppDatabase::instance().close();
                startUp(context);
            });
        }
        if (flow->prepare) {
            flow->prepare(context);
        }
        say(QStringLiteral("READY"));
        // The start-up's own statements are not counted: only the flow's.
        gStatementsLeft = exitAfter;
        gLogStatements = exitAfter >= 0 && qEnvironmentVariableIsSet("WEXA_LOG_STATEMENTS");
        const long long writesAtReady = test::FaultVfs::writeCount();
        if (cutAt >= 0) {
            test::FaultVfs::cutPowerAtWrite(cutAt);
        }
        const int count = arguments.at(4).toInt();
        for (int index = 0; index < count; ++index) {
            flow->step(context);
        }
        if (cutAt >= 0) {
            say(QStringLiteral("WRITES %1").arg(test::FaultVfs::writeCount() - writesAtReady));
        }
        say(QStringLiteral("END"));
        return 0;
    } catch (const std::exception& error) {
        say(QStringLiteral("ERROR ") + QString::fromUtf8(error.what()));
        return 1;
    }
}
