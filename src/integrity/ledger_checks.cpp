// The invariants of the journal: every entry balanced, with its lines and
// accounts, and the opening records' own entries and movements.
#include "integrity/check_queries.h"

#include "db/account_balances.h"
#include "support/identifiers.h"
#include "support/money.h"
#include "support/values.h"

#include <cmath>

namespace wexa {

namespace {

// The document an entry's reference type names, or empty for one without.
QString documentOfReference(const QString& referenceType) {
    // The first document table that lists the type wins, so a type listed under two tables would
    // resolve to the earlier one.
    for (const DocumentTable& document : documentTables()) {
        if (document.referenceTypes.contains(referenceType)) {
            return QLatin1String(document.table);
        }
    }
    // Reached only when no entry of documentTables() claims the type.
    if (referenceType == QLatin1String("PARTNER_TRANSACTION")) {
        return QStringLiteral("partner_transactions");
    }
    // checkJournal takes the empty name as "no document to excuse the entry" and reports an entry
    // without lines.
    return {};
}

// Whether the document moves no money, so that its entry may have no lines.
bool isZeroValue(CheckQueries& queries, const QString& table, const QVariant& id) {
    // Only the columns this table has go into the query, since naming a missing one would make the
    // statement fail. The largest absolute figure decides: a total of 0 with a cost of 12.5 gives
    // max(0, 12.5, 0) = 12.5, so the document is not zero-valued.
    QStringList figures;
    for (const char* column : {"total", "subtotal", "amount", "cost"}) {
        if (queries.hasColumn(table, QLatin1String(column))) {
            figures.append(QStringLiteral("abs(COALESCE(%1, 0))").arg(QLatin1String(column)));
        }
    }
    // With no figure to read, nothing proves the document worthless, so its entry gets no
    // exemption.
    if (figures.isEmpty()) {
        return false;
    }
    // The trailing 0 keeps max() the scalar function even when the table has just one of the
    // columns; with a single argument SQLite would treat it as the aggregate. The COALESCE around
    // each figure matters too, because scalar max() returns NULL as soon as one argument is NULL.
    const QVariant largest =
        queries.scalar(QStringLiteral("SELECT max(%1, 0) FROM %2 WHERE id = ?")
                           .arg(figures.join(QStringLiteral(", ")), quoteIdentifier(table)),
                       {id});
    // A null result counts as not zero-valued, so a document that gives no figure does not excuse
    // its entry.
    return !largest.isNull() && !isAboveCent(toDouble(largest));
}

}  // namespace

// Looks at the journal from several sides: entries by their line count and sums, lines by their
// entry and account, and entries by the document they name. The queries stand alone, so one bad
// row can appear in more than one violation.
void checkJournal(CheckQueries& queries) {
    if (!queries.has(QStringLiteral("journal_entries")) ||
        !queries.has(QStringLiteral("journal_lines"))) {
        return;
    }
    // The LEFT JOIN keeps entries that have no lines at all; COUNT(jl.id) skips the NULL it yields
    // for them and gives 0, where COUNT(*) would give 1. The COALESCE turns their empty sums into
    // 0.
    const Rows entries = queries.rows(
        QStringLiteral(
            "SELECT je.id, je.reference_type, je.reference_id, COUNT(jl.id) AS lines, "
            "COALESCE(SUM(jl.debit), 0) AS debit, COALESCE(SUM(jl.credit), 0) AS credit "
            "FROM journal_entries je LEFT JOIN journal_lines jl ON jl.journal_entry_id = je.id "
            "GROUP BY je.id HAVING lines < 2 OR abs(debit - credit) >= ?"),
        {kSqlMoreThanCent});
    for (const Row& entry : entries) {
        const QString id = toText(entry.value(QStringLiteral("id")));
        const QString type = toText(entry.value(QStringLiteral("reference_type")));
        const qint64 lines = toInt(entry.value(QStringLiteral("lines")));
        const double debit = toDouble(entry.value(QStringLiteral("debit")));
        const double credit = toDouble(entry.value(QStringLiteral("credit")));
        // The order of the branches decides the wording. A lone line with debit 100 and credit 0
        // is reported as unbalanced; the single-line message is left for a line that balances
        // within itself, such as debit 50 and credit 50. A lone line of 0 and 0 passes.
        if (differsByMoreThanCent(debit, credit)) {
            queries.add(QStringLiteral("journal entry %1 (%2) is unbalanced: debit %3, credit %4")
                            .arg(id, type, realText(debit), realText(credit)));
        } else if (lines == 1 && isAboveCent(std::abs(debit) + std::abs(credit))) {
            queries.add(QStringLiteral("journal entry %1 (%2) has a single line").arg(id, type));
        } else if (lines == 0) {
            // An entry without lines is accepted only when its document can be found and moves no
            // money. The test for the table has to come before isZeroValue, which selects from it.
            const QString table = documentOfReference(type);
            if (table.isEmpty() || !queries.has(table) ||
                !isZeroValue(queries, table, entry.value(QStringLiteral("reference_id")))) {
                queries.add(QStringLiteral("journal entry %1 (%2) has no lines").arg(id, type));
            }
        }
    }
    // A NULL journal_entry_id equals no id, so NOT EXISTS holds and the line is reported; the
    // COALESCE gives the message a readable 'NULL' for it.
    queries.addEach(
        QStringLiteral("SELECT printf('journal line %d points at missing entry %s', jl.id, "
                       "COALESCE(jl.journal_entry_id, 'NULL')) FROM journal_lines jl "
                       "WHERE NOT EXISTS (SELECT 1 FROM journal_entries je WHERE je.id = "
                       "jl.journal_entry_id)"));
    if (queries.has(QStringLiteral("accounts"))) {
        queries.addEach(QStringLiteral(
            "SELECT printf('journal line %d of entry %d names missing account %s', jl.id, "
            "jl.journal_entry_id, COALESCE(jl.account_id, 'NULL')) FROM journal_lines jl "
            "WHERE NOT EXISTS (SELECT 1 FROM accounts a WHERE a.id = jl.account_id)"));
        // The inner join leaves out lines whose account is missing, which the query before has
        // reported. The type is compared trimmed and in upper case, so ' header ' counts as well.
        queries.addEach(QStringLiteral(
            "SELECT printf('journal line %d of entry %d is on header account %d', jl.id, "
            "jl.journal_entry_id, a.id) FROM journal_lines jl JOIN accounts a "
            "ON a.id = jl.account_id WHERE upper(trim(COALESCE(a.type, ''))) = 'HEADER'"));
    }
    // Entries of documents point at a document that exists.
    for (const DocumentTable& document : documentTables()) {
        const QString table = QLatin1String(document.table);
        if (!queries.has(table)) {
            continue;
        }
        // The table name is used in two forms: quoted in the FROM clause, and bound as ?2 for the
        // message. A NULL reference_id matches no document and is reported.
        for (const QString& type : document.referenceTypes) {
            queries.addEach(
                QStringLiteral("SELECT printf('journal entry %d (%s) points at missing "
                               "%s row %s', je.id, je.reference_type, ?2, "
                               "COALESCE(je.reference_id, 'NULL')) FROM journal_entries je "
                               "WHERE je.reference_type = ?1 AND NOT EXISTS "
                               "(SELECT 1 FROM %1 d WHERE d.id = je.reference_id)")
                    .arg(quoteIdentifier(table)),
                {type, table});
        }
    }
}

// Each kept total against the posted lines it stands for, both ways: a row
// the lines do not give, lines without their row, and sums or counts apart.
// Counts must agree exactly; sums within the rounding of adding and taking out.
void checkAccountBalances(CheckQueries& queries) {
    if (!queries.has(QLatin1String(kAccountBalancesTable)) ||
        !queries.has(QStringLiteral("journal_entries")) ||
        !queries.has(QStringLiteral("journal_lines"))) {
        return;
    }
    // Relative to sums above 1: far below a cent on any real ledger, far
    // above what adding and taking out amounts leaves behind in a double.
    constexpr double kDrift = kJournalLineTolerance;
    // The two halves of pairs together act as a full outer join: first each sum from the lines
    // with its kept row if there is one, then the kept rows that no lines match. The column lists
    // name the results by position, so accountBalancesFromLinesSql() must deliver eight columns in
    // the order of l. Missing sides count as 0, so a kept row with no lines and zero sums passes.
    // The allowed drift grows with the sum: for 2,000,000 it is ?1 times 2,000,000, for 0.5 it is
    // ?1 times 1.
    queries.addEach(
        QStringLiteral(
            "WITH l(account_id, ec, ey, lc, ly, debit, credit, n) AS (%1), "
            "k(account_id, ec, ey, lc, ly, debit, credit, n) AS (SELECT account_id, "
            "entry_company_id, entry_fiscal_year_id, line_company_id, line_fiscal_year_id, debit, "
            "credit, line_count FROM account_balances), "
            "pairs AS (SELECT l.account_id, l.ec, l.ey, l.lc, l.ly, k.debit AS kd, "
            "k.credit AS kc, k.n AS kn, l.debit AS ld, l.credit AS lcr, l.n AS ln "
            "FROM l LEFT JOIN k USING (account_id, ec, ey, lc, ly) "
            "UNION ALL SELECT k.account_id, k.ec, k.ey, k.lc, k.ly, k.debit, k.credit, k.n, "
            "NULL, NULL, NULL FROM k WHERE NOT EXISTS (SELECT 1 FROM l WHERE "
            "l.account_id = k.account_id AND l.ec = k.ec AND l.ey = k.ey AND l.lc = k.lc AND "
            "l.ly = k.ly)) "
            "SELECT printf('account balance of account %s (entry company %s, year %s; line "
            "company %s, year %s) keeps debit %s, credit %s over %s lines, but its posted lines "
            "sum to debit %s, credit %s over %s lines', account_id, ec, ey, lc, ly, "
            "COALESCE(kd, 0), COALESCE(kc, 0), COALESCE(kn, 0), COALESCE(ld, 0), "
            "COALESCE(lcr, 0), COALESCE(ln, 0)) FROM pairs WHERE "
            "COALESCE(kn, 0) <> COALESCE(ln, 0) OR "
            "abs(COALESCE(kd, 0) - COALESCE(ld, 0)) > ?1 * max(1, abs(COALESCE(ld, 0))) OR "
            "abs(COALESCE(kc, 0) - COALESCE(lcr, 0)) > ?1 * max(1, abs(COALESCE(lcr, 0)))")
            .arg(accountBalancesFromLinesSql()),
        {kDrift});
}

// A posted opening record carries its own balanced entry for its amount,
// and the asset or stock movement its kind writes; a draft carries none.
// The whole posting run commits at once, so nothing in between may show.
void checkOpeningSetup(CheckQueries& queries) {
    const QString records = QStringLiteral("opening_setup_records");
    if (!queries.has(records) || !queries.has(QStringLiteral("journal_entries")) ||
        !queries.has(QStringLiteral("journal_lines"))) {
        return;
    }
    // The entry must be the one the record stores, must refer back to the record, and must have
    // exactly two lines whose debits sum to the amount. For an amount of 500, lines of debit 500
    // and credit 500 pass, while the same 500 split over three lines is reported. Credits are not
    // compared here.
    queries.addEach(
        QStringLiteral("SELECT printf('opening record %d (%s) is posted without its OPENING_SETUP "
                       "entry for %s', r.id, r.record_type, r.amount) FROM opening_setup_records r "
                       "WHERE r.status = 'POSTED' AND NOT EXISTS (SELECT 1 FROM journal_entries je "
                       "WHERE je.id = r.journal_entry_id AND je.reference_type = 'OPENING_SETUP' "
                       "AND je.reference_id = r.id AND (SELECT COUNT(*) FROM journal_lines jl "
                       "WHERE jl.journal_entry_id = je.id) = 2 AND abs((SELECT SUM(jl.debit) FROM "
                       "journal_lines jl WHERE jl.journal_entry_id = je.id) - r.amount) < ?1)"),
        {kSqlMoreThanCent});
    // Finds surplus entries, which the query above cannot see: if a posted record stores entry 7
    // and entry 9 also refers to it, entry 9 is reported. IS NOT also treats a NULL
    // journal_entry_id as a difference, where <> would yield NULL and drop the row.
    queries.addEach(QStringLiteral(
        "SELECT printf('opening record %d (status %s) has entry %d it does not record', "
        "r.id, r.status, je.id) "
        "FROM opening_setup_records r JOIN journal_entries je ON je.reference_type = "
        "'OPENING_SETUP' AND je.reference_id = r.id WHERE r.status <> 'POSTED' "
        "OR je.id IS NOT r.journal_entry_id"));
    queries.addEach(QStringLiteral(
        "SELECT printf('journal entry %d (OPENING_SETUP) points at missing opening record "
        "%s', je.id, COALESCE(je.reference_id, 'NULL')) FROM journal_entries je WHERE "
        "je.reference_type = 'OPENING_SETUP' AND NOT EXISTS (SELECT 1 FROM "
        "opening_setup_records r WHERE r.id = je.reference_id)"));
    if (queries.has(QStringLiteral("assets"))) {
        // IS gives false for a NULL linked_table. With = the condition could become NULL, NOT
        // would leave it NULL, and a posted record without its link could slip through.
        queries.addEach(
            QStringLiteral(
                "SELECT printf('opening record %d (FIXED_ASSET) is posted without its asset "
                "row', r.id) FROM opening_setup_records r WHERE r.status = 'POSTED' AND "
                "r.record_type = 'FIXED_ASSET' AND NOT (r.linked_table IS 'assets' AND EXISTS "
                "(SELECT 1 FROM assets a WHERE a.id = r.linked_id AND abs(COALESCE(a.cost, 0) "
                "- "
                "r.amount) < ?1))"),
            {kSqlMoreThanCent});
    }
    if (queries.has(QStringLiteral("inventory_movements"))) {
        // Record and movement must name each other: linked_id leads to the movement, and its
        // reference leads back. The item must agree too, so a record with a NULL item_id is
        // reported.
        queries.addEach(
            QStringLiteral(
                "SELECT printf('opening record %d (OPENING_INVENTORY) is posted without moving "
                "item %s by %s', r.id, COALESCE(r.item_id, 'NULL'), r.quantity) FROM "
                "opening_setup_records r WHERE r.status = 'POSTED' AND r.record_type = "
                "'OPENING_INVENTORY' AND NOT (r.linked_table IS 'inventory_movements' AND "
                "EXISTS "
                "(SELECT 1 FROM inventory_movements m WHERE m.id = r.linked_id AND "
                "m.reference_type = 'OPENING_SETUP' AND m.reference_id = r.id AND m.item_id = "
                "r.item_id AND abs(COALESCE(m.quantity, 0) - COALESCE(r.quantity, 0)) <= ?1))"),
            {kQuantityTolerance});
        // The opposite direction, from movement to record. Comparing linked_id catches a second
        // movement: when the record links movement 4, a movement 5 with the same reference is
        // reported.
        queries.addEach(QStringLiteral(
            "SELECT printf('inventory_movements row %d (OPENING_SETUP) belongs to no posted "
            "opening record %s', m.id, COALESCE(m.reference_id, 'NULL')) FROM "
            "inventory_movements m WHERE m.reference_type = 'OPENING_SETUP' AND NOT EXISTS "
            "(SELECT 1 FROM opening_setup_records r WHERE r.id = m.reference_id AND "
            "r.status = 'POSTED' AND r.linked_id = m.id)"));
    }
}

}  // namespace wexa
