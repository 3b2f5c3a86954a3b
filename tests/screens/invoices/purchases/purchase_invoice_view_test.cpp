/*
 * Works the purchase page as a user does, with keys, typed text and mouse events, then checks what
 * the widgets show and what reached the tables. Most tests use open(), which puts the page into a
 * shown module window and lets purchaseDialogs answer; the quick create tests show the page with
 * its real dialogs and answer those from callbacks. Keys go to whichever widget has the focus, so
 * the window must be active and the order of the presses counts. The layout tests measure widths,
 * scrolling and even the drawn pixels of captions.
 */
#include "fixtures/invariant_fixture.h"
#include "fixtures/widget_driving.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/purchases/purchase_fixture.h"
#include "screens/invoices/purchases/purchase_invoice_page.h"
#include "screens/invoices/purchases/purchase_texts.h"
#include "screens/invoices/shared/quick_create_texts.h"
#include "support/shared_texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>

namespace wexa {
namespace {

namespace text = purchase_text;

class PurchaseViewTest : public test::PurchaseFixture {
protected:
    // The purchase module in a shown, active window of that width.
    PurchaseInvoicePage* open(int width, const AppUser& user) {
        // A page returned by an earlier call belongs to the module that is replaced here, so it
        // must not be used after calling open() again.
        module = std::make_unique<InvoiceModulePage>(user, InvoiceMode::purchase, &purchaseDialogs);
        EXPECT_TRUE(test::showActive(*module, {width, 900}));
        QApplication::processEvents();
        // Null for a user who may not create purchases, so callers check it before they go on.
        return module->purchases();
    }
    static void tab(int times = 1) {
        for (int i = 0; i < times; ++i)
            test::press(Qt::Key_Tab);
    }
    // Gives an empty name when nothing has the focus, so a lost focus fails the comparison instead
    // of crashing the test.
    static QString focusedName() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    // Keeps the window alive for the length of the test, as the page pointer from open() does not
    // own anything.
    std::unique_ptr<InvoiceModulePage> module;
};

TEST_F(PurchaseViewTest, RecordsAThreeLinePurchaseByKeysAlone) {
    const qint64 pills = medicine("بنادول", 0, 30, 10, 3, true, true);
    // Gives the medicine a barcode to scan and a known base price before the page is opened.
    database().db().rawUpdate("UPDATE items SET barcode='7001', purchase_price=0.5 WHERE id=?",
                              {pills});
    const qint64 gauze = stockedItem("شاش", 0, 5, "7002");
    const qint64 cotton = stockedItem("قطن", 0, 4);
    PurchaseInvoicePage* page = open(1280, admin());
    ASSERT_NE(page, nullptr);

    purchaseDialogs.supplierToPick = supplierId;
    test::press(Qt::Key_F4);
    EXPECT_EQ(purchaseDialogs.supplierPicks, 1);

    // Line 1: scanned, then its lot and expiry typed in the row.
    test::press(Qt::Key_F3);
    ASSERT_EQ(QApplication::focusWidget(), page->quickSearchField());
    test::type("7001");
    test::press(Qt::Key_Return);
    ASSERT_EQ(page->logic().lines()[0].itemId, pills);
    // The keyboard goes on in the scanned line's quantity.
    ASSERT_EQ(focusedName(), "qty");
    // Selects the quantity already in the field, so the 2 replaces it instead of being added to
    // its digits.
    test::press(Qt::Key_A, Qt::ControlModifier);
    test::type("2");
    // The lot is two stops after the quantity and the expiry two after the lot. The names are
    // asserted before typing, so a changed Tab order fails here and not later as odd data.
    tab(2);
    ASSERT_EQ(focusedName(), "lot");
    test::type("L-77");
    tab(2);
    ASSERT_EQ(focusedName(), "expiry");
    test::type("2027-6-1");

    // Line 2: scanned as well; line 3: found by name in the item search.
    test::press(Qt::Key_Escape);
    test::type("7002");
    test::press(Qt::Key_Return);
    test::press(Qt::Key_Escape);
    // Has to be set before Return is pressed, because the picker takes its answer at that moment.
    purchaseDialogs.pickedItem = purchaseRow(cotton);
    test::type("قطن");
    test::press(Qt::Key_Return);
    EXPECT_EQ(purchaseDialogs.pickerKeywords, QStringList{"قطن"});
    // Three filled lines and the empty one that follows the last item.
    ASSERT_EQ(page->rowCount(), 4);
    EXPECT_EQ(page->lineField(0, "lot")->text(), "L-77");
    EXPECT_EQ(page->lineField(2, "price")->text(), "1.00");

    test::press(Qt::Key_F2);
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
    // Typed as 2027-6-1 in the row and stored with two-digit month and day.
    EXPECT_EQ(batch[0].value("expiry_date").toString(), "2027-06-01");
    // Two boxes of 3 strips with 10 units each: 2 x 30 = 60 base units.
    EXPECT_DOUBLE_EQ(batch[0].value("quantity").toDouble(), 60);
    EXPECT_DOUBLE_EQ(number("SELECT quantity FROM items WHERE id=?", {gauze}), 1);
    test::expectInvariantsHold();
    EXPECT_EQ(page->rowCount(), 1) << "a fresh draft";
}

TEST_F(PurchaseViewTest, TheFormFollowsTheWidthAndNonSaleTypesKeepTheirPrice) {
    const qint64 service = stockedItem("خدمة توصيل", 0, 9);
    database().db().rawUpdate("UPDATE items SET item_type='SERVICE' WHERE id=?", {service});
    // The two widths stand on either side of the limit: 699 still gets the phone form, 700 the
    // wide one.
    for (const int width : {699, 700}) {
        SCOPED_TRACE(width);
        PurchaseInvoicePage* page = open(width, admin());
        ASSERT_NE(page, nullptr);
        test::runPendingEvents();
        EXPECT_EQ(page->phoneForm(), width == 699);
        // Every control of a line belongs to the page, shown or not: one
        // left without a parent is never deleted.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* button = qobject_cast<QPushButton*>(widget))
                ADD_FAILURE() << "a button without a parent: " << qPrintable(button->text());
        }
        // The same checks run in both forms, since the sale field has to be locked and show the
        // item's price of 9.00 in either layout.
        page->logic().applyItemToRow(0, purchaseRow(service));
        QLineEdit* sale = page->lineField(0, "sale");
        ASSERT_NE(sale, nullptr);
        EXPECT_FALSE(sale->isEnabled());
        EXPECT_EQ(sale->text(), "9.00");
        now += 1000;
    }
}

TEST_F(PurchaseViewTest, TabAlongTheWideTableKeepsTheFocusedFieldInView) {
    // A medicine: its LOT and dates are Tab stops too.
    const qint64 gauze = medicine("مسكن", 0, 30, 10, 3, true, true);
    // As wide as the shell leaves the page on a 1280 window.
    PurchaseInvoicePage* page = open(1000, admin());
    ASSERT_NE(page, nullptr);
    page->logic().applyItemToRow(0, purchaseRow(gauze));
    ASSERT_EQ(page->rowCount(), 2);
    QApplication::processEvents();
    QLineEdit* first = page->lineField(0, "name");
    QWidget* viewport = first->parentWidget();
    // Climbs from the field to the widget that sits directly in the scroll area, its viewport.
    // That is the part a user can see; the wide table inside it would contain the field wherever
    // it was scrolled.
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
        // Lets the scrolling caused by the new focus take place before the position is measured.
        QApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        SCOPED_TRACE(focused->objectName().toStdString() + " after " + std::to_string(step));
        const QRect shown(focused->mapTo(viewport, QPoint()), focused->size());
        // Qt brings the text cursor into view, not always the whole field.
        EXPECT_TRUE(viewport->rect().intersects(shown));
    }
    // Seven Tabs visit the stops after the item field and the eighth reaches the next line, so an
    // added or lost stop also fails here.
    EXPECT_EQ(QApplication::focusWidget(), page->lineField(1, "name"));
}

