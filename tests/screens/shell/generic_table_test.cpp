/*
 * Checks the editable record table from its text rules up to the working page. The first tests
 * feed typed text to the form's conversion and call the table logic directly, without a page; the
 * later ones show a real page or dialog on the fixture's database. In the page tests that write, a
 * scripted form and scripted dialogs stand in for the person, so an edit travels from the page
 * through the form and its confirmation to the repository, and the page then loads its rows again.
 * Loading finishes some time after it starts, so these tests wait for it to end before reading the
 * model.
 */
#include "screens/shell/edit_record_dialog.h"
#include "screens/shell/generic_table_page.h"
#include "screens/shell/record_actions_delegate.h"
#include "screens/shell/record_form_presenter.h"
#include "screens/shell/record_table_model.h"

#include "context/branch_context_service.h"
#include "fixtures/access_fixture.h"
#include "fixtures/add_customer.h"
#include "fixtures/answering_dialogs.h"
#include "fixtures/invariant_fixture.h"
#include "fixtures/widget_driving.h"
#include "records/records_texts.h"
#include "records/table_registry.h"
#include "screens/shell/shell_texts.h"
#include "support/values.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace wexa {
namespace {

using test::waitUntil;

// The column name decides whether a text may become a number, and the text decides whether it
// does. The text is trimmed first, so " 42 " for id gives the integer 42. A text that does not fit
// its column's kind stays text: "7.5" for customer_id is neither rounded nor refused, and "abc"
// for price comes back unchanged. A text of spaces alone becomes an empty variant.
TEST(RecordFormTest, OnlyTheNumericListBecomesNumbers) {
    struct Case {
        const char* column;
        const char* typed;
        QVariant expected;
    };
    // The expected variants fix the kind of number too: an identifier or flag is a qint64, an
    // amount is a double even when typed without a fraction, as "15" for account_due.
    const Case cases[] = {
        {"quantity", "12.5", 12.5},
        {"customer_id", "7", qint64(7)},
        {"id", " 42 ", qint64(42)},
        {"is_active", "1", qint64(1)},
        {"account_due", "15", 15.0},
        {"price", "abc", QString("abc")},
        {"customer_id", "7.5", QString("7.5")},
        // A name that merely contains an amount's word stays text with its zeros.
        {"tax_number", "0012", QString("0012")},
        {"bank_account", "0012", QString("0012")},
        {"cash_account_id", "3", qint64(3)},
        {"notes", "  كلام  ", QString("كلام")},
        {"phone", "   ", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + "=" + c.typed);
        const QVariant value = record_form::valueFor(c.column, c.typed);
        // The type is compared apart from the value because two variants holding different number
        // types can compare equal: a qint64 7 equals a double 7.0, so the value check alone would
        // let the wrong type through.
        EXPECT_EQ(value.typeId(), c.expected.typeId());
        EXPECT_EQ(value, c.expected);
    }
}

// Texts are matched to fields by position, so the list must have the same length and order as
// formFields(). On a refusal the outcome carries no values and its notice names the field; on
// success it has one value for each form field, in form order.
TEST(RecordFormTest, ARequiredBlankStopsAtTheFirstSuchField) {
    const TableDefinition& customers = TableRegistry::byName("customers");
    const QStringList fields = customers.formFields();
    // Starts with an empty text for each field, so the required name is blank at the first
    // collect.
    QStringList texts(fields.size());
    const EditOutcome blank = record_form::collect(customers, texts);
    EXPECT_FALSE(blank.values.has_value());
    EXPECT_EQ(blank.notice, customers.label("name") + " مطلوب");

    texts[fields.indexOf("name")] = "  أحمد ";
    texts[fields.indexOf("phone")] = "0100";
    const EditOutcome filled = record_form::collect(customers, texts);
    ASSERT_TRUE(filled.values.has_value());
    EXPECT_EQ(filled.values->columns(), fields);
    EXPECT_EQ(filled.values->value("name"), "أحمد");
    // A cleared optional field is written as NULL.
    EXPECT_TRUE(filled.values->value("wallet_number").isNull());
    // The column must be present as well as null: the null has to be among the values handed to
    // the save for a cleared field to be stored as cleared.
    EXPECT_TRUE(filled.values->contains("wallet_number"));
}

// An action is allowed when the user holds the permission made of the prefix and the action, such
// as customers.edit. Read-only is stronger than everything else. Without a user, or for a table
// that has no prefix, nothing is refused here. A prefix given to the constructor is trimmed and
// applies whichever table is current, so "  inventory " lets a holder of inventory.create add to
// company_groups but not edit or delete there.
TEST(GenericTableLogicTest, ActionsFollowTheTablePrefixAndTheUser) {
    const AppUser editor{3, "e", "", "cashier", {"customers.view", "customers.edit"}};
    const AppUser stock{4, "s", "", "cashier", {"inventory.create"}};
    struct Case {
        const char* name;
        const char* table;
        bool readOnly;
        std::optional<AppUser> user;
        const char* prefix;
        bool create, edit, remove;
    };
    const Case cases[] = {
        {"read-only refuses all", "customers", true, std::nullopt, "", false, false, false},
        {"no prefix and no user: the repository decides", "company_groups", false, std::nullopt, "",
         true, true, true},
        {"edit without delete", "customers", false, editor, "", false, true, false},
        {"a padded prefix applies to any table", "company_groups", false, stock, "  inventory ",
         true, false, false},
        {"items take the inventory prefix", "items", false, stock, "", true, false, false},
        {"a table without prefix is open to the user", "fiscal_years", false, editor, "", true,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenericTableLogic state("t", {TableRegistry::byName(c.table)}, c.readOnly, c.user,
                                c.prefix);
        EXPECT_EQ(state.can(TableAction::Create), c.create);
        EXPECT_EQ(state.can(TableAction::Edit), c.edit);
        EXPECT_EQ(state.can(TableAction::Delete), c.remove);
    }
}

// Each beginLoad hands out a ticket, and finishLoad takes rows only from the latest one. Its
// result tells whether the rows were replaced, so both a late answer and a failed one return
// false.
TEST(GenericTableLogicTest, TheNewestLoadWinsAndAFailureKeepsTheRows) {
    GenericTableLogic state("t", TableRegistry::byNames({"customers", "suppliers"}));
    const auto older = state.beginLoad();
    const auto newer = state.beginLoad();
    EXPECT_TRUE(state.finishLoad(newer, Rows{Row{{"id", 2}}}));
    EXPECT_FALSE(state.loading());
    // The older load answers last, with id 1, and must not replace the id 2 already shown.
    EXPECT_FALSE(state.finishLoad(older, Rows{Row{{"id", 1}}}));
    ASSERT_EQ(state.rows().size(), 1);
    EXPECT_EQ(state.rows().first().value("id"), 2);

    const auto failing = state.beginLoad();
    EXPECT_TRUE(state.loading());
    // No rows at all stands for a failed load. It still ends the loading state, otherwise the page
    // would wait for ever, and the earlier row stays.
    EXPECT_FALSE(state.finishLoad(failing, std::nullopt));
    EXPECT_FALSE(state.loading());
    EXPECT_EQ(state.rows().size(), 1);

    // New tables without the current one: the first becomes current, rows and search go.
    state.searchText = "x";
    // The result tells whether the current table changed. Here customers is still in the list,
    // though no longer first, so it stays current.
    EXPECT_FALSE(state.setTables(TableRegistry::byNames({"suppliers", "customers"})));
    EXPECT_EQ(state.current().name(), "customers");
    EXPECT_TRUE(state.setTables(TableRegistry::byNames({"items"})));
    EXPECT_EQ(state.current().name(), "items");
    EXPECT_TRUE(state.rows().isEmpty());
    EXPECT_TRUE(state.searchText.isEmpty());
}

TEST(GenericTableLogicTest, ShownColumnsAndTexts) {
    // "ghost" is asked for display but is not among the table's columns, so it is dropped; id is a
    // column but is not asked for, so it is not shown either. The date has no label of its own and
    // gets its name with spaces for underscores.
    const TableDefinition odd("t", "ت", {"id", "name", "last_invoice_date"},
                              {"name", "ghost", "last_invoice_date"}, {"name"}, {"name"}, {});
    GenericTableLogic state("t", {odd});
    EXPECT_EQ(state.shownColumns(), (QStringList{"name", "last_invoice_date"}));
    EXPECT_EQ(odd.label("last_invoice_date"), "last invoice date");
    // An id held as text still counts as a number, and a row without an id gives 0.
    EXPECT_EQ(GenericTableLogic::rowId(Row{{"id", "17"}}), 17);
    EXPECT_EQ(GenericTableLogic::rowId(Row{{"name", "x"}}), 0);
    EXPECT_EQ(GenericTableLogic::editMessage(Row{{"id", 5}}),
              "هل تريد حفظ التعديلات على السجل رقم 5؟");
    EXPECT_EQ(GenericTableLogic::deleteMessage(Row{{"id", 5}}), "حذف السجل رقم 5؟");
}

// Answers the record form with values prepared by the test; declined at
// the confirmation or refused by the save, the person then closes the form
// (a refusal shown as the form shows it).
class ScriptedForm : public RecordFormPresenter {
public:
    // The form is in force from construction to destruction. The destructor clears the presenter
    // and does not put back an earlier one, so two of these must not overlap.
    ScriptedForm() { install(this); }
    ~ScriptedForm() override { install(nullptr); }
    // Keeps the order confirm, then save: nothing is written unless the confirmation agrees. The
    // result is true only when the save returns an empty text, which means success; any other text
    // is the reason for the refusal.
    bool ask(QWidget* parent, const TableDefinition&, const Row* row,
             const RecordConfirmation& confirm, const RecordSave& save) override {
        // Recorded before anything can return, so a test can see which row was opened even with no
        // answer prepared. An add passes no row, which leaves this empty.
        askedWith = row ? std::optional<Row>(*row) : std::nullopt;
        if (!answer || !confirm(parent))
            return false;
        const QString refusal = save(*answer);
        if (!refusal.isEmpty())
            TransientNotice::show(parent, refusal);
        return refusal.isEmpty();
    }
    // Left unset, the form behaves as if closed without saving, and neither the confirmation nor
    // the save is called.
    std::optional<Row> answer;
    std::optional<Row> askedWith;
};

class GenericTablePageTest : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
    }
    static bool loaded(GenericTablePage& page) { return !page.state().loading(); }
    // Searches from the window down, because a notice need not be a child of the page itself.
    // Gives an empty text when there is none.
    static QString lastNotice(QWidget* page) {
        const auto notices = page->window()->findChildren<TransientNotice*>();
        return notices.isEmpty() ? QString() : notices.last()->text();
    }
};

