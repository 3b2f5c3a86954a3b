// What stays where a cashier reads it as the counter's window narrows to a
// phone's and as a sale comes and goes: the change to hand back beside the
// cash in every arrangement, and the scan row, the cash and the totals in
// their places from the first line to the save.
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "fixtures/answering_dialogs.h"
#include "records/table_registry.h"
#include "screens/invoices/counter/counter_arrangement.h"
#include "screens/invoices/counter/counter_sales_page.h"
#include "screens/invoices/counter/sales_drafts_logic.h"
#include "screens/invoices/counter/sales_texts.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/purchases/purchase_invoice_page.h"
#include "screens/invoices/returns/invoice_picker_dialog.h"
#include "screens/invoices/returns/return_invoice_page.h"
#include "screens/shell/composed_shell.h"
#include "screens/shell/edit_record_dialog.h"
#include "screens/shell/main_shell.h"
#include "screens/tour/layout_audit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <cstdlib>

namespace wexa {
namespace {

using test::waitUntil;

QString sizedBarcode(int item) {
    return QStringLiteral("62210000003%1").arg(item, 2, 10, QLatin1Char('0'));
}

// The counter at a window size (the parameter), the side panel as the shell
// leaves it at that width; the first item sells at 62.50.
class TillSizesTest : public test::TillShellTest {
protected:
    void SetUp() override {
        test::TillShellTest::SetUp();
        _admin = signInAsAdmin();
        const QList<double> prices{62.5, 10, 12};
        for (int i = 0; i < prices.size(); ++i)
            test::stockItem(QStringLiteral("صنف %1").arg(i), sizedBarcode(i), 50, prices[i], 5);
    }

    CounterSalesPage* openCounter() {
        composeShell(GetParam(), _admin);
        if (shell == nullptr)
            return nullptr;
        shell->openPage(positionOf(QStringLiteral("sales")));
        CounterSalesPage* counter = nullptr;
        std::ignore = waitUntil([&] {
            auto* module = qobject_cast<InvoiceModulePage*>(shell->pageWidget());
            counter = module != nullptr ? module->counter() : nullptr;
            return counter != nullptr && counter->isVisible();
        });
        test::runPendingEvents();
        return counter;
    }

    // Scanned as a reader sends it, into the scan field.
    static void scan(CounterSalesPage* counter, int item) {
        counter->quickScanField()->setFocus(Qt::TabFocusReason);
        test::burst(sizedBarcode(item));
    }

    static void typeInto(QLineEdit* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        test::press(Qt::Key_A, Qt::ControlModifier);
        test::type(text);
    }

    // The shown labels that read the change to hand back.
    static QList<QLabel*> changesShown(CounterSalesPage* counter) {
        QList<QLabel*> found;
        for (QLabel* label : counter->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().contains(sales_text::kChipChange))
                found << label;
        }
        return found;
    }

    // How far apart two widgets stand in the window, 0 when they touch.
    int gapBetween(const QWidget* a, const QWidget* b) const {
        const QRect one = test::rectIn(a, window.get());
        const QRect two = test::rectIn(b, window.get());
        const int across = std::max({0, one.left() - two.right(), two.left() - one.right()});
        const int down = std::max({0, one.top() - two.bottom(), two.top() - one.bottom()});
        return std::max(across, down);
    }

