/*
 * Checks that the business API address stays fixed to the built-in one and that the device id
 * follows the installation's id. The tests write app_config directly, behind the service's back,
 * then call the service and read the table again, so they see what it stored as well as what it
 * returned. Reading the address repairs a wrong value, while saving one needs a signed-in user
 * with the right permission and refuses any other address.
 */
#include "context/api_config_service.h"
#include "access/access_texts.h"
#include "context/installation_binding_service.h"
#include "fixtures/access_fixture.h"
#include "fixtures/expect_failure.h"
#include "support/errors.h"
#include "support/values.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

const QString kBuiltIn = "http://127.0.0.1:8080/api/v1/pharmacy";

class ApiConfig : public test::AccessFixture {
protected:
    QString stored(const QString& key) {
        return toText(database().db().scalar("SELECT value FROM app_config WHERE key = ?", {key}));
    }
    // Shorthand for the address key. It takes a QVariant so that a null value can be stored too.
    void store(const QVariant& value) { store("api_base_url", value); }
    void store(const QString& key, const QVariant& value) {
        database().rawInsert("INSERT OR REPLACE INTO app_config (key, value) VALUES (?, ?)",
                             {key, value});
    }
    // Built with a trailing slash on purpose: the tests expect the address without it, so the
    // service has to normalize its own default as well.
    ApiConfigService service{kBuiltIn + "/"};
};

TEST_F(ApiConfig, ReadingRewritesAnyOtherStoredAddress) {
    const QVariant storedValues[] = {kBuiltIn + "/", kBuiltIn + "//",
                                     "https://elsewhere.example/api/v1/pharmacy", QVariant(), ""};
    for (const QVariant& value : storedValues) {
        SCOPED_TRACE(toText(value).toStdString());
        store(value);
        EXPECT_EQ(service.apiBaseUrl(), kBuiltIn);
        EXPECT_EQ(stored("api_base_url"), kBuiltIn);
    }
    // A missing row is a different case from a null or empty value, and reading has to create it
    // again.
    database().rawDelete("DELETE FROM app_config WHERE key = 'api_base_url'");
    EXPECT_EQ(service.apiBaseUrl(), kBuiltIn);
    EXPECT_EQ(stored("api_base_url"), kBuiltIn);
}

TEST_F(ApiConfig, SavingAcceptsOnlyTheBuiltInAddress) {
    // The address itself is valid here, so these two refusals come from the access check alone.
    EXPECT_THROW(service.setApiBaseUrl(kBuiltIn), UserError);  // nobody signed in
    signIn(addUser("clerk", "inventory_clerk"));
    EXPECT_THROW(service.setApiBaseUrl(kBuiltIn), UserError);  // no settings.edit

    signInAsAdmin();
    store("old");
    // Outer spaces and the closing slash are removed before the comparison, so this counts as the
    // built-in address and is stored in its clean form.
    service.setApiBaseUrl("  " + kBuiltIn + "/ ");
    EXPECT_EQ(stored("api_base_url"), kBuiltIn);

    // The upper-case variant shows that the comparison is case-sensitive.
    for (const QString& refused :
         {kBuiltIn.toUpper(), QString("https://evil.example/api/v1/pharmacy"), QString("")}) {
        SCOPED_TRACE(refused.toStdString());
        // Reset in each round, so finding it afterwards proves that the refused save wrote
        // nothing.
        store("kept");
        EXPECT_TRUE(
            test::failsWith<StateError>([&] { service.setApiBaseUrl(refused); },
                                        "Production Business API is locked to WEXA Central API."));
        EXPECT_EQ(stored("api_base_url"), "kept");
    }
}

TEST_F(ApiConfig, DeviceUuidIsTheInstallationIdRecordedOnce) {
    // Every write of the key is counted, whichever connection makes it.
    database().db().execute(
        "CREATE TABLE config_writes (key TEXT);"
        "CREATE TRIGGER count_config_writes AFTER INSERT ON app_config "
        "BEGIN INSERT INTO config_writes VALUES (NEW.key); END;");
    const auto writes = [&] {
        return toInt(
            database().db().scalar("SELECT COUNT(*) FROM config_writes WHERE key = 'device_uuid'"));
    };
    const QString id = InstallationBindingService::instance().installationId();
    EXPECT_EQ(service.deviceUuid(), id);
    EXPECT_EQ(writes(), 0);  // the start-up recorded it already

    store("device_uuid", "an older id");
    // The store() above fired the trigger too, so the count is emptied before the service is
    // asked. The first read then corrects the old id with one write, and the second finds it right
    // and writes nothing.
    database().rawDelete("DELETE FROM config_writes");
    EXPECT_EQ(service.deviceUuid(), id);
    EXPECT_EQ(service.deviceUuid(), id);
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(
        toInt(database().db().scalar("SELECT COUNT(*) FROM app_config WHERE key = 'device_uuid'")),
        1);
    EXPECT_EQ(stored("device_uuid"), id);
}

TEST(ApiConfigBuild, BuiltInAddressEndsInTheApiPath) {
    EXPECT_TRUE(ApiConfigService::builtInBaseUrl().endsWith("/api/v1/pharmacy"));
    // Spaces go first and then every trailing slash, not just one: "a/b///" becomes "a/b", with
    // the inner slash kept.
    EXPECT_EQ(ApiConfigService::normalize("  a/b/// "), "a/b");
}

}  // namespace
}  // namespace wexa
