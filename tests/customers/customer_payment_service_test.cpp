/*
 * Exercises customer payment notices and the notifications written with them, against the database
 * that the access fixture supplies. Tests sign in a user where permissions matter, call one of the
 * two services, and then look at the tables and the sync queue through plain SQL. Two customers
 * are inserted before each test, so the same call can be made for the signed-in customer or for a
 * foreign one. Expected refusals are matched against the text constants, and temporary triggers
 * make chosen inserts fail to show which writes belong together.
 */
#include "customers/customer_payment_service.h"
#include "customers/customer_notification_service.h"
#include "customers/customers_texts.h"
#include "fixtures/access_fixture.h"
#include "fixtures/count.h"
#include "fixtures/expect_failure.h"
#include "fixtures/invariant_fixture.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace wexa {
namespace {

using test::count;

using namespace customers_text;

class Notices : public test::AccessFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the two inserts below need an open database.
        AccessFixture::SetUp();
        own = database().db().insert("customers", {{"name", "سالم"}, {"phone", "1"}});
        other = database().db().insert("customers", {{"name", "خالد"}, {"phone", "2"}});
    }
    // The user name is built from the customer id, for example portal3 for customer 3, so a second
    // sign-in of the same customer in one test adds the same name again unless the users are
    // deleted in between.
    AppUser signInCustomer(qint64 customerId) {
        return signIn(addUser("portal" + QString::number(customerId), "customer", "Secret123",
                              {{"user_type", "customer"}, {"customer_id", customerId}}));
    }
    // Fixes the note, reference and date so that a test varies only what it is about. Without a
    // file the notice has no slip, and its path column is expected to be NULL.
    qint64 notice(qint64 customerId, double amount = 250,
                  const std::optional<QString>& file = std::nullopt) {
        return CustomerPaymentService::instance().createConfirmation(customerId, "ملاحظة", file,
                                                                     "REF-1", "2024-05-01", amount);
    }
    // The name and the bytes are independent, which lets a test give an image a misleading
    // extension. The file is closed on return, so the bytes are flushed before the caller uses the
    // path.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = folders.root() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    CustomerNotificationService& notifications() { return CustomerNotificationService::instance(); }
    // The types are fixed, so two notes with the same customer and reference count as the same
    // notification for create(). An empty createdAt leaves the time for the service to fill in.
    CustomerNotification note(qint64 customerId, qint64 reference, const QString& createdAt = {}) {
        CustomerNotification n;
        n.customerId = customerId;
        n.referenceId = reference;
        n.referenceType = "TEST";
        n.notificationType = "general";
        n.title = "عنوان";
        n.message = "رسالة";
        n.createdAt = createdAt;
        return n;
    }

    qint64 own = 0;
    qint64 other = 0;
};

