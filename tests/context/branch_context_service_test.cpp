/*
 * Covers how a start prepares the database for a tenant with several branches and how stock is
 * then kept per branch. The fixture saves a binding with three branches, opens the tenant's
 * database and runs initializeLocalSchema(), which copies the binding into tables and sees to
 * indexes and triggers. From there movements inserted by SQL reach branch_item_stocks through
 * triggers, and a switch or a refresh writes the current branch's sum to items.quantity. Binding,
 * database, session and branch services are singletons, so a test that changes the binding must
 * load it again before restart().
 */
#include "context/branch_context_service.h"
#include "access/access_texts.h"
#include "context/context_texts.h"
#include "context/tenant_database.h"
#include "db/connection.h"
#include "fixtures/access_fixture.h"
#include "support/errors.h"
#include "support/values.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

// Three branches: the active home branch, a second active one and an inactive one.
PharmacyTenantBinding threeBranches() {
    PharmacyTenantBinding binding = test::sampleBinding();
    // The last two flags of a branch are main and active. The home branch stays in the list
    // because a binding whose list lacks it is not usable.
    binding.allowedBranches = {binding.homeBranch,
                               {"branch-2", "north", "فرع الشمال", false, true},
                               {"branch-3", "south", "فرع الجنوب", false, false}};
    return binding;
}

class BranchContext : public test::AccessFixture {
protected:
    void SetUp() override {
        // The prepared tenant's database, bound with more branches.
        folders.bindTenant();
        auto& binding = InstallationBindingService::instance();
        // bindTenant() has already loaded a binding with one branch. The folders are set again and
        // the new binding is saved before init(), so that init() reads the three branches from the
        // file.
        binding.useFolders({folders.appSupport(), folders.documents()});
        binding._saveBinding(threeBranches());
        binding.init();
        openTenantDatabase();
        AuthService::instance().clearSession();
        branches().initializeLocalSchema();
    }
    BranchContextService& branches() { return BranchContextService::instance(); }
    QVariant scalar(const QString& sql, const QVariantList& args = {}) {
        return database().db().scalar(sql, args);
    }
    QString config(const QString& key) {
        return toText(scalar("SELECT value FROM app_config WHERE key = ?", {key}));
    }
    // Closes and reopens the same database file and runs the start step again, as a new run of the
    // application would. Rows changed by SQL beforehand are what that start finds.
    void restart() {
        AppDatabase::instance().close();
        openTenantDatabase();
        branches().initializeLocalSchema();
    }
    qint64 addItem(double quantity = 0) {
        return database().db().insert("items", Row{{"name", "صنف"}, {"quantity", quantity}});
    }
    // Type, quantity, store and branch are QVariants so that NULL can be passed. The default
    // branch is NULL, which the insert trigger turns into the current branch.
    void move(qint64 item, const QVariant& type, const QVariant& quantity,
              const QVariant& store = 1, const QVariant& branch = {}) {
        database().db().insert("inventory_movements", Row{{"item_id", item},
                                                          {"movement_type", type},
                                                          {"quantity", quantity},
                                                          {"store_id", store},
                                                          {"branch_id", branch}});
    }
    // Gives -999 when there is no row, so a missing row and a stock of 0 stay apart.
    double stock(qint64 item, const QString& branch, qint64 store = 1) {
        return toDouble(scalar("SELECT quantity FROM branch_item_stocks WHERE item_id = ? AND "
                               "branch_id = ? AND store_id = ?",
                               {item, branch, store}),
                        -999);
    }
};

