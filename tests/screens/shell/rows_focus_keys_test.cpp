// Rows and fields by keys, as a person meets them: the application composed
// as the host composes it, in the host's window at the till's sizes, driven
// by keys sent to whatever has the focus. The current row of a list is the
// chosen one and stays in view; where a page hands the keys on (after a file
// dialog, a refused save) they land where the work goes on.
#include "app_composition.h"
#include "catalogue/test_workbooks.h"
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "fixtures/add_customer.h"
#include "fixtures/installed.h"
#include "invoicing/invoice_line.h"
#include "invoicing/invoice_service.h"
#include "screens/accounting/accounting_center_page.h"
#include "screens/accounting/payments_center_page.h"
#include "screens/entities/entity_texts.h"
#include "screens/entities/official_entity_crud_page.h"
#include "screens/frame/wexa_app.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/returns/archive_question_dialog.h"
#include "screens/invoices/returns/archive_texts.h"
#include "screens/invoices/returns/invoice_archive_page.h"
#include "screens/invoices/returns/return_invoice_page.h"
#include "screens/partners/partner_edit_dialog.h"
#include "screens/partners/partners_page.h"
#include "screens/partners/partners_texts.h"
#include "screens/shell/composed_shell.h"
#include "screens/shell/edit_record_dialog.h"
#include "screens/shell/generic_table_page.h"
#include "screens/shell/import_workbooks.h"
#include "screens/shell/main_shell.h"
#include "screens/statements/official_entity_statement_page.h"
#include "screens/stock/import_file_picker.h"
#include "screens/stock/inventory_management_page.h"
#include "screens/stock/item_excel_import_page.h"
#include "screens/tour/layout_audit.h"
#include "screens/users/official_users_permissions_page.h"
#include "support/values.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

namespace wexa {
namespace {

using test::keyIn;
using test::press;
using test::tabToButton;
using test::waitUntil;
using test::whenShown;

// Whether the current row of the view lies whole inside the part of the
// window on screen.
bool currentRowInView(const QAbstractItemView* view, const QWidget* window) {
    const QModelIndex current = view->currentIndex();
    if (!current.isValid())
        return false;
    const QRect cell = view->visualRect(current);
    const QRect row(view->viewport()->mapTo(window, QPoint(0, cell.top())),
                    QSize(1, cell.height()));
    QRect visible(view->viewport()->mapTo(window, QPoint(0, 0)), view->viewport()->size());
    for (const QWidget* up = view->viewport()->parentWidget(); up != nullptr && up != window;
         up = up->parentWidget())
        visible &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    visible &= window->rect();
    return visible.top() <= row.top() && row.bottom() <= visible.bottom();
}

const char* focusName() {
    QWidget* at = QApplication::focusWidget();
    return at == nullptr ? "nothing" : at->metaObject()->className();
}

class RowsFocusKeysTest : public test::TillShellTest {
protected:
    void compose(const AppUser& user) { composeShell(GetParam(), user); }

