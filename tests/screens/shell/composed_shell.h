#pragma once

// The application composed as the host composes it, in the host's window at a
// given size, with a user signed in to the shell: the start of every test that
// drives the application as a person does, by keys sent to whatever has the
// focus.
#include "access/app_user.h"
#include "app_composition.h"
#include "fixtures/access_fixture.h"
#include "fixtures/installed.h"
#include "fixtures/widget_driving.h"
#include "screens/frame/wexa_app.h"
#include "screens/invoices/counter/counter_sales_page.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/purchases/purchase_invoice_page.h"
#include "screens/invoices/receipt/receipt_print_port.h"
#include "screens/invoices/returns/invoice_archive_page.h"
#include "screens/invoices/shared/invoice_page_texts.h"
#include "screens/shell/main_shell.h"

#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QMainWindow>
#include <QPushButton>
#include <QSize>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace wexa::test {

// How many rows the table of the signed-in tenant holds.
inline qint64 rowsIn(const char* table) {
    return AppDatabase::instance()
        .db()
        .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))
        .first()
        .value(QStringLiteral("n"))
        .toLongLong();
}

class ComposedShell {
protected:
    // The host's window at `size`, shown and active, `user` signed in and
    // the shell's first page built, what it left for later done.
    void composeShell(QSize size, const AppUser& user) {
        ASSERT_NO_FATAL_FAILURE(composeStarted(size));
        app->state().onLoggedIn(user);
        shell = qobject_cast<MainShell*>(app->currentScreen());
        ASSERT_NE(shell, nullptr);
        ASSERT_TRUE(waitUntil([&] { return shell->pageWidget() != nullptr; }));
        runPendingEvents();
    }

    // The host's window at `size`, shown and active, the start-up over and
    // nobody signed in yet: the sign-in screen, when a user exists.
    void composeStarted(QSize size) {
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
    }

    // The window and all it holds gone, before the database it worked on;
    // an answer whose dialog never came fails the test and goes with it, so
    // it never answers the next test's.
    void closeShell() {
        EXPECT_EQ(dropDialogAnswers(), 0) << "a dialog the test answers never came";
        window.reset();
        app = nullptr;
        shell = nullptr;
    }

    // The side panel's place of a page among the user's pages; -1 when the
    // user may not open it.
    int positionOf(const QString& pageId) const {
        const auto& allowed = shell->state().allowed();
        for (int i = 0; i < allowed.size(); ++i) {
            if (allowed[i].id == pageId)
                return i;
        }
        return -1;
    }

    // F9 to the side panel, Up or Down to the page's button, Enter: the page
    // as it stands once built and given the keys; null, with a failure
    // naming the step that went wrong, otherwise.
    template <class Page = QWidget>
    Page* openByKeys(const QString& pageId) {
        const int target = positionOf(pageId);
        if (target < 0) {
            ADD_FAILURE() << pageId.toStdString() << " is not offered";
            return nullptr;
        }
        keyToFocus(static_cast<Qt::Key>(MainShell::kSidePanelKey));
        const int from =
            shell->sideButtons().indexOf(qobject_cast<QPushButton*>(QApplication::focusWidget()));
        if (from < 0) {
            ADD_FAILURE() << "the side panel's key left the keys off the panel";
            return nullptr;
        }
        for (int at = from; at != target; at += target > from ? 1 : -1)
            keyToFocus(target > from ? Qt::Key_Down : Qt::Key_Up);
        if (QApplication::focusWidget() != shell->sideButtons().value(target)) {
            ADD_FAILURE() << "Up and Down did not reach the button of " << pageId.toStdString();
            return nullptr;
        }
        keyToFocus(Qt::Key_Return);
        return openedPage<Page>(pageId);
    }

    // The page's side button given the focus and Enter, without walking the
    // panel: the page as it stands once built and given the keys.
    template <class Page = QWidget>
    Page* openWithSideButton(const QString& pageId) {
        QPushButton* button = shell->sideButtons().value(positionOf(pageId));
        if (button == nullptr) {
            ADD_FAILURE() << pageId.toStdString() << " has no side button";
            return nullptr;
        }
        button->setFocus(Qt::TabFocusReason);
        keyToFocus(Qt::Key_Return);
        return openedPage<Page>(pageId);
    }

    // The sales or the purchases page by its side button, once its working
    // field (the scan or the item search) has the keys, as a person sees it.
    InvoiceModulePage* openInvoicePage(const QString& pageId) {
        auto* module = openWithSideButton<InvoiceModulePage>(pageId);
        if (module == nullptr)
            return nullptr;
        const bool sales = pageId == QStringLiteral("sales");
        const bool ready = waitUntil([&] {
            QWidget* field =
                sales ? (module->counter() != nullptr
                             ? static_cast<QWidget*>(module->counter()->quickScanField())
                             : nullptr)
                      : (module->purchases() != nullptr ? module->purchases()->quickSearchField()
                                                        : nullptr);
            return field != nullptr && QApplication::focusWidget() == field;
        });
        if (!ready) {
            ADD_FAILURE() << pageId.toStdString() << "'s working field never had the keys";
            return nullptr;
        }
        return module;
    }

