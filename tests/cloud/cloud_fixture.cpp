/*
 * Builds and takes down the surroundings of a cloud test: a local server, the process-wide cloud
 * environment pointed at it, and an installation with its own folders and a signed-in
 * administrator. The services behind it are singletons, so one installation is current at a time
 * and activate() switches between them. The query helpers therefore read whichever database is
 * open at the moment of the call.
 */
#include "cloud_fixture.h"

#include "access/auth_service.h"
#include "cloud/cloud_device_session_service.h"
#include "cloud/cloud_http.h"
#include "context/branch_context_service.h"
#include "context/installation_binding_service.h"
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "support/values.h"

namespace wexa::test {

Installation::Installation(const QString& tenantKey) {
    _folders.bindTenant(tenantKey);
    openTenantDatabase();
    BranchContextService::instance().initializeLocalSchema();
    const auto db = AppDatabase::instance().db();
    _adminId = db.insert("users", Row{{"username", "owner"},
                                      {"password", "x"},
                                      {"full_name", "owner"},
                                      {"role", "client_admin"},
                                      {"is_active", 1}});
    // The database just filled is closed and opened again here, so the first start takes the same
    // path as a later switch back.
    activate();
}

void Installation::activate() {
    // The session and the database of the installation active until now go first; the binding must
    // point at this one's folders before a database is opened again.
    AuthService::instance().clearSession();
    AppDatabase::instance().close();
    auto& binding = InstallationBindingService::instance();
    binding.useFolders({_folders.appSupport(), _folders.documents()});
    binding.init();
    openTenantDatabase();
    // _adminId means something only in this installation's database, so the row is read after that
    // database is open.
    const Row user =
        AppDatabase::instance().rawQuery("SELECT * FROM users WHERE id = ?", {_adminId}).value(0);
    AuthService::instance().hydratePermissions(AuthService::userFromRow(user));
}

QString Installation::deviceUuid() const {
    return InstallationBindingService::instance().installationId();
}

void CloudFixture::SetUp() {
    cloud = std::make_unique<CloudDouble>();
    CloudEnvironment environment;
    environment.pullTimeoutMs = kShortTimeoutMs;
    environment.pushTimeoutMs = kShortTimeoutMs;
    environment.multipartTimeoutMs = kShortTimeoutMs;
    environment.sessionTimeoutMs = kShortTimeoutMs;
    const QString base = cloud->baseUrl();
    // The address is captured by value because the function outlives SetUp().
    environment.baseUrl = [base] { return base; };
    environment.online = [] { return true; };
    setCloudEnvironment(environment);
    installation = std::make_unique<Installation>();
}

void CloudFixture::TearDown() {
    AuthService::instance().clearSession();
    // A test may end with the database closed, and then the device session is left alone.
    if (AppDatabase::instance().isOpen()) {
        CloudDeviceSessionService::instance().clear();
    }
    // The reverse of SetUp(): the server goes last, after the environment has stopped naming its
    // address.
    installation.reset();
    setCloudEnvironment({});
    cloud.reset();
}

Rows CloudFixture::rowsOf(const QString& sql, const QVariantList& args) const {
    return AppDatabase::instance().rawQuery(sql, args);
}

QVariant CloudFixture::scalar(const QString& sql, const QVariantList& args) const {
    return AppDatabase::instance().db().scalar(sql, args);
}

QString CloudFixture::config(const QString& key) const {
    return toText(scalar("SELECT value FROM app_config WHERE key = ?", {key}));
}

qint64 CloudFixture::insertRow(const QString& table, const Row& values) const {
    return AppDatabase::instance().db().insert(table, values);
}

}  // namespace wexa::test