    // A walk-in sale of one line, paid in cash, through the invoice service.
    static qint64 sellOne(qint64 user, qint64 item, double quantity) {
        SalesInvoiceRequest request;
        InvoiceLine line;
        line.itemId = item;
        line.name = QStringLiteral("صنف");
        line.qty = quantity;
        line.price = 10;
        request.lines = {line};
        request.cash = line.amount();
        request.userId = user;
        return InvoiceService::instance().saveSalesInvoice(request);
    }

private:
};

INSTANTIATE_TEST_SUITE_P(TillSizes, RowsFocusKeysTest,
                         ::testing::Values(QSize(1280, 720), QSize(1366, 768)), test::tillSizeName);

// A cashier corrects the third sale of the day: Down twice in the archive
// chooses it (its details follow the row the keys move), and the correction
// opens on that sale, not on the newest.
TEST_P(RowsFocusKeysTest, TheThirdDocumentOfTheArchiveIsCorrectedByKeys) {
    const AppUser admin = signInAsAdmin();
    const qint64 item = AppDatabase::instance().db().rawInsert(
        QStringLiteral("INSERT INTO items (name, quantity, sale_price, purchase_price, company_id) "
                       "VALUES ('شراب', 100, 10, 5, 1)"));
    compose(admin);
    // Once the application's start has set up the branch the sales go to.
    for (int sale = 1; sale <= 4; ++sale)
        sellOne(admin.id, item, sale);
    InvoiceModulePage* module = openSalesArchiveByKeys();
    ASSERT_NE(module, nullptr);
    InvoiceArchivePage* archive = module->archive();
    ASSERT_GE(archive->state().rows().size(), 4);
    const QVariant third = archive->state().rows().at(2).value(QStringLiteral("doc_no"));
    ASSERT_TRUE(waitUntil([&] { return archive->state().selectedIndex() == 0; }));

    ASSERT_TRUE(test::tabTo(archive->table()));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_TRUE(waitUntil([&] { return archive->state().selectedIndex() == 2; }))
        << "the details stay on document " << archive->state().selectedIndex();
    EXPECT_TRUE(waitUntil([&] { return currentRowInView(archive->table(), window.get()); }))
        << "the chosen row is out of view";
    // Enter and Space on the row it is on keep it chosen.
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] {
        return archive->state().selectedIndex() == 2 && archive->correctButton()->isEnabled();
    }));

    ASSERT_TRUE(test::tabTo(archive->correctButton()));
    whenShown<ArchiveQuestionDialog>([](ArchiveQuestionDialog* question) {
        if (tabToButton(question, archive_text::kStartCorrection))
            keyIn(question, Qt::Key_Return);
        else
            question->reject();
    });
    press(Qt::Key_Return);
    backFromDialog();
    ReturnInvoicePage* correction = module->returnPage();
    ASSERT_NE(correction, nullptr);
    ASSERT_TRUE(waitUntil([&] { return correction->isVisible() && !correction->loading(); }));
    // The field names the invoice as "#<number> - <customer>".
    EXPECT_TRUE(
        correction->invoiceField()->text().startsWith(QStringLiteral("#%1 ").arg(toText(third))))
        << correction->invoiceField()->text().toStdString();
}

// At the till's sizes the permissions tree has the page's height: walked
// down by keys, the line Space ticks is in view where it is ticked.
TEST_P(RowsFocusKeysTest, APermissionTickedTenLinesDownIsSeen) {
    const AppUser admin = signInAsAdmin();
    addUser("till", "cashier");  // newest: chosen as the page opens
    compose(admin);
    auto* users = openByKeys<OfficialUsersPermissionsPage>(QStringLiteral("users"));
    ASSERT_NE(users, nullptr);
    UsersPermissionsLogic& logic = users->logic();
    ASSERT_TRUE(waitUntil(
        [&] { return !logic.loading() && !logic.ticksPending() && !logic.busy(); }, 20000));
    QTreeView* tree = users->permissionTree();
    ASSERT_TRUE(test::tabTo(tree));
    ASSERT_TRUE(waitUntil([&] { return tree->currentIndex().isValid(); }));
    for (int i = 0; i < 10; ++i)
        press(Qt::Key_Down);
    // A group's line holds no tick: the next line is its first permission.
    if (!tree->currentIndex().parent().isValid())
        press(Qt::Key_Down);
    const QModelIndex line = tree->currentIndex();
    ASSERT_TRUE(line.parent().isValid());
    const int before = line.data(Qt::CheckStateRole).toInt();
    press(Qt::Key_Space);
    EXPECT_NE(line.data(Qt::CheckStateRole).toInt(), before);
    EXPECT_TRUE(waitUntil([&] { return currentRowInView(tree, window.get()); }))
        << "the ticked line is out of view";
    // The tree has room for more than a line or two on screen.
    const QRect shown =
        QRect(tree->viewport()->mapTo(window.get(), QPoint(0, 0)), tree->viewport()->size()) &
        window->rect();
    EXPECT_GE(shown.height(), 5 * tree->visualRect(line).height());
}

// After the file dialog the keys are on the import's first result action,
// never on the back arrow, where Enter would leave and drop the preview.
TEST_P(RowsFocusKeysTest, TheImportHandsTheKeysToItsResult) {
    test::TwoNewItems picker;
    test::Installed<ImportFilePicker> picking(&picker);
    compose(signInAsAdmin());
    auto* stores = openByKeys<InventoryManagementPage>(QStringLiteral("inventory"));
    ASSERT_NE(stores, nullptr);
    ASSERT_TRUE(test::tabTo(stores->importButton()));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return stores->importPage() != nullptr; }));
    ItemExcelImportPage* import = stores->importPage();
    ASSERT_TRUE(waitUntil([&] { return import->pickButton()->isVisible(); }));
    ASSERT_TRUE(test::tabTo(import->pickButton()));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !import->logic().busy() && import->logic().preview(); }));
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == import->commitButton(); }))
        << focusName();
}