TEST_F(Notices, OnlyTheCustomerHimselfOrAHolderOfPaymentsCreateMayRecordANotice) {
    struct Case {
        const char* who;
        // The sign-in is kept as a callable because it adds users, and that has to happen inside
        // the loop, after the users of the previous case have been deleted.
        std::function<void()> signInAs;
        qint64 customer;
        bool allowed;
    };
    const Case cases[] = {
        {"the customer for himself", [&] { signInCustomer(own); }, own, true},
        {"the customer for another", [&] { signInCustomer(own); }, other, false},
        {"staff without payments.create", [&] { signIn(addUser("clerk", "inventory_clerk")); }, own,
         false},
        {"cashier with payments.view only", [&] { signIn(addUser("cashier", "cashier")); }, own,
         false},
        {"administrator", [&] { signInAsAdmin(); }, other, true},
        {"nobody", [&] { auth().clearSession(); }, own, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        // The first two cases both sign in the portal user of the same customer, so the users must
        // go before each case or that name would be added twice.
        database().db().execute("DELETE FROM users WHERE id > 0");
        c.signInAs();
        if (c.allowed) {
            EXPECT_GT(notice(c.customer), 0);
        } else {
            // The text is checked as well as the type, since an unknown customer or a bad amount
            // is also reported as a UserError.
            EXPECT_TRUE(
                test::failsWith<UserError>([&] { notice(c.customer); }, kNoPermissionForPayment));
        }
    }
    // Two of the six cases are allowed, the customer for himself and the administrator. A third
    // row would mean that a refused call had written before it failed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM customer_payment_confirmations"), 2);
    test::expectInvariantsHold();
}

TEST_F(Notices, ANoticeAndItsNotificationAreWrittenAndQueuedTogether) {
    signInAsAdmin();
    // The administrator passes the permission check, so these two refusals come from the input
    // itself: customer id 0, then an amount of 0.
    EXPECT_TRUE(test::failsWith<UserError>([&] { notice(0); }, kUnknownCustomer));
    EXPECT_TRUE(test::failsWith<UserError>([&] { notice(own, 0); }, kAmountNotPositive));
    const qint64 id = notice(own, 250);
    const Row row = database()
                        .db()
                        .rawQuery("SELECT * FROM customer_payment_confirmations WHERE id = ?", {id})
                        .value(0);
    EXPECT_EQ(toText(row.value("status")), "pending");
    EXPECT_EQ(toText(row.value("payment_channel")), "bank_transfer");
    EXPECT_EQ(toText(row.value("reference_no")), "REF-1");
    EXPECT_TRUE(row.value("notice_file_path").isNull());
    const Row n = database()
                      .db()
                      .rawQuery(
                          "SELECT * FROM customer_notifications WHERE reference_id = ? AND "
                          "notification_type = 'payment_submitted'",
                          {id})
                      .value(0);
    EXPECT_EQ(toText(n.value("title")), kPaymentSubmittedTitle);
    // The amount goes in as the number 250 and has to appear in the message with two decimals.
    EXPECT_EQ(toText(n.value("message")), kPaymentSubmittedMessage.arg("250.00"));
    EXPECT_EQ(toText(n.value("reference_type")), "CUSTOMER_PAYMENT_CONFIRMATION");
    // One entry for the notice and one for its notification. The count also shows that the two
    // refused calls above queued nothing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue WHERE table_name IN "
                    "('customer_payment_confirmations', 'customer_notifications')"),
              2);

    // A notification that cannot be written takes the notice with it.
    database().db().execute(
        "CREATE TRIGGER refuse_notification BEFORE INSERT ON customer_notifications "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The trigger aborts only the notification insert, yet the count stays at 1, the first notice,
    // so the new notice was rolled back with it.
    EXPECT_THROW(notice(own, 10), DbError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM customer_payment_confirmations"), 1);
    // The next part needs the notification to succeed again, so that the queue is the only write
    // that fails.
    database().db().execute("DROP TRIGGER refuse_notification");

    // The notice has committed when the queue refuses it: still a success.
    database().db().execute(
        "CREATE TRIGGER refuse_queue BEFORE INSERT ON sync_queue "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // A new id above the first one shows that the error from the queue does not reach the caller.
    EXPECT_GT(notice(own, 10), id);
    EXPECT_EQ(count("SELECT COUNT(*) FROM customer_payment_confirmations"), 2);
}

TEST_F(Notices, TheSlipMustBeASmallImageAndIsKeptInTheApplicationsFolder) {
    signInCustomer(own);
    // The length 8 covers the PNG signature: one byte 0x89, three letters and four control bytes.
    // The 100 filler bytes are no real picture, so a slip is accepted on its leading bytes without
    // being decoded.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, 'x');
    // The name ends in .txt while the content is PNG, and the stored copy must end in .png: the
    // extension follows the content, not the given name.
    const QString slip = writeFile("slip.txt", png);
    const qint64 id = notice(own, 250, slip);
    const QString stored = toText(database().db().scalar(
        "SELECT notice_file_path FROM customer_payment_confirmations WHERE id = ?", {id}));
    // The slips live beside the database file, so the expected folder is derived from the path of
    // the open database.
    const QString folder = QFileInfo(database().databasePath()).absolutePath() + "/payment_notices";
    EXPECT_EQ(QFileInfo(stored).absolutePath(), folder);
    EXPECT_TRUE(stored.endsWith(".png"));
    QFile copy(stored);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), png);
    EXPECT_TRUE(QFile::remove(slip));  // the copy does not depend on the original

    // The files are written while this array is built, before the loop starts. big.png begins with
    // the same signature as the accepted slip but is 10 MiB plus 108 bytes long, so its size is
    // what gets it refused.
    const struct {
        const char* name;
        QString path;
        QString refusal;
    } cases[] = {
        {"not an image", writeFile("note.png", "just text"), kAttachmentNotImage},
        {"too large", writeFile("big.png", png + QByteArray(10 * 1024 * 1024, 'x')),
         kAttachmentNotImage},
        {"a folder", folders.root(), kAttachmentNotImage},
        {"missing", folders.root() + "/none.png", kAttachmentMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(test::failsWith<UserError>([&] { notice(own, 10, c.path); }, c.refusal));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM customer_payment_confirmations"), 1);
    // A refused slip must leave neither a row nor a file, so both counts stay at 1 from the
    // accepted notice.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}

TEST_F(Notices, CreatingANotificationTwiceKeepsTheFirst) {
    const auto first = notifications().create(note(own, 7));
    ASSERT_TRUE(first.has_value());
    // Both sides are optionals, so the repeated call has to return the id of the existing row and
    // not an empty result.
    EXPECT_EQ(notifications().create(note(own, 7)), first);
    // A customer id of 0 is answered with an empty optional, not with an exception as it is for a
    // payment notice.
    EXPECT_FALSE(notifications().create(note(0, 7)).has_value());
    // Each pair is the sync status before and after a repeated create(): a row in error goes back
    // to pending, while the other two states stay as they are. The first pair names its type so
    // that the braced ones after it can convert to it.
    for (const auto& [before, after] :
         {std::pair{"synced", "synced"}, {"error", "pending"}, {"pending", "pending"}}) {
        database().db().rawUpdate("UPDATE customer_notifications SET sync_status = ? WHERE id = ?",
                                  {before, *first});
        notifications().create(note(own, 7));
        EXPECT_EQ(toText(database().db().scalar(
                      "SELECT sync_status FROM customer_notifications WHERE id = ?", {*first})),
                  after);
    }
    // Five calls used reference 7, two above and three in the loop, and they still share one row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM customer_notifications"), 1);
    const QString created = toText(database().db().scalar(
        "SELECT created_at FROM customer_notifications WHERE id = ?", {*first}));
    EXPECT_FALSE(created.isEmpty());
}

TEST_F(Notices, ListingCatchesUpSalesInvoicesAThousandAtATime) {
    signInAsAdmin();
    // One transaction around all 1500 inserts avoids a separate commit for each row.
    database().db().transaction([&](Transaction& tx) {
        for (int i = 0; i < 1500; ++i) {
            // The first invoice gets a NULL number and the others get 1 to 1499. The message check
            // at the end relies on that first one, whose number has to be replaced by its row id.
            tx.rawInsert(
                "INSERT INTO sales_invoices (invoice_number, customer_id, date, total, cash, bank, "
                "account_due, company_id, fiscal_year_id) VALUES (?, ?, '2024-01-01', 100, 30, "
                "20, 50, 1, 1)",
                {i == 0 ? QVariant() : QVariant(i), own});
        }
    });
    const auto announced = [&] {
        return count(
            "SELECT COUNT(*) FROM customer_notifications WHERE notification_type = "
            "'sales_invoice' AND customer_id = ?",
            {own});
    };
    // The start-up of the tenant may have announced none of them yet.
    database().db().execute("DELETE FROM customer_notifications");
    // The listing announces invoices before it reads, since the table was just emptied and rows
    // come back. It returns at most 100 rows but announces up to 1000 per call: 1000 after the
    // first call, 1500 after the second, and then none are left.
    EXPECT_EQ(notifications().listForCustomer(own).size(), 100);
    EXPECT_EQ(announced(), 1000);
    notifications().listForCustomer(own);
    EXPECT_EQ(announced(), 1500);
    EXPECT_EQ(notifications().ensureSalesInvoiceNotifications(own), 0);
    const qint64 firstInvoice = toInt(database().db().scalar("SELECT MIN(id) FROM sales_invoices"));
    // Paid is cash plus bank, 30 + 20 = 50.00, and due is the account_due of 50.00, out of a total
    // of 100.00.
    EXPECT_EQ(toText(database().db().scalar(
                  "SELECT message FROM customer_notifications WHERE reference_id = ? "
                  "AND notification_type = 'sales_invoice'",
                  {firstInvoice})),
              shared_text::kSaleNotificationNumber + QString::number(firstInvoice) +
                  shared_text::kValueInfix + "100.00" + shared_text::kSaleNotificationPaid +
                  "50.00" + shared_text::kSaleNotificationDue + "50.00" + kSalesInvoiceMessageEnd);
}

TEST_F(Notices, UnreadComeFirstThenTheNewest) {
    signInAsAdmin();
    const qint64 old = *notifications().create(note(own, 1, "2024-01-01 08:00:00"));
    const qint64 newer = *notifications().create(note(own, 2, "2024-03-01"));
    const qint64 read = *notifications().create(note(own, 3, "2024-06-01"));
    const qint64 sameTime = *notifications().create(note(own, 4, "2024-03-01"));
    notifications().create(note(other, 5));
    // The note with the latest date is marked read, so it can only come last if the unread state
    // outranks the date.
    database().db().rawUpdate("UPDATE customer_notifications SET is_read = 1 WHERE id = ?", {read});
    QList<qint64> order;
    for (const Row& row : notifications().listForCustomer(own)) {
        order.append(toInt(row.value("id")));
    }
    // sameTime and newer share the date 2024-03-01, so the higher id goes first. The note of the
    // other customer must not appear.
    EXPECT_EQ(order, (QList<qint64>{sameTime, newer, old, read}));

    // Emptying the queue drops the entries left by create(), so the count below covers only what
    // markAllRead() adds.
    database().db().execute("DELETE FROM sync_queue");
    notifications().markAllRead(own);
    EXPECT_EQ(count("SELECT COUNT(*) FROM customer_notifications WHERE customer_id = ? AND "
                    "is_read = 1",
                    {own}),
              4);
    EXPECT_TRUE(database()
                    .db()
                    .scalar("SELECT read_at FROM customer_notifications WHERE id = ?", {old})
                    .isValid());
    // Four entries although only three notes changed: the one that was already read is still
    // pending and is queued too.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue WHERE table_name = "
                    "'customer_notifications'"),
              4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM customer_notifications WHERE customer_id = ? AND "
                    "is_read = 0",
                    {other}),
              1);
    // Nothing left unread: the pending ones are still queued.
    database().db().execute("DELETE FROM sync_queue");
    notifications().markAllRead(own);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue"), 4);
}

