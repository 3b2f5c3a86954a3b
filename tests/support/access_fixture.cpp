/*
 * Starts a tenant database for access tests and makes users whose permissions are read from its
 * tables. The folders are bound before the database is initialised, and the session is cleared at
 * both ends because AuthService is one shared instance that would carry a user into the next test.
 */
#include "support/access_fixture.h"

#include "core/security/password_hasher.h"
#include "core/support/values.h"

namespace wexa::test {

void AccessFixture::SetUp() {
    folders.bindTenant();
    AppDatabase::instance().init();
    AuthService::instance().clearSession();
}

void AccessFixture::TearDown() {
    AuthService::instance().clearSession();
}

qint64 AccessFixture::addUser(const QString& username, const QString& role, const QString& password,
                              const Row& extra) {
    const auto db = AppDatabase::instance().db();
    Row row{{"username", username},
            {"password", PasswordHasher::hash(password)},
            {"full_name", username},
            {"role", role},
            {"is_active", 1}};
    // Applied after the defaults, so a column named in both takes the value from extra.
    for (const auto& [column, value] : extra) {
        row.set(column, value);
    }
    const qint64 id = db.insert("users", row);
    // The role is looked up by its code. An unknown code selects no row, so nothing is inserted
    // and only the role text on the user remains.
    db.rawInsert(
        "INSERT OR IGNORE INTO user_roles (user_id, role_id, company_id, is_primary) "
        "SELECT ?, id, 1, 1 FROM roles WHERE code = ?",
        {id, role});
    return id;
}

Row AccessFixture::userRow(qint64 userId) {
    return AppDatabase::instance().rawQuery("SELECT * FROM users WHERE id = ?", {userId}).value(0);
}

AppUser AccessFixture::signIn(qint64 userId) {
    return AuthService::instance().hydratePermissions(AuthService::userFromRow(userRow(userId)));
}

AppUser AccessFixture::signInAsAdmin() {
    return signIn(addUser("owner", "client_admin"));
}

AppUser AccessFixture::signInAsVendor() {
    return signIn(
        addUser("vendor", "wexa_super_admin", "Secret123", Row{{"user_type", "wexa_super_admin"}}));
}

qint64 AccessFixture::permissionId(const QString& name) {
    return toInt(
        AppDatabase::instance().db().scalar("SELECT id FROM permissions WHERE name = ?", {name}));
}

}  // namespace wexa::test
