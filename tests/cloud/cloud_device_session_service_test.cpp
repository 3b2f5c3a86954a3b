#include "cloud/cloud_device_session_service.h"

#include "context/tenant_database.h"
#include "db/app_database.h"
#include "fixtures/test_folders.h"
#include "support/errors.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

QStringList configKeys() {
    QStringList keys;
    for (const Row& row :
         AppDatabase::instance().rawQuery("SELECT key FROM app_config ORDER BY key")) {
        keys.append(row.value("key").toString());
    }
    return keys;
}

TEST(CloudDeviceSessionServiceTest, ClearForgetsTheSessionAndCursorAndKeepsOtherKeys) {
    test::TestFolders folders;
    folders.bindTenant();
    openTenantDatabase();
    const auto db = AppDatabase::instance().db();
    for (const QString& key : CloudDeviceSessionService::kSessionKeys) {
        db.rawInsert("INSERT OR REPLACE INTO app_config (key, value) VALUES (?, 'x')", {key});
    }
    db.rawInsert("INSERT OR REPLACE INTO app_config (key, value) VALUES ('keep_me', 'y')");

    CloudDeviceSessionService::instance().clear();

    const QStringList keys = configKeys();
    for (const QString& key : CloudDeviceSessionService::kSessionKeys) {
        EXPECT_FALSE(keys.contains(key)) << key.toStdString();
    }
    EXPECT_TRUE(keys.contains("keep_me"));
}

TEST(CloudDeviceSessionServiceTest, ClearOnAClosedDatabaseFailsAsTheDatabaseDoes) {
    test::TestFolders folders;
    EXPECT_THROW(CloudDeviceSessionService::instance().clear(), StateError);
}

}  // namespace
}  // namespace wexa
