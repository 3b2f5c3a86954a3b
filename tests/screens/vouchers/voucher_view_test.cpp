/*
 * Drives the voucher page through its widgets with key and mouse events, then checks both what the
 * page shows and what reached the vouchers table. In the fixture tests one scripted object answers
 * the dialogs, so an answer has to be set before the click or key that asks for it. The form and
 * the history load in the background, and tests wait for the loading flag to drop before they read
 * rows or selections. The last test works without the fixture and types into the application's own
 * edit dialog from a callback registered before the dialog opens.
 */
#include "db/app_database.h"
#include "fixtures/answering_dialogs.h"
#include "fixtures/installed.h"
#include "fixtures/widget_driving.h"
#include "ledger/voucher_admin_service.h"
#include "records/document_posting_hook.h"
#include "screens/vouchers/voucher_dialogs.h"
#include "screens/vouchers/voucher_module_page.h"
#include "screens/vouchers/voucher_table_model.h"
#include "screens/vouchers/voucher_texts.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/dialogs.h"
#include "ui/transient_notice.h"
#include "voucher_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace wexa {
namespace {

namespace text = voucher_text;

// One object answers both the general dialogs and the voucher ones. A member left unset gives the
// empty result: no party, no reason, or false from editVoucher without a call to save.
class Answers : public test::AnsweringDialogs, public VoucherDialogs {
public:
    std::optional<Row> pickParty(QWidget*, const QString&, const QString&) override {
        return party;
    }
    std::optional<QString> askReason(QWidget*) override { return reason; }
    bool editVoucher(QWidget*, const QString&, const VoucherEditForm& start,
                     const EditSave& save) override {
        if (!edit)
            return false;
        // The edit works on a copy, so the caller's starting form stays as it was. Save is tried
        // once and its result is returned as is; there is no second round after a refusal.
        VoucherEditForm values = start;
        edit(values);
        return save(values);
    }

    std::optional<Row> party;
    std::optional<QString> reason;
    std::function<void(VoucherEditForm&)> edit;
};

class VoucherViews : public test::VoucherFixture {
protected:
    // The order matters: the page goes first so that it can start no further load, then the pool
    // is drained, and only then does the base fixture take down what a running load may still be
    // using.
    void TearDown() override {
        page.reset();
        QThreadPool::globalInstance()->waitForDone();  // loads still on a worker
        VoucherFixture::TearDown();
    }
    // Returns once the form has finished loading, so a test can act on it at once. The checks are
    // EXPECT because ASSERT returns without a value and cannot be used in a function that returns
    // a pointer.
    VoucherModulePage* open(const VoucherPresets& presets = {}) {
        page = std::make_unique<VoucherModulePage>(adminUser, presets);
        EXPECT_TRUE(test::showActive(*page, {1000, 800}));
        if (page->form()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !page->form()->logic().loading; }, 5000));
        }
        return page.get();
    }
    // Looks a child up by object name and type; the result is null if either does not match. The
    // QWidget default serves where only focus is needed.
    template <class Widget = QWidget>
    Widget* find(const char* name) {
        return page->findChild<Widget*>(QString::fromLatin1(name));
    }
    // Presses Tab until the widget has the focus, as a person moving along the form.
    static void tabTo(QWidget* target) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the object name
        // in the message tells which step went wrong.
        ASSERT_TRUE(test::tabTo(target)) << target->objectName().toStdString();
    }

    Answers answers;
    // Declared after answers, so it is built on a live object and destroyed before that object
    // goes.
    test::Installed<VoucherDialogs> answersInstalled{&answers};
    std::unique_ptr<VoucherModulePage> page;
};

