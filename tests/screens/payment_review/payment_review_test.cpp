/*
 * Tests the review of customer payment notices from the badge texts through the load and decision
 * logic up to the page and the picture dialog. Most tests record pending notices for one seeded
 * customer, then approve, reject or select them through the logic or the page's keys. Loads run
 * apart from the call that starts them, and the logic takes an answer only with its newest ticket,
 * so page tests wait for the loaded state. Layout tests resize the page and measure real widget
 * geometry. Picture tests fetch from a small local HTTP server.
 */
#include "context/branch_context_service.h"
#include "customers/customer_payment_service.h"
#include "customers/payment_review_texts.h"
#include "fixtures/access_fixture.h"
#include "fixtures/answering_dialogs.h"
#include "fixtures/busy_writer.h"
#include "fixtures/count.h"
#include "fixtures/installed.h"
#include "fixtures/widget_driving.h"
#include "ledger/accounting_service.h"
#include "records/document_posting_hook.h"
#include "screens/payment_review/customer_payment_review_page.h"
#include "screens/payment_review/payment_notice_picture_dialog.h"
#include "screens/payment_review/payment_review_logic.h"
#include "screens/payment_review/payment_review_texts.h"
#include "support/support_texts.h"
#include "support/values.h"
#include "ui/dialogs.h"
#include "ui/wexa_card.h"

#include <QApplication>
#include <QBuffer>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QNetworkProxy>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace wexa {
namespace {

namespace screen_text = payment_review_screen_text;

// A server on this machine that answers each GET with one fixed answer, or
// never answers; it notes the paths asked for.
class NoticePictureServer : public QObject {
public:
    // No port is given, so the system picks a free one, and the base address must be read from the
    // server after this.
    NoticePictureServer() {
        EXPECT_TRUE(_tcp.listen(QHostAddress::LocalHost));
        QObject::connect(&_tcp, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = _tcp.nextPendingConnection()) {
                // The socket is the context object as well, so the handler goes away together with
                // it.
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { answer(socket); });
            }
        });
    }
    // The base has a path of its own and ends in a slash, which lets the tests see whether a
    // notice's address is joined to the whole base or only to the host.
    QString base() const {
        return QStringLiteral("http://127.0.0.1:%1/api/v1/pharmacy/").arg(_tcp.serverPort());
    }
    // Set this before the dialog is built: a request is answered with whatever is stored at the
    // moment its headers are complete.
    void reply(QByteArray status, QByteArray body) {
        _status = std::move(status);
        _body = std::move(body);
    }
    // Requests are still noted in the paths but get no answer, which keeps the client waiting.
    void stayQuiet() { _quiet = true; }
    QStringList paths;

private:
    void answer(QTcpSocket* socket) {
        // A request may arrive in several pieces, so they are collected for each socket until the
        // blank line that ends the headers.
        QByteArray& request = _requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) {
            return;
        }
        // The request line reads like "GET /api/x.png HTTP/1.1", so the second word is the path.
        paths << QString::fromLatin1(request.split(' ').value(1));
        if (_quiet) {
            return;
        }
        // The type says PNG whatever the body is, so a body that is no picture can only be
        // recognised by its bytes.
        socket->write("HTTP/1.1 " + _status + "\r\nContent-Type: image/png\r\nContent-Length: " +
                      QByteArray::number(_body.size()) + "\r\nConnection: close\r\n\r\n" + _body);
        socket->disconnectFromHost();
    }

    QTcpServer _tcp;
    QHash<QTcpSocket*, QByteArray> _requests;
    QByteArray _status = "200 OK";
    QByteArray _body;
    bool _quiet = false;
};