// The item column's grip, dragged by a hand on the screen: left widens, the
// bounds hold, and a double click gives the column its first width back.
TEST_F(PurchaseViewTest, TheItemColumnIsDraggedWithinItsBoundsAndResetByADoubleClick) {
    const qint64 gauze = stockedItem("شاش", 0, 5);
    PurchaseInvoicePage* page = open(1280, admin());
    ASSERT_NE(page, nullptr);
    page->logic().applyItemToRow(0, purchaseRow(gauze));
    QApplication::processEvents();
    auto* grip = page->findChild<QWidget*>(QStringLiteral("itemColumnGrip"));
    auto* header = page->findChild<QWidget*>(QStringLiteral("itemColumnHeader"));
    ASSERT_TRUE(grip && header);
    // Sends a press, a move and a release straight to the grip, all at the height where the drag
    // began. The start is fixed on the screen, because the grip itself may move while the column
    // changes.
    const auto drag = [grip](int dx) {
        const QPoint start = grip->mapToGlobal(grip->rect().center());
        for (const auto& [type, at, button, held] :
             {std::tuple{QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton},
              std::tuple{QEvent::MouseMove, start + QPoint(dx, 0), Qt::NoButton, Qt::LeftButton},
              std::tuple{QEvent::MouseButtonRelease, start + QPoint(dx, 0), Qt::LeftButton,
                         Qt::NoButton}}) {
            // The local position is worked out afresh for each event, so it stays right if the
            // grip has shifted since the press.
            QMouseEvent event(type, grip->mapFromGlobal(at), at, button, held, Qt::NoModifier);
            QApplication::sendEvent(grip, &event);
        }
    };
    // Looks the field up on each call and measures the cell around it, to show that the lines
    // follow the header.
    const auto cellWidth = [page] { return page->lineField(0, "name")->parentWidget()->width(); };
    // Dragging 60 to the left adds to the starting width: 240 + 60 = 300.
    drag(-60);
    EXPECT_EQ(page->logic().itemColumnWidth(), 300);
    EXPECT_EQ(header->width(), 300);
    EXPECT_EQ(cellWidth(), 300);
    // 300 + 400 would be 700 and is held at 560. Dragging 500 back from there would leave 60,
    // which is held at 160.
    drag(-400);
    EXPECT_EQ(page->logic().itemColumnWidth(), 560);
    drag(500);
    EXPECT_EQ(page->logic().itemColumnWidth(), 160);
    EXPECT_EQ(cellWidth(), 160);
    QTest::mouseDClick(grip, Qt::LeftButton);
    EXPECT_EQ(page->logic().itemColumnWidth(), 240);
    EXPECT_EQ(cellWidth(), 240);
}

