/*
 * Drives the invoice module through its widgets, largely by key presses, and checks the outcome in
 * three places: what the widgets show, what the counter's logic holds and what the database
 * stores. A typical test stocks items, opens the module at a width that decides the counter's
 * arrangement, acts, then compares. A handler for a dialog has to be registered with whenShown
 * before the key or click that opens it, since the lines after that key or click already rely on
 * the dialog being finished. Loading and saving can end later, so the tests poll with qWaitFor
 * before they read such results. Closing a dialog can leave the window inactive, and key-driven
 * steps then need refocus first.
 */
#include "db/sql_executor.h"
#include "fixtures/answering_dialogs.h"
#include "fixtures/invariant_fixture.h"
#include "fixtures/widget_driving.h"
#include "screens/invoices/counter/cart_line_widget.h"
#include "screens/invoices/counter/counter_arrangement.h"
#include "screens/invoices/counter/counter_sales_page.h"
#include "screens/invoices/counter/draft_tile_button.h"
#include "screens/invoices/counter/phone_texts.h"
#include "screens/invoices/counter/sales_drafts_logic.h"
#include "screens/invoices/counter/sales_texts.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/returns/archive_texts.h"
#include "screens/invoices/returns/invoice_archive_page.h"
#include "screens/invoices/returns/return_invoice_page.h"
#include "screens/invoices/shared/counter_sales_fixture.h"
#include "support/values.h"
#include "ui/dialogs.h"
#include "ui/wexa_page_viewport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

namespace text = sales_text;

// Holds the module page under test and the key sequences that several tests share. The helpers
// that use ASSERT return void, as gtest requires, and a failed ASSERT leaves only the helper
// itself. Callers that must not go on after such a failure wrap the call in
// ASSERT_NO_FATAL_FAILURE.
class CounterSalesViewTest : public test::CounterSalesFixture {
protected:
    // The module in a shown, active window of that width.
    InvoiceModulePage* open(int width, sales::SalesDialogs* fake = nullptr) {
        // A second call would destroy the earlier page, so pointers taken from it must not be kept
        // across calls. The activation check is an EXPECT because ASSERT cannot be used in a
        // function that returns a value; the page is returned even when the window did not become
        // active.
        page = std::make_unique<InvoiceModulePage>(admin(), fake);
        EXPECT_TRUE(test::showActive(*page, {width, 900}));
        return page.get();
    }
    // Ask again after a correction has been saved: the module then has a different counter, and a
    // pointer fetched earlier no longer names the one on the tab. It needs open to have run, as
    // page is null until then.
    CounterSalesPage* counterPage() { return page->counter(); }
    // The offscreen platform does not give the window back its activation
    // when a dialog closes, as a desktop does.
    void refocus() {
        QApplication::setActiveWindow(page.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
    }
    // The correction of the archive's chosen invoice, started by Space on its
    // button and on the question's "start the correction".
    static void startCorrectionByKeys(InvoiceArchivePage* archive) {
        // Selecting an archive row does not enable the button at once, so this waits up to 5
        // seconds. A Space sent to a disabled button would do nothing and the question would never
        // appear.
        ASSERT_TRUE(QTest::qWaitFor([&] { return archive->correctButton()->isEnabled(); }, 5000));
        // The handler looks the button up by its text among the dialog's children. If none
        // matches, no key is sent, so the callers confirm the result themselves by checking the
        // current tab or the loaded lines. The window is not reactivated here; callers run refocus
        // before they go on with keys.
        test::whenShown<QWidget>([](QWidget* dialog) {
            ASSERT_TRUE(test::hasTheKeys(dialog));
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->text() == archive_text::kStartCorrection)
                    QTest::keyClick(b, Qt::Key_Space);
        });
        archive->correctButton()->setFocus();
        QTest::keyClick(archive->correctButton(), Qt::Key_Space);
    }
    // F4 opens the customer picker; typing filters it and Enter picks.
    void pickCustomerByKeys(const QString& name) {
        // The name is captured by value, so the handler does not depend on the caller's argument.
        // The keys go to whatever has the focus, hence the check that the dialog really has it:
        // otherwise the name would be typed into the page behind.
        test::whenShown<QWidget>([name](QWidget* dialog) {
            ASSERT_TRUE(test::hasTheKeys(dialog));
            test::type(name);
            test::press(Qt::Key_Return);
        });
        // The test goes on with keys on the page after this, so the window gets its activation
        // back before the helper returns.
        test::press(Qt::Key_F4);
        refocus();
    }
    // The sale of one 12.50 line settled by keys: F8 fills the cash and keeps
    // the keys in the scan field; F2, then Enter in the save choice, saves and
    // empties the cart.
    void fillCashAndSaveByKeys(CounterSalesPage* counter) {
        // Expects a cart whose total is exactly 12.50, such as one piece at 12.5. F8 comes before
        // F2 so that the sale is saved with its cash filled in; the callers then look for 12.5 in
        // the cash column.
        test::press(Qt::Key_F8);
        EXPECT_EQ(counter->cashField()->text(), "12.50");
        EXPECT_EQ(QApplication::focusWidget(), counter->quickScanField());
        test::whenShown<QWidget>([](QWidget* dialog) {
            ASSERT_TRUE(test::hasTheKeys(dialog));
            test::press(Qt::Key_Return);
        });
        test::press(Qt::Key_F2);
        // Saving may still be running when F2 returns. The cart is checked only after saving()
        // turns false, for up to 10 seconds, and both the logic's cart and the displayed rows must
        // be empty, so that a view left behind by its logic is noticed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !counter->logic().saving(); }, 10000));
        EXPECT_TRUE(counter->logic().cart().isEmpty());
        EXPECT_EQ(counter->cartRowCount(), 0);
    }