// Takes one customer through add, edit and delete, checking the database directly after each step,
// since the page could show a change that was not stored.
TEST_F(GenericTablePageTest, AddsEditsAndDeletesThroughTheRepository) {
    const AppUser admin = signInAsAdmin();
    test::addCustomer("سالم", {{"wallet_number", "0555"}});
    GenericTablePage page("السجلات", {TableRegistry::byName("customers")}, false, admin);
    page.resize(1200, 700);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    ASSERT_EQ(page.shownPart(), 2);
    const int before = page.model()->rowCount();
    EXPECT_TRUE(page.addButton()->isVisible());
    EXPECT_EQ(
        page.model()->headerData(page.model()->columnCount() - 1, Qt::Horizontal, Qt::DisplayRole),
        shell_text::kActions);

    ScriptedForm form;
    test::AnsweringDialogs dialogs(true);
    // The wallet number has leading zeros, so the check below also shows that it went through as
    // text; as a number it would come back as 12.
    form.answer = Row{{"name", "نادية"}, {"phone", "0200"}, {"wallet_number", "0012"}};
    QTest::mouseClick(page.addButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.first().title, ui_text::kConfirmAddTitle);
    // Waits for the new count as well as for the end of loading, since the old rows also count as
    // loaded.
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && page.model()->rowCount() == before + 1; }));
    const qint64 added =
        toInt(database().db().scalar("SELECT id FROM customers WHERE name = 'نادية'"));
    EXPECT_EQ(
        toText(database().db().scalar("SELECT wallet_number FROM customers WHERE id = ?", {added})),
        "0012");
    test::expectInvariantsHold();

    // Edit the newest row (listed first): clearing the wallet stores NULL.
    EXPECT_EQ(GenericTableLogic::rowId(page.model()->rowAt(0)), added);
    form.answer = Row{{"name", "نادية"}, {"phone", "0200"}, {"wallet_number", QVariant()}};
    // The row's edit icon, clicked where the delegate draws it.
    const QModelIndex actions = page.model()->index(0, page.model()->columnCount() - 1);
    // The cell has to be in view first, because visualRect gives positions within the viewport.
    page.table()->scrollTo(actions);
    // The delegate works out the icon's place from the cell's rectangle and the layout direction,
    // so both are copied from the table; with the wrong direction the click could land on another
    // icon.
    QStyleOptionViewItem option;
    option.rect = page.table()->visualRect(actions);
    option.direction = page.table()->layoutDirection();
    // Sent to the viewport, since that is the widget in an item view that receives mouse clicks.
    QTest::mouseClick(page.table()->viewport(), Qt::LeftButton, {},
                      page.actionsDelegate()->editRect(option).center());
    ASSERT_TRUE(form.askedWith.has_value());
    EXPECT_EQ(dialogs.asked.last().message, GenericTableLogic::editMessage(*form.askedWith));
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    EXPECT_TRUE(database()
                    .db()
                    .scalar("SELECT wallet_number FROM customers WHERE id = ?", {added})
                    .isNull());
    test::expectInvariantsHold();

    // A declined delete deletes nothing; a confirmed one does.
    dialogs.answer = false;
    // Row 0 is still the added customer, as the edit kept its id and the newest is listed first.
    page.remove(0);
    EXPECT_EQ(dialogs.asked.last().title, shell_text::kDeleteTitle);
    EXPECT_TRUE(dialogs.asked.last().destructive);
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM customers WHERE id = ?", {added})),
              1);
    dialogs.answer = true;
    page.remove(0);
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && page.model()->rowCount() == before; }));
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM customers WHERE id = ?", {added})),
              0);
    test::expectInvariantsHold();
}