    AppUser _admin;
};

class NarrowCounterTest : public TillSizesTest {};

INSTANTIATE_TEST_SUITE_P(PhoneSizes, NarrowCounterTest,
                         ::testing::Values(QSize(600, 720), QSize(700, 720)), test::tillSizeName);

// On a phone's width the cash is typed in the payment card: the change to
// hand back reads there, beside it, and says nothing to hand back when the
// cash is what is due or less.
TEST_P(NarrowCounterTest, TheChangeStandsBesideTheCashInThePaymentCard) {
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(counter->arrangement(), sales::Arrangement::Phone);
    scan(counter, 0);
    ASSERT_TRUE(waitUntil([&] { return counter->cartRowCount() == 1; }));
    counter->logic().setPaymentDetailsOpen(true);
    ASSERT_TRUE(waitUntil([&] { return counter->cashField()->isVisible(); }));

    const struct {
        const char* cash;
        const char* change;
    } cases[]{{"100", "37.50"}, {"62.50", "0.00"}, {"50", "0.00"}, {"100.00", "37.50"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.cash);
        typeInto(counter->cashField(), QString::fromLatin1(each.cash));
        const QList<QLabel*> shown = changesShown(counter);
        ASSERT_EQ(shown.size(), 1);
        QLabel* change = shown.first();
        EXPECT_TRUE(change->text().contains(QString::fromLatin1(each.change)))
            << change->text().toStdString();
        EXPECT_TRUE(waitUntil([&] {
            return test::wholeInView(counter->cashField()) && test::wholeInView(change);
        })) << test::describe(change, window.get()).toStdString();
        EXPECT_LE(gapBetween(change, counter->cashField()), 12)
            << test::describe(change, window.get()).toStdString();
    }
    // The payment card folded away with the cash in it: the totals card
    // reads the change in place of nothing left to pay.
    counter->logic().setPaymentDetailsOpen(false);
    ASSERT_TRUE(waitUntil([&] { return !counter->cashField()->isVisible(); }));
    bool titled = false;
    bool amount = false;
    for (QLabel* label : counter->findChildren<QLabel*>()) {
        titled = titled || (label->isVisible() && label->text() == sales_text::kSumChange);
        amount = amount || (label->isVisible() && label->text() == QStringLiteral("37.50"));
        EXPECT_FALSE(label->isVisible() && label->text() == sales_text::kSumRemaining);
    }
    EXPECT_TRUE(titled && amount);
}

INSTANTIATE_TEST_SUITE_P(TillSizes, TillSizesTest,
                         ::testing::Values(QSize(1280, 720), QSize(1366, 768)), test::tillSizeName);

// With the side panel folded the counter takes its three columns: the cash
// is typed in the payment details, its change read beside it; with the
// details closed again, the totals read the change in place of nothing left
// to pay.
TEST_P(TillSizesTest, TheChangeStaysInViewWithThePanelFolded) {
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    shell->setSidePanelCollapsed(true);
    ASSERT_TRUE(
        waitUntil([&] { return counter->arrangement() == sales::Arrangement::ThreeColumns; }));
    scan(counter, 0);
    ASSERT_TRUE(waitUntil([&] { return counter->cartRowCount() == 1; }));
    counter->logic().setPaymentDetailsOpen(true);
    ASSERT_TRUE(waitUntil([&] { return counter->cashField()->isVisible(); }));
    typeInto(counter->cashField(), QStringLiteral("100"));
    QLabel* beside = nullptr;
    for (QLabel* label : changesShown(counter))
        beside = gapBetween(label, counter->cashField()) <= 12 ? label : beside;
    ASSERT_NE(beside, nullptr);
    EXPECT_TRUE(beside->text().contains(QStringLiteral("37.50")));
    EXPECT_TRUE(waitUntil([&] {
        return test::wholeInView(counter->cashField()) && test::wholeInView(beside);
    })) << test::describe(beside, window.get()).toStdString();

    counter->logic().setPaymentDetailsOpen(false);
    ASSERT_TRUE(waitUntil([&] { return !counter->cashField()->isVisible(); }));
    QLabel* inTotals = nullptr;
    for (QLabel* label : counter->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text().contains(sales_text::kSumChange) &&
            label->text().contains(QStringLiteral("37.50")))
            inTotals = label;
    }
    ASSERT_NE(inTotals, nullptr);
    EXPECT_TRUE(test::wholeInView(inTotals))
        << test::describe(inTotals, window.get()).toStdString();
    // Nothing is left to pay: no line of the counter says so in red.
    for (QLabel* label : counter->findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && label->text().contains(sales_text::kSumRemaining))
            << label->text().toStdString();
}

