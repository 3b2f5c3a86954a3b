/*
 * Runs AuthorizationGuard::require over a table of callers, permissions and actor ids, and checks
 * either the id of the user it returns or the exact text of the UserError it throws. The accounts
 * are set up once, and each row then signs in afresh or clears the session, so no row inherits the
 * session of the one before. The rows fix the order of the checks: session first, then actor, then
 * permission.
 */
#include "access/authorization_guard.h"
#include "access/access_texts.h"
#include "fixtures/access_fixture.h"
#include "fixtures/expect_failure.h"
#include "support/errors.h"

#include <gtest/gtest.h>

#include <optional>

namespace wexa {
namespace {

using Guard = test::AccessFixture;

struct GuardCase {
    const char* name;
    const char* who;  // nobody, admin, vendor, cashier
    QString permission;
    std::optional<qint64> actor;  // 0 stands for "the signed-in user's own id"
    QString error;                // empty: allowed
};

TEST_F(Guard, ChecksSessionThenActorThenPermission) {
    const qint64 other = addUser("someone", "cashier");
    const GuardCase cases[] = {
        {"nobody signed in, even for no permission", "nobody", "", std::nullopt,
         access_text::kSignInRequired},
        {"admin acting for another user is refused before the permission", "admin",
         "no.such.permission", other, access_text::kActorMismatch},
        {"vendor may act for another user", "vendor", "users.manage", other, ""},
        {"actor of 0 or below is not compared", "admin", "users.manage", -5, ""},
        {"own id is accepted", "admin", "users.manage", 0, ""},
        {"vendor-only permission refused to the admin", "admin", "companies.view", std::nullopt,
         access_text::kNoPermission.arg("companies.view")},
        {"name checked trimmed and in lower case", "admin", " USERS.Manage ", std::nullopt, ""},
        {"message repeats the name as passed", "cashier", " Users.Manage", std::nullopt,
         access_text::kNoPermission.arg(" Users.Manage")},
    };
    const qint64 cashier = addUser("till", "cashier");
    const AppUser admin = signInAsAdmin();
    const AppUser vendor = signInAsVendor();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString who = c.who;
        std::optional<AppUser> user;
        if (who == "nobody") {
            auth().clearSession();
        } else {
            user = signIn(who == "admin" ? admin.id : who == "vendor" ? vendor.id : cashier);
        }
        std::optional<qint64> actor = c.actor;
        // Swaps in the real id here because the table is built before signInAsAdmin() returns one.
        // An empty optional never equals 0, so rows without an actor stay without one, and -5 is
        // passed on as it is.
        if (actor == 0 && user) {
            actor = user->id;
        }
        const auto require = [&] { return AuthorizationGuard::require(c.permission, actor); };
        if (c.error.isEmpty()) {
            // A row with an empty error has to sign somebody in, since user is dereferenced here.
            // The "nobody" row expects an error and never gets this far.
            EXPECT_EQ(require().id, user->id);
        } else {
            EXPECT_TRUE(test::failsWith<UserError>(require, c.error));
        }
    }
}

}  // namespace
}  // namespace wexa
