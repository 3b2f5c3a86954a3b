/*
 * Exercises the return of goods from a saved sales invoice, from the settlement arithmetic up to
 * the page and its invoice picker driven by keys. The fixture saves one cash sale of two lines;
 * the tests of the return logic load that sale, type quantities, check and save, then read the
 * outcome from the logic or from the database. Loading runs as begin, fetch and finish, joined by
 * a ticket, and a save takes the result of an earlier check. Tests that open the page or the
 * picker wait with a timeout, because the rows arrive after the window is shown.
 */
#include "fixtures/answering_dialogs.h"
#include "fixtures/busy_writer.h"
#include "fixtures/cent_cases.h"
#include "invoicing/invoice_return_service.h"
#include "invoicing/pharmacy_unit_texts.h"
#include "screens/invoices/returns/archive_texts.h"
#include "screens/invoices/returns/invoice_picker_dialog.h"
#include "screens/invoices/returns/return_invoice_page.h"
#include "screens/invoices/returns/return_logic.h"
#include "screens/invoices/shared/counter_sales_fixture.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"
#include "ui/dialogs.h"
#include "ui/ui_texts.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace wexa::test {
namespace {

namespace text = archive_text;

// The parts need not add up to the value, which lets a case describe an invoice whose cash, bank
// and due are not on record.
Row info(double value, double cash, double bank, double due) {
    return Row{{"remaining_value", value},
               {"remaining_cash", cash},
               {"remaining_bank", bank},
               {"remaining_due", due}};
}

TEST(ReturnSettlement, SplitsLikeWhatRemainsOfTheInvoice) {
    struct Case {
        const char* name;
        double subtotal;
        double available;
        Row info;
        returns::Settlement expected;
    };
    // The half return takes 50 of 100, so 60, 20 and 20 shrink to 30, 10 and 10. With no parts
    // recorded there is nothing to share by, and the whole 40 lands in due. A subtotal of 130 is
    // cut to the available 100 first. A remaining value of 0 settles to nothing even though parts
    // are still recorded.
    const Case cases[] = {
        {"whole return", 100, 100, info(100, 60, 20, 20), {60, 20, 20}},
        {"half return", 50, 100, info(100, 60, 20, 20), {30, 10, 10}},
        {"no parts on record: all due", 40, 100, info(100, 0, 0, 0), {0, 0, 40}},
        {"above the available: only the available", 130, 100, info(100, 60, 20, 20), {60, 20, 20}},
        {"nothing remains", 10, 100, info(0, 60, 20, 20), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const returns::Settlement s = returns::autoSettlement(c.subtotal, c.available, c.info);
        EXPECT_NEAR(s.cash, c.expected.cash, 1e-9);
        EXPECT_NEAR(s.bank, c.expected.bank, 1e-9);
        EXPECT_NEAR(s.due, c.expected.due, 1e-9);
    }
}

// The screen proposes the split the return service makes: a cent short of
// what is left is everything left, two cents short a share of each kind.
TEST(ReturnSettlement, OneCentShortIsEverythingTwoCentsArePart) {
    for (const test::CentCase& c : test::kCentCases) {
        SCOPED_TRACE(c.name);
        // The row records the full value both as cash and as due, so the due of the result tells
        // the two outcomes apart: it must be zero exactly in the cases marked as one cent short,
        // and a share of it must appear in the others.
        const returns::Settlement s =
            returns::autoSettlement(c.smaller, c.larger, info(c.larger, c.larger, 0, c.larger));
        EXPECT_EQ(s.due == 0, c.oneCent) << s.cash << " " << s.due;
    }
}

TEST(ReturnLineEntry, KeepsTheQuantityWithinWhatRemains) {
    // The spaces around the name and the empty unit test the clean-up in fromMap: the name is
    // trimmed and the unit falls back to the piece. The 6 remaining, not the 10 sold, is the
    // ceiling for the quantities typed below.
    returns::ReturnLine line = returns::ReturnLine::fromMap(Row{{"item_id", 4},
                                                                {"name", " بنادول "},
                                                                {"unit_name", ""},
                                                                {"original_qty", 10},
                                                                {"prev_returned", 4},
                                                                {"remaining", 6},
                                                                {"price", 2.5}});
    EXPECT_EQ(line.unitName, shared_text::kPieceUnit);
    EXPECT_EQ(line.name, "بنادول");
    // clamp() tells whether it had to replace the text. 8 is more than the 6 remaining, so the
    // text becomes "6.00"; 1,5 fits and keeps its comma as typed, while qty() reads it as 1.5. An
    // empty text counts as 0 but stays empty.
    struct Case {
        const char* typed;
        bool replaced;
        QString shown;
        double qty;
    };
    // "," is the decimal point here, as on the invoice screens.
    for (const Case& c : {Case{"8", true, "6.00", 6}, Case{"1,5", false, "1,5", 1.5},
                          Case{"0", false, "0", 0}, Case{"", false, "", 0}}) {
        SCOPED_TRACE(c.typed);
        line.qtyText = c.typed;
        EXPECT_EQ(line.clamp(), c.replaced);
        EXPECT_EQ(line.qtyText, c.shown);
        EXPECT_DOUBLE_EQ(line.qty(), c.qty);
    }
}

class ReturnScreen : public CounterSalesFixture {
protected:
    void SetUp() override {
        CounterSalesFixture::SetUp();
        itemId = stockedItem("بنادول", 20, 5);
        otherId = stockedItem("فيتامين", 20, 2.5);
        invoiceId = invoices().saveSalesInvoice(
            cashSale({line(itemId, 4, 5, "بنادول"), line(otherId, 2.5, 2, "فيتامين")}));
    }
    // first() needs a row to exist, so this works only once SetUp has saved the sale.
    Row invoiceRow() {
        return rows("SELECT id, invoice_number FROM sales_invoices WHERE id = ?", {invoiceId})
            .first();
    }
    // Runs the three loading steps in place, without a worker or an event loop. finishLoad returns
    // whether it took the answer for this ticket. A failed ASSERT here leaves this helper, not the
    // test that called it.
    void load(returns::ReturnLogic& state) {
        const auto ticket = state.beginLoad(invoiceRow());
        ASSERT_TRUE(state.finishLoad(ticket, returns::ReturnLogic::fetch(ticket)));
    }
    qint64 itemId = 0;
    qint64 otherId = 0;
    qint64 invoiceId = 0;
};

TEST_F(ReturnScreen, ChecksComeInTheirOrder) {
    AppUser clerk = admin();
    clerk.role = "viewer";
    clerk.permissions = {"sales.view"};
    // This state has no invoice either, yet the notice is about the permission, which proves that
    // the permission is checked before the invoice.
    returns::ReturnLogic denied(clerk, true);
    EXPECT_EQ(denied.checkSave().notice, ui_text::kNoReturnPermission);

    returns::ReturnLogic state(admin(), true);
    EXPECT_EQ(state.checkSave().notice, text::kPickInvoiceFirst);
    load(state);
    EXPECT_EQ(state.checkSave().notice, shared_text::kNoSalesReturnItems);
    // Quantity goes to the second line alone, so the check must hand back that one line and leave
    // out the line without a quantity.
    state.setQuantityText(1, "1");
    const auto check = state.checkSave();
    EXPECT_TRUE(check.notice.isEmpty());
    ASSERT_EQ(check.lines.size(), 1);
    EXPECT_EQ(check.lines[0].value("item_id").toLongLong(), otherId);
}

TEST_F(ReturnScreen, FillAllWritesWhatRemainsWithTwoDecimals) {
    returns::ReturnLogic state(admin(), true);
    load(state);
    ASSERT_EQ(state.lines().size(), 2);
    state.fillAllQuantities();
    // The 2.5 sold is written out as "2.50". The subtotal is 4 × 5 + 2.5 × 2 = 25, and as the sale
    // was paid in cash, the full 25 goes back as cash.
    EXPECT_EQ(state.lines()[1].qtyText, "2.50");
    EXPECT_DOUBLE_EQ(state.subtotal(), 25);
    EXPECT_DOUBLE_EQ(state.settlement().cash, 25);
}

TEST_F(ReturnScreen, ACorrectionIsHandedBackOnceAndACancellationNever) {
    // Both rounds return 1 from the same line of 4, so the second still finds 3 remaining. The sum
    // of 2 at the end also proves that the repeated saves on the emptied page stored nothing.
    for (const bool correction : {true, false}) {
        SCOPED_TRACE(correction ? "correction" : "cancellation");
        returns::ReturnLogic state(admin(), true, invoiceRow(), correction);
        load(state);
        state.setQuantityText(0, "1");
        const auto outcome = state.save(state.checkSave(), "ملاحظة");
        EXPECT_TRUE(outcome.saved) << outcome.notice.toStdString();
        // The text is compared with its argument left empty, so the check does not depend on the
        // value filled in.
        EXPECT_TRUE(outcome.notice.startsWith(text::kSaved.arg(QString())));
        EXPECT_EQ(outcome.correctionDone, correction);
        // After a successful save the state lets go of the invoice and its lines; the repeated
        // save below relies on that.
        EXPECT_FALSE(state.selectedInvoice().has_value());
        EXPECT_TRUE(state.lines().isEmpty());
        // A second save of the emptied page does nothing.
        EXPECT_FALSE(state.save(state.checkSave(), {}).correctionDone);
    }
    EXPECT_DOUBLE_EQ(number("SELECT SUM(quantity) FROM sales_return_items"), 2);
}

// The correction of a sale shows each line in the unit its quantities are
// counted in: a box that is the item's own unit by its name, a medicine's
// box as the pills it holds.
TEST_F(ReturnScreen, TheCorrectionShowsTheUnitEachLineIsCountedIn) {
    const qint64 gauze = stockedItem("شاش", 20, 7);
    // Making the box the item's own purchase unit means its quantity needs no conversion: 2 boxes
    // stay 2.
    database().db().rawUpdate("UPDATE items SET purchase_unit_name = ? WHERE id = ?",
                              {pharmacy_unit_text::kBoxUnit, gauze});
    // 10 pills a strip and 3 strips a box give the factor of 30 set on the line below, so one box
    // must show as 30 pills.
    const qint64 drug = medicine("مسكن", 60, 30, 10, 3, true, true);
    InvoiceLine box = line(gauze, 2, 7, "شاش");
    box.unitName = pharmacy_unit_text::kBoxUnit;
    InvoiceLine pills = line(drug, 1, 30, "مسكن");
    pills.unitCode = "BOX";
    pills.unitName = pharmacy_unit_text::kBoxUnit;
    pills.unitFactor = 30;
    const qint64 sale = invoices().saveSalesInvoice(cashSale({box, pills}));
    const Row row =
        rows("SELECT id, invoice_number FROM sales_invoices WHERE id = ?", {sale}).first();

    ReturnInvoicePage page(admin(), true, row, true);
    page.resize(1100, 700);
    page.show();
    // Nothing is picked here: the page loads the invoice it was constructed with, and its lines
    // appear only after a while.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.state().lines().size() == 2; }, 10000));
    const QAbstractItemModel* shown = page.linesTable()->model();
    struct Case {
        int line;
        QString unit;
        double quantity;
    };
    for (const Case& c :
         {Case{0, pharmacy_unit_text::kBoxUnit, 2}, Case{1, pharmacy_unit_text::kPillUnit, 30}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(shown->index(c.line, 2).data().toString(), c.unit);
        EXPECT_DOUBLE_EQ(page.state().lines()[c.line].originalQty, c.quantity);
    }
}

TEST_F(ReturnScreen, ARefusalKeepsWhatWasEntered) {
    returns::ReturnLogic state(admin(), true);
    load(state);
    state.setQuantityText(0, "2");
    // The check is taken before the other return is stored, so it still asks for 2 when none of
    // the 4 is left. save() must refuse by what is stored now, not by what the check saw.
    const auto check = state.checkSave();
    // Meanwhile another return takes everything left of that line.
    InvoiceReturnService::instance().saveReturnInvoice(Rows{Row{{"item_id", itemId}, {"qty", 4}}},
                                                       {}, invoiceId, true, userId);
    const auto outcome = state.save(check, {});
    EXPECT_FALSE(outcome.saved);
    EXPECT_FALSE(outcome.notice.isEmpty());
    // Unlike a successful save, a refusal leaves the invoice and the typed text in place, so the
    // user can correct the quantity and try again.
    EXPECT_TRUE(state.selectedInvoice().has_value());
    EXPECT_EQ(state.lines()[0].qtyText, "2");
}

TEST_F(ReturnScreen, AReturnBehindAnotherProgramsWriteSaysSoInArabicAndKeepsTheLines) {
    returns::ReturnLogic state(admin(), true);
    load(state);
    state.setQuantityText(0, "2");
    returns::ReturnLogic::SaveOutcome outcome;
    {
        // The block limits how long the other writer holds the database: save() runs inside it,
        // and the outcome is declared outside so that it can be examined after the writer is gone.
        test::WriterHeldElsewhere held;
        outcome = state.save(state.checkSave(), {});
    }
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.notice, support_text::kDatabaseBusy);
    EXPECT_EQ(state.lines()[0].qtyText, "2");
}

TEST_F(ReturnScreen, ThePickerSearchesNumbersAndNamesNewestFirstWithoutReversals) {
    const qint64 customer = addCustomer("مركز 15 الطبي");
    // Writes the rows directly, so a test can choose the invoice number and the reversal date
    // itself.
    const auto add = [&](int number, const QVariant& customerId, const QVariant& reversedAt) {
        return insert("sales_invoices", Row{{"invoice_number", number},
                                            {"customer_id", customerId},
                                            {"reversed_at", reversedAt},
                                            {"company_id", 1},
                                            {"fiscal_year_id", 1}});
    };
    // Searching for 15 finds 150 by its number and 7 by its customer's name; 215 contains 15 too
    // but is reversed, and 16 does not match. 7 was added after 150, so it comes first. The spaces
    // around the search text must be trimmed, or 150 would not match.
    add(150, {}, {});
    add(7, customer, {});
    add(215, {}, "2025-01-01");
    add(16, {}, {});
    QStringList numbers;
    for (const Row& row : returns::searchInvoices(true, " 15 "))
        numbers << row.value("invoice_number").toString();
    EXPECT_EQ(numbers, QStringList({"7", "150"}));
}

// A partial return of a sale by keys alone: Enter on the invoice field opens
// the picker, the number typed finds it, Enter takes it; Tab reaches the
// first quantity, "1,5" is typed, and Enter in the notes saves.
TEST_F(ReturnScreen, APartialReturnByKeysAlone) {
    // Answers the confirmation that saving asks for and records its title, which is compared at
    // the end.
    test::AnsweringDialogs yes;
    const QString number = invoiceRow().value("invoice_number").toString();
    ReturnInvoicePage page(admin(), true);
    page.resize(1100, 700);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    page.invoiceField()->setFocus();
    bool picked = false;
    // This must be queued before Enter is pressed below: the picker is modal and that key press
    // returns only once it has closed, so the typing has to run from the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<InvoicePickerDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        QTest::keyClicks(picker->searchField(), number);
        // Enter takes the highlighted row, so it has to wait until the search has ended and the
        // typed number is the single row left.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !picker->state().searching() && picker->state().rows().size() == 1; },
            10000));
        QTest::keyClick(picker->searchField(), Qt::Key_Return);
        picked = true;
    });
    QTest::keyClick(page.invoiceField(), Qt::Key_Return);
    // An ASSERT that fails inside the lambda ends the lambda alone; this flag tells the test
    // whether the picker steps ran to their end.
    ASSERT_TRUE(picked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.state().lines().size() == 2; }, 10000));
    EXPECT_TRUE(page.invoiceField()->text().startsWith("#" + number + " - "));

    // The offscreen platform does not hand the activation back by itself.
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    ASSERT_EQ(QApplication::focusWidget(), page.invoiceField());
    QTest::keyClick(page.invoiceField(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), page.linesTable());
    // The first digit typed on the table opens a cell editor, which takes the focus; the rest must
    // go to that editor, not to the table.
    QTest::keyClicks(page.linesTable(), "1");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, ",5");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(page.state().lines()[0].qty(), 1.5);
    // 1.5 returned at a price of 5 makes 7.50.
    EXPECT_TRUE(page.summaryText(0).contains("7.50"));
    page.linesTable()->setFocus();
    QTest::keyClick(page.linesTable(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), page.notesField());
    QTest::keyClicks(page.notesField(), "damaged box");
    QTest::keyClick(page.notesField(), Qt::Key_Return);

    EXPECT_EQ(yes.titles(), QStringList({text::kSaveConfirmTitle}));
    EXPECT_TRUE(page.lastNotice().startsWith(text::kSaved.arg(QString())));
    // The join gives one row for each returned line, so a single row proves both that one return
    // was stored and that the untouched second line was left out.
    const Rows saved = rows(
        "SELECT r.notes, i.item_id, i.quantity FROM sales_returns r JOIN "
        "sales_return_items i ON i.sales_return_id = r.id");
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].value("notes").toString(), "damaged box");
    EXPECT_EQ(saved[0].value("item_id").toLongLong(), itemId);
    EXPECT_DOUBLE_EQ(saved[0].value("quantity").toDouble(), 1.5);
    EXPECT_TRUE(page.state().lines().isEmpty());
}

