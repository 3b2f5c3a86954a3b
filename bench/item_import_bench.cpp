// The Excel item import end to end (analysis and commit of a 50k-row
// catalogue into a started tenant) beside its anchor measured in the same
// run: the read stage alone plus the same rows (item cards, aliases, audit
// rows and the batch) inserted through the bare C API with prepared
// statements in one transaction.
#include "bench_tenant.h"
#include "catalogue/item_excel_import_service.h"
#include "catalogue/xlsx_reader.h"
#include "catalogue_workbook.h"

#include "access/auth_service.h"
#include "db/app_database.h"
#include "support/time_text.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace wexa;

namespace {

// The vector comes in by value, so sorting leaves the caller's run order alone. With an even count
// the upper of the two middle values is returned: four times give index 2, the third smallest. The
// vector must not be empty; main guarantees at least one run.
double medianMs(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double elapsedMs(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Takes the tenant back to its state before any import.
void forgetImports(qint64 lastItemBefore) {
    // Audit rows, aliases and batches go before the items, since the first two refer to items by
    // id. One transaction keeps a failure from leaving a half-cleared tenant.
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        tx.execute("DELETE FROM item_import_rows");
        tx.execute("DELETE FROM item_import_aliases");
        tx.execute("DELETE FROM item_import_batches");
        // Keeps the items that were there before the first import: with a mark of 3, ids 4 and up
        // go. A mark of 0 means the table was empty and everything goes.
        tx.rawDelete("DELETE FROM items WHERE id > ?", {lastItemBefore});
    });
}

// The three accepted codes are SQLite's success results for a call, a finished statement and a row
// ready to read. Anything else ends the process, so a partly written anchor does not end up in the
// medians.
void check(int code, sqlite3* db) {
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's buffer may change
// or go away before the step. The length is in bytes, not characters, which matters for UTF-8
// names.
void bindText(sqlite3_stmt* statement, int index, const QByteArray& text) {
    sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

// What the anchor writes per row, prepared before the clock starts.
struct AnchorRow {
    int sourceRow = 0;
    QByteArray name;
    // Goes into both the alias's normalized_alias and the audit row's normalized_name.
    QByteArray identity;
    QByteArray barcode;
    QByteArray uuid;
    QByteArray notes;
    double quantity = 0;
};

// The commit's writes without the application: the batch row, then per row
// the item card, its alias and its audit row.
void insertThroughCApi(const QByteArray& path, const std::vector<AnchorRow>& rows) {
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    // The application's own connection settings, cache size included: at SQLite's
    // default 2 MB cache the anchor would pay for a smaller cache, not for its code.
    for (const char* pragma : {"PRAGMA busy_timeout = 5000", "PRAGMA foreign_keys = ON",
                               "PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL",
                               "PRAGMA temp_store = MEMORY", "PRAGMA cache_size = -20000"}) {
        // The settings come before BEGIN because SQLite ignores a change of foreign_keys inside a
        // transaction. Opening, settings and preparing all count towards the anchor's time, as
        // main times the whole function.
        check(sqlite3_exec(db, pragma, nullptr, nullptr, nullptr), db);
    }
    const QByteArray now = nowStamp().toUtf8();
    sqlite3_stmt* item = nullptr;
    sqlite3_stmt* alias = nullptr;
    sqlite3_stmt* audit = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO items (name, category, item_type, barcode, purchase_price, sale_price, "
              "quantity, pieces_per_carton, purchase_unit_name, store_id, inventory_account_id, "
              "expense_account_id, revenue_account_id, is_active, notes, company_id, local_uuid, "
              "server_id, sync_status, sync_error, updated_at) VALUES (?,'x','SALE',?,0,0,0,1,"
              "'x',1,1,2,3,1,?,1,?,NULL,'pending',NULL,?)",
              -1, &item, nullptr),
          db);
    // OR IGNORE lets a row whose alias clashes with a stored one pass without an error: the step
    // still ends with SQLITE_DONE and the loop goes on to its audit row.
    check(sqlite3_prepare_v2(db,
                             "INSERT OR IGNORE INTO item_import_aliases (company_id, item_id, "
                             "alias, normalized_alias, source, created_at) "
                             "VALUES (1,?,?,?,'EXCEL_ITEM_CATALOG',?)",
                             -1, &alias, nullptr),
          db);
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO item_import_rows (batch_id, source_row, raw_name, normalized_name, "
              "barcode, requested_quantity, decision, matched_item_id, created_item_id, note) "
              "VALUES ('anchor',?,?,?,?,?,'CREATE',NULL,?,'')",
              -1, &audit, nullptr),
          db);
    // Takes the write lock at once, waiting up to the 5000 ms busy timeout, instead of at the
    // first insert. Without an open transaction each insert would commit, and sync to disk, by
    // itself.
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
    // The batch is written before the audit rows that name it. Its id is fixed, so main clears the
    // batches before each call.
    check(sqlite3_exec(db,
                       "INSERT INTO item_import_batches (id, company_id, file_hash, file_name, "
                       "total_rows, status) VALUES ('anchor', 1, 'anchor', 'x', 0, 'COMMITTED')",
                       nullptr, nullptr, nullptr),
          db);
    for (const AnchorRow& row : rows) {
        bindText(item, 1, row.name);
        bindText(item, 2, row.barcode);
        bindText(item, 3, row.notes);
        bindText(item, 4, row.uuid);
        bindText(item, 5, now);
        check(sqlite3_step(item), db);
        // A statement must be reset before its parameters can be bound again. A reset keeps the
        // old bindings, so the loop binds every parameter anew for each row.
        sqlite3_reset(item);
        // Read before the alias insert, which would replace the connection's last row id with its
        // own. The alias and the audit row both need the item's id.
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
        sqlite3_bind_int64(alias, 1, id);
        bindText(alias, 2, row.name);
        bindText(alias, 3, row.identity);
        bindText(alias, 4, now);
        check(sqlite3_step(alias), db);
        sqlite3_reset(alias);
        sqlite3_bind_int(audit, 1, row.sourceRow);
        bindText(audit, 2, row.name);
        bindText(audit, 3, row.identity);
        bindText(audit, 4, row.barcode);
        sqlite3_bind_double(audit, 5, row.quantity);
        sqlite3_bind_int64(audit, 6, id);
        check(sqlite3_step(audit), db);
        sqlite3_reset(audit);
    }
    // The commit belongs to the measured work: with synchronous = FULL it waits for the log to
    // reach the disk.
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    // Statements are finalized before the close, because sqlite3_close refuses to close a
    // connection that still has some.
    sqlite3_finalize(item);
    sqlite3_finalize(alias);
    sqlite3_finalize(audit);
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // No argument means 5 runs. atoi turns text that is not a number into 0, and max lifts 0 or a
    // negative count to 1, so the medians have a value to pick.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const QByteArray databasePath = bench::openBenchTenant(dir, "bench-item-import").toUtf8();
    auto& auth = AuthService::instance();
    const qint64 userId =
        auth.hydratePermissions(auth.createInitialAdmin("مدير", "Secret123", "admin")).id;

    const QString workbookPath = dir.filePath("catalogue.xlsx");
    bench::writeCatalogue(workbookPath);
    QFile file(workbookPath);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();

    auto& service = ItemExcelImportService::instance();
    service.ensureSchema();
    // The highest item id before any import, or 0 for an empty table; forgetImports deletes above
    // it.
    const qint64 lastItemBefore =
        AppDatabase::instance().db().scalar("SELECT COALESCE(MAX(id), 0) FROM items").toLongLong();

    std::vector<double> analysis;
    std::vector<double> commit;
    std::vector<double> whole;
    ItemImportCommitResult result;
    std::vector<AnchorRow> anchorRows;
    for (int i = 0; i < runs; ++i) {
        // Clearing happens outside the clock and lets each run import into the same starting
        // state, instead of meeting the items of the run before.
        forgetImports(lastItemBefore);
        ItemImportPreview preview;
        const double analysed =
            elapsedMs([&] { preview = service.analyzeBytes(bytes, "catalogue.xlsx"); });
        const double committed = elapsedMs([&] { result = service.commit(preview, 1, userId); });
        analysis.push_back(analysed);
        commit.push_back(committed);
        // Summed per run, so the end-to-end median is that of real runs, not a sum of two medians.
        // For (10, 2), (4, 9) and (6, 3) the sums are 12, 13 and 9 with median 12, while the
        // separate medians add up to 9.
        whole.push_back(analysed + committed);
        // The first preview supplies the anchor's rows for all its runs, converted to UTF-8 here
        // so that no conversion falls inside the anchor's clock.
        if (anchorRows.empty()) {
            for (const ItemImportPreviewRow& row : preview.rows) {
                anchorRows.push_back(
                    {row.sourceRow, row.rawName.toUtf8(), row.normalizedName.toUtf8(),
                     row.barcode.toUtf8(),
                     ItemExcelImportService::identityHash(1, row.normalizedName).toUtf8(),
                     QByteArray("imported from ") + QByteArray::number(row.sourceRow),
                     row.requestedQuantity.value_or(0)});
            }
        }
    }

    std::vector<double> read;
    std::vector<double> inserts;
    for (int i = 0; i < runs; ++i) {
        read.push_back(elapsedMs([&] { readXlsx(bytes); }));
        // The anchor writes to the same tables as the commit, so its rows are cleared before each
        // pass too, again outside the clock.
        forgetImports(lastItemBefore);
        inserts.push_back(elapsedMs([&] { insertThroughCApi(databasePath, anchorRows); }));
    }
    forgetImports(lastItemBefore);

    const double anchor = medianMs(read) + medianMs(inserts);
    std::printf(
        "catalogue: %zu item rows, %.2f MB; last commit: %d created, %d linked, "
        "%d skipped\n",
        anchorRows.size(), static_cast<double>(bytes.size()) / 1e6, result.created, result.linked,
        result.skipped);
    std::printf("medians of %d runs\n", runs);
    std::printf("%-44s %9.1f ms\n", "read stage (readXlsx)", medianMs(read));
    std::printf("%-44s %9.1f ms\n", "same rows through the C API, one transaction",
                medianMs(inserts));
    std::printf("%-44s %9.1f ms\n", "anchor: read + C API inserts", anchor);
    std::printf("%-44s %9.1f ms\n", "analyzeBytes", medianMs(analysis));
    std::printf("%-44s %9.1f ms\n", "commit", medianMs(commit));
    // The ratio is the end-to-end median over the anchor: 500 ms against 400 ms prints 1.25x. The
    // target is only printed; missing it does not change the exit code.
    std::printf("%-44s %9.1f ms  %.2fx the anchor (target <= 1.5x)\n",
                "import end to end (analysis + commit)", medianMs(whole), medianMs(whole) / anchor);
    return 0;
}
