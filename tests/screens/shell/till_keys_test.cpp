// The till as a cashier works it: the application composed as the host
// composes it, in the host's window at the sizes of a till, driven by keys
// sent to whatever has the focus and by the bursts of a barcode reader.
#include "app_composition.h"
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "screens/accounting/account_tree_picker.h"
#include "screens/accounting/accounting_center_page.h"
#include "screens/accounting/accounts_ledger_balances_view.h"
#include "screens/accounting/accounts_ledger_page.h"
#include "screens/frame/frame_test_support.h"
#include "screens/frame/wexa_app.h"
#include "screens/invoices/counter/cart_line_widget.h"
#include "screens/invoices/counter/counter_sales_page.h"
#include "screens/invoices/counter/draft_tile_button.h"
#include "screens/invoices/counter/sales_texts.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/purchases/purchase_invoice_page.h"
#include "screens/invoices/purchases/purchase_texts.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "screens/shell/composed_shell.h"
#include "screens/shell/main_shell.h"
#include "screens/tour/app_tour.h"
#include "screens/tour/layout_audit.h"
#include "support/values.h"
#include "ui/elided_label.h"
#include "ui/ui_texts.h"
#include "ui/wexa_summary_strip.h"

#include <QtTest/qtestspontaneevent.h>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace wexa {
namespace {

using test::barcodeOf;
using test::waitUntil;

class TillKeysTest : public test::TillShellTest {
protected:
    void SetUp() override {
        test::TillShellTest::SetUp();
        _admin = signInAsAdmin();
        stockItems();
    }

    // Eight items in stock with a barcode each; the first sells by box,
    // strip and pill.
    void stockItems() {
        const auto db = AppDatabase::instance().db();
        for (int i = 0; i < 8; ++i) {
            const qint64 id =
                test::stockItem(QStringLiteral("صنف %1").arg(i), barcodeOf(i), 100, 120 - i, 50);
            if (i == 0) {
                db.rawInsert(QStringLiteral("INSERT OR IGNORE INTO pharmacy_drug_profiles "
                                            "(item_id, is_medicine, units_per_strip, "
                                            "strips_per_box, allow_strip_sale, allow_base_sale) "
                                            "VALUES (?, 1, 10, 3, 1, 1)"),
                             {id});
            }
        }
    }

    // The host's window at that size, the administrator signed in to the shell.
    void compose(QSize size) { composeShell(size, _admin); }

    QPushButton* sideButton(const QString& pageId) const {
        return shell->sideButtons().value(positionOf(pageId));
    }

    CounterSalesPage* openCounter() {
        auto* module = openWithSideButton<InvoiceModulePage>(QStringLiteral("sales"));
        return module != nullptr ? module->counter() : nullptr;
    }

    // A key typed where the focus is, as the keyboard sends it.
    static void key(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), code, modifiers);
    }
    static void type(const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(static_cast<QWidget*>(nullptr), c.toLatin1());
    }
    // The reader's burst: thirteen digits and Enter, well within 40 ms.
    static void scan(const QString& barcode) {
        type(barcode);
        key(Qt::Key_Return);
    }

    static void escapeNextDialog() {
        test::whenShown<QWidget>([](QWidget* dialog) {
            QWidget* at = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
            QTest::keyClick(at, Qt::Key_Escape);
        });
    }
    static void returnOnNextDialog() {
        test::whenShown<QWidget>([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    }

    static qint64 savedSales() { return test::rowsIn("sales_invoices"); }

private:
    AppUser _admin;
};

INSTANTIATE_TEST_SUITE_P(TillSizes, TillKeysTest,
                         ::testing::Values(QSize(1280, 720), QSize(1366, 768)), test::tillSizeName);

TEST_P(TillKeysTest, PagesOpenedFromTheSidePanelTakeTheKeysAndAScanAtOnce) {
    compose(GetParam());
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), counter->quickScanField());
    scan(barcodeOf(1));
    EXPECT_EQ(counter->cartRowCount(), 1);
    EXPECT_TRUE(counter->quickScanField()->text().isEmpty());

    InvoiceModulePage* purchases =
        openWithSideButton<InvoiceModulePage>(QStringLiteral("purchases"));
    ASSERT_NE(purchases, nullptr);
    ASSERT_NE(purchases->purchases(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), purchases->purchases()->quickSearchField());
}

TEST_P(TillKeysTest, EscapeReachesTheCounterAndTheNextScanLandsInTheCart) {
    compose(GetParam());
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    // F3, a few letters of a name, Esc: the scan goes to the cart, not the filter.
    key(Qt::Key_F3);
    ASSERT_EQ(QApplication::focusWidget(), counter->itemFilterField());
    type(QStringLiteral("Vit"));
    key(Qt::Key_Escape);
    scan(barcodeOf(2));
    EXPECT_EQ(counter->itemFilterField()->text(), QStringLiteral("Vit"));
    EXPECT_EQ(counter->cartRowCount(), 1);

    // Cash typed, Esc: the cash keeps its amount.
    counter->logic().setPaymentDetailsOpen(true);
    ASSERT_TRUE(waitUntil([&] { return counter->cashField()->isVisible(); }));
    counter->cashField()->setFocus(Qt::MouseFocusReason);
    counter->cashField()->selectAll();
    type(QStringLiteral("5"));
    key(Qt::Key_Escape);
    scan(barcodeOf(3));
    EXPECT_EQ(counter->cashField()->text(), QStringLiteral("5"));
    EXPECT_EQ(counter->cartRowCount(), 2);
}

