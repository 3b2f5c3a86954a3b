// The till as a cashier works it: the application composed as the host
// composes it, in the host's window at the sizes of a till, driven by keys
// sent to whatever has the focus and by the bursts of a barcode reader.
#include "app_composition.h"
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "screens/frame/app_root_view.h"
#include "screens/frame/frame_test_support.h"
#include "screens/invoices/cart_line_view.h"
#include "screens/invoices/counter_sales_view.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/purchase_invoice_view.h"
#include "screens/invoices/purchase_texts.h"
#include "screens/shell/main_shell_view.h"

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace wexa {
namespace {

using test::waitUntil;

// The barcodes of the stocked items: 13 digits, as a reader sends them.
QString barcodeOf(int item) {
    return QStringLiteral("62210000001%1").arg(item, 2, 10, QLatin1Char('0'));
}

class TillKeysTest : public test::AccessFixture, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override {
        test::AccessFixture::SetUp();
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        _admin = signInAsAdmin();
        stockItems();
    }
    void TearDown() override {
        window.reset();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        test::AccessFixture::TearDown();
    }

    // Eight items in stock with a barcode each; the first sells by box,
    // strip and pill.
    void stockItems() {
        const auto db = AppDatabase::instance().db();
        for (int i = 0; i < 8; ++i) {
            const qint64 id = db.rawInsert(
                QStringLiteral("INSERT INTO items (name, barcode, quantity, sale_price, "
                               "purchase_price, company_id) VALUES (?, ?, ?, ?, ?, 1)"),
                {QStringLiteral("صنف %1").arg(i), barcodeOf(i), 100, 120 - i, 50});
            if (i == 0) {
                db.rawInsert(QStringLiteral("INSERT OR IGNORE INTO pharmacy_drug_profiles "
                                            "(item_id, is_medicine, units_per_strip, "
                                            "strips_per_box, allow_strip_sale, allow_base_sale) "
                                            "VALUES (?, 1, 10, 3, 1, 1)"),
                             {id});
            }
        }
    }

    // The host's window at that size, the user signed in to the shell.
    void compose(QSize size) {
        window = std::make_unique<QMainWindow>();
        window->setGeometry(10, 10, size.width(), size.height());
        app = new WexaApp(window.get());
        composeApplication(*app);
        window->setCentralWidget(app);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(waitUntil([&] { return !app->state().loading(); }));
        app->state().onLoggedIn(_admin);
        shell = qobject_cast<MainShell*>(app->currentScreen());
        ASSERT_NE(shell, nullptr);
        ASSERT_TRUE(waitUntil([&] { return shell->pageWidget() != nullptr; }));
        QTest::qWait(20);
    }

    QPushButton* sideButton(const QString& pageId) const {
        const auto& allowed = shell->state().allowed();
        for (int i = 0; i < allowed.size(); ++i) {
            if (allowed[i].id == pageId)
                return shell->sideButtons().value(i);
        }
        return nullptr;
    }

    // Opens the page with its side button: focused and Enter, as by keys.
    InvoiceModulePage* openByKeys(const QString& pageId) {
        QPushButton* button = sideButton(pageId);
        if (button == nullptr)
            return nullptr;
        button->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        // Until the page asked for stands: the page it replaces is still
        // shown for a moment, then deleted.
        const bool sales = pageId == QStringLiteral("sales");
        InvoiceModulePage* module = nullptr;
        std::ignore = waitUntil([&] {
            module = qobject_cast<InvoiceModulePage*>(shell->pageWidget());
            if (module != nullptr &&
                (sales ? module->counter() == nullptr : module->purchases() == nullptr))
                module = nullptr;
            return module != nullptr;
        });
        // The cashier's hand moves from the Enter key to the reader.
        QTest::qWait(30);
        return module;
    }

    CounterSalesPage* openCounter() {
        InvoiceModulePage* module = openByKeys(QStringLiteral("sales"));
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

    // Answers the next modal dialog with that key once it is up.
    static void whenDialog(std::function<void(QWidget*)> answer) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr)
                return;
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        });
        timer->start();
    }
    static void escapeNextDialog() {
        whenDialog([](QWidget* dialog) {
            QWidget* at = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
            QTest::keyClick(at, Qt::Key_Escape);
        });
    }

    // A dialog closed: the window system gives the activation back to the
    // window under it (the offscreen platform leaves that to the test).
    void backFromDialog() {
        std::ignore = waitUntil([] { return QApplication::activeModalWidget() == nullptr; });
        if (QApplication::activeWindow() != window.get()) {
            window->activateWindow();
            QApplication::setActiveWindow(window.get());
            std::ignore = QTest::qWaitForWindowActive(window.get());
        }
        QTest::qWait(30);
    }

    qint64 savedSales() const {
        return AppDatabase::instance()
            .db()
            .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM sales_invoices"))
            .first()
            .value(QStringLiteral("n"))
            .toLongLong();
    }

    std::unique_ptr<QMainWindow> window;
    WexaApp* app = nullptr;
    MainShell* shell = nullptr;

private:
    AppUser _admin;
};

std::string sizeName(const ::testing::TestParamInfo<QSize>& info) {
    return QStringLiteral("%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(TillSizes, TillKeysTest,
                         ::testing::Values(QSize(1280, 720), QSize(1366, 768)), sizeName);

TEST_P(TillKeysTest, PagesOpenedFromTheSidePanelTakeTheKeysAndAScanAtOnce) {
    compose(GetParam());
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), counter->quickScanField());
    scan(barcodeOf(1));
    EXPECT_EQ(counter->cartRowCount(), 1);
    EXPECT_TRUE(counter->quickScanField()->text().isEmpty());

    InvoiceModulePage* purchases = openByKeys(QStringLiteral("purchases"));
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
    QTest::qWait(20);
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
    whenDialog([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    key(Qt::Key_F2);
    backFromDialog();
    ASSERT_TRUE(waitUntil([&] { return savedSales() == before + 1; }));
    ASSERT_TRUE(waitUntil([&] { return !counter->logic().saving(); }));
    EXPECT_EQ(counter->cartRowCount(), 0);
    scan(barcodeOf(4));
    EXPECT_EQ(counter->cartRowCount(), 1);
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
         [] {
             escapeNextDialog();
             key(Qt::Key_F4);
         }},
        {"the quick add of a customer, clicked then Esc",
         [&] {
             escapeNextDialog();
             QTest::mouseClick(addCustomer, Qt::LeftButton);
         }},
        {"the save choice, F8 F2 then Esc",
         [] {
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
    InvoiceModulePage* module = openByKeys(QStringLiteral("purchases"));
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
    QTest::qWait(20);
    QStringList wanted{purchase_text::kDetailsHide, purchase_text::kNewButton,
                       purchase_text::kCopyButton, purchase_text::kSaveButton};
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
    QTest::qWait(20);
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

}  // namespace
}  // namespace wexa
