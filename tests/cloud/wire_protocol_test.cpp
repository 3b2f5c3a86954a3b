// What the client makes of every fault the business API can show: one table
// of the double's switches, each with the message or the state it leaves.
#include "cloud_fixture.h"

#include "cloud/cloud_texts.h"
#include "cloud/full_tenant_sync_service.h"
#include "db/app_database.h"
#include "fixtures/expect_failure.h"
#include "support/errors.h"
#include "support/values.h"

#include <QDir>
#include <QFile>

namespace wexa {
namespace {

using Faults = test::DoubleFaults;

// The tests enter at two depths. pull() runs the download step alone, so a fault reaches the test
// as an exception; transfer() runs the whole synchronization, where a refused or late push is
// counted in the result instead.
class WireProtocolTest : public test::CloudFixture {
protected:
    FullTenantSyncService& service() { return FullTenantSyncService::instance(); }
    // Each call builds a new client, so nothing held by an earlier client carries over between two
    // pulls of one test. The result is the number of rows taken, which the tests compare with what
    // the double served.
    int pull() {
        CloudHttpClient client;
        return service()._pullAll(client);
    }
    Json customer(const QString& name) {
        Json payload = Json::object();
        payload["name"] = toStd(name);
        payload["company_id"] = 1;
        return payload;
    }
    // Counts what the pull has stored. Zero after a refusal shows that no part of the bad page was
    // kept.
    qint64 inboxRows() { return toInt(scalar("SELECT COUNT(*) FROM sync_inbox")); }
    SyncResult transfer() {
        return service().synchronize([](const FullTenantSyncProgress&) {});
    }
};

TEST_F(WireProtocolTest, PullFaultsEndThePullWithTheirMessage) {
    // The uuid follows the device:table:number shape that local_uuid has elsewhere, with x in the
    // device's place, so the row reads as coming from another installation.
    cloud->putRow("customers", "x:customers:1", customer("one"));
    struct Case {
        const char* name;
        Faults faults;
        QString message;
    };
    Faults refused;
    refused.status.insert("pull", 500);
    Faults late;
    late.delayed.insert("pull");
    // The answer leaves 400 ms after the client's limit has passed, which makes the timeout
    // certain without a long wait.
    late.delayMs = kShortTimeoutMs + 400;
    Faults nonJson;
    nonJson.pullBody = Faults::PullBody::NonJson;
    Faults nonObject;
    nonObject.pullBody = Faults::PullBody::NonObject;
    Faults listless;
    listless.pullBody = Faults::PullBody::WithoutRows;
    // The status case builds its text from the prefix, the code and the closing parenthesis. The
    // three unreadable bodies share one message, so the user isn't told which way the answer was
    // malformed.
    const Case cases[] = {
        {"status", refused, cloud_text::kPullFailedPrefix + "500)"},
        {"not JSON", nonJson, cloud_text::kInvalidPullResponse},
        {"not an object", nonObject, cloud_text::kInvalidPullResponse},
        {"no rows list", listless, cloud_text::kInvalidPullResponse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cloud->setFaults(c.faults);
        EXPECT_TRUE(test::failsWith<UserError>([&] { pull(); }, c.message));
        EXPECT_EQ(inboxRows(), 0);
    }
    // The timeout stands outside the table because it raises StateError, while the cases above
    // raise UserError.
    cloud->setFaults(late);
    EXPECT_TRUE(test::failsWith<StateError>([&] { pull(); },
                                            cloud_text::kRequestTimedOut.arg(kShortTimeoutMs)));
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with this macro.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature instead. The question is nested in its own #if because a
// preprocessor without __has_feature could not parse the call, even behind a defined() test on the
// same line.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The process's peak resident memory, in MB, as the kernel counts it.
qint64 peakMemoryMb() {
    QFile status("/proc/self/status");
    // The -1 here, like the one after the loop, makes the caller's check for a positive peak fail,
    // so a missing figure can't pass as low memory use.
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The file is read in one go because files under /proc report a size of zero, which makes
    // end-of-file checks based on size unreliable.
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The label is six characters long and the kernel gives the figure in kB: "VmHWM: 204800
        // kB" leaves "204800 kB" after the cut, then 204800, and divided by 1024 that is 200 MB.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    }
    return -1;
}

TEST_F(WireProtocolTest, APageAboveTheCapIsRefusedWithoutBeingRead) {
    // 48 MB of small rows: read and parsed whole, such a page took several
    // hundred MB; the double itself holds it about twice.
    CloudEnvironment patient = cloudEnvironment();
    patient.pullTimeoutMs = 30000;  // the double takes a while to write such a page
    setCloudEnvironment(patient);
    Faults huge;
    huge.pullPageBytes = 48LL * 1024 * 1024;
    cloud->setFaults(huge);
    // An oversized page is refused with the same error as a malformed one, so callers need no
    // separate case for it.
    EXPECT_TRUE(test::failsWith<UserError>([&] { pull(); }, cloud_text::kInvalidPullResponse));
    EXPECT_EQ(inboxRows(), 0);
    // The address sanitizer keeps freed blocks aside (a few hundred MB) to catch
    // late reads, so there the resident size says nothing about the reader.
    if (kAddressSanitizer)
        return;
    // This is a high-water mark for the whole process and never falls, so memory used by tests
    // that ran earlier in the same process counts too.
    const qint64 peak = peakMemoryMb();
    ASSERT_GT(peak, 0);
    // The double's two copies of the page take about 96 MB, which leaves roughly 264 MB for
    // everything else. Reading and parsing the page whole would go past that.
    EXPECT_LT(peak, 360) << "peak resident memory " << peak << " MB";
}

// The three parts share one database and run in order: the inbox rows and the cursor left by one
// part are the starting point of the next.
TEST_F(WireProtocolTest, OddPagesAreReadSafely) {
    for (int i = 1; i <= 3; ++i) {
        cloud->putRow("customers", QString("x:customers:%1").arg(i), customer("c"));
    }
    Faults duplicates;
    duplicates.pullBody = Faults::PullBody::DuplicateRevisions;
    duplicates.numericIds = true;
    duplicates.unknownTableRow = true;
    cloud->setFaults(duplicates);
    // The page repeats revisions and holds a row of an unknown table, yet the count stays at the
    // three customers: neither the repeats nor the foreign row is counted or stored.
    EXPECT_EQ(pull(), 3);
    EXPECT_EQ(inboxRows(), 3);
    // The double sends ids as numbers here, and the inbox must still hold them as plain text, "1"
    // and not "1.0".
    EXPECT_EQ(toText(scalar("SELECT server_id FROM sync_inbox ORDER BY id LIMIT 1")), "1");
    EXPECT_EQ(config("cloud_sync_cursor"), "3");

    // Asking for more without rows ends the pull instead of asking forever.
    Faults empty;
    empty.pullBody = Faults::PullBody::HasMoreWithoutRows;
    cloud->setFaults(empty);
    EXPECT_EQ(pull(), 0);

    // A cursor that goes back on a last page is not taken.
    cloud->putRow("customers", "x:customers:4", customer("d"));
    // Sets the cursor explicitly, so this part starts from revision 3 whatever the empty page did
    // to it.
    AppDatabase::instance().rawInsert(
        "INSERT OR REPLACE INTO app_config (key, value) VALUES ('cloud_sync_cursor', '3')");
    Faults back;
    back.pullBody = Faults::PullBody::CursorBack;
    cloud->setFaults(back);
    // The new row is still taken, hence 1, while the stored cursor stays at 3 and doesn't drop to
    // the lower value the server sent.
    EXPECT_EQ(pull(), 1);
    EXPECT_EQ(config("cloud_sync_cursor"), "3");
}

// Differs from the last-page case, where a cursor that goes back is merely ignored. With more
// pages to come, the same cursor would fetch the same page again without end, so the pull has to
// fail.
TEST_F(WireProtocolTest, APageWithRowsThatAsksForMoreWithoutMovingTheCursorFails) {
    // One row more than a page holds, so the first page is full and the double has to announce
    // another.
    for (int i = 1; i <= FullTenantSyncService::kPullLimit + 1; ++i) {
        cloud->putRow("customers", QString("x:customers:%1").arg(i), customer("c"));
    }
    Faults back;
    back.pullBody = Faults::PullBody::CursorBack;
    cloud->setFaults(back);
    EXPECT_TRUE(test::failsWith<UserError>([&] { pull(); }, cloud_text::kInvalidPullResponse));
}

TEST_F(WireProtocolTest, BodiesAreReadInTheirCharsetAndUtf8WhenNoneIsNamed) {
    // In ISO-8859-1 the é is a single byte that is not valid UTF-8 on its own, so decoding with
    // the wrong charset would show in the stored payload.
    cloud->putRow("customers", "x:customers:1", customer("café"));
    Faults latin;
    latin.charset = "ISO-8859-1";
    cloud->setFaults(latin);
    pull();
    // Added only after the first pull, because ISO-8859-1 has no Arabic letters and could not
    // carry this name.
    cloud->putRow("customers", "x:customers:2", customer("صيدلية"));
    Faults unnamed;
    unnamed.charset.clear();
    cloud->setFaults(unnamed);
    pull();
    const Rows rows = rowsOf("SELECT payload_json FROM sync_inbox ORDER BY revision");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(toText(rows[0].value("payload_json")).contains("café"));
    EXPECT_TRUE(toText(rows[1].value("payload_json")).contains("صيدلية"));
}

TEST_F(WireProtocolTest, ARefusedPushFailsItsRowWithTheShortenedCause) {
    const qint64 id = insertRow("customers", Row{{"name", "z"}, {"company_id", 1}});
    Faults refused;
    refused.status.insert("push", 409);
    refused.errorBody = QString(600, QLatin1Char('x'));
    cloud->setFaults(refused);
    // The shortened cause keeps the first 500 characters. The text before the x's takes 20, so 480
    // of the 600 remain and the closing quote and brace are cut off.
    const QString error = (QStringLiteral(R"(HTTP 409: {"error":")") + QString(600, 'x')).left(500);
    // Twice: an error row marked error again keeps its error (the change
    // trigger would otherwise set it pending and clear it).
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const SyncResult result = transfer();
        // Only a lower bound, since the refusal applies to every push and other rows may be
        // waiting besides this customer.
        EXPECT_GT(result.failed, 0);
        EXPECT_EQ(result.message, cloud_text::kEndedRetry);
        // value(0) yields an empty row when the queue has no entry, so the comparisons below fail
        // cleanly and don't index past the end.
        const Row queued = rowsOf(
                               "SELECT status, error, attempts FROM sync_queue WHERE "
                               "table_name='customers' AND record_id=?",
                               {id})
                               .value(0);
        EXPECT_EQ(toText(queued.value("status")), "failed");
        EXPECT_EQ(toText(queued.value("error")), error);
        EXPECT_EQ(toText(scalar("SELECT sync_error FROM customers WHERE id=?", {id})), error);
        EXPECT_EQ(toText(scalar("SELECT sync_status FROM customers WHERE id=?", {id})), "error");
    }
    // Each run of whitespace becomes one space, line breaks included, so the newline followed by
    // two spaces shrinks to a single one.
    EXPECT_EQ(FullTenantSyncService::_short("a\n  b\tc"), "a b c");
}

TEST_F(WireProtocolTest, APushAnsweredTooLateFailsButTheSecondPullConfirmsIt) {
    const qint64 id = insertRow("customers", Row{{"name", "z"}, {"company_id", 1}});
    Faults late;
    late.delayed.insert("push");
    late.delayMs = kShortTimeoutMs + 400;
    cloud->setFaults(late);
    const SyncResult result = transfer();
    // The timed-out push stays counted as a failure even though the row is confirmed later in the
    // same run. The result tells what happened to the uploads, while the row's sync_status tells
    // where it ended.
    EXPECT_GT(result.failed, 0);
    EXPECT_EQ(result.message, cloud_text::kEndedRetry);
    // The server kept it, so the pull after the upload brings it back as
    // the same row: synced, its failed entry cleared.
    EXPECT_EQ(toText(scalar("SELECT sync_status FROM customers WHERE id=?", {id})), "synced");
    // The query returns 1 for a matching entry, so null means that nothing is left to retry for
    // this customer.
    EXPECT_TRUE(scalar("SELECT 1 FROM sync_queue WHERE table_name='customers' AND record_id=? "
                       "AND status IN ('pending','failed')",
                       {id})
                    .isNull());
}

TEST_F(WireProtocolTest, APaymentNoticeTravelsAsAFormWithItsFile) {
    const QString file = QDir(QDir::tempPath()).filePath("notice-wire-test.png");
    {
        // The inner block closes the file before the transfer starts, so the bytes are on disk
        // when the upload reads them.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("PNGDATA");
    }
    const qint64 customer = insertRow("customers", Row{{"name", "n"}, {"company_id", 1}});
    const qint64 notice =
        insertRow("customer_payment_confirmations", Row{{"customer_id", customer},
                                                        {"company_id", 1},
                                                        {"amount", 50.0},
                                                        {"payment_channel", "bank_transfer"},
                                                        {"transfer_date", "2026-05-01"},
                                                        {"notice_file_path", file},
                                                        {"status", "pending"}});
    // This path doesn't exist, so the notice can't be sent. It checks that one missing attachment
    // fails its own row and leaves the valid notice unaffected.
    const qint64 missing =
        insertRow("customer_payment_confirmations", Row{{"customer_id", customer},
                                                        {"company_id", 1},
                                                        {"amount", 9.0},
                                                        {"transfer_date", "2026-05-01"},
                                                        {"notice_file_path", "/nowhere/x.png"},
                                                        {"status", "pending"}});
    const SyncResult result = transfer();
    // Exactly one: the customer and the first notice must go through.
    EXPECT_EQ(result.failed, 1);

    test::RecordedRequest form;
    for (const test::RecordedRequest& request : cloud->requests()) {
        if (request.target.endsWith("/sync/customer-payment-confirmation")) {
            form = request;
        }
    }
    QList<QByteArray> names;
    for (const auto& [name, value] : form.formFields) {
        names.append(name);
    }
    // The order of the fields is compared as well, and the checks below rely on it: payload sits
    // at index 3 and the file at index 4.
    EXPECT_EQ(names, QList<QByteArray>(
                         {"device_uuid", "actor_user_id", "record_id", "payload", "notice"}));
    EXPECT_EQ(form.formFields.value(4).second, "PNGDATA");
    EXPECT_EQ(form.formFileNames.value("notice"), "notice-wire-test.png");
    // The path means something only on this machine, so it stays out of the payload; the server
    // gets the content and the bare file name.
    EXPECT_FALSE(form.formFields.value(3).second.contains("notice_file_path"));
    // The address the server gave the file is written back to the local row. That address is what
    // keeps the picture from being sent again.
    EXPECT_TRUE(
        toText(scalar("SELECT notice_file_url FROM customer_payment_confirmations WHERE id=?",
                      {notice}))
            .endsWith("/notice-wire-test.png"));
    EXPECT_EQ(toText(scalar("SELECT sync_error FROM customer_payment_confirmations WHERE id=?",
                            {missing})),
              cloud_text::kAttachmentMissingPrefix + "/nowhere/x.png");
    QFile::remove(file);
}

TEST_F(WireProtocolTest, ADecidedNoticeStillSendsItsPictureUntilItHasAnAddress) {
    const QString file = QDir(QDir::tempPath()).filePath("notice-decided-test.png");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("PNGDATA");
    }
    const qint64 customer = insertRow("customers", Row{{"name", "n"}, {"company_id", 1}});
    // Neither row has a notice_file_url yet, so both still owe the server their picture although a
    // decision has been made.
    for (const char* status : {"approved", "rejected"}) {
        insertRow("customer_payment_confirmations", Row{{"customer_id", customer},
                                                        {"company_id", 1},
                                                        {"amount", 50.0},
                                                        {"transfer_date", "2026-05-01"},
                                                        {"notice_file_path", file},
                                                        {"status", status}});
    }
    // The counterpart: still pending, but its picture already has an address, so it must not
    // travel as a form again.
    insertRow("customer_payment_confirmations", Row{{"customer_id", customer},
                                                    {"company_id", 1},
                                                    {"amount", 50.0},
                                                    {"transfer_date", "2026-05-01"},
                                                    {"notice_file_path", file},
                                                    {"notice_file_url", "/uploads/sent.png"},
                                                    {"status", "pending"}});
    transfer();
    int forms = 0;
    for (const test::RecordedRequest& request : cloud->requests()) {
        forms += request.target.endsWith("/sync/customer-payment-confirmation") ? 1 : 0;
    }
    // Two forms from three notices: the missing address decides, not the status.
    EXPECT_EQ(forms, 2);
    QFile::remove(file);
}

TEST_F(WireProtocolTest, AJsonPushCarriesItsRowWithoutTheNeverSentColumns) {
    const qint64 parent = insertRow("customers", Row{{"name", "p"}, {"company_id", 1}});
    insertRow("sales_invoices", Row{{"invoice_number", 1},
                                    {"customer_id", parent},
                                    {"company_id", 1},
                                    {"fiscal_year_id", 1}});
    transfer();
    Json invoicePush;
    for (const test::RecordedRequest& request : cloud->requests()) {
        // The customer is pushed through the same endpoint, so the table name in the body picks
        // out the invoice's request.
        if (request.target.endsWith("/sync/push") && request.body.contains("sales_invoices")) {
            invoicePush = parseJson(request.body);
        }
    }
    ASSERT_TRUE(invoicePush.is_object());
    QStringList members;
    for (auto it = invoicePush.begin(); it != invoicePush.end(); ++it) {
        members.append(fromStd(it.key()));
    }
    // The list is compared in order, so Json has to keep members as they were written; sorted keys
    // would put actor_user_id first.
    EXPECT_EQ(members, QStringList({"device_uuid", "actor_user_id", "table_name", "record_id",
                                    "operation", "payload"}));
    const Json& payload = invoicePush["payload"];
    // These columns record this installation's own sync state, which would be meaningless on
    // another one.
    for (const char* column : {"sync_status", "sync_error", "server_id"}) {
        EXPECT_FALSE(payload.contains(column)) << column;
    }
    // The reference names the parent by table and local_uuid, so a receiver can find its own copy
    // of the customer whatever id it has there.
    const Json& reference = payload["_wexa_refs"]["customer_id"];
    EXPECT_EQ(fromStd(reference["table"].get<std::string>()), "customers");
    EXPECT_EQ(fromStd(reference["local_uuid"].get<std::string>()),
              toText(scalar("SELECT local_uuid FROM customers WHERE id=?", {parent})));
}

}  // namespace
}  // namespace wexa
