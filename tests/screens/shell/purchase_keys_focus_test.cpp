// The purchase screen and the counter's lines as a pharmacist works them by
// keys, in the application composed as the host composes it, at a till's
// sizes: where the keyboard goes after a scan and after the payment details
// open, the unit names read whole, and a price the quick edit cannot read.
#include "app_composition.h"
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "screens/invoices/counter/cart_line_widget.h"
#include "screens/invoices/counter/counter_sales_page.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/purchases/purchase_invoice_page.h"
#include "screens/shell/composed_shell.h"
#include "screens/shell/main_shell.h"
#include "screens/tour/app_tour.h"
#include "screens/tour/layout_audit.h"
#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using test::waitUntil;

QString boughtBarcode(int item) {
    return QStringLiteral("62210000002%1").arg(item, 2, 10, QLatin1Char('0'));
}

// Every unit name an item card gives without a name typed by hand.
QStringList cardUnitNamesForBoxes() {
    namespace t = shared_text;
    return {t::kPieceUnit,  t::kPillUnit,   t::kStripUnit, t::kBoxUnit,
            t::kCartonUnit, t::kBottleUnit, t::kTubeUnit,  t::kUnitWord};
}

// The width the box's style gives the text of its current entry.
int unitTextRoom(const QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.rect = box->rect();
    option.editable = box->isEditable();
    return box->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
        .width();
}

class PurchaseKeysFocusTest : public test::TillShellTest {
protected:
    void SetUp() override {
        test::TillShellTest::SetUp();
        _admin = signInAsAdmin();
        const auto db = AppDatabase::instance().db();
        for (int i = 0; i < 6; ++i) {
            const qint64 id =
                test::stockItem(QStringLiteral("صنف %1").arg(i), boughtBarcode(i), 100, 9, 5);
            // The first is a syrup sold by the bottle, the carton and the
            // piece: the longest names a card gives.
            if (i == 0) {
                db.rawInsert(
                    QStringLiteral("INSERT OR IGNORE INTO pharmacy_drug_profiles "
                                   "(item_id, is_medicine, units_per_strip, strips_per_box, "
                                   "allow_strip_sale, allow_base_sale, box_unit_name, "
                                   "strip_unit_name, base_unit_name) "
                                   "VALUES (?, 1, 6, 2, 1, 1, ?, ?, ?)"),
                    {id, shared_text::kBottleUnit, shared_text::kCartonUnit,
                     shared_text::kPieceUnit});
            }
        }
    }
    PurchaseInvoicePage* openPurchases() {
        composeShell(GetParam(), _admin);
        InvoiceModulePage* module = openInvoicePage(QStringLiteral("purchases"));
        PurchaseInvoicePage* page = module != nullptr ? module->purchases() : nullptr;
        // The page takes the keys once the one it replaces is gone.
        if (page != nullptr)
            std::ignore = waitUntil(
                [page] { return QApplication::focusWidget() == page->quickSearchField(); }, 2000);
        return page;
    }

    // Once the layouts have settled after the last key.
    bool settlesInView(QWidget* widget) const {
        return waitUntil([&] { return test::wholeInView(widget); }, 2000);
    }

    // Each card name whole in the box as it stands on the page.
    void expectNamesWhole(QComboBox* box) {
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(settlesInView(box))
            << qPrintable(test::outOfView(window.get(), {box}).join(QLatin1Char('\n')));
        for (const QString& name : cardUnitNamesForBoxes())
            EXPECT_LE(box->fontMetrics().horizontalAdvance(name), unitTextRoom(box))
                << qPrintable(name) << " in a box " << box->width() << " wide";
    }

private:
    AppUser _admin;
};

INSTANTIATE_TEST_SUITE_P(TillSizes, PurchaseKeysFocusTest,
                         ::testing::Values(QSize(1280, 720), QSize(1366, 768)), test::tillSizeName);

