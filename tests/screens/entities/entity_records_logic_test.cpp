/*
 * Checks the logic behind the entity record screens with no widgets involved: turning typed text
 * into column values, rights, quick actions, loading, paging, saving and deleting. The first tests
 * feed EntityRecordsLogic hand-made rows, while the EntityRecordsStoreTest ones read and write a
 * real customers table. A load is a pair of calls: beginLoad hands out a ticket, and finishLoad
 * takes the rows read for that ticket. A write is a pair too: planSave or planDelete checks the
 * request and returns either a notice or the question to ask, and save or remove then does the
 * work. Selection and form texts live in the logic object between these calls, so the order of the
 * steps in each test matters.
 */
#include "screens/entities/entity_records_logic.h"

#include "context/branch_context_service.h"
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "fixtures/add_customer.h"
#include "fixtures/invariant_fixture.h"
#include "records/table_registry.h"
#include "screens/entities/entity_texts.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/ui_texts.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

namespace t = entities_text;
using namespace entity_fields;

// The column, not the look of the text, decides the type. "12,5" in credit_limit becomes the
// double 12.5 with the comma read as a decimal point, while "0012" in bank_account stays a string.
// Blank text in a number column is valid and gives a null value, which differs from being refused.
TEST(EntityFieldsTest, TypedValuesFollowTheColumnAndRefuseWhatIsNoNumber) {
    struct Case {
        const char* column;
        const char* typed;
        QVariant expected;
        bool valid;
    };
    // Refused cases leave expected empty, because the value is compared only when valid is true.
    const Case cases[] = {
        {"credit_limit", "12,5", 12.5, true},
        {"salary", " -3 ", -3.0, true},
        {"credit_limit", "1.2.3", {}, false},
        {"balance", "-", {}, false},
        {"id", " 42 ", qint64(42), true},
        {"is_active", "1", qint64(1), true},
        {"customer_id", "7.5", {}, false},
        {"must_change_password", "0", qint64(0), true},
        {"credit_limit", "   ", QVariant(), true},
        // Identifiers typed as digits keep their leading zeros.
        {"bank_account", "0012", QString("0012"), true},
        {"national_id", "0123456789", QString("0123456789"), true},
        {"phone", "0599", QString("0599"), true},
        {"name", "  أحمد ", QString("أحمد"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + "=" + c.typed);
        const Typed typed = typedValue(c.column, c.typed);
        EXPECT_EQ(typed.valid, c.valid);
        if (c.valid) {
            // The type is compared on its own because QVariant equality converts between numeric
            // types: a double 1.0 would equal the qint64 1 and hide a wrong type.
            EXPECT_EQ(typed.value.typeId(), c.expected.typeId());
            EXPECT_EQ(typed.value, c.expected);
        }
    }
}

TEST(EntityFieldsTest, FieldsCellsAndTitles) {
    EXPECT_EQ(formText(5.0), "5.0");
    EXPECT_EQ(formText(QVariant()), "");
    EXPECT_EQ(formText(qint64(7)), "7");
    EXPECT_EQ(cellText("balance", 5), "5.00");
    // A missing amount is shown as zero, while a missing date on the next line is left blank.
    EXPECT_EQ(cellText("salary", QVariant()), "0.00");
    EXPECT_EQ(cellText("last_invoice_date", QVariant()), "");
    EXPECT_EQ(cellText("phone", "0599"), "0599");
    EXPECT_EQ(rowId(Row{{"id", "17"}}), 17);
    // An id that is no number gives 0 rather than an error, so callers can take 0 as "no usable
    // id".
    EXPECT_EQ(rowId(Row{{"id", "x"}}), 0);

    // phone starts as "0" like the amounts, although it is kept as text and not as a number.
    for (const char* zero : {"phone", "balance", "credit_limit", "salary", "total"})
        EXPECT_EQ(defaultText(zero), "0") << zero;
    EXPECT_EQ(defaultText("is_active"), "1");
    EXPECT_EQ(defaultText("name"), "");
    EXPECT_TRUE(isNumericField("credit_limit"));
    EXPECT_TRUE(isNumericField("expense_account_id"));
    // Digits alone do not make a field numeric: wallet and bank account numbers are text, where a
    // leading zero counts.
    EXPECT_FALSE(isNumericField("wallet_number"));
    EXPECT_FALSE(isNumericField("bank_account"));
    EXPECT_TRUE(isMultiline("notes"));
    EXPECT_FALSE(isMultiline("name"));

    const TableDefinition& customers = TableRegistry::byName("customers");
    EXPECT_EQ(hint(customers, "credit_limit"), t::kCreditLimitHint);
    EXPECT_EQ(hint(customers, "name"), t::kRequiredHint);
    EXPECT_EQ(hint(customers, "wallet_number"), "");

    EXPECT_EQ(iconText("people"), t::kEmojiPeople + " ");
    // An icon name with no emoji still yields the separating space, so the result is never empty
    // here.
    EXPECT_EQ(iconText("money_off_rounded"), " ");
    // The user holds no rights at all, which shows that the title and the badge do not depend on
    // them.
    const EntityRecordsLogic logic(customersRecordsConfig(), AppUser{});
    EXPECT_EQ(logic.headerTitle(), t::kEmojiPeople + " " + shared_text::kCustomers);
    EXPECT_EQ(logic.formBadge(), t::kNewRecord);
}

// A right is the prefix, a dot and the action. With "payments.delete" the expenses screen may
// delete but neither create nor edit, since its prefix is "payments" and not the name of its
// table.
TEST(EntityRecordsLogicTest, RightsFollowThePrefix) {
    // One different right under each of three prefixes, so looking under the wrong prefix turns up
    // as a wrong flag.
    const AppUser clerk{
        3, "c", "", "cashier", {"customers.edit", "suppliers.create", "payments.delete"}};
    const TableDefinition stores = TableRegistry::byName("stores");
    struct Case {
        const char* name;
        EntityRecordsConfig config;
        QString prefix;
        bool create, edit, remove;
    };
    // Starts from the customers config and changes the prefix alone. The result must be
    // "suppliers" with the blanks trimmed, and the rights must follow it although the table is
    // still customers.
    EntityRecordsConfig padded = customersRecordsConfig();
    padded.permissionPrefix = "  suppliers ";
    // In the last case both the config and the table give an empty prefix, so all three actions
    // are allowed even to a clerk who holds no right for that table.
    const Case cases[] = {
        {"customers", customersRecordsConfig(), "customers", false, true, false},
        {"suppliers", suppliersRecordsConfig(), "suppliers", true, false, false},
        {"a given prefix wins", padded, "suppliers", true, false, false},
        {"expenses follow the payments rights", expensesRecordsConfig(), "payments", false, false,
         true},
        {"a table without prefix is open to all",
         {"", "", "", stores, {"name"}, {"name"}, "", {}, {}},
         "",
         true,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EntityRecordsLogic logic(c.config, clerk);
        EXPECT_EQ(logic.permissionPrefix(), c.prefix);
        EXPECT_EQ(logic.can(RecordAction::Create), c.create);
        EXPECT_EQ(logic.can(RecordAction::Edit), c.edit);
        EXPECT_EQ(logic.can(RecordAction::Delete), c.remove);
    }
}

// Equal lists mean that no configured column is lost on the way to the grid or the form, so a
// config naming a column that the table does not have would show up here.
TEST(EntityRecordsLogicTest, TheExpensesGridAndFormAreColumnsOfTheExpenseVouchers) {
    const EntityRecordsLogic logic(expensesRecordsConfig(), AppUser{});
    EXPECT_EQ(logic.table().name(), "expense_vouchers");
    EXPECT_EQ(logic.gridColumns(), logic.config().tableColumns);
    EXPECT_EQ(logic.formColumns(), logic.config().formFields);
    EXPECT_TRUE(logic.config().quickActions.isEmpty());
}

TEST(EntityRecordsLogicTest, QuickActionsFollowTheTableTheLabelAndTheUsersRights) {
    using Kind = QuickActionOutcome::Kind;
    const AppUser all{
        1,
        "a",
        "",
        "cashier",
        {"sales.view", "sales.create", "purchase.view", "purchase.create", "payments.create"}};
    // Creating sales is not viewing them: "فواتير" is tested before "فاتورة بيع".
    const AppUser seller{2, "s", "", "cashier", {"sales.create"}};
    // The id is text and the name is null on purpose: the outcome must still carry the number 9,
    // and the party's name must come from full_name.
    const Row party{{"id", "9"}, {"name", QVariant()}, {"full_name", "سالم"}};
    struct Case {
        const char* name;
        EntityRecordsConfig config;
        // Position in the config's quickActions, so reordering that list changes which action a
        // case tests.
        int action;
        AppUser user;
        Kind kind;
        QString notice;
        QString detail;  // statement: kind:tab; invoice: the bar; voucher: type:voucher
    };
    const Case cases[] = {
        {"customer statement",
         customersRecordsConfig(),
         0,
         seller,
         Kind::Statement,
         {},
         "customer:0"},
        {"customer invoices", customersRecordsConfig(), 1, all, Kind::Statement, {}, "customer:1"},
        {"customer invoices need sales.view",
         customersRecordsConfig(),
         1,
         seller,
         Kind::Notice,
         t::kNoSalesView,
         {}},
        {"sales invoice",
         customersRecordsConfig(),
         2,
         seller,
         Kind::Invoice,
         {},
         shared_text::kSaleNotificationTitle},
        {"customer voucher",
         customersRecordsConfig(),
         3,
         all,
         Kind::Voucher,
         {},
         "CUSTOMER:RECEIPT"},
        {"customer voucher refused",
         customersRecordsConfig(),
         3,
         seller,
         Kind::Notice,
         t::kNoVoucherCreate,
         {}},
        {"supplier invoices need purchase.view",
         suppliersRecordsConfig(),
         1,
         seller,
         Kind::Notice,
         t::kNoPurchaseView,
         {}},
        {"purchase invoice",
         suppliersRecordsConfig(),
         2,
         all,
         Kind::Invoice,
         {},
         t::kNewPurchaseInvoiceBar},
        {"purchase invoice refused",
         suppliersRecordsConfig(),
         2,
         seller,
         Kind::Notice,
         t::kNoPurchaseCreate,
         {}},
        {"supplier voucher",
         suppliersRecordsConfig(),
         3,
         all,
         Kind::Voucher,
         {},
         "SUPPLIER:PAYMENT"},
        {"employee statement",
         employeesRecordsConfig(),
         0,
         seller,
         Kind::Statement,
         {},
         "employee:0"},
        {"employee voucher",
         employeesRecordsConfig(),
         1,
         all,
         Kind::Voucher,
         {},
         "EMPLOYEE:PAYMENT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityRecordsLogic logic(c.config, c.user);
        const OfficialQuickAction action = c.config.quickActions.at(c.action);
        // Nothing is selected yet, so the choice of a record is asked for first. This holds even
        // where the user also lacks the right, as with the seller and the customer invoices: the
        // selection is checked before the rights.
        EXPECT_EQ(logic.quickAction(action).notice, t::kChooseRecordFirst);
        // Rows can be handed in directly, without a database, as long as they come with a ticket
        // from beginLoad.
        logic.finishLoad(logic.beginLoad(), Rows{party});
        logic.select(0);
        const QuickActionOutcome out = logic.quickAction(action);
        EXPECT_EQ(out.kind, c.kind);
        EXPECT_EQ(out.notice, c.notice);
        // Folds the fields that matter for each kind into one string to compare. For a Notice it
        // stays empty, which matches the empty detail of those cases.
        QString detail;
        if (c.kind == Kind::Statement)
            detail = out.entityKind + ":" + QString::number(out.tab);
        else if (c.kind == Kind::Invoice)
            detail = out.barTitle;
        else if (c.kind == Kind::Voucher)
            detail = out.entityType + ":" + out.voucherType;
        EXPECT_EQ(detail, c.detail);
        if (c.kind != Kind::Notice) {
            EXPECT_EQ(out.partyId, 9);
            EXPECT_EQ(out.partyName, "سالم");
        }
    }
    // A label that meets no rule shows the action's hint.
    EntityRecordsLogic logic(customersRecordsConfig(), all);
    logic.finishLoad(logic.beginLoad(), Rows{party});
    logic.select(0);
    EXPECT_EQ(logic.quickAction({"؟", "help", "تلميح"}).notice, "تلميح");
}

// Loads may finish in another order than they began. Only the ticket handed out last is accepted,
// so a slow old read cannot replace newer rows.
TEST(EntityRecordsLogicTest, TheNewestLoadWinsAndAFailedOneKeepsTheRows) {
    EntityRecordsLogic logic(customersRecordsConfig(), AppUser{});
    const auto older = logic.beginLoad();
    const auto newer = logic.beginLoad();
    EXPECT_TRUE(logic.finishLoad(newer, Rows{Row{{"id", 2}}}));
    // The older ticket arrives after the newer one and is turned down, so the row with id 1 must
    // not appear.
    EXPECT_FALSE(logic.finishLoad(older, Rows{Row{{"id", 1}}}));
    const auto failing = logic.beginLoad();
    // No rows at all, as opposed to an empty list, means that the read failed. The call returns
    // false, yet it still ends the loading state, or the screen would wait forever.
    EXPECT_FALSE(logic.finishLoad(failing, std::nullopt));
    EXPECT_FALSE(logic.loading());
    ASSERT_EQ(logic.rows().size(), 1);
    EXPECT_EQ(logic.rows().first().value("id"), 2);
}

class EntityRecordsStoreTest : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
    }
    // Reads the row straight from the database, past the logic's own rows. An id that is gone
    // gives an empty Row, which the delete test relies on.
    Row customer(qint64 id) {
        return database().db().rawQuery("SELECT * FROM customers WHERE id = ?", {id}).value(0);
    }
    // Runs one whole load in the calling thread. readPage is static and gets just the table and
    // the ticket, so the search text and page must be set before beginLoad. A failed ASSERT here
    // leaves this helper only; the calling test goes on.
    static void loadPage(EntityRecordsLogic& logic, bool reset = false) {
        const auto ticket = logic.beginLoad(reset);
        ASSERT_TRUE(logic.finishLoad(ticket, EntityRecordsLogic::readPage(logic.table(), ticket)));
    }
    int customerCount() {
        return static_cast<int>(toInt(database().db().scalar("SELECT COUNT(*) FROM customers")));
    }
};

TEST_F(EntityRecordsStoreTest, PagesHoldTwoHundredRowsAndNextOpensOnlyForMore) {
    const AppUser admin = signInAsAdmin();
    const int existing = customerCount();
    // Tops the table up to exactly 200 rows, counting those already there, to stand on the edge
    // where one page is full and there is no next one.
    for (int i = existing; i < 200; ++i)
        test::addCustomer("زبون " + QString::number(i));
    EntityRecordsLogic logic(customersRecordsConfig(), admin);
    loadPage(logic);
    EXPECT_EQ(logic.rows().size(), 200);
    EXPECT_FALSE(logic.canGoNext());

    // The newest customers come first, so the 201st pushes the one with the lowest id onto page
    // two.
    const qint64 oldest = toInt(database().db().scalar("SELECT MIN(id) FROM customers"));
    test::addCustomer("الأخير");
    loadPage(logic);
    EXPECT_EQ(logic.rows().size(), 200);
    // Moves the page number only; the rows change with the load that follows.
    ASSERT_TRUE(logic.nextPage());
    loadPage(logic);
    ASSERT_EQ(logic.rows().size(), 1);
    EXPECT_EQ(rowId(logic.rows().first()), oldest);
    // The label is filled with page 2 and its single row.
    EXPECT_EQ(logic.pageLabel(), t::kPageShown.arg("2", "1"));
    EXPECT_FALSE(logic.canGoNext());
    EXPECT_TRUE(logic.previousPage());
}

// planSave writes nothing: it returns a notice when a field is refused, and otherwise a title, a
// message and the converted values. save then writes those values, so it must be given the ones
// from the plan that was confirmed.
TEST_F(EntityRecordsStoreTest, SaveChecksEveryFieldBeforeAskingAndWritesTypedValues) {
    const AppUser admin = signInAsAdmin();
    const qint64 id =
        test::addCustomer("سالم", {{"wallet_number", "0555"}, {"credit_limit", 40.0}});
    EntityRecordsLogic logic(customersRecordsConfig(), admin);
    logic.searchText = "سالم";
    loadPage(logic);
    ASSERT_EQ(logic.rows().size(), 1);
    logic.select(0);
    EXPECT_EQ(logic.text("credit_limit"), "40.0");
    EXPECT_EQ(logic.formBadge(), "#" + QString::number(id));

    // Blanks alone count as empty for a required field. The refused plan has no title, so there is
    // nothing to ask the user.
    logic.setText("name", "   ");
    WritePlan plan = logic.planSave();
    EXPECT_EQ(plan.notice, t::kFieldRequired.arg(logic.table().label("name")));
    EXPECT_TRUE(plan.title.isEmpty());
    logic.setText("name", "سالم");
    logic.setText("credit_limit", "1.2.3");
    EXPECT_EQ(logic.planSave().notice, t::kInvalid.arg(logic.table().label("credit_limit")));

    logic.setText("credit_limit", "12,5");
    logic.setText("wallet_number", "");
    plan = logic.planSave();
    ASSERT_TRUE(plan.notice.isEmpty());
    EXPECT_EQ(plan.title, t::kEditTitle);
    // The record is still selected, so the plan is an edit that names its id, not an addition.
    EXPECT_EQ(plan.message, t::kEditMessage.arg(QString::number(id)));
    const auto outcome = logic.save(plan.values);
    EXPECT_TRUE(outcome.committed);
    EXPECT_EQ(outcome.notice, t::kSaved);
    // Read back from the table, so this proves what was stored and not what the form holds: the
    // typed "12,5" is now the number 12.5.
    const Row stored = customer(id);
    EXPECT_EQ(stored.value("credit_limit"), 12.5);
    // An emptied optional field writes NULL over the stored value.
    EXPECT_TRUE(stored.value("wallet_number").isNull());
    test::expectInvariantsHold();
}

// A selection the search leaves behind is dropped with its texts: the form
// shows a new record's defaults, so Save can never add a copy of the record
// that was edited.
TEST_F(EntityRecordsStoreTest, ASelectionSearchedAwayClearsTheFormAndSaveAddsNoCopy) {
    const AppUser admin = signInAsAdmin();
    test::addCustomer("سالم");
    test::addCustomer("Karim");
    EntityRecordsLogic logic(customersRecordsConfig(), admin);
    logic.searchText = "سالم";
    loadPage(logic, true);
    logic.select(0);
    // The second search finds only the other customer, so the selected record is no longer among
    // the rows loaded.
    logic.searchText = "Karim";
    loadPage(logic, true);
    EXPECT_FALSE(logic.selected().has_value());
    EXPECT_EQ(logic.formBadge(), t::kNewRecord);
    // A second logic object on which newRecord was called supplies the expected defaults, so the
    // test need not list them column by column.
    EntityRecordsLogic fresh(customersRecordsConfig(), admin);
    fresh.newRecord();
    for (const QString& column : customersRecordsConfig().formFields)
        EXPECT_EQ(logic.text(column), fresh.text(column)) << column.toStdString();

    const int before = customerCount();
    // The cleared name is empty and required, so the plan stops there instead of offering to add a
    // record.
    EXPECT_EQ(logic.planSave().notice, t::kFieldRequired.arg(logic.table().label("name")));
    EXPECT_EQ(customerCount(), before);

    // Typed afresh, the new record is added once and the form keeps its texts.
    logic.setText("name", "نادر");
    const WritePlan plan = logic.planSave();
    EXPECT_EQ(plan.title, ui_text::kConfirmAddTitle);
    const auto outcome = logic.save(plan.values);
    ASSERT_TRUE(outcome.committed);
    // The highest id is taken as that of the record just added, and the notice must name the same
    // one.
    const qint64 added = toInt(database().db().scalar("SELECT MAX(id) FROM customers"));
    EXPECT_EQ(outcome.notice, t::kAdded.arg(QString::number(added)));
    EXPECT_EQ(customerCount(), before + 1);
    EXPECT_FALSE(logic.selected().has_value());
    EXPECT_EQ(logic.text("name"), "نادر");
}

// The right that planSave asks for depends on the selection: edit while a record is selected,
// create when none is. This user has neither, so the refusal changes from one to the other once
// the delete clears the selection.
TEST_F(EntityRecordsStoreTest, DeletingWithoutTheCreateRightLeavesAFormThatCannotBeSaved) {
    const qint64 id = test::addCustomer("سالم");
    signInAsAdmin();
    const qint64 removerId = addUser("remover", "cashier");
    auth().setUserPermissions(removerId,
                              {permissionId("customers.view"), permissionId("customers.delete")});
    const AppUser holder = signIn(removerId);
    ASSERT_FALSE(holder.hasPermission("customers.create"));
    EntityRecordsLogic logic(customersRecordsConfig(), holder);
    // newRecord returns its refusal as a notice instead of raising an error.
    EXPECT_EQ(logic.newRecord(), t::kNoCreateRight);
    EXPECT_TRUE(logic.planDelete().title.isEmpty());  // nothing selected: nothing asked
    logic.searchText = "سالم";
    loadPage(logic);
    logic.select(0);
    EXPECT_EQ(logic.planSave().notice, t::kNoEditRight);
    const WritePlan plan = logic.planDelete();
    EXPECT_EQ(plan.message, t::kDeleteMessage.arg(QString::number(id)));
    // remove takes no id and works on the selected record, so the selection must stay in place
    // between planDelete and this call.
    const auto outcome = logic.remove();
    ASSERT_TRUE(outcome.committed) << outcome.notice.toStdString();
    EXPECT_TRUE(customer(id).isEmpty());
    EXPECT_FALSE(logic.selected().has_value());
    // After the delete the form falls back to the defaults of a new record even though the user
    // may not create one; it is the next planSave that refuses.
    EXPECT_EQ(logic.text("phone"), "0");
    EXPECT_EQ(logic.text("credit_limit"), "0");
    EXPECT_EQ(logic.planSave().notice, t::kNoCreateRight);
}

}  // namespace
}  // namespace wexa