TEST_F(BranchContext, StartPreparesTheBranchTablesAndMirrorsTheBinding) {
    branches().initializeLocalSchema();  // a second start, its checks left out
    EXPECT_EQ(toInt(scalar("SELECT COUNT(*) FROM wexa_local_branches")), 3);
    EXPECT_EQ(toInt(scalar("SELECT is_active FROM wexa_local_branches WHERE server_id = "
                           "'branch-3'")),
              0);
    EXPECT_EQ(config("allowed_branch_ids"), R"(["branch-1","branch-2","branch-3"])");
    EXPECT_EQ(config("home_branch_id"), "branch-1");
    EXPECT_EQ(config("tenant_id"), "demo");
    EXPECT_EQ(config("tenant_name"), "صيدلية الاختبار");
    EXPECT_EQ(branches().currentBranchId(), "branch-1");

    for (const QString& table : BranchContextService::branchScopedTables()) {
        SCOPED_TRACE(table.toStdString());
        if (!database().db().tableExists(table)) {
            continue;
        }
        EXPECT_TRUE(BranchContextService::_columnExists(database().db(), table, "branch_id"));
        EXPECT_FALSE(scalar("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?",
                            {"ix_" + table + "_branch_id"})
                         .isNull());
        EXPECT_FALSE(scalar("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = ?",
                            {"trg_" + table + "_branch_default"})
                         .isNull());
    }
}

// The schema checks are left out while the schema is as their last run left
// it, and run again after any change of the schema or of the step itself.
TEST_F(BranchContext, SchemaChecksRunAgainAfterASchemaOrVersionChange) {
    restart();
    EXPECT_FALSE(branches().schemaChecksRun());
    // The rows and settings are written all the same: a stale blank branch
    // still gets the home branch.
    database().db().execute(
        "UPDATE app_config SET value = 'branch-2' WHERE key = "
        "'current_branch_id'");
    const qint64 store = database().db().insert("stores", Row{{"name", "مخزن"}});
    // Blanked by an UPDATE because the insert trigger would have replaced a blank given at insert.
    // The stored current branch is branch-2 here, so branch-1 as the result has to come from the
    // home branch.
    database().db().execute("UPDATE stores SET branch_id = ' ' WHERE id = ?", {store});
    restart();
    EXPECT_FALSE(branches().schemaChecksRun());
    EXPECT_EQ(toText(scalar("SELECT branch_id FROM stores WHERE id = ?", {store})), "branch-1");

    const struct {
        const char* change;
        const char* sql;
    } changes[] = {
        {"an index dropped by hand", "DROP INDEX ix_sales_invoices_branch_id"},
        {"a trigger dropped by hand", "DROP TRIGGER trg_payments_branch_default"},
        {"another version of the application",
         "UPDATE app_config SET value = 'older:1' WHERE key = 'branch_schema_mark'"},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        database().db().execute(change.sql);
        // This start has to notice the change and repair it. Index and trigger are both looked up
        // after each change, not just the one that was dropped.
        restart();
        EXPECT_TRUE(branches().schemaChecksRun());
        EXPECT_FALSE(
            scalar("SELECT 1 FROM sqlite_master WHERE name = 'ix_sales_invoices_branch_id'")
                .isNull());
        EXPECT_FALSE(
            scalar("SELECT 1 FROM sqlite_master WHERE name = 'trg_payments_branch_default'")
                .isNull());
        // The repair can change the schema itself, so the mark has to match the repaired state;
        // with an earlier one, this start would run the checks once more.
        restart();
        EXPECT_FALSE(branches().schemaChecksRun());
    }
}