TEST_F(PurchaseViewTest, WithoutPurchaseCreateTheNewTabExplains) {
    AppUser viewer = admin();
    viewer.role = "viewer";
    viewer.permissions = {"purchase.view"};
    EXPECT_EQ(open(1000, viewer), nullptr);
    // With no page to show, the first tab still exists and holds a label that gives the reason.
    const auto labels = module->tabs()->widget(0)->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.first()->text(), text::kModuleNoCreate);
}

class PurchaseQuickCreateViewTest : public PurchaseViewTest {
protected:
    // The purchase screen with the real dialogs, shown and active.
    std::unique_ptr<PurchaseInvoicePage> realPage(const AppUser& user) {
        // No dialogs are passed in, so the page opens its own. The caller owns the page and has to
        // keep it while using it.
        auto page = std::make_unique<PurchaseInvoicePage>(user);
        EXPECT_TRUE(test::showActive(*page, {1280, 900}));
        return page;
    }
};

TEST_F(PurchaseQuickCreateViewTest, ThePlusBySupplierAddsAndSelectsTheSupplierByKeys) {
    const auto page = realPage(admin());
    bool confirmed = false;
    // The callbacks are set before the click, because the results are checked as soon as the click
    // returns, and by then both dialogs must have been answered.
    test::whenShown<QWidget>([&confirmed](QWidget* form) {
        // Saving the form asks for a confirmation, answered in its turn.
        test::whenShown<QWidget>([&confirmed](QWidget* confirmation) {
            // Checks that the confirmation has the keyboard, since Return would otherwise go to
            // another window.
            ASSERT_TRUE(test::hasTheKeys(confirmation));
            const auto labels = confirmation->findChildren<QLabel*>();
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
                return l->text() == quick_create_text::kAddSupplierConfirmTitle;
            }));
            confirmed = true;
            test::press(Qt::Key_Return);
        });
        ASSERT_TRUE(test::hasTheKeys(form));
        test::type("مستودع الشفاء");
        test::press(Qt::Key_Tab);
        // Removes whatever the phone field holds at first, so the stored phone is exactly the
        // number typed here.
        test::press(Qt::Key_Backspace);
        test::type("0791");
        test::press(Qt::Key_Return);
    });
    QTest::mouseClick(page->addSupplierButton(), Qt::LeftButton);
    EXPECT_TRUE(confirmed);

    const Row stored = rows("SELECT id, phone FROM suppliers WHERE name='مستودع الشفاء'").value(0);
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored.value("phone").toString(), "0791");
    ASSERT_TRUE(page->logic().selectedSupplier());
    EXPECT_EQ(page->logic().selectedSupplier()->value("id"), stored.value("id"));
    // The field is found by its text among the read-only ones, so the check does not depend on its
    // place in the layout.
    const auto fields = page->findChildren<QLineEdit*>();
    EXPECT_TRUE(std::any_of(fields.begin(), fields.end(), [](QLineEdit* field) {
        return field->isReadOnly() && field->text() == "مستودع الشفاء";
    })) << "the supplier field shows the new supplier";
}