    // Being a member of the derived class, it is destroyed before the base fixture's own members.
    // A test may also reset it early to check what happens on closing.
    std::unique_ptr<InvoiceModulePage> page;
};

// Relies on the scan field having the focus from the start: the barcode is typed without naming a
// widget. Enter turns it into one cart line, the customer is picked before saving, and the stored
// invoice must then carry that customer's id and 12.5 in cash.
TEST_F(CounterSalesViewTest, SellsFromAnEmptyCounterWithKeysAlone) {
    stockedItem("بنادول", 20, 12.5, "6221000");
    const qint64 customer = addCustomer("منى");
    open(1280);
    CounterSalesPage* counter = counterPage();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), counter->quickScanField());

    test::type("6221000");
    test::press(Qt::Key_Return);
    ASSERT_EQ(counter->logic().cart().size(), 1);
    EXPECT_EQ(counter->cartRowCount(), 1);

    pickCustomerByKeys(QStringLiteral("منى"));
    ASSERT_TRUE(counter->logic().selectedCustomer().has_value());
    EXPECT_EQ(counter->customerText(), "منى");

    ASSERT_NO_FATAL_FAILURE(fillCashAndSaveByKeys(counter));
    const Row saved = rows("SELECT customer_id, cash, total FROM sales_invoices").value(0);
    EXPECT_EQ(toInt(saved.value("customer_id")), customer);
    EXPECT_DOUBLE_EQ(toDouble(saved.value("cash")), 12.5);
    EXPECT_TRUE(counter->lastNotice().startsWith(text::kSavedPrefix));
    test::expectInvariantsHold();
}

