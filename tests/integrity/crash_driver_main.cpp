// wexa_crash_driver: writes documents of one flow through the real services
// into the tenant bound in the given folders, for the tests that kill it.
//
//   wexa_crash_driver APP_SUPPORT DOCUMENTS FLOW SEED COUNT [--exit-after-statement K]
//                     [--power-cut-at-write K]
//
// FLOW is vouchers, catchup, sales (walk-in and on-credit sales of an
// untracked and a tracked item through the real sales save), reset (vouchers
// and now and then a reset), reset-once, split-vouchers (a deliberately split commit) or
// unsynced-vouchers (a writer that turns the syncs off); the last two exist
// to show that the tests catch them. After the start-up it
// prints "READY"; after each service call has returned it prints one line per document the call
// wrote, "ACK <table> <id> <number> <total>", and before a reset "RESETTING" (what was acknowledged
// before it may then be gone). With
// --exit-after-statement it ends the process right after the K-th statement
// of its writing connection has finished, and prints nothing more. With
// --power-cut-at-write it runs on the test file system (fixtures/fault_vfs.h)
// and, at the K-th write after READY, puts every file back to its last sync
// and ends; at the end of a run without a cut it prints "WRITES n".
#include "access/auth_service.h"
#include "context/branch_context_service.h"
#include "context/installation_binding_service.h"
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "fixtures/fault_vfs.h"
#include "invoicing/invoice_service.h"
#include "ledger/accounting_service.h"
#include "records/database_reset_service.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "support/errors.h"
#include "support/values.h"

#include <QCoreApplication>

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

using namespace wexa;

