// A working day by keys alone, in the host's window at a till's size with the
// side panel open: a cashier signs in, works ten sales with two of them held
// and resumed later, and signs out; a pharmacist signs in, records a
// purchase and a voucher and gives the cashier a permission. Every key goes
// to the control that has the focus (or to the window when none has it), one
// at a time with the event loop run between them; nothing is clicked and no
// page is called. After each step the database holds what was done, and no
// keystroke was lost on the way.
#include "app_composition.h"
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "screens/accounting/accounting_texts.h"
#include "screens/accounting/hub_page.h"
#include "screens/frame/login_screen.h"
#include "screens/frame/wexa_app.h"
#include "screens/invoices/counter/cart_line_widget.h"
#include "screens/invoices/counter/counter_sales_logic.h"
#include "screens/invoices/counter/counter_sales_page.h"
#include "screens/invoices/counter/draft_tile_button.h"
#include "screens/invoices/counter/sales_drafts_logic.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/purchases/purchase_invoice_page.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "screens/shell/composed_shell.h"
#include "screens/shell/main_shell.h"
#include "screens/users/official_users_permissions_page.h"
#include "screens/users/permission_tree_model.h"
#include "screens/vouchers/voucher_form_view.h"
#include "screens/vouchers/voucher_module_page.h"
#include "support/values.h"
#include "ui/confirmation_dialog.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace wexa::working_day {
namespace {

using test::barcodeOf;
using test::waitUntil;

constexpr int kItems = 6;
constexpr double kStock = 100;

QString nameOf(int item) {
    return QStringLiteral("صنف %1").arg(item);
}
double priceOf(int item) {
    return 4.5 + item;
}

// One sale at the counter: the codes scanned, in order; the quantity typed
// on one of its lines and the number it is; paid with F8 or with the cash
// typed in its field.
struct Sale {
    const char* what;
    std::vector<int> scans;
    int quantityLine;
    QString quantity;
    double quantityIs;
    bool cashTyped = false;
};

// The lines a sale's scans and typed quantity make, in the cart's order.
std::vector<std::pair<int, double>> linesOf(const Sale& sale) {
    std::vector<std::pair<int, double>> lines;
    for (const int item : sale.scans) {
        auto at = std::find_if(lines.begin(), lines.end(),
                               [item](const auto& line) { return line.first == item; });
        if (at == lines.end())
            lines.emplace_back(item, 1);
        else
            at->second += 1;
    }
    lines[sale.quantityLine].second = sale.quantityIs;
    return lines;
}

double totalOf(const Sale& sale) {
    double total = 0;
    for (const auto& [item, quantity] : linesOf(sale))
        total += quantity * priceOf(item);
    return total;
}

class WorkingDayKeysTest : public test::TillShellTest {
protected:
    void SetUp() override {
        test::TillShellTest::SetUp();
        const auto db = AppDatabase::instance().db();
        for (int i = 0; i < kItems; ++i)
            test::stockItem(nameOf(i), barcodeOf(i), kStock, priceOf(i), 2);
        _supplier = db.rawInsert(QStringLiteral(
            "INSERT INTO suppliers (name, phone, company_id) VALUES ('مستودع الشفاء', '0791', 1)"));
        _cashier = addUser(QStringLiteral("cashier"), QStringLiteral("cashier"), kPassword);
        // The pharmacy's head pharmacist also buys, pays and keeps the users.
        const qint64 pharmacist =
            addUser(QStringLiteral("pharma"), QStringLiteral("pharmacist"), kPassword);
        for (const char* name :
             {"purchase.create", "payments.create", "users.view", "users.manage"})
            db.rawInsert(QStringLiteral("INSERT INTO user_permission_overrides "
                                        "(user_id, permission_id, effect) VALUES (?, ?, 'allow')"),
                         {pharmacist, permissionId(QString::fromLatin1(name))});
    }

    // --- the keyboard

    // Where a key goes: the control with the focus, else the active window.
    static QWidget* keyTarget() {
        QWidget* at = QApplication::focusWidget();
        return at != nullptr ? at : QApplication::activeWindow();
    }

    // One key, then the event loop runs as it does between a person's keys.
    static void key(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* at = keyTarget();
        ASSERT_NE(at, nullptr) << "the key went nowhere";
        QTest::keyClick(at, code, modifiers);
        test::runPendingEvents();
    }