// Covers keys that belong to the page although a child field has the focus. Escape has to bring
// the focus back to the scan field, because the barcode typed next goes to the focused widget.
TEST_F(CounterSalesViewTest, PageKeysWorkUnderAnArabicLayoutAndBeforeTheField) {
    stockedItem("شراب", 5, 4, "777");
    open(1280);
    CounterSalesPage* counter = counterPage();
    // Ctrl and the F key of an Arabic layout focus the item search.
    test::press(static_cast<Qt::Key>(0x0628), Qt::ControlModifier, QString(QChar(0x0628)));
    EXPECT_EQ(QApplication::focusWidget(), counter->itemFilterField());
    test::press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), counter->quickScanField());

    test::type("777");
    test::press(Qt::Key_Return);
    ASSERT_EQ(counter->logic().cart().size(), 1);
    // Ctrl+Delete inside the notes clears the invoice, not the notes' text.
    counter->logic().setPaymentDetailsOpen(true);
    // The payment details are opened first because a hidden widget does not receive the focus
    // until it is shown. The notes must hold text before Ctrl+Delete, otherwise finding them empty
    // afterwards would prove nothing.
    counter->notesField()->setFocus();
    test::type(QStringLiteral("ملاحظة"));
    EXPECT_FALSE(counter->notesField()->toPlainText().isEmpty());
    test::press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(counter->logic().cart().isEmpty());
    EXPECT_TRUE(counter->notesField()->toPlainText().isEmpty());
}

// Typing changes the quantity in the logic at once but must not rewrite the text or rebuild the
// row, or the half typed value and the cursor would be lost. The count of created rows is compared
// before and after to show that no row widget was made anew.
TEST_F(CounterSalesViewTest, QuantityFieldKeepsWhatIsTypedUntilLeft) {
    const qint64 item = stockedItem("شاش", 100, 2);
    open(1280);
    CounterSalesPage* counter = counterPage();
    for (int i = 0; i < 60; ++i)
        counter->logic().addItem(itemRow(stockedItem(QString("صنف %1").arg(i), 5, 1)));
    counter->logic().addItem(itemRow(item));
    ASSERT_EQ(counter->cartRowCount(), 61);
    const int made = counter->cartRowsCreated();
    QLineEdit* field = counter->cartQuantityField(60);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "1.00");
    field->setFocus();
    field->selectAll();
    test::type("12.5");
    EXPECT_EQ(field->text(), "12.5");
    EXPECT_DOUBLE_EQ(counter->logic().cart()[60].qty, 12.5);
    EXPECT_EQ(counter->cartRowsCreated(), made);
    EXPECT_TRUE(counter->summaryText(1).contains("85.00"));  // 60 + 12.5 × 2

    field->selectAll();
    test::press(Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "");
    // An emptied field counts as a quantity of 1 in the logic while the field itself stays blank.
    // Only leaving it, here with Tab, writes the formatted "1.00" back.
    EXPECT_DOUBLE_EQ(counter->logic().cart()[60].qty, 1);
    test::press(Qt::Key_Tab);
    EXPECT_EQ(field->text(), "1.00");
    EXPECT_EQ(counter->cartRowsCreated(), made);

    // The page closes while a quantity is being typed: the field's edit ends
    // against a counter that still exists (the sanitizer build saw it freed).
    field->setFocus();
    test::type("3");
    page.reset();
}

