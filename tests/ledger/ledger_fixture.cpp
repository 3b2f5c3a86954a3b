/*
 * Writes documents to the database, posts them through the accounting service and reads the
 * journal back as plain values a test can compare. Entries are found by reference type and
 * document id, so a test needs no entry id. The posting helpers run inside a transaction that is
 * handed on to the service.
 */
#include "ledger_fixture.h"

#include "support/errors.h"
#include "support/values.h"

#include <cmath>
#include <ostream>

namespace wexa::test {

// Amounts match within 1e-9, so 0.1 + 0.2 equals 0.3 while a cent of difference still fails. The
// account name must match exactly.
bool Posted::operator==(const Posted& other) const {
    return account == other.account && std::fabs(debit - other.debit) < 1e-9 &&
           std::fabs(credit - other.credit) < 1e-9;
}

// GoogleTest finds this by argument-dependent lookup and prints the line's values when a
// comparison fails.
void PrintTo(const Posted& line, std::ostream* out) {
    *out << "{" << line.account.toStdString() << ", " << line.debit << ", " << line.credit << "}";
}

qint64 LedgerFixture::insert(const QString& table, const Row& values) {
    return database().db().insert(table, values);
}

qint64 LedgerFixture::account(const QString& name) {
    // Names may repeat, and then the newest id wins. COALESCE keeps accounts with a NULL type,
    // which a bare <> would drop.
    return toInt(database().db().scalar(
        "SELECT id FROM accounts WHERE name = ? AND COALESCE(type,'') <> 'HEADER' "
        "ORDER BY id DESC LIMIT 1",
        {name}));
}

std::vector<Posted> LedgerFixture::lines(const QString& referenceType, qint64 referenceId) {
    // The LEFT JOIN keeps a line whose account row is missing, so a comparison still sees it.
    const Rows rows = database().db().rawQuery(
        "SELECT a.name AS name, jl.debit AS debit, jl.credit AS credit FROM journal_lines jl "
        "JOIN journal_entries je ON je.id = jl.journal_entry_id "
        "LEFT JOIN accounts a ON a.id = jl.account_id "
        "WHERE je.reference_type = ? AND je.reference_id = ? ORDER BY jl.id",
        {referenceType, referenceId});
    std::vector<Posted> result;
    for (const Row& row : rows) {
        result.push_back({toText(row.value("name")), toDouble(row.value("debit")),
                          toDouble(row.value("credit"))});
    }
    return result;
}

int LedgerFixture::entryCount(const QString& referenceType, qint64 referenceId) {
    return static_cast<int>(toInt(database().db().scalar(
        "SELECT COUNT(*) FROM journal_entries WHERE reference_type = ? AND reference_id = ?",
        {referenceType, referenceId})));
}

void LedgerFixture::expectAllEntriesBalanced() {
    // An entry without lines sums to 0 on both sides and so counts as balanced.
    const Rows rows = database().db().rawQuery(
        "SELECT je.id AS id, COALESCE(SUM(jl.debit),0) AS d, COALESCE(SUM(jl.credit),0) AS c "
        "FROM journal_entries je LEFT JOIN journal_lines jl ON jl.journal_entry_id = je.id "
        "GROUP BY je.id");
    for (const Row& row : rows) {
        EXPECT_NEAR(toDouble(row.value("d")), toDouble(row.value("c")), 0.01)
            << "entry " << toInt(row.value("id"));
    }
}

void LedgerFixture::postInserted(const QString& table, qint64 id, const Row& values) {
    inTx([&](Transaction& tx) {
        accounting().postInsertedDocumentTx(tx, context(), table, id, values);
    });
}

qint64 LedgerFixture::insertAndPost(const QString& table, const Row& values) {
    return inTx([&](Transaction& tx) {
        Row row = values;
        row.set("company_id", 1);
        row.set("fiscal_year_id", 1);
        if (table != "assets") {
            row.set("is_posted", 0);
        }
        // The hook gets the same completed row that was inserted, and an exception from it reaches
        // the transaction that holds the insert.
        const qint64 id = tx.insert(table, row);
        accounting().postInsertedDocumentTx(tx, context(), table, id, row);
        return id;
    });
}

double LedgerFixture::balanceOf(const QString& table, qint64 id) {
    // A placeholder cannot stand for a table name, so the name is put into the text and just the
    // id is bound.
    return toDouble(database().db().scalar(
        QStringLiteral("SELECT balance FROM %1 WHERE id = ?").arg(table), {id}));
}

}  // namespace wexa::test