// The picker is right to left: Down, Down and Enter take the third invoice
// listed, and the highlight follows the arrows.
TEST_F(ReturnScreen, ThePickerArrowsMoveTheHighlightAndEnterTakesIt) {
    const qint64 item = stockedItem("شراب", 30, 3);
    // Together with the sale from SetUp these make the three invoices that the wait below expects.
    invoices().saveSalesInvoice(cashSale({line(item, 1, 3, "شراب")}));
    invoices().saveSalesInvoice(cashSale({line(item, 2, 3, "شراب")}));
    InvoicePickerDialog picker(nullptr, true);
    picker.show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !picker.state().searching() && picker.state().rows().size() == 3; }, 10000));
    QTableView* table = picker.table();
    ASSERT_EQ(table->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(0, {}));
    // The keys go to the search field, yet they move the highlight in the table: from row 0, two
    // presses reach row 2.
    QTest::keyClick(picker.searchField(), Qt::Key_Down);
    QTest::keyClick(picker.searchField(), Qt::Key_Down);
    EXPECT_EQ(table->currentIndex().row(), 2);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(2, {}));
    QTest::keyClick(picker.searchField(), Qt::Key_Return);
    ASSERT_TRUE(picker.picked().has_value());
    EXPECT_EQ(picker.picked()->value("id"), picker.state().rows().at(2).value("id"));
}