// A required field left empty: the save stops with its notice and the keys
// go into that field, in view, in the records screen and in the edit dialog
// of the tables.
TEST_P(RowsFocusKeysTest, ARequiredFieldLeftEmptyTakesTheKeys) {
    compose(signInAsAdmin());
    auto* records = openByKeys<OfficialEntityCrudPage>(QStringLiteral("customers"));
    ASSERT_NE(records, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !records->logic().loading(); }));
    QWidget* name = records->field(QStringLiteral("name"));
    QWidget* phone = records->field(QStringLiteral("phone"));
    ASSERT_TRUE(name != nullptr && phone != nullptr);
    ASSERT_TRUE(test::tabTo(phone));
    test::type(QStringLiteral("0790"));
    ASSERT_TRUE(test::tabTo(records->saveButton()));
    press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == name; })) << focusName();
    EXPECT_TRUE(waitUntil([&] { return test::wholeInView(name); }));

    auto* stores = openByKeys<InventoryManagementPage>(QStringLiteral("inventory"));
    ASSERT_NE(stores, nullptr);
    auto* items = qobject_cast<GenericTablePage*>(stores->tabPage(0));
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(waitUntil([&] { return items->addButton()->isVisible(); }));
    ASSERT_TRUE(test::tabTo(items->addButton()));
    bool refused = false;
    bool focused = false;
    bool seen = false;
    whenShown<EditRecordDialog>([&](EditRecordDialog* dialog) {
        QWidget* required = dialog->field(QStringLiteral("name"));
        // Down the form, away from the name, and Enter there.
        for (int i = 0; i < 6; ++i)
            keyIn(dialog, Qt::Key_Tab);
        test::type(QStringLiteral("5"));
        keyIn(dialog, Qt::Key_Return);
        QCoreApplication::processEvents();
        refused = dialog->isVisible() && !dialog->values().has_value();
        focused = waitUntil([&] { return dialog->focusWidget() == required; }, 3000);
        seen = waitUntil([&] { return test::wholeInView(required); }, 3000);
        dialog->reject();
    });
    press(Qt::Key_Return);
    backFromDialog();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(focused) << "the keys are not in the required field";
    EXPECT_TRUE(seen) << "the required field is out of view";
}

// A customer's statement opened from the records, whose action buttons the
// keys reached below the fold, opens at its top: its back arrow, title,
// refresh and copy in view.
TEST_P(RowsFocusKeysTest, AStatementOpensAtItsTop) {
    const AppUser admin = signInAsAdmin();
    test::addCustomer(QStringLiteral("سالم"));
    compose(admin);
    auto* records = openByKeys<OfficialEntityCrudPage>(QStringLiteral("customers"));
    ASSERT_NE(records, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !records->logic().loading(); }));
    ASSERT_GE(records->model()->rowCount(), 1);
    ASSERT_TRUE(test::tabTo(records->table()));
    press(Qt::Key_Down);
    ASSERT_TRUE(waitUntil([&] { return records->logic().selected().has_value(); }));
    QPushButton* statement = nullptr;
    for (QPushButton* button : records->quickButtons()) {
        if (button->text().contains(entities_text::kMatchStatement)) {
            statement = button;
            break;
        }
    }
    ASSERT_NE(statement, nullptr);
    ASSERT_TRUE(test::tabTo(statement));
    press(Qt::Key_Return);
    OfficialEntityStatementPage* page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        QWidget* opened = records->openedScreen();
        page = opened == nullptr ? nullptr : opened->findChild<OfficialEntityStatementPage*>();
        return page != nullptr && !page->logic().loading();
    }));
    test::runPendingEvents();
    EXPECT_TRUE(waitUntil([&] {
        return test::wholeInView(page->backButton()) && test::wholeInView(page->titleLabel()) &&
               test::wholeInView(page->refreshButton()) && test::wholeInView(page->copyButton());
    })) << "the statement's top is out of view";
}