TEST_F(VoucherViews, ANewPaymentVoucherByKeysAlone) {
    open();
    EXPECT_EQ(page->badgeType(), "RECEIPT");
    find("receiptMode")->setFocus();
    tabTo(find("paymentMode"));
    // Space goes to whichever widget really has the focus, so this also depends on Tab having
    // reached the payment choice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(page->badgeType(), "PAYMENT");
    auto* kind = find<QComboBox>("entityKind");
    tabTo(kind);
    QTest::keyClick(kind, Qt::Key_End);  // "أخرى"
    // End picks the last entry of the list. The test stops here if that is not OTHER, since the
    // name field and the checks below depend on it.
    ASSERT_EQ(kind->currentData().toString(), "OTHER");
    tabTo(find("otherName"));
    test::type(QStringLiteral("مؤسسة النور"));
    auto* paid = find<QLineEdit>("paidAmount");
    tabTo(paid);
    // Selects the present text so that the typed amount replaces it instead of being added to it.
    QTest::keyClick(paid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(paid, QStringLiteral("75.5x"));  // the x is not taken
    // F2 from the field saves, as the button's label says.
    QTest::keyClick(paid, Qt::Key_F2);

    // The whole list is compared, so an additional dialog during the save would fail the test as
    // well as a missing confirmation.
    EXPECT_EQ(answers.titles(), QStringList{text::kConfirmSaveTitle});
    const Rows saved = vouchers();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(toText(saved[0].value("voucher_type")), "PAYMENT");
    EXPECT_EQ(toText(saved[0].value("entity_type")), "OTHER");
    // A party of kind OTHER is known only by its typed name, so the row has no id to point at.
    EXPECT_TRUE(saved[0].value("entity_id").isNull());
    EXPECT_EQ(toText(saved[0].value("entity_name")), "مؤسسة النور");
    EXPECT_DOUBLE_EQ(toDouble(saved[0].value("cash")), 75.5);
    EXPECT_EQ(toInt(saved[0].value("is_posted")), 1);
    EXPECT_EQ(page->historyVersion(), 1);
    // Cleared for the next one, numbered after it; the type stays.
    EXPECT_EQ(find<QLineEdit>("paidAmount")->text(), "0");
    EXPECT_EQ(page->form()->logic().nextNumber, 2);
    EXPECT_EQ(page->form()->logic().voucherType, "PAYMENT");
}

// Posts as the ledger does, then takes the voucher number column away in the
// same transaction: the save commits, and the next number can no longer be read.
class PostingThenNumberGone : public DocumentPostingHook {
public:
    // Posting runs first, while the table still has its usual columns. The rename shares the
    // save's transaction, so it takes effect only if the voucher is committed.
    void postInsertedDocumentTx(Transaction& tx, const CompanyContext& context,
                                const QString& table, qint64 id, const Row& values) override {
        AccountingService::instance().postInsertedDocumentTx(tx, context, table, id, values);
        tx.execute("ALTER TABLE vouchers RENAME COLUMN voucher_number TO number_gone");
    }
};

TEST_F(VoucherViews, ACommittedSaveIsReportedSavedWhenTheNextNumberCannotBeRead) {
    open();
    // Set up after the page has opened, and the column goes only when a save posts, so the form
    // starts normally. The hook is declared before its installer and therefore outlives it.
    PostingThenNumberGone hook;
    test::Installed<DocumentPostingHook> hookInstalled{&hook};
    auto* kind = find<QComboBox>("entityKind");
    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_End);  // "أخرى"
    ASSERT_EQ(kind->currentData().toString(), "OTHER");
    find<QLineEdit>("otherName")->setText(QStringLiteral("مؤسسة النور"));
    auto* paid = find<QLineEdit>("paidAmount");
    paid->setText("10");
    QTest::mouseClick(find<QPushButton>("saveVoucher"), Qt::LeftButton);

    EXPECT_EQ(vouchers().size(), 1);
    QStringList notices;
    for (const QLabel* notice : page->findChildren<TransientNotice*>())
        notices << notice->text();
    // Filling the placeholder with an empty string leaves the fixed wording of the failure text.
    // It is escaped so that its punctuation is matched literally, and anchored so that it must
    // begin the notice.
    EXPECT_EQ(notices.filter(QRegularExpression(
                  "^" + QRegularExpression::escape(text::kSaveFailed.arg(QString())))),
              QStringList());
    // Only the wording before the placeholder is matched, so the check does not depend on what the
    // page fills in there. Exactly one such notice is expected.
    EXPECT_EQ(notices
                  .filter(QRegularExpression(
                      "^" + QRegularExpression::escape(text::kSaved.split("%1").first())))
                  .size(),
              1);
    EXPECT_EQ(page->historyVersion(), 1);
    // The failed read after the commit must not leave the form marked as saving.
    EXPECT_FALSE(page->form()->logic().saving);
}

TEST_F(VoucherViews, ARefusedSaveKeepsTheEntriesAndWritesNothing) {
    // The preset carries an id but no name, so the party name checked below has to be found from
    // the id.
    open({"CUSTOMER", customerId, {}, "PAYMENT"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->badgeType() == "PAYMENT"; }, 2000));
    EXPECT_EQ(page->form()->logic().partyName, "زبون");
    auto* paid = find<QLineEdit>("paidAmount");
    paid->setFocus();
    QTest::keyClick(paid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(paid, "10");
    // Set before the click, because the confirmation is asked while the click is being handled.
    answers.answer = false;  // declined at the confirmation
    QTest::mouseClick(find<QPushButton>("saveVoucher"), Qt::LeftButton);
    EXPECT_TRUE(vouchers().isEmpty());
    EXPECT_EQ(paid->text(), "10");
}