    // Text typed one key a character; Arabic letters and digits as an
    // Arabic layout sends them.
    static void type(const QString& text) {
        for (const QChar character : text) {
            QWidget* at = keyTarget();
            ASSERT_NE(at, nullptr) << "the key went nowhere";
            const int code = character.unicode() < 0x80 ? character.toUpper().unicode() : 0;
            QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier, QString(character));
            QApplication::sendEvent(at, &down);
            QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier, QString(character));
            QApplication::sendEvent(at, &up);
            QCoreApplication::processEvents();
        }
    }

    // A barcode reader's burst: the code and Enter.
    static void scan(const QString& code) {
        type(code);
        key(Qt::Key_Return);
    }

    // Tab (or Shift+Tab) until the target has the focus, as a person
    // watches the focus move; false when it never got there.
    static bool tabTo(QWidget* target, bool back = false) {
        for (int i = 0; i < 120 && QApplication::focusWidget() != target; ++i) {
            key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            if (::testing::Test::HasFatalFailure())
                return false;
        }
        return QApplication::focusWidget() == target;
    }

    // --- the application

    LoginScreen* loginScreen() const {
        return app != nullptr ? qobject_cast<LoginScreen*>(app->currentScreen()) : nullptr;
    }

    // Signs in on the sign-in screen by keys: the user name over what it
    // remembers, Enter, the password, Enter.
    void signInByKeys(const QString& username) {
        LoginScreen* login = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            login = loginScreen();
            return login != nullptr && login->isVisible();
        }));
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() != nullptr; }));
        ASSERT_TRUE(tabTo(login->usernameField(), true));
        key(Qt::Key_A, Qt::ControlModifier);
        type(username);
        key(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), login->passwordField());
        type(kPassword);
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] {
            shell = qobject_cast<MainShell*>(app->currentScreen());
            return shell != nullptr && shell->pageWidget() != nullptr;
        })) << "not signed in as "
            << username.toStdString();
        ASSERT_FALSE(shell->sidePanelCollapsed());
        // The first page takes the keys once on screen.
        test::runPendingEvents();
    }

    void signOutByKeys() {
        key(static_cast<Qt::Key>(MainShell::kSidePanelKey));
        for (int i = 0; i < 20 && QApplication::focusWidget() != shell->signOutButton(); ++i)
            key(Qt::Key_Down);
        ASSERT_EQ(QApplication::focusWidget(), shell->signOutButton());
        key(Qt::Key_Return);
        shell = nullptr;
        ASSERT_TRUE(waitUntil([&] { return loginScreen() != nullptr; }));
    }

    // The window as it stands, when pictures are asked for by
    // WEXA_KEYS_WALK_PICTURES (a folder).
    void picture(const char* step) const {
        const QString folder = qEnvironmentVariable("WEXA_KEYS_WALK_PICTURES");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        window->grab().save(QStringLiteral("%1/%2_%3x%4.png")
                                .arg(folder, QString::fromLatin1(step))
                                .arg(GetParam().width())
                                .arg(GetParam().height()));
    }

    // --- the cashier's work

    CounterSalesPage* counter() const {
        auto* module = qobject_cast<InvoiceModulePage*>(shell->pageWidget());
        return module != nullptr ? module->counter() : nullptr;
    }

    // Scans the sale's codes and types its quantity, checking that each
    // code became a line or one more of its line.
    void ringUp(const Sale& sale) {
        CounterSalesPage* page = counter();
        ASSERT_EQ(QApplication::focusWidget(), page->quickScanField());
        std::map<int, double> scanned;
        for (const int item : sale.scans) {
            scan(barcodeOf(item));
            scanned[item] += 1;
            ASSERT_TRUE(page->quickScanField()->text().isEmpty()) << "a scan was not taken";
            ASSERT_EQ(QApplication::focusWidget(), page->quickScanField());
        }
        const auto lines = linesOf(sale);
        const QList<InvoiceLine>& cart = page->logic().cart();
        ASSERT_EQ(cart.size(), static_cast<qsizetype>(lines.size()));
        for (qsizetype i = 0; i < cart.size(); ++i) {
            EXPECT_EQ(cart[i].name, nameOf(lines[i].first));
            EXPECT_DOUBLE_EQ(cart[i].qty, scanned[lines[i].first]);
        }
        // The line's quantity, and Esc back to the scan field.
        ASSERT_TRUE(tabTo(page->cartLine(sale.quantityLine)->quantityField()));
        key(Qt::Key_A, Qt::ControlModifier);
        type(sale.quantity);
        key(Qt::Key_Escape);
        ASSERT_EQ(QApplication::focusWidget(), page->quickScanField());
        ASSERT_DOUBLE_EQ(page->logic().cart().at(sale.quantityLine).qty,
                         lines[sale.quantityLine].second);
        ASSERT_NEAR(page->logic().totals().total, totalOf(sale), 1e-9);
    }

    // Pays and saves the sale on the screen: F8 or the cash typed, F2 and
    // Enter on the save choice as it opens (save without printing).
    void payAndSave(const Sale& sale) {
        CounterSalesPage* page = counter();
        if (sale.cashTyped) {
            ASSERT_TRUE(tabTo(page->cashField()));
            key(Qt::Key_A, Qt::ControlModifier);
            type(sales::money(totalOf(sale)));
        } else {
            key(Qt::Key_F8);
        }
        EXPECT_EQ(page->cashField()->text(), sales::money(totalOf(sale)));
        const qint64 before = test::rowsIn("sales_invoices");
        bool asked = false;
        test::whenItHasTheKeys<QWidget>([&asked](QWidget*) {
            asked = true;
            key(Qt::Key_Return);
        });
        key(Qt::Key_F2);
        backFromDialog();
        ASSERT_TRUE(asked) << "no save choice";
        ASSERT_TRUE(waitUntil([&] { return test::rowsIn("sales_invoices") == before + 1; }));
        ASSERT_TRUE(waitUntil([&] { return !page->logic().saving(); }));
        ASSERT_TRUE(waitUntil([&] {
            return QApplication::focusWidget() == page->quickScanField();
        })) << "the keys did not come back to the scan field after the save";
        EXPECT_EQ(page->cartRowCount(), 0);
        expectSaleSaved(sale);
    }

    // The newest sale holds the sale's lines, its total paid in cash, and
    // each line's stock movement.
    void expectSaleSaved(const Sale& sale) {
        const auto db = AppDatabase::instance().db();
        const Row invoice =
            db.rawQuery(QStringLiteral("SELECT * FROM sales_invoices ORDER BY id DESC LIMIT 1"))
                .first();
        const qint64 id = invoice.value("id").toLongLong();
        EXPECT_NEAR(toDouble(invoice.value("total")), totalOf(sale), 1e-9);
        EXPECT_NEAR(toDouble(invoice.value("cash")), totalOf(sale), 1e-9);
        EXPECT_NEAR(toDouble(invoice.value("account_due")), 0, 1e-9);
        for (const auto& [item, quantity] : linesOf(sale)) {
            SCOPED_TRACE(item);
            const QVariantList where{id, barcodeOf(item)};
            const Rows lines = db.rawQuery(
                QStringLiteral(
                    "SELECT s.quantity, s.price FROM sales_invoice_items s JOIN items i "
                    "ON i.id = s.item_id WHERE s.sales_invoice_id = ? AND i.barcode = ?"),
                where);
            ASSERT_EQ(lines.size(), 1);
            EXPECT_NEAR(toDouble(lines[0].value("quantity")), quantity, 1e-9);
            EXPECT_NEAR(toDouble(lines[0].value("price")), priceOf(item), 1e-9);
            const Rows moved = db.rawQuery(
                QStringLiteral("SELECT m.quantity FROM inventory_movements m JOIN items i ON "
                               "i.id = m.item_id WHERE m.reference_type = 'SALE' AND "
                               "m.movement_type = 'OUT' AND m.reference_id = ? AND i.barcode = ?"),
                where);
            ASSERT_EQ(moved.size(), 1);
            EXPECT_NEAR(toDouble(moved[0].value("quantity")), quantity, 1e-9);
        }
    }

    // F6 holds the sale on the screen, Ctrl+N starts a new one.
    void hold() {
        CounterSalesPage* page = counter();
        key(Qt::Key_F6);
        key(Qt::Key_N, Qt::ControlModifier);
        ASSERT_EQ(page->cartRowCount(), 0);
        ASSERT_EQ(QApplication::focusWidget(), page->quickScanField());
    }

    // Tab to the held draft's tile and Enter: the draft is on the screen.
    void resume(const QString& draftId, const Sale& sale) {
        CounterSalesPage* page = counter();
        const sales::SalesDraftsLogic& drafts = page->logic().drafts();
        QString title;
        for (const sales::HeldSalesInvoice& draft : drafts.drafts()) {
            if (draft.id == draftId)
                title = draft.title;
        }
        ASSERT_FALSE(title.isEmpty());
        const auto onTile = [&] {
            auto* tile = qobject_cast<sales::DraftTileButton*>(QApplication::focusWidget());
            if (tile == nullptr || tile->isCurrent())
                return false;
            for (QLabel* label : tile->findChildren<QLabel*>()) {
                if (label->text().startsWith(title))
                    return true;
            }
            return false;
        };
        for (int i = 0; i < 120 && !onTile(); ++i)
            key(Qt::Key_Tab);
        ASSERT_TRUE(onTile()) << "the held draft's tile is not on the Tab way";
        picture("draft_tile_focused");
        key(Qt::Key_Return);
        ASSERT_EQ(page->logic().drafts().currentId(), draftId);
        ASSERT_EQ(QApplication::focusWidget(), page->quickScanField());
        const auto lines = linesOf(sale);
        ASSERT_EQ(page->cartRowCount(), static_cast<int>(lines.size()));
        EXPECT_NEAR(page->logic().totals().total, totalOf(sale), 1e-9);
    }

    static double stockOf(int item) {
        return toDouble(
            AppDatabase::instance()
                .db()
                .rawQuery(QStringLiteral("SELECT quantity FROM items WHERE barcode = ?"),
                          {barcodeOf(item)})
                .first()
                .value(QStringLiteral("quantity")));
    }

    static constexpr const char* kPassword = "Secret123";
    qint64 _cashier = 0;
    qint64 _supplier = 0;
};

