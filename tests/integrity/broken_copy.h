#pragma once

// The checker's tests break a copy of a sound tenant database by hand, one
// fault a copy, and look for the violation that names it.

#include "db/app_database.h"
#include "db/connection.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace wexa::test {

// A copy of the open tenant database, in the folder, with the statements
// applied on a plain connection (foreign keys off, as a careless writer
// would have them).
inline QString brokenCopy(const QString& folder, const QString& name, const QString& sql) {
    AppDatabase::instance().db().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    const QString copy = folder + "/" + name + ".db";
    QFile::remove(copy);
    if (!QFile::copy(AppDatabase::instance().databasePath(), copy)) {
        ADD_FAILURE() << "cannot copy the database";
        return copy;
    }
    Connection connection(copy);
    connection.run(sql, {}, false);
    return copy;
}

inline ::testing::AssertionResult reports(const QStringList& found, const QString& fragment) {
    for (const QString& line : found) {
        if (line.contains(fragment)) {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "no violation contains \"" << fragment.toStdString()
                                         << "\"; found: " << found.join(" | ").toStdString();
}

}  // namespace wexa::test
