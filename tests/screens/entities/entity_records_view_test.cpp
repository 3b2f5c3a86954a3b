/*
 * Drives the customers page as a user would, with real key presses and clicks in a shown window,
 * and checks the screen and the database together. The fixture's open() builds the page and waits
 * for its first load, since rows arrive some time after the page is shown. Questions are answered
 * by an AnsweringDialogs object that also records them, so a test can tell whether the page asked,
 * and what. Every save starts another load, so a test must wait again before it relies on the rows
 * or the selection.
 */
#include "screens/entities/official_entity_crud_page.h"

#include "context/branch_context_service.h"
#include "fixtures/access_fixture.h"
#include "fixtures/add_customer.h"
#include "fixtures/answering_dialogs.h"
#include "fixtures/invariant_fixture.h"
#include "fixtures/widget_driving.h"
#include "screens/entities/entity_texts.h"
#include "support/values.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTableView>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace wexa {
namespace {

namespace t = entities_text;
using test::waitUntil;

class EntityRecordsViewTest : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
    }
    // The customers page in a shown, active window, its first page read.
    OfficialEntityCrudPage* open(const AppUser& user, EntityRecordsNavigation navigation = {}) {
        page = std::make_unique<OfficialEntityCrudPage>(customersRecordsConfig(), user,
                                                        std::move(navigation));
        // Right to left, as the application runs in Arabic.
        page->setLayoutDirection(Qt::RightToLeft);
        // The window must be active for key presses to reach the focused field. EXPECT is used
        // because ASSERT returns without a value and does not compile in a function that returns
        // one.
        EXPECT_TRUE(test::showActive(*page, {1280, 760}));
        EXPECT_TRUE(waitUntil([&] { return !page->logic().loading(); }));
        return page.get();
    }
    // Notices are looked up as children of the window, where the last in the list is the newest.
    // With none there the text is empty, so comparisons fail cleanly instead of crashing.
    QString lastNotice() const {
        const auto notices = page->window()->findChildren<TransientNotice*>();
        return notices.isEmpty() ? QString() : notices.last()->text();
    }
    // Looks through the loaded page only; -1 means that the id is not among its rows.
    int rowOf(qint64 id) const {
        const auto& rows = page->logic().rows();
        for (int i = 0; i < rows.size(); ++i) {
            if (entity_fields::rowId(rows.at(i)) == id)
                return i;
        }
        return -1;
    }

    // Owns the page; the pointer that open() returns is only borrowed. As a member of the derived
    // class it is destroyed before the AccessFixture part of the object.
    std::unique_ptr<OfficialEntityCrudPage> page;
};

