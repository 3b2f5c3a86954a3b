// A day at the pharmacy by keys alone, in the application composed as the
// host composes it, in the host's window with the side panel open: a
// cashier corrects a sale from the archive, a pharmacist records a purchase
// line by line, gives a cashier permissions and imports a workbook of items.
// Each step checks what the person sees as the keys go and what the
// database holds after.
#include "access/permission_catalog.h"
#include "catalogue/test_workbooks.h"
#include "db/app_database.h"
#include "invoicing/invoice_line.h"
#include "invoicing/invoice_service.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/purchases/purchase_invoice_page.h"
#include "screens/invoices/returns/archive_question_dialog.h"
#include "screens/invoices/returns/archive_texts.h"
#include "screens/invoices/returns/invoice_archive_page.h"
#include "screens/invoices/returns/return_invoice_page.h"
#include "screens/shell/composed_shell.h"
#include "screens/shell/import_workbooks.h"
#include "screens/stock/import_file_picker.h"
#include "screens/stock/inventory_management_page.h"
#include "screens/stock/item_excel_import_page.h"
#include "screens/tour/layout_audit.h"
#include "screens/users/official_users_permissions_page.h"
#include "screens/users/permission_tree_model.h"
#include "support/values.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <optional>

namespace wexa::day_walk {
namespace {

using test::press;
using test::waitUntil;

constexpr const char* kPassword = "Secret123";

QString itemBarcode(int item) {
    return QStringLiteral("62230000001%1").arg(item, 2, 10, QLatin1Char('0'));
}

// The part of the view's rows the person sees: its viewport as every parent
// around it and the window cut it.
QRect seenRows(const QAbstractItemView* view, const QWidget* window) {
    return test::visibleRectIn(view->viewport(), window);
}

// Whether the line lies whole in the part of the view the person sees.
bool lineSeen(const QAbstractItemView* view, const QModelIndex& index, const QWidget* window) {
    const QRect cell = view->visualRect(index);
    if (!index.isValid() || cell.isEmpty())
        return false;
    const QRect line(view->viewport()->mapTo(window, cell.topLeft()), cell.size());
    const QRect seen = seenRows(view, window);
    return seen.top() <= line.top() && line.bottom() <= seen.bottom();
}

// Down until the tree's current line is a permission (a group's line holds
// no tick), Space on it: the line ticked or unticked, or an invalid index
// with a failure.
QModelIndex tickNextPermission(QTreeView* tree) {
    press(Qt::Key_Down);
    if (!tree->currentIndex().parent().isValid())
        press(Qt::Key_Down);
    const QModelIndex line = tree->currentIndex();
    if (!line.isValid() || !line.parent().isValid()) {
        ADD_FAILURE() << "Down did not reach a permission";
        return {};
    }
    const int before = line.data(Qt::CheckStateRole).toInt();
    press(Qt::Key_Space);
    EXPECT_NE(line.data(Qt::CheckStateRole).toInt(), before) << "Space did not tick the line";
    return line;
}

class DayWalkTest : public test::TillShellTest {
protected:
    void SetUp() override {
        test::TillShellTest::SetUp();
        const auto db = AppDatabase::instance().db();
        for (int i = 0; i < 6; ++i)
            _items << test::stockItem(QStringLiteral("صنف %1").arg(i), itemBarcode(i), 100, 10, 4);
        db.rawInsert(
            QStringLiteral("INSERT INTO suppliers (name, phone, company_id) "
                           "VALUES ('مستودع الشفاء', '0791', 1)"));
        _cashier = addUser(QStringLiteral("cashier"), QStringLiteral("cashier"), kPassword);
        // This pharmacy lets its cashiers correct a sale.
        allow(_cashier, {"sales.edit"});
        // The pharmacy's head pharmacist also buys, keeps the users and the
        // items' cards.
        _pharmacist = addUser(QStringLiteral("pharma"), QStringLiteral("pharmacist"), kPassword);
        allow(_pharmacist, {"purchase.create", "users.view", "users.manage", "inventory.view",
                            "inventory.create"});
    }

    void allow(qint64 user, std::initializer_list<const char*> permissions) {
        for (const char* name : permissions)
            AppDatabase::instance().db().rawInsert(
                QStringLiteral("INSERT OR IGNORE INTO user_permission_overrides "
                               "(user_id, permission_id, effect) VALUES (?, ?, 'allow')"),
                {user, permissionId(QString::fromLatin1(name))});
    }

