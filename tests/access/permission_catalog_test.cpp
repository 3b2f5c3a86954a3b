/*
 * Fixes the contents and order of the permission catalogue, the permission set of each role, the
 * way stored role names are normalised, and the answers AppUser gives about a user. The catalogue
 * tests build the larger expected sets by removing names from the full list, so a change to the
 * catalogue carries through to them. The AppUser tests work on users built by hand with their own
 * permission lists, which separates what a role or user type grants by itself from what the list
 * grants.
 */
#include "access/permission_catalog.h"
#include "access/app_user.h"

#include <QSet>

#include <gtest/gtest.h>

namespace wexa {
namespace {

QStringList catalogueNames() {
    QStringList names;
    for (const auto& permission : PermissionCatalog::permissions()) {
        names.append(permission.name);
    }
    return names;
}

// Returns a reference into the list that roles() hands out, so it relies on that list outliving
// the call. An unknown code throws, which makes a mistyped role fail the test instead of comparing
// against an empty set.
const WexaRoleDef& role(const QString& code) {
    for (const auto& candidate : PermissionCatalog::roles()) {
        if (candidate.code == code) {
            return candidate;
        }
    }
    throw std::logic_error("no such role");
}

TEST(PermissionCatalog, HoldsSixtyFourUniquePermissionsInSeedingOrder) {
    const QStringList names = catalogueNames();
    // The fixed positions below reach index 63, so a list of the wrong length has to end the test
    // here. The set in the next check drops duplicates, so its size is 64 only if no name occurs
    // twice.
    ASSERT_EQ(names.size(), 64);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 64);
    EXPECT_EQ(names.first(), "dashboard.view");
    EXPECT_EQ(names.at(5), "sales.discount_override");
    EXPECT_EQ(names.at(49), "accounting.post");
    EXPECT_EQ(names.at(62), "companies.view");
    EXPECT_EQ(names.last(), "wexa.companies.manage");
    for (const auto& permission : PermissionCatalog::permissions()) {
        SCOPED_TRACE(permission.name.toStdString());
        EXPECT_EQ(permission.name, permission.name.toLower());
        EXPECT_FALSE(permission.description.isEmpty());
        // Names starting with "customer." stay out of the catalogue, yet hasPermission() still
        // answers for them, as the check of "customer.invoices" further down shows.
        EXPECT_FALSE(permission.name.startsWith("customer."));
        // The module is the text before the first dot, so "sales.discount_override" belongs to
        // "sales". Three prefixes share one module: "accounting.post" is filed under "accounts",
        // as are the names starting with "bank_accounts" and "accounts".
        const QString prefix = permission.name.section('.', 0, 0);
        const bool filedUnderAccounts =
            prefix == "accounting" || prefix == "bank_accounts" || prefix == "accounts";
        EXPECT_EQ(permission.module, filedUnderAccounts ? QString("accounts") : prefix);
    }
    EXPECT_FALSE(names.contains("partners.delete"));
}

TEST(PermissionCatalog, ClientPermissionsLeaveOutOnlyTheVendorOnes) {
    // Removing names keeps the order of the rest, so the comparison checks order as well as
    // content: 64 names less the two vendor ones leave 62.
    QStringList expected = catalogueNames();
    expected.removeAll("companies.view");
    expected.removeAll("wexa.companies.manage");
    EXPECT_EQ(PermissionCatalog::allClientPermissions(), expected);
    EXPECT_EQ(expected.size(), 62);
}

TEST(PermissionCatalog, SevenRolesInOrderWithTheirSets) {
    QStringList codes;
    for (const auto& definition : PermissionCatalog::roles()) {
        codes.append(definition.code);
    }
    EXPECT_EQ(codes, (QStringList{"client_admin", "manager", "accountant", "pharmacist", "cashier",
                                  "inventory_clerk", "wexa_super_admin"}));

    // The manager gets the client set without "users.manage", 62 - 1 = 61 names in the same order.
    QStringList managerSet = PermissionCatalog::allClientPermissions();
    managerSet.removeAll("users.manage");
    EXPECT_EQ(role("client_admin").permissions, PermissionCatalog::allClientPermissions());
    EXPECT_EQ(role("manager").permissions, managerSet);
    EXPECT_EQ(role("manager").permissions.size(), 61);
    EXPECT_EQ(role("wexa_super_admin").permissions,
              (QStringList{"wexa.companies.manage", "companies.view"}));

    // These sets are fixed by size, first name and last name. The loop adds that no name repeats,
    // that each one exists in the catalogue and that none is vendor-only, so swapping one valid
    // middle name for another would not show up here.
    const struct {
        const char* code;
        int size;
        const char* first;
        const char* last;
    } fixed[] = {
        {"accountant", 27, "dashboard.view", "audit.view"},
        {"pharmacist", 20, "dashboard.view", "sync.transfer"},
        {"cashier", 10, "dashboard.view", "sync.view"},
        {"inventory_clerk", 17, "dashboard.view", "sync.transfer"},
    };
    const QStringList all = catalogueNames();
    for (const auto& row : fixed) {
        SCOPED_TRACE(row.code);
        const QStringList& set = role(row.code).permissions;
        EXPECT_EQ(set.size(), row.size);
        EXPECT_EQ(QSet<QString>(set.begin(), set.end()).size(), row.size);
        EXPECT_EQ(set.first(), row.first);
        EXPECT_EQ(set.last(), row.last);
        for (const QString& name : set) {
            EXPECT_TRUE(all.contains(name)) << name.toStdString();
            EXPECT_FALSE(PermissionCatalog::isVendorOnly(name)) << name.toStdString();
        }
    }
    for (const auto& definition : PermissionCatalog::roles()) {
        EXPECT_EQ(definition.wexaOnly, definition.code == "wexa_super_admin");
    }
}

// Names are trimmed and lower-cased before they are looked up. The older names "admin", "sales"
// and "inventory" map to current codes, and "customer" is kept although roles() does not list it.
// Whatever is left, including an empty name or "client admin" with a space, becomes "cashier".
TEST(PermissionCatalog, NormalizesStoredRoleNames) {
    const struct {
        const char* stored;
        const char* code;
    } cases[] = {
        {"  Admin ", "client_admin"},
        {"client_admin", "client_admin"},
        {"MANAGER", "manager"},
        {"accountant", "accountant"},
        {"sales", "pharmacist"},
        {" Pharmacist", "pharmacist"},
        {"cashier", "cashier"},
        {"inventory", "inventory_clerk"},
        {"Inventory_Clerk", "inventory_clerk"},
        {"wexa_super_admin", "wexa_super_admin"},
        {"CUSTOMER", "customer"},
        {"", "cashier"},
        {"owner", "cashier"},
        {"client admin", "cashier"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.stored);
        EXPECT_EQ(PermissionCatalog::normalizeRole(QString::fromUtf8(row.stored)), row.code);
    }
}

// Unlike normalizeRole(), roleLabel() neither trims nor changes case. A text that is not an exact
// code comes back unchanged, as "Manager" and " manager" do.
TEST(PermissionCatalog, LabelsOnlyExactRoleCodes) {
    const QString managerLabel = role("manager").name;
    EXPECT_FALSE(managerLabel.isEmpty());
    EXPECT_NE(managerLabel, "manager");
    EXPECT_EQ(PermissionCatalog::roleLabel("manager"), managerLabel);
    EXPECT_EQ(PermissionCatalog::roleLabel("Manager"), "Manager");
    EXPECT_EQ(PermissionCatalog::roleLabel(" manager"), " manager");
    EXPECT_EQ(PermissionCatalog::roleLabel("customer"), "customer");
    EXPECT_EQ(PermissionCatalog::roleLabel("wexa_super_admin"), "WEXA Super Admin");
}

// Leaves fullName unset, which the display name test needs in order to see the fallback to the
// user name.
AppUser user(const QString& username, const QString& roleCode, const QString& userType = "staff",
             const QStringList& permissions = {}) {
    AppUser result;
    result.id = 7;
    result.username = username;
    result.role = roleCode;
    result.userType = userType;
    result.permissions = permissions;
    return result;
}

// One row per kind of user: the predicates and a spread of permission checks.
TEST(AppUser, PredicatesAndPermissionsPerKindOfUser) {
    // " Sales.View " has blanks and capitals yet still grants "sales.view". "companies.view" is
    // listed too but is refused in the last row, because a list cannot give a vendor-only
    // permission to a user who is not a vendor.
    const QStringList cashierList = {" Sales.View ", "customers.view", "companies.view"};
    const struct {
        const char* label;
        AppUser who;
        bool superAdmin;
        bool clientAdmin;
        bool customer;
        bool salesView;
        bool usersManage;
        bool companiesView;
        bool wexaManage;
        bool customerPortal;
    } cases[] = {
        {"vendor by role, empty list", user("vendor", "wexa_super_admin"), true, false, false, true,
         true, true, true, true},
        {"vendor by user type", user("vendor", "cashier", " WEXA_SUPER_ADMIN "), true, false, false,
         true, true, true, true, true},
        {"client administrator", user("boss", "client_admin"), false, true, false, true, true,
         false, false, true},
        {"legacy administrator name", user(" ADMIN ", "cashier"), false, true, false, true, true,
         false, false, true},
        {"admin name with another role", user("admin", "accountant"), false, false, false, false,
         false, false, false, false},
        {"user name only starting with admin", user("admin2", "cashier"), false, false, false,
         false, false, false, false, false},
        {"customer by user type", user("c1", "client_admin", "customer"), false, true, true, false,
         false, false, false, true},
        {"customer by role", user("c2", "customer"), false, false, true, false, false, false, false,
         true},
        {"customer with blanks is not a customer", user("c3", "cashier", " customer "), false,
         false, false, false, false, false, false, false},
        {"plain user with a list", user("sara", "cashier", "staff", cashierList), false, false,
         false, true, false, false, false, false},
    };
    // The rows also fix which rule wins. A user of type "customer" with the role "client_admin"
    // counts as both, but gets only the portal permission. The vendor user type is matched trimmed
    // and in any case, while " customer " with blanks is not matched. The user name " ADMIN "
    // makes an administrator of a cashier, but "admin" with the role "accountant" does not.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.who.isWexaSuperAdmin(), row.superAdmin);
        EXPECT_EQ(row.who.isClientAdmin(), row.clientAdmin);
        EXPECT_EQ(row.who.isCustomer(), row.customer);
        EXPECT_EQ(row.who.hasPermission("sales.view"), row.salesView);
        EXPECT_EQ(row.who.hasPermission("users.manage"), row.usersManage);
        EXPECT_EQ(row.who.hasPermission(" Companies.View "), row.companiesView);
        EXPECT_EQ(row.who.hasPermission("wexa.companies.manage"), row.wexaManage);
        EXPECT_EQ(row.who.hasPermission("customer.invoices"), row.customerPortal);
        // A blank name is refused for everyone in the table, even the vendor, who is granted each
        // named permission above.
        EXPECT_FALSE(row.who.hasPermission("   "));
        EXPECT_FALSE(row.who.hasPermission(""));
    }
}

// Both the listed name and the requested one are normalised before comparing, and the whole name
// has to match: "sales" is not covered by "sales.view".
TEST(AppUser, ListedPermissionsMatchTrimmedAndInAnyCase) {
    const AppUser cashier = user("sara", "cashier", "staff", {"sales.view", " Customers.Create"});
    EXPECT_TRUE(cashier.hasPermission("  SALES.VIEW "));
    EXPECT_TRUE(cashier.hasPermission("customers.create"));
    EXPECT_FALSE(cashier.hasPermission("sales.create"));
    EXPECT_FALSE(cashier.hasPermission("sales"));
}

// A full name of blanks counts as missing, so the user name is shown until there is real text.
TEST(AppUser, DisplayNamePrefersAFullNameWithText) {
    AppUser who = user("sara", "cashier");
    EXPECT_EQ(who.displayName(), "sara");
    who.fullName = "   ";
    EXPECT_EQ(who.displayName(), "sara");
    who.fullName = "Sara Ali";
    EXPECT_EQ(who.displayName(), "Sara Ali");
}

}  // namespace
}  // namespace wexa