// A real encoded picture of 24 by 16 pixels, made in memory so that the tests need no file.
QByteArray smallPng() {
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The local path is null, which leaves the dialog only the address to load from.
Row noticeAt(const QString& address) {
    return {{"id", 7}, {"notice_file_url", address}, {"notice_file_path", QVariant()}};
}

class PaymentReviewScreen : public test::AccessFixture {
protected:
    // Approving a notice posts a voucher through the accounting service. As a member this is set
    // up before SetUp and released after TearDown.
    test::Installed<DocumentPostingHook> postingInstalled{&AccountingService::instance()};

    void SetUp() override {
        AccessFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
        admin = signInAsAdmin();
        customer = database().db().insert("customers", {{"name", "سالم"}, {"company_id", 1}});
    }
    // The order matters: the page goes first so that it can start no more work, then the pool's
    // running jobs finish, and only then is the base fixture taken down beneath them.
    void TearDown() override {
        page.reset();
        QThreadPool::globalInstance()->waitForDone();
        AccessFixture::TearDown();
    }
    // Returns the new notice's id. Every notice belongs to the seeded customer and differs only in
    // its amount, so tests tell them apart by amount or id.
    qint64 recorded(double amount) {
        return CustomerPaymentService::instance().createConfirmation(customer, "", std::nullopt,
                                                                     "T-1", "2025-03-12", amount);
    }
    // The fixture keeps the page and the caller only borrows it; a second call would destroy the
    // first page. The checks are expectations because a fatal assertion cannot be used in a
    // function that returns a value.
    CustomerPaymentReviewPage* open() {
        page = std::make_unique<CustomerPaymentReviewPage>(admin);
        EXPECT_TRUE(test::showActive(*page, {1280, 800}));
        EXPECT_TRUE(test::waitUntil([&] { return page->loaded(); }, 10000));
        return page.get();
    }

    AppUser admin;
    // Id of the one customer that recorded notices belong to, set anew in SetUp.
    qint64 customer = 0;
    test::AnsweringDialogs answers;
    std::unique_ptr<CustomerPaymentReviewPage> page;
};

TEST(PaymentReviewBadges, StatusSyncAndPictureFollowTheStoredValues) {
    struct Case {
        Row row;
        QString status;
        QString sync;
        QString tip;
        QString compact;
        QString full;
    };
    namespace t = payment_review_screen_text;
    // The rows cover the fallbacks as well: spaces around a status are ignored, an unknown status
    // reads as pending, a missing sync state counts as waiting, and a stored sync error replaces
    // the usual tip. A notice with both an address and a local file offers the picture, one with
    // only the file offers the local copy.
    const Case cases[] = {
        {Row{{"status", " approved "}, {"sync_status", "synced"}}, t::kApprovedWord, t::kSyncSent,
         t::kSyncedTip, t::kNoPictureCompact, t::kNoPictureFull},
        {Row{{"status", "rejected"},
             {"sync_status", "error"},
             {"sync_error", "HTTP 500"},
             {"notice_file_path", "/x.png"}},
         t::kRejectedWord, t::kSyncWaiting, "HTTP 500", t::kShowLocal, t::kShowLocal},
        {Row{{"status", "odd"}, {"notice_file_url", "/u.png"}, {"notice_file_path", "/x.png"}},
         t::kPendingWord, t::kSyncWaiting, t::kWaitingSyncTip, t::kShowPicture, t::kShowPicture},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PaymentReviewLogic::statusBadge(c.row).text, c.status);
        EXPECT_EQ(PaymentReviewLogic::syncBadge(c.row).text, c.sync);
        EXPECT_EQ(PaymentReviewLogic::syncBadge(c.row).tooltip, c.tip);
        EXPECT_EQ(PaymentReviewLogic::pictureActionText(c.row, true), c.compact);
        EXPECT_EQ(PaymentReviewLogic::pictureActionText(c.row, false), c.full);
    }
    // Without a name the customer is shown by id, so the cell is not left blank.
    EXPECT_EQ(
        PaymentReviewLogic::customerText(Row{{"customer_id", 7}, {"customer_name", QVariant()}}),
        "7");
}

