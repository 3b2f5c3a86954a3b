// The desktop's key conventions as a person meets them: the application
// composed as the host composes it, in the host's window at the till's sizes,
// driven by keys sent to whatever has the focus.
#include "app_composition.h"
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "fixtures/installed.h"
#include "screens/accounting/hub_page.h"
#include "screens/frame/frame_test_support.h"
#include "screens/frame/wexa_app.h"
#include "screens/invoices/counter/cart_line_widget.h"
#include "screens/invoices/counter/counter_sales_page.h"
#include "screens/invoices/counter/sales_texts.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/purchases/purchase_invoice_page.h"
#include "screens/invoices/shared/invoice_page_texts.h"
#include "screens/shell/composed_shell.h"
#include "screens/shell/edit_record_dialog.h"
#include "screens/shell/generic_table_page.h"
#include "screens/shell/main_shell.h"
#include "screens/stock/import_file_picker.h"
#include "screens/stock/inventory_management_page.h"
#include "screens/stock/item_excel_import_page.h"
#include "screens/users/official_users_permissions_page.h"
#include "screens/users/permission_tree_model.h"
#include "screens/vouchers/voucher_form_view.h"
#include "screens/vouchers/voucher_module_page.h"
#include "support/values.h"
#include "ui/confirmation_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>

namespace wexa {
namespace {

using test::barcodeOf;
using test::keyIn;
using test::press;
using test::waitUntil;
using test::whenShown;

// Answers the workbook picker with a file that is no workbook.
class NotAWorkbook : public ImportFilePicker {
public:
    std::optional<PickedFile> pick(QWidget*) override {
        return PickedFile{QStringLiteral("/tmp/items.xlsx"), QStringLiteral("items.xlsx"),
                          QByteArray("not a workbook")};
    }
};

class DeskKeysTest : public test::TillShellTest {
protected:
    void SetUp() override {
        test::TillShellTest::SetUp();
        const auto db = AppDatabase::instance().db();
        for (int i = 0; i < 3; ++i)
            db.rawInsert(
                QStringLiteral("INSERT INTO items (name, barcode, quantity, sale_price, "
                               "purchase_price, company_id) VALUES (?, ?, 100, 20, 10, 1)"),
                {QStringLiteral("صنف %1").arg(i), barcodeOf(i)});
    }

    // The host's window at the test's size, `user` signed in to the shell.
    void compose(const AppUser& user) { composeShell(GetParam(), user); }

    // The side panel's key, where the keys are (on a page without a
    // control, nowhere but the window).
    void toSidePanel() {
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at != nullptr ? at : window.get(),
                        static_cast<Qt::Key>(MainShell::kSidePanelKey));
    }

    CounterSalesPage* openCounter() {
        auto* module = openByKeys<InvoiceModulePage>(QStringLiteral("sales"));
        if (module == nullptr || !waitUntil([&] { return module->counter() != nullptr; }))
            return nullptr;
        return module->counter();
    }
};

INSTANTIATE_TEST_SUITE_P(TillSizes, DeskKeysTest,
                         ::testing::Values(QSize(1280, 720), QSize(1366, 768)), test::tillSizeName);

// In the save choice Enter presses the focused button: on the cancel it
// saves nothing, on "save and print" it saves and prints.
TEST_P(DeskKeysTest, EnterInTheSaveChoicePressesTheFocusedButton) {
    test::KeptReceipts printer;
    compose(signInAsAdmin());
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), counter->quickScanField());
    test::burst(barcodeOf(1));
    ASSERT_EQ(counter->cartRowCount(), 1);
    // Paid in cash.
    press(Qt::Key_F8);

    whenShown<QWidget>([](QWidget* dialog) {
        ASSERT_TRUE(test::tabToButton(dialog, sales_text::kCancel));
        keyIn(dialog, Qt::Key_Return);
    });
    press(Qt::Key_F2);
    backFromDialog();
    EXPECT_EQ(test::rowsIn("sales_invoices"), 0);
    EXPECT_EQ(counter->cartRowCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), counter->quickScanField());

    whenShown<QWidget>([](QWidget* dialog) {
        ASSERT_TRUE(test::tabToButton(dialog, invoice_page_text::kSaveAndPrint, true));
        keyIn(dialog, Qt::Key_Return);
    });
    press(Qt::Key_F2);
    backFromDialog();
    ASSERT_TRUE(waitUntil([&] { return test::rowsIn("sales_invoices") == 1; }));
    ASSERT_TRUE(waitUntil([&] { return !counter->logic().saving(); }));
    ASSERT_TRUE(waitUntil([&] { return printer.jobs.size() == 1; }));
    EXPECT_TRUE(printer.jobs.first().snapshot.isSales);

    // The purchase's save choice, the cancel focused: nothing written.
    auto* module = openByKeys<InvoiceModulePage>(QStringLiteral("purchases"));
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(waitUntil([&] { return module->purchases() != nullptr; }));
    PurchaseInvoicePage* purchases = module->purchases();
    AppDatabase::instance().db().rawInsert(QStringLiteral(
        "INSERT INTO suppliers (name, phone, company_id) VALUES ('مستودع', '07', 1)"));
    whenShown<QWidget>([](QWidget* dialog) {
        auto* table = dialog->findChild<QTableWidget*>();
        std::ignore = waitUntil([table] { return table != nullptr && table->rowCount() == 1; });
        keyIn(dialog, Qt::Key_Return);
    });
    press(Qt::Key_F4);
    backFromDialog();
    ASSERT_TRUE(purchases->logic().selectedSupplier().has_value());
    ASSERT_EQ(QApplication::focusWidget(), purchases->quickSearchField());
    test::burst(barcodeOf(2));
    ASSERT_EQ(purchases->logic().validLines().size(), 1);
    bool asked = false;
    whenShown<QWidget>([&asked](QWidget* dialog) {
        asked = true;
        ASSERT_TRUE(test::tabToButton(dialog, sales_text::kCancel));
        keyIn(dialog, Qt::Key_Return);
    });
    press(Qt::Key_F2);
    backFromDialog();
    EXPECT_TRUE(asked);
    EXPECT_EQ(test::rowsIn("purchase_invoices"), 0);
}