    // The side panel stays open: the page has the rest of the window.
    void composeAs(qint64 user) {
        ASSERT_NO_FATAL_FAILURE(composeShell(GetParam(), signIn(user)));
        ASSERT_FALSE(shell->sidePanelCollapsed()) << "the side panel is closed";
    }

    OfficialUsersPermissionsPage* openUsers() {
        auto* users = openByKeys<OfficialUsersPermissionsPage>(QStringLiteral("users"));
        if (users != nullptr && !settled(users))
            ADD_FAILURE() << "the users page never finished loading";
        return users;
    }

    static bool settled(OfficialUsersPermissionsPage* users) {
        UsersPermissionsLogic& logic = users->logic();
        return waitUntil([&] { return !logic.loading() && !logic.ticksPending() && !logic.busy(); },
                         20000);
    }

    // Down the users list until the cashier is the one in the form.
    static void chooseCashier(OfficialUsersPermissionsPage* users) {
        ASSERT_TRUE(test::tabTo(users->usersTable()));
        for (int i = 0; i < 6 && users->usernameEdit()->text() != QStringLiteral("cashier"); ++i) {
            press(Qt::Key_Down);
            ASSERT_TRUE(settled(users));
        }
        ASSERT_EQ(users->usernameEdit()->text(), QStringLiteral("cashier"));
    }

    static qint64 count(const QString& sql, const QVariantList& values = {}) {
        return toInt(AppDatabase::instance().db().scalar(sql, values));
    }

    QList<qint64> _items;
    qint64 _cashier = 0;
    qint64 _pharmacist = 0;
};

// The till's sizes, for what depends on the page's height.
class AtTillSizes : public DayWalkTest {};
INSTANTIATE_TEST_SUITE_P(TillSizes, AtTillSizes,
                         ::testing::Values(QSize(1280, 720), QSize(1366, 768)), test::tillSizeName);

// The smaller till, where the walk is hardest.
class DayWalkKeysTest : public DayWalkTest {};
INSTANTIATE_TEST_SUITE_P(SmallTill, DayWalkKeysTest, ::testing::Values(QSize(1280, 720)),
                         test::tillSizeName);

// As the users page opens, the permissions tree has the page's height: a
// few lines in view, and walked down by keys the line Space ticks stays
// where the person sees it.
TEST_P(AtTillSizes, ThePermissionsTreeShowsTheLineTickedTenLinesDown) {
    ASSERT_NO_FATAL_FAILURE(composeAs(_pharmacist));
    OfficialUsersPermissionsPage* users = openUsers();
    ASSERT_NE(users, nullptr);
    QTreeView* tree = users->permissionTree();
    ASSERT_TRUE(test::tabTo(tree));
    ASSERT_TRUE(waitUntil([&] { return tree->currentIndex().isValid(); }));
    for (int i = 0; i < 9; ++i)
        press(Qt::Key_Down);
    const QModelIndex line = tickNextPermission(tree);
    ASSERT_TRUE(line.isValid());
    EXPECT_TRUE(waitUntil([&] { return lineSeen(tree, line, window.get()); }))
        << "the ticked line is out of view: "
        << qPrintable(test::describe(tree->viewport(), window.get()));
    const QRect seen = seenRows(tree, window.get());
    EXPECT_GE(seen.height(), 3 * tree->visualRect(line).height())
        << "the tree shows fewer than three lines: "
        << qPrintable(test::describe(tree->viewport(), window.get()));
    // With the actions that work on the ticks, above the tree.
    EXPECT_TRUE(test::wholeInView(users->savePermissionsButton()))
        << "the checklist's actions are cut: "
        << qPrintable(test::describe(users->savePermissionsButton(), window.get()));
    // The page's height, not a strip under the form: most of the window
    // goes to the permissions once they have the keys.
    EXPECT_GE(seen.height(), window->height() / 2)
        << "the tree has a strip of the page: "
        << qPrintable(test::describe(tree->viewport(), window.get()));
}

// The cashier corrects the day's third sale: chosen in the archive by
// Down, its correction opened, a quantity handed back and saved by F2; the
// return stands against that sale.
TEST_P(DayWalkKeysTest, ACashierCorrectsTheThirdSaleFromTheArchive) {
    ASSERT_NO_FATAL_FAILURE(composeAs(_cashier));
    // Once the application's start has set up the branch the sales go to.
    QList<qint64> sales;
    for (int sale = 1; sale <= 4; ++sale) {
        SalesInvoiceRequest request;
        InvoiceLine line;
        line.itemId = _items[sale];
        line.name = QStringLiteral("صنف %1").arg(sale);
        line.qty = sale;
        line.price = 10;
        request.lines = {line};
        request.cash = line.amount();
        request.userId = _cashier;
        sales << InvoiceService::instance().saveSalesInvoice(request);
        ASSERT_GT(sales.last(), 0);
    }
    InvoiceModulePage* module = openSalesArchiveByKeys();
    ASSERT_NE(module, nullptr);
    InvoiceArchivePage* archive = module->archive();
    ASSERT_EQ(archive->state().rows().size(), 4);
    int third = -1;
    for (int row = 0; row < 4; ++row)
        if (toInt(archive->state().rows().at(row).value(QStringLiteral("id"))) == sales[2])
            third = row;
    ASSERT_GT(third, 0) << "the third sale is not listed below the first row";
    ASSERT_TRUE(test::tabTo(archive->table()));
    ASSERT_TRUE(waitUntil([&] { return archive->state().selectedIndex() == 0; }));
    for (int row = 0; row < third; ++row)
        press(Qt::Key_Down);
    ASSERT_TRUE(waitUntil([&] { return archive->state().selectedIndex() == third; }));
    EXPECT_TRUE(lineSeen(archive->table(), archive->table()->currentIndex(), window.get()));

    ASSERT_TRUE(test::tabTo(archive->correctButton()));
    test::whenShown<ArchiveQuestionDialog>([](ArchiveQuestionDialog* question) {
        for (int i = 0; i < 10; ++i) {
            auto* at = qobject_cast<QPushButton*>(question->focusWidget());
            if (at != nullptr && at->text() == archive_text::kStartCorrection)
                break;
            QTest::keyClick(question->focusWidget(), Qt::Key_Tab);
        }
        QTest::keyClick(question->focusWidget(), Qt::Key_Return);
    });
    press(Qt::Key_Return);
    backFromDialog();
    ReturnInvoicePage* correction = module->returnPage();
    ASSERT_NE(correction, nullptr);
    ASSERT_TRUE(waitUntil([&] { return correction->isVisible() && !correction->loading(); }));
    // Tab into the lines lands on the first quantity, ready to type.
    ASSERT_TRUE(test::tabTo(correction->linesTable()));
    test::type(QStringLiteral("1"));
    press(Qt::Key_Return);
    test::whenItHasTheKeys<QWidget>([](QWidget*) { press(Qt::Key_Return); });
    press(Qt::Key_F2);
    backFromDialog();
    EXPECT_TRUE(waitUntil([&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM sales_returns")) == 1;
    })) << "no return was saved";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM sales_returns "
                                   "WHERE original_invoice_id = ?"),
                    {sales[2]}),
              1)
        << "the correction is not of the third sale";
}