// Every area that scrolls around the widget and is wider inside than its
// view: a line per area that would scroll sideways.
QStringList sidewaysScrolls(const QWidget* widget, QWidget* window) {
    QStringList faults;
    for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(up);
        if (area == nullptr)
            continue;
        auto* scroll = qobject_cast<QScrollArea*>(area);
        const int inside = scroll != nullptr && scroll->widget() != nullptr
                               ? scroll->widget()->width()
                               : area->horizontalScrollBar()->maximum() + area->viewport()->width();
        if (inside > area->viewport()->width() || area->horizontalScrollBar()->value() != 0)
            faults << QStringLiteral("%1 wide inside, in ").arg(inside) +
                          test::describe(area, window);
    }
    return faults;
}

// With the side panel folded and the payment details open, the payment
// fields fit the invoice column as typed into: it never scrolls sideways,
// and the cash, the bank, the change and the save stay whole in view, the
// details open and as they close again.
TEST_P(TillSizesTest, ThePaymentDetailsFitTheInvoiceColumnWithThePanelFolded) {
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    shell->setSidePanelCollapsed(true);
    ASSERT_TRUE(
        waitUntil([&] { return counter->arrangement() == sales::Arrangement::ThreeColumns; }));
    scan(counter, 0);
    ASSERT_TRUE(waitUntil([&] { return counter->cartRowCount() == 1; }));
    counter->logic().setPaymentDetailsOpen(true);
    ASSERT_TRUE(waitUntil([&] { return counter->bankField()->isVisible(); }));
    typeInto(counter->cashField(), QStringLiteral("100"));
    typeInto(counter->bankField(), QStringLiteral("12345.50"));
    QList<QWidget*> needed{counter->cashField(), counter->bankField(), counter->changeLabel(),
                           counter->saveButton()};
    for (QWidget* widget : needed) {
        SCOPED_TRACE(test::describe(widget, window.get()).toStdString());
        widget->setFocus(Qt::TabFocusReason);
        test::runPendingEvents();
        EXPECT_TRUE(waitUntil([&] { return test::wholeInView(widget); }));
        const QStringList faults = sidewaysScrolls(widget, window.get());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
    // Closing the details: the cart is never cut as they fold away.
    counter->logic().setPaymentDetailsOpen(false);
    // The cart scrolls its own wide table; the column around it must not.
    const QWidget* cart = counter->cartArea()->parentWidget();
    bool folded = false;
    QStringList faults;
    std::ignore = waitUntil([&] {
        faults << sidewaysScrolls(cart, window.get());
        folded = !counter->bankField()->isVisible();
        return folded;
    });
    EXPECT_TRUE(folded);
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The scan field, the cash, the change and the totals' save stay where the
// cashier found them as the first lines come, as a line goes and after the
// save, with the payment details closed and open.
TEST_P(TillSizesTest, TheTillsRowsKeepTheirPlacesAsLinesComeAndGo) {
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "details open" : "details closed");
        counter->logic().setPaymentDetailsOpen(open);
        test::runPendingEvents();
        ASSERT_TRUE(waitUntil([&] { return test::wholeInView(counter->saveButton()); }));
        QList<QWidget*> kept{counter->quickScanField(), counter->saveButton()};
        QList<QWidget*> maybe{counter->cashField()};
        for (QLabel* change : changesShown(counter))
            maybe << change;
        for (QWidget* widget : maybe) {
            if (test::wholeInView(widget))
                kept << widget;
        }
        QList<QRect> places;
        for (QWidget* widget : kept)
            places << test::rectIn(widget, window.get());
        const auto expectInPlace = [&](const char* when) {
            SCOPED_TRACE(when);
            test::runPendingEvents();
            for (int i = 0; i < kept.size(); ++i)
                EXPECT_EQ(test::rectIn(kept[i], window.get()), places[i])
                    << test::describe(kept[i], window.get()).toStdString();
        };
        scan(counter, 1);
        ASSERT_TRUE(waitUntil([&] { return counter->cartRowCount() == 1; }));
        expectInPlace("the first line");
        scan(counter, 2);
        scan(counter, 0);
        ASSERT_TRUE(waitUntil([&] { return counter->cartRowCount() == 3; }));
        typeInto(counter->cashField(), QStringLiteral("100"));
        expectInPlace("three lines and the cash");
        test::whenShown<QWidget>([](QWidget* dialog) {
            ASSERT_TRUE(test::hasTheKeys(dialog));
            EXPECT_TRUE(test::tabToButton(dialog, sales_text::kRemoveConfirm));
            test::press(Qt::Key_Space);
        });
        counter->logic().removeLine(2);
        backFromDialog();
        ASSERT_TRUE(waitUntil([&] { return counter->cartRowCount() == 2; }));
        expectInPlace("a line gone");
        const qint64 before = test::rowsIn("sales_invoices");
        counter->quickScanField()->setFocus(Qt::TabFocusReason);
        // The save's choice, answered by its default button: saved, not printed.
        test::whenShown<QWidget>([](QWidget* dialog) {
            ASSERT_TRUE(test::hasTheKeys(dialog));
            test::press(Qt::Key_Return);
        });
        test::press(Qt::Key_F2);
        backFromDialog();
        ASSERT_TRUE(waitUntil([&] {
            return test::rowsIn("sales_invoices") == before + 1 && !counter->logic().saving() &&
                   counter->cartRowCount() == 0;
        }));
        expectInPlace("after the save");
    }
}