TEST_P(TillKeysTest, F2AndEnterSaveTheSaleAndTheNextScanStartsAnother) {
    compose(GetParam());
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    scan(barcodeOf(1));
    scan(barcodeOf(2));
    ASSERT_EQ(counter->cartRowCount(), 2);
    key(Qt::Key_F8);
    const qint64 before = savedSales();
    returnOnNextDialog();
    key(Qt::Key_F2);
    backFromDialog();
    ASSERT_TRUE(waitUntil([&] { return savedSales() == before + 1; }));
    ASSERT_TRUE(waitUntil([&] { return !counter->logic().saving(); }));
    EXPECT_EQ(counter->cartRowCount(), 0);
    scan(barcodeOf(4));
    EXPECT_EQ(counter->cartRowCount(), 1);
}

// A sale of ten articles by the reader and the keys alone, the side panel
// open: each scanned line, the scan field, the totals, the cash field and the
// save button stay in view without scrolling, F8 pays in cash, F2 and Enter
// save, and the invoice, the stock and the books hold what the screen showed.
TEST_P(TillKeysTest, TenArticlesScannedPaidInCashAndSavedByKeysAlone) {
    compose(GetParam());
    ASSERT_FALSE(shell->sidePanelCollapsed());
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), counter->quickScanField());
    // The items stand below the invoice on this page: F3 brings their filter
    // into view, Esc the scan field back.
    key(Qt::Key_F3);
    ASSERT_EQ(QApplication::focusWidget(), counter->itemFilterField());
    EXPECT_EQ(test::outOfView(window.get(), {counter->itemFilterField()}), QStringList());
    key(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), counter->quickScanField());
    const auto lineOf = [&](int item) {
        const auto& cart = counter->logic().cart();
        for (int i = 0; i < cart.size(); ++i) {
            if (cart[i].name == QStringLiteral("صنف %1").arg(item))
                return i;
        }
        return -1;
    };
    // Seven items, two of them again, and the one sold by the box.
    for (const int item : {1, 2, 3, 4, 5, 6, 7, 1, 2, 0}) {
        SCOPED_TRACE(item);
        scan(barcodeOf(item));
        const int line = lineOf(item);
        ASSERT_GE(line, 0);
        // The cashier sees the line the scan went to as the page has
        // brought it into view, and scans on.
        test::runPendingEvents();
        EXPECT_TRUE(test::outOfView(window.get(), {counter->cartLine(line)->quantityField(),
                                                   counter->cartLine(line)->totalLabel()})
                        .isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), counter->quickScanField());
        EXPECT_TRUE(counter->quickScanField()->text().isEmpty());
    }
    ASSERT_EQ(counter->cartRowCount(), 8);
    const QList<InvoiceLine> sold = counter->logic().cart();
    EXPECT_EQ(sold[lineOf(1)].qty, 2);
    EXPECT_EQ(sold[lineOf(2)].qty, 2);
    // The box comes off the stock as its pills.
    EXPECT_EQ(sold[lineOf(0)].baseQuantity(), 30);

    key(Qt::Key_F8);
    const double total = counter->logic().totals().total;
    EXPECT_EQ(counter->cashField()->text(), sales::money(total));
    QList<QLabel*> figures;
    for (QLabel* label : counter->findChildren<QLabel*>()) {
        if (qobject_cast<WexaSummaryStrip*>(label->parentWidget()->parentWidget()) != nullptr &&
            (label->text().contains(ui_text::kNet) ||
             label->text().contains(sales_text::kSumRemaining)))
            figures << label;
    }
    ASSERT_EQ(figures.size(), 2);
    EXPECT_TRUE(figures[0]->text().contains(sales::money(total)) ||
                figures[1]->text().contains(sales::money(total)));
    QList<QWidget*> needed{counter->quickScanField(), counter->cashField(), counter->saveButton()};
    needed << figures[0] << figures[1];
    int whole = 0;
    for (int i = 0; i < counter->cartRowCount(); ++i)
        whole += test::outOfView(window.get(), {counter->cartLine(i)}).isEmpty() ? 1 : 0;
    EXPECT_GE(whole, 5);
    EXPECT_EQ(test::outOfView(window.get(), needed), QStringList());

    returnOnNextDialog();
    key(Qt::Key_F2);
    backFromDialog();
    ASSERT_TRUE(waitUntil([&] { return savedSales() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return !counter->logic().saving(); }));
    EXPECT_EQ(counter->cartRowCount(), 0);

    const auto db = AppDatabase::instance().db();
    const Row invoice = db.rawQuery(QStringLiteral("SELECT * FROM sales_invoices")).first();
    EXPECT_NEAR(toDouble(invoice.value("total")), total, 1e-9);
    EXPECT_NEAR(toDouble(invoice.value("cash")), total, 1e-9);
    EXPECT_NEAR(toDouble(invoice.value("account_due")), 0, 1e-9);
    const qint64 id = invoice.value("id").toLongLong();
    const Rows lines = db.rawQuery(
        QStringLiteral("SELECT s.item_id, s.quantity, s.price, s.base_quantity, i.name, "
                       "i.quantity AS stock FROM sales_invoice_items s "
                       "JOIN items i ON i.id = s.item_id WHERE s.sales_invoice_id = ?"),
        {id});
    ASSERT_EQ(lines.size(), sold.size());
    for (const InvoiceLine& line : sold) {
        SCOPED_TRACE(qPrintable(line.name));
        const auto saved = std::find_if(lines.begin(), lines.end(), [&](const Row& row) {
            return row.value("item_id").toLongLong() == line.itemId;
        });
        ASSERT_NE(saved, lines.end());
        EXPECT_NEAR(toDouble(saved->value("quantity")), line.qty, 1e-9);
        EXPECT_NEAR(toDouble(saved->value("price")), line.price, 1e-9);
        EXPECT_NEAR(toDouble(saved->value("base_quantity")), line.baseQuantity(), 1e-9);
        EXPECT_NEAR(toDouble(saved->value("stock")), 100 - line.baseQuantity(), 1e-9);
    }
    const auto booked = [&](const QString& sum, const QString& where, const QVariantList& values) {
        return toDouble(db.rawQuery(QStringLiteral("SELECT SUM(%1) AS amount FROM journal_lines l "
                                                   "JOIN journal_entries e ON e.id = "
                                                   "l.journal_entry_id WHERE e.reference_type IN "
                                                   "('SALE', 'SALE_PAYMENT') AND e.reference_id = "
                                                   "? %2")
                                        .arg(sum, where),
                                    QVariantList{id} + values)
                            .first()
                            .value("amount"));
    };
    EXPECT_NEAR(booked("l.debit - l.credit", {}, {}), 0, 1e-9);
    // The sale and its payment both reach the books: the cash box took the
    // whole sale.
    EXPECT_NEAR(booked("l.debit", "AND l.account_id = ?", {invoice.value("cash_account_id")}),
                total, 1e-9);
    EXPECT_NEAR(booked("l.credit", "AND e.reference_type = 'SALE'", {}), total, 1e-9);
}

