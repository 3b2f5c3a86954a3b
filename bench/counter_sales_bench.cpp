// The counter over 100k items with medicine cards: the item list per
// keystroke beside the literal LIKE query, a scanned barcode to the line
// painted in the cart beside the exact-barcode query alone through the C API,
// and one keystroke in a quantity field of a 60-line cart beside a bare line
// edit. A plain timed loop, offscreen, each figure beside its anchor. The
// list is timed again while a second thread saves sales on the writer.
#include "access/auth_service.h"
#include "bench_tenant.h"
#include "context/branch_context_service.h"
#include "db/app_database.h"
#include "db/sql_executor.h"
#include "invoicing/invoice_service.h"
#include "invoicing/item_search.h"
#include "ledger/payment_accounts_service.h"
#include "screens/invoices/counter/counter_sales_logic.h"
#include "screens/invoices/counter/counter_sales_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

namespace {

using namespace wexa;

// The items generated: 100k, or the second argument (200000 for P6's larger catalogue).
int itemCount = 100000;
constexpr int kRuns = 41;
// The literal query reads every item (over a second each at 200k items), so
// its median is taken over fewer runs; the list keeps its 41 for the p95.
constexpr int kLiteralRuns = 7;

class NoDialogs : public sales::SalesDialogs {
public:
    std::optional<sales::SaveChoice> chooseSave(const QString&) override { return {}; }
    bool confirmCreditLimit(const QString&, const QString&) override { return false; }
    bool confirm(const QString&, const QString&, const QString&, bool) override { return false; }
    std::optional<Row> pickItem(const QString&, const Rows&) override { return {}; }
    std::optional<Row> pickCustomer(const Rows&) override { return {}; }
    QString print(const sales::SavedInvoice&) override { return {}; }
};

void fillItems() {
    QRandomGenerator random(20261215);
    const QStringList words{"بنادول",  "أموكسيسيلين", "فيتامين", "شراب",  "مرهم",  "قطرة",
                            "Panadol", "Amoxil",      "Vitamin", "Syrup", "Cream", "Drops"};
    const QStringList ingredients{"باراسيتامول", "أموكسيسيلين", "إيبوبروفين", "paracetamol",
                                  "ibuprofen"};
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        for (int i = 1; i <= itemCount; ++i) {
            const QString name = words[random.bounded(words.size())] + " " +
                                 QString::number(random.bounded(1000)) + " " +
                                 words[random.bounded(words.size())];
            const qint64 id = tx.rawInsert(
                "INSERT INTO items (name, barcode, category, quantity, sale_price, "
                "purchase_price, company_id, is_active) VALUES (?, ?, ?, ?, ?, ?, 1, 1)",
                {i == itemCount / 2   ? QStringLiteral("الصنف النادر")
                 : i == itemCount / 3 ? QStringLiteral("Rarexol 5")
                                      : name,
                 QString::number(6220000000000LL + i), QStringLiteral("أدوية"),
                 random.bounded(3) == 0 ? 0 : 50 + random.bounded(200), 5 + random.bounded(50),
                 2 + random.bounded(20)});
            tx.rawInsert(
                "INSERT INTO pharmacy_drug_profiles (item_id, is_medicine, generic_name, "
                "active_ingredient, units_per_strip, strips_per_box, allow_strip_sale, "
                "allow_base_sale) VALUES (?, 1, ?, ?, 10, 3, 1, 1)",
                {id, name, ingredients[random.bounded(ingredients.size())]});
        }
    });
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(p * values.size()));
    return values[index];
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Wall times of each run, in ms; `cpu`, when given, receives this thread's
// CPU time of each run, which tells the step's own cost from the time it
// waited for a core on a loaded machine.
std::vector<double> timed(const std::function<void()>& step, int runs = kRuns,
                          std::vector<double>* cpu = nullptr) {
    std::vector<double> ms;
    step();  // warm
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        const double cpuStart = threadCpuMs();
        timer.start();
        step();
        ms.push_back(timer.nsecsElapsed() / 1e6);
        if (cpu)
            cpu->push_back(threadCpuMs() - cpuStart);
    }
    return ms;
}