    // The sales page reached by keys, on its archive: the side panel, then
    // Ctrl+Tab twice (the new sale, the return, the archive), once the
    // archive lists its documents.
    InvoiceModulePage* openSalesArchiveByKeys() {
        auto* module = openByKeys<InvoiceModulePage>(QStringLiteral("sales"));
        if (module == nullptr || !waitUntil([&] { return module->counter() != nullptr; })) {
            ADD_FAILURE() << "the sales page never opened";
            return nullptr;
        }
        press(Qt::Key_Tab, Qt::ControlModifier);
        press(Qt::Key_Tab, Qt::ControlModifier);
        InvoiceArchivePage* archive = module->archive();
        if (archive == nullptr ||
            !waitUntil([&] { return archive->isVisible() && !archive->state().loading(); })) {
            ADD_FAILURE() << "the archive never listed its documents";
            return nullptr;
        }
        return module;
    }

    // A dialog closed: the window system gives the activation back to the
    // window under it (the offscreen platform leaves that to the test), the
    // keys come back to a control of the window, and what the window left
    // for its next turn runs.
    void backFromDialog() {
        EXPECT_TRUE(waitUntil([] { return QApplication::activeModalWidget() == nullptr; }))
            << "a dialog is still open";
        if (QApplication::activeWindow() != window.get()) {
            window->activateWindow();
            QApplication::setActiveWindow(window.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()))
                << "the window never became active again";
        }
        EXPECT_TRUE(waitUntil([this] {
            QWidget* at = QApplication::focusWidget();
            return at != nullptr && window->isAncestorOf(at);
        })) << "the keys never came back to the window";
        runPendingEvents();
    }

    // The sale in progress paid in cash and saved by keys (F8, F2, Enter on
    // the save choice's first action); true once it is written and the
    // counter is ready for the next sale.
    bool saveCashSaleByKeys(CounterSalesPage* counter) {
        const qint64 before = rowsIn("sales_invoices");
        press(Qt::Key_F8);
        whenShown<QWidget>([](QWidget* dialog) {
            ASSERT_TRUE(hasTheKeys(dialog));
            press(Qt::Key_Return);
        });
        press(Qt::Key_F2);
        backFromDialog();
        return waitUntil(
            [&] { return rowsIn("sales_invoices") == before + 1 && !counter->logic().saving(); });
    }

    std::unique_ptr<QMainWindow> window;
    WexaApp* app = nullptr;
    MainShell* shell = nullptr;

private:
    // A key to the control with the focus, else to the window (a page
    // without a control), then the turn of the event loop a person's next
    // key finds.
    void keyToFocus(Qt::Key key) {
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at != nullptr ? at : window.get(), key);
        runPendingEvents();
    }

    // The page just asked for once it stands (the page it replaces is still
    // shown for a moment) with the keys inside it.
    template <class Page>
    Page* openedPage(const QString& pageId) {
        const int target = positionOf(pageId);
        Page* page = nullptr;
        const bool opened = waitUntil([&] {
            page = shell->state().openPage() == target ? qobject_cast<Page*>(shell->pageWidget())
                                                       : nullptr;
            QWidget* at = QApplication::focusWidget();
            return page != nullptr && at != nullptr && page->isAncestorOf(at);
        });
        if (!opened) {
            ADD_FAILURE() << pageId.toStdString() << " never stood with the keys in it";
            return nullptr;
        }
        runPendingEvents();
        return page;
    }
};

// The tests' names at each till size: 1280x720, 1366x768.
inline std::string tillSizeName(const ::testing::TestParamInfo<QSize>& info) {
    return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

// An item in stock in the tenant's first company, as the key tests sell and
// buy it; its id.
inline qint64 stockItem(const QString& name, const QString& barcode, double quantity,
                        double salePrice, double purchasePrice) {
    return AppDatabase::instance().db().rawInsert(
        QStringLiteral("INSERT INTO items (name, barcode, quantity, sale_price, purchase_price, "
                       "company_id) VALUES (?, ?, ?, ?, ?, 1)"),
        {name, barcode, quantity, salePrice, purchasePrice});
}

// The barcode of the key tests' stocked item `item`: 13 digits, as a reader
// sends them.
inline QString barcodeOf(int item) {
    return QStringLiteral("62210000001%1").arg(item, 2, 10, QLatin1Char('0'));
}

// A test of the composed application at a till's window size (its
// parameter), laid out right to left as a person meets it.
class TillShellTest : public AccessFixture,
                      public ComposedShell,
                      public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    void TearDown() override {
        closeShell();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        AccessFixture::TearDown();
    }
};

// Answers the next save choice by keys: Tab to "save and print", then Space.
inline void saveAndPrintByKeys() {
    whenShown<QWidget>([](QWidget* dialog) {
        ASSERT_TRUE(hasTheKeys(dialog));
        EXPECT_TRUE(tabToButton(dialog, invoice_page_text::kSaveAndPrint));
        press(Qt::Key_Space);
    });
}

// Keeps each receipt handed to the printer in place of the print dialog,
// for as long as it lives.
class KeptReceipts : public receipt::ReceiptPrintPort {
public:
    void print(const receipt::ReceiptPrintJob& job) override { jobs << job; }
    QList<receipt::ReceiptPrintJob> jobs;

private:
    Installed<receipt::ReceiptPrintPort> _installed{this};
};

}  // namespace wexa::test