TEST_F(EntityRecordsViewTest, ACustomersPhoneIsEditedAndSavedByKeysAlone) {
    const AppUser admin = signInAsAdmin();
    test::addCustomer("سالم");
    const qint64 id = test::addCustomer("هدى", {{"phone", "0200"}});
    open(admin);
    // Answers yes to every question until its answer is changed, and keeps the questions in asked,
    // in order.
    test::AnsweringDialogs dialogs(true);
    // The screen has the focus from the start; the newest customer is first.
    ASSERT_TRUE(page->isAncestorOf(QApplication::focusWidget()));
    page->table()->setFocus();
    // Home moves to the first row, and the selection in the logic has to follow the table's
    // current row.
    test::press(Qt::Key_Home);
    ASSERT_EQ(entity_fields::rowId(*page->logic().selected()), id);
    EXPECT_EQ(page->formBadge()->text(), "#" + QString::number(id));

    // Tab from the table into the form: the name, then the phone.
    test::press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), page->field("name"));
    test::press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), page->field("phone"));
    // Delete inside a field edits its text; it never asks to delete the record.
    test::press(Qt::Key_Home);
    test::press(Qt::Key_Delete);
    EXPECT_EQ(qobject_cast<QLineEdit*>(page->field("phone"))->text(), "200");
    EXPECT_TRUE(dialogs.asked.isEmpty());
    // Selects the whole text so that typing replaces it instead of adding to it.
    test::press(Qt::Key_A, Qt::ControlModifier);
    test::type("0599123");
    test::press(Qt::Key_F2);

    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.first().title, t::kEditTitle);
    EXPECT_EQ(lastNotice(), t::kSaved);
    EXPECT_EQ(toText(database().db().scalar("SELECT phone FROM customers WHERE id = ?", {id})),
              "0599123");
    // The save has started a new load. The checks below are about the selection after that load,
    // so they must wait for it.
    ASSERT_TRUE(waitUntil([&] { return !page->logic().loading(); }));
    EXPECT_EQ(entity_fields::rowId(*page->logic().selected()), id);
    // The logic's selection and the highlighted row are separate states. The row is looked up by
    // id because its position may change with a reload.
    EXPECT_TRUE(page->table()->selectionModel()->isRowSelected(rowOf(id), {}));
    test::expectInvariantsHold();

    // Delete on the table asks to delete the selected record; declined, nothing goes.
    dialogs.answer = false;
    page->table()->setFocus();
    test::press(Qt::Key_Delete);
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked.last().title, t::kDeleteTitle);
    EXPECT_TRUE(dialogs.asked.last().destructive);
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM customers WHERE id = ?", {id})),
              1);

    // F4 starts a new record with its defaults; Ctrl+S saves it.
    dialogs.answer = true;
    test::press(Qt::Key_F4);
    EXPECT_EQ(page->formBadge()->text(), t::kNewRecord);
    EXPECT_EQ(QApplication::focusWidget(), page->field("name"));
    test::type("Karim");
    test::press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.asked.size(), 3);
    EXPECT_EQ(dialogs.asked.last().title, ui_text::kConfirmAddTitle);
    const qint64 added = toInt(database().db().scalar("SELECT MAX(id) FROM customers"));
    EXPECT_EQ(lastNotice(), t::kAdded.arg(QString::number(added)));
    // The phone was never typed, so the form's default "0" is what gets stored.
    EXPECT_EQ(toText(database().db().scalar("SELECT phone FROM customers WHERE id = ?", {added})),
              "0");
}

TEST_F(EntityRecordsViewTest, QuickActionsOpenOverTheRecordsAndGoBackToThemAsLeft) {
    const AppUser admin = signInAsAdmin();
    const qint64 id = test::addCustomer("سالم");
    // Keeps what the page passes to the voucher opener. The lambda below writes to it by reference
    // when the button is clicked.
    struct Opened {
        QString entityType, name, voucherType;
        qint64 id = 0;
    } opened;
    // Only the voucher opener is set. The others stay empty, which is what the statement check
    // below needs.
    EntityRecordsNavigation navigation;
    navigation.openVouchers = [&](const AppUser&, const QString& type, qint64 partyId,
                                  const QString& name, const QString& voucherType) -> QWidget* {
        opened = {type, name, voucherType, partyId};
        return new QLabel("vouchers");
    };
    open(admin, navigation);
    const int row = rowOf(id);
    ASSERT_GE(row, 0);
    page->selectRecord(row);
    // Typed but not saved, to show at the end that the form comes back with its unsaved text.
    qobject_cast<QLineEdit*>(page->field("phone"))->setText("0999");

    // No statement screen given: the action's hint is shown and nothing opens.
    page->quickButtons().at(0)->click();
    EXPECT_EQ(lastNotice(), t::kCustomerStatementHint);
    EXPECT_EQ(page->openedScreen(), nullptr);

    // The fourth quick action of a customer is the voucher; it reaches the opener as "CUSTOMER"
    // and "RECEIPT".
    page->quickButtons().at(3)->click();
    ASSERT_NE(page->openedScreen(), nullptr);
    EXPECT_EQ(opened.entityType, "CUSTOMER");
    EXPECT_EQ(opened.voucherType, "RECEIPT");
    EXPECT_EQ(opened.id, id);
    EXPECT_EQ(opened.name, "سالم");
    // The opened screen holds more than the widget returned by the opener: the page adds a title
    // bar, so the title is searched for among all its labels.
    const auto titles = page->openedScreen()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(titles.begin(), titles.end(), [](const QLabel* label) {
        return label->text() == t::kNewReceiptVoucherBar;
    }));
    // The records' keys sleep while another screen is over them.
    test::AnsweringDialogs dialogs(true);
    // On the records F2 would save the changed phone and ask first, so an empty asked list shows
    // that the key did not get through.
    QTest::keyClick(page->openedScreen(), Qt::Key_F2);
    EXPECT_TRUE(dialogs.asked.isEmpty());

    page->closeOpenedScreen();
    EXPECT_EQ(page->openedScreen(), nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit*>(page->field("phone"))->text(), "0999");
    EXPECT_EQ(entity_fields::rowId(*page->logic().selected()), id);
}

