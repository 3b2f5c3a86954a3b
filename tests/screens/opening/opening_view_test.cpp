#include "context/branch_context_service.h"
#include "fixtures/answering_dialogs.h"
#include "fixtures/widget_driving.h"
#include "ledger/ledger_fixture.h"
#include "screens/opening/opening_bank_dialog.h"
#include "screens/opening/opening_setup_page.h"
#include "screens/opening/opening_texts.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "support/values.h"
#include "ui/dialogs.h"
#include "ui/table_rows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

namespace wexa {
namespace {

namespace ot = opening_text;
namespace kind = opening_record;

// A started tenant whose fiscal year holds today, with a signed-in administrator.
class OpeningViews : public test::LedgerFixture {
protected:
    // The base fixture comes first, since the schema, the sign-in and the rows below all need its
    // database.
    void SetUp() override {
        LedgerFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
        admin = signInAsAdmin();
        // The year is cut from today's date text: 2024-03-01 would give a year running from
        // 2024-01-01 to 2024-12-31. Drafts dated today therefore fall inside an open year whenever
        // the tests run.
        const QString year = todayText().left(4);
        // The existing year with this id makes room for the one inserted next under the same id.
        database().db().execute("DELETE FROM fiscal_years WHERE id = 1");
        insert("fiscal_years", {{"id", 1},
                                {"company_id", 1},
                                {"name", year},
                                {"start_date", year + "-01-01"},
                                {"end_date", year + "-12-31"},
                                {"status", "OPEN"}});
    }
    // The order matters: the page goes first so that it starts nothing more, then the work in the
    // thread pool is waited out, and the base fixture is torn down last. Work still running could
    // otherwise reach for a database that is gone.
    void TearDown() override {
        page.reset();
        QThreadPool::globalInstance()->waitForDone();
        LedgerFixture::TearDown();
    }
    // An owner's funding paid into the cash box today, as a draft.
    void addOwnerFunding(const QString& description, double amount) {
        OpeningDraft draft;
        draft.recordType = "OWNER_FUNDING";
        draft.date = todayText();
        draft.description = description;
        draft.amount = amount;
        draft.destinationType = "CASH";
        // Goes straight to the service, so a page that is already open does not know of the draft
        // until it loads again.
        OpeningSetupService::instance().addDraft(draft, admin);
    }
    // The fixture keeps ownership and the returned pointer is a borrowed one. Opening again
    // destroys the earlier page.
    OpeningSetupPage* open() {
        page = std::make_unique<OpeningSetupPage>(admin);
        EXPECT_TRUE(test::showActive(*page, {1100, 900}));
        waitLoaded();
        return page.get();
    }
    // Waits until neither a load nor a posting runs, for at most ten seconds. Running out of time
    // is reported as a failure, but the test goes on.
    void waitLoaded() {
        EXPECT_TRUE(
            test::waitUntil([&] { return !page->logic().loading && !page->postingRuns(); }, 10000));
    }
    template <class Widget = QWidget>
    Widget* find(const QString& name) {
        // Gives null when the page has no child of that name and type, and most callers use the
        // result at once, so a renamed widget shows up as a crash.
        return page->findChild<Widget*>(name);
    }
    static void tabTo(QWidget* target) {
        // The assertion leaves this helper alone, not the test that called it; the keys that
        // follow would then go to whatever has the focus.
        ASSERT_TRUE(test::tabTo(target)) << target->objectName().toStdString();
    }
    // The answer that declines, of each confirmation asked.
    QStringList cancels() const {
        QStringList labels;
        for (const ConfirmationRequest& request : answers.asked)
            labels << request.cancelLabel;
        return labels;
    }
    // Read from the database rather than from the page, so the tests see what was stored. The
    // order by id keeps index 0 on the first record.
    Rows records() {
        return database().db().rawQuery("SELECT * FROM opening_setup_records ORDER BY id");
    }

