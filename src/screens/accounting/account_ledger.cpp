/*
 * Reads an account ledger from the database and shapes it for display. The account list comes with
 * its own debit and credit from readAccountBalances; buildAccountTree then adds depth, rolled
 * totals and balances and puts parents before their children. The summary draws on the same
 * balances table, while a statement is built from the journal lines themselves and can be turned
 * into CSV text. naturalBalance and creditNatured fix the sign of amounts for the tree and the
 * statement alike, so a change there shifts both.
 */
#include "screens/accounting/account_ledger.h"

#include "db/sql_executor.h"
#include "screens/accounting/accounting_texts.h"
#include "support/copy_text.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <QSet>

#include <algorithm>
#include <functional>

namespace wexa::ledger {

namespace {

using namespace accounting_text;

// The scope rule on a line and its entry: a NULL company or year is the first one.
const QString kLineScope = QStringLiteral(
    "(jl.company_id=? OR (jl.company_id IS NULL AND ?=1)) "
    "AND (jl.fiscal_year_id=? OR (jl.fiscal_year_id IS NULL AND ?=1)) "
    "AND (je.company_id=? OR (je.company_id IS NULL AND ?=1)) "
    "AND (je.fiscal_year_id=? OR (je.fiscal_year_id IS NULL AND ?=1))");

// "2024-03-05T10:20" becomes "2024-03-05", and such texts compare in calendar order. An entry with
// no date gives '', which sorts before any day: it counts in a statement's opening balance and is
// not listed among its lines.
const QString kEntryDay = QStringLiteral("substr(replace(COALESCE(je.date,''),'T',' '),1,10)");

// One value for each "?" of kLineScope, in its order: company twice and year twice for the line,
// then the same for the entry. The markers are positional, so these must follow the arguments of
// whatever stands before kLineScope in the query.
QVariantList scopeArgs(const CompanyContext& context) {
    const qint64 c = context.companyId;
    const qint64 y = context.fiscalYearId;
    return {c, c, y, y, c, c, y, y};
}

// The balances table keys a NULL company or year as 1, so the scope is four equalities.
const QString kBalanceScope = QStringLiteral(
    "b.entry_company_id=?1 AND b.line_company_id=?1 "
    "AND b.entry_fiscal_year_id=?2 AND b.line_fiscal_year_id=?2");

// Codes compare as text, not as numbers, so "10" comes before "2".
bool displayBefore(const AccountBalanceRow* a, const AccountBalanceRow* b) {
    const int byCode = QString::compare(a->code, b->code);
    if (byCode != 0) {
        return byCode < 0;
    }
    return QString::compare(a->name, b->name) < 0;
}

// Links rows by their position in _rows, so that list must not be reordered or resized once the
// constructor has run. _visited is filled by build() and not cleared, so an instance serves a
// single call.
class TreeBuilder {
public:
    explicit TreeBuilder(const AccountBalanceRows& accounts) : _rows(accounts) {
        // Every id is indexed before any parent is looked up, so a child may come before its
        // parent in the input. A row whose parent is not in the list becomes a root instead of
        // disappearing.
        for (int i = 0; i < _rows.size(); ++i) {
            _index.insert(_rows[i].id, i);
        }
        for (int i = 0; i < _rows.size(); ++i) {
            const auto& parent = _rows[i].parentId;
            if (parent && _index.contains(*parent)) {
                _children[*parent].append(i);
            } else {
                _roots.append(i);
            }
        }
    }

    AccountBalanceRows build() {
        for (int root : std::as_const(_roots)) {
            rollUp(root, 0);
        }
        // This must come after the roots are rolled up, because any row still unvisited is taken
        // to hang from a cycle. It also adds to _roots, so the list to be sorted is gathered
        // afterwards.
        breakCycles();
        QList<const AccountBalanceRow*> roots;
        for (int root : std::as_const(_roots)) {
            roots.append(&_rows[root]);
        }
        AccountBalanceRows ordered;
        ordered.reserve(_rows.size());
        appendInOrder(roots, ordered);
        return ordered;
    }

private:
    // Works from the leaves up: each child is finished before its totals are added to the parent.
    // The returned balance is used only by a HEADER parent; the rolled debit and credit go to a
    // parent of any type.
    double rollUp(int at, int depth) {
        _visited.insert(at);
        AccountBalanceRow& row = _rows[at];
        row.depth = depth;
        row.rolledDebit = row.debit;
        row.rolledCredit = row.credit;
        double children = 0;
        for (int child : _children.value(row.id)) {
            if (_visited.contains(child)) {
                continue;
            }
            children += rollUp(child, depth + 1);
            row.rolledDebit += _rows[child].rolledDebit;
            row.rolledCredit += _rows[child].rolledCredit;
        }
        // A header adds its children's balances, each already signed by its own type. With an
        // ASSET child of debit 100 and credit 30 (70) and a LIABILITY child of credit 50 (50), a
        // header without amounts of its own shows 120, though its rolled totals are 100 and 80.
        // Any other type applies its own sign to the rolled totals.
        row.balance = row.type.toUpper() == QLatin1String("HEADER")
                          ? children + naturalBalance(row.type, row.debit, row.credit)
                          : naturalBalance(row.type, row.rolledDebit, row.rolledCredit);
        return row.balance;
    }