TEST_F(EntityRecordsViewTest, ASaveIsReportedSavedEvenWhenTheListCannotBeReadAfterIt) {
    const AppUser admin = signInAsAdmin();
    const qint64 id = test::addCustomer("سالم");
    open(admin);
    page->selectRecord(rowOf(id));
    qobject_cast<QLineEdit*>(page->field("phone"))->setText("0777");
    test::AnsweringDialogs dialogs(true);
    // The workers are held busy, so the read after the save waits until the
    // table it reads is gone.
    QSemaphore hold;
    QThreadPool* pool = QThreadPool::globalInstance();
    // One blocking task for each thread the pool may run. Anything started later, such as the read
    // after the save, has to queue behind them.
    for (int i = 0; i < pool->maxThreadCount(); ++i)
        pool->start([&hold] { hold.acquire(); });
    page->save();
    // Looked up at once, with no waiting: the notice must already be there when save() returns,
    // while the read is still queued.
    const auto shown = page->window()->findChildren<TransientNotice*>();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last()->text(), t::kSaved);
    // Renaming the table while the read is still queued makes that read fail, though the save
    // before it is already stored.
    database().db().execute("ALTER TABLE customers RENAME TO customers_away");
    hold.release(pool->maxThreadCount());
    // An empty argument leaves just the fixed text of the message, so the match does not depend on
    // the wording of the database error.
    const bool reported =
        waitUntil([&] { return lastNotice().startsWith(t::kReloadFailed.arg(QString())); });
    // The name is put back before the result is checked, because the query below needs the table
    // again.
    database().db().execute("ALTER TABLE customers_away RENAME TO customers");
    EXPECT_TRUE(reported) << lastNotice().toStdString();
    EXPECT_EQ(toText(database().db().scalar("SELECT phone FROM customers WHERE id = ?", {id})),
              "0777");
    // The rows shown stay as they were.
    EXPECT_GE(rowOf(id), 0);
}

TEST_F(EntityRecordsViewTest, TheFormAndTheGridStackBelowTheirSideBySideWidth) {
    const AppUser admin = signInAsAdmin();
    open(admin);
    EXPECT_TRUE(page->sideBySide());
    page->resize(700, 720);
    // Lets the pending resize and layout events run before the arrangement is checked: 1280 wide
    // is side by side, 700 is stacked.
    QApplication::processEvents();
    EXPECT_FALSE(page->sideBySide());
    // A number field takes digits, the point, the minus and the comma only.
    auto* limit = qobject_cast<QLineEdit*>(page->field("credit_limit"));
    ASSERT_NE(limit, nullptr);
    limit->clear();
    // The keys arrive one at a time: "1" is taken, "a" is dropped, and "2", the comma and "5"
    // follow, which leaves "12,5".
    QTest::keyClicks(limit, "1a2,5");
    EXPECT_EQ(limit->text(), "12,5");
}

}  // namespace
}  // namespace wexa