TEST_F(PaymentReviewScreen, TheLogicAsksRefusesAndKeepsTheSelectionAcrossALoad) {
    const qint64 id = recorded(125.5);
    PaymentReviewLogic logic;
    // A load is three steps: take a ticket, fetch the rows, hand both back. The page can fetch
    // elsewhere while the ticket tells whether the answer is still wanted.
    ASSERT_TRUE(logic.applyLoad(logic.beginLoad(), PaymentReviewLogic::fetch()));
    logic.select(id);
    // A copy, so it stays usable, and stays pending, through the loads and decisions below.
    const Row row = *logic.selected();
    const PaymentReviewQuestion ask = logic.askApprove(row);
    EXPECT_TRUE(ask.ask);
    EXPECT_EQ(ask.message, screen_text::kConfirmApprove.arg("125.50"));
    EXPECT_TRUE(logic.askReject(row).destructive);

    // Only the copy in memory is changed. The question is refused from the row it is given, before
    // anything is written, and the reason goes to the message.
    Row decided = row;
    decided.set("status", "approved");
    EXPECT_FALSE(logic.askApprove(decided).ask);
    EXPECT_EQ(logic.message(), payment_review_text::kNotPendingForApproval);
    Row empty = row;
    empty.set("amount", 0.0);
    EXPECT_FALSE(logic.askApprove(empty).ask);
    EXPECT_EQ(logic.message(), payment_review_text::kCannotApprove);

    // An older load answering last changes nothing.
    const NewestLoad::Ticket older = logic.beginLoad();
    const NewestLoad::Ticket newer = logic.beginLoad();
    EXPECT_TRUE(logic.applyLoad(newer, PaymentReviewLogic::fetch()));
    // The late answer is empty and would have cleared the list; since a newer ticket was handed
    // out it is dropped, and the count stays 1.
    EXPECT_FALSE(logic.applyLoad(older, {}));
    EXPECT_EQ(logic.totalCount(), 1);
    EXPECT_EQ(logic.selectedId(), id);

    ASSERT_TRUE(logic.approve(row));
    logic.applyLoad(logic.beginLoad(), PaymentReviewLogic::fetch());
    EXPECT_EQ(logic.selectedId(), id);
    EXPECT_EQ(logic.approvedCount(), 1);
    // The copied row still says pending, so this refusal must come from the stored status and not
    // from the row passed in.
    EXPECT_FALSE(logic.approve(row));  // decided already: refused, shown
    // Filling the placeholder with nothing leaves the fixed opening of the message, whatever
    // reason follows it.
    EXPECT_TRUE(logic.message().startsWith(screen_text::kApproveFailed.arg(QString())));
}

TEST_F(PaymentReviewScreen, ADecisionBehindAnotherProgramsWriteSaysSoInArabic) {
    const qint64 id = recorded(40);
    PaymentReviewLogic logic;
    ASSERT_TRUE(logic.applyLoad(logic.beginLoad(), PaymentReviewLogic::fetch()));
    logic.select(id);
    const Row row = *logic.selected();
    {
        // Keeps the write lock taken until the end of this block, so both decisions run into a
        // busy database and must report it in the application's own words.
        test::WriterHeldElsewhere held;
        EXPECT_FALSE(logic.approve(row));
        EXPECT_EQ(logic.message(), screen_text::kApproveFailed.arg(support_text::kDatabaseBusy));
        EXPECT_FALSE(logic.reject(row));
        EXPECT_EQ(logic.message(), screen_text::kRejectFailed.arg(support_text::kDatabaseBusy));
    }
    // The lock is free again and the same row can be approved, which shows that the failed
    // approval and rejection left the notice pending.
    EXPECT_TRUE(logic.approve(row));
}