const QStringList& terms() {
    // Unfiltered; one and two letters; common, rare and absent words in both
    // scripts; the wildcards typed alone and inside a word; barcode digits.
    static const QStringList all{
        "",  "ب",       "بن",      "بنادول",    "النادر",       "غير موجود",
        "P", "Pa",      "Panadol", "Rarexol",   "zzzz",         "%",
        "_", "Pan_dol", "5%",      "622000005", "6220000099999"};
    return all;
}

// True when every term gives the literal query's rows in the same order.
bool sameRowsForEveryTerm() {
    bool allEqual = true;
    for (const QString& term : terms()) {
        const ItemQuery query{true, true, term, 250};
        allEqual = allEqual && listItems(query) == listItemsLiteral(query);
    }
    return allEqual;
}

// The terms timed: every one, or only the third argument (`list 200000 622000005`).
QString onlyTerm;
bool termNotTimed(const QString& term) {
    return !onlyTerm.isNull() && term != onlyTerm;
}

// Every kind of term, each beside the literal query. `compareRows`: also
// whether both give the same rows (not while sales change the stock between
// the two reads).
bool timeTerms(bool compareRows = true) {
    bool allEqual = true;
    for (const QString& term : terms()) {
        if (termNotTimed(term))
            continue;
        const ItemQuery query{true, true, term, 250};
        const auto literal = timed([&] { listItemsLiteral(query); }, kLiteralRuns);
        std::vector<double> oursCpu;
        const auto ours = timed([&] { listItems(query); }, kRuns, &oursCpu);
        const bool equal = !compareRows || listItems(query) == listItemsLiteral(query);
        allEqual = allEqual && equal;
        // The ratio sets the list's p95 against the literal query's median.
        std::printf(
            "  %-12s literal median %7.2f  list p95 %7.2f (CPU %6.2f)  ratio %5.2fx  "
            "rows %s\n",
            qPrintable(term.isEmpty() ? QStringLiteral("(none)") : term), percentile(literal, 0.5),
            percentile(ours, 0.95), percentile(oursCpu, 0.95),
            percentile(literal, 0.5) / std::max(1e-6, percentile(ours, 0.95)),
            !compareRows ? "-"
            : equal      ? "equal"
                         : "DIFFER");
    }
    return allEqual;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc > 2) {
        itemCount = std::max(1000, std::atoi(argv[2]));
    }
    if (argc > 3)
        onlyTerm = QString::fromLocal8Bit(argv[3]);
    QTemporaryDir dir;
    const QString path = bench::openBenchTenant(dir, QStringLiteral("counter"));
    fillItems();
    // The start-up's branch step, as the application runs it: it keeps the
    // stock of every item in its branch, so the counter finds them in stock.
    BranchContextService::instance().initializeLocalSchema();
    // One part alone when named: list, scan, cart or load.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto runs = [&](const char* part) { return only.isEmpty() || only == part; };

    bool allEqual = true;
    if (runs("list")) {
        std::printf("item list per keystroke, %d items (ms; p95 and ratio to the literal query)\n",
                    itemCount);
        allEqual = timeTerms() && allEqual;
    }

    NoDialogs dialogs;
    CounterSalesPage page(AppUser{}, &dialogs);
    page.resize(1280, 900);
    page.show();
    QApplication::processEvents();
    if (runs("scan")) {
        const QString code = QString::number(6220000000000LL + 4242);
        const auto scan = timed([&] {
            page.logic().clearInvoice();
            page.logic().setQuickScan(code);
            page.logic().scanEnter();
            page.repaint();
        });
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        bench::applyReaderSettings(db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM items WHERE barcode=? LIMIT 80", -1, &statement,
                           nullptr);
        const QByteArray codeBytes = code.toUtf8();
        const auto anchor = timed([&] {
            sqlite3_bind_text(statement, 1, codeBytes.constData(), -1, SQLITE_STATIC);
            while (sqlite3_step(statement) == SQLITE_ROW) {
            }
            sqlite3_reset(statement);
        });
        sqlite3_finalize(statement);
        sqlite3_close(db);
        std::printf("lines after the last scan: %lld\n",
                    static_cast<long long>(page.logic().cart().size()));
        std::printf(
            "scan to line: median %.2f ms; exact-barcode query alone %.3f ms; ratio %.1fx\n",
            percentile(scan, 0.5), percentile(anchor, 0.5),
            percentile(scan, 0.5) / std::max(1e-6, percentile(anchor, 0.5)));
    }

    if (runs("cart")) {
        page.logic().clearInvoice();
        const Rows items = listItems({true, true, {}, 60});
        for (const Row& item : items)
            page.logic().addItem(item);
        page.repaint();
        QLineEdit* field = page.cartQuantityField(30);
        const int made = page.cartRowsCreated();
        bool flip = false;
        const auto keystroke = timed([&] {
            field->setFocus();
            QKeyEvent key(QEvent::KeyPress, flip ? Qt::Key_Backspace : Qt::Key_5, Qt::NoModifier,
                          flip ? QString() : QStringLiteral("5"));
            flip = !flip;
            QApplication::sendEvent(field, &key);
            page.repaint();
        });
        QLineEdit bare;
        bare.resize(82, 36);
        bare.show();
        const auto bareKey = timed([&] {
            QKeyEvent key(QEvent::KeyPress, flip ? Qt::Key_Backspace : Qt::Key_5, Qt::NoModifier,
                          flip ? QString() : QStringLiteral("5"));
            flip = !flip;
            QApplication::sendEvent(&bare, &key);
            bare.repaint();
        });
        std::printf(
            "60-line cart keystroke: p95 %.2f ms (bare line edit %.2f ms); rows re-created "
            "by typing: %d\n",
            percentile(keystroke, 0.95), percentile(bareKey, 0.95), page.cartRowsCreated() - made);
    }
    if (runs("load")) {
        // A cashier at a second counter: walk-in cash sales of one line, one
        // after another, on the writer while this counter's list is timed.
        auto& auth = AuthService::instance();
        const AppUser admin =
            auth.hydratePermissions(auth.createInitialAdmin("مدير", "Secret123", "admin"));
        page.logic().clearInvoice();
        for (const Row& item : listItems({true, true, {}, 40}))
            page.logic().addItem(item);
        const QList<InvoiceLine> lines = page.logic().cart();
        page.logic().clearInvoice();
        // Enough stock that no sale of the run is refused.
        AppDatabase::instance().db().transaction([&](Transaction& tx) {
            for (const InvoiceLine& line : lines)
                tx.rawUpdate("UPDATE items SET quantity=1000000 WHERE id=?", {line.itemId});
        });
        const PaymentAccountOption cashbox = PaymentAccountsService::instance().cashbox();
        std::atomic<bool> stop = false;
        std::atomic<int> saved = 0;
        std::atomic<int> failed = 0;
        std::thread writer([&] {
            for (int n = 0; !stop; ++n) {
                SalesInvoiceRequest request;
                request.cashAccountId = cashbox.accountId;
                request.cashPaymentMethodId = cashbox.paymentMethodId;
                request.lines = {lines[n % lines.size()]};
                request.lines.first().qty = 1;
                request.cash = request.lines.first().price;
                request.userId = admin.id;
                try {
                    InvoiceService::instance().saveSalesInvoice(request);
                    ++saved;
                } catch (const std::exception& error) {
                    if (failed++ == 0)
                        std::fprintf(stderr, "a sale failed: %s\n", error.what());
                }
            }
        });
        QElapsedTimer clock;
        clock.start();
        std::printf("item list per keystroke while sales are saved on the writer\n");
        timeTerms(false);
        stop = true;
        writer.join();
        std::printf("sales saved meanwhile: %d in %.1f s (%d failed)\n", saved.load(),
                    clock.elapsed() / 1000.0, failed.load());
        // A sale changes the stock of its item between the two reads of a
        // term, so the rows are compared once the writer has stopped.
        const bool equal = sameRowsForEveryTerm();
        std::printf("rows after the sales, equal to the literal query: %s\n", equal ? "yes" : "no");
        allEqual = equal && allEqual;
    }
    if (runs("list") || runs("load"))
        std::printf("rows of every term equal to the literal query: %s\n", allEqual ? "yes" : "no");
    return 0;
}
