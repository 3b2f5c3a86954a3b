/*
 * Runs the start-up seeding against a temporary SQLite database and checks the rows it leaves on a
 * first start, on a repeated one and after data was edited in between. The fixture binds a tenant,
 * creates the tables and offers start(), which writes the runtime rows and then the access rows; a
 * typical test changes rows with SQL, calls start() again and compares. What carries over between
 * starts is the database itself and the process-wide binding service that supplies the identity. A
 * marker in app_config keeps old grants from being copied twice. The last test takes the same path
 * through openTenantDatabase() and the shared AppDatabase.
 */
#include "access/access_seed.h"
#include "access/permission_catalog.h"
#include "context/api_config_service.h"
#include "context/installation_binding_service.h"
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "db/connection.h"
#include "db/sql_executor.h"
#include "db/startup_steps.h"
#include "fixtures/test_folders.h"
#include "support/errors.h"
#include "support/values.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace wexa {
namespace {

// The tables the runtime rows read and write, as the template and the schema
// upgrade shape them. users carries the synchronisation columns with its
// change trigger, and every update of the rewritten tables is logged, so a
// start that touches a row it need not touch shows up.
const char* const kFixture = R"sql(
CREATE TABLE app_settings (id INTEGER PRIMARY KEY AUTOINCREMENT, language TEXT, theme TEXT,
    updated_at TEXT, current_group_id INTEGER, current_company_id INTEGER,
    current_fiscal_year_id INTEGER);
CREATE TABLE company_groups (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, code TEXT,
    notes TEXT, is_active INTEGER NOT NULL DEFAULT 1,
    created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP, updated_at TEXT);
CREATE TABLE companies (id INTEGER PRIMARY KEY AUTOINCREMENT, group_id INTEGER, name TEXT NOT NULL,
    code TEXT, tax_number TEXT, phone TEXT, address TEXT, notes TEXT,
    is_active INTEGER NOT NULL DEFAULT 1, created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT, FOREIGN KEY (group_id) REFERENCES company_groups(id));
CREATE TABLE fiscal_years (id INTEGER PRIMARY KEY AUTOINCREMENT, company_id INTEGER NOT NULL,
    name TEXT NOT NULL, start_date TEXT NOT NULL, end_date TEXT NOT NULL,
    status TEXT NOT NULL DEFAULT 'OPEN', is_active INTEGER NOT NULL DEFAULT 1, closed_at TEXT,
    closed_by INTEGER, notes TEXT, created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT, FOREIGN KEY (company_id) REFERENCES companies(id));
CREATE TABLE users (id INTEGER PRIMARY KEY AUTOINCREMENT, username TEXT NOT NULL UNIQUE,
    password TEXT, full_name TEXT, role TEXT, is_active INTEGER NOT NULL DEFAULT 1,
    last_login TEXT, created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
    must_change_password INTEGER NOT NULL DEFAULT 0,
    user_type TEXT NOT NULL DEFAULT 'staff', customer_id INTEGER, updated_at TEXT,
    local_uuid TEXT, server_id TEXT, sync_status TEXT NOT NULL DEFAULT 'pending',
    sync_error TEXT);
CREATE TABLE permissions (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,
    description TEXT, module TEXT);
CREATE TABLE user_permissions (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL,
    permission_id INTEGER NOT NULL);

CREATE TABLE IF NOT EXISTS app_config (key TEXT PRIMARY KEY, value TEXT);
CREATE TABLE IF NOT EXISTS roles (id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL,
    name TEXT NOT NULL, is_system INTEGER NOT NULL DEFAULT 1,
    is_wexa_only INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP, updated_at TEXT);
CREATE UNIQUE INDEX IF NOT EXISTS ux_roles_code ON roles(code);
CREATE TABLE IF NOT EXISTS role_permissions (id INTEGER PRIMARY KEY AUTOINCREMENT,
    role_id INTEGER NOT NULL, permission_id INTEGER NOT NULL,
    created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY(role_id) REFERENCES roles(id) ON DELETE CASCADE,
    FOREIGN KEY(permission_id) REFERENCES permissions(id) ON DELETE CASCADE);
CREATE UNIQUE INDEX IF NOT EXISTS ux_role_permissions ON role_permissions(role_id, permission_id);
CREATE TABLE IF NOT EXISTS user_roles (id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL, role_id INTEGER NOT NULL, company_id INTEGER,
    is_primary INTEGER NOT NULL DEFAULT 1, created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY(user_id) REFERENCES users(id) ON DELETE CASCADE,
    FOREIGN KEY(role_id) REFERENCES roles(id) ON DELETE CASCADE);
CREATE UNIQUE INDEX IF NOT EXISTS ux_user_roles_scope ON user_roles(user_id, role_id, company_id);
CREATE TABLE IF NOT EXISTS user_permission_overrides (id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL, permission_id INTEGER NOT NULL,
    effect TEXT NOT NULL CHECK(effect IN ('allow','deny')),
    created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP, updated_at TEXT,
    FOREIGN KEY(user_id) REFERENCES users(id) ON DELETE CASCADE,
    FOREIGN KEY(permission_id) REFERENCES permissions(id) ON DELETE CASCADE);
CREATE UNIQUE INDEX IF NOT EXISTS ux_user_permission_overrides
    ON user_permission_overrides(user_id, permission_id);

CREATE TRIGGER trg_users_sync_dirty AFTER UPDATE ON users FOR EACH ROW
WHEN COALESCE(NEW.sync_status,'pending') = COALESCE(OLD.sync_status,'pending')
 AND COALESCE(OLD.sync_status,'pending') IN ('synced','error')
BEGIN
  UPDATE users SET sync_status='pending', sync_error=NULL, updated_at=CURRENT_TIMESTAMP
  WHERE id=NEW.id;
END;

CREATE TABLE touched (table_name TEXT, row_id INTEGER);
CREATE TRIGGER log_users AFTER UPDATE ON users
BEGIN INSERT INTO touched VALUES ('users', NEW.id); END;
CREATE TRIGGER log_company_groups AFTER UPDATE ON company_groups
BEGIN INSERT INTO touched VALUES ('company_groups', NEW.id); END;
CREATE TRIGGER log_companies AFTER UPDATE ON companies
BEGIN INSERT INTO touched VALUES ('companies', NEW.id); END;
)sql";

