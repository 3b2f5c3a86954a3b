// The keys a page declares, as a person meets them in the composed
// application at the sizes of a till: Up and Down along the purchase lines,
// a page's keys silent where the keyboard is not in that page, and the
// return's save key.
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "fixtures/answering_dialogs.h"
#include "screens/invoices/counter/counter_sales_page.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/purchases/purchase_invoice_page.h"
#include "screens/invoices/returns/invoice_archive_page.h"
#include "screens/invoices/returns/invoice_picker_dialog.h"
#include "screens/invoices/returns/return_invoice_page.h"
#include "screens/shell/composed_shell.h"
#include "screens/shell/main_shell.h"
#include "screens/tour/layout_audit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using test::press;
using test::waitUntil;
using test::wholeInView;

QString barcodeOfItem(int item) {
    return QStringLiteral("62290000001%1").arg(item, 2, 10, QLatin1Char('0'));
}

class PageKeysTest : public test::TillShellTest {
protected:
    void SetUp() override {
        test::TillShellTest::SetUp();
        _admin = signInAsAdmin();
        for (int i = 0; i < 6; ++i)
            test::stockItem(QStringLiteral("صنف %1").arg(i), barcodeOfItem(i), 100, 90 + i, 40);
    }
    static void scan(const QString& barcode) {
        test::burst(barcode);
        test::runPendingEvents();
    }

    AppUser _admin;
};

INSTANTIATE_TEST_SUITE_P(TillSizes, PageKeysTest,
                         ::testing::Values(QSize(1280, 720), QSize(1366, 768)), test::tillSizeName);

// A six-line purchase: from the first line's quantity, Down reaches each
// next line's quantity, in view, and what is typed there stays on its line;
// Up goes back along another column, the purchase price.
TEST_P(PageKeysTest, UpAndDownMoveAlongAPurchaseColumn) {
    composeShell(GetParam(), _admin);
    InvoiceModulePage* module = openInvoicePage(QStringLiteral("purchases"));
    ASSERT_NE(module, nullptr);
    PurchaseInvoicePage* page = module->purchases();
    for (int i = 0; i < 6; ++i) {
        press(Qt::Key_Escape);
        ASSERT_EQ(QApplication::focusWidget(), page->quickSearchField());
        scan(barcodeOfItem(i));
        ASSERT_TRUE(waitUntil([&] { return page->rowCount() >= i + 1; }));
    }
    ASSERT_EQ(page->logic().validLines().size(), 6);

    press(Qt::Key_Escape);
    ASSERT_TRUE(test::tabTo(page->lineField(0, "qty")));
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(QApplication::focusWidget(), page->lineField(row, "qty"));
        EXPECT_TRUE(waitUntil([&] { return wholeInView(page->lineField(row, "qty")); }));
        press(Qt::Key_A, Qt::ControlModifier);
        test::type(QString::number(row + 2));
        if (row < 5)
            press(Qt::Key_Down);
    }
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(page->logic().lines()[row].qtyText, QString::number(row + 2)) << row;

    ASSERT_TRUE(test::tabTo(page->lineField(5, "price")));
    for (int row = 4; row >= 0; --row) {
        press(Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), page->lineField(row, "price")) << row;
    }
    // Up on the first line stays there.
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), page->lineField(0, "price"));
}

// The counter's Ctrl+Delete empties the cart at once; it does nothing while
// the keyboard is in the side panel, in a dialog over the page, or in
// another tab of the module while the counter is hidden.
TEST_P(PageKeysTest, APageKeyActsOnlyWhereTheKeyboardIsInThatPage) {
    composeShell(GetParam(), _admin);
    InvoiceModulePage* module = openInvoicePage(QStringLiteral("sales"));
    ASSERT_NE(module, nullptr);
    CounterSalesPage* counter = module->counter();
    ASSERT_EQ(QApplication::focusWidget(), counter->quickScanField());
    scan(barcodeOfItem(1));
    ASSERT_EQ(counter->cartRowCount(), 1);

    // In the side panel.
    press(static_cast<Qt::Key>(MainShell::kSidePanelKey));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    ASSERT_FALSE(counter->isAncestorOf(QApplication::focusWidget()));
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(counter->cartRowCount(), 1);

    // In the customer picker over the counter.
    counter->quickScanField()->setFocus(Qt::MouseFocusReason);
    bool inDialog = false;
    test::whenShown<QWidget>([&](QWidget* dialog) {
        ASSERT_TRUE(test::hasTheKeys(dialog));
        inDialog = true;
        press(Qt::Key_Delete, Qt::ControlModifier);
        press(Qt::Key_Escape);
    });
    press(Qt::Key_F4);
    backFromDialog();
    EXPECT_TRUE(inDialog);
    EXPECT_EQ(counter->cartRowCount(), 1);

    // The archive's tab shown, the counter hidden.
    module->tabs()->setCurrentIndex(InvoiceModulePage::kArchiveTab);
    ASSERT_TRUE(waitUntil([&] { return !counter->isVisible(); }));
    module->archive()->searchField()->setFocus(Qt::MouseFocusReason);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(counter->cartRowCount(), 1);

    // Back in the counter, the key acts.
    module->tabs()->setCurrentIndex(0);
    ASSERT_TRUE(waitUntil([&] { return counter->isVisible(); }));
    counter->quickScanField()->setFocus(Qt::MouseFocusReason);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(counter->cartRowCount(), 0);
}

// A sale made at the counter, then returned in part from the return tab: the
// invoice picked by keys, a quantity typed in the lines, and F2 there saves
// the return.
TEST_P(PageKeysTest, F2SavesTheReturn) {
    test::AnsweringDialogs yes;
    composeShell(GetParam(), _admin);
    InvoiceModulePage* module = openInvoicePage(QStringLiteral("sales"));
    ASSERT_NE(module, nullptr);
    CounterSalesPage* counter = module->counter();
    scan(barcodeOfItem(2));
    scan(barcodeOfItem(2));
    ASSERT_TRUE(saveCashSaleByKeys(counter));

    module->tabs()->setCurrentIndex(InvoiceModulePage::kReturnTab);
    ReturnInvoicePage* page = module->returnPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->isVisible(); }));
    page->invoiceField()->setFocus(Qt::TabFocusReason);
    test::whenShown<InvoicePickerDialog>([](InvoicePickerDialog* picker) {
        ASSERT_TRUE(test::hasTheKeys(picker));
        std::ignore = waitUntil(
            [&] { return !picker->state().searching() && picker->state().rows().size() == 1; });
        press(Qt::Key_Return);
    });
    press(Qt::Key_Return);
    backFromDialog();
    ASSERT_TRUE(waitUntil([&] { return !page->state().lines().isEmpty(); }));

    ASSERT_TRUE(test::tabTo(page->linesTable()));
    test::type(QStringLiteral("1"));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->state().lines()[0].qty() == 1.0; }));
    page->linesTable()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_F2);
    ASSERT_TRUE(waitUntil([&] { return test::rowsIn("sales_returns") == 1; }));
    EXPECT_EQ(yes.titles().size(), 1);
    EXPECT_TRUE(page->state().lines().isEmpty());
}

}  // namespace
}  // namespace wexa