TEST_F(BranchContext, NewRowsWithoutABranchGetTheCurrentOneAndStaleBlanksTheHomeBranch) {
    signInAsAdmin();
    // A current branch other than the home branch lets the test tell which of the two filled a
    // row.
    branches().setCurrentBranch("branch-2", AuthService::instance().currentUser()->id);
    const QVariant givens[] = {QVariant(), QString(""), QString("   "), QString("branch-1")};
    for (const QVariant& given : givens) {
        const qint64 id =
            database().db().insert("stores", Row{{"name", "مخزن"}, {"branch_id", given}});
        EXPECT_EQ(toText(scalar("SELECT branch_id FROM stores WHERE id = ?", {id})),
                  given.toString() == "branch-1" ? "branch-1" : "branch-2");
    }

    // A row left blank while the trigger was missing is given the home
    // branch at the next start, not the current one.
    database().db().execute("DROP TRIGGER trg_vouchers_branch_default");
    // Without the trigger the two blanks stay in the row until restart() puts the trigger back and
    // fills it.
    const qint64 stale = database().db().insert("vouchers", Row{{"branch_id", "  "}});
    restart();
    EXPECT_EQ(branches().currentBranchId(), "branch-2");
    EXPECT_EQ(toText(scalar("SELECT branch_id FROM vouchers WHERE id = ?", {stale})), "branch-1");
}

TEST_F(BranchContext, AStoredBranchTheBindingNoLongerAllowsFallsBackToHome) {
    // branch-3 is in the binding but inactive and branch-9 is not in it at all; being listed is
    // not enough to stay current.
    for (const char* stored : {"branch-3", "branch-9", ""}) {
        SCOPED_TRACE(stored);
        database().db().execute(
            "INSERT OR REPLACE INTO app_config (key, value) VALUES ('current_branch_id', ?)",
            {QString(stored)});
        restart();
        EXPECT_EQ(config("current_branch_id"), "branch-1");
    }
}