    // What the roots did not reach hangs from a cycle of parents: the cycle's
    // lowest id becomes a root, its link to its parent dropped.
    void breakCycles() {
        for (int start = 0; start < _rows.size(); ++start) {
            if (_visited.contains(start)) {
                continue;
            }
            QList<int> path;
            QSet<int> onPath;
            int at = start;
            while (!onPath.contains(at)) {
                onPath.insert(at);
                path.append(at);
                // The parent is present here: a row without one, or with one outside the list, was
                // made a root and has already been visited.
                at = _index.value(*_rows[at].parentId);
            }
            // The walk may begin below the cycle, so the part before the repeated row is cut off.
            // With 7 under 5, 5 under 3 and 3 under 5, the path 7, 5, 3 returns to 5 and the cycle
            // is 5, 3. Row 3 becomes the root, with 5 at depth 1 and 7 at depth 2.
            const QList<int> cycle = path.mid(path.indexOf(at));
            const int lowest = *std::min_element(cycle.begin(), cycle.end(), [&](int a, int b) {
                return _rows[a].id < _rows[b].id;
            });
            // Only the link in _children goes; the row returned to the caller keeps its parentId.
            _children[*_rows[lowest].parentId].removeAll(lowest);
            _roots.append(lowest);
            rollUp(lowest, 0);
        }
    }

    // Copies each row and then its whole subtree, so depth alone is enough to draw the tree. Rows
    // that tie on code and name keep their input order.
    void appendInOrder(QList<const AccountBalanceRow*> siblings, AccountBalanceRows& out) const {
        std::stable_sort(siblings.begin(), siblings.end(), displayBefore);
        for (const AccountBalanceRow* row : siblings) {
            out.append(*row);
            QList<const AccountBalanceRow*> children;
            for (int child : _children.value(row->id)) {
                children.append(&_rows[child]);
            }
            appendInOrder(children, out);
        }
    }