INSTANTIATE_TEST_SUITE_P(TillSizes, WorkingDayKeysTest,
                         ::testing::Values(QSize(1280, 720), QSize(1366, 768)), test::tillSizeName);

TEST_P(WorkingDayKeysTest, ACashiersTenSalesAndAPharmacistsBackOfficeByKeysAlone) {
    test::KeptReceipts printer;
    ASSERT_NO_FATAL_FAILURE(composeStarted(GetParam()));

    // --- The cashier's shift.
    ASSERT_NO_FATAL_FAILURE(signInByKeys(QStringLiteral("cashier")));
    ASSERT_NE(openByKeys(QStringLiteral("sales")), nullptr);
    ASSERT_TRUE(waitUntil([&] {
        return counter() != nullptr && QApplication::focusWidget() == counter()->quickScanField();
    }));
    picture("counter_open");

    const Sale sales[] = {
        {"first", {0, 1, 1}, 0, QStringLiteral("3"), 3},
        {"held first", {2}, 0, QStringLiteral("2"), 2},
        {"third", {3, 4}, 1, QStringLiteral("٤"), 4},
        {"held second", {5, 0}, 0, QStringLiteral("2"), 2},
        {"fifth", {1, 2, 3}, 2, QStringLiteral("1.5"), 1.5},
        {"sixth", {4, 4, 5}, 1, QStringLiteral("2"), 2, true},
        {"seventh", {0}, 0, QStringLiteral("٥٫٥"), 5.5},
        {"eighth", {2, 3, 4, 5}, 3, QStringLiteral("3"), 3},
        {"ninth", {5, 5, 5}, 0, QStringLiteral("4"), 4, true},
        {"tenth", {1, 0}, 1, QStringLiteral("2.5"), 2.5},
    };
    const Sale& heldFirst = sales[1];
    const Sale& heldSecond = sales[3];
    std::map<int, double> sold;
    const auto book = [&sold](const Sale& sale) {
        for (const auto& [item, quantity] : linesOf(sale))
            sold[item] += quantity;
    };
    QStringList held;
    for (const Sale& sale : sales) {
        SCOPED_TRACE(sale.what);
        ASSERT_NO_FATAL_FAILURE(ringUp(sale));
        if (&sale == &heldFirst || &sale == &heldSecond) {
            held << counter()->logic().drafts().currentId();
            if (&sale == &heldSecond)
                picture("sale_held");
            ASSERT_NO_FATAL_FAILURE(hold());
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(payAndSave(sale));
        book(sale);
    }
    // The two held sales resumed from their tiles, paid with the cash typed.
    for (int i = 0; i < 2; ++i) {
        Sale sale = i == 0 ? heldFirst : heldSecond;
        SCOPED_TRACE(sale.what);
        sale.cashTyped = true;
        ASSERT_NO_FATAL_FAILURE(resume(held[i], sale));
        if (i == 1)
            picture("draft_resumed");
        ASSERT_NO_FATAL_FAILURE(payAndSave(sale));
        book(sale);
    }
    EXPECT_EQ(test::rowsIn("sales_invoices"), 10);
    EXPECT_TRUE(printer.jobs.isEmpty());
    for (int item = 0; item < kItems; ++item)
        EXPECT_NEAR(stockOf(item), kStock - sold[item], 1e-9) << nameOf(item).toStdString();
    ASSERT_NO_FATAL_FAILURE(signOutByKeys());

    // --- The pharmacist's back office.
    ASSERT_NO_FATAL_FAILURE(signInByKeys(QStringLiteral("pharma")));

    // A purchase: the supplier by F4, two items scanned, a quantity each.
    ASSERT_NE(openByKeys(QStringLiteral("purchases")), nullptr);
    PurchaseInvoicePage* purchase = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        auto* module = qobject_cast<InvoiceModulePage*>(shell->pageWidget());
        purchase = module != nullptr ? module->purchases() : nullptr;
        return purchase != nullptr && QApplication::focusWidget() == purchase->quickSearchField();
    }));
    test::whenItHasTheKeys<QWidget>([](QWidget* dialog) {
        type(QStringLiteral("الشفاء"));
        auto* table = dialog->findChild<QTableWidget*>();
        std::ignore = waitUntil([table] { return table != nullptr && table->rowCount() == 1; });
        key(Qt::Key_Return);
    });
    key(Qt::Key_F4);
    backFromDialog();
    ASSERT_TRUE(purchase->logic().selectedSupplier().has_value());
    ASSERT_EQ(QApplication::focusWidget(), purchase->quickSearchField());
    const std::pair<int, const char*> bought[] = {{2, "12"}, {4, "7"}};
    for (int row = 0; row < 2; ++row) {
        scan(barcodeOf(bought[row].first));
        ASSERT_GT(purchase->rowCount(), row) << "the scan made no line";
        ASSERT_EQ(purchase->logic().lines()[row].itemName, nameOf(bought[row].first));
        ASSERT_TRUE(tabTo(purchase->lineField(row, "qty")));
        key(Qt::Key_A, Qt::ControlModifier);
        type(QString::fromLatin1(bought[row].second));
        key(Qt::Key_Escape);
        ASSERT_EQ(QApplication::focusWidget(), purchase->quickSearchField());
    }
    ASSERT_EQ(purchase->logic().validLines().size(), 2);
    picture("purchase_lines");
    test::whenItHasTheKeys<QWidget>([](QWidget*) { key(Qt::Key_Return); });
    key(Qt::Key_F2);
    backFromDialog();
    ASSERT_TRUE(waitUntil([&] { return test::rowsIn("purchase_invoices") == 1; }));
    ASSERT_TRUE(waitUntil([&] { return !purchase->logic().saving(); }));
    {
        const Row invoice = AppDatabase::instance()
                                .db()
                                .rawQuery(QStringLiteral("SELECT * FROM purchase_invoices"))
                                .first();
        EXPECT_EQ(invoice.value("supplier_id").toLongLong(), _supplier);
        EXPECT_NEAR(toDouble(invoice.value("total")), (12 + 7) * 2.0, 1e-9);
        for (const auto& [item, quantity] : bought) {
            sold[item] -= QString::fromLatin1(quantity).toDouble();
            EXPECT_NEAR(stockOf(item), kStock - sold[item], 1e-9) << nameOf(item).toStdString();
        }
        // One movement a line: each sale's out, the purchase's in.
        qint64 lines = 2;
        for (const Sale& sale : sales)
            lines += static_cast<qint64>(linesOf(sale).size());
        EXPECT_EQ(test::rowsIn("inventory_movements"), lines);
    }
    EXPECT_TRUE(
        waitUntil([&] { return QApplication::focusWidget() == purchase->quickSearchField(); }));

    // A voucher to a party named by hand, its amount in Arabic digits.
    ASSERT_NE(openByKeys(QStringLiteral("payments_center")), nullptr);
    HubPage* hub = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        hub = qobject_cast<HubPage*>(shell->pageWidget());
        return hub != nullptr && !hub->sectionButtons().isEmpty();
    }));
    if (hub->currentKey() != QStringLiteral("vouchers")) {
        QPushButton* section = nullptr;
        for (QPushButton* button : hub->sectionButtons()) {
            if (button->text() == accounting_text::kSecVouchersTitle)
                section = button;
        }
        ASSERT_NE(section, nullptr);
        ASSERT_TRUE(tabTo(section));
        key(Qt::Key_Return);
    }
    auto* vouchers = qobject_cast<VoucherModulePage*>(hub->currentScreen());
    ASSERT_NE(vouchers, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !vouchers->form()->logic().loading; }));
    const auto field = [&](const char* name) {
        return vouchers->form()->findChild<QWidget*>(QString::fromLatin1(name));
    };
    ASSERT_TRUE(waitUntil([&] {
        QWidget* at = QApplication::focusWidget();
        return at != nullptr && vouchers->form()->isAncestorOf(at);
    })) << "the voucher form did not take the keys";
    ASSERT_TRUE(tabTo(field("entityKind")));
    key(Qt::Key_End);
    ASSERT_TRUE(tabTo(field("otherName")));
    type(QStringLiteral("مؤسسة النور"));
    ASSERT_TRUE(tabTo(field("paidAmount")));
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("٧٥٫٥"));
    picture("voucher_typed");
    test::whenItHasTheKeys<ConfirmationDialog>([](ConfirmationDialog*) { key(Qt::Key_Return); });
    key(Qt::Key_F2);
    backFromDialog();
    ASSERT_TRUE(waitUntil([&] { return test::rowsIn("vouchers") == 1; }));
    {
        const Row voucher =
            AppDatabase::instance().db().rawQuery(QStringLiteral("SELECT * FROM vouchers")).first();
        EXPECT_NEAR(toDouble(voucher.value("total")), 75.5, 1e-9);
        EXPECT_EQ(voucher.value("entity_name").toString(), QStringLiteral("مؤسسة النور"));
    }
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == field("voucherDate"); }));

    // The cashier given a permission: chosen in the list, a line of the
    // tree ticked with Space, the checklist saved and confirmed.
    ASSERT_NE(openByKeys(QStringLiteral("users")), nullptr);
    OfficialUsersPermissionsPage* users = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        users = qobject_cast<OfficialUsersPermissionsPage*>(shell->pageWidget());
        return users != nullptr;
    }));
    UsersPermissionsLogic& logic = users->logic();
    const auto settled = [&] {
        return waitUntil([&] { return !logic.loading() && !logic.ticksPending() && !logic.busy(); },
                         20000);
    };
    ASSERT_TRUE(settled());
    ASSERT_TRUE(tabTo(users->usersTable()));
    for (int i = 0; i < 4 && users->usernameEdit()->text() != QStringLiteral("cashier"); ++i) {
        key(Qt::Key_Down);
        ASSERT_TRUE(settled());
    }
    ASSERT_EQ(users->usernameEdit()->text(), QStringLiteral("cashier"));
    QTreeView* tree = users->permissionTree();
    ASSERT_TRUE(tabTo(tree));
    key(Qt::Key_Down);
    const QModelIndex line = tree->currentIndex();
    ASSERT_TRUE(line.isValid() && line.parent().isValid());
    const qint64 permission = line.data(PermissionTreeModel::kPermissionIdRole).toLongLong();
    const bool had = auth().effectivePermissionIds(_cashier).contains(permission);
    key(Qt::Key_Space);
    picture("permission_ticked");
    ASSERT_TRUE(tabTo(users->savePermissionsButton()));
    test::whenItHasTheKeys<ConfirmationDialog>([](ConfirmationDialog*) { key(Qt::Key_Return); });
    key(Qt::Key_Return);
    backFromDialog();
    ASSERT_TRUE(settled());
    EXPECT_EQ(auth().effectivePermissionIds(_cashier).contains(permission), !had);

    ASSERT_NO_FATAL_FAILURE(signOutByKeys());
}

}  // namespace
}  // namespace wexa::working_day
