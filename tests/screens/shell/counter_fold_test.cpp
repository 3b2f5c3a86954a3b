// What a cashier reads and reaches at the counter without scrolling, in the
// host's window at the sizes of a till with the side panel open: the change
// to hand back beside the cash (and the same change on the receipt), the
// held drafts with their keys, the scan row that keeps its place, the notice
// clear of the totals, and Shift+Tab from the scan field back to the count
// of the last line.
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "fixtures/installed.h"
#include "screens/invoices/counter/cart_line_widget.h"
#include "screens/invoices/counter/counter_sales_page.h"
#include "screens/invoices/counter/draft_tile_button.h"
#include "screens/invoices/counter/drafts_texts.h"
#include "screens/invoices/counter/sales_drafts_logic.h"
#include "screens/invoices/counter/sales_texts.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/receipt/receipt_print_port.h"
#include "screens/invoices/receipt/receipt_renderer.h"
#include "screens/invoices/receipt/receipt_texts.h"
#include "screens/shell/composed_shell.h"
#include "screens/shell/main_shell.h"
#include "screens/tour/layout_audit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace wexa {
namespace {

using test::waitUntil;

QString foldBarcode(int item) {
    return QStringLiteral("62210000002%1").arg(item, 2, 10, QLatin1Char('0'));
}

// Keeps each receipt handed to the printer in place of the print dialog.
class FoldReceipts : public receipt::ReceiptPrintPort {
public:
    void print(const receipt::ReceiptPrintJob& job) override { jobs << job; }
    QList<receipt::ReceiptPrintJob> jobs;
};

class CounterFoldTest : public test::TillShellTest {
protected:
    void SetUp() override {
        test::TillShellTest::SetUp();
        _admin = signInAsAdmin();
        // The first sells at 62.50, the others at whole prices.
        const QList<double> prices{62.5, 10, 12, 14};
        for (int i = 0; i < prices.size(); ++i)
            test::stockItem(QStringLiteral("صنف %1").arg(i), foldBarcode(i), 50, prices[i], 5);
    }

    // The counter opened from the side panel by keys, the panel left open.
    CounterSalesPage* openCounter() {
        composeShell(GetParam(), _admin);
        if (shell == nullptr || shell->sidePanelCollapsed())
            return nullptr;
        const int place = positionOf(QStringLiteral("sales"));
        QPushButton* button = place >= 0 ? shell->sideButtons().value(place) : nullptr;
        if (button == nullptr)
            return nullptr;
        button->setFocus(Qt::TabFocusReason);
        test::press(Qt::Key_Return);
        CounterSalesPage* counter = nullptr;
        std::ignore = waitUntil([&] {
            auto* module = qobject_cast<InvoiceModulePage*>(shell->pageWidget());
            counter = module != nullptr ? module->counter() : nullptr;
            return counter != nullptr && counter->quickScanField()->hasFocus();
        });
        return counter;
    }

    // The label that reads the change to hand back, in view or not.
    static QLabel* changeShown(CounterSalesPage* counter) {
        QLabel* found = nullptr;
        for (QLabel* label : counter->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().contains(sales_text::kChipChange) &&
                (found == nullptr || !found->isVisible()))
                found = label;
        }
        return found;
    }

    static void typeInto(QLineEdit* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        test::press(Qt::Key_A, Qt::ControlModifier);
        test::type(text);
    }

    static qint64 savedSales() { return test::rowsIn("sales_invoices"); }

    AppUser _admin;
};

INSTANTIATE_TEST_SUITE_P(TillSizes, CounterFoldTest,
                         ::testing::Values(QSize(1280, 720), QSize(1366, 768)), test::tillSizeName);

// Cash 100 for a sale of 62.50: 37.50 to hand back, read beside the cash
// with the payment details closed and open, and printed on the receipt.
TEST_P(CounterFoldTest, TheChangeIsReadBesideTheCashAndOnTheReceipt) {
    FoldReceipts printer;
    test::Installed<receipt::ReceiptPrintPort> printing(&printer);
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    test::burst(foldBarcode(0));
    ASSERT_TRUE(waitUntil([&] { return counter->cartRowCount() == 1; }));
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "details open" : "details closed");
        counter->logic().setPaymentDetailsOpen(open);
        ASSERT_TRUE(waitUntil([&] { return counter->cashField()->isVisible(); }));
        typeInto(counter->cashField(), open ? QStringLiteral("100") : QStringLiteral("100.00"));
        QLabel* change = changeShown(counter);
        ASSERT_NE(change, nullptr);
        EXPECT_TRUE(change->text().contains(QStringLiteral("37.50")))
            << change->text().toStdString();
        // Once settled: the details open in a moment and scroll what they
        // bring.
        EXPECT_TRUE(waitUntil(
            [&] { return test::wholeInView(counter->cashField()) && test::wholeInView(change); }));
        EXPECT_TRUE(test::wholeInView(change))
            << test::describe(change, window.get()).toStdString();
    }

    // Saved and printed by keys: F2, then Tab to "save and print" and Space.
    test::saveAndPrintByKeys();
    test::press(Qt::Key_F2);
    backFromDialog();
    ASSERT_TRUE(waitUntil([&] { return savedSales() == 1 && !counter->logic().saving(); }));
    ASSERT_EQ(printer.jobs.size(), 1);
    const receipt::InvoicePrintSnapshot& printed = printer.jobs.first().snapshot;
    EXPECT_DOUBLE_EQ(printed.total, 62.5);
    EXPECT_DOUBLE_EQ(printed.paidCash, 100);
    EXPECT_DOUBLE_EQ(printed.change, 37.5);
    // The receipt's line of the change reads the same 37.50.
    const receipt::RenderedReceipt drawn = receipt::renderReceipt(printed);
    const auto run =
        std::find_if(drawn.texts.begin(), drawn.texts.end(),
                     [](const receipt::TextRun& r) { return r.text == receipt_text::kChange; });
    ASSERT_NE(run, drawn.texts.end());
    const bool amountBeside =
        std::any_of(drawn.texts.begin(), drawn.texts.end(), [&](const receipt::TextRun& r) {
            return r.text == QStringLiteral("37.50") &&
                   std::abs(r.box.center().y() - run->box.center().y()) < run->box.height();
        });
    EXPECT_TRUE(amountBeside);
}