// The notice a save leaves, once it is shown: never over the totals it
// reports on. Empty when it came and stood clear.
QStringList noticeOverTotals(QWidget* window) {
    const bool shown = waitUntil([&] {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->inherits("wexa::TransientNotice") && w->isVisible())
                return true;
        }
        return false;
    });
    if (!shown)
        return {QStringLiteral("no notice came")};
    test::runPendingEvents();
    return test::noticeFaults(window);
}

// A return and a purchase saved by F2: the notice of each leaves the
// return's and the purchase's totals readable.
TEST_P(TillSizesTest, TheNoticesOfAReturnAndAPurchaseLeaveTheirTotals) {
    test::AnsweringDialogs yes;
    AppDatabase::instance().db().rawInsert(
        QStringLiteral("INSERT INTO suppliers (name, phone, company_id) "
                       "VALUES ('مستودع الشفاء', '0791', 1)"));
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    scan(counter, 1);
    scan(counter, 1);
    ASSERT_TRUE(waitUntil([&] { return counter->cartRowCount() == 1; }));
    ASSERT_TRUE(saveCashSaleByKeys(counter));

    auto* module = qobject_cast<InvoiceModulePage*>(shell->pageWidget());
    ASSERT_NE(module, nullptr);
    module->tabs()->setCurrentIndex(InvoiceModulePage::kReturnTab);
    ReturnInvoicePage* page = module->returnPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->isVisible(); }));
    page->invoiceField()->setFocus(Qt::TabFocusReason);
    test::whenShown<InvoicePickerDialog>([](InvoicePickerDialog* picker) {
        ASSERT_TRUE(test::hasTheKeys(picker));
        std::ignore = waitUntil(
            [&] { return !picker->state().searching() && picker->state().rows().size() == 1; });
        test::press(Qt::Key_Return);
    });
    test::press(Qt::Key_Return);
    backFromDialog();
    ASSERT_TRUE(waitUntil([&] { return !page->state().lines().isEmpty(); }));
    ASSERT_TRUE(test::tabTo(page->linesTable()));
    test::type(QStringLiteral("1"));
    test::press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->state().lines()[0].qty() == 1.0; }));
    page->linesTable()->setFocus(Qt::TabFocusReason);
    test::press(Qt::Key_F2);
    ASSERT_TRUE(waitUntil([&] { return test::rowsIn("sales_returns") == 1; }));
    QStringList faults = noticeOverTotals(window.get());

    shell->openPage(positionOf(QStringLiteral("purchases")));
    PurchaseInvoicePage* purchases = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        auto* shown = qobject_cast<InvoiceModulePage*>(shell->pageWidget());
        purchases = shown != nullptr ? shown->purchases() : nullptr;
        return purchases != nullptr && purchases->isVisible();
    }));
    // Gone before the next save shows its own.
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->inherits("wexa::TransientNotice") && w->isVisible())
                return false;
        }
        return true;
    }));
    // The supplier by F4: a part of the name, Enter on the one found.
    test::whenItHasTheKeys<QWidget>([](QWidget* dialog) {
        test::type(QStringLiteral("الشفاء"));
        auto* table = dialog->findChild<QTableWidget*>();
        std::ignore = waitUntil([table] { return table != nullptr && table->rowCount() == 1; });
        test::press(Qt::Key_Return);
    });
    test::press(Qt::Key_F4);
    backFromDialog();
    ASSERT_TRUE(purchases->logic().selectedSupplier().has_value());
    purchases->quickSearchField()->setFocus(Qt::TabFocusReason);
    test::burst(sizedBarcode(2));
    ASSERT_TRUE(waitUntil([&] { return purchases->logic().validLines().size() == 1; }));
    test::whenItHasTheKeys<QWidget>([](QWidget*) { test::press(Qt::Key_Return); });
    test::press(Qt::Key_F2);
    backFromDialog();
    ASSERT_TRUE(waitUntil([&] { return test::rowsIn("purchase_invoices") == 1; }))
        << yes.titles().join(QLatin1Char('|')).toStdString();
    faults += noticeOverTotals(window.get());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Whether each paragraph of the box, the empty one too, runs right to left
