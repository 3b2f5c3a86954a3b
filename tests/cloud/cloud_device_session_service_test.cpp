/*
 * Exercises the device session service against two settings: a bare tenant database, where only
 * clear() runs, and the cloud fixture, where an HTTP double issues tokens and a test clock decides
 * their age. The fixture tests ask for a token, change one thing such as time, user or address,
 * and ask again. The double's count of issued sessions then tells reuse from renewal, since a
 * reused token adds nothing to it.
 */
#include "cloud/cloud_device_session_service.h"
#include "access/auth_service.h"
#include "cloud/cloud_texts.h"
#include "cloud_fixture.h"
#include "fixtures/expect_failure.h"

#include <QTimeZone>

#include "context/tenant_database.h"
#include "db/app_database.h"
#include "fixtures/test_folders.h"
#include "support/errors.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

// Reads the table with plain SQL, so the check on clear() does not lean on the service it is
// testing.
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
    // Each session key gets a value first; without that, a clear() that deleted nothing would pass
    // as well.
    for (const QString& key : CloudDeviceSessionService::kSessionKeys) {
        db.rawInsert("INSERT OR REPLACE INTO app_config (key, value) VALUES (?, 'x')", {key});
    }
    // The control row: it fails the test if clear() empties the whole table.
    db.rawInsert("INSERT OR REPLACE INTO app_config (key, value) VALUES ('keep_me', 'y')");

    CloudDeviceSessionService::instance().clear();

    const QStringList keys = configKeys();
    for (const QString& key : CloudDeviceSessionService::kSessionKeys) {
        EXPECT_FALSE(keys.contains(key)) << key.toStdString();
    }
    EXPECT_TRUE(keys.contains("keep_me"));
}

// No database is opened here, so the StateError has to come out of clear() rather than be
// swallowed by it.
TEST(CloudDeviceSessionServiceTest, ClearOnAClosedDatabaseFailsAsTheDatabaseDoes) {
    test::TestFolders folders;
    EXPECT_THROW(CloudDeviceSessionService::instance().clear(), StateError);
}

}  // namespace
}  // namespace wexa

namespace wexa {
namespace {

class DeviceSessionTest : public test::CloudFixture {
protected:
    void SetUp() override {
        CloudFixture::SetUp();
        useClock();
    }
    // The environment's clock moved to `now`, everything else kept.
    void useClock() {
        CloudEnvironment environment = cloudEnvironment();
        // The lambda reads the member through this at each call, so a test moves time by assigning
        // now, without installing the environment again.
        environment.nowUtc = [this] { return now; };
        setCloudEnvironment(environment);
    }
    // Starts from fresh faults, so any set earlier are dropped. The expiry travels as ISO text in
    // UTC, for example 2026-05-01T11:00:00Z for one hour after the starting clock.
    void expireAt(const QDateTime& expiry) {
        test::DoubleFaults faults;
        faults.sessionExpiresAt = expiry.toString(Qt::ISODate);
        cloud->setFaults(faults);
    }
    CloudDeviceSessionService& sessions() { return CloudDeviceSessionService::instance(); }