// Fifty thousand invoices: every keystroke starts a search on a worker and
// only the newest answer fills the list.
TEST_F(ReturnScreen, ThePickerKeepsTheNewestAnswerOverFiftyThousandInvoices) {
    // Inserts 50,001 rows, numbered 1000 to 51000 inclusive, in one statement; saving them one by
    // one through the service would be far slower.
    database().db().rawUpdate(
        "WITH RECURSIVE n(x) AS (SELECT 1000 UNION ALL SELECT x + 1 FROM n WHERE x < 51000) "
        "INSERT INTO sales_invoices (invoice_number, date, total, company_id, fiscal_year_id) "
        "SELECT x, '2025-01-01', x, 1, 1 FROM n");
    InvoicePickerDialog picker(nullptr, true);
    picker.show();
    QTest::keyClicks(picker.searchField(), "4999");
    EXPECT_EQ(picker.searchField()->text(), "4999");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.state().searching(); }, 20000));
    QStringList numbers;
    for (const Row& row : picker.state().rows())
        numbers << row.value("invoice_number").toString();
    // Of the inserted numbers 15 match: 4999, then 14999, 24999, 34999 and 44999, then 49990 to
    // 49999. An answer to an earlier keystroke, such as "4", would bring other rows. Newest first
    // puts 49999 at the top.
    EXPECT_EQ(numbers.size(),
              number("SELECT COUNT(*) FROM sales_invoices WHERE invoice_number LIKE '%4999%'"));
    ASSERT_FALSE(numbers.isEmpty());
    EXPECT_EQ(numbers.first(), "49999");
    for (const QString& n : numbers)
        EXPECT_TRUE(n.contains("4999"));
    EXPECT_EQ(picker.table()->model()->rowCount(), numbers.size());
}

}  // namespace
}  // namespace wexa::test
