#include "screens/partners/partner_movement_dialog.h"
#include "screens/partners/partners_page.h"

#include "fixtures/access_fixture.h"
#include "fixtures/answering_dialogs.h"
#include "fixtures/widget_driving.h"
#include "screens/partners/partners_texts.h"
#include "support/values.h"
#include "ui/dialogs.h"
#include "ui/ui_texts.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using namespace partners_text;

class PartnersPageTest : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        admin = signInAsAdmin();
    }
    static bool settled(PartnersPage& page) {
        return test::waitUntil(
            [&] { return !page.logic().loading() && !page.logic().statementLoading(); }, 20000);
    }
    // Key presses need an active window with a focus widget, so the page is shown active before
    // its loads are awaited.
    static void open(PartnersPage& page) {
        ASSERT_TRUE(test::showActive(page, {1280, 760}));
        ASSERT_TRUE(settled(page));
    }
    // Matches the exact label and skips hidden buttons, so a null answer also means that the user
    // is not offered the action; the permission test relies on that.
    static QPushButton* button(QWidget* root, const QString& text) {
        for (QPushButton* candidate : root->findChildren<QPushButton*>()) {
            if (candidate->text() == text && candidate->isVisible()) {
                return candidate;
            }
        }
        return nullptr;
    }
    // Types into whatever has the focus in the dialog.
    static void type(QDialog* dialog, const QString& text) {
        QTest::keyClicks(dialog->focusWidget(), text);
    }
    // Being a member, it is in place before a page can ask for confirmation, and it outlives the
    // pages, which are locals of the tests.
    test::AnsweringDialogs presenter;
    AppUser admin;
};

TEST_F(PartnersPageTest, AddRecordAndCopyByKeys) {
    PartnersPage page(admin);
    open(page);
    // The summary figures are read by position: 0 is the active share total, 1 the net equity and
    // 2 the number of partners.
    EXPECT_EQ(page.summaryText(2), "0");

    QPushButton* add = button(&page, kAddPartner);
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(test::tabTo(add));
    QTest::keyClick(add, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.openDialog() != nullptr; }, 5000));
    QDialog* dialog = page.openDialog();
    // Until the dialog is the active window it may have no focus widget to receive the typed text.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    type(dialog, "Khalid");
    // The name has the focus first and one Tab leads to the share, so this sequence also pins the
    // tab order.
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
    type(dialog, "40");
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.openDialog() == nullptr; }, 5000));
    // The dialog closes before the reload has ended. The copy and record steps further down need a
    // selected partner with its statement, so all of it is awaited here.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return page.logic().selected() != nullptr && page.logic().statement().has_value() &&
                   !page.logic().loading() && !page.logic().statementLoading();
        },
        20000));
    EXPECT_EQ(presenter.titles().value(0), kConfirmAddTitle);
    EXPECT_EQ(page.summaryText(0), "40.00%");
    EXPECT_EQ(page.partnerList()->model()->rowCount(), 1);

    QPushButton* record = button(&page, ui_text::kRefPartnerTransaction);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(test::tabTo(record));
    QTest::keyClick(record, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.openDialog() != nullptr; }, 5000));
    // The first dialog is closed by now and its pointer must not be used again; the variable takes
    // the new dialog.
    dialog = page.openDialog();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // The type stays a capital contribution; Tab moves to the amount.
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
    type(dialog, "1500");
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.openDialog() == nullptr; }, 5000));
    // The row count is tested first, so the nested wait for the loads starts only once the new
    // movement is in the table.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page.statementTable()->model()->rowCount() == 1 && settled(page); }, 20000));
    EXPECT_EQ(presenter.titles().value(1), kConfirmTransactionTitle);
    // Read from the table itself, to show that the untouched type and payment channel were stored
    // with their preset values.
    const Rows stored = database().db().rawQuery(
        "SELECT transaction_type, amount, payment_source FROM partner_transactions");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(toText(stored[0].value("transaction_type")), "CAPITAL_CONTRIBUTION");
    EXPECT_EQ(toDouble(stored[0].value("amount")), 1500);
    EXPECT_EQ(toText(stored[0].value("payment_source")), "CASH");
    EXPECT_EQ(page.summaryText(1), "1500.00");

    QPushButton* copy = button(&page, kCopyStatement);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(test::tabTo(copy));
    QTest::keyClick(copy, Qt::Key_Return);
    const QStringList lines = QApplication::clipboard()->text().split('\n');
    // One line fewer than a statement with two movements: title, share, period, opening, header,
    // one movement, closing and the empty piece after the last line break. That puts the closing
    // balance at index 6.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], kCsvTitle + "Khalid");
    EXPECT_EQ(lines[6], kCsvClosing + "1500.00");
}

TEST_F(PartnersPageTest, ADateThatIsNoCalendarDayWritesNothing) {
    PartnerService::instance().savePartner(std::nullopt, true, "خالد", {}, {}, 40, {});
    PartnersPage page(admin);
    open(page);
    PartnerMovementValues values;
    values.amount = "10";
    // February 2024 has 29 days, so the 30th does not exist. It is tried without and with the
    // padded month, because a check of the text's shape alone would let the second one through.
    values.date = "2024-2-30";
    EXPECT_FALSE(page.logic().recordMovement(page.logic().selectedId(), values));
    values.date = "2024-02-30";
    EXPECT_FALSE(page.logic().recordMovement(page.logic().selectedId(), values));
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM partner_transactions")), 0);
}

TEST_F(PartnersPageTest, TheChannelChoiceFollowsTheType) {
    PartnerService::instance().savePartner(std::nullopt, true, "خالد", {}, {}, 40, {});
    PartnersPage page(admin);
    open(page);
    page.movement(page.logic().selectedId());
    auto* dialog = qobject_cast<PartnerMovementDialog*>(page.openDialog());
    ASSERT_NE(dialog, nullptr);
    // One entry for each movement type, in the order of the type field: the first two go through a
    // payment channel, the last two do not.
    const bool shown[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) {
        dialog->typeField()->setCurrentIndex(i);
        // Asks whether the row would show inside the dialog, which holds even if the dialog itself
        // is not on the screen yet.
        EXPECT_EQ(dialog->channelRow()->isVisibleTo(dialog), shown[i]) << i;
    }
    // Closes the dialog without recording anything, before the page it belongs to is destroyed.
    dialog->reject();
}

TEST_F(PartnersPageTest, WithoutEditNoMovementButtonAndNoMenu) {
    PartnerService::instance().savePartner(std::nullopt, true, "خالد", {}, {}, 40, {});
    AppUser creator = admin;
    creator.role = "cashier";
    // Creating partners does not bring the right to edit them, and recording a movement needs the
    // latter.
    creator.permissions = {"partners.create"};
    PartnersPage page(creator);
    open(page);
    EXPECT_NE(button(&page, kAddPartner), nullptr);
    EXPECT_EQ(button(&page, ui_text::kRefPartnerTransaction), nullptr);
    // Qt's initial policy, so the page has set up no menu of its own on the list.
    EXPECT_EQ(page.partnerList()->contextMenuPolicy(), Qt::DefaultContextMenu);
    // Calling the action directly must be refused too; hiding the button alone would leave other
    // ways in.
    page.movement(page.logic().selectedId());
    EXPECT_EQ(page.openDialog(), nullptr);
}

}  // namespace
}  // namespace wexa