// GoogleTest builds a new object for each test, so folders, binding and tables start fresh and no
// test sees rows of another. The binding service is the exception: it is a singleton that SetUp
// binds anew.
class RuntimeRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The binding must exist before the first start(), which takes the identity from the
        // service and not from this member; the member only serves comparisons.
        binding = folders.bindTenant(QStringLiteral("shifa-01"), test::TenantStart::Fresh);
        connection = std::make_shared<Connection>(QDir(folders.root()).filePath("fixture.db"));
        // SQLite enforces foreign keys per connection and only when asked. Without this the ON
        // DELETE CASCADE clauses do nothing, and deleting a permission would leave its role grants
        // behind.
        connection->run(QStringLiteral("PRAGMA foreign_keys = ON"), {}, false);
        db().execute(QString::fromUtf8(kFixture));
    }

    // Each call wraps the same shared connection in a new handle, so every helper works on one
    // database and sees earlier changes at once.
    DatabaseHandle db() const { return DatabaseHandle(connection); }
    // The runtime rows and access seeds of a start, for the bound identity or,
    // without a binding, for none.
    void start() const {
        // Stays default-constructed when nothing is bound, which is how the fallback values are
        // reached.
        RuntimeIdentity identity;
        if (InstallationBindingService::instance().identity()) {
            identity = tenantStartupInputs().identity;
        }
        ensureRuntimeRows(db(), identity, ApiConfigService::builtInBaseUrl());
        // Comes second because the access rows build on the runtime rows: a user's primary role
        // row names company 1.
        seedAccessRows(db());
    }

    QString text(const QString& sql, const QVariantList& args = {}) const {
        return toText(db().scalar(sql, args));
    }
    qint64 number(const QString& sql, const QVariantList& args = {}) const {
        return toInt(db().scalar(sql, args));
    }
    // Returns the first column only, in the order the query gives. Comparisons with a list of
    // several values therefore need an ORDER BY.
    QStringList column(const QString& sql, const QVariantList& args = {}) const {
        QStringList values;
        for (const Row& row : db().rawQuery(sql, args)) {
            values.append(toText(row.valueAt(0)));
        }
        return values;
    }
    QString config(const QString& key) const {
        return text("SELECT value FROM app_config WHERE key = ?", {key});
    }
    // Ids are looked up afresh by name because a permission that was deleted and seeded again gets
    // a new one: AUTOINCREMENT does not reuse ids.
    qint64 permissionId(const QString& name) const {
        return number("SELECT id FROM permissions WHERE name = ?", {name});
    }
    qint64 roleId(const QString& code) const {
        return number("SELECT id FROM roles WHERE code = ?", {code});
    }
    // The role is a QVariant so that a test can store NULL as well as text. The result serves as
    // the new user's id.
    qint64 addUser(const QString& username, const QVariant& role) const {
        return db().rawInsert("INSERT INTO users (username, role) VALUES (?, ?)", {username, role});
    }

    // Declared before the connection and so destroyed after it: the database file is let go before
    // its folder object goes away.
    test::TestFolders folders;
    PharmacyTenantBinding binding;
    std::shared_ptr<Connection> connection;
};

