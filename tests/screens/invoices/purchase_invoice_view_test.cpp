/*
 * Works the purchase module in a shown window: a whole purchase entered by keys, the form at two
 * widths, Tab along a wide table, and a user who may not create purchases. Keys are sent to the
 * focused widget, so the window must be active and each step depends on where the one before left
 * the focus. Dialogs answer from purchaseDialogs, whose answers have to be set before the key that
 * opens them.
 */
#include "screens/invoices/purchase_invoice_view.h"
#include "fixtures/invariant_fixture.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/purchase_fixture.h"
#include "screens/invoices/purchase_texts.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

namespace text = purchase_text;

class PurchaseViewTest : public test::PurchaseFixture {
protected:
    // The purchase module in a shown, active window of that width.
    PurchaseInvoicePage* open(int width, const AppUser& user) {
        // Replaces the window of an earlier call, so a page pointer from that call must not be
        // used any more.
        module = std::make_unique<InvoiceModulePage>(user, InvoiceMode::purchase, &purchaseDialogs);
        module->resize(width, 900);
        module->show();
        QApplication::setActiveWindow(module.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(module.get()));
        QApplication::processEvents();
        // Null for a user who may not create purchases, which is why the callers check it first.
        return module->purchases();
    }
    // The key to whatever has the focus, as the keyboard sends it.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      const QString& typed = {}) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent down(QEvent::KeyPress, key, modifiers, typed);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, typed);
        // The press may have moved the focus, as Tab does, so the release goes to the widget that
        // has it now.
        if (QWidget* now = QApplication::focusWidget())
            QApplication::sendEvent(now, &up);
    }
    // Sends each character as text with no key code, which lets Arabic be typed without a matching
    // keyboard layout.
    static void type(const QString& typed) {
        for (const QChar c : typed)
            press(0, Qt::NoModifier, QString(c));
    }
    static void tab(int times = 1) {
        for (int i = 0; i < times; ++i)
            press(Qt::Key_Tab);
    }
    static QString focusedName() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    std::unique_ptr<InvoiceModulePage> module;
};

TEST_F(PurchaseViewTest, RecordsAThreeLinePurchaseByKeysAlone) {
    const qint64 pills = medicine("بنادول", 0, 30, 10, 3, true, true);
    database().db().rawUpdate("UPDATE items SET barcode='7001', purchase_price=0.5 WHERE id=?",
                              {pills});
    const qint64 gauze = stockedItem("شاش", 0, 5, "7002");
    const qint64 cotton = stockedItem("قطن", 0, 4);
    PurchaseInvoicePage* page = open(1280, admin());
    ASSERT_NE(page, nullptr);

    // The scripted picker looks for this id among the suppliers it is offered; left at its default
    // of 0 it would pick by that id.
    purchaseDialogs.supplierToPick = supplierId;
    press(Qt::Key_F4);
    EXPECT_EQ(purchaseDialogs.supplierPicks, 1);

    // Line 1: scanned, then its lot and expiry typed in the row.
    press(Qt::Key_F3);
    // Typed text goes wherever the focus is, so the field is checked before typing. The focus
    // checks further down do the same for the row, and make a changed field order fail there and
    // not later in the saved data.
    ASSERT_EQ(QApplication::focusWidget(), page->quickSearchField());
    type("7001");
    press(Qt::Key_Return);
    ASSERT_EQ(page->logic().lines()[0].itemId, pills);
    tab(2);
    ASSERT_EQ(focusedName(), "qty");
    // Selects the quantity already in the field, so that the 2 replaces it and is not added to its
    // digits.
    press(Qt::Key_A, Qt::ControlModifier);
    type("2");
    tab(2);
    ASSERT_EQ(focusedName(), "lot");
    type("L-77");
    tab(2);
    ASSERT_EQ(focusedName(), "expiry");
    // Typed without leading zeros; the batch is checked below for the full form, 2027-06-01.
    type("2027-6-1");

    // Line 2: scanned as well; line 3: found by name in the item search.
    press(Qt::Key_Escape);
    // Escape has taken the focus from the row back to the search, so the barcode lands there. The
    // lot typed before it must survive, as the check on L-77 shows.
    type("7002");
    press(Qt::Key_Return);
    purchaseDialogs.pickedItem = purchaseRow(cotton);
    type("قطن");
    press(Qt::Key_Return);
    // Only the name went through the picker; both barcodes were resolved without it.
    EXPECT_EQ(purchaseDialogs.pickerKeywords, QStringList{"قطن"});
    // Three items and the empty row that waits for the next one.
    ASSERT_EQ(page->rowCount(), 4);
    EXPECT_EQ(page->lineField(0, "lot")->text(), "L-77");
    EXPECT_EQ(page->lineField(2, "price")->text(), "1.00");

    // The script's default save choice is Save, so no other answer has to be prepared.
    press(Qt::Key_F2);
    const Rows saved = rows("SELECT id, total FROM purchase_invoices ORDER BY id DESC LIMIT 1");
    ASSERT_EQ(saved.size(), 1) << page->lastNotice().toStdString();
    EXPECT_EQ(page->lastNotice(),
              text::kSavedPrefix + saved[0].value("id").toString() + text::kSavedDone);
    EXPECT_EQ(number("SELECT COUNT(*) FROM purchase_invoice_items WHERE purchase_invoice_id=?",
                     {saved[0].value("id")}),
              3);
    const Rows batch = rows(
        "SELECT lot_number, expiry_date, quantity FROM pharmacy_batches "
        "WHERE item_id=?",
        {pills});
    ASSERT_EQ(batch.size(), 1);
    EXPECT_EQ(batch[0].value("lot_number").toString(), "L-77");
    EXPECT_EQ(batch[0].value("expiry_date").toString(), "2027-06-01");
    // The row said 2 and the batch holds 60: the quantity is stored in the small unit, 30 to each
    // one bought.
    EXPECT_DOUBLE_EQ(batch[0].value("quantity").toDouble(), 60);
    EXPECT_DOUBLE_EQ(number("SELECT quantity FROM items WHERE id=?", {gauze}), 1);
    test::expectInvariantsHold();
    EXPECT_EQ(page->rowCount(), 1) << "a fresh draft";
}