    QDateTime now = QDateTime(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC);
};

TEST_F(DeviceSessionTest, ATokenIsReusedWithTenMinutesLeftAndRenewedWithinTwo) {
    expireAt(now.addSecs(3600));
    const QString token = sessions().ensureToken();
    EXPECT_EQ(sessions().authorizationHeaders(),
              HttpHeaders({{"authorization", "Bearer " + token.toUtf8()}}));
    // 3000 of the 3600 seconds have passed, so 600 remain and the token is kept. The next step
    // adds 500, which leaves 100 and forces a renewal.
    now = now.addSecs(3600 - 600);
    EXPECT_EQ(sessions().ensureToken(), token);
    EXPECT_EQ(cloud->sessionsIssued(), 1);
    now = now.addSecs(600 - 100);
    EXPECT_NE(sessions().ensureToken(), token);
    EXPECT_EQ(cloud->sessionsIssued(), 2);
}

TEST_F(DeviceSessionTest, ATokenWithoutExpiryLastsSixHours) {
    test::DoubleFaults faults;
    // An empty expiry makes the double leave expires_at out of its answer, so the service has to
    // fall back on its own lifetime.
    faults.sessionExpiresAt.clear();
    cloud->setFaults(faults);
    const QString token = sessions().ensureToken();
    // 21600 seconds are six hours. With 121 left the token still serves; 21 seconds later 100 are
    // left and it is replaced.
    now = now.addSecs(21600 - 121);
    EXPECT_EQ(sessions().ensureToken(), token);
    now = now.addSecs(21);
    EXPECT_NE(sessions().ensureToken(), token);
}

TEST_F(DeviceSessionTest, AnotherUserDeviceOrAddressRenewsAndNothingIsStored) {
    expireAt(now.addSecs(3600));
    sessions().ensureToken();
    // Never written to the database: a copied file carries no live token.
    EXPECT_TRUE(config("cloud_device_token").isEmpty());

    const qint64 other = insertRow(
        "users", Row{{"username", "second"}, {"password", "x"}, {"role", "client_admin"}});
    // The clock and the address stay as they were, so the second session can only come from the
    // change of user.
    AuthService::instance().hydratePermissions(
        AuthService::userFromRow(rowsOf("SELECT * FROM users WHERE id = ?", {other}).value(0)));
    sessions().ensureToken();
    EXPECT_EQ(cloud->sessionsIssued(), 2);

    test::CloudDouble second;
    CloudEnvironment environment = cloudEnvironment();
    const QString base = second.baseUrl();
    environment.baseUrl = [base] { return base; };
    setCloudEnvironment(environment);
    // The held token came from the first double, so a request reaching the second one proves that
    // the address counts too.
    sessions().ensureToken();
    EXPECT_EQ(second.sessionsIssued(), 1);
    environment.baseUrl = [this] { return cloud->baseUrl(); };
    setCloudEnvironment(environment);

    test::Installation another;
    sessions().ensureToken();
    EXPECT_EQ(cloud->sessionsIssued(), 3);
    const test::RecordedRequest last = cloud->requests().last();
    const Json body = parseJson(last.body);
    EXPECT_EQ(fromStd(body["device_uuid"].get<std::string>()), another.deviceUuid());
    EXPECT_EQ(fromStd(body["tenant_id"].get<std::string>()), "demo");
    // Asking for a session must not send an older token along; a missing header reads as an empty
    // byte array.
    EXPECT_EQ(last.headers.value("authorization"), QByteArray());
}

TEST_F(DeviceSessionTest, RefusalsAndBadAnswersGiveTheirMessages) {
    struct Case {
        const char* name;
        int status;
        QString errorBody;
        QByteArray rawBody;
        QString message;
    };
    // Status 0 means that no refusal is forced, so the raw body is sent with status 200. A token
    // of blanks only counts as no token.
    const Case cases[] = {
        {"refusal naming its cause",
         403,
         "device blocked",
         {},
         cloud_text::kSessionFailedPrefix + "device blocked"},
        {"refusal without a cause", 401, {}, {}, cloud_text::kSessionFailedPrefix + "HTTP 401"},
        {"answer that is no object", 0, {}, "[1,2]", cloud_text::kInvalidSessionResponse},
        {"answer without a token", 0, {}, R"({"access_token":"  "})", cloud_text::kNoAccessToken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::DoubleFaults faults;
        if (c.status != 0) {
            faults.status.insert("session", c.status);
        }
        faults.errorBody = c.errorBody;
        faults.sessionRawBody = c.rawBody;
        cloud->setFaults(faults);
        EXPECT_TRUE(test::failsWith<UserError>([&] { sessions().ensureToken(true); }, c.message));
    }
    // With nobody signed in, the call must fail with the sign-in message instead of a server
    // error.
    AuthService::instance().clearSession();
    EXPECT_TRUE(test::failsWith<UserError>([&] { sessions().ensureToken(); },
                                           cloud_text::kSessionSignInRequired));
}

TEST_F(DeviceSessionTest, ClearForgetsTheHeldTokenAndTheCursor) {
    expireAt(now.addSecs(3600));
    sessions().ensureToken();
    AppDatabase::instance().rawInsert(
        "INSERT OR REPLACE INTO app_config (key, value) VALUES ('cloud_sync_cursor', '42')");
    sessions().clear();
    EXPECT_TRUE(config("cloud_sync_cursor").isEmpty());
    // The clock has not moved and the token had an hour left, so a second session shows that
    // clear() dropped the token held in memory.
    sessions().ensureToken();
    EXPECT_EQ(cloud->sessionsIssued(), 2);
}

}  // namespace
}  // namespace wexa
