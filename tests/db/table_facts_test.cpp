#include "db/table_facts.h"

#include "context/branch_context_service.h"
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "fixtures/test_folders.h"
#include "support/values.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

// On the shipped template after a start and the branch step, which makes the
// branch transfers' tables: the facts against the tables as they stand.
TEST(TableFacts, TransferOrderAndKeysHoldOnAStartedTenant) {
    test::TestFolders folders;
    folders.bindTenant("demo", test::TenantStart::Fresh);
    openTenantDatabase();
    BranchContextService::instance().prepareLocalSchema();
    const DatabaseHandle db = AppDatabase::instance().db();
    const QStringList& order = transferTables();

    // The upload sends a parent before the rows that point at it.
    for (const QString& table : order) {
        SCOPED_TRACE(table.toStdString());
        ASSERT_TRUE(db.tableExists(table));
        const Rows keys = db.rawQuery(
            QStringLiteral("SELECT \"table\" FROM pragma_foreign_key_list(?)"), {table});
        for (const Row& key : keys) {
            const QString parent = toText(key.value(QStringLiteral("table")));
            if (parent != table && order.contains(parent)) {
                EXPECT_LT(order.indexOf(parent), order.indexOf(table)) << parent.toStdString();
            }
        }
    }
    // The outbox reads a queued row back by its integer key.
    for (const QString& table : queuedTables()) {
        SCOPED_TRACE(table.toStdString());
        const std::optional<PrimaryKey> key = db.primaryKeyOf(table);
        ASSERT_TRUE(key.has_value());
        EXPECT_TRUE(key->integer);
    }
    // Every table with a fact is one of the tenant's tables.
    for (const TableFacts& facts : tableFacts()) {
        EXPECT_TRUE(db.tableExists(facts.name)) << facts.name.toStdString();
    }
}

}  // namespace
}  // namespace wexa
