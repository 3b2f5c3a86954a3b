/*
 * Checks the customer portal in two layers: the logic class with its static formatting helpers,
 * and the page driven by keys. Most database tests sign in a customer account, build the logic or
 * page for that user and wait until loading has ended before reading its lists. Submitting a
 * notice and marking all as read start a load of their own, so they need the same wait. Unlinked
 * accounts and failing calls must leave stored rows and shown state as they were.
 */
#include "screens/portal/customer_portal_logic.h"
#include "screens/portal/customer_portal_page.h"
#include "screens/portal/portal_texts.h"

#include "customers/customer_notification_service.h"
#include "fixtures/access_fixture.h"
#include "fixtures/count.h"
#include "ui/ui_texts.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

namespace pt = portal_text;

class Portal : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        customerId = database().db().insert("customers", {{"name", "سالم"}, {"phone", "1"}});
    }
    // With nullopt the customer_id column is left out of the insert altogether, which differs from
    // storing 0. The username is fixed, so a second call in one test needs the earlier account
    // deleted first.
    AppUser signInCustomer(std::optional<qint64> customer) {
        Row extra{{"user_type", "customer"}};
        if (customer)
            extra.append("customer_id", *customer);
        return signIn(addUser("portal", "customer", "Secret123", extra));
    }
    // SQL cannot bind a table name as a parameter, so it goes into the text.
    qint64 rows(const char* table) {
        return test::count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    }
    static bool waitLoaded(const CustomerPortalLogic& logic) {
        return QTest::qWaitFor([&] { return !logic.loading(); }, 10000);
    }
    qint64 customerId = 0;
};

TEST(PortalLogicTest, AmountsReadACommaAsTheDecimalPoint) {
    // A comma is read as a point, so 1,250.50 has two of them, is no number and gives 0. Empty and
    // unreadable text give 0 too, while -5 passes through: turning such amounts away is left to
    // submit.
    const QList<std::pair<QString, double>> cases{{"1,5", 1.5},    {" 250 ", 250}, {"12.75", 12.75},
                                                  {"abc", 0},      {"0", 0},       {"-5", -5},
                                                  {"1,250.50", 0}, {"", 0}};
    for (const auto& [typed, amount] : cases) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_DOUBLE_EQ(CustomerPortalLogic::readAmount(typed), amount);
    }
}

TEST(PortalLogicTest, IconsAndBadgesFollowTheStoredWords) {
    // An unknown type falls back to the plain notifications icon.
    const QList<std::pair<QString, QString>> icons{{"payment_approved", "verified"},
                                                   {"payment_rejected", "cancel"},
                                                   {"payment_submitted", "payments"},
                                                   {"sales_invoice", "receipt_long"},
                                                   {"other", "notifications"}};
    for (const auto& [type, icon] : icons)
        EXPECT_EQ(CustomerPortalLogic::notificationIcon(type), icon) << type.toStdString();
    // Outer blanks in the stored status are ignored, and a NULL status reads as pending.
    EXPECT_EQ(CustomerPortalLogic::statusBadge(" approved ").text, ui_text::kApprovedWord);
    EXPECT_EQ(CustomerPortalLogic::statusBadge("rejected").tone, PortalTone::red);
    EXPECT_EQ(CustomerPortalLogic::statusBadge(QVariant()).text, ui_text::kPendingWord);
    EXPECT_EQ(CustomerPortalLogic::syncBadge("synced", QVariant()).tooltip, pt::kUploaded);
    // A stored sync error becomes the tooltip of the waiting badge.
    EXPECT_EQ(CustomerPortalLogic::syncBadge("pending", "timeout").tooltip, "timeout");
    EXPECT_EQ(CustomerPortalLogic::syncBadge("pending", QVariant()).text, ui_text::kSyncWaiting);
    // A blank address does not count as a picture, so the local path decides.
    EXPECT_EQ(
        CustomerPortalLogic::pictureIcon({{"notice_file_url", " "}, {"notice_file_path", "a"}}),
        "image");
    EXPECT_TRUE(CustomerPortalLogic::pictureIcon({{"notice_file_url", QVariant()}}).isEmpty());
    // The fraction of the second is cut off.
    EXPECT_EQ(CustomerPortalLogic::notificationTime({{"created_at", "2025-03-01T10:00:00.123"}}),
              "2025-03-01T10:00:00");
}

TEST(PortalLogicTest, MetricCardsThreeTwoOrOneToARow) {
    // Above 760 three cards share a row, above 500 two, otherwise one. The widths fit a gap of 12,
    // rounded down: (761 - 2 x 12) / 3 = 245, (760 - 12) / 2 = 374, (501 - 12) / 2 = 244.
    EXPECT_EQ(CustomerPortalLogic::metricCardWidth(761), 245);
    EXPECT_EQ(CustomerPortalLogic::metricCardWidth(760), 374);
    EXPECT_EQ(CustomerPortalLogic::metricCardWidth(501), 244);
    EXPECT_EQ(CustomerPortalLogic::metricCardWidth(500), 500);
}

