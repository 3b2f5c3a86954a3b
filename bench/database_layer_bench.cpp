// The database layer under a writer: a keystroke search over 100k items from
// the calling ("UI") thread while another thread runs 450 ms write
// transactions, beside the same search with no writer and beside one shared
// connection (every statement behind one lock); and reading 20k rows through
// AppDatabase beside the same rows read through the bare C API. A plain timed
// loop: latencies are reported as p50, p95 and the worst, not as means.
#include "bench_tenant.h"
#include "db/app_database.h"
#include "db/connection.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace wexa;
using Clock = std::chrono::steady_clock;

constexpr int kItems = 100000;
constexpr int kReadRows = 20000;
constexpr auto kWriterTransaction = std::chrono::milliseconds(450);

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Latencies {
    std::vector<double> ms;
    std::vector<double> absent;  // the term that matches nothing: a whole scan
    double at(double q) {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0 : ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))];
    }
};

// 100k item names made of syllables, from a fixed seed, so every run searches
// the same catalogue.
void fillItems(const DatabaseHandle& db) {
    static const char* const kSyllables[] = {"pa",  "ra",  "ce",  "ta",  "mol", "am",  "ox",
                                             "ci",  "lin", "di",  "clo", "fen", "met", "for",
                                             "min", "zol", "ome", "pra", "vit", "sul"};
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> syllable(0, 19);
    std::uniform_int_distribution<int> length(2, 5);
    db.transaction([&](Transaction& tx) {
        for (int id = 1; id <= kItems; ++id) {
            std::string name;
            const int parts = length(random);
            for (int p = 0; p < parts; ++p) {
                name += kSyllables[syllable(random)];
            }
            name += ' ' + std::to_string(100 + id % 900) + "mg";
            tx.rawInsert(
                "INSERT INTO items (id, name, item_type, barcode, purchase_price, sale_price, "
                "quantity, store_id, is_active, company_id) "
                "VALUES (?, ?, 'MEDICINE', ?, ?, ?, ?, 1, 1, 1)",
                {id, QString::fromStdString(name), QString::number(6250000000000LL + id),
                 1.0 + id % 50, 2.5 + id % 70, id % 300});
        }
    });
    db.execute(
        "CREATE TABLE IF NOT EXISTS bench_journal (id INTEGER PRIMARY KEY, account INTEGER, "
        "debit REAL, note TEXT)");
}

// Each term typed one letter at a time, as at the counter: common, rare and absent.
std::vector<QString> keystrokes() {
    std::vector<QString> terms;
    for (const QString& word : {QStringLiteral("amox"), QStringLiteral("parace"),
                                QStringLiteral("zolvit"), QStringLiteral("qqq")}) {
        for (int n = 1; n <= word.size(); ++n) {
            terms.push_back(word.left(n));
        }
    }
    return terms;
}

const QString kSearchSql = QStringLiteral(
    "SELECT id, name, barcode, sale_price, quantity FROM items "
    "WHERE is_active = 1 AND name LIKE ? ORDER BY id LIMIT 50");

Latencies search(const DatabaseHandle& db, int rounds) {
    Latencies latencies;
    const auto terms = keystrokes();
    for (int round = 0; round < rounds; ++round) {
        for (const QString& term : terms) {
            const auto start = Clock::now();
            db.rawQuery(kSearchSql, {'%' + term + '%'});
            latencies.ms.push_back(msSince(start));
            if (term == QStringLiteral("qqq")) {
                latencies.absent.push_back(latencies.ms.back());
            }
        }
    }
    return latencies;
}

// Posts journal lines in transactions of 450 ms each until told to stop.
class Writer {
public:
    // A busy writer posts lines all through its transaction; an idle one posts
    // one line and then only holds the transaction open.
    explicit Writer(DatabaseHandle db, bool busy = true) : _db(std::move(db)), _busy(busy) {
        _thread = std::thread([this] { run(); });
        while (_transactions.load() == 0 && !_inTransaction.load()) {
            std::this_thread::yield();
        }
    }
    ~Writer() {
        _stop = true;
        _thread.join();
    }
    int transactions() const { return _transactions.load(); }

private:
    void run() {
        qint64 line = 0;
        while (!_stop) {
            _db.transaction([&](Transaction& tx) {
                _inTransaction = true;
                const auto start = Clock::now();
                if (!_busy) {
                    tx.rawInsert(
                        "INSERT INTO bench_journal (account, debit, note) VALUES (?, ?, ?)",
                        {++line % 870, 10.0, QStringLiteral("line %1").arg(line)});
                    std::this_thread::sleep_for(kWriterTransaction);
                }
                while (Clock::now() - start < kWriterTransaction) {
                    tx.rawInsert(
                        "INSERT INTO bench_journal (account, debit, note) VALUES (?, ?, ?)",
                        {++line % 870, 10.0, QStringLiteral("line %1").arg(line)});
                }
            });
            ++_transactions;
        }
    }

    DatabaseHandle _db;
    bool _busy;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _inTransaction{false};
    std::atomic<int> _transactions{0};
};

void report(const char* what, Latencies latencies) {
    Latencies absent{latencies.absent, {}};
    std::printf("%-56s p50 %6.2f  p95 %6.2f  worst %7.2f ms (%zu); whole scan p50 %6.2f ms\n", what,
                latencies.at(0.5), latencies.at(0.95), latencies.at(1.0), latencies.ms.size(),
                absent.at(0.5));
}

// The anchor: the same rows read through the C API, every value copied out.
struct BareValue {
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string text;
};