TEST_P(TillKeysTest, AfterEachDialogAndThePanelToggleTheScanLandsInTheCart) {
    compose(GetParam());
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    QPushButton* addCustomer = nullptr;
    for (QPushButton* button : counter->findChildren<QPushButton*>()) {
        if (button->accessibleName() == QStringLiteral("➕"))
            addCustomer = button;
    }
    ASSERT_NE(addCustomer, nullptr);
    QPushButton* toggle = nullptr;
    for (QPushButton* button : shell->findChildren<QPushButton*>()) {
        const QString icon = button->property("icon_name").toString();
        if (button->isVisible() && (icon == "menu_open" || icon == "menu"))
            toggle = button;
    }
    ASSERT_NE(toggle, nullptr);

    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"the customer picker, F4 then Esc",
         [this] {
             escapeNextDialog();
             key(Qt::Key_F4);
         }},
        {"the quick add of a customer, clicked then Esc",
         [&] {
             escapeNextDialog();
             QTest::mouseClick(addCustomer, Qt::LeftButton);
         }},
        {"the save choice, F8 F2 then Esc",
         [this] {
             // Paid in cash, so the save asks its choice instead of
             // refusing an unpaid sale without a customer.
             key(Qt::Key_F8);
             escapeNextDialog();
             key(Qt::Key_F2);
         }},
        {"the side panel collapsed", [&] { QTest::mouseClick(toggle, Qt::LeftButton); }},
    };
    int lines = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        backFromDialog();
        scan(barcodeOf(1 + lines % 6));
        EXPECT_EQ(counter->cartRowCount(), ++lines);
        // The panel's toggle was made anew in its other form.
        for (QPushButton* button : shell->findChildren<QPushButton*>()) {
            const QString icon = button->property("icon_name").toString();
            if (button->isVisible() && (icon == "menu_open" || icon == "menu"))
                toggle = button;
        }
    }
}

TEST_P(TillKeysTest, ThePurchaseScreenGivesTheKeysBackAfterItsDialogsAndKeepsTab) {
    compose(GetParam());
    InvoiceModulePage* module = openWithSideButton<InvoiceModulePage>(QStringLiteral("purchases"));
    ASSERT_NE(module, nullptr);
    PurchaseInvoicePage* page = module->purchases();
    ASSERT_NE(page, nullptr);
    escapeNextDialog();
    QTest::mouseClick(page->addSupplierButton(), Qt::LeftButton);
    backFromDialog();
    EXPECT_EQ(QApplication::focusWidget(), page->quickSearchField());
    scan(barcodeOf(5));
    ASSERT_GE(page->rowCount(), 1);
    EXPECT_EQ(page->logic().lines().first().itemName, QStringLiteral("صنف 5"));
    // Esc from another field goes back to the item search, as the screen has it.
    page->dateField()->setFocus(Qt::MouseFocusReason);
    key(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), page->quickSearchField());

    // Every command of the strip and the header is a Tab stop, and Tab never
    // leaves the page, payment details open or not.
    page->logic().setPaymentDetailsOpen(true);
    ASSERT_TRUE(waitUntil([&] { return page->cashField()->isVisible(); }));
    QStringList wanted{ui_text::kHideDetails, purchase_text::kNewButton, ui_text::kCopy,
                       purchase_text::kSaveButton};
    QList<QWidget*> reached;
    page->quickSearchField()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 120; ++i) {
        key(Qt::Key_Tab);
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        ASSERT_TRUE(page->isAncestorOf(at)) << "Tab left the page at stop " << i;
        reached << at;
    }
    EXPECT_TRUE(reached.contains(page->addSupplierButton()));
    for (const QString& label : wanted) {
        bool found = false;
        for (QWidget* widget : reached) {
            auto* button = qobject_cast<QPushButton*>(widget);
            found = found || (button != nullptr && button->text().contains(label.right(3)));
        }
        EXPECT_TRUE(found) << qPrintable(label);
    }
}