TEST_F(RuntimeRowsTest, FreshTenantGetsContextRowsAndIdentityFromTheBinding) {
    start();
    const Row settings = db().rawQuery("SELECT * FROM app_settings").value(0);
    EXPECT_EQ(toInt(settings.value("id")), 1);
    EXPECT_EQ(toText(settings.value("language")), "ar");
    EXPECT_EQ(toText(settings.value("theme")), "dark");
    EXPECT_EQ(toInt(settings.value("current_group_id")), 1);
    EXPECT_EQ(toInt(settings.value("current_company_id")), 1);
    EXPECT_EQ(toInt(settings.value("current_fiscal_year_id")), 1);

    // Group and company are both named and coded after the tenant, so one loop checks them. A
    // table name cannot be a bound parameter, hence the concatenation.
    for (const QString table : {"company_groups", "companies"}) {
        SCOPED_TRACE(table.toStdString());
        const Rows rows = db().rawQuery("SELECT id, name, code, notes, is_active FROM " + table);
        // Fatal, because the lines below index the first row.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(toInt(rows[0].value("id")), 1);
        EXPECT_EQ(toText(rows[0].value("name")), binding.tenantName);
        EXPECT_EQ(toText(rows[0].value("code")), "shifa-01");
        EXPECT_FALSE(toText(rows[0].value("notes")).isEmpty());
        EXPECT_EQ(toInt(rows[0].value("is_active")), 1);
    }
    EXPECT_EQ(number("SELECT group_id FROM companies WHERE id = 1"), 1);

    // The first fiscal year is the current calendar year: in 2025 it is named 2025 and runs from
    // 2025-01-01 to 2025-12-31.
    const QString year = QString::number(QDate::currentDate().year());
    const Row fiscal = db().rawQuery("SELECT * FROM fiscal_years").value(0);
    EXPECT_EQ(toInt(fiscal.value("id")), 1);
    EXPECT_EQ(toInt(fiscal.value("company_id")), 1);
    EXPECT_EQ(toText(fiscal.value("name")), year);
    EXPECT_EQ(toText(fiscal.value("start_date")), year + "-01-01");
    EXPECT_EQ(toText(fiscal.value("end_date")), year + "-12-31");
    EXPECT_EQ(toText(fiscal.value("status")), "OPEN");
    EXPECT_EQ(toInt(fiscal.value("is_active")), 1);

    EXPECT_EQ(config("api_base_url"), ApiConfigService::builtInBaseUrl());
    EXPECT_TRUE(config("api_base_url").endsWith("/api/v1/pharmacy"));
    // With a binding the device id is the installation id; the generated POS- form belongs to the
    // start without an identity.
    EXPECT_EQ(config("device_uuid"), InstallationBindingService::instance().installationId());
    EXPECT_EQ(config("device_uuid").size(), 64);
    EXPECT_EQ(config("tenant_id"), "shifa-01");
    // A bound tenant's schema carries the tenant's own id, whereas an unbound start writes
    // "public".
    EXPECT_EQ(config("tenant_schema"), "shifa-01");
}