double bareRead(sqlite3* db, const char* sql) {
    const auto start = Clock::now();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::vector<std::vector<BareValue>> rows;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<BareValue> row(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    row[c].integer = sqlite3_column_int64(statement, c);
                    break;
                case SQLITE_FLOAT:
                    row[c].real = sqlite3_column_double(statement, c);
                    break;
                case SQLITE_TEXT:
                    row[c].text.assign(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                        static_cast<size_t>(sqlite3_column_bytes(statement, c)));
                    break;
                default:
                    break;
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    if (rows.size() != kReadRows) {
        std::printf("bare read returned %zu rows\n", rows.size());
    }
    return msSince(start);
}

}  // namespace

int main() {
    QTemporaryDir dir;
    const QString path = bench::openBenchTenant(dir, "bench-layer");
    auto& database = AppDatabase::instance();
    fillItems(database.db());
    database.db().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    search(database.db(), 3);  // warm the page cache and the readers

    // Keystroke search, alone and beside a writer, in alternating phases so
    // that the machine's other load weighs on both alike.
    Latencies alone;
    Latencies besideWriter;
    int transactions = 0;
    const auto searchFor = [&](Latencies& into, double ms) {
        const auto start = Clock::now();
        while (msSince(start) < ms) {
            Latencies round = search(database.db(), 1);
            into.ms.insert(into.ms.end(), round.ms.begin(), round.ms.end());
            into.absent.insert(into.absent.end(), round.absent.begin(), round.absent.end());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    for (int phase = 0; phase < 4; ++phase) {
        searchFor(alone, 1000);
        Writer writer(database.db());
        searchFor(besideWriter, 1500);
        transactions += writer.transactions();
    }
    {
        // The same machine load without any database work: a thread that only
        // spins, to tell the layer's cost from the CPU's.
        std::atomic<bool> stop{false};
        Latencies spinning;
        std::thread spinner([&] {
            volatile unsigned sink = 0;
            while (!stop.load(std::memory_order_relaxed)) {
                sink = sink + 1;
            }
        });
        searchFor(spinning, 3000);
        stop = true;
        spinner.join();
        report("keystroke search, beside a spinning thread (no writer)", spinning);
    }
    {
        // And a thread that only churns memory, as a writer's inserts do.
        std::atomic<bool> stop{false};
        Latencies churning;
        std::thread churner([&] {
            std::vector<char> from(32 << 20, 1);
            std::vector<char> to(32 << 20);
            while (!stop.load(std::memory_order_relaxed)) {
                std::copy(from.begin(), from.end(), to.begin());
            }
        });
        searchFor(churning, 3000);
        stop = true;
        churner.join();
        report("keystroke search, beside a thread copying memory", churning);
    }
    {
        Latencies idle;
        {
            Writer writer(database.db(), false);
            searchFor(idle, 3000);
        }
        report("keystroke search, idle writer holding its transaction", idle);
    }
    report("keystroke search, no writer", alone);
    report("keystroke search, 450 ms writer (readers)", besideWriter);
    std::printf("  p95 ratio to no writer %.2f; the writer committed %d transactions meanwhile\n",
                besideWriter.at(0.95) / alone.at(0.95), transactions);
    {
        // Every statement on the writer's connection, as before readers: a
        // search waits for the writer's whole transaction.
        const DatabaseHandle shared(std::make_shared<Connection>(path));
        shared.execute("PRAGMA busy_timeout = 5000");
        Writer writer(shared);
        const auto start = Clock::now();
        Latencies latencies;
        while (msSince(start) < 3000) {
            Latencies round = search(shared, 1);
            latencies.ms.insert(latencies.ms.end(), round.ms.begin(), round.ms.end());
            latencies.absent.insert(latencies.absent.end(), round.absent.begin(),
                                    round.absent.end());
        }
        report("keystroke search, 450 ms writer (one shared connection)", latencies);
    }

    // Reading 20k rows: AppDatabase (a reader connection) beside the C API.
    const QString readSql = QStringLiteral(
                                "SELECT id, name, barcode, sale_price, quantity, purchase_price, "
                                "is_active FROM items ORDER BY id LIMIT %1")
                                .arg(kReadRows);
    // Two anchors: the C API as a program opens it by default (serialized:
    // SQLite locks the connection for every call), and without that lock, as
    // the application's connections run (each behind a lock of its own).
    const QByteArray file = path.toUtf8();
    sqlite3* bare = nullptr;
    sqlite3* bareNoMutex = nullptr;
    sqlite3_open_v2(file.constData(), &bare, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(file.constData(), &bareNoMutex, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    for (sqlite3* db : {bare, bareNoMutex}) {
        bench::applyReaderSettings(db);
    }
    const QByteArray bareSql = readSql.toUtf8();
    Latencies application;
    Latencies anchor;
    Latencies anchorNoMutex;
    for (int run = 0; run < 60; ++run) {
        anchor.ms.push_back(bareRead(bare, bareSql.constData()));
        anchorNoMutex.ms.push_back(bareRead(bareNoMutex, bareSql.constData()));
        const auto start = Clock::now();
        const Rows rows = database.rawQuery(readSql);
        application.ms.push_back(msSince(start));
        if (rows.size() != kReadRows) {
            std::printf("application read returned %lld rows\n",
                        static_cast<long long>(rows.size()));
        }
    }
    sqlite3_close(bare);
    sqlite3_close(bareNoMutex);
    const double appMedian = application.at(0.5);
    std::printf(
        "read 20k rows: AppDatabase::rawQuery median %.2f ms; C API median %.2f ms "
        "(ratio %.2f), without SQLite's per-call lock %.2f ms (ratio %.2f)\n",
        appMedian, anchor.at(0.5), appMedian / anchor.at(0.5), anchorNoMutex.at(0.5),
        appMedian / anchorNoMutex.at(0.5));
    database.close();
    return 0;
}