TEST_P(TillKeysTest, TabReachesTheCartLinesAndStaysInTheCounter) {
    compose(GetParam());
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    scan(barcodeOf(0));
    scan(barcodeOf(1));
    ASSERT_EQ(counter->cartRowCount(), 2);
    counter->logic().setPaymentDetailsOpen(true);
    ASSERT_TRUE(waitUntil([&] { return counter->cashField()->isVisible(); }));
    counter->quickScanField()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> reached;
    for (int i = 0; i < 150; ++i) {
        key(Qt::Key_Tab);
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        ASSERT_TRUE(counter->isAncestorOf(at)) << "Tab left the counter at stop " << i;
        reached << at;
    }
    for (int line = 0; line < 2; ++line) {
        EXPECT_TRUE(reached.contains(counter->cartLine(line)->unitField())) << line;
        EXPECT_TRUE(reached.contains(counter->cartLine(line)->quantityField())) << line;
    }
    // A unit chosen by keys: the first line's box becomes a strip.
    counter->cartLine(0)->unitField()->setFocus(Qt::TabFocusReason);
    const QString boxUnit = counter->logic().cart().first().unitCode;
    key(Qt::Key_Down);
    EXPECT_NE(counter->logic().cart().first().unitCode, boxUnit);
}

// A sale held with F6 while another is started, then resumed from its tile
// and paid in cash with Tab, Enter and Space alone: the tiles, the scan
// field, the add button, the cash field and the save button are all on the
// way, in the order they are read, and Shift+Tab walks the same way back.
TEST_P(TillKeysTest, AHeldDraftIsResumedAndPaidInCashByTabAlone) {
    compose(GetParam());
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    scan(barcodeOf(1));
    scan(barcodeOf(2));
    key(Qt::Key_F6);
    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(counter->cartRowCount(), 0);
    ASSERT_EQ(QApplication::focusWidget(), counter->quickScanField());

    const auto heldTile = [] {
        auto* tile = qobject_cast<sales::DraftTileButton*>(QApplication::focusWidget());
        return tile != nullptr && !tile->isCurrent();
    };
    // No row comes and goes between the cart and the totals as the focus
    // moves: the cart keeps its place above them.
    auto* totals = counter->findChild<WexaSummaryStrip*>();
    ASSERT_NE(totals, nullptr);
    const auto cartAboveTotals = [&] {
        return test::rectIn(totals, window.get()).top() -
               test::rectIn(counter->cartArea(), window.get()).top();
    };
    const int cartPlace = cartAboveTotals();
    QList<QWidget*> forward{counter->quickScanField()};
    for (int i = 0; i < 80 && !heldTile(); ++i) {
        key(Qt::Key_Tab);
        ASSERT_TRUE(counter->isAncestorOf(QApplication::focusWidget())) << "stop " << i;
        forward << QApplication::focusWidget();
        EXPECT_EQ(cartAboveTotals(), cartPlace) << "stop " << i;
    }
    ASSERT_TRUE(heldTile());
    EXPECT_TRUE(forward.contains(counter->cashField()));
    EXPECT_TRUE(forward.contains(counter->saveButton()));
    EXPECT_LT(forward.indexOf(counter->cashField()), forward.indexOf(counter->saveButton()));
    // Shift+Tab walks the same stops back to the scan field.
    for (int i = static_cast<int>(forward.size()) - 2; i >= 0; --i) {
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), forward[i]) << "back to stop " << i;
    }
    for (int i = 1; i < forward.size(); ++i)
        key(Qt::Key_Tab);
    ASSERT_TRUE(heldTile());

    key(Qt::Key_Return);
    ASSERT_EQ(counter->cartRowCount(), 2);
    ASSERT_EQ(QApplication::focusWidget(), counter->quickScanField());
    const double total = counter->logic().totals().total;
    ASSERT_TRUE(test::tabTo(counter->cashField()));
    EXPECT_EQ(test::outOfView(window.get(), {counter->cashField()}), QStringList());
    key(Qt::Key_A, Qt::ControlModifier);
    type(sales::money(total));
    ASSERT_TRUE(test::tabTo(counter->saveButton()));
    EXPECT_EQ(test::outOfView(window.get(), {counter->saveButton()}), QStringList());
    returnOnNextDialog();
    key(Qt::Key_Space);
    backFromDialog();
    ASSERT_TRUE(waitUntil([&] { return savedSales() == 1; }));
    const Row invoice = AppDatabase::instance()
                            .db()
                            .rawQuery(QStringLiteral("SELECT total, cash FROM sales_invoices"))
                            .first();
    EXPECT_NEAR(toDouble(invoice.value("total")), total, 1e-9);
    EXPECT_NEAR(toDouble(invoice.value("cash")), total, 1e-9);
}