// The form has no answer and the dialogs decline, so no key here changes a record and the second
// row stays the same throughout.
TEST_F(GenericTablePageTest, EnterEditsTheCurrentRowAndDeleteAsksToDeleteIt) {
    const AppUser admin = signInAsAdmin();
    test::addCustomer("سالم");
    test::addCustomer("هدى");
    GenericTablePage page("السجلات", {TableRegistry::byName("customers")}, false, admin);
    page.resize(1200, 700);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && page.model()->rowCount() >= 2; }));
    ScriptedForm form;
    test::AnsweringDialogs dialogs(false);
    page.table()->setFocus();
    // The second row is made current, so a page that acted on the first row would fail.
    page.table()->setCurrentIndex(page.model()->index(1, 0));
    const Row second = page.model()->rowAt(1);
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        // Cleared for each key, so the keypad's Enter cannot pass on the row left by Return.
        form.askedWith.reset();
        QTest::keyClick(page.table(), enter,
                        enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        ASSERT_TRUE(form.askedWith.has_value());
        EXPECT_EQ(GenericTableLogic::rowId(*form.askedWith), GenericTableLogic::rowId(second));
    }
    QTest::keyClick(page.table(), Qt::Key_Delete);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.last().message, GenericTableLogic::deleteMessage(second));
    // Tab leaves the table instead of walking its cells.
    QTest::keyClick(page.table(), Qt::Key_Tab);
    EXPECT_FALSE(page.table()->hasFocus());
}