TEST_F(Notices, NotificationsAreReadOnlyByTheirCustomerOrPaymentStaff) {
    notifications().create(note(own, 1));
    signInCustomer(own);
    EXPECT_EQ(notifications().listForCustomer(own).size(), 1);
    EXPECT_TRUE(test::failsWith<UserError>([&] { notifications().listForCustomer(other); },
                                           kNoPermissionForNotifications));
    EXPECT_TRUE(test::failsWith<UserError>([&] { notifications().markAllRead(other); },
                                           kNoPermissionForNotifications));
    signIn(addUser("clerk", "inventory_clerk"));
    EXPECT_THROW(notifications().listForCustomer(own), UserError);
    // The cashier was refused when recording a notice in the first test but may read here, because
    // reading needs only the view permission.
    signIn(addUser("cashier", "cashier"));
    EXPECT_EQ(notifications().listForCustomer(own).size(), 1);
    // An id below 1 reads nothing and announces nothing.
    database().db().rawInsert(
        "INSERT INTO sales_invoices (customer_id, total, company_id, fiscal_year_id) "
        "VALUES (?, 10, 1, 1)",
        {own});
    // The invoice just inserted has not been announced, and a listing for its customer would add a
    // row. The unchanged count shows that id 0 returns before that step.
    const int before = count("SELECT COUNT(*) FROM customer_notifications");
    EXPECT_TRUE(notifications().listForCustomer(0).isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM customer_notifications"), before);
}

}  // namespace
}  // namespace wexa
