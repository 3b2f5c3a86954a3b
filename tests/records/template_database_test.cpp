#include "context/tenant_database.h"
#include "db/app_database.h"
#include "fixtures/count.h"
#include "fixtures/test_folders.h"
#include "records/table_registry.h"
#include "support/errors.h"
#include "support/values.h"

#include <gtest/gtest.h>

#include <QSet>

namespace wexa {
namespace {

using test::count;

class TemplateDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Binding comes first, as openTenantDatabase takes no path and has to find the tenant
        // already set.
        folders.bindTenant();
        openTenantDatabase();
    }

    static QSet<QString> columnsOf(const QString& table) {
        QSet<QString> names;
        const Rows rows = AppDatabase::instance().rawQuery("PRAGMA table_info(" + table + ")");
        for (const Row& row : rows) {
            names.insert(toText(row.value("name")));
        }
        return names;
    }
    test::TestFolders folders;
};

TEST_F(TemplateDatabaseTest, EveryRegisteredColumnExistsInItsTable) {
    for (const TableDefinition& definition : TableRegistry::all()) {
        SCOPED_TRACE(definition.name().toStdString());
        const QSet<QString> columns = columnsOf(definition.name());
        ASSERT_FALSE(columns.isEmpty()) << "missing table";
        // Asked for apart from the list below, since a definition such as app_runtime_state leaves
        // id out of its columns.
        EXPECT_TRUE(columns.contains("id"));
        for (const QString& column : definition.columns()) {
            EXPECT_TRUE(columns.contains(column)) << column.toStdString();
        }
    }
    EXPECT_TRUE(columnsOf("voucher_audit_log").contains("id"));
}

TEST_F(TemplateDatabaseTest, EveryReferenceToItemsIsADeclaredForeignKey) {
    // The item archive guard only sees declared references.
    const QSet<QString> itemColumns{"item_id", "product_item_id", "raw_item_id"};
    int declared = 0;
    for (const TableDefinition& definition : TableRegistry::all()) {
        SCOPED_TRACE(definition.name().toStdString());
        QSet<QString> toItems;
        for (const Row& key : AppDatabase::instance().rawQuery("PRAGMA foreign_key_list(\"" +
                                                               definition.name() + "\")")) {
            if (toText(key.value("table")) == "items") {
                toItems.insert(toText(key.value("from")));
            }
        }
        for (const QString& column : columnsOf(definition.name())) {
            if (itemColumns.contains(column)) {
                EXPECT_TRUE(toItems.contains(column)) << column.toStdString();
            }
        }
        declared += static_cast<int>(toItems.size());
    }
    // The loop above cannot notice a reference that vanished together with its column; the fixed
    // total does. It also counts references to items held in columns with other names.
    EXPECT_EQ(declared, 8);
}

TEST_F(TemplateDatabaseTest, ShipsStoreOneAndNoUsersOrPerUserRows) {
    EXPECT_EQ(count("SELECT COUNT(*) FROM users"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM user_permissions"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM user_settings"), 0);
    const Rows stores = AppDatabase::instance().rawQuery("SELECT id, name FROM stores");
    ASSERT_EQ(stores.size(), 1);
    EXPECT_EQ(toInt(stores[0].value("id")), 1);
    EXPECT_FALSE(toText(stores[0].value("name")).trimmed().isEmpty());
}

TEST_F(TemplateDatabaseTest, UserNamesAreUnique) {
    auto& db = AppDatabase::instance();
    db.rawInsert("INSERT INTO users (username, password) VALUES (?, ?)", {"admin", "x"});
    // The passwords differ, so the name alone causes the failure, and the count shows that the
    // first row stayed.
    EXPECT_THROW(
        db.rawInsert("INSERT INTO users (username, password) VALUES (?, ?)", {"admin", "y"}),
        DbError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM users"), 1);
}

}  // namespace
}  // namespace wexa