// Shift+Tab from the scan field goes to the quantity of the last line, with
// the payment details closed and open, and what is typed counts that line.
TEST_P(CounterFoldTest, ShiftTabFromTheScanFieldReachesTheLastLinesQuantity) {
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    test::burst(foldBarcode(1));
    test::burst(foldBarcode(2));
    ASSERT_TRUE(waitUntil([&] { return counter->cartRowCount() == 2; }));
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "details open" : "details closed");
        counter->logic().setPaymentDetailsOpen(open);
        test::runPendingEvents();
        counter->quickScanField()->setFocus(Qt::OtherFocusReason);
        test::press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), counter->cartQuantityField(1));
        EXPECT_TRUE(test::wholeInView(counter->cartQuantityField(1)));
        test::press(Qt::Key_A, Qt::ControlModifier);
        test::type(open ? QStringLiteral("4") : QStringLiteral("3"));
        EXPECT_DOUBLE_EQ(counter->logic().cart().at(1).qty, open ? 4 : 3);
        EXPECT_DOUBLE_EQ(counter->logic().cart().at(0).qty, 1);
    }
}

// The held drafts' tiles and their four buttons, with the keys they name,
// stand in the window as the counter opens and after drafts are held.
TEST_P(CounterFoldTest, TheHeldDraftsAndTheirKeysAreWithinTheFold) {
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    test::burst(foldBarcode(1));
    test::press(Qt::Key_F6);
    test::press(Qt::Key_N, Qt::ControlModifier);
    test::burst(foldBarcode(2));
    test::press(Qt::Key_F6);
    ASSERT_TRUE(waitUntil([&] { return counter->logic().drafts().drafts().size() == 2; }));
    test::runPendingEvents();
    QList<QWidget*> needed;
    for (auto* tile : counter->findChildren<sales::DraftTileButton*>()) {
        if (tile->isVisibleTo(counter))
            needed << tile;
    }
    EXPECT_EQ(needed.size(), 2);
    for (const QString& text : {drafts_text::kNewButton, drafts_text::kHoldButton,
                                drafts_text::kRenameButton, drafts_text::kCloseButton}) {
        QPushButton* found = nullptr;
        for (auto* button : counter->findChildren<QPushButton*>()) {
            if (button->text() == text && button->isVisibleTo(counter))
                found = button;
        }
        EXPECT_NE(found, nullptr) << text.toStdString();
        if (found != nullptr)
            needed << found;
    }
    for (QWidget* widget : needed)
        EXPECT_TRUE(test::wholeInView(widget))
            << test::describe(widget, window.get()).toStdString();
    // The cashier still scans and reads the totals meanwhile.
    EXPECT_TRUE(test::wholeInView(counter->quickScanField()));
    EXPECT_TRUE(test::wholeInView(counter->saveButton()));
}

// The scan row stays where it is as the first line comes and as the sale is
// saved; the save's notice leaves the totals readable.
TEST_P(CounterFoldTest, TheScanRowKeepsItsPlaceAndTheNoticeLeavesTheTotals) {
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    test::runPendingEvents();
    const QRect empty = test::rectIn(counter->quickScanField(), window.get());
    test::burst(foldBarcode(1));
    ASSERT_TRUE(waitUntil([&] { return counter->cartRowCount() == 1; }));
    test::runPendingEvents();
    EXPECT_EQ(test::rectIn(counter->quickScanField(), window.get()), empty);
    ASSERT_TRUE(saveCashSaleByKeys(counter));
    ASSERT_TRUE(waitUntil([&] { return counter->cartRowCount() == 0; }));
    test::runPendingEvents();
    EXPECT_EQ(test::rectIn(counter->quickScanField(), window.get()), empty);
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->inherits("wexa::TransientNotice") && w->isVisible())
                return true;
        }
        return false;
    }));
    const QStringList faults = test::noticeFaults(window.get());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(test::wholeInView(counter->quickScanField()));
}

}  // namespace
}  // namespace wexa