TEST_F(RuntimeRowsTest, SeedsTheCatalogueInOrderAndEachRoleWithExactlyItsSet) {
    start();
    const Rows permissions =
        db().rawQuery("SELECT name, description, module FROM permissions ORDER BY id");
    const auto& catalogue = PermissionCatalog::permissions();
    // The count is spelled out so that a change to the catalogue is noticed. It recurs in the
    // restore test and in the start-up test below, and all three must change together.
    ASSERT_EQ(permissions.size(), 64);
    for (int i = 0; i < catalogue.size(); ++i) {
        // Rows are read by ascending id and compared by position, so the seeding has to insert in
        // catalogue order.
        EXPECT_EQ(toText(permissions[i].value("name")), catalogue[i].name);
        EXPECT_EQ(toText(permissions[i].value("description")), catalogue[i].description);
        EXPECT_EQ(toText(permissions[i].value("module")), catalogue[i].module);
    }

    // The same number is repeated in the start-up test at the end.
    ASSERT_EQ(number("SELECT COUNT(*) FROM roles"), 7);
    for (const auto& role : PermissionCatalog::roles()) {
        SCOPED_TRACE(role.code.toStdString());
        const Row stored = db().rawQuery("SELECT * FROM roles WHERE code = ?", {role.code})[0];
        EXPECT_EQ(toText(stored.value("name")), role.name);
        EXPECT_EQ(toInt(stored.value("is_system")), 1);
        EXPECT_EQ(toInt(stored.value("is_wexa_only")), role.wexaOnly ? 1 : 0);
        // Ordering by the grant's id compares the sequence as well as the members, so a missing,
        // extra or reordered grant fails.
        EXPECT_EQ(column("SELECT p.name FROM role_permissions rp "
                         "JOIN permissions p ON p.id = rp.permission_id "
                         "WHERE rp.role_id = ? ORDER BY rp.id",
                         {stored.value("id")}),
                  role.permissions);
    }
}

TEST_F(RuntimeRowsTest, NextStartRestoresInstallationNamesAndRolesButKeepsUserChoices) {
    start();
    // Company and group belong to the installation: name, notes and code come back from the
    // binding at the next start.
    db().execute("UPDATE companies SET name = 'renamed', notes = 'x' WHERE id = 1");
    db().execute("UPDATE company_groups SET code = 'other' WHERE id = 1");
    // Fiscal year, language, chosen company and permission descriptions belong to the user once
    // seeded, so the next start must leave these edits alone.
    db().execute("UPDATE fiscal_years SET start_date = '2020-04-01', status = 'CLOSED'");
    db().execute("UPDATE app_settings SET language = 'en', current_company_id = 3");
    db().execute("UPDATE permissions SET description = 'mine' WHERE name = 'sales.view'");
    // Role names and the is_wexa_only flag belong to the catalogue and are restored, unlike the
    // permission description above.
    db().execute("UPDATE roles SET name = 'renamed', is_wexa_only = 1 WHERE code = 'cashier'");
    db().execute("INSERT OR REPLACE INTO app_config (key, value) VALUES ('api_base_url', 'x')");
    // A permission the cashier no longer grants, with a user's own override of it.
    const qint64 userId = addUser("sara", "cashier");
    const qint64 usersManage = permissionId("users.manage");
    db().execute("INSERT INTO role_permissions (role_id, permission_id) VALUES (?, ?)",
                 {roleId("cashier"), usersManage});
    db().execute(
        "INSERT INTO user_permission_overrides (user_id, permission_id, effect) "
        "VALUES (?, ?, 'allow')",
        {userId, usersManage});
    // A permission removed with its grants, and one grant of another.
    db().execute("DELETE FROM permissions WHERE name = 'sync.view'");
    // Takes away the grant but keeps the permission, so the repair of a single grant is tested
    // apart from that of a deleted permission.
    db().execute("DELETE FROM role_permissions WHERE role_id = ? AND permission_id = ?",
                 {roleId("cashier"), permissionId("customers.create")});

    start();
    EXPECT_EQ(text("SELECT name FROM companies WHERE id = 1"), binding.tenantName);
    EXPECT_NE(text("SELECT notes FROM companies WHERE id = 1"), "x");
    EXPECT_EQ(text("SELECT code FROM company_groups WHERE id = 1"), "shifa-01");
    // SQL || joins two columns into one text, so a single comparison covers both: '2020-04-01' and
    // 'CLOSED' give 2020-04-01CLOSED. The checks below use the same trick, with numbers turned
    // into text.
    EXPECT_EQ(text("SELECT start_date || status FROM fiscal_years"), "2020-04-01CLOSED");
    EXPECT_EQ(text("SELECT language || current_company_id FROM app_settings"), "en3");
    EXPECT_EQ(text("SELECT description FROM permissions WHERE name = 'sales.view'"), "mine");
    // Back to the full count: sync.view was inserted again and nothing was doubled.
    EXPECT_EQ(number("SELECT COUNT(*) FROM permissions"), 64);
    EXPECT_EQ(text("SELECT name || is_wexa_only FROM roles WHERE code = 'cashier'"),
              PermissionCatalog::roleLabel("cashier") + "0");
    EXPECT_EQ(config("api_base_url"), ApiConfigService::builtInBaseUrl());
    EXPECT_EQ(number("SELECT COUNT(*) FROM role_permissions WHERE role_id = ? AND "
                     "permission_id = ?",
                     {roleId("cashier"), usersManage}),
              0);
    // The cashier starts with 10 grants. Adding users.manage makes 11, and losing sync.view by
    // cascade and customers.create by hand leaves 9; the start drops users.manage and restores the
    // other two, which gives 10 again.
    EXPECT_EQ(
        number("SELECT COUNT(*) FROM role_permissions WHERE role_id = ?", {roleId("cashier")}), 10);
    // sync.view returns under a new id, so its grant has to be rebuilt against that id;
    // customers.create kept its id and lacked only the grant.
    for (const char* granted : {"sync.view", "customers.create"}) {
        EXPECT_EQ(number("SELECT COUNT(*) FROM role_permissions WHERE role_id = ? AND "
                         "permission_id = ?",
                         {roleId("cashier"), permissionId(granted)}),
                  1)
            << granted;
    }
    // The user's own override outlives the removal of the role's grant. Deleting and reinserting
    // the permission itself would have cascaded to it.
    EXPECT_EQ(number("SELECT COUNT(*) FROM user_permission_overrides"), 1);
}