TEST_F(PaymentReviewScreen, ApproveANoticeByKeysAlone) {
    // The older notice of 90 is there to be left alone: only the newer one of 40 may be decided
    // and posted.
    recorded(90);
    const qint64 id = recorded(40);
    open();
    ASSERT_EQ(page->table()->model()->rowCount(), 2);
    page->table()->setFocus();
    // The newest pending notice is listed first.
    QTest::keyClick(page->table(), Qt::Key_Down);
    QTest::keyClick(page->table(), Qt::Key_Up);
    ASSERT_EQ(page->logic().selectedId(), id);
    // One Tab has to leave the table and land on the approve button, not step through the cells.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), page->approveButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    ASSERT_EQ(answers.asked.size(), 1);
    EXPECT_TRUE(answers.asked[0].title.startsWith(screen_text::kConfirmApproveTitle));
    // A decision starts a new load, so the table and the selection are read only after it has
    // ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->loaded(); }, 10000));
    EXPECT_EQ(toText(database()
                         .rawQuery("SELECT status FROM customer_payment_confirmations "
                                   "WHERE id=?",
                                   {id})
                         .value(0)
                         .value("status")),
              "approved");
    // Two notices are stored but one posted voucher is expected, so the approval posted once and
    // for the selected notice alone.
    EXPECT_EQ(test::count("SELECT COUNT(*) FROM vouchers WHERE is_posted=1"), 1);
    // Takes the text before the first placeholder, so the check does not depend on what is filled
    // in.
    EXPECT_TRUE(
        page->messageText().startsWith(screen_text::kApproved.section(QStringLiteral("%1"), 0, 0)));
    EXPECT_EQ(page->logic().selectedId(), id);
    // The reload keeps the decided notice selected, but there is nothing left to decide, so its
    // button is gone.
    EXPECT_FALSE(page->approveButton()->isVisible());
}

TEST_F(PaymentReviewScreen, WithoutPaymentsCreateTheDecisionsAreDisabled) {
    const qint64 id = recorded(40);
    const AppUser cashier = signIn(addUser("cashier1", "cashier"));
    // Built here and not with the open helper, because that one always passes the admin.
    page = std::make_unique<CustomerPaymentReviewPage>(cashier);
    page->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->loaded(); }, 10000));
    page->table()->setFocus();
    QTest::keyClick(page->table(), Qt::Key_Down);
    ASSERT_EQ(page->logic().selectedId(), id);
    // The cashier can still select and read a pending notice; the buttons are shown disabled
    // rather than doing nothing when pressed.
    EXPECT_FALSE(page->approveButton()->isEnabled());
    EXPECT_FALSE(page->rejectButton()->isEnabled());
}

