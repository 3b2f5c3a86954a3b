#pragma once

#include "support/row.h"

#include <QString>
#include <QVariantList>

namespace wexa {

class Transaction;

// Writes many rows of one table through few statements: `head` is the
// statement up to its list of rows ("INSERT INTO t (a, b) VALUES ", or
// "UPDATE t SET a = v.column2 FROM (VALUES "), `values` holds `width` values
// per row, row after row, and `tail` follows the list (" RETURNING id", or
// ") AS v WHERE t.id = v.column1"). A bulk writer pays the statement's own
// cost (its statement journal above all, where the table has triggers) once
// per statement instead of once per row.
//
// The rows are listed in order, in statements of at most kRowsPerStatement
// rows and then, for what is left, of halving powers of two, so that a run
// prepares only a handful of distinct statements, which the connection's
// cache keeps. Returns what the statements returned, in their order.
Rows writeRowBatchesTx(Transaction& tx, const QString& head, int width, const QVariantList& values,
                       const QString& tail = {});

inline constexpr int kRowsPerStatement = 64;

}  // namespace wexa
