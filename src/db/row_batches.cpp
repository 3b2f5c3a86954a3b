/*
 * Splits a flat list of values into multi-row statements and runs them one after another in the
 * caller's transaction, gathering the rows they return.
 */
#include "db/row_batches.h"

#include "db/sql_executor.h"
#include "support/errors.h"

namespace wexa {

namespace {

QString rowList(int rows, int width) {
    QString tuple = QStringLiteral("(?");
    for (int column = 1; column < width; ++column) {
        tuple += QStringLiteral(", ?");
    }
    tuple += QLatin1Char(')');
    QString list;
    list.reserve(rows * (tuple.size() + 2));
    for (int row = 0; row < rows; ++row) {
        if (row > 0) {
            list += QStringLiteral(", ");
        }
        list += tuple;
    }
    return list;
}

}  // namespace

Rows writeRowBatchesTx(Transaction& tx, const QString& head, int width, const QVariantList& values,
                       const QString& tail) {
    // Testing the width first keeps the remainder from dividing by zero. An empty list passes,
    // runs no statement and returns no rows.
    if (width < 1 || values.size() % width != 0) {
        throw ArgumentError(QStringLiteral("Row values do not fill whole rows of %1").arg(width));
    }
    Rows returned;
    const qsizetype total = values.size() / width;
    qsizetype done = 0;
    int size = kRowsPerStatement;
    while (done < total) {
        // The size only ever shrinks: 100 rows go out as 64, 32 and 4. It stops at 1 at the
        // latest, since at least one row is left here.
        while (size > total - done) {
            size /= 2;
        }
        const QVariantList args = values.mid(done * width, static_cast<qsizetype>(size) * width);
        const QString sql = head + rowList(size, width) + tail;
        returned.append(tx.rawQuery(sql, args));
        done += size;
    }
    return returned;
}

}  // namespace wexa
