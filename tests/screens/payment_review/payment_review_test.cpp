#include "context/branch_context_service.h"
#include "customers/customer_payment_service.h"
#include "customers/payment_review_texts.h"
#include "fixtures/access_fixture.h"
#include "fixtures/count.h"
#include "ledger/accounting_service.h"
#include "records/generic_repository.h"
#include "screens/payment_review/payment_review_logic.h"
#include "screens/payment_review/payment_review_texts.h"
#include "screens/payment_review/payment_review_view.h"
#include "support/values.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace wexa {
namespace {

namespace screen_text = payment_review_screen_text;

class ReviewAnswers : public DialogPresenter {
public:
    bool confirm(QWidget*, const ConfirmationRequest& request) override {
        asked << request.title + "|" + request.message;
        return yes;
    }
    bool yes = true;
    QStringList asked;
};

class PaymentReviewScreen : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
        admin = signInAsAdmin();
        GenericRepository::instance().setPostingHook(&AccountingService::instance());
        DialogPresenter::install(&answers);
        customer = database().db().insert("customers", {{"name", "سالم"}, {"company_id", 1}});
    }
    void TearDown() override {
        page.reset();
        QThreadPool::globalInstance()->waitForDone();
        DialogPresenter::install(nullptr);
        GenericRepository::instance().setPostingHook(nullptr);
        AccessFixture::TearDown();
    }
    qint64 recorded(double amount) {
        return CustomerPaymentService::instance().createConfirmation(customer, "", std::nullopt,
                                                                     "T-1", "2025-03-12", amount);
    }
    CustomerPaymentReviewPage* open() {
        page = std::make_unique<CustomerPaymentReviewPage>(admin);
        page->resize(1280, 800);
        page->show();
        QApplication::setActiveWindow(page.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->loaded(); }, 10000));
        return page.get();
    }

    AppUser admin;
    qint64 customer = 0;
    ReviewAnswers answers;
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
    EXPECT_EQ(
        PaymentReviewLogic::customerText(Row{{"customer_id", 7}, {"customer_name", QVariant()}}),
        "7");
}

TEST_F(PaymentReviewScreen, TheLogicAsksRefusesAndKeepsTheSelectionAcrossALoad) {
    const qint64 id = recorded(125.5);
    PaymentReviewLogic logic;
    ASSERT_TRUE(logic.applyLoad(logic.beginLoad(), PaymentReviewLogic::fetch()));
    logic.select(id);
    const Row row = *logic.selected();
    const PaymentReviewQuestion ask = logic.askApprove(row);
    EXPECT_TRUE(ask.ask);
    EXPECT_EQ(ask.message,
              screen_text::kConfirmApproveStart + "125.50" + screen_text::kConfirmApproveEnd);
    EXPECT_TRUE(logic.askReject(row).destructive);

    Row decided = row;
    decided.set("status", "approved");
    EXPECT_FALSE(logic.askApprove(decided).ask);
    EXPECT_EQ(logic.message(), payment_review_text::kNotPendingForApproval);
    Row empty = row;
    empty.set("amount", 0.0);
    EXPECT_FALSE(logic.askApprove(empty).ask);
    EXPECT_EQ(logic.message(), payment_review_text::kCannotApprove);

    // An older load answering last changes nothing.
    const int older = logic.beginLoad();
    const int newer = logic.beginLoad();
    EXPECT_TRUE(logic.applyLoad(newer, PaymentReviewLogic::fetch()));
    EXPECT_FALSE(logic.applyLoad(older, {}));
    EXPECT_EQ(logic.totalCount(), 1);
    EXPECT_EQ(logic.selectedId(), id);

    ASSERT_TRUE(logic.approve(row));
    logic.applyLoad(logic.beginLoad(), PaymentReviewLogic::fetch());
    EXPECT_EQ(logic.selectedId(), id);
    EXPECT_EQ(logic.approvedCount(), 1);
    EXPECT_FALSE(logic.approve(row));  // decided already: refused, shown
    EXPECT_TRUE(logic.message().startsWith(screen_text::kApproveFailed));
}

TEST_F(PaymentReviewScreen, ApproveANoticeByKeysAlone) {
    recorded(90);
    const qint64 id = recorded(40);
    open();
    ASSERT_EQ(page->table()->model()->rowCount(), 2);
    page->table()->setFocus();
    // The newest pending notice is listed first.
    QTest::keyClick(page->table(), Qt::Key_Down);
    QTest::keyClick(page->table(), Qt::Key_Up);
    ASSERT_EQ(page->logic().selectedId(), id);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), page->approveButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    ASSERT_EQ(answers.asked.size(), 1);
    EXPECT_TRUE(answers.asked[0].startsWith(screen_text::kConfirmApproveTitle));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->loaded(); }, 10000));
    EXPECT_EQ(toText(database()
                         .rawQuery("SELECT status FROM customer_payment_confirmations "
                                   "WHERE id=?",
                                   {id})
                         .value(0)
                         .value("status")),
              "approved");
    EXPECT_EQ(test::count("SELECT COUNT(*) FROM vouchers WHERE is_posted=1"), 1);
    EXPECT_TRUE(page->messageText().startsWith(screen_text::kApprovedStart));
    EXPECT_EQ(page->logic().selectedId(), id);
    EXPECT_FALSE(page->approveButton()->isVisible());
}

TEST_F(PaymentReviewScreen, WithoutPaymentsCreateTheDecisionsAreDisabled) {
    const qint64 id = recorded(40);
    const AppUser cashier = signIn(addUser("cashier1", "cashier"));
    page = std::make_unique<CustomerPaymentReviewPage>(cashier);
    page->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->loaded(); }, 10000));
    page->table()->setFocus();
    QTest::keyClick(page->table(), Qt::Key_Down);
    ASSERT_EQ(page->logic().selectedId(), id);
    EXPECT_FALSE(page->approveButton()->isEnabled());
    EXPECT_FALSE(page->rejectButton()->isEnabled());
}

}  // namespace
}  // namespace wexa