// Each field of a purchase line, the next line's item cell included, is
// whole inside the window as Tab reaches it, with the side panel open or
// collapsed; the LOT and dates of an item that is not a medicine are
// passed over, disabled, with the reason in their tooltip.
TEST_P(TillKeysTest, EveryFieldOfAPurchaseLineIsWholeInViewAfterEachTab) {
    // A medicine named as the makers name them: its name, strength and form.
    const QString medicine = QStringLiteral("باراسيتامول 500 مجم أقراص مغلفة");
    AppDatabase& db = AppDatabase::instance();
    db.rawInsert(QStringLiteral("INSERT OR IGNORE INTO pharmacy_drug_profiles "
                                "(item_id, is_medicine, units_per_strip, strips_per_box) "
                                "SELECT id, 1, 10, 2 FROM items WHERE barcode = ?"),
                 {barcodeOf(1)});
    db.rawUpdate(QStringLiteral("UPDATE items SET name = ? WHERE barcode = ?"),
                 {medicine, barcodeOf(1)});
    compose(GetParam());
    InvoiceModulePage* module = openWithSideButton<InvoiceModulePage>(QStringLiteral("purchases"));
    ASSERT_NE(module, nullptr);
    PurchaseInvoicePage* page = module->purchases();
    ASSERT_NE(page, nullptr);
    scan(barcodeOf(1));
    // Back to the search from the quantity the scan went to.
    key(Qt::Key_Escape);
    scan(barcodeOf(2));
    ASSERT_EQ(page->logic().validLines().size(), 2);
    for (const char* name : {"lot", "mfg", "expiry"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(page->lineField(0, name)->isEnabled());
        EXPECT_FALSE(page->lineField(1, name)->isEnabled());
        EXPECT_EQ(page->lineField(1, name)->toolTip(), purchase_text::kLotNotKeptTip);
    }

    // A LOT and dates as a pharmacist types them on the medicine's line.
    const std::pair<const char*, QString> typed[] = {{"lot", QStringLiteral("LOT-2401")},
                                                     {"mfg", QStringLiteral("2025-06-30")},
                                                     {"expiry", QStringLiteral("2027-06-30")}};
    for (const auto& [name, text] : typed) {
        ASSERT_TRUE(test::tabTo(page->lineField(0, name)));
        type(text);
    }
    // The most a line's quantity field is given, and a quantity as it is
    // often written.
    const QString quantities[] = {QStringLiteral("9999.99"), QStringLiteral("10.00")};
    for (int line = 0; line < 2; ++line) {
        ASSERT_TRUE(test::tabTo(page->lineField(line, "qty")));
        key(Qt::Key_A, Qt::ControlModifier);
        type(quantities[line]);
        ASSERT_EQ(page->lineField(line, "qty")->text(), quantities[line]);
    }
    auto* across = qobject_cast<QAbstractScrollArea*>(page->linesArea()->parentWidget())
                       ->horizontalScrollBar();

    for (const bool collapsed : {false, true}) {
        SCOPED_TRACE(collapsed ? "side panel collapsed" : "side panel open");
        shell->setSidePanelCollapsed(collapsed);
        test::runPendingEvents();
        // Each shown whole, never cut at its start, in either theme.
        page->quickSearchField()->setFocus(Qt::TabFocusReason);
        for (const char* theme : {"light", "dark"}) {
            SCOPED_TRACE(theme);
            WexaApp::applyAppearance(QString::fromLatin1(theme), QStringLiteral("ar"));
            test::runPendingEvents();
            for (const auto& [name, text] : typed) {
                EXPECT_EQ(page->lineField(0, name)->text(), text);
                EXPECT_EQ(fieldShownText(page->lineField(0, name)), text) << name;
            }
            for (int line = 0; line < 2; ++line)
                EXPECT_EQ(fieldShownText(page->lineField(line, "qty")), quantities[line]);
            // The medicine's own name read whole, the rest elided.
            const QString shownName = fieldShownText(page->lineField(0, "name"));
            EXPECT_TRUE(shownName.startsWith(medicine.section(QLatin1Char(' '), 0, 0)))
                << qPrintable(shownName);
            // The lines never wider than their view: nothing to scroll across.
            EXPECT_EQ(across->maximum(), 0);
            EXPECT_FALSE(across->isVisible());
        }
        QStringList reached;
        for (int i = 0; i < 40; ++i) {
            key(Qt::Key_Tab);
            QWidget* at = QApplication::focusWidget();
            ASSERT_NE(at, nullptr);
            int row = -1;
            for (int r = 0; r < page->rowCount(); ++r)
                row = page->lineWidget(r)->isAncestorOf(at) ? r : row;
            if (row < 0) {
                if (!reached.isEmpty())
                    break;
                continue;
            }
            reached << QStringLiteral("%1:%2").arg(row).arg(at->objectName());
            const QRect whole = test::rectIn(at, window.get());
            EXPECT_EQ(test::visibleRectIn(at, window.get()), whole)
                << qPrintable(test::describe(at, window.get()));
            EXPECT_TRUE(window->rect().contains(whole))
                << qPrintable(test::describe(at, window.get()));
        }
        for (const char* stop : {"0:lot", "0:mfg", "0:expiry", "0:sale", "1:name", "1:sale"})
            EXPECT_TRUE(reached.contains(QString::fromLatin1(stop))) << stop;
        EXPECT_FALSE(reached.contains(QStringLiteral("1:lot")));
    }
}

TEST_P(TillKeysTest, TheWheelOverAUnitFieldWithoutTheFocusChangesNothing) {
    compose(GetParam());
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    scan(barcodeOf(0));
    ASSERT_EQ(counter->cartRowCount(), 1);
    QComboBox* unit = counter->cartLine(0)->unitField();
    ASSERT_GT(unit->count(), 1);
    const QString unitCode = counter->logic().cart().first().unitCode;
    const double total = counter->logic().totals().total;
    ASSERT_NE(QApplication::focusWidget(), unit);
    for (const int notch : {-120, 120, -120}) {
        const QPointF at = QRectF(unit->rect()).center();
        QWheelEvent wheel(at, unit->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // Delivered as the window system delivers it, so it may give the focus.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(unit, &wheel);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(counter->logic().cart().first().unitCode, unitCode);
    EXPECT_EQ(counter->logic().totals().total, total);
    EXPECT_NE(QApplication::focusWidget(), unit);
}

// An account statement opened from the finance page's tree comes up to be
// read: its titles and first lines in the window, with the key that opened
// it still in view.
TEST_P(TillKeysTest, AnAccountStatementOpensInView) {
    const auto db = AppDatabase::instance().db();
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const qint64 customer =
        db.rawInsert(QStringLiteral("INSERT INTO accounts (name, type, code, company_id) "
                                    "VALUES ('ذمة الزبون سامر', 'ASSET', '1201', 1)"));
    const qint64 sales = db.rawInsert(QStringLiteral(
        "INSERT INTO accounts (name, type, company_id) VALUES ('مبيعات', 'REVENUE', 1)"));
    const qint64 entry =
        db.rawInsert(QStringLiteral("INSERT INTO journal_entries (date, is_posted, description, "
                                    "reference_type, reference_id, company_id, fiscal_year_id) "
                                    "VALUES (?, 1, 'فاتورة آجلة', 'SALE', 4, 1, 1)"),
                     {today});
    for (const auto& [account, debit] : {std::pair{customer, 80}, std::pair{sales, 0}})
        db.rawInsert(QStringLiteral("INSERT INTO journal_lines (journal_entry_id, account_id, "
                                    "debit, credit, company_id, fiscal_year_id) "
                                    "VALUES (?, ?, ?, ?, 1, 1)"),
                     {entry, account, debit, 80 - debit});
    compose(GetParam());
    QPushButton* finance = sideButton(QStringLiteral("accounting_center"));
    ASSERT_NE(finance, nullptr);
    finance->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    AccountingCenterPage* hub = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        hub = qobject_cast<AccountingCenterPage*>(shell->pageWidget());
        return hub != nullptr;
    }));
    auto* ledger =
        qobject_cast<AccountsLedgerPage*>(hub->selectSectionByKey(QStringLiteral("accounts")));
    ASSERT_NE(ledger, nullptr);
    AccountsLedgerBalancesView* view = ledger->balances();
    ASSERT_TRUE(waitUntil([&] { return !view->logic().loading(); }));

    ASSERT_TRUE(test::tabTo(view->openTreeButton()));
    key(Qt::Key_Return);
    AccountTreePicker* picker = view->picker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(test::hasTheKeys(picker));
    test::type(QStringLiteral("1201"));
    ASSERT_TRUE(waitUntil([&] { return picker->table()->model()->rowCount() == 1; }));
    test::press(Qt::Key_Down);
    test::press(Qt::Key_Return);
    backFromDialog();
    ASSERT_TRUE(waitUntil([&] {
        return view->logic().statement().accountId == customer &&
               view->statementTable()->model()->rowCount() == 1;
    }));
    // The statement brought into view as it came.
    test::runPendingEvents();

    QHeaderView* titles = view->statementTable()->horizontalHeader();
    EXPECT_EQ(test::visibleRectIn(titles, window.get()), test::rectIn(titles, window.get()))
        << qPrintable(test::describe(titles, window.get()));
    EXPECT_GT(test::visibleRectIn(view->statementTable()->viewport(), window.get()).height(), 40);
    EXPECT_EQ(QApplication::focusWidget(), view->openTreeButton());
    const QRect opener = test::rectIn(view->openTreeButton(), window.get());
    EXPECT_EQ(test::visibleRectIn(view->openTreeButton(), window.get()), opener)
        << qPrintable(test::describe(view->openTreeButton(), window.get()));
}