// After a scan, and after an item chosen by its name, the keyboard is in the
// quantity of the line the item went to, that line in view.
TEST_P(PurchaseKeysFocusTest, TheItemSearchHandsTheKeysToTheNewLinesQuantity) {
    PurchaseInvoicePage* page = openPurchases();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), page->quickSearchField());
    test::burst(boughtBarcode(1));
    ASSERT_EQ(page->logic().lines().first().itemName, QStringLiteral("صنف 1"));
    EXPECT_EQ(QApplication::focusWidget(), page->lineField(0, "qty"));
    test::type(QStringLiteral("4"));
    EXPECT_EQ(page->lineField(0, "qty")->text(), QStringLiteral("4"));

    // Back to the search for the next box: the second line's quantity.
    test::press(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), page->quickSearchField());
    test::burst(boughtBarcode(2));
    ASSERT_EQ(page->logic().lines()[1].itemName, QStringLiteral("صنف 2"));
    EXPECT_EQ(QApplication::focusWidget(), page->lineField(1, "qty"));
    EXPECT_TRUE(settlesInView(page->lineField(1, "qty")))
        << qPrintable(test::outOfView(window.get(), {page->lineField(1, "qty")}).join(", "));

    // A name typed and the item taken from the search: the third line's.
    test::press(Qt::Key_Escape);
    test::whenShown<QWidget>([](QWidget* dialog) {
        ASSERT_TRUE(test::hasTheKeys(dialog));
        auto* list = dialog->findChild<QListWidget*>();
        std::ignore = waitUntil([list] { return list != nullptr && list->count() == 1; });
        test::press(Qt::Key_Return);
    });
    test::type(QStringLiteral("صنف 3"));
    test::press(Qt::Key_Return);
    backFromDialog();
    ASSERT_EQ(page->logic().lines()[2].itemName, QStringLiteral("صنف 3"));
    EXPECT_TRUE(
        waitUntil([&] { return QApplication::focusWidget() == page->lineField(2, "qty"); }, 2000));
    EXPECT_TRUE(settlesInView(page->lineField(2, "qty")));
    EXPECT_EQ(page->lineField(0, "qty")->text(), QStringLiteral("4"));
}

// The payment details opened from their toggle: their first field comes in
// view, and Tab goes from the toggle into them, Shift+Tab back to it.
TEST_P(PurchaseKeysFocusTest, OpenedPaymentDetailsComeInViewNextAfterTheirToggle) {
    PurchaseInvoicePage* page = openPurchases();
    ASSERT_NE(page, nullptr);
    for (int item = 1; item <= 3; ++item) {
        test::burst(boughtBarcode(item));
        test::press(Qt::Key_Escape);
    }
    ASSERT_EQ(page->logic().validLines().size(), 3);
    ASSERT_TRUE(test::tabTo(page->detailsButton()));
    test::press(Qt::Key_Space);
    ASSERT_TRUE(page->logic().paymentDetailsOpen());
    EXPECT_TRUE(settlesInView(page->discountField()))
        << qPrintable(test::describe(page->discountField(), window.get()));
    EXPECT_TRUE(settlesInView(page->detailsButton()));
    EXPECT_EQ(QApplication::focusWidget(), page->detailsButton());

    test::press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), page->discountField());
    // The cash two fields on.
    test::press(Qt::Key_Tab);
    test::press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), page->cashField());
    EXPECT_TRUE(settlesInView(page->cashField()));
    test::press(Qt::Key_Backtab, Qt::ShiftModifier);
    test::press(Qt::Key_Backtab, Qt::ShiftModifier);
    test::press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), page->detailsButton());
}