TEST_F(BranchContext, StockMovementsAccumulatePerBranchItemAndStore) {
    const qint64 item = addItem();
    struct Case {
        const char* name;
        QVariant type, quantity, store;
        // Running totals for branch-1. Store 1 goes 0 + |-10| = 10, 10 - 4 = 6, 6 - |-1| = 5, 5 +
        // 2.5 = 7.5, 7.5 - 3 = 4.5, then 4.5 + 1 = 5.5 and 5.5 - 0.5 = 5 from the movements with
        // store NULL and 0. The sign comes from the type, except for ADJUST. -999 means that store
        // 2 has no row yet.
        double expectedStore1, expectedStore2;
    };
    // Each case adds one movement; the figures are the running totals.
    const Case cases[] = {
        {"IN adds the absolute quantity", "IN", -10.0, 1, 10, -999},
        {"lower-case sale_out takes it away", "sale_out", 4.0, 1, 6, -999},
        {"TRANSFER_OUT with a negative quantity still takes", "TRANSFER_OUT", -1.0, 1, 5, -999},
        {"PURCHASE_IN", "PURCHASE_IN", 2.5, 1, 7.5, -999},
        {"ADJUST keeps its own sign", "ADJUST", -3.0, 1, 4.5, -999},
        {"store NULL books store 1", "SALES_RETURN_IN", 1.0, QVariant(), 5.5, -999},
        {"store 0 books store 1", "PURCHASE_RETURN_OUT", 0.5, 0, 5, -999},
        {"another store has its own row", "IN", 8.0, 2, 5, 8},
        {"NULL type and quantity change nothing", QVariant(), QVariant(), 2, 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        move(item, c.type, c.quantity, c.store);
        EXPECT_DOUBLE_EQ(stock(item, "branch-1", 1), c.expectedStore1);
        EXPECT_DOUBLE_EQ(stock(item, "branch-1", 2), c.expectedStore2);
    }
    move(item, "IN", 3.0, 1, "branch-2");
    EXPECT_DOUBLE_EQ(stock(item, "branch-2", 1), 3);
    // Rows are kept by branch, item and store: branch-1 with stores 1 and 2, and branch-2 with
    // store 1. NULL and 0 made no rows of their own.
    EXPECT_EQ(toInt(scalar("SELECT COUNT(*) FROM branch_item_stocks")), 3);
}

TEST_F(BranchContext, LegacyStockIsCarriedIntoTheHomeBranchOnce) {
    // Empties the table so that the next start finds stock figures in items alone and carries them
    // over.
    database().db().execute("DELETE FROM branch_item_stocks");
    const qint64 stocked = addItem(12);
    // Near enough to zero to count as no stock, so this item gets no row, while the negative
    // figure below is carried as it stands.
    const qint64 tiny = addItem(0.00000001);
    const qint64 negative = addItem(-2);
    // A store of 0 is carried to store 1, which is where stock() looks by default.
    database().db().execute("UPDATE items SET store_id = 0 WHERE id = ?", {negative});
    restart();
    EXPECT_DOUBLE_EQ(stock(stocked, "branch-1"), 12);
    EXPECT_DOUBLE_EQ(stock(negative, "branch-1"), -2);
    EXPECT_DOUBLE_EQ(stock(tiny, "branch-1"), -999);

    addItem(5);  // a later item with a figure is not copied again
    restart();
    EXPECT_EQ(toInt(scalar("SELECT COUNT(*) FROM branch_item_stocks")), 2);
}

TEST_F(BranchContext, ASwitchRefreshesTheCacheAndLeavesUnchangedSyncedItemsSynced) {
    const qint64 moved = addItem();
    const qint64 idle = addItem();
    move(moved, "IN", 7.0);
    move(moved, "IN", 2.0, 1, "branch-2");
    // After this start items.quantity has to be the 7 of branch-1, not the 9 of both branches.
    restart();
    EXPECT_DOUBLE_EQ(toDouble(scalar("SELECT quantity FROM items WHERE id = ?", {moved})), 7);
    database().db().execute("UPDATE items SET sync_status = 'synced'");

    const AppUser admin = signInAsAdmin();
    // The id is trimmed before it is looked up. The cache of the moved item goes from 7 to 2,
    // which marks it pending; the idle item is 0 in both branches, is not written and so stays
    // synced.
    branches().setCurrentBranch(" branch-2 ", admin.id);
    EXPECT_EQ(branches().currentBranchId(), "branch-2");
    EXPECT_DOUBLE_EQ(toDouble(scalar("SELECT quantity FROM items WHERE id = ?", {moved})), 2);
    EXPECT_EQ(toText(scalar("SELECT sync_status FROM items WHERE id = ?", {moved})), "pending");
    EXPECT_EQ(toText(scalar("SELECT sync_status FROM items WHERE id = ?", {idle})), "synced");

    // Only the pending row: an update that leaves a synced row's status as
    // it was marks that row pending.
    database().db().execute("UPDATE items SET sync_status = 'synced' WHERE id = ?", {moved});
    restart();  // a start on the same branch writes no item
    EXPECT_EQ(toInt(scalar("SELECT COUNT(*) FROM items WHERE sync_status <> 'synced'")), 0);
}

TEST_F(BranchContext, AStartWithAnUnchangedBindingCommitsNothing) {
    restart();
    // data_version moves whenever another connection commits.
    Connection observer(AppDatabase::instance().databasePath(), Connection::Mode::ReadOnly);
    // Asked through the observer, which stays open over restart(); the number is only comparable
    // within one connection.
    const auto version = [&] {
        return toInt(observer.run("PRAGMA data_version", {}, true).rows[0].valueAt(0));
    };
    const qint64 settled = version();
    restart();
    EXPECT_EQ(version(), settled);

    // A branch renamed in the binding is mirrored at the next start.
    PharmacyTenantBinding renamed = threeBranches();
    renamed.allowedBranches[1].name = "فرع الشمال الجديد";
    auto& binding = InstallationBindingService::instance();
    binding._saveBinding(renamed);
    binding.useFolders({folders.appSupport(), folders.documents()});
    binding.init();
    restart();
    EXPECT_NE(version(), settled);
    EXPECT_EQ(toText(scalar("SELECT name FROM wexa_local_branches WHERE server_id = 'branch-2'")),
              "فرع الشمال الجديد");
    EXPECT_EQ(toInt(scalar("SELECT COUNT(*) FROM wexa_local_branches")), 3);
}

// The file may stay the same when a row is written with its own values, so
// the writer's change count is what shows a row rewritten: its update triggers
// (sync status, updated_at) would have fired.
TEST_F(BranchContext, ARepeatedStartRewritesNoRow) {
    const qint64 item = addItem();
    move(item, "IN", 3.0);
    restart();
    const auto changesSoFar = [&] {
        qint64 changes = 0;
        // total_changes() counts for one connection since it was opened, rows written by triggers
        // included, so it has to be asked on the connection that writes.
        database().db().transaction(
            [&](Transaction& tx) { changes = toInt(tx.scalar("SELECT total_changes()")); });
        return changes;
    };
    const qint64 settled = changesSoFar();
    // Called directly, since restart() would open a new connection and its count would begin at 0
    // again.
    branches().initializeLocalSchema();
    EXPECT_EQ(changesSoFar(), settled);
    EXPECT_DOUBLE_EQ(toDouble(scalar("SELECT quantity FROM items WHERE id = ?", {item})), 3);
}

TEST_F(BranchContext, TheCacheIsEachItemsStockInTheCurrentBranchOverAllStores) {
    struct Case {
        const char* name;
        QVariant cached;
        // Movements into (branch, store); an empty branch is the current one.
        QList<std::tuple<QVariant, double, qint64>> moves;
        // Sum over all stores of the current branch: 4 + 1.5 = 5.5 in the first case. Stock held
        // only in branch-2 gives 0, so the cached 3 has to be overwritten rather than left.
        double expected;
    };
    const Case cases[] = {
        {"two stores of the branch add up", 0.0, {{{}, 4.0, 1}, {{}, 1.5, 2}}, 5.5},
        {"only another branch's stock counts as none", 3.0, {{"branch-2", 6.0, 1}}, 0},
        {"no stock row at all is 0", 9.0, {}, 0},
        {"an empty cache is filled", QVariant(), {{{}, 2.0, 1}}, 2},
    };
    QList<qint64> items;
    for (const Case& c : cases) {
        const qint64 item = addItem();
        for (const auto& [branch, quantity, store] : c.moves) {
            move(item, "IN", quantity, store, branch);
        }
        // What the movements' triggers left aside, the cache as it was.
        database().db().execute("UPDATE items SET quantity = ? WHERE id = ?", {c.cached, item});
        items.append(item);
    }
    branches().refreshCurrentItemQuantities();
    for (qsizetype i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QVariant quantity = scalar("SELECT quantity FROM items WHERE id = ?", {items[i]});
        // NULL is ruled out on its own, so that an unfilled cache is not taken for a quantity of
        // 0.
        ASSERT_FALSE(quantity.isNull());
        EXPECT_DOUBLE_EQ(toDouble(quantity), cases[i].expected);
    }
}

TEST_F(BranchContext, UsersGetTheirScopedRoleOrHomeBranches) {
    const qint64 manager = addUser("boss", "manager");
    const qint64 cashier = addUser("till", "cashier");
    const qint64 scopedToInactive = addUser("s1", "manager");
    const qint64 scopedToNorth = addUser("s2", "cashier");
    const auto db = database().db();
    // The user scoped to the north gets a branch id with blanks around it, which is trimmed, and
    // an id of blanks, which is passed over.
    for (const auto& [user, branch] :
         {std::pair{scopedToInactive, "branch-3"}, std::pair{scopedToInactive, "branch-9"},
          std::pair{scopedToNorth, " branch-2 "}, std::pair{scopedToNorth, "  "}}) {
        db.execute("INSERT INTO user_branch_scopes (user_id, branch_id) VALUES (?, ?)",
                   {user, QString(branch)});
    }
    struct Case {
        const char* name;
        qint64 user;
        QStringList expected;
    };
    // Scopes take the place of the role: the manager scoped to branch-3 and branch-9 gets nothing,
    // not the active branches a manager without scopes sees.
    const Case cases[] = {
        {"manager without scopes", manager, {"branch-1", "branch-2"}},
        {"cashier without scopes", cashier, {"branch-1"}},
        {"scoped to inactive and unknown branches", scopedToInactive, {}},
        {"scoped to the second branch", scopedToNorth, {"branch-2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // branchesForUser() answers only for the signed-in user, so each user signs in first.
        signIn(c.user);
        QStringList ids;
        for (const PharmacyBranchBinding& branch : branches().branchesForUser(c.user)) {
            ids.append(branch.id);
        }
        EXPECT_EQ(ids, c.expected);
    }

    signIn(cashier);
    // A branch outside the user's own is a StateError, a blank id an ArgumentError, and neither
    // changes the current branch.
    EXPECT_THROW(branches().setCurrentBranch("branch-2", cashier), StateError);
    EXPECT_THROW(branches().setCurrentBranch("   ", cashier), ArgumentError);
    EXPECT_EQ(branches().currentBranchId(), "branch-1");
}

TEST_F(BranchContext, OnlyTheSignedInUserAsksForItsBranches) {
    const qint64 manager = addUser("boss", "manager");
    const qint64 other = addUser("other", "manager");
    // Passes only when the call throws a UserError with this very message; an error of another
    // type leaves the helper and fails the test.
    const auto refused = [&](const std::function<void()>& call, const QString& message) {
        try {
            call();
            ADD_FAILURE() << "accepted";
        } catch (const UserError& error) {
            EXPECT_EQ(error.message(), message);
        }
    };
    refused([&] { branches().branchesForUser(manager); }, access_text::kSignInRequired);
    signIn(manager);
    refused([&] { branches().branchesForUser(other); }, access_text::kActorMismatch);
    refused([&] { branches().setCurrentBranch("branch-2", other); }, access_text::kActorMismatch);
    EXPECT_EQ(branches().currentBranchId(), "branch-1");
    branches().setCurrentBranch("branch-2", manager);
    EXPECT_EQ(branches().currentBranchId(), "branch-2");
}

TEST_F(BranchContext, TheTransactionReaderNeverWritesAndTheGetterStoresTheHome) {
    database().db().execute("DELETE FROM app_config WHERE key = 'current_branch_id'");
    database().db().transaction([&](Transaction& tx) {
        // With the key gone the reader answers with the home branch but stores nothing; the getter
        // further down gives the same answer and writes it.
        EXPECT_EQ(BranchContextService::currentBranchIdTx(tx), "branch-1");
    });
    EXPECT_TRUE(config("current_branch_id").isEmpty());
    EXPECT_EQ(branches().currentBranchId(), "branch-1");
    EXPECT_EQ(config("current_branch_id"), "branch-1");
}

TEST_F(BranchContext, WithoutBindingOrDatabaseNothingStarts) {
    AppDatabase::instance().close();
    EXPECT_THROW(branches().initializeLocalSchema(), StateError);
    InstallationBindingService::instance().useFolders(
        {folders.appSupport() + "/none", folders.documents() + "/none"});
    // Now the binding is missing as well, and the message is the one about provisioning.
    try {
        branches().initializeLocalSchema();
        ADD_FAILURE() << "started";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), context_text::kBranchesBeforeProvisioning);
    }
}

TEST_F(BranchContext, AnItemWithBranchStockIsArchivedInsteadOfDeleted) {
    const qint64 item = addItem();
    move(item, "IN", 1.0);
    // Removes the movements so that the branch stock is what is left to keep the item from being
    // deleted.
    database().db().execute("DELETE FROM inventory_movements");
    database().db().execute("DELETE FROM items WHERE id = ?", {item});
    EXPECT_EQ(toInt(scalar("SELECT is_active FROM items WHERE id = ?", {item})), 0);
}

}  // namespace
}  // namespace wexa
