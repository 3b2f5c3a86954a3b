/*
 * Tests that table-driven reads and writes stay within the current company, fiscal year and
 * branch, that a refused write leaves nothing behind, and that document numbers are given out per
 * scope. The fixture binds a tenant with two branches, opens its database, seeds a second company
 * and a few customers, and signs in an administrator. Tests then work along two paths: through
 * repo(), where the guards, the posting hook and the outbox apply, and through raw SQL, which
 * prepares states and reads back what was stored. The current company and year sit in
 * app_settings, the branch in BranchContextService and the session in AuthService, so changing one
 * affects the later calls of the same test.
 */
#include "records/generic_repository.h"
#include "context/branch_context_service.h"
#include "context/tenant_database.h"
#include "fixtures/access_fixture.h"
#include "fixtures/expect_failure.h"
#include "fixtures/installed.h"
#include "fixtures/invariant_fixture.h"
#include "records/document_numbers.h"
#include "records/document_posting_hook.h"
#include "records/records_texts.h"
#include "records/table_registry.h"
#include "support/errors.h"
#include "support/support_texts.h"
#include "support/values.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <limits>

namespace wexa {
namespace {

// Records what it was handed, or refuses like a ledger that cannot post.
class RecordingHook : public DocumentPostingHook {
public:
    void postInsertedDocumentTx(Transaction& tx, const CompanyContext& context,
                                const QString& table, qint64 id, const Row& values) override {
        // The refusal comes before anything is recorded, so a refused document never shows up in
        // calls. The throw leaves through the insert that called the hook, which is how a test
        // makes a posting fail halfway through a write.
        if (refuse) {
            throw UserError("refused");
        }
        // One entry reads table:id:company:branch, for example "vouchers:12:1:branch-1". The
        // branch is taken from the row handed over and the company from the context, so the entry
        // shows whether the repository filled in the row before posting it.
        calls.append(table + ':' + QString::number(id) + ':' + QString::number(context.companyId) +
                     ':' + toText(values["branch_id"]));
        // Inside the insert's transaction the new row is visible.
        seenInside = !tx.rawQuery("SELECT 1 FROM " + table + " WHERE id = ?", {id}).isEmpty();
    }
    bool refuse = false;
    // Holds the answer for the latest accepted call; a later call overwrites it, and a refused one
    // leaves it as it was.
    bool seenInside = false;
    QStringList calls;
};

// Fixture for a two-company, two-branch tenant. Its helpers either change what is current
// (useCompany, switchBranch) or go straight to the tables (voucher, scalar), so a test can set up
// rows without passing the guards it is about to check.
class Repository : public test::AccessFixture {
protected:
    void SetUp() override {
        PharmacyTenantBinding binding = test::sampleBinding();
        binding.allowedBranches = {binding.homeBranch,
                                   {"branch-2", "north", "فرع الشمال", false, true}};
        // The prepared tenant's database, bound with a second branch.
        folders.bindTenant();
        // The binding with the second branch is saved before init and before the database is
        // opened. The inserts further down need that open database, so new seed rows belong after
        // openTenantDatabase.
        auto& service = InstallationBindingService::instance();
        service.useFolders({folders.appSupport(), folders.documents()});
        service._saveBinding(binding);
        service.init();
        openTenantDatabase();
        AuthService::instance().clearSession();
        BranchContextService::instance().initializeLocalSchema();

        const auto db = database().db();
        // Company 2 gets a fiscal year of its own, also with id 2, so a test can move to the pair
        // (2, 2) and back to (1, 1). Company 1 is not created here; it is already in the prepared
        // database.
        db.execute("INSERT INTO companies (id, group_id, name) VALUES (2, 1, 'شركة ب')");
        db.execute("INSERT INTO fiscal_years (id, company_id, name) VALUES (2, 2, '2031')");
        // One customer for each kind of visibility: the walk-in customer marked by its phone, a
        // shared one without a company, one of company 1 and one of company 2. The order matters,
        // because later tests address the shared customer as id 2.
        for (const auto& [name, phone, company] :
             {std::tuple{"زبون نقدي", "__WEXA_WALK_IN__", QVariant(1)},
              std::tuple{"مشترك", "0100", QVariant()}, std::tuple{"الأول", "0101", QVariant(1)},
              std::tuple{"الثاني", "0102", QVariant(2)}}) {
            db.insert("customers", Row{{"name", name}, {"phone", phone}, {"company_id", company}});
        }
        db.insert("stores", Row{{"name", "مخزن الشمال"}, {"branch_id", "branch-2"}});
        // Signing in comes last, after the session was cleared above. The user is kept because
        // tests sign in again by its id and switchBranch passes that id along.
        admin = signInAsAdmin();
    }

    GenericRepository& repo() { return GenericRepository::instance(); }
    const TableDefinition& def(const QString& table) { return TableRegistry::byName(table); }
    // Keeps the order of the rows, so comparing with a list of names checks the sorting as well as
    // the selection.
    QStringList names(const Rows& rows) {
        QStringList list;
        for (const Row& row : rows) {
            list.append(toText(row["name"]));
        }
        return list;
    }
    QVariant scalar(const QString& sql, const QVariantList& args = {}) {
        return database().db().scalar(sql, args);
    }
    qint64 outboxSize() { return toInt(scalar("SELECT COUNT(*) FROM sync_queue")); }
    // Writes the settings row directly instead of going through a service. The tests list again
    // right after it and expect other rows, so the repository has to take the current company from
    // the settings on each call and not hold on to an earlier one.
    void useCompany(qint64 company, qint64 year) {
        database().db().execute(
            "UPDATE app_settings SET current_company_id = ?, current_fiscal_year_id = ?",
            {company, year});
    }
    void switchBranch(const QString& branch) {
        BranchContextService::instance().setCurrentBranch(branch, admin.id);
    }
    // Inserts past the repository: no guard, no posting hook, no outbox entry and no check that
    // the number is free. The branch is not named, so the column's default applies; a test that
    // depends on the branch must set it itself. Passing QVariant() as the year stores NULL.
    qint64 voucher(const QString& type, qint64 number, const QString& date,
                   const QVariant& year = 1) {
        return database().db().insert("vouchers", Row{{"voucher_type", type},
                                                      {"voucher_number", number},
                                                      {"date", date},
                                                      {"company_id", 1},
                                                      {"fiscal_year_id", year},
                                                      {"is_posted", 0}});
    }