TEST_F(RuntimeRowsTest, LegacyRoleNamesAreNormalisedWithOnePrimaryRoleRow) {
    // Pairs each stored role with the code expected after a start. Spaces and letter case are
    // ignored, so " Admin " becomes client_admin; NULL and the unknown "owner" both fall back to
    // cashier; a customer is normalised but gets no role row.
    const struct {
        const char* username;
        QVariant stored;
        const char* code;
        bool hasRoleRow;
    } users[] = {
        {"admin", QStringLiteral(" Admin "), "client_admin", true},
        {"seller", QStringLiteral("sales"), "pharmacist", true},
        {"keeper", QStringLiteral("INVENTORY"), "inventory_clerk", true},
        {"nobody", QVariant(), "cashier", true},
        {"owner", QStringLiteral("owner"), "cashier", true},
        {"portal", QStringLiteral("Customer"), "customer", false},
    };
    for (const auto& user : users) {
        addUser(user.username, user.stored);
    }
    start();
    // A primary row left from the user's former role, and a secondary one that stays.
    const qint64 sellerId = number("SELECT id FROM users WHERE username = 'seller'");
    // The seller has a single role row at this point, so no is_primary filter is needed. It now
    // says manager while users.role says pharmacist, and the next start must side with users.role.
    db().execute("UPDATE user_roles SET role_id = ? WHERE user_id = ?",
                 {roleId("manager"), sellerId});
    // Differs from the primary row in role, company and is_primary, so correcting the primary row
    // must not sweep it away.
    db().execute(
        "INSERT INTO user_roles (user_id, role_id, company_id, is_primary) VALUES (?, ?, 2, 0)",
        {sellerId, roleId("accountant")});
    start();

    for (const auto& user : users) {
        SCOPED_TRACE(user.username);
        const qint64 id = number("SELECT id FROM users WHERE username = ?", {user.username});
        EXPECT_EQ(text("SELECT role FROM users WHERE id = ?", {id}), user.code);
        const Rows primary = db().rawQuery(
            "SELECT role_id, company_id FROM user_roles WHERE user_id = ? AND is_primary = 1",
            {id});
        // Portal customers are recognised by users.role alone.
        if (!user.hasRoleRow) {
            EXPECT_TRUE(primary.isEmpty());
            continue;
        }
        // Exactly one, because the unique index covers user, role and company together: it would
        // accept a second primary row with another role, so the start itself has to replace the
        // old one.
        ASSERT_EQ(primary.size(), 1);
        EXPECT_EQ(toInt(primary[0].value("role_id")), roleId(user.code));
        // The primary role is tied to company 1, the one seeded by the runtime rows.
        EXPECT_EQ(toInt(primary[0].value("company_id")), 1);
    }
    EXPECT_EQ(
        number("SELECT COUNT(*) FROM user_roles WHERE user_id = ? AND is_primary = 0", {sellerId}),
        1);
}