TEST_F(PurchaseQuickCreateViewTest, TheBankAccountPlusAddsAndChoosesTheAccountByKeys) {
    AppUser buyer = admin();
    buyer.role = "buyer";
    buyer.permissions = {"purchase.create"};
    EXPECT_EQ(realPage(buyer)->addBankAccountButton(), nullptr)
        << "no add button for a user who may not manage accounts";

    const auto page = realPage(admin());
    // Opens the payment details first, so that the button can be reached by the click.
    page->logic().setPaymentDetailsOpen(true);
    QAbstractButton* add = page->addBankAccountButton();
    ASSERT_NE(add, nullptr);
    bool confirmed = false;
    // The form's callback sets up the one for the confirmation before it presses Return, since
    // that key is what opens the confirmation.
    test::whenShown<QWidget>([&confirmed](QWidget* form) {
        test::whenShown<QWidget>([&confirmed](QWidget* confirmation) {
            ASSERT_TRUE(test::hasTheKeys(confirmation));
            confirmed = true;
            test::press(Qt::Key_Return);
        });
        ASSERT_TRUE(test::hasTheKeys(form));
        test::type("بنك الإسكان");
        test::press(Qt::Key_Tab);
        test::type("HB");
        test::press(Qt::Key_Tab);
        test::type("IBAN 1");
        test::press(Qt::Key_Return);
    });
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_TRUE(confirmed);

    const auto chosen = page->logic().selectedBankAccount();
    ASSERT_TRUE(chosen) << page->lastNotice().toStdString();
    EXPECT_EQ(chosen->name, "بنك الإسكان");
    // Besides the chosen account in the logic, one of the lists on the page has to show its name,
    // so a list that was not refreshed is noticed.
    const auto lists = page->findChildren<QComboBox*>();
    EXPECT_TRUE(std::any_of(lists.begin(), lists.end(), [](QComboBox* box) {
        return box->currentText() == "بنك الإسكان";
    })) << "the bank account field shows the new account";
}

// The columns of the label's picture that carry ink, as (first, last).
std::pair<int, int> inkColumns(QLabel* label) {
    // Works on the picture as drawn, because the alignment set on a label does not tell where text
    // of another direction ends up.
    const QImage image = label->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    // The colour found most often is taken as the background, so the colours in use need not be
    // known. Any other colour counts as ink.
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    // Both stay at -1 when the picture has a single colour, which the caller checks before it uses
    // them.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background) {
                // Columns are read from left to right: the first is set once and the last moves
                // along. One pixel of ink settles a column, so the rest of it is skipped.
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return {first, last};
}

// In the phone's line cards a Latin caption stands at the right of its cell,
// as the Arabic captions do.
TEST_F(PurchaseViewTest, PhoneCardCaptionsStandAtTheRightWhateverTheirScript) {
    // A width of 600 is below the limit of 700, so the lines are shown as cards.
    PurchaseInvoicePage* page = open(600, admin());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->phoneForm());
    QApplication::processEvents();
    const auto captions = page->lineWidget(0)->findChildren<QLabel*>();
    int checked = 0;
    for (QLabel* caption : captions) {
        if (caption->text() != "LOT / BATCH" && caption->text() != shared_text::kQuantity)
            continue;
        SCOPED_TRACE(caption->text().toStdString());
        // The label must be clearly wider than its text, or left and right could not be told
        // apart.
        ASSERT_GT(caption->width(), 100);
        const auto [first, last] = inkColumns(caption);
        ASSERT_GE(first, 0);
        // Counts the empty columns after the last ink. In a label 200 wide, the ink must reach
        // column 195 or beyond and must not begin before column 67.
        EXPECT_LE(caption->width() - 1 - last, 4) << "ends at the right edge";
        EXPECT_GT(first, caption->width() / 3) << "does not start at the left";
        ++checked;
    }
    // Both captions have to be found; otherwise a changed text would be passed over and the test
    // would check nothing.
    EXPECT_EQ(checked, 2);
}

// The supplier's last invoice day inside the Arabic line is an isolated run,
// so it reads year first as every other date does.
TEST_F(PurchaseViewTest, TheSuppliersLastInvoiceDayReadsYearFirst) {
    // Written before the page is opened, so the supplier already has this day when the page loads
    // its list.
    database().db().rawUpdate("UPDATE suppliers SET last_invoice_date='2026-12-18' WHERE id=?",
                              {supplierId});
    PurchaseInvoicePage* page = open(1280, admin());
    ASSERT_NE(page, nullptr);
    purchaseDialogs.supplierToPick = supplierId;
    test::press(Qt::Key_F4);
    QLabel* line = nullptr;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        // With an empty argument the text ends where the day would begin, so the label is found
        // whatever form the day has.
        if (label->text().startsWith(text::kLastInvoice.arg(QString())))
            line = label;
    }
    ASSERT_NE(line, nullptr);
    // The first mark opens a run that reads from left to right and the second closes it. Without
    // them the parts of the date could appear in reverse order within the Arabic line.
    const QChar isolate(0x2066);
    const QChar popIsolate(0x2069);
    EXPECT_EQ(line->text(), text::kLastInvoice.arg(QString(isolate) + "2026-12-18" + popIsolate));
}

}  // namespace
}  // namespace wexa