// F9 takes the keys to the open page's side button, Up and Down walk the
// panel, Enter opens: the counter to the purchases and back, each page's
// working field taking the keys, the open page's button highlighted.
TEST_P(DeskKeysTest, TheSidePanelIsWorkedByKeys) {
    compose(signInAsAdmin());
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), counter->quickScanField());
    EXPECT_TRUE(shell->sideButtons().value(positionOf("sales"))->isChecked());

    // Enter on the open page's own button keeps its highlight and the page.
    toSidePanel();
    QPushButton* sales = shell->sideButtons().value(positionOf("sales"));
    ASSERT_EQ(QApplication::focusWidget(), sales);
    EXPECT_TRUE(sales->toolTip().contains(QKeySequence(MainShell::kSidePanelKey).toString()));
    press(Qt::Key_Return);
    test::runPendingEvents();
    EXPECT_TRUE(shell->sideButtons().value(positionOf("sales"))->isChecked());

    auto* purchases = openByKeys<InvoiceModulePage>(QStringLiteral("purchases"));
    ASSERT_NE(purchases, nullptr);
    ASSERT_TRUE(waitUntil([&] { return purchases->purchases() != nullptr; }));
    ASSERT_TRUE(waitUntil(
        [&] { return QApplication::focusWidget() == purchases->purchases()->quickSearchField(); }));
    EXPECT_TRUE(shell->sideButtons().value(positionOf("purchases"))->isChecked());

    counter = openCounter();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(
        waitUntil([&] { return QApplication::focusWidget() == counter->quickScanField(); }));
}

TEST_P(DeskKeysTest, TheCashierSignsOutByKeys) {
    compose(signIn(addUser("cashier1", "cashier")));
    toSidePanel();
    ASSERT_NE(qobject_cast<QPushButton*>(QApplication::focusWidget()), nullptr);
    for (int i = 0; i < 20 && QApplication::focusWidget() != shell->signOutButton(); ++i)
        press(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), shell->signOutButton());
    press(Qt::Key_Return);
    EXPECT_TRUE(
        waitUntil([&] { return qobject_cast<MainShell*>(app->currentScreen()) == nullptr; }));
}