// A pharmacist records a delivery of two medicines and three other items at
// the till: the supplier chosen, each line scanned with its quantity, the
// medicines' LOT and expiry typed, part of it paid in cash, saved and
// printed, all by keys and without scrolling either way.
TEST_P(TillKeysTest, AFivePurchaseLinesWithLotsArePaidInPartSavedAndPrintedByKeys) {
    const auto db = AppDatabase::instance().db();
    const qint64 supplier =
        db.rawInsert(QStringLiteral("INSERT INTO suppliers (name, phone, company_id) "
                                    "VALUES ('مستودع الأمل', '0790', 1)"));
    // Items 1 and 2 are medicines bought by the box of two strips of ten.
    for (int i = 1; i <= 2; ++i)
        db.rawInsert(QStringLiteral("INSERT OR IGNORE INTO pharmacy_drug_profiles "
                                    "(item_id, is_medicine, units_per_strip, strips_per_box) "
                                    "SELECT id, 1, 10, 2 FROM items WHERE barcode = ?"),
                     {barcodeOf(i)});
    test::KeptReceipts printer;
    compose(GetParam());
    InvoiceModulePage* module = openWithSideButton<InvoiceModulePage>(QStringLiteral("purchases"));
    ASSERT_NE(module, nullptr);
    PurchaseInvoicePage* page = module->purchases();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), page->quickSearchField());

    // F4, a few letters of the name, Enter once the picker has found it.
    test::whenShown<QWidget>([](QWidget* dialog) {
        ASSERT_TRUE(test::hasTheKeys(dialog));
        test::type(QStringLiteral("الأمل"));
        auto* table = dialog->findChild<QTableWidget*>();
        std::ignore = waitUntil([table] { return table != nullptr && table->rowCount() == 1; });
        test::press(Qt::Key_Return);
    });
    key(Qt::Key_F4);
    backFromDialog();
    ASSERT_TRUE(page->logic().selectedSupplier().has_value());
    EXPECT_EQ(page->logic().selectedSupplier()->value(QStringLiteral("id")).toLongLong(), supplier);
    EXPECT_EQ(QApplication::focusWidget(), page->quickSearchField());

    struct Bought {
        int item;
        const char* quantity;
        const char* lot;
        const char* expiry;
        // Typed by name and taken from the item search, not scanned.
        bool byName = false;
    };
    const auto medicine = [](const Bought& b) { return b.item <= 2; };
    const Bought bought[] = {{1, "2", "L-101", "2027-01-31"},
                             {2, "3", "L-202", "2027-06-30"},
                             {3, "1", "L-303", "2028-02-29", true},
                             {4, "4", "L-404", "2027-11-15"},
                             {5, "5", "L-505", "2029-03-01"}};
    for (int row = 0; row < 5; ++row) {
        const Bought& b = bought[row];
        SCOPED_TRACE(b.lot);
        ASSERT_EQ(QApplication::focusWidget(), page->quickSearchField());
        if (b.byName) {
            test::whenShown<QWidget>([](QWidget* dialog) {
                ASSERT_TRUE(test::hasTheKeys(dialog));
                auto* list = dialog->findChild<QListWidget*>();
                std::ignore = waitUntil([list] { return list != nullptr && list->count() == 1; });
                test::press(Qt::Key_Return);
            });
            test::type(QStringLiteral("صنف %1").arg(b.item));
            key(Qt::Key_Return);
            backFromDialog();
        } else {
            scan(barcodeOf(b.item));
        }
        ASSERT_GT(page->rowCount(), row);
        ASSERT_EQ(page->logic().lines()[row].itemName, QStringLiteral("صنف %1").arg(b.item));
        // Scanned or chosen, the item's line takes the keyboard in its quantity.
        ASSERT_EQ(QApplication::focusWidget(), page->lineField(row, "qty"));
        key(Qt::Key_A, Qt::ControlModifier);
        test::type(QString::fromLatin1(b.quantity));
        if (!medicine(b)) {
            // No batch is kept for it: its LOT is not offered.
            EXPECT_FALSE(page->lineField(row, "lot")->isEnabled());
            key(Qt::Key_Escape);
            continue;
        }
        ASSERT_TRUE(test::tabTo(page->lineField(row, "lot")));
        test::type(QString::fromLatin1(b.lot));
        ASSERT_TRUE(test::tabTo(page->lineField(row, "expiry")));
        test::type(QString::fromLatin1(b.expiry));
        // Back to the item search for the next box.
        key(Qt::Key_Escape);
    }
    ASSERT_EQ(page->logic().validLines().size(), 5);

    // All of it in view at once: the search, the five lines, the totals and
    // the save button, whole inside the window.
    auto* totals = page->findChild<WexaSummaryStrip*>();
    ASSERT_NE(totals, nullptr);
    // Every field of every line whole, without scrolling across.
    QList<QWidget*> needed{page->quickSearchField(), totals, page->saveButton()};
    for (int row = 0; row < 5; ++row) {
        for (const char* name : {"name", "qty", "lot", "mfg", "expiry", "price", "sale"})
            needed << page->lineField(row, name);
    }
    for (QWidget* widget : needed) {
        const QRect shown = test::visibleRectIn(widget, window.get());
        EXPECT_EQ(shown, test::rectIn(widget, window.get()))
            << qPrintable(test::describe(widget, window.get()));
        EXPECT_TRUE(window->rect().contains(shown))
            << qPrintable(test::describe(widget, window.get()));
    }

    // Part paid in cash: the payment details opened from their toggle.
    ASSERT_TRUE(test::tabTo(page->detailsButton()));
    key(Qt::Key_Space);
    ASSERT_TRUE(page->logic().paymentDetailsOpen());
    // The bank account's plus is on the way, as every control of the page.
    ASSERT_NE(page->addBankAccountButton(), nullptr);
    EXPECT_TRUE(test::tabTo(page->addBankAccountButton()));
    ASSERT_TRUE(test::tabTo(page->cashField()));
    key(Qt::Key_A, Qt::ControlModifier);
    test::type(QStringLiteral("1500"));
    const double total = page->logic().total();
    ASSERT_GT(total, 1500);
    EXPECT_DOUBLE_EQ(page->logic().remaining(), total - 1500);

    // F2, then Tab to "save and print" and Space: Enter would only save.
    test::saveAndPrintByKeys();
    key(Qt::Key_F2);
    backFromDialog();
    ASSERT_TRUE(waitUntil([&] { return !page->logic().saving(); }));
    const Rows saved = db.rawQuery(QStringLiteral(
        "SELECT id, invoice_number, date, supplier_id, total, account_due FROM purchase_invoices"));
    ASSERT_EQ(saved.size(), 1) << page->lastNotice().toStdString();
    const Row invoice = saved.first();
    const qint64 id = invoice.value(QStringLiteral("id")).toLongLong();
    EXPECT_EQ(invoice.value(QStringLiteral("supplier_id")).toLongLong(), supplier);
    EXPECT_DOUBLE_EQ(invoice.value(QStringLiteral("total")).toDouble(), total);
    EXPECT_DOUBLE_EQ(invoice.value(QStringLiteral("account_due")).toDouble(), total - 1500);

    // Each medicine's boxes in stock as pills, in a batch of its LOT and
    // expiry; the other items in stock as bought, without a batch.
    const Rows lines =
        db.rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM purchase_invoice_items "
                                   "WHERE purchase_invoice_id = ?"),
                    {id});
    EXPECT_EQ(lines.first().value(QStringLiteral("n")).toInt(), 5);
    for (const Bought& b : bought) {
        SCOPED_TRACE(b.lot);
        const double pills = QString::fromLatin1(b.quantity).toDouble() * (medicine(b) ? 20 : 1);
        const Rows batch = db.rawQuery(
            QStringLiteral("SELECT b.lot_number, b.expiry_date, b.quantity, i.quantity AS stock "
                           "FROM pharmacy_batches b JOIN items i ON i.id = b.item_id "
                           "WHERE i.barcode = ?"),
            {barcodeOf(b.item)});
        if (!medicine(b)) {
            EXPECT_TRUE(batch.isEmpty());
            const Rows stock =
                db.rawQuery(QStringLiteral("SELECT quantity FROM items WHERE barcode = ?"),
                            {barcodeOf(b.item)});
            EXPECT_DOUBLE_EQ(stock.first().value(QStringLiteral("quantity")).toDouble(),
                             100 + pills);
            continue;
        }
        ASSERT_EQ(batch.size(), 1);
        EXPECT_EQ(batch[0].value(QStringLiteral("lot_number")).toString(),
                  QString::fromLatin1(b.lot));
        EXPECT_EQ(batch[0].value(QStringLiteral("expiry_date")).toString(),
                  QString::fromLatin1(b.expiry));
        EXPECT_DOUBLE_EQ(batch[0].value(QStringLiteral("quantity")).toDouble(), pills);
        EXPECT_DOUBLE_EQ(batch[0].value(QStringLiteral("stock")).toDouble(), 100 + pills);
    }

    // What is still owed is on the supplier's account; the cash paid left
    // the cash box against it.
    const Rows owed =
        db.rawQuery(QStringLiteral("SELECT balance FROM suppliers WHERE id = ?"), {supplier});
    EXPECT_DOUBLE_EQ(owed.first().value(QStringLiteral("balance")).toDouble(), total - 1500);
    const Rows paid = db.rawQuery(
        QStringLiteral("SELECT SUM(jl.debit) AS debit, SUM(jl.credit) AS credit "
                       "FROM journal_lines jl JOIN journal_entries je "
                       "ON je.id = jl.journal_entry_id "
                       "WHERE je.reference_type = 'PURCHASE_PAYMENT' AND je.reference_id = ?"),
        {id});
    EXPECT_DOUBLE_EQ(paid.first().value(QStringLiteral("debit")).toDouble(), 1500);
    EXPECT_DOUBLE_EQ(paid.first().value(QStringLiteral("credit")).toDouble(), 1500);

    // The purchase itself printed, under the number and date it was saved with.
    ASSERT_EQ(printer.jobs.size(), 1);
    const receipt::InvoicePrintSnapshot& printed = printer.jobs.first().snapshot;
    EXPECT_FALSE(printed.isSales);
    EXPECT_EQ(printed.invoiceNumber, invoice.value(QStringLiteral("invoice_number")).toString());
    EXPECT_EQ(printed.dateText, invoice.value(QStringLiteral("date")).toString());
    EXPECT_EQ(printed.partyName, QStringLiteral("مستودع الأمل"));
    EXPECT_EQ(printed.lines.size(), 5);
    EXPECT_DOUBLE_EQ(printed.paidCash, 1500);
    EXPECT_DOUBLE_EQ(printed.remaining, total - 1500);
    EXPECT_TRUE(page->lastNotice().endsWith(purchase_text::kSavedPrinted))
        << page->lastNotice().toStdString();

    // A fresh draft, and the keys back in its item search.
    EXPECT_EQ(page->logic().validLines().size(), 0);
    EXPECT_EQ(QApplication::focusWidget(), page->quickSearchField())
        << qPrintable(test::describe(QApplication::focusWidget(), window.get()));
}

}  // namespace
}  // namespace wexa