// as the form around it does; a fault line per box that does not.
QStringList leftToRightNotes(QWidget* holder, QWidget* window) {
    QStringList faults;
    for (QPlainTextEdit* box : holder->findChildren<QPlainTextEdit*>()) {
        if (!box->isVisible() || box->isReadOnly())
            continue;
        for (const QString& text : {QString(), QStringLiteral("INV-22 ملاحظة")}) {
            box->setPlainText(text);
            box->moveCursor(QTextCursor::Start);
            // The cursor of the box (at its end) stands at the form's reading start.
            const bool cursorAtRight =
                box->cursorRect().center().x() > box->viewport()->width() / 2;
            if (box->document()->begin().textDirection() != Qt::RightToLeft || !cursorAtRight)
                faults << QStringLiteral("\"%1\" left to right in ").arg(text) +
                              test::describe(box, window);
        }
    }
    return faults;
}

// The notes of the counter, of a purchase and of a record's form open with a
// code or a Latin word as often as not: they still run from the form's
// right edge, as does the cursor of an empty box.
TEST_P(TillSizesTest, NotesRunInTheFormsDirection) {
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    QStringList faults = leftToRightNotes(counter, window.get());
    EXPECT_TRUE(counter->notesField() != nullptr);

    shell->openPage(positionOf(QStringLiteral("purchases")));
    PurchaseInvoicePage* purchases = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        auto* module = qobject_cast<InvoiceModulePage*>(shell->pageWidget());
        purchases = module != nullptr ? module->purchases() : nullptr;
        return purchases != nullptr && purchases->isVisible();
    }));
    purchases->logic().setPaymentDetailsOpen(true);
    test::runPendingEvents();
    faults += leftToRightNotes(purchases, window.get());

    EditRecordDialog form(TableRegistry::byName(QStringLiteral("items")), nullptr, window.get());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_FALSE(form.findChildren<QPlainTextEdit*>().isEmpty());
    faults += leftToRightNotes(&form, &form);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace wexa