// Narrower than the table's room, the table and the details stack up in one
// scroll: the page's frame when the page is small, else the work area's;
// wide, they stand side by side and nothing scrolls.
TEST_F(PaymentReviewScreen, OneScrollServesTheNarrowPage) {
    recorded(40);
    CustomerPaymentReviewPage* shown = open();
    // The details need a selected notice, otherwise there would be no full card and no decision
    // buttons to measure.
    shown->selectNotice(shown->logic().notices().first().value("id").toLongLong());
    struct Case {
        int width;
        int height;
        bool sideBySide;
        QStringList scrolling;
    };
    // Each case names the scroll areas that may have something to scroll at that size; an empty
    // list means that everything fits.
    const QList<Case> cases{
        {640, 560, false, {"wexa::PyPageFrame"}},
        // The page has its full height: its work area is the one scroll.
        {1000, 720, false, {"QScrollArea"}},
        {1280, 800, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        shown->resize(c.width, c.height);
        // Laid out at its new size.
        test::runPendingEvents();
        const QWidget* tableCard = shown->table()->parentWidget();
        // The table sits at some depth inside its card, so the parents are climbed until the card
        // itself is found.
        while (qobject_cast<const WexaCard*>(tableCard) == nullptr)
            tableCard = tableCard->parentWidget();
        const QWidget* detailsCard = shown->approveButton()->parentWidget();
        while (qobject_cast<const WexaCard*>(detailsCard) == nullptr)
            detailsCard = detailsCard->parentWidget();
        // Both corners are mapped to the page, since positions inside different parents cannot be
        // compared. Equal heights mean side by side, different ones mean stacked.
        const QPoint table = tableCard->mapTo(shown, QPoint(0, 0));
        const QPoint details = detailsCard->mapTo(shown, QPoint(0, 0));
        EXPECT_EQ(table.y() == details.y(), c.sideBySide);
        QStringList scrolling;
        for (const QAbstractScrollArea* area : shown->findChildren<QAbstractScrollArea*>()) {
            // A maximum above zero means the content is taller than its view. Item views are left
            // out, because a table may scroll its own rows without being a second page scroll.
            if (area->isVisible() && qobject_cast<const QAbstractItemView*>(area) == nullptr &&
                area->verticalScrollBar()->maximum() > 0)
                scrolling << QString::fromLatin1(area->metaObject()->className());
        }
        EXPECT_EQ(scrolling.join(", ").toStdString(), c.scrolling.join(", ").toStdString());
        // Every line of the details and both decisions are inside their card.
        for (const QPushButton* control : {shown->approveButton(), shown->rejectButton()}) {
            // The button's rectangle in the card's coordinates; if the card were squeezed, the box
            // would reach past its lower edge.
            const QRect box(control->mapTo(detailsCard, QPoint(0, 0)), control->size());
            EXPECT_TRUE(detailsCard->rect().contains(box))
                << box.y() << " " << detailsCard->height();
        }
    }
}

// At the shell's desktop widths every column stands inside the table's card,
// the notice and action columns included, with no sideways scroll.
TEST_F(PaymentReviewScreen, EveryColumnIsInViewAtDesktopWidths) {
    recorded(3);
    CustomerPaymentReviewPage* shown = open();
    shown->setLayoutDirection(Qt::RightToLeft);
    // The page's room in the shell at 1280 and 1366 wide, and alone at 1280.
    for (const int width : {1000, 1086, 1280}) {
        SCOPED_TRACE(width);
        shown->resize(width, 720);
        // Laid out at its new size.
        test::runPendingEvents();
        QTableView* table = shown->table();
        const QWidget* card = table->parentWidget();
        while (qobject_cast<const WexaCard*>(card) == nullptr)
            card = card->parentWidget();
        // Checks the table as a whole against its card first; the columns are then measured
        // against the table's own viewport.
        const QRect box(table->mapTo(card, QPoint(0, 0)), table->size());
        EXPECT_TRUE(card->rect().contains(box)) << box.width() << " in " << card->width();
        // The header's length is the sum of the column widths, so staying within the viewport
        // leaves nothing to scroll sideways.
        EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width());
    }
}