// Resizes one open page back and forth over the breakpoints with three kinds of input in progress:
// the item filter, the payment fields and a cart quantity. The single line scanned at the start
// stays in the cart throughout, so the later checks of one row and of index 0 depend on it.
TEST_F(CounterSalesViewTest, CrossingTheBreakpointsKeepsTheFocusedFieldAndTheCart) {
    stockedItem("مرهم", 5, 4, "888");
    open(1280);
    CounterSalesPage* counter = counterPage();
    test::type("888");
    test::press(Qt::Key_Return);
    counter->itemFilterField()->setFocus();
    test::type("مر");
    page->resize(1000, 900);
    // The resize and the layout work it causes are delivered as events, so they are processed
    // before the arrangement and the focus are read.
    QApplication::processEvents();
    EXPECT_EQ(counter->arrangement(), sales::Arrangement::Stacked);
    EXPECT_EQ(QApplication::focusWidget(), counter->itemFilterField());
    // The phone finds its items through the scan field and the picker: the
    // focus goes there, and the filter keeps its text for the way back.
    page->resize(700, 900);
    QApplication::processEvents();
    EXPECT_EQ(counter->arrangement(), sales::Arrangement::Phone);
    EXPECT_EQ(QApplication::focusWidget(), counter->quickScanField());
    page->resize(1300, 900);
    QApplication::processEvents();
    EXPECT_EQ(counter->itemFilterField()->text(), "مر");

    // A field of every arrangement keeps its focus and half typed text.
    struct Step {
        int width;
        sales::Arrangement kind;
    };
    for (QWidget* field : {static_cast<QWidget*>(counter->notesField()),
                           static_cast<QWidget*>(counter->cashField())}) {
        counter->logic().setPaymentDetailsOpen(true);
        field->setFocus();
        test::type("5");
        // The widths go from stacked to phone, then to three columns and straight back to phone,
        // so the jump that skips the stacked arrangement is covered too. Each step must leave the
        // same widget focused and visible.
        for (const Step step :
             {Step{1000, sales::Arrangement::Stacked}, Step{600, sales::Arrangement::Phone},
              Step{1300, sales::Arrangement::ThreeColumns}, Step{700, sales::Arrangement::Phone}}) {
            SCOPED_TRACE(step.width);
            page->resize(step.width, 900);
            QApplication::processEvents();
            EXPECT_EQ(counter->arrangement(), step.kind);
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(counter->cartRowCount(), 1);
            EXPECT_TRUE(field->isVisible());
        }
        page->resize(1300, 900);
        QApplication::processEvents();
    }
    EXPECT_EQ(counter->notesField()->toPlainText(), "5");
    EXPECT_EQ(counter->logic().notes(), "5");
    // The 5 was typed behind the "0.00" already in the field, since setting the focus from code
    // does not select the text. The odd looking "0.005" shows that the raw text survived the
    // resizes without being reformatted.
    EXPECT_EQ(counter->cashField()->text(), "0.005");

    // A quantity half typed keeps its field, focus and text as the line
    // becomes a card on the phone and a row again, always within the page.
    QLineEdit* quantity = counter->cartQuantityField(0);
    const int made = counter->cartRowsCreated();
    quantity->setFocus();
    quantity->selectAll();
    test::type("2.");
    for (const int width : {700, 1000, 600}) {
        SCOPED_TRACE(width);
        page->resize(width, 900);
        QApplication::processEvents();
        // Comparing the pointer proves that the very same field moved between row and card: a
        // rebuilt field with equal text would fail here. The card form is expected below 760, so
        // 700 and 600 give a card and 1000 gives a row.
        EXPECT_EQ(counter->cartQuantityField(0), quantity);
        EXPECT_EQ(counter->cartLine(0)->isCard(), width < 760);
        EXPECT_EQ(QApplication::focusWidget(), quantity);
        EXPECT_EQ(quantity->text(), "2.");
        // The cart fits its columns once the resize has been laid out.
        const auto shown = [&] {
            // Maps the field into the counter's coordinates. It is a lambda so that every poll,
            // and the failure message, measures the current position and not the one from before
            // the layout settled.
            return QRect(quantity->mapTo(counter, QPoint(0, 0)), quantity->size());
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return counter->rect().contains(shown()); }, 1000))
            << shown().x() << "," << shown().width();
    }
    EXPECT_EQ(counter->cartRowsCreated(), made);
    // The unfinished "2." is already read as 2 by the logic, although the field still shows the
    // dot.
    EXPECT_DOUBLE_EQ(counter->logic().cart()[0].qty, 2);
}