// The pharmacist's six-line purchase: the supplier by F4, six scans, Up
// from the last line's quantity to the first, then each line's quantity
// reached by Down, typed there, and saved by F2 with those quantities on
// those lines.
TEST_P(DayWalkKeysTest, APharmacistRecordsASixLinePurchaseByUpAndDown) {
    ASSERT_NO_FATAL_FAILURE(composeAs(_pharmacist));
    InvoiceModulePage* module = openInvoicePage(QStringLiteral("purchases"));
    ASSERT_NE(module, nullptr);
    PurchaseInvoicePage* page = module->purchases();
    // The supplier by F4: a part of the name, Enter on the one found.
    test::whenItHasTheKeys<QWidget>([](QWidget* dialog) {
        test::type(QStringLiteral("الشفاء"));
        auto* table = dialog->findChild<QTableWidget*>();
        std::ignore = waitUntil([table] { return table != nullptr && table->rowCount() == 1; });
        press(Qt::Key_Return);
    });
    press(Qt::Key_F4);
    backFromDialog();
    ASSERT_TRUE(page->logic().selectedSupplier().has_value());
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(QApplication::focusWidget(), page->quickSearchField()) << i;
        test::burst(itemBarcode(i));
        // The turn of the event loop before the person's next key.
        test::runPendingEvents();
        ASSERT_TRUE(waitUntil([&] { return page->rowCount() >= i + 1; }));
        // The scan hands the keys to the new line's quantity; Esc goes back
        // to the search for the next box.
        ASSERT_EQ(QApplication::focusWidget(), page->lineField(i, "qty")) << i;
        if (i < 5)
            press(Qt::Key_Escape);
    }
    ASSERT_EQ(page->logic().validLines().size(), 6);
    // From the last line's quantity Up to the first.
    for (int row = 4; row >= 0; --row) {
        press(Qt::Key_Up);
        ASSERT_EQ(QApplication::focusWidget(), page->lineField(row, "qty"))
            << row << " " << qPrintable(test::describe(QApplication::focusWidget(), window.get()));
    }
    const int quantities[] = {3, 7, 2, 11, 5, 9};
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(QApplication::focusWidget(), page->lineField(row, "qty"));
        EXPECT_TRUE(waitUntil([&] { return test::wholeInView(page->lineField(row, "qty")); }));
        press(Qt::Key_A, Qt::ControlModifier);
        test::type(QString::number(quantities[row]));
        if (row < 5)
            press(Qt::Key_Down);
    }
    test::whenItHasTheKeys<QWidget>([](QWidget*) { press(Qt::Key_Return); });
    press(Qt::Key_F2);
    backFromDialog();
    ASSERT_TRUE(waitUntil([&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM purchase_invoices")) == 1;
    })) << "the purchase was not saved";
    const Rows lines = AppDatabase::instance().db().rawQuery(
        QStringLiteral("SELECT item_id, purchase_unit_qty FROM purchase_invoice_items"));
    ASSERT_EQ(lines.size(), 6);
    for (const Row& line : lines) {
        const auto at = _items.indexOf(toInt(line.value(QStringLiteral("item_id"))));
        ASSERT_GE(at, 0);
        EXPECT_EQ(toDouble(line.value(QStringLiteral("purchase_unit_qty"))), quantities[at])
            << "line of item " << at;
    }
}