TEST_F(RuntimeRowsTest, LegacyGrantsAreCopiedOnceAndOrphansLeftBehind) {
    start();  // permissions seeded, so the grants can name them
    // The start above has already recorded the migration as done, with nothing to copy. Removing
    // the record makes the next start run it again.
    db().execute("DELETE FROM app_config WHERE key = 'authorization_v2_migrated'");
    const qint64 sara = addUser("sara", "cashier");
    const qint64 salesCreate = permissionId("sales.create");
    const qint64 reportsView = permissionId("reports.view");
    // Two grants that can be copied and two orphans, one on each side. The old table declares no
    // foreign keys, so the orphans can be inserted even with enforcement on.
    const QVariantList grants[] = {
        {sara, salesCreate},
        {sara, reportsView},
        {999, salesCreate},  // user gone
        {sara, 9999},        // permission gone
    };
    for (const auto& grant : grants) {
        db().execute("INSERT INTO user_permissions (user_id, permission_id) VALUES (?, ?)", grant);
    }
    // An explicit deny that exists before the migration; the old grant of the same permission must
    // not turn it into an allow.
    db().execute(
        "INSERT INTO user_permission_overrides (user_id, permission_id, effect) "
        "VALUES (?, ?, 'deny')",
        {sara, reportsView});

    start();
    // Each value is a permission id followed by its effect. The expected order holds because
    // sales.create is seeded before reports.view and so has the lower id.
    EXPECT_EQ(column("SELECT permission_id || effect FROM user_permission_overrides "
                     "WHERE user_id = ? ORDER BY permission_id",
                     {sara}),
              (QStringList{QString::number(salesCreate) + "allow",
                           QString::number(reportsView) + "deny"}));
    // Counts over all users, so it also shows that neither the missing user nor the missing
    // permission produced an override.
    EXPECT_EQ(number("SELECT COUNT(*) FROM user_permission_overrides"), 2);
    // The record holds the time of the migration down to six fractional digits, in the form
    // 2025-03-05T08:09:10.123456.
    const QRegularExpression stamp("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{6}$");
    EXPECT_TRUE(stamp.match(config("authorization_v2_migrated")).hasMatch());

    // Done once: a later grant is not copied until the record is removed.
    const qint64 salesView = permissionId("sales.view");
    db().execute("INSERT INTO user_permissions (user_id, permission_id) VALUES (?, ?)",
                 {sara, salesView});
    start();
    EXPECT_EQ(number("SELECT COUNT(*) FROM user_permission_overrides"), 2);
    db().execute("DELETE FROM app_config WHERE key = 'authorization_v2_migrated'");
    start();
    // The two earlier overrides plus sales.view. The old grants are still in their table and are
    // read again, but pairs that already have an override add nothing.
    EXPECT_EQ(number("SELECT COUNT(*) FROM user_permission_overrides"), 3);
    EXPECT_EQ(
        text("SELECT effect FROM user_permission_overrides WHERE permission_id = ?", {salesView}),
        "allow");
}

TEST_F(RuntimeRowsTest, SecondStartLeavesSyncedRowsAlone) {
    addUser("admin", "admin");
    addUser("sara", "cashier");
    start();
    // Changing the status itself does not set off the trigger, which needs the old and new status
    // to be equal, so the rows really end up synced.
    db().execute("UPDATE users SET sync_status = 'synced'");
    // The update above was logged too, so the log is emptied last, right before the start under
    // test.
    db().execute("DELETE FROM touched");

    start();
    // The log trigger fires even for an UPDATE that writes the same values, so an empty log means
    // the start compared before writing.
    EXPECT_EQ(column("SELECT table_name || row_id FROM touched"), QStringList{});
    EXPECT_EQ(column("SELECT DISTINCT sync_status FROM users"), QStringList{"synced"});

    // A role that does change is written back, and the change trigger marks the row.
    db().execute("UPDATE users SET role = 'sales', sync_status = 'synced' WHERE username = 'sara'");
    start();
    EXPECT_EQ(text("SELECT role || sync_status FROM users WHERE username = 'sara'"),
              "pharmacistpending");
    // Only the user whose role differs is written; the admin's role was already normalised by the
    // first start.
    EXPECT_EQ(text("SELECT sync_status FROM users WHERE username = 'admin'"), "synced");
}

