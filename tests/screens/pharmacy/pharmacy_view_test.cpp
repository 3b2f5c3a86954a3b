/*
 * Drives the pharmacy page and its card dialog largely by keys and focus, and checks what reaches
 * the screen and the database. A test prepares its data, opens the page for a signed-in user,
 * picks a tab by position and waits for its load before reading the model. Steps for a modal
 * dialog have to be queued before the key press that opens it, because that press does not return
 * until the dialog closes.
 */
#include "fixtures/answering_dialogs.h"
#include "fixtures/widget_driving.h"
#include "screens/pharmacy/batches_tab.h"
#include "screens/pharmacy/medicine_card_dialog.h"
#include "screens/pharmacy/medicine_cards_tab.h"
#include "screens/pharmacy/pharmacy_fixture.h"
#include "screens/pharmacy/pharmacy_medicines_page.h"
#include "screens/pharmacy/pharmacy_overview_tab.h"
#include "screens/pharmacy/pharmacy_report_tab.h"
#include "screens/pharmacy/pharmacy_texts.h"
#include "support/values.h"
#include "ui/busy_button.h"
#include "ui/dialogs.h"
#include "ui/page_header.h"
#include "ui/ui_texts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace wexa {
namespace {

using namespace pharmacy_text;

class PharmacyViews : public test::PharmacyFixture {
protected:
    // The order matters: the page goes first so that it starts no more work, then the pool
    // finishes what is running, and the base fixture tears down last. A task still running after
    // that could lose the database under it.
    void TearDown() override {
        page.reset();
        QThreadPool::globalInstance()->waitForDone();
        PharmacyFixture::TearDown();
    }
    void open(const AppUser& user) {
        page = std::make_unique<PharmacyMedicinesPage>(user);
        ASSERT_TRUE(test::showActive(*page, {1280, 800}));
    }
    // Selects a tab, checks its type and waits up to five seconds for its load. EXPECT is used
    // because gtest's ASSERT macros need a function returning void.
    template <class Tab>
    Tab* showTab(int index) {
        page->tabBar()->setCurrentIndex(index);
        auto* tab = qobject_cast<Tab*>(page->currentTab());
        EXPECT_NE(tab, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !tab->loading(); }, 5000));
        return tab;
    }
    // Runs the steps on the modal dialog once it is open.
    static void whenModal(std::function<void(QWidget*)> step) {
        // The zero timer fires at the next turn of an event loop, which is the dialog's own once
        // it is open. The step is captured by value since whenModal has returned before it runs.
        QTimer::singleShot(0, [step] {
            QWidget* dialog = nullptr;
            std::ignore = QTest::qWaitFor(
                [&] { return (dialog = QApplication::activeModalWidget()) != nullptr; }, 3000);
            ASSERT_NE(dialog, nullptr);
            // Focus goes by the active window, so the dialog must be active before the step starts
            // pressing keys.
            QApplication::setActiveWindow(dialog);
            std::ignore = QTest::qWaitForWindowActive(dialog);
            step(dialog);
            // A failed step must not leave the modal loop waiting.
            if (testing::Test::HasFatalFailure() && dialog->isVisible())
                dialog->close();
        });
    }

    test::AnsweringDialogs confirmations;
    std::unique_ptr<PharmacyMedicinesPage> page;
};

TEST_F(PharmacyViews, EditsACardsPriceAndSavesByKeysAlone) {
    const qint64 item = card(addItem("أوجمنتين", 10, 0, 30), {{"units_per_strip", 10}});
    open(signIn(userId));
    auto* tab = showTab<MedicineCardsTab>(1);
    ASSERT_EQ(tab->model()->rowCount(), 1);
    EXPECT_EQ(tab->model()->index(0, CardsTableModel::Item).data().toString(), "أوجمنتين");

    tab->table()->setFocus();
    QTest::keyClick(tab->table(), Qt::Key_Down);
    // Set at the very end of the step, so true proves that the dialog opened and no ASSERT inside
    // cut the step short.
    bool edited = false;
    whenModal([&](QWidget* dialog) {
        auto* editor = qobject_cast<MedicineCardDialog*>(dialog);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), kCardTitle.arg(ui_text::kColumnEdit, "أوجمنتين"));
        QLineEdit* price = editor->field("sale_price_box");
        // Walks the fields as a keyboard user would; the limit of 40 ends the loop if the price is
        // never reached.
        for (int step = 0; step < 40 && !price->hasFocus(); ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(price->hasFocus());
        // Selects the old price so that the typed one replaces it.
        QTest::keyClick(price, Qt::Key_A, Qt::ControlModifier);
        test::type("32,5");
        QTest::keyClick(price, Qt::Key_Return);
        edited = true;
    });
    // Blocks until the dialog has closed, so the checks below see the finished save.
    QTest::keyClick(tab->table(), Qt::Key_Return);
    EXPECT_TRUE(edited);
    EXPECT_EQ(confirmations.titles(), QStringList{kConfirmEditTitle});
    EXPECT_DOUBLE_EQ(
        number("SELECT sale_price_box FROM pharmacy_drug_profiles WHERE item_id=?", {item}), 32.5);
    // The new box price goes to the item's own sale price as well as to the card.
    EXPECT_DOUBLE_EQ(number("SELECT sale_price FROM items WHERE id=?", {item}), 32.5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tab->loading(); }, 5000));
}