// An expense saved by keys shows in its list at once, drawn, without the
// list having to take the focus first.
TEST_P(RowsFocusKeysTest, ASavedExpenseIsDrawnInItsList) {
    compose(signInAsAdmin());
    auto* hub = openByKeys<PaymentsCenterPage>(QStringLiteral("payments_center"));
    ASSERT_NE(hub, nullptr);
    auto* expenses =
        qobject_cast<OfficialEntityCrudPage*>(hub->selectSectionByKey(QStringLiteral("expenses")));
    ASSERT_NE(expenses, nullptr);
    ASSERT_TRUE(waitUntil([&] { return expenses->isVisible() && !expenses->logic().loading(); }));
    ASSERT_EQ(expenses->model()->rowCount(), 0);
    const auto fill = [&](const char* column, const QString& text) {
        auto* field = qobject_cast<QLineEdit*>(expenses->field(QLatin1String(column)));
        ASSERT_NE(field, nullptr) << column;
        ASSERT_TRUE(test::tabTo(field)) << column;
        field->selectAll();
        test::type(text);
    };
    fill("voucher_number", QStringLiteral("1"));
    const qint64 account = toInt(AppDatabase::instance().db().scalar(
        QStringLiteral("SELECT id FROM accounts WHERE UPPER(TRIM(COALESCE(type, ''))) "
                       "NOT IN ('HEADER', '') ORDER BY UPPER(type) = 'EXPENSE' DESC, id LIMIT 1")));
    ASSERT_GT(account, 0);
    fill("expense_account_id", QString::number(account));
    fill("total", QStringLiteral("25"));
    fill("date", QDate::currentDate().toString(Qt::ISODate));
    ASSERT_TRUE(test::tabTo(expenses->saveButton()));
    test::whenItHasTheKeys<QWidget>([](QWidget*) { press(Qt::Key_Return); });
    press(Qt::Key_Return);
    backFromDialog();
    ASSERT_TRUE(waitUntil([&] {
        return !expenses->logic().loading() && expenses->model()->rowCount() == 1;
    })) << "the expense was not saved";
    QTableView* table = expenses->table();
    ASSERT_FALSE(table->hasFocus());
    // Its row stands in the part of the list on screen, and the list is not
    // an empty box there.
    EXPECT_TRUE(waitUntil([&] {
        if (!table->isVisible() || table->rowHeight(0) <= 0 || table->columnWidth(0) <= 0)
            return false;
        const QRect row(0, table->rowViewportPosition(0), table->viewport()->width(),
                        table->rowHeight(0));
        return table->viewport()->rect().contains(row) &&
               !table->viewport()->visibleRegion().intersected(row).isEmpty();
    })) << "the saved row is not in the list's view";
    const QImage drawn = table->viewport()->grab().toImage();
    bool uniform = true;
    for (int y = 0; y < drawn.height() && uniform; ++y)
        for (int x = 0; x < drawn.width() && uniform; ++x)
            uniform = drawn.pixel(x, y) == drawn.pixel(0, 0);
    EXPECT_FALSE(uniform) << "the list is drawn empty";
}

// A partner saved without a name: the form stays open with its refusal and
// the keys go into the name field, in view.
TEST_P(RowsFocusKeysTest, APartnerWithoutANameTakesTheKeysToTheName) {
    compose(signInAsAdmin());
    auto* hub = openByKeys<AccountingCenterPage>(QStringLiteral("accounting_center"));
    ASSERT_NE(hub, nullptr);
    auto* partners =
        qobject_cast<PartnersPage*>(hub->selectSectionByKey(QStringLiteral("partners")));
    ASSERT_NE(partners, nullptr);
    ASSERT_TRUE(waitUntil([&] { return partners->isVisible() && !partners->logic().loading(); }));
    QPushButton* add = nullptr;
    for (QPushButton* button : partners->findChildren<QPushButton*>())
        if (button->text() == partners_text::kAddPartner && button->isVisible())
            add = button;
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(test::tabTo(add));
    bool open = false;
    bool focused = false;
    bool seen = false;
    whenShown<PartnerEditDialog>([&](PartnerEditDialog* dialog) {
        // The share typed, the name left empty, the focus moved on.
        keyIn(dialog, Qt::Key_Tab);
        test::type(QStringLiteral("10"));
        test::whenItHasTheKeys<QWidget>([](QWidget*) { press(Qt::Key_Return); });
        if (tabToButton(dialog, partners_text::kSave))
            keyIn(dialog, Qt::Key_Return);
        open = dialog->isVisible();
        focused = waitUntil([&] { return dialog->focusWidget() == dialog->nameField(); }, 3000);
        seen = waitUntil([&] { return test::wholeInView(dialog->nameField()); }, 3000);
        dialog->reject();
    });
    press(Qt::Key_Return);
    backFromDialog();
    EXPECT_TRUE(open) << "the form closed on the refusal";
    EXPECT_TRUE(focused) << "the keys are not in the name field";
    EXPECT_TRUE(seen) << "the name field is out of view";
}

}  // namespace
}  // namespace wexa