TEST_F(GenericTablePageTest, RefusedWritesShowTheirNotice) {
    const AppUser cashier = signIn(addUser("cashier1", "cashier"));
    // No user handed to the screen: it offers add, and the repository refuses.
    GenericTablePage page("المجموعات", {TableRegistry::byName("company_groups")});
    page.resize(1200, 700);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    ASSERT_TRUE(page.addButton()->isVisible());
    ScriptedForm form;
    test::AnsweringDialogs dialogs(true);
    form.answer = Row{{"name", "مجموعة"}};
    page.add();
    // Filling the placeholder with nothing leaves the fixed opening of the sentence, so the check
    // does not depend on the reason that follows it.
    EXPECT_TRUE(lastNotice(&page).startsWith(shell_text::kSaveFailed.arg(QString())))
        << lastNotice(&page).toStdString();
    EXPECT_NE(cashier.id, 0);
}

TEST_F(GenericTablePageTest, AConstraintFailureReachesThePersonAsASentenceWithoutSql) {
    const AppUser admin = signInAsAdmin();
    // No registered table carries a unique constraint of its own; a store's
    // name made unique here stands for one.
    database().db().execute("CREATE UNIQUE INDEX ux_test_store_name ON stores(name)");
    const GenericTableLogic stores("المخازن", {TableRegistry::byName("stores")}, false, admin);
    // The first insert succeeds, shown by the empty text, and puts in place the name that the
    // first case repeats.
    ASSERT_EQ(stores.insert(Row{{"name", "الرئيسي"}}), QString());
    const GenericTableLogic packages("الباقات", {TableRegistry::byName("sales_package_items")},
                                     false, admin);
    struct Case {
        const char* name;
        std::function<QString()> write;
        QString sentence;
    };
    const Case cases[] = {
        {"a repeated unique value",
         [&] {
             return stores.insert(Row{{"name", "الرئيسي"}});
         },
         records_text::kDuplicateValue},
        {"a missing referenced row",
         [&] {
             // The item id is chosen to match no item, so the link to it fails.
             return packages.insert(Row{{"package_id", 1}, {"item_id", 999999}, {"qty", 1}});
         },
         records_text::kLinkedRecord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString notice = c.write();
        EXPECT_EQ(notice, shell_text::kSaveFailed.arg(c.sentence));
        EXPECT_FALSE(notice.contains("INSERT", Qt::CaseInsensitive));
        EXPECT_FALSE(notice.contains("constraint", Qt::CaseInsensitive));
    }
}

// The user is an admin, so it is the read-only flag and not a lack of permission that removes the
// add button and the actions column.
TEST_F(GenericTablePageTest, SearchIsSentOnEnterAndReadOnlyHidesTheActions) {
    const AppUser admin = signInAsAdmin();
    test::addCustomer("سالم");
    test::addCustomer("Karim");
    GenericTablePage page("السجلات", {TableRegistry::byName("customers")}, true, admin);
    page.resize(1200, 700);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    EXPECT_FALSE(page.addButton()->isVisible());
    EXPECT_FALSE(page.model()->hasActions());
    const int all = page.model()->rowCount();
    ASSERT_GE(all, 2);
    // Typing alone does not search; Enter does.
    QTest::keyClicks(page.searchField(), "Karim");
    EXPECT_EQ(page.model()->rowCount(), all);
    QTest::keyClick(page.searchField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    ASSERT_EQ(page.model()->rowCount(), 1);
    // The model's columns follow shownColumns(), so the position there is the column to read.
    const int nameColumn = static_cast<int>(page.state().shownColumns().indexOf("name"));
    EXPECT_EQ(page.model()->data(page.model()->index(0, nameColumn), Qt::DisplayRole).toString(),
              "Karim");
}

// The dialog is shown and not run modally, so the test goes on and can press save twice on the
// same form. values() stays empty until a save is accepted.
TEST_F(GenericTablePageTest, TheFormRefusesARequiredBlankAndKeepsItsTexts) {
    signInAsAdmin();
    const TableDefinition& customers = TableRegistry::byName("customers");
    EditRecordDialog dialog(customers, nullptr);
    dialog.show();
    auto* phone = qobject_cast<QLineEdit*>(dialog.field("phone"));
    auto* name = qobject_cast<QLineEdit*>(dialog.field("name"));
    auto* limit = qobject_cast<QLineEdit*>(dialog.field("credit_limit"));
    ASSERT_TRUE(phone && name && limit);
    // Spaces alone count as blank for a required field.
    QTest::keyClicks(name, "   ");
    QTest::keyClicks(phone, "0100");
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.values().has_value());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(lastNotice(&dialog), customers.label("name") + " مطلوب");
    EXPECT_EQ(dialog.fieldText("phone"), "0100");

    // Typed after the three spaces still in the field; trimming makes the saved name "Salem".
    QTest::keyClicks(name, "Salem");
    QTest::keyClicks(limit, "12a.5");
    // A field of the numeric list takes only digits, the point and the minus.
    auto* balance = qobject_cast<QLineEdit*>(dialog.field("balance"));
    ASSERT_NE(balance, nullptr);
    // Sent key by key, so only the letter is refused and the rest stays: "-12a.5" leaves "-12.5",
    // which is saved as the number -12.5.
    QTest::keyClicks(balance, "-12a.5");
    EXPECT_EQ(balance->text(), "-12.5");
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog.values().has_value());
    EXPECT_EQ(dialog.values()->value("name"), "Salem");
    EXPECT_EQ(dialog.values()->value("phone"), "0100");
    // credit_limit is not in the numeric list: any typed text is kept as text.
    EXPECT_EQ(dialog.values()->value("credit_limit"), "12a.5");
    EXPECT_TRUE(dialog.values()->value("alternate_phone").isNull());
    EXPECT_EQ(dialog.values()->value("balance"), -12.5);
}

}  // namespace
}  // namespace wexa
