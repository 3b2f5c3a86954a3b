#pragma once

#include <QString>

namespace wexa {

class DatabaseHandle;

// The posted totals of each account, kept by triggers so that a balance is one
// key look-up however many journal lines there are.
//
// A row holds the debit, credit and number of the lines of one account whose
// entry is posted (`is_posted` NULL counts as posted), keyed by the company and
// fiscal year of the entry and of the line, a NULL one stored as 1. The balance
// of the current company and year is the row whose four scope columns all equal
// the context's values: the same lines as the join of each line with its entry
// under the scope rule, where a NULL matches exactly when the value is 1.
//
// The triggers on journal_lines and journal_entries keep it in step with every
// writer, the merge of pulled rows included: insertions, deletions, changes of
// amounts, account, entry, posted flag or scope. A row replaced by INSERT OR
// REPLACE fires no delete trigger (SQLite's rule without recursive triggers),
// so journal rows are never written that way; the invariant checker would
// report the drift.
inline constexpr const char* kAccountBalancesTable = "account_balances";

// The rows the table must hold, computed from the lines themselves: columns
// account_id, entry_company_id, entry_fiscal_year_id, line_company_id,
// line_fiscal_year_id, debit, credit, line_count, in that order.
const QString& accountBalancesFromLinesSql();

// Creates the table and its triggers when any of them is missing or differs
// from this program's, and then fills the table afresh from the lines, in one
// transaction. Otherwise it only reads the schema, so it runs on every start.
// Returns whether it rebuilt the table.
bool ensureAccountBalances(const DatabaseHandle& db);

}  // namespace wexa