// The column of ink in a rendered label: the first and last x that differ
// from its background.
std::pair<int, int> inkSpan(QLabel* label) {
    const QImage image = label->grab().toImage();
    const QRgb background = image.pixel(0, 0);
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// Each value stands right beside its caption: right to left that is the
// value's right edge, whether the value is Arabic, a figure or Latin.
TEST_F(PaymentReviewScreen, DetailValuesStandBesideTheirCaptions) {
    recorded(1);
    CustomerPaymentReviewPage* shown = open();
    shown->setLayoutDirection(Qt::RightToLeft);  // as the Arabic application lays it out
    shown->selectNotice(shown->logic().notices().first().value("id").toLongLong());
    for (const int width : {1000, 1280}) {
        SCOPED_TRACE(width);
        shown->resize(width, 800);
        test::runPendingEvents();
        const QList<QLabel*> values = shown->detailValues();
        ASSERT_GE(values.size(), 4);
        // The first four values are enough to mix scripts: how a text is aligned can depend on
        // whether it is Arabic, a figure or Latin.
        for (int i : {0, 1, 2, 3}) {
            QLabel* value = values[i];
            // An empty value has no ink to measure and would fail the next assertion for no
            // reason.
            if (value->text().isEmpty())
                continue;
            const auto [first, last] = inkSpan(value);
            ASSERT_GE(last, 0) << i;
            // Ink must reach into the last 16 pixels: in a label 200 wide, its rightmost column
            // has to be 185 or more. A value aligned to the left would end well before that.
            EXPECT_GT(last, value->width() - 16) << i << " " << value->text().toStdString();
        }
    }
}

// The stored address is relative to the API base; the picture is fetched
// from there and shown, and a failed fetch names the address it tried.
TEST_F(PaymentReviewScreen, ThePictureIsFetchedFromTheApiBaseOrTheFailureIsShown) {
    // A proxy configured on the machine could take the requests, which must reach the local server
    // directly.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    struct Case {
        const char* name;
        QString address;
        QByteArray status;
        QByteArray body;
        bool shown;
    };
    // The first two differ only in the leading slash and must resolve alike. The last two fail in
    // different ways, by the status and by a body that does not decode, yet must show the same
    // kind of message.
    const QList<Case> cases{
        {"picture", "/files/notices/n7.png", "200 OK", smallPng(), true},
        {"no leading slash", "files/notices/n7.png", "200 OK", smallPng(), true},
        {"not found", "/files/notices/n7.png", "404 Not Found", "missing", false},
        {"not a picture", "/files/notices/n7.png", "200 OK", "<html>no</html>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NoticePictureServer server;
        server.reply(c.status, c.body);
        PaymentNoticePictureDialog dialog(noticeAt(c.address), server.base());
        // A leading slash does not restart at the host: the address is appended to the whole base,
        // with a single slash between them.
        const QString resolved = server.base() + QStringLiteral("files/notices/n7.png");
        EXPECT_EQ(dialog.locationText(), resolved);
        // Either end of the fetch stops the wait, so a wrong outcome fails in the checks below and
        // not by running out of time.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return dialog.showsPicture() || !dialog.errorText().isEmpty(); }, 10000));
        // Comparing the whole list also proves that one request was made, with no retry.
        EXPECT_EQ(server.paths, QStringList{"/api/v1/pharmacy/files/notices/n7.png"});
        EXPECT_EQ(dialog.showsPicture(), c.shown);
        EXPECT_EQ(
            dialog.errorText(),
            c.shown ? QString() : screen_text::kPictureLoadFailed + QLatin1Char('\n') + resolved);
    }
}

TEST_F(PaymentReviewScreen, ARefusedConnectionOrAClosedDialogLeavesNothingBroken) {
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QString refusedBase;
    {
        // Listening once yields a port that was free, and leaving the block closes it again, so a
        // connection to it is refused.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        // This base has no trailing slash, unlike the test server's, so the join is checked for
        // that form too.
        refusedBase = QStringLiteral("http://127.0.0.1:%1/api").arg(closed.serverPort());
    }
    PaymentNoticePictureDialog refused(noticeAt("/n7.png"), refusedBase);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !refused.errorText().isEmpty(); }, 10000));
    EXPECT_FALSE(refused.showsPicture());
    EXPECT_EQ(refused.errorText(),
              screen_text::kPictureLoadFailed + QLatin1Char('\n') + refusedBase + "/n7.png");

    // Closed while the server has not answered yet: the late end of the
    // request finds no dialog.
    NoticePictureServer server;
    server.stayQuiet();
    // Created on the heap because closing deletes it; a dialog on the stack would then be
    // destroyed twice.
    auto* waiting = new PaymentNoticePictureDialog(noticeAt("/n7.png"), server.base());
    waiting->setAttribute(Qt::WA_DeleteOnClose);
    waiting->show();
    // Only when the path has been noted is the request truly under way, and closing earlier would
    // not test an open one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.paths.isEmpty(); }, 10000));
    // Becomes null when the dialog is destroyed, which the raw pointer cannot tell.
    QPointer<PaymentNoticePictureDialog> watch(waiting);
    waiting->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.isNull(); }, 10000));
    // What the closing left (the request let go) runs with no dialog.
    test::runPendingEvents();
}

}  // namespace
}  // namespace wexa