TEST_F(VoucherViews, TheHistoryHidesWrittenOffVouchersAndReadsAgainOnEachVisit) {
    // Saves through the form logic without a page. The next number is read again for each voucher,
    // so the second does not reuse the number of the first.
    const auto save = [&](double cash) {
        VoucherFormLogic logic(adminUser, {"CUSTOMER", customerId, "زبون", "RECEIPT"},
                               QDate(2025, 3, 10));
        logic.nextNumber = VoucherFormLogic::readNextNumber();
        logic.paid = QString::number(cash);
        logic.save(QTime(9, 0));
    };
    save(10);
    save(20);
    open();
    page->showHistory();
    QTableView* table = page->history()->table();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->history()->logic().loading(); }, 5000));
    ASSERT_EQ(table->model()->rowCount(), 2);

    // The arrow key selects the newest, the write-off hides it.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down);
    ASSERT_TRUE(page->history()->logic().selected().has_value());
    // Kept now because the write-off clears the selection, and the row is looked up by this id
    // afterwards.
    const qint64 chosen = page->history()->logic().selectedId();
    answers.reason = QStringLiteral("تكرار السند");
    QPushButton* writeOff = nullptr;
    for (auto* button : page->history()->findChildren<QPushButton*>())
        if (button->text() == text::kAdminWriteOff)
            writeOff = button;
    ASSERT_NE(writeOff, nullptr);
    QTest::mouseClick(writeOff, Qt::LeftButton);
    // A write-off keeps the row in the table and only flags it, which is why it can still be read
    // by id here.
    EXPECT_EQ(toInt(voucherById(chosen).value("admin_hidden")), 1);
    // The history reads its rows again after the write-off. Of the two saved vouchers one is now
    // hidden, so one row is left and nothing is selected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->history()->logic().loading(); }, 5000));
    EXPECT_EQ(table->model()->rowCount(), 1);
    EXPECT_FALSE(page->history()->logic().selected().has_value());

    // Kept only to compare addresses: showHistory puts a new view in place, so this pointer must
    // not be dereferenced after that call.
    const VoucherHistoryView* before = page->history();
    page->showHistory();
    EXPECT_NE(page->history(), before);
    EXPECT_EQ(page->historyVersion(), 2);
    page->showForm();
    EXPECT_FALSE(page->historyShown());
}

// Right to left, as in the shell: the chosen voucher stays drawn selected
// when the history reads its rows again, since its actions act on it.
TEST_F(VoucherViews, TheHistoryDrawsTheChosenVoucherSelectedAfterAReload) {
    // With three rows, a selection that slips to a neighbour during the reload shows up as a
    // different id.
    for (double cash : {10.0, 20.0, 30.0}) {
        VoucherFormLogic logic(adminUser, {"CUSTOMER", customerId, "زبون", "RECEIPT"},
                               QDate(2025, 3, 10));
        logic.nextNumber = VoucherFormLogic::readNextNumber();
        logic.paid = QString::number(cash);
        logic.save(QTime(9, 0));
    }
    open();
    page->setLayoutDirection(Qt::RightToLeft);
    page->showHistory();
    VoucherHistoryView* history = page->history();
    QTableView* table = history->table();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !history->logic().loading(); }, 5000));
    ASSERT_EQ(table->model()->rowCount(), 3);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Down);
    const qint64 chosen = history->logic().selectedId();
    ASSERT_GT(chosen, 0);
    // The same checks run twice. The first pass proves the selection was right before the reload,
    // so a failure in the second belongs to the reload.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "after the arrows" : "after a reload");
        if (pass == 1) {
            history->reload();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !history->logic().loading(); }, 5000));
        }
        // Read anew in each pass, since the row is a position and only the id identifies the
        // voucher. The highlighted row, the logic's id and the id in the model's row must all
        // agree.
        const int row = table->currentIndex().row();
        ASSERT_GE(row, 0);
        EXPECT_TRUE(table->selectionModel()->isRowSelected(row, {}));
        EXPECT_EQ(history->logic().selectedId(), chosen);
        const auto* model = qobject_cast<const VoucherTableModel*>(table->model());
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->shownRows().at(row).value("id").toLongLong(), chosen);
    }
}

