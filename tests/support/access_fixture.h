#pragma once

#include "core/db/app_database.h"
#include "core/models/app_user.h"
#include "core/services/auth_service.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

namespace wexa::test {

// A started tenant database with helpers that make users and sign them in.
class AccessFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Inserts a user with the role as its primary role (written directly, not
    // through the administration service) and returns its id.
    qint64 addUser(const QString& username, const QString& role,
                   const QString& password = "Secret123", const Row& extra = {});
    // Makes the user the session user with its hydrated permissions.
    AppUser signIn(qint64 userId);
    // A client administrator, signed in.
    AppUser signInAsAdmin();
    AppUser signInAsVendor();
    qint64 permissionId(const QString& name);
    Row userRow(qint64 userId);

    AuthService& auth() { return AuthService::instance(); }
    const AppDatabase& database() { return AppDatabase::instance(); }

    TestFolders folders;
};

}  // namespace wexa::test