// Runs the same sale as on the wide page, with the same helpers, at a width of 600. The items
// table is hidden here, so the barcode is the way to the item, and the line appears as a card with
// the total in the phone's own label.
TEST_F(CounterSalesViewTest, SellsOnThePhoneArrangementWithKeysAlone) {
    stockedItem("بنادول", 20, 12.5, "6221000");
    const qint64 customer = addCustomer("منى");
    open(600);
    CounterSalesPage* counter = counterPage();
    ASSERT_EQ(counter->arrangement(), sales::Arrangement::Phone);
    EXPECT_EQ(QApplication::focusWidget(), counter->quickScanField());
    EXPECT_FALSE(counter->itemsTable()->isVisible());
    EXPECT_TRUE(counter->emptyCartLabel()->isVisible());
    EXPECT_EQ(counter->emptyCartLabel()->text(), phone_text::kEmptyCart);
    // The count includes the invoice being entered, so an empty counter already shows 1.
    EXPECT_EQ(counter->pendingButton()->text(), phone_text::kPending.arg("1"));

    test::type("6221000");
    test::press(Qt::Key_Return);
    QApplication::processEvents();  // a widget new in a shown layout is shown next
    ASSERT_EQ(counter->logic().cart().size(), 1);
    ASSERT_NE(counter->cartLine(0), nullptr);
    EXPECT_TRUE(counter->cartLine(0)->isCard());
    EXPECT_TRUE(counter->cartLine(0)->isVisible());
    EXPECT_FALSE(counter->emptyCartLabel()->isVisible());
    EXPECT_EQ(counter->phoneTotal()->text(), "12.50");

    pickCustomerByKeys(QStringLiteral("منى"));
    ASSERT_TRUE(counter->logic().selectedCustomer().has_value());

    ASSERT_NO_FATAL_FAILURE(fillCashAndSaveByKeys(counter));
    EXPECT_EQ(counter->phoneSaveButton()->text(), phone_text::kSave);
    const Row saved = rows("SELECT customer_id, cash, total FROM sales_invoices").value(0);
    EXPECT_EQ(toInt(saved.value("customer_id")), customer);
    EXPECT_DOUBLE_EQ(toDouble(saved.value("cash")), 12.5);
    test::expectInvariantsHold();
}

TEST_F(CounterSalesViewTest, DraftsSheetOpensFromThePhoneHeaderAndSwitches) {
    const qint64 item = stockedItem("شاش", 20, 2);
    open(600);
    page->resize(600, 400);
    QApplication::processEvents();
    CounterSalesPage* counter = counterPage();
    counter->logic().addItem(itemRow(item));
    // Holding the current invoice and starting another leaves two drafts, the held one first and
    // the new, empty one current. That is why the button shows 2 and the tiles later report false,
    // then true.
    counter->logic().drafts().holdCurrent();
    counter->logic().drafts().newPending();
    EXPECT_EQ(counter->pendingButton()->text(), phone_text::kPending.arg("2"));
    const QString first = counter->logic().drafts().drafts()[0].id;

    int height = 0;
    QList<bool> current;
    // Fills height and current by reference while the sheet is open; they are read right after the
    // click below returns. Clicking the first tile switches drafts. Without tiles the sheet is
    // closed instead, so the test fails on its checks and does not hang in an open sheet.
    test::whenShown<QWidget>([&](QWidget* sheet) {
        height = sheet->height();
        const auto tiles = sheet->findChildren<sales::DraftTileButton*>();
        for (auto* tile : tiles)
            current << tile->isCurrent();
        if (!tiles.isEmpty())
            QTest::mouseClick(tiles[0], Qt::LeftButton);
        else
            sheet->close();
    });
    QTest::mouseClick(counter->pendingButton(), Qt::LeftButton);
    EXPECT_EQ(height, 300);  // 0.62 of a window 400 high is below the floor
    EXPECT_EQ(current, (QList<bool>{false, true}));
    // Both checks are needed: the id shows that the logic switched to the held draft, and the
    // single row shows that the cart on the page followed it, as the draft left behind was empty.
    EXPECT_EQ(counter->logic().drafts().currentId(), first);
    EXPECT_EQ(counter->cartRowCount(), 1);
}

