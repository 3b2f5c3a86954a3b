/*
 * Follows a customer's payment notice from pending to approved or rejected. Approval has to
 * produce a posted receipt voucher, a customer notification and sync_queue rows together with the
 * changed notice; rejection does the same without a voucher. The fixture makes notices in two
 * ways, through the payment service or as raw rows in states that service may not produce, and the
 * tests read the tables back after a decision. Refused decisions are checked for what they leave
 * behind as well as for their message. The last test needs no database and covers how the address
 * or path of a notice's picture is resolved.
 */
#include "customers/customer_payment_review_service.h"
#include "context/branch_context_service.h"
#include "customers/customer_payment_service.h"
#include "customers/payment_review_texts.h"
#include "fixtures/access_fixture.h"
#include "fixtures/count.h"
#include "fixtures/expect_failure.h"
#include "fixtures/installed.h"
#include "fixtures/invariant_fixture.h"
#include "ledger/accounting_service.h"
#include "records/document_posting_hook.h"
#include "support/errors.h"
#include "support/time_text.h"
#include "support/values.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace wexa {
namespace {

using test::count;
using test::failsWith;
namespace review_text = payment_review_text;

class Review : public test::AccessFixture {
protected:
    // Approval is expected to leave a journal entry, so the accounting service is put in as the
    // posting hook. Being a member, it lasts as long as the fixture object of one test.
    test::Installed<DocumentPostingHook> postingInstalled{&AccountingService::instance()};

    // The notices and the customer below belong to company 1, and the review service works on the
    // current company, so the branch context is set up before any of them is written. The
    // administrator's id is kept because decided notices and receipts must carry it.
    void SetUp() override {
        AccessFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
        reviewer = signInAsAdmin().id;
        customer = database().db().insert("customers", {{"name", "سالم"}, {"company_id", 1}});
    }
    // Takes the normal route through the payment service, so the notice starts as pending with
    // reference REF-7.
    qint64 recorded(double amount = 250) {
        return CustomerPaymentService::instance().createConfirmation(customer, "", std::nullopt,
                                                                     "REF-7", "2025-03-12", amount);
    }
    // A notice written as a merge or another device may leave it.
    qint64 stored(const Row& values) {
        Row row{{"customer_id", customer},      {"company_id", 1},
                {"fiscal_year_id", 1},          {"amount", 40.0},
                {"status", "pending"},          {"sync_status", "synced"},
                {"transfer_date", "2025-03-01"}};
        // Given values replace the defaults, so stored({}) is a pending notice of 40 for company 1
        // and a test names just what differs. A null QVariant blanks a column.
        for (const auto& [key, value] : values) {
            row.set(key, value);
        }
        return database().db().insert("customer_payment_confirmations", row);
    }
    Row notice(qint64 id) {
        return database()
            .rawQuery("SELECT * FROM customer_payment_confirmations WHERE id=?", {id})
            .value(0);
    }
    qint64 vouchers() { return count("SELECT COUNT(*) FROM vouchers"); }
    // Counts the outbox rows of one record. The tests expect exactly 1: zero would mean the change
    // is not sent, two that it was queued twice.
    qint64 queued(const QString& table, qint64 id) {
        return count("SELECT COUNT(*) FROM sync_queue WHERE table_name=? AND record_id=?",
                     {table, id});
    }
    CustomerPaymentReviewService& review() { return CustomerPaymentReviewService::instance(); }