// The application's own edit dialog, with nothing installed in its place: it
// shows the voucher, keeps itself open without a reason or with a date it
// cannot read, and hands back what was typed.
TEST(VoucherEditDialog, ShowsTheVoucherAndReturnsTheCorrectionOnlyWithAReasonAndAReadableDate) {
    VoucherEditForm start;
    start.voucherType = QStringLiteral("PAYMENT");
    start.date = QStringLiteral("2026-03-04");
    start.cash = QStringLiteral("10");
    start.bank = QStringLiteral("5");
    start.total = QStringLiteral("15");
    start.discount = QStringLiteral("0");
    start.paymentMethod = QStringLiteral("MIXED");
    start.reference = QStringLiteral("R-7");
    start.description = QStringLiteral("rent");
    QWidget window;
    ASSERT_TRUE(test::showActive(window, {900, 700}));

    // Registered before editVoucher is called, because that call does not return until the dialog
    // has closed; the typing has to happen from inside it.
    test::whenShown<QDialog>([&](QDialog* dialog) {
        if (!test::hasTheKeys(dialog)) {
            ADD_FAILURE() << "the dialog never had the keys";
            return;
        }
        // Fields are found by the label beside them. An unknown label gives a null pointer, which
        // passes through qobject_cast as null and is caught by the one check below.
        QMap<QString, QWidget*> field;
        auto* form = dialog->findChild<QFormLayout*>();
        for (int row = 0; form != nullptr && row < form->rowCount(); ++row) {
            auto* label =
                qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
            field.insert(label->text(), form->itemAt(row, QFormLayout::FieldRole)->widget());
        }
        auto* type = qobject_cast<QComboBox*>(field.value(text::kVoucherType));
        auto* date = qobject_cast<QLineEdit*>(field.value(shared_text::kDate));
        auto* cash = qobject_cast<QLineEdit*>(field.value(shared_text::kCashMethod));
        auto* method = qobject_cast<QComboBox*>(field.value(text::kPaymentMethod));
        auto* description = qobject_cast<QPlainTextEdit*>(field.value(text::kDescription));
        auto* reason = qobject_cast<QPlainTextEdit*>(field.value(text::kEditReason));
        QAbstractButton* save = nullptr;
        for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons()) {
            if (button->text() == text::kSaveCorrected)
                save = button;
        }
        if (!type || !date || !cash || !method || !description || !reason || !save) {
            ADD_FAILURE() << "a field of the dialog is missing";
            // Closes the dialog so that editVoucher can return and the test can end.
            dialog->reject();
            return;
        }
        EXPECT_EQ(type->currentData().toString(), "PAYMENT");
        EXPECT_EQ(date->text(), "2026-03-04");
        EXPECT_EQ(cash->text(), "10");
        EXPECT_EQ(method->currentData().toString(), "MIXED");
        EXPECT_EQ(description->toPlainText(), "rent");
        EXPECT_TRUE(reason->toPlainText().isEmpty());

        // The date is still readable here, so the empty reason is what keeps the dialog open.
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible()) << "saved without a reason";

        date->selectAll();
        QTest::keyClicks(date, QStringLiteral("x9"));
        // With a reason given, the unreadable date is the only obstacle left. The spaces around
        // the text are there to show that they are trimmed from the result.
        QTest::keyClicks(reason, QStringLiteral("  wrong amount  "));
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible()) << "saved with a date it cannot read";
        // The refusal has to be visible and quote the typed date, so a shown label ending in that
        // text is looked for.
        bool refused = false;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            refused = refused || (label->isVisible() && label->text().endsWith("x9"));
        EXPECT_TRUE(refused);
        EXPECT_EQ(QApplication::focusWidget(), date);

        date->selectAll();
        QTest::keyClicks(date, QStringLiteral("2026-03-05"));
        cash->selectAll();
        QTest::keyClicks(cash, QStringLiteral("12a"));  // the letter is not taken
        QTest::mouseClick(save, Qt::LeftButton);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the correction was not accepted";
            dialog->reject();
        }
    });
    std::optional<VoucherEditForm> values;
    // Returning true accepts the correction. If the dialog never calls this, values stays empty
    // and the ASSERT below stops the test.
    VoucherDialogs::current().editVoucher(&window, QStringLiteral("edit"), start,
                                          [&values](const VoucherEditForm& typed) {
                                              values = typed;
                                              return true;
                                          });

    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->voucherType, "PAYMENT");
    EXPECT_EQ(values->date, "2026-03-05");
    EXPECT_EQ(values->cash, "12");
    EXPECT_EQ(values->bank, "5");
    // Cash went from 10 to 12 with bank at 5, yet the total is still 15: the dialog hands back the
    // total it was given and does not add up 17.
    EXPECT_EQ(values->total, "15");
    EXPECT_EQ(values->discount, "0");
    EXPECT_EQ(values->paymentMethod, "MIXED");
    EXPECT_EQ(values->reference, "R-7");
    EXPECT_EQ(values->description, "rent");
    EXPECT_EQ(values->reason, "wrong amount");
}

}  // namespace
}  // namespace wexa