TEST_F(Portal, BadAmountsAreRefusedAndARecordedNoticeAppearsPending) {
    CustomerPortalLogic logic(signInCustomer(customerId));
    // Counts the confirmation questions. It has to stay 0 for the refused amounts, because the
    // amount is checked before the user is asked.
    int asked = 0;
    logic.setConfirmation([&](const QString&, const QString& message) {
        ++asked;
        EXPECT_TRUE(message.contains("1.50"));
        return true;
    });
    for (const QString& typed : QStringList{"abc", "0", "-3"}) {
        logic.amountText = typed;
        EXPECT_FALSE(logic.submit());
        EXPECT_EQ(logic.formMessage(), pt::kBadAmount);
    }
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(rows("customer_payment_confirmations"), 0);

    // The callback above expects 1.50 in the question, the amount as read and not as typed.
    logic.amountText = "1,5";
    logic.reference = " TR-9 ";
    ASSERT_TRUE(logic.submit());
    EXPECT_TRUE(logic.formSuccess());
    EXPECT_TRUE(logic.amountText.isEmpty());
    // The test never calls load, so the notice reaches the list through the reload that submit
    // starts.
    ASSERT_TRUE(waitLoaded(logic));
    ASSERT_EQ(logic.notices().size(), 1);
    EXPECT_EQ(logic.notices()[0].value("status").toString(), "pending");
    EXPECT_DOUBLE_EQ(logic.notices()[0].value("amount").toDouble(), 1.5);
    EXPECT_EQ(logic.notices()[0].value("reference_no").toString(), "TR-9");
    EXPECT_EQ(logic.pendingCount(), 1);
    EXPECT_TRUE(CustomerPortalLogic::pictureIcon(logic.notices()[0]).isEmpty());
}

// The title counts every unread notification, the list shows only eight.
TEST_F(Portal, EightNotificationsShownWhileTheTitleCountsAllUnread) {
    const AppUser user = signInCustomer(customerId);
    for (int i = 1; i <= 10; ++i) {
        CustomerNotification note;
        note.customerId = customerId;
        note.referenceId = i;
        note.referenceType = "test";
        note.title = QStringLiteral("t%1").arg(i);
        note.message = "m";
        note.notificationType = "payment_submitted";
        CustomerNotificationService::instance().create(note);
    }
    CustomerPortalLogic logic(user);
    logic.load();
    ASSERT_TRUE(waitLoaded(logic));
    EXPECT_EQ(logic.notifications().size(), 10);
    EXPECT_EQ(logic.shownNotifications().size(), 8);
    // The title counts all 10 unread, not the 8 shown. At zero unread the bracket goes away
    // altogether.
    EXPECT_EQ(logic.notificationsTitle(), pt::kNotificationsTitle + "(10" + pt::kNewSuffix);
    logic.markAllRead();
    ASSERT_TRUE(waitLoaded(logic));
    EXPECT_EQ(logic.unreadCount(), 0);
    EXPECT_EQ(logic.notificationsTitle(), pt::kNotificationsTitle);
}

// An account with no customer behind it reads nothing and writes nothing,
// not even the catch-up notifications of every customer's invoices.
TEST_F(Portal, AnUnlinkedAccountWritesNothing) {
    // An invoice of a real customer gives a catch-up run something to write; without it the count
    // of 0 below would prove nothing.
    database().db().execute(
        "INSERT INTO sales_invoices (invoice_number, customer_id, date, total, cash, bank, "
        "account_due) VALUES ('S-1', " +
        QString::number(customerId) + ", '2025-01-01', 10, 10, 0, 0)");
    // No customer at all and the id 0 are both treated as unlinked.
    for (const std::optional<qint64>& id : {std::optional<qint64>(), std::optional<qint64>(0)}) {
        CustomerPortalLogic logic(signInCustomer(id));
        logic.load();
        // Checked without waiting, since load must return here without leaving anything running.
        EXPECT_FALSE(logic.loading());
        // A valid amount, so the refusal comes from the missing customer and not from the amount.
        logic.amountText = "20";
        EXPECT_FALSE(logic.submit());
        EXPECT_EQ(logic.formMessage(), pt::kFailed.arg(pt::kUnknownCustomer));
        logic.markAllRead();
        EXPECT_EQ(rows("customer_payment_confirmations"), 0);
        EXPECT_EQ(rows("customer_notifications"), 0);
        // signInCustomer uses the same username again in the next round.
        database().db().execute("DELETE FROM users WHERE username = 'portal'");
    }
}

