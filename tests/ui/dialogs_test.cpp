/*
 * Checks how a confirmation gets its answer, from the real modal dialog or from a presenter
 * standing in for it. Asking blocks until there is an answer, so confirmWhileDoing queues the
 * user's action first and the dialog's own event loop runs it. The test of texts and icons builds
 * dialogs without running them.
 */
#include "ui/dialogs.h"

#include "fixtures/answering_dialogs.h"

#include "ui/confirmation_dialog.h"
#include "ui/ui_texts.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace wexa {
namespace {

// Acts on the confirmation dialog once it is up, then answers the question.
bool confirmWhileDoing(std::function<void(ConfirmationDialog&)> act, bool destructive = false) {
    // Has to be queued before the question is asked: confirmDataMutation does not return until the
    // dialog is answered, so nothing placed after it could press a key.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<ConfirmationDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
    QWidget parent;
    return confirmDataMutation(&parent, "حذف", "هل تريد الحذف؟", "حذف", destructive);
}

TEST(ConfirmationDialogTest, OnlyTheConfirmButtonAnswersYes) {
    struct Case {
        const char* name;
        std::function<void(ConfirmationDialog&)> act;
        bool expected;
    };
    const Case cases[] = {
        {"Enter presses confirm",
         [](ConfirmationDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, true},
        {"a click on confirm",
         [](ConfirmationDialog& d) { QTest::mouseClick(d.confirmButton(), Qt::LeftButton); }, true},
        {"Escape cancels", [](ConfirmationDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
         false},
        // Enter presses the button the focus is on, not the default one.
        {"Tab to cancel, then Enter",
         [](ConfirmationDialog& d) {
             // Confirm holds the focus at the start, so one Tab reaches cancel.
             QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
             ASSERT_EQ(d.focusWidget(), d.cancelButton());
             // Asks for the focus widget again, because Tab has moved it; Enter must go to the
             // button focused now.
             QTest::keyClick(d.focusWidget(), Qt::Key_Return);
         },
         false},
        {"Tab to cancel and back, then Enter",
         [](ConfirmationDialog& d) {
             QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
             // Returns the focus to confirm, so the same Enter that gave no in the case before
             // gives yes here.
             QTest::keyClick(d.focusWidget(), Qt::Key_Backtab);
             ASSERT_EQ(d.focusWidget(), d.confirmButton());
             QTest::keyClick(d.focusWidget(), Qt::Key_Return);
         },
         true},
        {"a click on cancel",
         [](ConfirmationDialog& d) { QTest::mouseClick(d.cancelButton(), Qt::LeftButton); }, false},
        {"closing the window", [](ConfirmationDialog& d) { d.close(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(confirmWhileDoing(c.act), c.expected);
    }
}

TEST(ConfirmationDialogTest, ShowsTheCallersTextsRightToLeftWithTheIconOfItsKind) {
    // The last value is the destructive flag, which decides between the two icons. No cancel text
    // is given, so the common one is shown.
    ConfirmationDialog plain(nullptr, {"عنوان", "رسالة", "تأكيد", false});
    EXPECT_EQ(plain.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(plain.cancelButton()->text(), ui_text::kCancel);
    EXPECT_EQ(plain.confirmButton()->text(), "تأكيد");
    EXPECT_EQ(plain.iconName(), "help_outline");
    ConfirmationDialog destructive(nullptr, {"عنوان", "رسالة", "حذف", true});
    EXPECT_EQ(destructive.iconName(), "warning");
    // An action that names its own way back shows it on the cancel button.
    ConfirmationDialog named(nullptr, {"عنوان", "رسالة", "ترحيل", false, 520, "رجوع للمراجعة"});
    EXPECT_EQ(named.cancelButton()->text(), "رجوع للمراجعة");
    EXPECT_EQ(named.confirmButton()->text(), "ترحيل");
}

TEST(ConfirmationDialogTest, AnInstalledPresenterAnswersInsteadOfTheDialog) {
    // With the presenter in place no dialog opens, so these calls return without any queued action
    // to answer them.
    test::AnsweringDialogs presenter;
    presenter.answer = true;
    EXPECT_TRUE(confirmDataMutation(nullptr, "t", "m", "c", true));
    presenter.answer = false;
    EXPECT_FALSE(confirmDataMutation(nullptr, "t", "m", "c"));
    // Stops the test here if a question was not recorded, before the entries are read by index.
    ASSERT_EQ(presenter.asked.size(), 2);
    // The first question passed true for destructive.
    EXPECT_TRUE(presenter.asked.at(0).destructive);
    EXPECT_EQ(presenter.asked.at(1).confirmLabel, "c");
}

}  // namespace
}  // namespace wexa