    AppUser admin;
};

TEST_F(Repository, ListsFollowCompanyYearAndBranchAndHideTheWalkInCustomer) {
    // Company 1 sees its own customer and the one without a company. The walk-in customer also
    // belongs to company 1 but is left out, and company 2's customer is out of scope.
    EXPECT_EQ(names(repo().list(def("customers"))), (QStringList{"الأول", "مشترك"}));
    // The two searches aim at the hidden row itself, first by a word of its name and then by a
    // piece of its phone marker. Both come back empty, so hiding it is a condition of the list and
    // a search cannot bring it back.
    EXPECT_TRUE(names(repo().list(def("customers"), {.search = "نقدي"})).isEmpty());
    EXPECT_TRUE(names(repo().list(def("customers"), {.search = "WALK"})).isEmpty());
    // Under company 2 the shared customer disappears: a NULL company counts as company 1 and not
    // as everybody's.
    useCompany(2, 2);
    EXPECT_EQ(names(repo().list(def("customers"))), (QStringList{"الثاني"}));
    useCompany(1, 1);

    EXPECT_EQ(names(repo().list(def("stores"))), (QStringList{"المخزن الرئيسي"}));
    switchBranch("branch-2");
    EXPECT_EQ(names(repo().list(def("stores"))), (QStringList{"مخزن الشمال"}));

    // Of these two vouchers one has no year and the other has year 2, while year 1 is current.
    voucher("RECEIPT", 1, "2026-01-01", QVariant());
    voucher("RECEIPT", 2, "2026-01-01", 2);
    EXPECT_EQ(repo().list(def("vouchers")).size(), 1);  // the NULL year counts as year 1
}

// A name typed or pasted with invisible direction characters is stored as
// it is seen, so the plain name finds it, and a search typed with them too.
TEST_F(Repository, NamesAreStoredWithoutDirectionControls) {
    // Two kinds of invisible characters behave differently below. The isolates and the
    // right-to-left mark vanish without a trace, while the line separator stands between two words
    // and has to become a space, or the words would run together.
    const QChar isolate(0x2067), popIsolate(0x2069), mark(0x200F), lineSeparator(0x2028);
    const qint64 id = repo().insert(
        def("customers"),
        {{"name", QString(isolate) + "سامي" + mark + " عادل" + popIsolate}, {"phone", "0100"}});
    EXPECT_EQ(toText(scalar("SELECT name FROM customers WHERE id = ?", {id})), "سامي عادل");
    EXPECT_EQ(names(repo().list(def("customers"), {.search = "سامي عادل"})),
              QStringList{"سامي عادل"});
    // The search text goes through the same cleaning as the stored name. Without that, a mark in
    // front of the word would be part of the pattern and match nothing.
    EXPECT_EQ(names(repo().list(def("customers"), {.search = QString(mark) + "سامي"})),
              QStringList{"سامي عادل"});
    // Update has to clean names just as insert does, otherwise a rename could bring the invisible
    // characters back.
    repo().update(def("customers"), id, {{"name", QString("سامي") + lineSeparator + "عادل"}});
    EXPECT_EQ(toText(scalar("SELECT name FROM customers WHERE id = ?", {id})), "سامي عادل");
}

TEST_F(Repository, SearchPagingAndOrder) {
    // The blanks around the term are trimmed, and the phone is searched as well as the name. "010"
    // occurs in 0100, 0101 and 0102, but the last belongs to company 2, so two rows remain.
    EXPECT_EQ(names(repo().list(def("customers"), {.search = " 010 "})).size(), 2);
    EXPECT_EQ(names(repo().list(def("customers"), {.orderBy = "name ASC, id desc"})),
              (QStringList{"الأول", "مشترك"}));
    // An offset of 1 skips the first name of the default order and a limit of 1 returns the
    // second, so paging runs over the already filtered rows.
    EXPECT_EQ(names(repo().list(def("customers"), {.limit = 1, .offset = 1})),
              (QStringList{"مشترك"}));
    // Only id columns: the search adds nothing.
    const TableDefinition idsOnly("user_permissions", "x", {"id", "user_id", "permission_id"}, {},
                                  {}, {}, {});
    database().db().execute("INSERT INTO user_permissions (user_id, permission_id) VALUES (1, 1)");
    // Compared with a count from the table and not with 1, because the prepared database may
    // already hold permissions. A search that has no column to look in must return all of these
    // rows, not none.
    EXPECT_EQ(repo().list(idsOnly, {.search = "zz"}).size(),
              toInt(scalar("SELECT COUNT(*) FROM user_permissions")));
    // An order clause cannot be bound as a parameter, so it is accepted only as known columns with
    // at most one direction each. SQL itself would accept "random()" and "1", the latter as a
    // column position; both are still refused because neither is a column name.
    for (const char* order : {"name; DROP TABLE customers", "random()", "name ASC DESC", "1"}) {
        SCOPED_TRACE(order);
        EXPECT_THROW(repo().list(def("customers"), {.orderBy = order}), UserError);
    }
}

TEST_F(Repository, NoGenericReadHandsOutPasswords) {
    for (const Row& row : repo().list(def("users"))) {
        EXPECT_FALSE(row.contains("password"));
        EXPECT_FALSE(row.contains("password_hash"));
        EXPECT_TRUE(row.contains("username"));
    }
    // Neither a piece of a stored hash nor the hashes' order points at a user.
    const QString hash = toText(scalar("SELECT password FROM users ORDER BY id LIMIT 1"));
    // mid(4, 8) needs at least twelve characters. With a shorter value the search term would
    // shrink or become empty, and an empty term would not test the hash at all.
    ASSERT_GE(hash.size(), 12);
    EXPECT_TRUE(repo().list(def("users"), {.search = hash.mid(4, 8)}).isEmpty());
    // The check covers each term of the list, so a password column in second place is found too,
    // and it ignores case. Sorting by such a column would reveal how the hashes compare even
    // though the column itself is never returned.
    for (const char* order : {"password", "username, password_hash DESC", "PASSWORD ASC"}) {
        SCOPED_TRACE(order);
        EXPECT_THROW(repo().list(def("users"), {.orderBy = order}), UserError);
    }
    // The range is wide enough to hold the users' dates, and the list must not be empty, since the
    // loop below would otherwise pass without looking at a single row.
    EXPECT_FALSE(repo().listByDateRange(def("users"), "2000-01-01", "2999-12-31").isEmpty());
    for (const Row& row : repo().listByDateRange(def("users"), "2000-01-01", "2999-12-31")) {
        EXPECT_FALSE(row.contains("password"));
    }
}

TEST_F(Repository, DateRangesTakeTheDayOfDatesAndDateTimes) {
    // Three ways of writing the same day and one voucher of the next day. Compared as plain text,
    // "2026-03-01T23:59:59.5" sorts after "2026-03-01", so an upper bound on the raw text would
    // lose the rows with a time; the range has to compare the day part.
    voucher("RECEIPT", 1, "2026-03-01");
    voucher("RECEIPT", 2, "2026-03-01T23:59:59.5");
    voucher("RECEIPT", 3, "2026-03-01 08:00:00");
    voucher("RECEIPT", 4, "2026-03-02");
    // voucher() stores is_posted as 0, so the one posted row is made here for the filter checked
    // below.
    database().db().execute("UPDATE vouchers SET is_posted = 1 WHERE voucher_number = 3");
    const Rows day = repo().listByDateRange(def("vouchers"), "2026-03-01", "2026-03-01");
    ASSERT_EQ(day.size(), 3);
    // Number 3 leads although its 08:00 is earlier than the 23:59 of number 2: within one day the
    // time does not decide the order.
    EXPECT_EQ(toInt(day[0]["voucher_number"]), 3);  // newest first
    // The fourth argument is the limit, with 0 for no limit, and the fifth selects by is_posted.
    // Three vouchers fall on the day and one of them is posted. The next line limits a range
    // holding four vouchers to two.
    EXPECT_EQ(repo().listByDateRange(def("vouchers"), "2026-03-01", "2026-03-01", 0, 1).size(), 1);
    EXPECT_EQ(repo().listByDateRange(def("vouchers"), "2026-03-01", "2026-03-02", 2).size(), 2);
}

// One forbidden call with the message it must produce. The call is stored and not run, so the loop
// can sign in and take its bearings first; the closures capture by reference and are valid only
// while the test's local variables exist.
struct Refusal {
    const char* name;
    std::function<void()> call;
    QString message;
};

TEST_F(Repository, EveryGuardRefusesBeforeAnyWrite) {
    const auto db = database().db();
    const qint64 northStore = toInt(scalar("SELECT id FROM stores WHERE branch_id = 'branch-2'"));
    // The voucher keeps is_posted = 0. What makes it posted is the journal entry below that refers
    // to it, and that entry's own is_posted is NULL, so the guard has to look at the journal and
    // treat a missing flag as posted.
    const qint64 posted = voucher("RECEIPT", 1, "2026-01-01");
    db.execute(
        "INSERT INTO journal_entries (reference_type, reference_id, is_posted) "
        "VALUES ('voucher', ?, NULL)",
        {posted});
    const qint64 used = db.insert("accounts", Row{{"name", "الصندوق"}, {"type", "asset"}});
    db.execute("INSERT INTO journal_lines (account_id, debit) VALUES (?, 5)", {used});
    // Four accounts, each tied down by one kind of link: a payment method, an item's revenue
    // account, a party and a child account. Keeping the links apart shows that each guard works
    // alone and reports its own message.
    QList<qint64> linked;
    for (int i = 0; i < 4; ++i) {
        linked.append(db.insert("accounts", Row{{"name", "مرتبط"}, {"type", "ASSET"}}));
    }
    db.execute("INSERT INTO payment_methods (name, account_id) VALUES ('نقدي', ?)", {linked[0]});
    db.execute("INSERT INTO items (name, revenue_account_id) VALUES ('صنف', ?)", {linked[1]});
    db.execute(
        "INSERT INTO entity_accounts (entity_type, entity_id, account_id) "
        "VALUES ('customer', 1, ?)",
        {linked[2]});
    db.execute("INSERT INTO accounts (name, parent_id) VALUES ('فرعي', ?)", {linked[3]});
    const qint64 cashier = addUser("till", "cashier");
    // Parties and an item that saved documents name.
    db.execute("INSERT INTO sales_invoices (invoice_number, customer_id) VALUES (90, 2)");
    const qint64 supplier = db.insert("suppliers", Row{{"name", "مورد"}, {"company_id", 1}});
    db.execute("INSERT INTO purchase_returns (supplier_id) VALUES (?)", {supplier});
    const qint64 employee = db.insert("employees", Row{{"name", "موظف"}, {"company_id", 1}});
    // The type is stored as " employee ", in lower case and with blanks around it. The guard must
    // still recognise it when it looks for vouchers that name the employee.
    db.execute(
        "INSERT INTO vouchers (voucher_type, entity_type, entity_id, total) "
        "VALUES ('PAYMENT', ' employee ', ?, 0)",
        {employee});
    const qint64 item = db.insert("items", Row{{"name", "دواء"}});
    db.execute("INSERT INTO sales_return_items (item_id, quantity) VALUES (?, 1)", {item});

    const QString noPermission = records_text::kNoPermissionPrefix + def("customers").title() + ')';
    // The cases run in this order against one database. Since each of them must be refused, none
    // changes what the next one finds, and a new case can be added anywhere as long as it writes
    // nothing.
    const Refusal refusals[] = {
        {"generated table",
         [&] {
             repo().insert(def("journal_entries"), {{"description", "x"}});
         },
         records_text::kGeneratedRecord},
        {"company table for a client administrator",
         [&] {
             repo().insert(def("companies"), {{"name", "x"}});
         },
         records_text::kInternalTablesVendorOnly},
        {"users table",
         [&] {
             repo().insert(def("users"), {{"username", "x"}});
         },
         records_text::kUsersTablesOwnService},
        {"users table update",
         [&] {
             repo().update(def("users"), admin.id, {{"role", "x"}});
         },
         records_text::kUsersTablesOwnService},
        {"a row of another branch",
         [&] {
             // The store belongs to branch-2 while branch-1 is current. It exists, so the answer
             // is that it is another branch's row, unlike the missing id 999 in the next case.
             repo().update(def("stores"), northStore, {{"name", "x"}});
         },
         records_text::kOtherBranchRow},
        {"an id that exists nowhere", [&] { repo().remove(def("stores"), 999); },
         records_text::kRecordNotFound},
        {"changing an id that exists nowhere",
         [&] {
             repo().update(def("customers"), 99999, {{"name", "x"}});
         },
         records_text::kRecordNotFound},
        {"a posted voucher",
         [&] {
             repo().update(def("vouchers"), posted, {{"total", 1}});
         },
         records_text::kPostedDocument},
        {"deleting a posted voucher", [&] { repo().remove(def("vouchers"), posted); },
         records_text::kPostedDocument},
        {"deleting an account with journal lines", [&] { repo().remove(def("accounts"), used); },
         records_text::kAccountUsedInJournal},
        {"changing the type of an account with journal lines",
         [&] {
             repo().update(def("accounts"), used, {{"type", "liability"}});
         },
         records_text::kAccountTypeUsedInJournal},
        {"an account of a payment method", [&] { repo().remove(def("accounts"), linked[0]); },
         records_text::kAccountUsedByPaymentMethod},
        {"an account of an item", [&] { repo().remove(def("accounts"), linked[1]); },
         records_text::kAccountUsedByItem},
        {"an account of a party", [&] { repo().remove(def("accounts"), linked[2]); },
         records_text::kAccountUsedByParty},
        {"an account with children", [&] { repo().remove(def("accounts"), linked[3]); },
         records_text::kAccountHasChildren},
        {"a customer an invoice names", [&] { repo().remove(def("customers"), 2); },
         records_text::kReferencedByDocuments},
        {"a supplier a purchase return names", [&] { repo().remove(def("suppliers"), supplier); },
         records_text::kReferencedByDocuments},
        {"an employee a voucher names", [&] { repo().remove(def("employees"), employee); },
         records_text::kReferencedByDocuments},
        {"an item a return line names", [&] { repo().remove(def("items"), item); },
         records_text::kReferencedByDocuments},
        // Prices, amounts and quantities are held to the bounds the
        // documents' writers keep, on insert and on update alike.
        {"a sale price of 1e308",
         [&] {
             repo().insert(def("items"), {{"name", "x"}, {"sale_price", 1e308}});
         },
         support_text::kPriceBeyondBound},
        {"a negative sale price",
         [&] {
             repo().insert(def("items"), {{"name", "x"}, {"sale_price", -1}});
         },
         support_text::kPriceNegative},
        {"a sale price a unit past the bound",
         [&] {
             // The price arrives as text, so the bound has to be checked on the number the text
             // stands for and not only on values that are already doubles.
             repo().insert(def("items"), {{"name", "x"}, {"sale_price", "1000000000001"}});
         },
         support_text::kPriceBeyondBound},
        {"an infinite purchase price on update",
         [&] {
             repo().update(def("items"), item,
                           {{"purchase_price", std::numeric_limits<double>::infinity()}});
         },
         support_text::kPriceBeyondBound},
        {"a negative sale price on update",
         [&] {
             repo().update(def("items"), item, {{"sale_price", "-1"}});
         },
         support_text::kPriceNegative},
        {"a price that is no number",
         [&] {
             // Text that cannot be read as a number gets the same message as a price that is too
             // large; there is no separate one for it.
             repo().update(def("items"), item, {{"sale_price", "abc"}});
         },
         support_text::kPriceBeyondBound},
        {"an infinite salary",
         [&] {
             repo().update(def("employees"), employee,
                           {{"salary", std::numeric_limits<double>::infinity()}});
         },
         support_text::kAmountBeyondBound},
        {"a barcode as a package quantity",
         [&] {
             repo().insert(def("sales_package_items"),
                           {{"package_id", 1}, {"item_id", item}, {"qty", 6221234567890.0}});
         },
         support_text::kQuantityBeyondBound},
        {"a blank item name",
         [&] {
             // Blanks do not count as a name. The price is valid here, so the name is the only
             // thing the refusal can be about.
             repo().insert(def("items"), {{"name", "   "}, {"sale_price", 1}});
         },
         support_text::kNameRequired},
        {"an item renamed to blanks",
         [&] {
             repo().update(def("items"), item, {{"name", " "}});
         },
         support_text::kNameRequired},
        // A new row is the current company's; the row given cannot say otherwise.
        {"an item given to another company",
         [&] {
             repo().insert(def("items"), {{"name", "x"}, {"company_id", 2}});
         },
         records_text::kOtherCompanyOrYear},
        {"an item moved to another company",
         [&] {
             repo().update(def("items"), item, {{"company_id", 2}});
         },
         records_text::kOtherCompanyOrYear},
        {"a key that is not a column",
         [&] {
             repo().insert(def("customers"), {{"name", "x"}, {"nickname", "y"}});
         },
         records_text::kUnknownColumn.arg("nickname")},
        {"a key that is SQL",
         [&] {
             // Column names become part of the statement's text, where values are bound. A key
             // like this would turn into two assignments in the SET clause, so keys must match a
             // known column before any SQL is built, and the message repeats the key as given.
             repo().update(def("customers"), 2, {{"name=1,balance", 9}});
         },
         records_text::kUnknownColumn.arg("name=1,balance")},
        {"a repeated key",
         [&] {
             // SQL column names ignore case, so "name" and "NAME" are the same column with two
             // values. The repository refuses instead of choosing one, and the message names the
             // second spelling.
             repo().update(def("customers"), 2, {{"name", "x"}, {"NAME", "y"}});
         },
         records_text::kRepeatedColumn.arg("NAME")},
        {"a cashier without customers.edit",
         [&] {
             // The case signs in the cashier itself and does not restore the session; the loop
             // signs the administrator in again before the next call.
             signIn(cashier);
             repo().update(def("customers"), 2, {{"name", "x"}});
         },
         noPermission},
        {"nobody signed in",
         [&] {
             AuthService::instance().clearSession();
             repo().remove(def("customers"), 2);
         },
         records_text::kNoPermissionPrefix + def("customers").title() + ')'},
    };
    // Both counts are taken after the setup above, so any difference seen in the loop comes from a
    // refused call.
    const auto outbox = outboxSize();
    const qint64 customers = toInt(scalar("SELECT COUNT(*) FROM customers"));
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        // Needed on each turn because the last cases leave a cashier or nobody signed in. Without
        // it a case placed after them would fail for want of permission and never reach its own
        // guard.
        signIn(admin.id);
        try {
            refusal.call();
            // ADD_FAILURE records the failure without throwing, so the loop goes on and the
            // remaining cases are still checked. An exception of another type is not caught here
            // and fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const UserError& error) {
            EXPECT_EQ(error.message(), refusal.message);
        }
        EXPECT_EQ(outboxSize(), outbox);
        EXPECT_EQ(toInt(scalar("SELECT COUNT(*) FROM customers")), customers);
    }
    EXPECT_EQ(toText(scalar("SELECT type FROM accounts WHERE id = ?", {used})), "asset");
    EXPECT_EQ(toText(scalar("SELECT name FROM customers WHERE id = 2")), "مشترك");