// A failed load keeps what was shown and nothing escapes.
TEST_F(Portal, AFailedLoadKeepsThePreviousState) {
    // A balance other than 0, so a state cleared by the failed load would be noticed.
    database().db().execute("UPDATE customers SET balance = 75.5 WHERE id = " +
                            QString::number(customerId));
    CustomerPortalLogic logic(signInCustomer(customerId));
    logic.load();
    ASSERT_TRUE(waitLoaded(logic));
    EXPECT_DOUBLE_EQ(logic.balance(), 75.5);
    // One missing table makes the second load fail. The balance comes from the customers table,
    // which is still there, and must not be cleared along with the failure.
    database().db().execute("ALTER TABLE customer_payment_confirmations RENAME TO gone");
    logic.load();
    ASSERT_TRUE(waitLoaded(logic));
    EXPECT_DOUBLE_EQ(logic.balance(), 75.5);
    database().db().execute("ALTER TABLE gone RENAME TO customer_payment_confirmations");
}

// A refused mark-read is caught at the screen: nothing changes, nothing escapes.
TEST_F(Portal, ARefusedMarkReadKeepsTheList) {
    const AppUser user = signInCustomer(customerId);
    CustomerNotification note;
    note.customerId = customerId;
    note.referenceId = 1;
    note.referenceType = "test";
    note.title = "t";
    note.notificationType = "payment_submitted";
    CustomerNotificationService::instance().create(note);
    CustomerPortalLogic logic(user);
    logic.load();
    ASSERT_TRUE(waitLoaded(logic));
    ASSERT_EQ(logic.unreadCount(), 1);
    // The session now belongs to the clerk while the logic still holds the customer, so marking as
    // read is refused.
    signIn(addUser("clerk", "inventory_clerk"));
    EXPECT_NO_THROW(logic.markAllRead());
    EXPECT_FALSE(logic.loading());
    EXPECT_EQ(logic.unreadCount(), 1);
    // The stored row must agree with the screen: still unread in both.
    EXPECT_EQ(test::count("SELECT COUNT(*) FROM customer_notifications WHERE is_read = 0"), 1);
}

TEST_F(Portal, ANoticeWithAPictureIsRecordedByKeys) {
    const AppUser user = signInCustomer(customerId);
    QTemporaryDir folder;
    const QString slip = folder.filePath("slip.png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(slip));

    bool loggedOut = false;
    CustomerPortalPage page(user, [&] { loggedOut = true; });
    // This answer and the file picker below take the place of dialogs that would wait for a user.
    page.logic().setConfirmation([](const QString&, const QString&) { return true; });
    page.setFilePicker([&](QWidget*) { return slip; });
    page.resize(1280, 900);
    page.show();
    ASSERT_TRUE(waitLoaded(page.logic()));
    // Body index 1 is the portal itself, 0 the empty state of an unlinked account.
    EXPECT_EQ(page.body()->currentIndex(), 1);

    QTest::keyClicks(page.amountEdit(), "12,5");
    page.pictureButton()->setFocus();
    QTest::keyClick(page.pictureButton(), Qt::Key_Return);
    EXPECT_TRUE(page.pictureButton()->text().contains("slip.png"));
    page.submitButton()->setFocus();
    QTest::keyClick(page.submitButton(), Qt::Key_Return);
    EXPECT_TRUE(page.logic().formSuccess()) << page.formMessage()->text().toStdString();
    ASSERT_TRUE(waitLoaded(page.logic()));
    EXPECT_TRUE(page.amountEdit()->text().isEmpty());
    ASSERT_EQ(page.noticesTable()->model()->rowCount(), 1);
    EXPECT_EQ(page.noticesTable()->model()->index(0, 3).data().toString(), ui_text::kPendingWord);
    // The stored picture is the application's own copy, not the picked file.
    const QString stored =
        database()
            .rawQuery("SELECT notice_file_path FROM customer_payment_confirmations LIMIT 1")
            .value(0)
            .value("notice_file_path")
            .toString();
    EXPECT_NE(stored, slip);
    // With the picked file gone, the stored one can exist only as a separate copy.
    ASSERT_TRUE(QFile::remove(slip));
    EXPECT_TRUE(QFile::exists(stored));
    // Just the beginning is compared, because an unread count may follow the title.
    EXPECT_TRUE(page.notificationsTitle()->text().startsWith(pt::kNotificationsTitle));
}

TEST_F(Portal, AnUnlinkedAccountSeesTheEmptyState) {
    CustomerPortalPage page(signInCustomer(std::nullopt), [] {});
    page.resize(680, 700);
    page.show();
    // Read without a wait, as an unlinked account has nothing to load.
    EXPECT_EQ(page.body()->currentIndex(), 0);
    EXPECT_EQ(page.emptyState()->text(), pt::kUnknownCustomer);
}

}  // namespace
}  // namespace wexa