    AppUser admin;
    test::AnsweringDialogs answers;
    // Declared last, so it is destroyed before the answers and the user even if it was not reset
    // earlier.
    std::unique_ptr<OpeningSetupPage> page;
};

// Follows one balance from draft to posted to closed. After the first focus, fields and buttons
// are reached with Tab and pressed with Return, so a control missing from the tab order breaks the
// test.
TEST_F(OpeningViews, RecordAnOpeningCashBalanceAndPostItByKeysAlone) {
    open();
    // A fresh year: neither posting nor closing is offered.
    EXPECT_FALSE(find<QPushButton>("openingPost")->isVisible());
    EXPECT_FALSE(find<QPushButton>("openingClose")->isVisible());
    // Gives Tab a known starting point.
    find<QPushButton>("openingType_OWNER_FUNDING")->setFocus();

    tabTo(find("openingType_OPENING_CASH_BANK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(page->logic().form.recordType, "OPENING_CASH_BANK");
    EXPECT_EQ(find<QLabel>("openingPreview")->text(),
              ot::kLineOpeningEquity.arg(shared_text::kCashBoxShortName));
    tabTo(find("openingAmount"));
    // The comma is a decimal one: the row stored below must hold 1500.5.
    test::type("1500,5");
    tabTo(find("openingDescription"));
    test::type("رصيد الصندوق");
    tabTo(find("openingAdd"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    waitLoaded();

    Rows stored = records();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(toText(stored[0].value("status")), "DRAFT");
    EXPECT_EQ(toText(stored[0].value("destination_type")), "CASH");
    EXPECT_DOUBLE_EQ(toDouble(stored[0].value("amount")), 1500.5);
    // The field is emptied after a successful add, ready for the next entry.
    EXPECT_EQ(find<QLineEdit>("openingAmount")->text(), "");
    EXPECT_TRUE(find<QPushButton>("openingPost")->isVisible());
    EXPECT_FALSE(find<QPushButton>("openingClose")->isVisible());

    tabTo(find("openingPost"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(answers.titles().value(0), ot::kPostTitle);
    waitLoaded();
    // Waits for the count itself, because waitLoaded() tells that nothing is running, not that the
    // records have been read again since the posting.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->logic().postedCount() == 1; }, 10000));
    EXPECT_EQ(toText(records()[0].value("status")), "POSTED");
    EXPECT_FALSE(find<QPushButton>("openingPost")->isVisible());
    EXPECT_TRUE(find<QPushButton>("openingClose")->isVisible());
    // Posting must reach the ledger and not merely change the status of the record.
    EXPECT_GT(toInt(database()
                        .db()
                        .rawQuery("SELECT COUNT(*) AS n FROM journal_entries")
                        .value(0)
                        .value("n")),
              0);

    tabTo(find("openingClose"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    waitLoaded();
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->logic().closed; }, 10000));
    // Closing takes away the form and the button, while the record stays listed.
    EXPECT_FALSE(find("openingForm")->isVisible());
    EXPECT_FALSE(find<QPushButton>("openingClose")->isVisible());
    EXPECT_EQ(page->recordsTable()->model()->rowCount(), 1);
    // Declining says what it does: back to the review, or the setup goes on.
    EXPECT_EQ(cancels(), QStringList({ot::kBackToReview, ot::kKeepOpen}));
}

TEST_F(OpeningViews, AReloadSpinsPhonesStackTheTilesAndTheClosedSetupShowsLocks) {
    addOwnerFunding("تمويل", 100);
    open();
    ASSERT_EQ(page->recordsTable()->model()->rowCount(), 1);
    EXPECT_FALSE(page->spinnerShown());
    EXPECT_FALSE(page->tilesStacked());
    for (QLabel* lock : page->findChildren<QLabel*>("openingLock"))
        EXPECT_FALSE(lock->isVisible());

    // Records on screen do not hide a reload: it spins like the first load.
    page->load();
    // Checked without waiting: the spinner must be up by the time load() returns.
    EXPECT_TRUE(page->spinnerShown());
    waitLoaded();
    EXPECT_FALSE(page->spinnerShown());

    // The tiles change at a page width of 680: one pixel less stacks them, 680 itself does not.
    // The pending events are processed so that the resize takes effect before the check.
    page->resize(679, 900);
    QApplication::processEvents();
    EXPECT_TRUE(page->tilesStacked());
    page->resize(680, 900);
    QApplication::processEvents();
    EXPECT_FALSE(page->tilesStacked());

    // Posted before closing, since a waiting draft stands in the way of a close. Both calls bypass
    // the page, which has to load again to learn of them.
    OpeningSetupService::instance().postDrafts(admin);
    OpeningSetupService::instance().closeSetup(admin);
    page->load();
    waitLoaded();
    const QList<QLabel*> locks = page->findChildren<QLabel*>("openingLock");
    ASSERT_EQ(locks.size(), 2);
    for (QLabel* lock : locks)
        EXPECT_TRUE(lock->isVisible());
}

// A record's type is read whole at every width: the description gives way
// first, and on a narrow page the table scrolls sideways instead.
TEST_F(OpeningViews, TheRecordTypeIsNeverCut) {
    // The long description competes with the type for the width of the table, which is what could
    // cut the type short.
    addOwnerFunding("تمويل المالك عند افتتاح الصيدلية في أول السنة", 50000);
    open();
    QTableView* table = page->recordsTable();
    ASSERT_EQ(table->model()->rowCount(), 1);
    auto* delegate = qobject_cast<MixedTextDelegate*>(table->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QModelIndex type = table->model()->index(0, 1);
    // One width on either side of the 680 at which the page changes its layout.
    for (const int width : {1100, 600}) {
        SCOPED_TRACE(width);
        page->resize(width, 900);
        // Laid out at its new width.
        test::runPendingEvents();
        // The delegate is asked outside of painting, so the option it would get from the view is
        // built by hand: font and state from the table, and the rectangle of the type's cell at
        // the current width.
        QStyleOptionViewItem option;
        option.initFrom(table);
        option.widget = table;
        option.rect = table->visualRect(type);
        EXPECT_FALSE(delegate->isElided(option, type)) << option.rect.width();
    }
}

TEST_F(OpeningViews, RefusalsComeBeforeAnyDialogAndWriteNothing) {
    open();
    // Close is refused while a draft waits, before any question.
    addOwnerFunding("تمويل", 100);
    page->load();
    waitLoaded();
    page->closeSetup();
    // A refusal is decided before the dialog, so no question may have been recorded.
    EXPECT_TRUE(answers.asked.isEmpty());
    EXPECT_FALSE(page->logic().closed);

    // An empty form is refused by the amount check; nothing more is stored.
    page->addDraft();
    // The one record is the draft added through the service above.
    EXPECT_EQ(records().size(), 1);

    // Declining the post leaves the draft a draft.
    answers.answer = false;
    page->postDrafts();
    waitLoaded();
    EXPECT_EQ(answers.titles(), QStringList{ot::kPostTitle});
    EXPECT_EQ(toText(records()[0].value("status")), "DRAFT");
}

TEST_F(OpeningViews, EnterWalksTheQuickAddFieldsAndChoosesTheNewBank) {
    open();
    QStringList focusOrder;
    // Has to be queued before the dialog opens, because quickAddBankAccount() does not return
    // until the dialog is closed. The dialog's own event loop then runs this step, while the
    // captured list is still alive.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<OpeningBankDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        const QList<QLineEdit*> fields = {dialog->nameField(), dialog->branchField(),
                                          dialog->numberField(), dialog->codeField()};
        const QStringList typed = {"بنك القدس", "الفرع الرئيسي", "PS55", ""};
        for (int i = 0; i < fields.size(); ++i) {
            // The dialog's own focus, whether or not its window is active yet.
            QWidget* focused = dialog->focusWidget();
            // Notes the index of the field if it has the focus and a dash if not, so the list
            // compared later shows where the walk went wrong.
            focusOrder << (focused == fields[i] ? QString::number(i) : QStringLiteral("-"));
            for (const QChar ch : typed[i]) {
                // Arabic letters have no key code of their own here, so the event carries key 0
                // and the letter as its text, which is what the field inserts.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(focused, &press);
            }
            // Return moves on to the next field; in the last one, left empty, it saves and closes
            // the dialog.
            QTest::keyClick(focused, Qt::Key_Return);
        }
    });
    page->quickAddBankAccount();
    EXPECT_EQ(focusOrder, QStringList({"0", "1", "2", "3"}));
    const QList<PaymentAccountOption> banks = page->logic().banks;
    auto created = std::find_if(banks.begin(), banks.end(), [](const PaymentAccountOption& o) {
        return o.name == "بنك القدس";
    });
    // Stops the test before the iterator is followed when the bank was not found.
    ASSERT_NE(created, banks.end());
    EXPECT_EQ(page->logic().form.bankAccountId, created->accountId);
    // Adding a bank account is separate from recording an opening entry, so no record may appear.
    EXPECT_TRUE(records().isEmpty());
}

// The logic's flows without a window: its dialogs answered here, what it
// reports collected.
class FlowAnswers : public OpeningDialogs {
public:
    bool confirm(const OpeningQuestion& question) override {
        asked << question.title;
        return yes;
    }
    // With no entry set, the dialog counts as cancelled and save is never called. Otherwise save
    // tells whether the form may close: a blank name makes it return false, and formKept becomes
    // true.
    void askBankAccount(const BankSave& save) override { formKept = bank && !save(*bank); }
    bool yes = true;
    std::optional<OpeningBankEntry> bank;
    // Whether the form was left open by its last save.
    bool formKept = false;
    QStringList asked;
};

TEST_F(OpeningViews, TheFlowsRunWithoutWidgetsAndReportEachOutcomeOnce) {
    FlowAnswers dialogs;
    OpeningSetupLogic logic(admin, todayText());
    QStringList errors;
    QStringList notices;
    // A plain pointer to the local object above, which is declared before the logic and so
    // outlives it.
    logic.dialogs = &dialogs;
    logic.onError = [&](const QString& text) { errors << text; };
    logic.onNotice = [&](const QString& text) { notices << text; };
    const auto loaded = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !logic.loading && !logic.posting; }, 10000));
    };
    logic.load();
    loaded();