TEST_F(PharmacyViews, AFailedSaveKeepsTheEditorOpenAndSaysSo) {
    const qint64 item = card(addItem("فولتارين"));
    // The trigger aborts each update of a card, so the save fails inside the database.
    database().db().execute(
        "CREATE TRIGGER refuse_card BEFORE UPDATE ON pharmacy_drug_profiles "
        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    // Built directly and shown without a modal loop, so the test keeps control after Return. The
    // join adds the item's name to the card row.
    MedicineCardDialog editor(
        CardEditorState::fromRow(rows("SELECT p.*, i.name FROM pharmacy_drug_profiles p "
                                      "JOIN items i ON i.id=p.item_id WHERE p.item_id=?",
                                      {item})
                                     .value(0),
                                 false));
    editor.show();
    editor.field("sale_price_box")->setText("9");
    QTest::keyClick(editor.field("sale_price_box"), Qt::Key_Return);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(editor.message()->isVisible());
    // Filling the placeholder with nothing leaves the fixed opening words, so the database's own
    // wording is not compared.
    EXPECT_TRUE(editor.message()->text().startsWith(kCardSaveFailed.arg(QString())));
    EXPECT_EQ(editor.field("sale_price_box")->text(), "9");
}

TEST_F(PharmacyViews, BatchesShowExpiredRowsInRedAndFilterByStatus) {
    const qint64 item = card(addItem("سيبرو"));
    batch(item, 3, day(-2), "OLD");
    batch(item, 3, day(20), "NEW", "");
    batch(item, 3, day(40), "HOLD", "QUARANTINED");
    open(signIn(userId));
    auto* tab = showTab<BatchesTab>(2);
    ASSERT_EQ(tab->model()->rowCount(), 3);
    // Rows come earliest expiry first: OLD, NEW, HOLD. The expired one supplies a background,
    // while NEW returns an invalid value and keeps the table's own colour.
    EXPECT_TRUE(tab->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(tab->model()->index(1, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(tab->model()->index(1, BatchesTableModel::Status).data().toString(), "ACTIVE");

    tab->statusFilter()->setFocus();
    tab->statusFilter()->setCurrentText("ACTIVE");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tab->loading(); }, 5000));
    // OLD stays in although it has expired, and NEW counts through its empty status, so two rows
    // remain.
    EXPECT_EQ(tab->model()->rowCount(), 2);
}

// The screen, its report card and the report itself are headed by the
// installation's own pharmacy, not a fixed one.
TEST_F(PharmacyViews, TheHeaderNamesTheBoundPharmacy) {
    open(signIn(userId));
    auto* header = page->findChild<PageHeader*>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->title(), "صيدلية الاختبار");
    page->tabBar()->setCurrentIndex(4);
    // The constant starts with the default pharmacy name. Cutting off that length leaves the rest
    // of the title, to be joined to the bound name.
    const QString cardTitle = kReportCardTitle.mid(ui_text::kPharmacyName.size());
    QStringList titles;
    for (QLabel* label : page->findChildren<QLabel*>())
        titles << label->text();
    EXPECT_TRUE(titles.contains("صيدلية الاختبار" + cardTitle)) << titles.join("|").toStdString();
    EXPECT_FALSE(titles.join("|").contains(ui_text::kPharmacyName));
}

TEST_F(PharmacyViews, ALoadFailureStopsTheSpinner) {
    // Renamed before the page opens, so the first load already fails. A tab that kept loading
    // would be caught in showTab after five seconds.
    database().db().execute("ALTER TABLE pharmacy_batches RENAME TO pharmacy_batches_gone");
    open(signIn(userId));
    auto* tab = showTab<BatchesTab>(2);
    EXPECT_FALSE(tab->loading());
    EXPECT_EQ(tab->model()->rowCount(), 0);
    auto* overview = showTab<PharmacyOverviewTab>(0);
    EXPECT_FALSE(overview->loading());
}

TEST_F(PharmacyViews, TheReportTabWritesTheReportOnRequest) {
    const qint64 item = card(addItem("منتهي"));
    batch(item, 2, day(-5), "X");
    open(signIn(userId));
    page->tabBar()->setCurrentIndex(4);
    auto* tab = qobject_cast<PharmacyReportTab*>(page->currentTab());
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->reportText(), kReportInitial);
    // Enter goes to the button that has the keys, once the tab is shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab->analyzeButton()->isVisible(); }, 5000));
    tab->analyzeButton()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return tab->analyzeButton()->window()->focusWidget() == tab->analyzeButton(); },
        5000));
    QTest::keyClick(tab->analyzeButton(), Qt::Key_Return);
    // The report may arrive after the key press has returned, so the text is polled until it
    // differs from the initial wording.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab->reportText() != kReportInitial; }, 5000));
    EXPECT_TRUE(tab->reportText().contains(kReportExpiredCount.arg("1")));
    // The report's heading, shown with its Latin word isolated.
    EXPECT_TRUE(tab->reportText().startsWith("صيدلية الاختبار "))
        << tab->reportText().toStdString();
    EXPECT_FALSE(tab->reportText().contains(ui_text::kPharmacyName));
}

}  // namespace
}  // namespace wexa