// On a phone the shell's frame has no minimum height and no scroll bar: the
// sales page must fit it, the counter scrolling inside itself, or the page
// header and the tabs could be scrolled out of sight.
TEST_F(CounterSalesViewTest, SalesPageFitsAFrameWithoutMinimumHeight) {
    stockedItem("مرهم", 5, 4, "888");
    // This test builds its own module inside the frame and leaves the fixture's page null, so
    // counterPage and refocus must not be called here.
    auto* module = new InvoiceModulePage(admin());
    WexaPageViewport frame(module, 0);
    frame.resize(1000, 400);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::processEvents();
    // The frame is shown wide first and narrowed afterwards, so the phone arrangement is reached
    // in a live window and any minimum height left over from the wide layout would show up.
    frame.resize(600, 400);
    QApplication::processEvents();
    ASSERT_EQ(module->counter()->arrangement(), sales::Arrangement::Phone);
    EXPECT_EQ(module->height(), frame.viewport()->height());
    // A maximum of 0 means the frame has nothing to scroll. Together with the equal heights it
    // shows that the module neither overflows the frame nor falls short of it.
    EXPECT_EQ(frame.verticalScrollBar()->maximum(), 0);
}

// A correction from the archive by keys: the correction is confirmed, one
// piece is returned and the return saved; the module then shows a fresh new
// invoice with the corrected sale's customer on it.
TEST_F(CounterSalesViewTest, ACorrectedSaleIsEnteredAnewForItsCustomer) {
    // Lives on the stack for the whole test, so its answers are in place for whatever is asked up
    // to the end.
    test::AnsweringDialogs yes;
    const qint64 item = stockedItem("بنادول", 20, 5);
    const qint64 customer = addCustomer("منى");
    SalesInvoiceRequest sale = cashSale({line(item, 3, 5, "بنادول")});
    sale.customerId = customer;
    invoices().saveSalesInvoice(sale);
    open(1280);
    CounterSalesPage* before = counterPage();
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(before->customerText().isEmpty());

    page->tabs()->setCurrentIndex(InvoiceModulePage::kArchiveTab);
    InvoiceArchivePage* archive = page->archive();
    // The archive loads its rows in the background. Waiting for both the end of loading and
    // exactly one row keeps selectRow from acting on a list that is still empty.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !archive->state().loading() && archive->state().rows().size() == 1; }, 10000));
    archive->selectRow(0);
    ASSERT_NO_FATAL_FAILURE(startCorrectionByKeys(archive));
    ASSERT_EQ(page->tabs()->currentIndex(), InvoiceModulePage::kReturnTab);

    refocus();
    ReturnInvoicePage* returns = page->returnPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return returns->state().lines().size() == 1; }, 10000));
    returns->linesTable()->setFocus();
    // Typing a digit on the table opens a cell editor, which takes the focus; this is how the test
    // gets hold of it. Enter commits the 1 before the focus returns to the table.
    QTest::keyClicks(returns->linesTable(), "1");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    returns->linesTable()->setFocus();
    // Tab must leave the table for the notes and not move to another cell, since Enter in the
    // notes is what saves the return.
    QTest::keyClick(returns->linesTable(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), returns->notesField());
    QTest::keyClick(returns->notesField(), Qt::Key_Return);
    // Filling the placeholder with an empty string leaves only the fixed wording, so the check
    // does not need to know what the page put in its place.
    EXPECT_TRUE(returns->lastNotice().startsWith(archive_text::kSaved.arg(QString())));

    EXPECT_EQ(page->tabs()->currentIndex(), 0);
    CounterSalesPage* after = counterPage();
    // The old counter is replaced, not cleared. From here on before is only compared as an address
    // and must not be used to reach the page.
    ASSERT_NE(after, before);
    EXPECT_EQ(page->tabs()->widget(0), after);
    // The customer arrives on the new invoice some time after the tab has changed, so it is
    // awaited before its id and name are read.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return after->logic().selectedCustomer().has_value(); }, 10000));
    EXPECT_EQ(after->logic().selectedCustomer()->value("id").toLongLong(), customer);
    EXPECT_EQ(after->customerText(), "منى");
    EXPECT_DOUBLE_EQ(number("SELECT SUM(quantity) FROM sales_return_items"), 1);
}