    // The vendor writes company rows without any further permission; the
    // name and a differently written type of a used account may change.
    signInAsVendor();
    EXPECT_GT(repo().insert(def("companies"), {{"name", "شركة ج"}, {"group_id", 1}}), 0);
    // Sales invoices stay closed to generic inserts even for the vendor, who may write companies.
    EXPECT_THROW(repo().insert(def("sales_invoices"), {{"total", 1}}), UserError);
    signIn(admin.id);
    // The stored type is "asset" and the new one " ASSET ". The guard compares them without blanks
    // and case, so this is no change of type and the update of the account used in the journal
    // goes through.
    EXPECT_EQ(repo().update(def("accounts"), used, {{"name", "الخزينة"}, {"type", " ASSET "}}), 1);
}

TEST_F(Repository, SystemFieldsAreSetByTheRepository) {
    const qint64 customer = repo().insert(
        def("customers"),
        {{"id", 77}, {"name", "جديد"}, {"BALANCE", 500}, {"last_invoice_date", "2026-01-01"}});
    // The given id is dropped and the database assigns one. "BALANCE" in capitals is dropped as
    // well, which shows that the system fields are matched without regard to case. None of this is
    // an error: the insert succeeds and the values are ignored.
    EXPECT_NE(customer, 77);
    Row stored = database().rawQuery("SELECT * FROM customers WHERE id = ?", {customer})[0];
    EXPECT_DOUBLE_EQ(toDouble(stored["balance"]), 0);
    EXPECT_TRUE(stored["last_invoice_date"].isNull());
    EXPECT_EQ(toInt(stored["company_id"]), 1);

    // Sets a balance directly, so the update below has something to overwrite. The call sends
    // balance 1 with a new name, reports one changed row, and the 40 must still be there.
    database().db().execute("UPDATE customers SET balance = 40 WHERE id = ?", {customer});
    EXPECT_EQ(repo().update(def("customers"), customer, {{"balance", 1}, {"name", "معدل"}}), 1);
    EXPECT_DOUBLE_EQ(toDouble(scalar("SELECT balance FROM customers WHERE id = ?", {customer})),
                     40);

    const qint64 item = repo().insert(def("items"), {{"name", "دواء"}, {"quantity", 9}});
    EXPECT_DOUBLE_EQ(toDouble(scalar("SELECT quantity FROM items WHERE id = ?", {item})), 0);

    // The company and the branch of a new row are always the current ones,
    // even where the row given leaves the company empty.
    const qint64 shared =
        repo().insert(def("customers"), {{"name", "عام"}, {"company_id", QVariant()}});
    // An empty company is filled in with the current one. That differs from naming another
    // company, which is refused.
    EXPECT_EQ(toInt(scalar("SELECT company_id FROM customers WHERE id = ?", {shared})), 1);
    switchBranch("branch-2");
    // Every system value given here is wrong on purpose and gets replaced: is_posted 1 becomes 0,
    // user 0 becomes the signed-in administrator and branch-1 becomes the current branch-2. A
    // foreign branch is overwritten silently, where a foreign company would raise an error.
    const qint64 v = repo().insert(
        def("vouchers"),
        {{"voucher_type", "PAYMENT"}, {"is_posted", 1}, {"user_id", 0}, {"branch_id", "branch-1"}});
    stored = database().rawQuery("SELECT * FROM vouchers WHERE id = ?", {v})[0];
    EXPECT_EQ(toText(stored["branch_id"]), "branch-2");
    EXPECT_EQ(toInt(stored["is_posted"]), 0);
    EXPECT_EQ(toInt(stored["user_id"]), admin.id);
    EXPECT_EQ(toInt(stored["fiscal_year_id"]), 1);
}

TEST_F(Repository, InsertsArePostedInTheirTransactionAndARefusedPostingLeavesNothing) {
    RecordingHook hook;
    // Declared after the hook, so it is destroyed first and the pointer it was given does not
    // outlive the hook.
    test::Installed<DocumentPostingHook> hookInstalled{&hook};
    const qint64 v = repo().insert(def("vouchers"), {{"voucher_type", "RECEIPT"}, {"total", 5}});
    // The insert named neither company nor branch, yet the hook saw company 1 and branch-1.
    // Posting therefore works on the completed row, with the id the database assigned.
    EXPECT_EQ(hook.calls, (QStringList{"vouchers:" + QString::number(v) + ":1:branch-1"}));
    EXPECT_TRUE(hook.seenInside);
    EXPECT_EQ(outboxSize(), 1);

    // From here on the hook throws after the row was inserted but before the transaction ends. The
    // row must roll back with it, and no outbox entry may remain for a document that does not
    // exist.
    hook.refuse = true;
    const qint64 vouchers = toInt(scalar("SELECT COUNT(*) FROM vouchers"));
    EXPECT_THROW(repo().insert(def("expense_vouchers"), {{"total", 5}}), UserError);
    EXPECT_THROW(repo().insert(def("vouchers"), {{"total", 5}}), UserError);
    EXPECT_EQ(toInt(scalar("SELECT COUNT(*) FROM vouchers")), vouchers);
    EXPECT_EQ(toInt(scalar("SELECT COUNT(*) FROM expense_vouchers")), 0);
    EXPECT_EQ(outboxSize(), 1);
}

TEST_F(Repository, ChangesAreQueuedAndAFailingOutboxDoesNotFailTheWrite) {
    const qint64 id = repo().insert(def("customers"), {{"name", "منى"}});
    EXPECT_EQ(repo().update(def("customers"), id, {{"name", "منى أحمد"}}), 1);
    // The insert and the update of the same customer leave one entry between them. The delete
    // further down is queued as an entry of its own, which makes two.
    EXPECT_EQ(outboxSize(), 1);
    EXPECT_EQ(repo().remove(def("customers"), id), 1);
    EXPECT_EQ(toText(scalar("SELECT operation FROM sync_queue ORDER BY id DESC LIMIT 1")),
              "delete");
    EXPECT_EQ(outboxSize(), 2);

    const qint64 store = toInt(scalar("SELECT id FROM stores WHERE branch_id = 'branch-1'"));
    // Neither the id nor the branch may be changed through an update, so nothing is left to set.
    // The call returns 0 and queues nothing, instead of failing or writing an empty change.
    EXPECT_EQ(repo().update(def("stores"), store, {{"id", 5}, {"branch_id", "branch-2"}}), 0);
    EXPECT_EQ(outboxSize(), 2);

    // With the table renamed, each attempt to queue a change fails. The three writes must still
    // succeed and report their rows, so a failing outbox may not undo the change it was meant to
    // announce.
    database().db().execute("ALTER TABLE sync_queue RENAME TO sync_queue_away");
    const qint64 kept = repo().insert(def("customers"), {{"name", "محفوظ"}});
    EXPECT_EQ(repo().update(def("customers"), kept, {{"phone", "1"}}), 1);
    EXPECT_EQ(repo().remove(def("customers"), kept), 1);
    database().db().execute("ALTER TABLE sync_queue_away RENAME TO sync_queue");
}

// The form shows the next number when it opens; another window or process
// may save that number first. The save keeps the number when it is free and
// takes the next free one of its type and scope otherwise, inside its own
// transaction, and tells the caller which it stored.
TEST_F(Repository, AnInsertStoresAFreeNumberAndSaysWhichOne) {
    // The starting point is receipt 4 and payment 9 in the current year 1, and receipt 50 in year
    // 2.
    voucher("RECEIPT", 4, "2026-01-01");
    voucher("PAYMENT", 9, "2026-01-01");
    voucher("RECEIPT", 50, "2026-01-01", 2);
    struct Case {
        const char* name;
        QString type;
        QVariant given;
        qint64 stored;
    };
    // The cases build on one another, so their order matters. After 7 is stored, a second receipt
    // 4 becomes 8: the next free number is the highest plus one, and the gaps 5 and 6 are not
    // filled. The missing payment number becomes 10 after the existing 9. Receipt 50 is kept
    // because the other 50 belongs to year 2.
    const Case cases[] = {
        {"a free number is kept", "RECEIPT", 7, 7},
        {"a taken number becomes the next free one", "RECEIPT", 4, 8},
        {"a payment's number does not take a receipt's", "PAYMENT", 4, 4},
        {"a missing number is given one", "PAYMENT", QVariant(), 10},
        {"a number of another year's voucher is free here", "RECEIPT", 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qint64 stored = 0;
        const qint64 id = repo().insert(
            def("vouchers"), {{"voucher_type", c.type}, {"voucher_number", c.given}}, &stored);
        // The number reported to the caller and the one in the table are checked separately, since
        // a form that shows the reported number must show what was really saved.
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(toInt(scalar("SELECT voucher_number FROM vouchers WHERE id = ?", {id})),
                  c.stored);
    }
    qint64 stored = 0;
    repo().insert(def("expense_vouchers"), {{"voucher_number", 1}, {"total", 5}}, &stored);
    // The same number a second time: the first insert took 1, so this one is stored as 2. Expense
    // vouchers are numbered in their own table, apart from the vouchers above.
    repo().insert(def("expense_vouchers"), {{"voucher_number", 1}, {"total", 5}}, &stored);
    EXPECT_EQ(stored, 2);
}

// What posts or holds a balance stays in the current company and year,
// names parties of that company and carries real dates; a refusal writes
// nothing and names its reason.
TEST_F(Repository, WritesThatPostStayWithinTheCurrentScope) {
    const qint64 ours = toInt(scalar("SELECT id FROM customers WHERE name = 'الأول'"));
    const qint64 theirs = toInt(scalar("SELECT id FROM customers WHERE name = 'الثاني'"));
    // Builds a receipt that is valid for a customer of the current company. Each case below
    // changes one thing in it, so the refusal can be traced to that change.
    const auto receipt = [&](const QVariant& customer) {
        return Row{{"voucher_type", "RECEIPT"},
                   {"entity_type", "CUSTOMER"},
                   {"entity_id", customer},
                   {"total", 5},
                   {"date", "2026-01-02"}};
    };
    struct Case {
        const char* name;
        QString table;
        Row values;
        QString message;
    };
    Row otherCompany = receipt(ours);
    otherCompany.set("company_id", 2);
    Row otherYear = receipt(ours);
    otherYear.set("fiscal_year_id", 99);
    const Case cases[] = {
        {"another company", "vouchers", otherCompany, records_text::kOtherCompanyOrYear},
        {"another fiscal year", "vouchers", otherYear, records_text::kOtherCompanyOrYear},
        {"another company's customer", "vouchers", receipt(theirs),
         records_text::kPartyOutsideCompany},
        {"a customer that does not exist", "vouchers", receipt(9999),
         records_text::kPartyOutsideCompany},
        {"a customer given to another company",
         "customers",
         {{"name", "x"}, {"company_id", 2}},
         records_text::kOtherCompanyOrYear},
    };
    const qint64 vouchers = toInt(scalar("SELECT COUNT(*) FROM vouchers"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(
            test::failsWith<UserError>([&] { repo().insert(def(c.table), c.values); }, c.message));
    }
    // Each date breaks another rule: a day February does not have, a zero month and day, a year of
    // five digits, and slashes in place of dashes. Checking the shape alone would let the first
    // two through. The message carries the date as it was given.
    for (const char* date : {"2026-02-30", "0000-00-00", "99999-01-01", "2026/01/02"}) {
        SCOPED_TRACE(date);
        Row values = receipt(ours);
        values.set("date", date);
        EXPECT_TRUE(test::failsWith<UserError>([&] { repo().insert(def("vouchers"), values); },
                                               records_text::kInvalidDate.arg(date)));
    }
    // One count after all the cases is enough, because a voucher written by any of them would
    // still be there.
    EXPECT_EQ(toInt(scalar("SELECT COUNT(*) FROM vouchers")), vouchers);
    EXPECT_TRUE(test::failsWith<UserError>(
        [&] {
            repo().update(def("customers"), ours, {{"company_id", 2}});
        },
        records_text::kOtherCompanyOrYear));

    // Dates with a time of day, and the first company's shared rows, are ours.
    Row stamped = receipt(ours);
    stamped.set("date", "2026-01-02T10:00:00");
    EXPECT_GT(repo().insert(def("vouchers"), stamped), 0);
}

// Every statement that numbers a document reads one index entry per scope:
// a search of an index whose columns are the scope's equalities followed by
// the number, never a walk over the rows of a branch or a company.
TEST_F(Repository, DocumentNumbersAreReadThroughAnIndexOfTheirScope) {
    using Equal = NumberScope::Equal;
    const Equal branch{"branch_id", "branch-1"};
    struct Case {
        const char* name;
        NumberScope scope;
    };
    // Fills in a scope limited by company and by year. The two ids of 1 are placeholders: the loop
    // below replaces them for each company it tries.
    const auto scoped = [&](const char* table, const char* column, QList<Equal> equal) {
        return NumberScope{table, column, std::move(equal), true, 1, true, 1};
    };
    const Case cases[] = {
        {"sales", scoped("sales_invoices", "invoice_number", {branch})},
        {"purchases", scoped("purchase_invoices", "invoice_number", {branch})},
        {"sales returns", scoped("sales_returns", "return_number", {})},
        {"purchase returns", scoped("purchase_returns", "return_number", {})},
        {"vouchers of a type",
         scoped("vouchers", "voucher_number", {{"voucher_type", "RECEIPT", true}, branch})},
        {"vouchers of a type, by the voucher screen",
         scoped("vouchers", "voucher_number", {{"voucher_type", "PAYMENT"}, branch})},
        {"vouchers of any type", scoped("vouchers", "voucher_number", {branch})},
        {"expense vouchers", scoped("expense_vouchers", "voucher_number", {branch})},
        {"assets", scoped("assets", "asset_number", {branch})},
        {"assets of every scope", NumberScope{"assets", "asset_number", {}}},
    };
    // Anchored at both ends, so a step that begins with SCAN or that uses an index without
    // covering the query does not match. The list in parentheses is optional, because SQLite
    // prints none when it reads the end of an index without any equality. The second group is the
    // name of the index.
    const QRegularExpression search(
        QStringLiteral(R"(^SEARCH (\w+) USING COVERING INDEX (\w+)(?: \((.*)\))?$)"));
    const auto db = database().db();
    for (const Case& c : cases) {
        // Company 1 and year 1 also take in rows with NULL there, while 2 does not. The statements
        // can differ between the two, so both need their plan checked.
        for (const qint64 company : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + ", company " + std::to_string(company));
            NumberScope scope = c.scope;
            scope.companyId = scope.fiscalYearId = company;
            // Collects the columns the index must have in front of the number. For sales invoices
            // these are branch_id, company_id and fiscal_year_id, followed by invoice_number.
            QStringList wanted;
            for (const Equal& term : scope.equal) {
                wanted.append(term.column);
            }
            if (scope.byCompany) {
                wanted << "company_id";
            }
            if (scope.byFiscalYear) {
                wanted << "fiscal_year_id";
            }
            for (const NumberStatement& statement :
                 {highestNumberStatement(scope), takenNumberStatement(scope, 7)}) {
                SCOPED_TRACE(statement.sql.toStdString());
                int searches = 0;
                for (const Row& step :
                     db.rawQuery("EXPLAIN QUERY PLAN " + statement.sql, statement.args)) {
                    const QString detail = toText(step["detail"]);
                    // A plan also has steps that do not read the table, such as those for
                    // subqueries; they say nothing about the index and are passed over.
                    if (!detail.contains(scope.table)) {
                        continue;
                    }
                    const auto found = search.match(detail);
                    // Fatal, because without a match there is no index name to look up below.
                    ASSERT_TRUE(found.hasMatch()) << detail.toStdString();
                    ++searches;
                    QStringList columns;
                    for (const Row& column :
                         db.rawQuery("SELECT name FROM pragma_index_info(?) ORDER BY seqno",
                                     {found.captured(2)})) {
                        columns.append(toText(column["name"]));
                    }
                    // takeLast on an empty list is not allowed, so an index without listed columns
                    // has to stop the test here.
                    ASSERT_FALSE(columns.isEmpty());
                    // The number must be the last column. Entries that share the same leading
                    // values are then sorted by number, so the highest is found at the end of that
                    // range and a taken number by going straight to it.
                    EXPECT_EQ(columns.takeLast(), scope.column) << detail.toStdString();
                    // Both lists are sorted before comparing, since the order of the equality
                    // columns among themselves does not matter. Only their set counts: a missing
                    // column would mean reading foreign rows, and an extra one would break up the
                    // order of the numbers.
                    std::sort(columns.begin(), columns.end());
                    QStringList equalities = wanted;
                    std::sort(equalities.begin(), equalities.end());
                    EXPECT_EQ(columns, equalities) << detail.toStdString();
                }
                // Guards against a plan in which no step names the table, where the checks above
                // would never have run.
                EXPECT_GT(searches, 0);
            }
        }
    }
}

// The statements give what the scope's plain conditions give: a row without
// a company or year counts in the first, nowhere else.
TEST_F(Repository, DocumentNumbersCountTheSameRowsAsTheScopeConditions) {
    const auto db = database().db();
    int number = 0;
    // Three companies, three years and two branches, each NULL, 1 or 2 where it applies, make 18
    // invoices numbered 10 to 180. Each combination has its own number, so a wrong row in a scope
    // changes the result.
    for (const QVariant& company : {QVariant(), QVariant(1), QVariant(2)}) {
        for (const QVariant& year : {QVariant(), QVariant(1), QVariant(2)}) {
            for (const char* branchId : {"branch-1", "branch-2"}) {
                db.insert("sales_invoices", Row{{"invoice_number", ++number * 10},
                                                {"company_id", company},
                                                {"fiscal_year_id", year},
                                                {"branch_id", branchId}});
            }
        }
    }
    // Company 3, year 3 and branch-3 have no rows, which covers the empty scope: MAX gives NULL,
    // COALESCE turns it into 0 and the next number is 1.
    for (const qint64 company : {1, 2, 3}) {
        for (const qint64 year : {1, 2, 3}) {
            for (const char* branchId : {"branch-1", "branch-2", "branch-3"}) {
                SCOPED_TRACE(
                    QStringLiteral("%1/%2/%3").arg(company).arg(year).arg(branchId).toStdString());
                const QVariantList args{company, year, branchId};
                // The plain form of the rule that serves as the yardstick. For 1/1/branch-1 it
                // takes the invoices 10, 30, 70 and 90, three of which lack a company or a year,
                // and the next number is 91. For 2/2/branch-1 it takes only 170 and gives 171. The
                // numbered parameters let one argument appear twice.
                const QString conditions =
                    "FROM sales_invoices WHERE (company_id=?1 OR (company_id IS NULL AND ?1=1)) "
                    "AND (fiscal_year_id=?2 OR (fiscal_year_id IS NULL AND ?2=1)) "
                    "AND branch_id=?3";
                const NumberScope scope{"sales_invoices",
                                        "invoice_number",
                                        {{"branch_id", branchId}},
                                        true,
                                        company,
                                        true,
                                        year};
                const NumberStatement next = highestNumberStatement(scope);
                EXPECT_EQ(toInt(db.scalar(next.sql, next.args)),
                          toInt(db.scalar("SELECT COALESCE(MAX(invoice_number),0)+1 " + conditions,
                                          args)));
                // Each of these numbers belongs to exactly one of the scopes tried: 10 and 20 are
                // the rows without company and year, 150 is company 2 in year 1, and 170 and 180
                // are company 2 in year 2. In the other scopes both queries must find nothing.
                for (const int taken : {10, 20, 150, 170, 180}) {
                    const NumberStatement check = takenNumberStatement(scope, taken);
                    EXPECT_EQ(db.rawQuery(check.sql, check.args).size(),
                              db.rawQuery("SELECT 1 " + conditions + " AND invoice_number=?4",
                                          args + QVariantList{taken})
                                  .size())
                        << taken;
                }
            }
        }
    }
}

// Rows are listed within the current company and year; one asked for by id
// from outside them (another company's customer or item, another year's
// voucher) is not the current scope's to change or delete.
TEST_F(Repository, UpdatesAndDeletesByIdStayWithinTheCurrentCompanyAndYear) {
    const qint64 theirs = toInt(scalar("SELECT id FROM customers WHERE name = 'الثاني'"));
    const qint64 shared = toInt(scalar("SELECT id FROM customers WHERE name = 'مشترك'"));
    const qint64 item = database().db().insert("items", Row{{"name", "صنف ب"}, {"company_id", 2}});
    const qint64 lastYear = voucher("RECEIPT", 1, "2026-01-02", 2);
    // Puts the voucher in the current branch, so that its fiscal year is the only thing wrong with
    // it. Otherwise the refusal might come from the branch guard and the year would go untested.
    database().db().execute("UPDATE vouchers SET branch_id = ? WHERE id = ?",
                            {BranchContextService::instance().currentBranchId(), lastYear});
    const struct {
        const char* name;
        QString table;
        qint64 id;
        Row values;
    } cases[] = {
        {"another company's customer", "customers", theirs, {{"name", "تغيير"}}},
        {"another company's item", "items", item, {{"sale_price", 9}}},
        {"a voucher of another fiscal year", "vouchers", lastYear, {{"description", "تغيير"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hashes of the tables are compared around both calls, so a side effect in another table
        // would be noticed too. The other-year voucher is refused with the same message as the
        // rows of another company.
        const auto before = test::tableHashes();
        EXPECT_TRUE(test::failsWith<UserError>([&] { repo().update(def(c.table), c.id, c.values); },
                                               records_text::kOtherCompanyRow));
        EXPECT_TRUE(test::failsWith<UserError>([&] { repo().remove(def(c.table), c.id); },
                                               records_text::kOtherCompanyRow));
        EXPECT_EQ(test::tableHashes(), before);
    }
    // A row without a company belongs to the first one.
    EXPECT_EQ(repo().update(def("customers"), shared, {{"name", "مشترك ٢"}}), 1);
}

TEST_F(Repository, NextNumbersCountWithinTheScope) {
    // With no vouchers yet, numbering starts at 1.
    EXPECT_EQ(repo().nextNumber("vouchers", "voucher_number"), 1);
    EXPECT_EQ(repo().nextVoucherNumber("RECEIPT"), 1);
    voucher("RECEIPT", 4, "2026-01-01");
    voucher("PAYMENT", 9, "2026-01-01");
    voucher("RECEIPT", 50, "2026-01-01", 2);
    // Receipts go on from 4 to 5, because receipt 50 lies in year 2. Payments go on from 9 to 10,
    // and without a type the highest of both counts, which again gives 10.
    EXPECT_EQ(repo().nextVoucherNumber("RECEIPT"), 5);
    EXPECT_EQ(repo().nextVoucherNumber("PAYMENT"), 10);
    EXPECT_EQ(repo().nextNumber("vouchers", "voucher_number"), 10);
    switchBranch("branch-2");
    // The same call that gave 10 a moment ago gives 1 here, since the vouchers above do not count
    // for the second branch.
    EXPECT_EQ(repo().nextNumber("vouchers", "voucher_number"), 1);
    // An unknown table is a StateError, while a column name that is not valid is a UserError.
    // Neither name can be bound as a parameter, so both have to be checked before the statement is
    // put together.
    EXPECT_THROW(repo().nextNumber("no_such_table", "id"), StateError);
    EXPECT_THROW(repo().nextNumber("vouchers", "voucher_number) FROM users --"), UserError);
}

}  // namespace
}  // namespace wexa