    // A draft is stored and announced once the records are read again.
    logic.chooseType(kind::kOpeningCashBank);
    logic.form.amount = "250";
    logic.form.description = "رصيد";
    logic.addDraft();
    // Nothing is announced at this point, since the reload that follows the write has not
    // finished.
    EXPECT_TRUE(notices.isEmpty());
    loaded();
    EXPECT_EQ(notices, QStringList{ot::kDraftAdded});
    ASSERT_EQ(logic.records.size(), 1);
    const qint64 id = toInt(logic.records[0].value("id"));

    // Declined, the delete writes nothing; confirmed, the draft goes.
    dialogs.yes = false;
    // The question is answered within the call, so a declined delete can be checked with no wait.
    logic.deleteDraft(id);
    EXPECT_EQ(records().size(), 1);
    dialogs.yes = true;
    logic.deleteDraft(id);
    loaded();
    EXPECT_TRUE(records().isEmpty());
    EXPECT_EQ(dialogs.asked, QStringList({ot::kDeleteTitle, ot::kDeleteTitle}));

    // The quick add: cancelled and nameless entries create nothing.
    const int banks = logic.banks.size();
    // No entry has been set so far, so this call is the cancelled one. It must leave no error,
    // which is why the list below holds just the error for the blank name.
    logic.quickAddBankAccount();
    dialogs.bank = OpeningBankEntry{"  ", "", "", ""};
    logic.quickAddBankAccount();
    EXPECT_EQ(errors, QStringList{ot::kBankNameRequired});
    EXPECT_TRUE(dialogs.formKept);
    dialogs.bank = OpeningBankEntry{" بنك الجزيرة ", "الرياض", "123", ""};
    logic.quickAddBankAccount();
    EXPECT_EQ(logic.banks.size(), banks + 1);
    // Splits the notice at its placeholder and compares the text before and after it, so the check
    // does not depend on how the bank is written in between.
    const QStringList around = ot::kBankCreated.split(QStringLiteral("%1"));
    EXPECT_TRUE(notices.last().startsWith(around.first()) && notices.last().endsWith(around.last()))
        << notices.last().toStdString();
    EXPECT_TRUE(logic.form.bankAccountId.has_value());
    // Still the one error from the nameless entry: the successful save added none.
    EXPECT_EQ(errors.size(), 1);
}

}  // namespace
}  // namespace wexa