// Once a correction has ended, the return tab is a plain one: a later return
// stays on its tab and leaves the new invoice and its held drafts alone.
TEST_F(CounterSalesViewTest, AReturnAfterACorrectionLeavesTheNewInvoiceAlone) {
    test::AnsweringDialogs yes;
    const qint64 item = stockedItem("بنادول", 20, 5);
    const qint64 customer = addCustomer("منى");
    SalesInvoiceRequest sale = cashSale({line(item, 3, 5, "بنادول")});
    sale.customerId = customer;
    invoices().saveSalesInvoice(sale);
    const qint64 plainSale = invoices().saveSalesInvoice(cashSale({line(item, 2, 5, "بنادول")}));
    open(1280);

    page->tabs()->setCurrentIndex(InvoiceModulePage::kArchiveTab);
    InvoiceArchivePage* archive = page->archive();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !archive->state().loading() && archive->state().rows().size() == 2; }, 10000));
    // The row is found by the customer's name, so the test does not depend on the order in which
    // the archive lists the two sales.
    for (int i = 0; i < 2; ++i)
        if (archive->state().rows()[i].value("entity_name").toString() == "منى")
            archive->selectRow(i);
    ASSERT_NO_FATAL_FAILURE(startCorrectionByKeys(archive));
    refocus();
    ReturnInvoicePage* correction = page->returnPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return correction->state().lines().size() == 1; }, 10000));
    // The quantities are set through the page's methods here, as the path by keys has its own
    // test. The lines must be loaded first, because index 0 does not exist before that.
    correction->setQuantity(0, "1");
    correction->saveReturn();
    ASSERT_EQ(page->tabs()->currentIndex(), 0);
    EXPECT_FALSE(page->returnPage()->state().correctionMode());

    // The new invoice gets a line and is held as a draft while staying current. A second
    // replacement of the counter would therefore show up as another pointer, an empty cart or a
    // draft without its line.
    CounterSalesPage* after = counterPage();
    after->logic().addItem(itemRow(item));
    after->logic().drafts().holdCurrent();
    page->tabs()->setCurrentIndex(InvoiceModulePage::kReturnTab);
    ReturnInvoicePage* plain = page->returnPage();
    plain->loadInvoice(Row{{"id", plainSale}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return plain->state().lines().size() == 1; }, 10000));
    plain->setQuantity(0, "1");
    plain->saveReturn();
    EXPECT_TRUE(plain->lastNotice().startsWith(archive_text::kSaved.arg(QString())));
    EXPECT_EQ(page->tabs()->currentIndex(), InvoiceModulePage::kReturnTab);
    EXPECT_EQ(counterPage(), after);
    EXPECT_EQ(after->logic().cart().size(), 1);
    EXPECT_EQ(after->logic().drafts().drafts().first().lineCount(), 1);
    // One piece from the correction and one from the plain return add up to 2, which shows that
    // both returns were stored.
    EXPECT_DOUBLE_EQ(number("SELECT SUM(quantity) FROM sales_return_items"), 2);
}

// A user with only "sales.view" still gets all three tabs, but the first two hold a label with the
// reason and counter() is null. Code that asks the module for its counter has to allow for that.
TEST_F(CounterSalesViewTest, TabZeroNeedsTheCreatePermission) {
    AppUser clerk = admin();
    clerk.role = "cashier";
    clerk.permissions = {"sales.view"};
    InvoiceModulePage module(clerk);
    ASSERT_EQ(module.tabs()->count(), 3);
    EXPECT_EQ(module.tabs()->tabText(0), text::kTabNew);
    EXPECT_EQ(module.tabs()->tabText(1), text::kTabReturn);
    EXPECT_EQ(module.tabs()->tabText(2), text::kTabArchive);
    EXPECT_EQ(module.counter(), nullptr);
    QStringList shown;
    for (QLabel* label : module.tabs()->widget(0)->findChildren<QLabel*>())
        shown << label->text();
    EXPECT_TRUE(shown.contains(text::kNoCreatePermission));
    // The labels are added to those of the first tab, so the list holds the texts of both when the
    // return message is looked up.
    for (QLabel* label : module.tabs()->widget(1)->findChildren<QLabel*>())
        shown << label->text();
    EXPECT_TRUE(shown.contains(text::kNoReturnPermission));
}

}  // namespace
}  // namespace wexa