TEST_F(RuntimeRowsTest, WithoutAnIdentityTheFallbacksNameTheRows) {
    test::TestFolders unbound;  // points the binding service at empty folders
    InstallationBindingService::instance().init();
    // Guards the premise: SetUp had bound a tenant in this process-wide service, and with an
    // identity left over start() would take the bound path.
    ASSERT_FALSE(InstallationBindingService::instance().identity().has_value());

    // Still uses the connection opened in SetUp; only the identity has gone.
    start();
    // The fallback name is not fixed here. It must merely be non-blank and the same for company
    // and group.
    const QString name = text("SELECT name FROM companies WHERE id = 1");
    EXPECT_FALSE(name.trimmed().isEmpty());
    EXPECT_EQ(text("SELECT name FROM company_groups WHERE id = 1"), name);
    const QString tenant = config("tenant_id");
    EXPECT_FALSE(tenant.isEmpty());
    EXPECT_EQ(text("SELECT code FROM companies WHERE id = 1"), tenant);
    EXPECT_EQ(config("tenant_schema"), "public");
    // Without an installation id the device gets POS- followed by the current time in
    // milliseconds, which has 13 digits today.
    const QRegularExpression fallbackId("^POS-(\\d{13,})$");
    const auto match = fallbackId.match(config("device_uuid"));
    ASSERT_TRUE(match.hasMatch()) << config("device_uuid").toStdString();
    // Allows one minute between the seeding and this check. A double holds a 13-digit whole number
    // exactly, so the conversion costs no precision.
    EXPECT_NEAR(match.captured(1).toDouble(),
                static_cast<double>(QDateTime::currentMSecsSinceEpoch()), 60'000.0);
}

TEST_F(RuntimeRowsTest, DuplicatePermissionNamesInTheTemplateStopTheStart) {
    // The permissions table has no unique rule on the name, so both rows are accepted here and it
    // is the start that has to refuse them.
    db().execute(
        "INSERT INTO permissions (name, description, module) VALUES "
        "('sales.view', 'a', 'sales'), ('sales.view', 'b', 'sales')");
    EXPECT_THROW(start(), DbError);
}

// The same rows through the real start-up: the shipped template, the schema
// upgrade with its change triggers, then the runtime rows.
TEST(RuntimeRowsAtStartUp, ReopeningNormalisesRolesOnceAndLeavesSyncedUsersSynced) {
    test::TestFolders folders;
    const PharmacyTenantBinding binding =
        folders.bindTenant(QStringLiteral("noor"), test::TenantStart::Fresh);
    // One shared instance serves the whole process, so a new start is simulated by closing it and
    // opening the tenant again.
    auto& database = AppDatabase::instance();
    openTenantDatabase();
    EXPECT_EQ(toText(database.db().scalar("SELECT name FROM companies WHERE id = 1")),
              binding.tenantName);
    EXPECT_EQ(toInt(database.db().scalar("SELECT COUNT(*) FROM permissions")), 64);
    EXPECT_EQ(toInt(database.db().scalar("SELECT COUNT(*) FROM roles")), 7);
    // Added after the first start, so the old role name is still there for the next opening to
    // normalise.
    database.rawInsert("INSERT INTO users (username, role) VALUES ('sara', 'sales')");

    database.close();
    openTenantDatabase();
    // Set only after the second opening has turned sales into pharmacist. The third opening then
    // finds nothing to change, and a needless write to the row would set it back to pending.
    database.rawUpdate("UPDATE users SET sync_status = 'synced'");
    database.close();
    openTenantDatabase();
    const Row sara = database.rawQuery("SELECT role, sync_status FROM users").value(0);
    EXPECT_EQ(toText(sara.value("role")), "pharmacist");
    EXPECT_EQ(toText(sara.value("sync_status")), "synced");
}

}  // namespace
}  // namespace wexa