// The item form, its confirmation declined with Esc: the form is still
// there with what was typed, and nothing is written.
TEST_P(DeskKeysTest, EscAtTheItemFormsConfirmationKeepsTheForm) {
    compose(signInAsAdmin());
    auto* stores = openByKeys<InventoryManagementPage>(QStringLiteral("inventory"));
    ASSERT_NE(stores, nullptr);
    GenericTablePage* items = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (GenericTablePage* table : stores->findChildren<GenericTablePage*>()) {
            if (table->isVisible() && table->addButton()->isVisible())
                items = table;
        }
        return items != nullptr;
    }));
    const qint64 before = test::rowsIn("items");
    bool asked = false;
    bool formKept = false;
    QString typedKept;
    whenShown<EditRecordDialog>([&](EditRecordDialog* form) {
        // What the item form requires, each field reached by Tab; without
        // one of them the save would refuse before asking anything.
        const std::pair<const char*, QString> typed[] = {{"name", QStringLiteral("مرهم")},
                                                         {"item_type", QStringLiteral("دواء")},
                                                         {"purchase_price", "3"},
                                                         {"pieces_per_carton", "1"},
                                                         {"purchase_unit_name", "box"},
                                                         {"store_id", "1"},
                                                         {"is_active", "1"}};
        for (const auto& [name, text] : typed) {
            auto* field = form->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(field, nullptr) << name;
            ASSERT_TRUE(test::tabTo(field)) << name;
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            for (const QChar character : text) {
                QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
                QApplication::sendEvent(field, &down);
            }
        }
        whenShown<ConfirmationDialog>([&asked](ConfirmationDialog* question) {
            asked = true;
            keyIn(question, Qt::Key_Escape);
        });
        // Enter in the field presses the form's save.
        keyIn(form, Qt::Key_Return);
        std::ignore = waitUntil([form] { return QApplication::activeModalWidget() == form; });
        formKept = form->isVisible();
        typedKept = form->findChild<QLineEdit*>(QStringLiteral("name"))->text();
        keyIn(form, Qt::Key_Escape);
    });
    items->addButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    backFromDialog();
    EXPECT_TRUE(asked) << "the form never asked";
    EXPECT_TRUE(formKept);
    EXPECT_EQ(typedKept, QStringLiteral("مرهم"));
    EXPECT_EQ(test::rowsIn("items"), before);
}

// "١٢٫٥" typed as a quantity at the counter is twelve and a half.
TEST_P(DeskKeysTest, ArabicDigitsTypedAsAQuantity) {
    compose(signInAsAdmin());
    CounterSalesPage* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    test::burst(barcodeOf(0));
    ASSERT_EQ(counter->cartRowCount(), 1);
    QLineEdit* quantity = counter->cartLine(0)->quantityField();
    quantity->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return quantity->hasFocus(); }));
    press(Qt::Key_A, Qt::ControlModifier);
    test::type(QStringLiteral("١٢٫٥"));
    EXPECT_EQ(quantity->text(), QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(counter->logic().cart().first().qty, 12.5);
}

// The voucher's save confirmation with the cancel focused writes nothing,
// and the keys are back in the form with the amount typed in Arabic digits.
TEST_P(DeskKeysTest, EnterOnTheVoucherConfirmationsCancelWritesNothing) {
    compose(signInAsAdmin());
    auto* hub = openByKeys<HubPage>(QStringLiteral("payments_center"));
    ASSERT_NE(hub, nullptr);
    auto* vouchers = qobject_cast<VoucherModulePage*>(hub->selectSectionByKey("vouchers"));
    ASSERT_NE(vouchers, nullptr);
    ASSERT_NE(vouchers->form(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return !vouchers->form()->logic().loading; }));
    const auto field = [&](const char* name) {
        return vouchers->form()->findChild<QWidget*>(QString::fromLatin1(name));
    };
    auto* kind = qobject_cast<QComboBox*>(field("entityKind"));
    ASSERT_NE(kind, nullptr);
    kind->setFocus(Qt::TabFocusReason);
    press(Qt::Key_End);
    ASSERT_TRUE(test::tabTo(field("otherName")));
    test::type(QStringLiteral("مؤسسة النور"));
    ASSERT_TRUE(test::tabTo(field("paidAmount")));
    press(Qt::Key_A, Qt::ControlModifier);
    test::type(QStringLiteral("٧٥٫٥"));

    bool asked = false;
    whenShown<ConfirmationDialog>([&asked](ConfirmationDialog* question) {
        asked = true;
        ASSERT_TRUE(test::tabToButton(question, question->cancelButton()->text()));
        keyIn(question, Qt::Key_Return);
    });
    press(Qt::Key_F2);
    backFromDialog();
    ASSERT_TRUE(asked) << "the save asked nothing";
    EXPECT_EQ(test::rowsIn("vouchers"), 0);
    // Declined, the keys are back in the form.
    ASSERT_TRUE(waitUntil([&] {
        QWidget* at = QApplication::focusWidget();
        return at != nullptr && vouchers->form()->isAncestorOf(at);
    })) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "nothing");

    // What was typed is still there for the next try.
    EXPECT_EQ(qobject_cast<QLineEdit*>(field("paidAmount"))->text(), QStringLiteral("75.5"));

    // The second try is confirmed by Enter as the question opens: the voucher
    // is written and the keys wait in the next voucher's first field.
    whenShown<ConfirmationDialog>(
        [](ConfirmationDialog* question) { keyIn(question, Qt::Key_Return); });
    press(Qt::Key_F2);
    backFromDialog();
    ASSERT_TRUE(waitUntil([&] { return test::rowsIn("vouchers") == 1; }));
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == field("voucherDate"); }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "nothing");
}