namespace {

long long gStatementsLeft = -1;

// Counts the statements the writing connection finishes; readers are left
// out, so the count does not depend on which connection a read lands on.
int onStatementDone(unsigned, void*, void*, void*) {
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

void acknowledge(const QString& table, qint64 id) {
    const QString number = table == QLatin1String("vouchers") ? QStringLiteral("voucher_number")
                                                              : QStringLiteral("invoice_number");
    const Row row = AppDatabase::instance()
                        .rawQuery(QStringLiteral("SELECT %1 AS number, total FROM %2 WHERE id = ?")
                                      .arg(number, table),
                                  {id})
                        .value(0);
    std::printf("ACK %s %lld %lld %s\n", qPrintable(table), static_cast<long long>(id),
                static_cast<long long>(toInt(row.value("number"))),
                qPrintable(toText(row.value("total"))));
    std::fflush(stdout);
}

class Driver {
public:
    explicit Driver(unsigned seed) : _random(seed) {}

    void start(const QString& flow) {
        InstallationBindingService::instance().init();
        openTenantDatabase();
        BranchContextService::instance().initializeLocalSchema();
        GenericRepository::instance().setPostingHook(&AccountingService::instance());
        const Row admin =
            AppDatabase::instance()
                .rawQuery(QStringLiteral(
                    "SELECT * FROM users WHERE role = 'client_admin' ORDER BY id LIMIT 1"))
                .value(0);
        if (admin.isEmpty()) {
            throw StateError(QStringLiteral("no administrator to act as"));
        }
        AuthService::instance().hydratePermissions(AuthService::userFromRow(admin));
        _userId = toInt(admin.value("id"));
        // A kill between a reset's commit and its new parties leaves none.
        ensureParties();
        if (_customers.isEmpty() || _suppliers.isEmpty()) {
            throw StateError(QStringLiteral("no parties to write documents for"));
        }
        // Before READY, so that no kill or statement point lands in it.
        if (flow == QLatin1String("sales")) {
            stockForSales();
        }
    }

    void run(const QString& flow, int count) {
        for (int index = 0; index < count; ++index) {
            if (flow == QLatin1String("vouchers")) {
                voucher();
            } else if (flow == QLatin1String("sales")) {
                sale();
            } else if (flow == QLatin1String("catchup")) {
                catchUp();
            } else if (flow == QLatin1String("unsynced-vouchers")) {
                AppDatabase::instance().db().execute(QStringLiteral("PRAGMA synchronous = OFF"));
                voucher();
            } else if (flow == QLatin1String("split-vouchers")) {
                splitVoucher();
            } else if (flow == QLatin1String("reset-once")) {
                reset();
            } else if (flow == QLatin1String("reset")) {
                // Mostly documents, now and then the reset that empties them.
                if (pick(0, 9) == 0) {
                    reset();
                } else {
                    voucher();
                }
            } else {
                throw ArgumentError(QStringLiteral("unknown flow ") + flow);
            }
        }
    }

private:
    QList<qint64> ids(const QString& table) {
        QList<qint64> found;
        for (const Row& row : AppDatabase::instance().rawQuery(
                 QStringLiteral("SELECT id FROM %1 WHERE COALESCE(phone, '') <> "
                                "'__WEXA_WALK_IN__' ORDER BY id")
                     .arg(table))) {
            found.append(toInt(row.value("id")));
        }
        return found;
    }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }
    double amount() { return pick(100, 50000) / 100.0; }

    Row voucherRow() {
        const bool receipt = pick(0, 1) == 0;
        const QString type = receipt ? QStringLiteral("RECEIPT") : QStringLiteral("PAYMENT");
        const bool customer = pick(0, 1) == 0;
        const QList<qint64>& parties = customer ? _customers : _suppliers;
        const double total = amount();
        const double bank = pick(0, 3) == 0 ? total : 0.0;
        return Row{{"voucher_number", GenericRepository::instance().nextVoucherNumber(type)},
                   {"voucher_type", type},
                   {"entity_type", customer ? "CUSTOMER" : "SUPPLIER"},
                   {"entity_id", parties.at(pick(0, static_cast<int>(parties.size()) - 1))},
                   {"total", total},
                   {"cash", total - bank},
                   {"bank", bank},
                   {"date", QStringLiteral("2025-03-%1T10:00:00").arg(pick(10, 28))}};
    }

    void voucher() {
        const qint64 id =
            GenericRepository::instance().insert(TableRegistry::byName("vouchers"), voucherRow());
        acknowledge(QStringLiteral("vouchers"), id);
    }

    // A deliberately wrong writer: the voucher commits first and its entry in
    // a second transaction, so a stop between the two leaves it half-saved.
    // The kill tests must catch it.
    void splitVoucher() {
        auto& repository = GenericRepository::instance();
        repository.setPostingHook(nullptr);
        const Row values = voucherRow();
        const qint64 id = repository.insert(TableRegistry::byName("vouchers"), values);
        repository.setPostingHook(&AccountingService::instance());
        AppDatabase::instance().db().transaction([&](Transaction& tx) {
            const Row stored =
                tx.rawQuery(QStringLiteral("SELECT * FROM vouchers WHERE id = ?"), {id}).value(0);
            AccountingService::instance().postInsertedDocumentTx(
                tx, {1, 1, {}}, QStringLiteral("vouchers"), id, stored);
        });
        acknowledge(QStringLiteral("vouchers"), id);
    }

    // Historical vouchers as an older version left them (posted, without an
    // entry), then the catch-up that posts them all in one transaction.
    void catchUp() {
        QList<qint64> written;
        const int batch = pick(1, 4);
        AppDatabase::instance().db().transaction([&](Transaction& tx) {
            for (int index = 0; index < batch; ++index) {
                Row row = voucherRow();
                row.set("company_id", 1);
                row.set("fiscal_year_id", 1);
                written.append(tx.insert(QStringLiteral("vouchers"), row));
            }
        });
        AccountingService::instance().postMissingHistoricalDocuments();
        for (const qint64 id : written) {
            acknowledge(QStringLiteral("vouchers"), id);
        }
    }

    // Stock to sell from, bought once through the real purchase save: one
    // item without lots and one with a lot, which makes it tracked.
    void stockForSales() {
        const QString untracked = QStringLiteral("صنف بلا دفعات");
        const QString tracked = QStringLiteral("صنف بدفعات");
        auto& db = AppDatabase::instance();
        if (db.rawQuery(QStringLiteral("SELECT id FROM items WHERE name = ?"), {untracked})
                .isEmpty()) {
            const auto handle = db.db();
            for (const QString& name : {untracked, tracked}) {
                handle.transaction([&](Transaction& tx) {
                    tx.insert(QStringLiteral("items"), Row{{"name", name},
                                                           {"quantity", 0},
                                                           {"purchase_price", 2},
                                                           {"sale_price", 5},
                                                           {"company_id", 1}});
                });
            }
            PurchaseInvoiceRequest purchase;
            purchase.supplierId = _suppliers.first();
            purchase.userId = _userId;
            for (const QString& name : {untracked, tracked}) {
                InvoiceLine line;
                line.itemId =
                    toInt(db.rawQuery(QStringLiteral("SELECT id FROM items WHERE name = ?"), {name})
                              .value(0)
                              .value("id"));
                line.name = name;
                line.qty = 1000000;
                line.price = 2;
                line.unitName = QStringLiteral("قطعة");
                if (name == tracked) {
                    line.isTracked = true;
                    line.lotNumber = QStringLiteral("L1");
                    line.expiryDate = QStringLiteral("2030-01-01");
                }
                purchase.lines.append(line);
            }
            InvoiceService::instance().savePurchaseInvoice(purchase);
        }
        _items.clear();
        for (const QString& name : {untracked, tracked}) {
            _items.append(
                {toInt(db.rawQuery(QStringLiteral("SELECT id FROM items WHERE name = ?"), {name})
                           .value(0)
                           .value("id")),
                 name});
        }
    }

    // A walk-in sale paid in full, or a sale on credit to a customer paying
    // part of it or nothing, of one to three lines.
    void sale() {
        SalesInvoiceRequest request;
        request.userId = _userId;
        double total = 0;
        const int lines = pick(1, 3);
        for (int index = 0; index < lines; ++index) {
            const auto& [itemId, name] = _items.at(pick(0, 1));
            InvoiceLine line;
            line.itemId = itemId;
            line.name = name;
            line.qty = pick(1, 5);
            line.price = pick(100, 5000) / 100.0;
            line.unitName = QStringLiteral("قطعة");
            total += line.amount();
            request.lines.append(line);
        }
        if (pick(0, 1) == 0) {
            request.cash = total;
        } else {
            request.customerId = _customers.at(pick(0, static_cast<int>(_customers.size()) - 1));
            request.cash = pick(0, 1) == 0 ? 0.0 : std::floor(total / 2);
        }
        acknowledge(QStringLiteral("sales_invoices"),
                    InvoiceService::instance().saveSalesInvoice(request));
    }

    // Parties are business data too: after a reset the next documents need new ones.
    void ensureParties() {
        _customers = ids(QStringLiteral("customers"));
        _suppliers = ids(QStringLiteral("suppliers"));
        if (!_customers.isEmpty() && !_suppliers.isEmpty()) {
            return;
        }
        AppDatabase::instance().db().transaction([&](Transaction& tx) {
            if (_customers.isEmpty()) {
                tx.insert(QStringLiteral("customers"), Row{{"name", "زبون"}, {"company_id", 1}});
            }
            if (_suppliers.isEmpty()) {
                tx.insert(QStringLiteral("suppliers"), Row{{"name", "مورد"}, {"company_id", 1}});
            }
        });
        _customers = ids(QStringLiteral("customers"));
        _suppliers = ids(QStringLiteral("suppliers"));
    }

    void reset() {
        std::printf("RESETTING\n");
        std::fflush(stdout);
        DatabaseResetService::instance().resetLocalBusinessDatabase(QStringLiteral("تجربة"));
        ensureParties();
        std::printf("RESET\n");
        std::fflush(stdout);
    }

    std::mt19937 _random;
    qint64 _userId = 0;
    QList<std::pair<qint64, QString>> _items;
    QList<qint64> _customers;
    QList<qint64> _suppliers;
};

}  // namespace

int main(int argc, char** argv) {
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
    if (arguments.size() != 5) {
        std::fprintf(stderr,
                     "usage: wexa_crash_driver APP_SUPPORT DOCUMENTS FLOW SEED COUNT "
                     "[--exit-after-statement K] [--power-cut-at-write K]\n");
        return 2;
    }
    InstallationBindingService::instance().useFolders({arguments.at(0), arguments.at(1)});
    try {
        Driver driver(arguments.at(3).toUInt());
        driver.start(arguments.at(2));
        std::printf("READY\n");
        std::fflush(stdout);
        // The start-up's own statements are not counted: only the flow's.
        gStatementsLeft = exitAfter;
        const long long writesAtReady = test::FaultVfs::writeCount();
        if (cutAt >= 0) {
            test::FaultVfs::cutPowerAtWrite(cutAt);
        }
        driver.run(arguments.at(2), arguments.at(4).toInt());
        if (cutAt >= 0) {
            std::printf("WRITES %lld\n", test::FaultVfs::writeCount() - writesAtReady);
        }
        return 0;
    } catch (const std::exception& error) {
        std::printf("ERROR %s\n", error.what());
        std::fflush(stdout);
        return 1;
    }
}