// Four permissions ticked for the cashier, each line in view where
// Space ticks it, the checklist saved: the cashier holds what was ticked.
TEST_P(DayWalkKeysTest, APharmacistTicksFourPermissionsForACashierSeeingEachTick) {
    ASSERT_NO_FATAL_FAILURE(composeAs(_pharmacist));
    OfficialUsersPermissionsPage* users = openUsers();
    ASSERT_NE(users, nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseCashier(users));
    QTreeView* tree = users->permissionTree();
    ASSERT_TRUE(test::tabTo(tree));
    QMap<qint64, bool> ticked;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Spread down the tree: three lines on from the last tick.
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        const QModelIndex line = tickNextPermission(tree);
        ASSERT_TRUE(line.isValid());
        EXPECT_TRUE(waitUntil([&] { return lineSeen(tree, line, window.get()); }))
            << "the ticked line is out of view";
        ticked[line.data(PermissionTreeModel::kPermissionIdRole).toLongLong()] =
            line.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    ASSERT_EQ(ticked.size(), 4);
    ASSERT_TRUE(test::tabTo(users->savePermissionsButton()));
    test::whenItHasTheKeys<QWidget>([](QWidget*) { press(Qt::Key_Return); });
    press(Qt::Key_Return);
    backFromDialog();
    ASSERT_TRUE(settled(users));
    const auto held = auth().effectivePermissionIds(_cashier);
    for (auto it = ticked.cbegin(); it != ticked.cend(); ++it)
        EXPECT_EQ(held.contains(it.key()), it.value()) << "permission " << it.key();
}

// A workbook imported from the stores: after the file dialog the keys
// are on the first result action, Enter applies it, the items are in.
TEST_P(DayWalkKeysTest, APharmacistImportsAWorkbook) {
    test::TwoNewItems picker;
    test::Installed<ImportFilePicker> picking(&picker);
    ASSERT_NO_FATAL_FAILURE(composeAs(_pharmacist));
    auto* stores = openByKeys<InventoryManagementPage>(QStringLiteral("inventory"));
    ASSERT_NE(stores, nullptr);
    ASSERT_TRUE(test::tabTo(stores->importButton()));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return stores->importPage() != nullptr; }));
    ItemExcelImportPage* import = stores->importPage();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == import->pickButton(); }));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !import->logic().busy() && import->logic().preview(); }));
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == import->commitButton(); }));
    EXPECT_TRUE(waitUntil([&] { return test::wholeInView(import->commitButton()); }, 3000))
        << qPrintable(test::describe(import->commitButton(), window.get()));
    // Enter confirms, and closes the count of what came in.
    test::whenItHasTheKeys<QWidget>([](QWidget*) {
        test::whenItHasTheKeys<QWidget>([](QWidget*) { press(Qt::Key_Return); });
        press(Qt::Key_Return);
    });
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return stores->importPage() == nullptr; }))
        << "the import never came to its end";
    backFromDialog();
    EXPECT_TRUE(waitUntil([&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM items WHERE name IN (?, ?)"),
                     {QStringLiteral("Panadol Extra 24"), QStringLiteral("Vitamin C 1000")}) == 2;
    })) << "the workbook's items are not in the database";
}

}  // namespace
}  // namespace wexa::day_walk