TEST_F(PurchaseViewTest, TheFormFollowsTheWidthAndNonSaleTypesKeepTheirPrice) {
    const qint64 service = stockedItem("خدمة توصيل", 0, 9);
    // Changed before purchaseRow reads the item, so the row given to the page already has the new
    // type.
    database().db().rawUpdate("UPDATE items SET item_type='SERVICE' WHERE id=?", {service});
    // The two sides of the switch: 699 still gets the phone form, 700 the wide one.
    for (const int width : {699, 700}) {
        SCOPED_TRACE(width);
        PurchaseInvoicePage* page = open(width, admin());
        ASSERT_NE(page, nullptr);
        QTest::qWait(0);
        EXPECT_EQ(page->phoneForm(), width == 699);
        page->logic().applyItemToRow(0, purchaseRow(service));
        QLineEdit* sale = page->lineField(0, "sale");
        ASSERT_NE(sale, nullptr);
        // A service keeps its sale price: the field shows 9.00 but cannot be edited, in either
        // form.
        EXPECT_FALSE(sale->isEnabled());
        EXPECT_EQ(sale->text(), "9.00");
        now += 1000;
    }
}

TEST_F(PurchaseViewTest, TabAlongTheWideTableKeepsTheFocusedFieldInView) {
    const qint64 gauze = stockedItem("شاش", 0, 5);
    // As wide as the shell leaves the page on a 1280 window.
    PurchaseInvoicePage* page = open(1000, admin());
    ASSERT_NE(page, nullptr);
    // Filling the first row adds an empty second one, which gives the last Tab a place to land.
    page->logic().applyItemToRow(0, purchaseRow(gauze));
    ASSERT_EQ(page->rowCount(), 2);
    QApplication::processEvents();
    QLineEdit* first = page->lineField(0, "name");
    QWidget* viewport = first->parentWidget();
    // Climbs from the field to the widget directly inside a QScrollArea. That is the visible part
    // of the table, against which positions are measured.
    while (viewport != nullptr && qobject_cast<QScrollArea*>(viewport->parentWidget()) == nullptr)
        viewport = viewport->parentWidget();
    ASSERT_NE(viewport, nullptr);
    first->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(viewport->rect().contains(QRect(first->mapTo(viewport, QPoint()), first->size())))
        << "the item column is in view at the start";

    // Across every field of the first line to the item of the next: the
    // table scrolls towards the far end and back, and the focused field is
    // never out of sight.
    for (int step = 1; step <= 8; ++step) {
        tab();
        QApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        SCOPED_TRACE(focused->objectName().toStdString() + " after " + std::to_string(step));
        // The field's rectangle in the viewport's coordinates, taken anew after each Tab because
        // scrolling moves it.
        const QRect shown(focused->mapTo(viewport, QPoint()), focused->size());
        // Qt brings the text cursor into view, not always the whole field.
        EXPECT_TRUE(viewport->rect().intersects(shown));
    }
    // The eighth Tab leaves the first line and reaches the item field of the second.
    EXPECT_EQ(QApplication::focusWidget(), page->lineField(1, "name"));
}

TEST_F(PurchaseViewTest, WithoutPurchaseCreateTheNewTabExplains) {
    AppUser viewer = admin();
    viewer.role = "viewer";
    viewer.permissions = {"purchase.view"};
    // The right to view alone gives no purchase page; the first tab holds a label with the reason
    // in its place.
    EXPECT_EQ(open(1000, viewer), nullptr);
    const auto labels = module->tabs()->widget(0)->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.first()->text(), text::kModuleNoCreate);
}

}  // namespace
}  // namespace wexa
