/*
 * Keeps running debit, credit and line totals per account in a table, so that balances need not be
 * summed from the journal each time. Triggers on journal_lines and journal_entries apply every
 * relevant change as a signed difference, and only lines of posted entries count.
 * ensureAccountBalances compares the stored triggers with those declared here and, when they
 * differ, rebuilds the table and the triggers in one transaction. The trigger bodies and the
 * rebuild query must keep the same filters, defaults and grouping, or the totals would depend on
 * which of them wrote a row.
 */
#include "db/account_balances.h"

#include "db/sql_executor.h"
#include "support/errors.h"
#include "support/identifiers.h"
#include "support/logging.h"
#include "support/values.h"

#include <QElapsedTimer>
#include <QHash>

namespace wexa {

namespace {

// Used to look the table up in sqlite_master. The SQL texts below spell the name out, so both have
// to stay equal.
const QString kTable = QString::fromLatin1(kAccountBalancesTable);
const QString kTriggerPrefix = QStringLiteral("trg_account_balances_");

// The scope of the entry and that of the line are separate key parts, so a line whose company or
// year differs from its entry's gets a row of its own. Key columns can't be NULL, which is why the
// queries replace a missing company or year with 1 and leave out lines without an account.
const QString kCreateTable = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS account_balances ("
    "account_id INTEGER NOT NULL, entry_company_id INTEGER NOT NULL, "
    "entry_fiscal_year_id INTEGER NOT NULL, line_company_id INTEGER NOT NULL, "
    "line_fiscal_year_id INTEGER NOT NULL, debit REAL NOT NULL DEFAULT 0, "
    "credit REAL NOT NULL DEFAULT 0, line_count INTEGER NOT NULL DEFAULT 0, "
    "PRIMARY KEY (account_id, entry_company_id, entry_fiscal_year_id, line_company_id, "
    "line_fiscal_year_id)) WITHOUT ROWID");

// The SELECT lists below supply their values in exactly this order.
const QString kColumns = QStringLiteral(
    "(account_id, entry_company_id, entry_fiscal_year_id, line_company_id, line_fiscal_year_id, "
    "debit, credit, line_count) ");

// Adds to an existing row instead of replacing it. A row with debit 100 and 2 lines that receives
// 40 and 1 becomes 140 and 3; taking the line out again sends -40 and -1 and leads back to 100 and
// 2.
const QString kAccumulate = QStringLiteral(
    " ON CONFLICT (account_id, entry_company_id, entry_fiscal_year_id, line_company_id, "
    "line_fiscal_year_id) DO UPDATE SET debit = debit + excluded.debit, "
    "credit = credit + excluded.credit, line_count = line_count + excluded.line_count; ");

// One line (`line` is NEW or OLD) added to its account's totals, or taken
// out of them with `sign` "-", when its entry exists and is posted.
QString lineDelta(const QString& line, const QString& sign) {
    // The brackets in "%2(1)" are needed: "%21" would be read by QString::arg as marker number 21.
    // An entry whose is_posted is NULL counts as posted. The WHERE clause also keeps SQLite from
    // reading the following ON CONFLICT as the condition of a join.
    return QStringLiteral("INSERT INTO account_balances ") + kColumns +
           QStringLiteral(
               "SELECT %1.account_id, COALESCE(je.company_id, 1), COALESCE(je.fiscal_year_id, 1), "
               "COALESCE(%1.company_id, 1), COALESCE(%1.fiscal_year_id, 1), "
               "%2COALESCE(%1.debit, 0), %2COALESCE(%1.credit, 0), %2(1) "
               "FROM journal_entries je WHERE je.id = %1.journal_entry_id "
               "AND COALESCE(je.is_posted, 1) = 1 AND %1.account_id IS NOT NULL")
               .arg(line, sign) +
           kAccumulate;
}

// Every line of one entry (`entry` is NEW or OLD) added or taken out, with
// that entry's scope, when it is posted.
QString entryDelta(const QString& entry, const QString& sign) {
    // With GROUP BY, an entry without lines yields no row at all; a bare COUNT(*) would yield one
    // row with a NULL account. Grouping also sends each key to the table once, with its lines
    // already summed.
    return QStringLiteral("INSERT INTO account_balances ") + kColumns +
           QStringLiteral(
               "SELECT jl.account_id, COALESCE(%1.company_id, 1), COALESCE(%1.fiscal_year_id, 1), "
               "COALESCE(jl.company_id, 1), COALESCE(jl.fiscal_year_id, 1), "
               "%2SUM(COALESCE(jl.debit, 0)), %2SUM(COALESCE(jl.credit, 0)), %2COUNT(*) "
               "FROM journal_lines jl WHERE jl.journal_entry_id = %1.id "
               "AND jl.account_id IS NOT NULL AND COALESCE(%1.is_posted, 1) = 1 "
               "GROUP BY 1, 2, 3, 4, 5")
               .arg(entry, sign) +
           kAccumulate;
}

// A row left without lines goes, so that what remains of its sums (rounding
// of amounts added and taken out again) never shows as a balance.
QString dropEmpty(const QString& accounts) {
    // line_count is an integer and returns to exactly 0, while REAL sums may not: 0.1 + 0.2 - 0.1
    // - 0.2 leaves about 2.8e-17.
    return QStringLiteral(
               "DELETE FROM account_balances WHERE line_count = 0 AND account_id IN "
               "(%1); ")
        .arg(accounts);
}

struct TriggerDeclaration {
    QString name;
    QString sql;
};

// The complete set of triggers, each under the common prefix. ensureAccountBalances compares these
// texts with the stored ones, so changing a body here leads to a rebuild the next time it runs.
QList<TriggerDeclaration> declaredTriggers() {
    const auto trigger = [](const QString& suffix, const QString& event, const QString& body) {
        const QString name = kTriggerPrefix + suffix;
        return TriggerDeclaration{
            name, QStringLiteral("CREATE TRIGGER %1 %2 BEGIN %3END").arg(name, event, body)};
    };
    // Both ids are needed because an update may change the entry's id, and with it the lines that
    // belong to the entry.
    const QString entryAccounts = QStringLiteral(
        "SELECT account_id FROM journal_lines WHERE journal_entry_id IN "
        "(OLD.id, NEW.id)");
    // Deleting an entry and its lines works in either order. Lines deleted first are taken out one
    // by one while the entry exists; once the entry is gone, its own trigger has taken out the
    // remaining lines, and lineDelta finds no entry to subtract them for again. The update
    // triggers subtract with the OLD values before adding the NEW ones, so posting an entry with a
    // debit line of 100 subtracts nothing, as it was unposted, and then adds 100 and one line. IS
    // NOT in their conditions compares NULLs properly and skips updates that change nothing
    // relevant.
    return {
        trigger(QStringLiteral("line_insert"),
                QStringLiteral("AFTER INSERT ON journal_lines FOR EACH ROW"),
                lineDelta(QStringLiteral("NEW"), {})),
        trigger(QStringLiteral("line_delete"),
                QStringLiteral("AFTER DELETE ON journal_lines FOR EACH ROW"),
                lineDelta(QStringLiteral("OLD"), QStringLiteral("-")) +
                    dropEmpty(QStringLiteral("OLD.account_id"))),
        trigger(QStringLiteral("line_update"),
                QStringLiteral(
                    "AFTER UPDATE OF journal_entry_id, account_id, debit, credit, company_id, "
                    "fiscal_year_id ON journal_lines FOR EACH ROW WHEN "
                    "OLD.journal_entry_id IS NOT NEW.journal_entry_id OR "
                    "OLD.account_id IS NOT NEW.account_id OR OLD.debit IS NOT NEW.debit OR "
                    "OLD.credit IS NOT NEW.credit OR OLD.company_id IS NOT NEW.company_id OR "
                    "OLD.fiscal_year_id IS NOT NEW.fiscal_year_id"),
                lineDelta(QStringLiteral("OLD"), QStringLiteral("-")) +
                    lineDelta(QStringLiteral("NEW"), {}) +
                    dropEmpty(QStringLiteral("OLD.account_id"))),
        // An entry is written before its lines, so this finds none unless
        // lines arrived first (a merge of pulled rows in another order).
        trigger(QStringLiteral("entry_insert"),
                QStringLiteral("AFTER INSERT ON journal_entries FOR EACH ROW"),
                entryDelta(QStringLiteral("NEW"), {})),
        trigger(QStringLiteral("entry_delete"),
                QStringLiteral("AFTER DELETE ON journal_entries FOR EACH ROW"),
                entryDelta(QStringLiteral("OLD"), QStringLiteral("-")) +
                    dropEmpty(QStringLiteral(
                        "SELECT account_id FROM journal_lines WHERE journal_entry_id = OLD.id"))),
        trigger(QStringLiteral("entry_update"),
                QStringLiteral(
                    "AFTER UPDATE OF id, is_posted, company_id, fiscal_year_id ON journal_entries "
                    "FOR EACH ROW WHEN OLD.id IS NOT NEW.id OR "
                    "(COALESCE(OLD.is_posted, 1) = 1) IS NOT (COALESCE(NEW.is_posted, 1) = 1) OR "
                    "COALESCE(OLD.company_id, 1) IS NOT COALESCE(NEW.company_id, 1) OR "
                    "COALESCE(OLD.fiscal_year_id, 1) IS NOT COALESCE(NEW.fiscal_year_id, 1)"),
                entryDelta(QStringLiteral("OLD"), QStringLiteral("-")) +
                    entryDelta(QStringLiteral("NEW"), {}) + dropEmpty(entryAccounts)),
    };
}

// Every column a trigger body names: a trigger naming a missing column would
// make every write of the journal fail.
bool journalHasColumns(const SqlExecutor& db) {
    // Both lists have to grow with the trigger bodies. The id of journal_lines is checked for the
    // index that the rebuild creates on it.
    const QStringList lines = db.columnsOf(QStringLiteral("journal_lines"));
    const QStringList entries = db.columnsOf(QStringLiteral("journal_entries"));
    for (const char* column : {"id", "journal_entry_id", "account_id", "debit", "credit",
                               "company_id", "fiscal_year_id"}) {
        if (!lines.contains(QLatin1String(column))) {
            return false;
        }
    }
    for (const char* column : {"id", "is_posted", "company_id", "fiscal_year_id"}) {
        if (!entries.contains(QLatin1String(column))) {
            return false;
        }
    }
    return true;
}

}  // namespace

const QString& accountBalancesFromLinesSql() {
    // Computes from the journal what the triggers maintain step by step, one row per key. Its
    // filters and COALESCE defaults must match lineDelta and entryDelta.
    static const QString sql = QStringLiteral(
        "SELECT jl.account_id, COALESCE(je.company_id, 1), COALESCE(je.fiscal_year_id, 1), "
        "COALESCE(jl.company_id, 1), COALESCE(jl.fiscal_year_id, 1), "
        "SUM(COALESCE(jl.debit, 0)), SUM(COALESCE(jl.credit, 0)), COUNT(*) "
        "FROM journal_lines jl JOIN journal_entries je ON je.id = jl.journal_entry_id "
        "WHERE COALESCE(je.is_posted, 1) = 1 AND jl.account_id IS NOT NULL "
        "GROUP BY 1, 2, 3, 4, 5");
    return sql;
}

// Returns true only when this call rebuilt the totals; false means that they were in step already
// or that the journal lacks what the triggers need.
bool ensureAccountBalances(const DatabaseHandle& db) {
    const QList<TriggerDeclaration> triggers = declaredTriggers();
    const auto inStep = [&](const SqlExecutor& executor) {
        // The prefix is compared with substr because LIKE would treat each "_" in it as a
        // wildcard. This reads declarations only; the sums themselves are not compared.
        const Rows rows = executor.rawQuery(
            QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE (type = 'table' AND "
                           "name = ?1) OR (type = 'trigger' AND substr(name, 1, length(?2)) = ?2)"),
            {kTable, kTriggerPrefix});
        bool table = false;
        QHash<QString, QString> stored;
        for (const Row& row : rows) {
            if (toText(row.value(QStringLiteral("type"))) == QLatin1String("table")) {
                table = true;
            } else {
                // Whitespace is collapsed on both sides of the comparison, so a difference in
                // spacing alone causes no rebuild.
                stored.insert(toText(row.value(QStringLiteral("name"))),
                              toText(row.value(QStringLiteral("sql"))).simplified());
            }
        }
        // The count also catches a stored trigger with the prefix that is no longer declared,
        // which the loop below would not notice.
        if (!table || stored.size() != triggers.size()) {
            return false;
        }
        for (const TriggerDeclaration& trigger : triggers) {
            if (stored.value(trigger.name) != trigger.sql.simplified()) {
                return false;
            }
        }
        return true;
    };
    // The usual case ends here, without opening a write transaction.
    if (inStep(db)) {
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    // Looked at again behind the writer lock: another copy of the application
    // may have rebuilt it meanwhile.
    const bool rebuilt = db.transaction([&](Transaction& tx) {
        if (inStep(tx)) {
            return false;
        }
        // Checked before the first change, so a journal that does not fit leaves the database as
        // it was.
        if (!tx.tableExists(QStringLiteral("journal_lines")) ||
            !tx.tableExists(QStringLiteral("journal_entries")) || !journalHasColumns(tx)) {
            qCWarning(lcDb).noquote()
                << "Database start-up: account balances skipped - the journal lacks a column";
            return false;
        }
        const Rows stored =
            tx.rawQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND "
                                       "substr(name, 1, length(?1)) = ?1"),
                        {kTriggerPrefix});
        // Drops whatever carries the prefix, not just the declared names. The CREATE TRIGGER
        // statements have no IF NOT EXISTS and would fail on a name still in use.
        for (const Row& row : stored) {
            tx.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1")
                           .arg(quoteIdentifier(toText(row.value(QStringLiteral("name"))),
                                                NameSource::Schema)));
        }
        tx.execute(kCreateTable);
        // The entry triggers find an entry's lines through it.
        tx.execute(
            QStringLiteral("CREATE INDEX IF NOT EXISTS idx_journal_lines_entry ON journal_lines "
                           "(journal_entry_id, "
                           "id)"));
        // The table may already hold rows, and the INSERT that follows has no ON CONFLICT part, so
        // a key left over would make it fail.
        tx.execute(QStringLiteral("DELETE FROM account_balances"));
        tx.execute(QStringLiteral("INSERT INTO account_balances ") + kColumns +
                   accountBalancesFromLinesSql());
        for (const TriggerDeclaration& trigger : triggers) {
            tx.execute(trigger.sql);
        }
        return true;
    });
    // The timer was started before the transaction, so the logged time includes any wait for the
    // writer lock.
    if (rebuilt) {
        qCInfo(lcDb).noquote() << "Database start-up: account balances rebuilt in"
                               << timer.elapsed() << "ms";
    }
    return rebuilt;
}

}  // namespace wexa