// After the workbook picker, the keys are on the import's first action,
// never on the side panel's toggle.
TEST_P(DeskKeysTest, TheImportKeepsTheKeysAfterItsFileDialog) {
    NotAWorkbook picker;
    test::Installed<ImportFilePicker> picking(&picker);
    compose(signInAsAdmin());
    auto* stores = openByKeys<InventoryManagementPage>(QStringLiteral("inventory"));
    ASSERT_NE(stores, nullptr);
    ASSERT_NE(stores->importButton(), nullptr);
    stores->importButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return stores->importPage() != nullptr; }));
    ItemExcelImportPage* import = stores->importPage();
    ASSERT_TRUE(waitUntil([&] { return import->pickButton()->isVisible(); }));
    import->pickButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !import->logic().busy(); }));
    // Where the keys go once the import has taken in what it read.
    test::runPendingEvents();
    QWidget* at = QApplication::focusWidget();
    ASSERT_NE(at, nullptr);
    EXPECT_TRUE(import->isAncestorOf(at)) << at->metaObject()->className();
}

// A pharmacist gives a cashier a permission by keys alone: the users screen
// from the side panel, the cashier chosen in the list, the permissions walked
// with the line Space acts on always shown chosen, and the checklist saved.
TEST_P(DeskKeysTest, APermissionIsTickedAndSavedByKeys) {
    const qint64 till = addUser("till", "cashier");
    addUser("zed", "accountant");  // newest: chosen as the page opens
    compose(signInAsAdmin());
    auto* users = openByKeys<OfficialUsersPermissionsPage>(QStringLiteral("users"));
    ASSERT_NE(users, nullptr);
    UsersPermissionsLogic& logic = users->logic();
    const auto settled = [&] {
        return waitUntil([&] { return !logic.loading() && !logic.ticksPending() && !logic.busy(); },
                         20000);
    };
    ASSERT_TRUE(settled());
    ASSERT_TRUE(test::tabTo(users->usersTable()));
    for (int i = 0; i < 4 && users->usernameEdit()->text() != QStringLiteral("till"); ++i) {
        press(Qt::Key_Down);
        ASSERT_TRUE(settled());
    }
    ASSERT_EQ(users->usernameEdit()->text(), QStringLiteral("till"));

    QTreeView* tree = users->permissionTree();
    const auto currentShown = [tree] {
        const QModelIndex current = tree->currentIndex();
        return current.isValid() && tree->selectionModel()->isSelected(current);
    };
    ASSERT_TRUE(test::tabTo(tree));
    EXPECT_TRUE(waitUntil(currentShown)) << "no line shown as the tree takes the keys";
    press(Qt::Key_Down);
    const QModelIndex line = tree->currentIndex();
    ASSERT_TRUE(line.parent().isValid());
    EXPECT_TRUE(currentShown());
    const qint64 permission = line.data(PermissionTreeModel::kPermissionIdRole).toLongLong();
    const bool was = auth().effectivePermissionIds(till).contains(permission);
    press(Qt::Key_Space);
    EXPECT_EQ(line.data(Qt::CheckStateRole).toInt(), was ? Qt::Unchecked : Qt::Checked);
    EXPECT_TRUE(currentShown()) << "the ticked line no longer shown";

    ASSERT_TRUE(test::tabTo(users->savePermissionsButton(), true));
    whenShown<ConfirmationDialog>(
        [](ConfirmationDialog* question) { keyIn(question, Qt::Key_Return); });
    press(Qt::Key_Return);
    backFromDialog();
    ASSERT_TRUE(settled());
    EXPECT_EQ(auth().effectivePermissionIds(till).contains(permission), !was);
}

}  // namespace
}  // namespace wexa