    qint64 reviewer = 0;
    qint64 customer = 0;
};

// The receipt is checked field by field against the notice, because approval derives it without
// further input from the reviewer.
TEST_F(Review, ApprovingMakesOnePostedReceiptTheApprovedNoticeItsNotificationAndTheirOutbox) {
    const qint64 id = recorded(250);
    const PaymentNoticeApproval approval = review().approve(id);

    const Row voucher =
        database().rawQuery("SELECT * FROM vouchers WHERE id=?", {approval.voucherId}).value(0);
    EXPECT_EQ(vouchers(), 1);
    EXPECT_EQ(toText(voucher.value("voucher_type")), "RECEIPT");
    EXPECT_EQ(toInt(voucher.value("entity_id")), customer);
    EXPECT_EQ(toText(voucher.value("entity_name")), "سالم");
    // A notice reports a transfer, so the whole amount goes to the bank side of the receipt and
    // the cash side stays at zero.
    EXPECT_DOUBLE_EQ(toDouble(voucher.value("bank")), 250);
    EXPECT_DOUBLE_EQ(toDouble(voucher.value("cash")), 0);
    EXPECT_EQ(toText(voucher.value("date")), "2025-03-12");
    EXPECT_EQ(toText(voucher.value("description")), review_text::kVoucherDescription.arg("REF-7"));
    EXPECT_EQ(toText(voucher.value("reference")), "REF-7");
    EXPECT_EQ(toInt(voucher.value("user_id")), reviewer);
    EXPECT_EQ(toInt(voucher.value("is_posted")), 1);
    EXPECT_EQ(toInt(voucher.value("voucher_number")), approval.voucherNumber);
    // The posted flag alone would not show that the ledger was reached; this looks for the single
    // journal entry that refers to the voucher.
    EXPECT_EQ(count("SELECT COUNT(*) FROM journal_entries WHERE reference_type='VOUCHER' AND "
                    "reference_id=?",
                    {approval.voucherId}),
              1);

    const Row row = notice(id);
    EXPECT_EQ(toText(row.value("status")), "approved");
    EXPECT_EQ(toInt(row.value("approved_voucher_id")), approval.voucherId);
    EXPECT_EQ(toInt(row.value("reviewed_by")), reviewer);
    EXPECT_FALSE(row.value("reviewed_at").isNull());

    const Rows notes = database().rawQuery(
        "SELECT id, title, message FROM customer_notifications WHERE reference_id=? AND "
        "notification_type='payment_approved'",
        {id});
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(toText(notes[0].value("title")), review_text::kApprovedTitle);
    // Amounts in messages have two decimals, so 250 appears as "250.00". The customer is told the
    // voucher number, not the row id.
    EXPECT_EQ(toText(notes[0].value("message")),
              review_text::kApprovedMessage.arg("250.00", QString::number(approval.voucherNumber)));

    EXPECT_EQ(queued("vouchers", approval.voucherId), 1);
    EXPECT_EQ(queued("customer_notifications", toInt(notes[0].value("id"))), 1);
    EXPECT_EQ(queued("customer_payment_confirmations", id), 1);
    EXPECT_TRUE(count("SELECT COUNT(*) FROM sync_queue WHERE table_name="
                      "'customer_payment_confirmations' AND record_id=? AND payload_json LIKE "
                      "'%approved%'",
                      {id}) == 1);
    test::expectInvariantsHold();
}

TEST_F(Review, ANoticeNoLongerPendingIsRefusedWithNothingWritten) {
    const qint64 twice = recorded();
    review().approve(twice);
    const qint64 rejectedElsewhere = stored({{"status", "rejected"}});
    const qint64 racing = recorded();
    // Another writer decides the notice after it was read as pending and
    // before its decision takes the write lock.
    database().db().transaction([&](Transaction& tx) {
        // The trigger fires inside the approval itself, at the moment the receipt is inserted. The
        // later change of the notice must therefore check again that it is still pending, since
        // the first read is out of date by then.
        tx.rawUpdate(
            QStringLiteral(
                "CREATE TRIGGER decided_meanwhile BEFORE INSERT ON vouchers BEGIN "
                "UPDATE customer_payment_confirmations SET status='approved' WHERE id=%1; END")
                .arg(racing));
    });
    // Taken after the first approval and after the trigger is in place, so the comparison covers
    // the four refused decisions alone.
    const auto before = test::tableHashes();

    EXPECT_TRUE(failsWith<UserError>([&] { review().approve(twice); },
                                     review_text::kNotPendingForApproval));
    EXPECT_TRUE(failsWith<UserError>([&] { review().approve(rejectedElsewhere); },
                                     review_text::kNotPendingForApproval));
    EXPECT_TRUE(failsWith<UserError>([&] { review().reject(twice); },
                                     review_text::kNotPendingForRejection));
    EXPECT_TRUE(failsWith<UserError>([&] { review().approve(racing); },
                                     review_text::kNotPendingForApproval));

    // For the racing notice this also needs a rollback: its receipt was being inserted and the
    // trigger had changed its status, and both must be undone.
    EXPECT_EQ(test::tableHashes(), before);
}

TEST_F(Review, RejectingRecordsTheRefusalTellsTheCustomerAndQueuesTheNotice) {
    // An amount with one decimal shows the padding in the message: 80.5 becomes "80.50".
    const qint64 id = recorded(80.5);
    review().reject(id);
    const Row row = notice(id);
    EXPECT_EQ(toText(row.value("status")), "rejected");
    EXPECT_EQ(toText(row.value("rejection_reason")), review_text::kRejectionReason);
    EXPECT_EQ(toInt(row.value("reviewed_by")), reviewer);
    // No receipt exists for a rejected notice, so its voucher link must stay null.
    EXPECT_TRUE(row.value("approved_voucher_id").isNull());
    EXPECT_EQ(vouchers(), 0);
    const Rows notes = database().rawQuery(
        "SELECT id, message FROM customer_notifications WHERE reference_id=? AND "
        "notification_type='payment_rejected'",
        {id});
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(toText(notes[0].value("message")), review_text::kRejectedMessage.arg("80.50"));
    EXPECT_EQ(queued("customer_payment_confirmations", id), 1);
    EXPECT_EQ(queued("customer_notifications", toInt(notes[0].value("id"))), 1);
    test::expectInvariantsHold();
}

TEST_F(Review, BothDecisionsNeedPaymentsCreateOfTheReviewer) {
    // Recorded while the administrator is still signed in; the loop then changes the session.
    const qint64 id = recorded();
    for (const char* role : {"cashier", "inventory_clerk"}) {
        signIn(addUser(QString("u_") + role, role));
        // The static check must agree with what the two decisions do, as both read the rights of
        // whoever is signed in.
        EXPECT_FALSE(CustomerPaymentReviewService::mayDecide()) << role;
        EXPECT_TRUE(
            failsWith<UserError>([&] { review().approve(id); }, review_text::kNoPermissionToReview))
            << role;
        EXPECT_TRUE(
            failsWith<UserError>([&] { review().reject(id); }, review_text::kNoPermissionToReview))
            << role;
    }
    auth().clearSession();
    EXPECT_TRUE(
        failsWith<UserError>([&] { review().reject(id); }, review_text::kNoPermissionToReview));
    // Five attempts were refused by now, two for each role and one without a session, and the
    // notice must be untouched.
    EXPECT_EQ(toText(notice(id).value("status")), "pending");
    EXPECT_EQ(vouchers(), 0);
}

TEST_F(Review, OnlyNoticesOfTheCurrentCompanyAreListedAndDecided) {
    const qint64 ours = recorded();
    // Same customer, different company: the company of the notice decides, not the customer it
    // names.
    const qint64 theirs = stored({{"company_id", 2}});
    const Rows listed = review().listNotices();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(toInt(listed[0].value("id")), ours);
    EXPECT_EQ(toText(listed[0].value("customer_name")), "سالم");
    // A notice of another company is answered as not found, even for an administrator.
    EXPECT_TRUE(
        failsWith<UserError>([&] { review().approve(theirs); }, review_text::kNoticeNotFound));
    EXPECT_TRUE(
        failsWith<UserError>([&] { review().reject(theirs); }, review_text::kNoticeNotFound));
    EXPECT_EQ(toText(notice(theirs).value("status")), "pending");
    EXPECT_EQ(vouchers(), 0);
}

TEST_F(Review, PendingNoticesComeFirstThenTheNewest) {
    // All three share one transfer date, so that date cannot explain the order. Newest first alone
    // would give last, decided, first; putting pending ones ahead moves the decided notice to the
    // end.
    const qint64 first = stored({});
    const qint64 decided = stored({{"status", "approved"}});
    const qint64 last = stored({});
    QList<qint64> ids;
    for (const Row& row : review().listNotices()) {
        ids.append(toInt(row.value("id")));
    }
    EXPECT_EQ(ids, QList<qint64>({last, first, decided}));
}

TEST_F(Review, ANoticeWithoutAmountCustomerOrIdCannotBeApprovedButCanBeRejected) {
    const qint64 noAmount = stored({{"amount", 0.0}});
    const qint64 noCustomer = stored({{"customer_id", 0}});
    // Id 0 stands for no notice and gets the same answer as a notice that lacks its amount or
    // customer, not the not-found text.
    for (const qint64 id : {noAmount, noCustomer, qint64{0}}) {
        EXPECT_TRUE(
            failsWith<UserError>([&] { review().approve(id); }, review_text::kCannotApprove))
            << id;
    }
    EXPECT_EQ(vouchers(), 0);
    // Rejecting books no money, so a zero amount does not stand in its way. This lets an unusable
    // notice still be closed.
    review().reject(noAmount);
    EXPECT_EQ(toText(notice(noAmount).value("status")), "rejected");
}

TEST_F(Review, AReceiptFillsWhatTheNoticeLacksAndNeedsItsCustomer) {
    // With neither reference nor date, the receipt is described by the notice's own id and dated
    // today.
    const qint64 bare = stored({{"reference_no", QVariant()}, {"transfer_date", ""}});
    const qint64 gone = database().db().insert("customers", {{"name", "راحل"}, {"company_id", 1}});
    // The notice is written while its customer exists and the customer is deleted afterwards,
    // which leaves an id that points to nobody. Unlike a customer id of 0, this passes for a
    // filled field and is refused later.
    const qint64 orphan = stored({{"customer_id", gone}, {"reference_no", "R9"}});
    database().db().rawUpdate("DELETE FROM customers WHERE id=?", {gone});

    const Row first =
        database()
            .rawQuery("SELECT * FROM vouchers WHERE id=?", {review().approve(bare).voucherId})
            .value(0);
    EXPECT_EQ(toText(first.value("description")),
              review_text::kVoucherDescription.arg(QString::number(bare)));
    EXPECT_EQ(toText(first.value("reference")), "");
    // Cut to ten characters so that just the yyyy-MM-dd part is compared, even if the stored date
    // carries a time.
    EXPECT_EQ(toText(first.value("date")).left(10), todayText());
    // The portal sends an empty reference as text, not NULL: the receipt is
    // still described by the notice, never by a bare "رقم ".
    for (const char* empty : {"", "   "}) {
        // Blanks count as empty: "   " must give the same description as "", and the receipt's
        // reference is stored as "" in both cases.
        const qint64 blank = stored({{"reference_no", empty}});
        const Row voucher =
            database()
                .rawQuery("SELECT * FROM vouchers WHERE id=?", {review().approve(blank).voucherId})
                .value(0);
        EXPECT_EQ(toText(voucher.value("description")),
                  review_text::kVoucherDescription.arg(QString::number(blank)))
            << "'" << empty << "'";
        EXPECT_EQ(toText(voucher.value("reference")), "");
    }

    // The repository refuses a receipt of a party that is gone: the notice
    // stays pending and nothing is written.
    const qint64 before = vouchers();
    EXPECT_THROW(review().approve(orphan), UserError);
    // Compared with the earlier count, not with zero, because the approvals above already left
    // three receipts.
    EXPECT_EQ(vouchers(), before);
    EXPECT_EQ(toText(notice(orphan).value("status")), "pending");
}

TEST(ReviewPicture, AddressesAndPathsResolveOnlyToTheServerOrTheAttachmentsFolder) {
    const QString folder = QDir::temp().filePath("wexa_review_pictures");
    QDir().mkpath(folder);
    const QString inside = folder + "/slip.png";
    const QString outside = QDir::temp().filePath("wexa_review_outside.png");
    // Both files must exist before the table of cases is built. canonicalFilePath() returns an
    // empty string for a missing file, and the outside picture has to be refused for its place,
    // not because it is absent.
    for (const QString& file : {inside, outside}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("x");
    }
    using Kind = PaymentNoticePicture::Kind;
    // For a refused picture, location is the address or path as it was given, so the expected
    // value repeats the input.
    struct Case {
        const char* name;
        QString url;
        QString path;
        QString base;
        Kind kind;
        QString location;
    };
    const QString api = "https://api.example.test/";
    // The base joins with one slash whether or not it ends in one. "//uploads/a.png" is refused
    // because a leading double slash names a host, not a path on the server. "absolute https" also
    // has a valid local path, which shows that the address wins. The escaping path starts with the
    // folder's name but leads out through "..", so comparing the text of the path would not be
    // enough. A missing local file is None and keeps its path, while a blank address with no path
    // is None with an empty location.
    const Case cases[] = {
        {"leading slash", "/uploads/a.png", "", api, Kind::Remote,
         "https://api.example.test/uploads/a.png"},
        {"no slash", "uploads/a.png", "", "https://api.example.test", Kind::Remote,
         "https://api.example.test/uploads/a.png"},
        {"many slashes", "//uploads/a.png", "", api, Kind::Refused, "//uploads/a.png"},
        {"absolute https", "https://cdn.test/a.png", inside, api, Kind::Remote,
         "https://cdn.test/a.png"},
        {"absolute http", "HTTP://cdn.test/a.png", "", api, Kind::Remote, "HTTP://cdn.test/a.png"},
        {"file scheme", "file:///etc/passwd", "", api, Kind::Refused, "file:///etc/passwd"},
        {"other scheme", "javascript:alert(1)", "", api, Kind::Refused, "javascript:alert(1)"},
        {"no base", "uploads/a.png", "", "", Kind::Refused, "uploads/a.png"},
        {"local inside", "", inside, api, Kind::Local, QFileInfo(inside).canonicalFilePath()},
        {"local outside", "", outside, api, Kind::Refused, outside},
        {"escaping the folder", "", folder + "/../wexa_review_outside.png", api, Kind::Refused,
         folder + "/../wexa_review_outside.png"},
        {"local gone", "", folder + "/gone.png", api, Kind::None, folder + "/gone.png"},
        {"nothing", " ", "", api, Kind::None, ""},
    };
    for (const Case& c : cases) {
        // An empty address is passed as null, as a row without one would have it. The " " case
        // stays text, so blanks are tested too.
        const Row row{{"notice_file_url", c.url.isEmpty() ? QVariant() : QVariant(c.url)},
                      {"notice_file_path", c.path}};
        const PaymentNoticePicture picture =
            CustomerPaymentReviewService::pictureOf(row, c.base, folder);
        EXPECT_EQ(picture.kind, c.kind) << c.name;
        // For the accepted local picture this is the canonical path, which can differ from the one
        // given when the temporary folder is reached through a symbolic link.
        EXPECT_EQ(picture.location, c.location) << c.name;
    }
    QFile::remove(inside);
    QFile::remove(outside);
}

}  // namespace
}  // namespace wexa