    AccountBalanceRows _rows;
    QHash<qint64, int> _index;
    QHash<qint64, QList<int>> _children;
    QList<int> _roots;
    QSet<int> _visited;
};

}  // namespace

// Case does not matter. Every other type, HEADER and empty text included, counts as debit natured.
bool creditNatured(const QString& type) {
    const QString upper = type.toUpper();
    return upper == QLatin1String("LIABILITY") || upper == QLatin1String("EQUITY") ||
           upper == QLatin1String("REVENUE");
}

// Debit 20 and credit 100 give 80 for REVENUE and -80 for EXPENSE.
double naturalBalance(const QString& type, double debit, double credit) {
    return creditNatured(type) ? credit - debit : debit - credit;
}

AccountBalanceRows buildAccountTree(const AccountBalanceRows& accounts) {
    return TreeBuilder(accounts).build();
}

// The balance scope stands in the join condition, so an account without a balance row stays in the
// list with zeros; in the WHERE clause it would drop out. Values are read by position and must
// follow the order of the SELECT. Depth, rolled totals and balance are left to buildAccountTree.
AccountBalanceRows readAccountBalances(const SqlExecutor& db, const CompanyContext& context) {
    const Rows rows = db.rawQuery(
        QStringLiteral("SELECT a.id, COALESCE(a.name,'') AS name, COALESCE(a.type,'') AS type, "
                       "a.parent_id, COALESCE(a.code,'') AS code, "
                       "COALESCE(b.debit,0) AS debit, COALESCE(b.credit,0) AS credit "
                       "FROM accounts a LEFT JOIN account_balances b ON b.account_id=a.id AND ") +
            kBalanceScope +
            QStringLiteral(" WHERE (a.company_id=?1 OR (a.company_id IS NULL AND ?1=1)) "
                           "ORDER BY COALESCE(a.code,''), a.id"),
        {context.companyId, context.fiscalYearId});
    AccountBalanceRows accounts;
    accounts.reserve(rows.size());
    for (const Row& row : rows) {
        AccountBalanceRow account;
        account.id = toInt(row.valueAt(0));
        account.name = toText(row.valueAt(1));
        account.type = toText(row.valueAt(2));
        if (!row.valueAt(3).isNull()) {
            account.parentId = toInt(row.valueAt(3));
        }
        account.code = toText(row.valueAt(4));
        account.debit = toDouble(row.valueAt(5));
        account.credit = toDouble(row.valueAt(6));
        accounts.append(account);
    }
    return accounts;
}

LedgerSummary readLedgerSummary(const SqlExecutor& db, const CompanyContext& context) {
    const QVariantList args{context.companyId, context.fiscalYearId};
    LedgerSummary summary;
    const Rows byType = db.rawQuery(
        QStringLiteral("SELECT UPPER(COALESCE(a.type,'')), SUM(b.debit), SUM(b.credit) "
                       "FROM account_balances b JOIN accounts a ON a.id=b.account_id WHERE ") +
            kBalanceScope + QStringLiteral(" GROUP BY UPPER(COALESCE(a.type,''))"),
        args);
    for (const Row& row : byType) {
        const QString type = toText(row.valueAt(0));
        const double debit = toDouble(row.valueAt(1));
        const double credit = toDouble(row.valueAt(2));
        if (type == QLatin1String("REVENUE")) {
            summary.revenue += credit - debit;
        } else if (type == QLatin1String("EXPENSE")) {
            summary.expenses += debit - credit;
        }
    }
    summary.profit = summary.revenue - summary.expenses;
    // The money accounts are found by their exact names, so a renamed account leaves these two
    // figures. The three names take ?3 to ?5 because they follow the two scope arguments.
    const Rows money = db.rawQuery(
        QStringLiteral("SELECT SUM(b.debit), SUM(b.credit) FROM account_balances b "
                       "JOIN accounts a ON a.id=b.account_id WHERE a.name IN (?3, ?4, ?5) AND ") +
            kBalanceScope,
        args + QVariantList{shared_text::kCashBoxShortName, kBankAccountName, kChequesAccountName});
    if (!money.isEmpty()) {
        summary.received = toDouble(money[0].valueAt(0));
        summary.paid = toDouble(money[0].valueAt(1));
    }
    return summary;
}

// The caller's type decides the sign of the opening and running balances. The account name is not
// set here, and statementCsv prints it, so the caller fills it in between. Entries that are not
// posted are left out, and a NULL flag counts as posted.
Statement readStatement(const SqlExecutor& db, const CompanyContext& context, qint64 accountId,
                        const QString& type, const QString& fromDay, const QString& toDay) {
    const QString from = QStringLiteral(
        "FROM journal_lines jl JOIN journal_entries je ON je.id=jl.journal_entry_id "
        "WHERE jl.account_id=? AND COALESCE(je.is_posted,1)=1 AND ");
    Statement statement;
    statement.accountId = accountId;
    const Rows opening =
        db.rawQuery(QStringLiteral("SELECT COALESCE(SUM(COALESCE(jl.debit,0)),0), "
                                   "COALESCE(SUM(COALESCE(jl.credit,0)),0) ") +
                        from + kEntryDay + QStringLiteral(" < ? AND ") + kLineScope,
                    QVariantList{accountId, fromDay} + scopeArgs(context));
    if (!opening.isEmpty()) {
        statement.openingBalance =
            naturalBalance(type, toDouble(opening[0].valueAt(0)), toDouble(opening[0].valueAt(1)));
    }
    // The opening sum stops before fromDay and this range includes both its ends, so no line is
    // counted twice. The entry and line ids settle the order within a day, which keeps the running
    // balances the same on each read.
    const Rows lines = db.rawQuery(
        QStringLiteral("SELECT je.id, je.date, COALESCE(je.description,''), "
                       "COALESCE(je.reference_type,''), COALESCE(je.reference_id,0), "
                       "COALESCE(je.is_posted,1), COALESCE(jl.debit,0), COALESCE(jl.credit,0) ") +
            from + kEntryDay + QStringLiteral(" BETWEEN ? AND ? AND ") + kLineScope +
            QStringLiteral(" ORDER BY date(je.date), je.id, jl.id"),
        QVariantList{accountId, fromDay, toDay} + scopeArgs(context));
    // From an opening of 200 on a debit-natured account, a debit of 50 and then a credit of 30
    // give 250 and 220.
    double balance = statement.openingBalance;
    statement.lines.reserve(lines.size());
    for (const Row& row : lines) {
        StatementLine line;
        line.entryId = toInt(row.valueAt(0));
        line.date = row.valueAt(1).isNull() ? QString() : toText(row.valueAt(1));
        line.description = toText(row.valueAt(2));
        line.referenceType = toText(row.valueAt(3));
        line.referenceId = toInt(row.valueAt(4));
        line.posted = toInt(row.valueAt(5)) == 1;
        line.debit = toDouble(row.valueAt(6));
        line.credit = toDouble(row.valueAt(7));
        balance += creditNatured(type) ? line.credit - line.debit : line.debit - line.credit;
        line.runningBalance = balance;
        statement.lines.append(line);
    }
    return statement;
}

QString csvValue(const QString& value) {
    return copiedCell(value);
}

// Writes the heading lines, then the lines in statement order with their stored running balances;
// nothing is computed again. The field order must match kCsvHeader.
QString statementCsv(const Statement& statement, const QString& fromDay, const QString& toDay) {
    QString text;
    text += kCsvStatementOf + csvValue(statement.accountName) + u'\n';
    text += kCsvPeriod + fromDay + kCsvTo + toDay + u'\n';
    text += kCsvOpening + moneyText(statement.openingBalance) + u'\n';
    text += kCsvHeader + u'\n';
    for (const StatementLine& line : statement.lines) {
        const QStringList fields{
            csvValue(line.date),
            csvValue(line.description),
            csvValue(line.referenceType) + QStringLiteral(" #") + QString::number(line.referenceId),
            moneyText(line.debit),
            moneyText(line.credit),
            moneyText(line.runningBalance)};
        text += fields.join(u',') + u'\n';
    }
    return text;
}

}  // namespace wexa::ledger