// Every unit name a card gives reads whole in the unit box of a purchase
// line and of a counter line; a longer name typed by hand is cut at its end,
// whole in the tooltip.
TEST_P(PurchaseKeysFocusTest, UnitNamesReadWholeInThePurchaseAndCounterLines) {
    const QString handTyped = QStringLiteral("عبوة بلاستيكية كبيرة للمستشفيات");
    AppDatabase::instance().db().rawUpdate(
        QStringLiteral("UPDATE items SET purchase_unit_name = ? WHERE barcode = ?"),
        {handTyped, boughtBarcode(4)});
    PurchaseInvoicePage* page = openPurchases();
    ASSERT_NE(page, nullptr);
    test::burst(boughtBarcode(0));
    test::press(Qt::Key_Escape);
    test::burst(boughtBarcode(4));
    ASSERT_EQ(page->logic().validLines().size(), 2);
    auto* purchaseUnit = page->lineWidget(0)->findChild<QComboBox*>();
    ASSERT_NE(purchaseUnit, nullptr);
    ASSERT_EQ(purchaseUnit->count(), 3);
    expectNamesWhole(purchaseUnit);
    auto* typedUnit = page->lineWidget(1)->findChild<QComboBox*>();
    ASSERT_NE(typedUnit, nullptr);
    ASSERT_EQ(typedUnit->currentText(), handTyped);
    EXPECT_TRUE(waitUntil([&] { return typedUnit->toolTip() == handTyped; }, 2000));
    EXPECT_TRUE(settlesInView(typedUnit));

    InvoiceModulePage* module = openInvoicePage(QStringLiteral("sales"));
    ASSERT_NE(module, nullptr);
    CounterSalesPage* counter = module->counter();
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(
        waitUntil([&] { return QApplication::focusWidget() == counter->quickScanField(); }, 2000));
    test::burst(boughtBarcode(0));
    ASSERT_EQ(counter->cartRowCount(), 1);
    expectNamesWhole(counter->cartLine(0)->unitField());
}

// A blank price in the quick edit is refused, the dialog keeps what was typed
// and the keyboard goes to the price; letters never get into it; the card
// keeps its price.
TEST_P(PurchaseKeysFocusTest, TheQuickEditNeverSavesABlankOrLettersAsThePrice) {
    PurchaseInvoicePage* page = openPurchases();
    ASSERT_NE(page, nullptr);
    test::burst(boughtBarcode(5));
    ASSERT_EQ(page->logic().lines().first().itemName, QStringLiteral("صنف 5"));
    QPushButton* edit = nullptr;
    for (auto* button : page->lineWidget(0)->findChildren<QPushButton*>())
        edit = button->toolTip() == QStringLiteral("✏️") ? button : edit;
    ASSERT_NE(edit, nullptr);

    bool stayedOpen = false;
    QString kept;
    QString afterLetters;
    test::whenShown<QWidget>([&](QWidget* dialog) {
        ASSERT_TRUE(test::hasTheKeys(dialog));
        auto* sale = dialog->findChild<QLineEdit*>(QStringLiteral("sale_price"));
        ASSERT_NE(sale, nullptr);
        sale->setFocus(Qt::MouseFocusReason);
        sale->selectAll();
        test::press(Qt::Key_Backspace);
        QPushButton* save = nullptr;
        for (auto* button : dialog->findChildren<QPushButton*>())
            save = button->text() == ui_text::kEditConfirm ? button : save;
        ASSERT_NE(save, nullptr);
        ASSERT_TRUE(test::tabTo(save));
        test::press(Qt::Key_Space);
        stayedOpen = dialog->isVisible();
        for (auto* field : dialog->findChildren<QLineEdit*>())
            kept = field->text() == QStringLiteral("صنف 5") ? field->text() : kept;
        EXPECT_EQ(sale->text(), QString());
        if (QApplication::focusWidget() == sale) {
            test::type(QStringLiteral("abc"));
            afterLetters = sale->text();
        }
        test::press(Qt::Key_Escape);
    });
    QTest::mouseClick(edit, Qt::LeftButton);
    backFromDialog();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(kept, QStringLiteral("صنف 5"));
    EXPECT_EQ(afterLetters, QString());
    const Rows stored = AppDatabase::instance().db().rawQuery(
        QStringLiteral("SELECT sale_price FROM items WHERE barcode = ?"), {boughtBarcode(5)});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().value(QStringLiteral("sale_price")).toDouble(), 9);
}

}  // namespace
}  // namespace wexa
