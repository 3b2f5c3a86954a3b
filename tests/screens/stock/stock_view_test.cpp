/*
 * Drives the Excel import page and the stores screen through their own widgets, mostly by key
 * presses, and checks both what they show and what reaches the database. A picker with a preset
 * answer hands over the workbook and a presenter with a preset answer takes the confirmations, so
 * neither a file chooser nor a question halts a test. One test follows a workbook from picking
 * through the open rows' decisions to the commit; the other checks who is offered the import and
 * when the tables are rebuilt. Handlers for dialogs are set before the key press that opens them.
 */
#include "screens/stock/stock_fixture.h"

#include "context/branch_context_service.h"
#include "fixtures/answering_dialogs.h"
#include "fixtures/installed.h"
#include "fixtures/widget_driving.h"
#include "records/table_registry.h"
#include "screens/shell/generic_table_page.h"
#include "screens/stock/existing_item_picker_dialog.h"
#include "screens/stock/import_file_picker.h"
#include "screens/stock/import_review_dialog.h"
#include "screens/stock/import_rows_model.h"
#include "screens/stock/inventory_management_page.h"
#include "screens/stock/item_excel_import_page.h"
#include "screens/stock/stock_texts.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace wexa {
namespace {

using namespace stock_text;

// Hands back whatever file holds, as often as it is asked, without opening a chooser; an empty
// file means nothing was picked.
class AnswerWith : public ImportFilePicker {
public:
    std::optional<PickedFile> pick(QWidget*) override { return file; }
    std::optional<PickedFile> file;
};

QPushButton* buttonLabelled(const QList<QPushButton*>& buttons, const QString& label) {
    for (QPushButton* button : buttons) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

class StockViewTest : public test::StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        picker.file = PickedFile{{}, "catalogue.xlsx", catalogue()};
    }
    static void open(QWidget& page) { ASSERT_TRUE(test::showActive(page, {1280, 720})); }

    // Declared before pickerInstalled, which holds its address: members are destroyed in reverse
    // order, so the picker outlives its installation.
    AnswerWith picker;
    test::Installed<ImportFilePicker> pickerInstalled{&picker};
    // Starts by declining, so the first commit attempt has to leave the database alone; the import
    // test sets answer to true for the second.
    test::AnsweringDialogs confirmations{false};
};

TEST_F(StockViewTest, ImportsAWorkbookLinkingOneRowAndCommitsByKeys) {
    ItemExcelImportPage page(clerk);
    QSignalSpy closed(&page, &ItemExcelImportPage::closed);
    open(page);
    EXPECT_EQ(page.storeBox()->currentData().toLongLong(), 1);
    page.pickButton()->setFocus();
    QTest::keyClick(page.pickButton(), Qt::Key_Return);
    ASSERT_TRUE(settled(page.logic()));
    EXPECT_EQ(page.messageLine()->text(), kAnalysed);
    EXPECT_EQ(page.summaryText(), "6|1|1|2|1|Items");
    EXPECT_TRUE(page.chipButtons()[3]->isChecked());
    ASSERT_EQ(page.rowsModel()->rowCount(), 2);
    EXPECT_FALSE(page.commitButton()->isEnabled());
    // Each line is tall enough for its title, its status and every detail
    // (rows to review always name the item they resemble).
    const int spacing = page.rowsView()->fontMetrics().lineSpacing();
    // The list lays its lines out in batches, after the event loop ran.
    std::ignore = QTest::qWaitFor(
        [&] {
            return page.rowsView()->visualRect(page.rowsModel()->index(1)).height() > 2 * spacing;
        },
        2000);
    for (int row = 0; row < page.rowsModel()->rowCount(); ++row) {
        // The list shows a selection of the preview's rows, so a list row has to go through
        // previewIndex() before it can index preview()->rows. The height asked for is one line
        // each for title and status plus the details: with 3 details, 5 line spacings.
        const int details = ItemImportLogic::detailCount(
            page.logic().preview()->rows[page.rowsModel()->previewIndex(row)]);
        EXPECT_GT(details, 0);
        EXPECT_GE(page.rowsView()->visualRect(page.rowsModel()->index(row)).height(),
                  (2 + details) * spacing);
    }

    // The close item: linked to an item picked from the search.
    test::whenShown<ImportReviewDialog>([](ImportReviewDialog* review) {
        QPushButton* pickExisting = buttonLabelled(review->actionButtons(), kPickExisting);
        ASSERT_NE(pickExisting, nullptr);
        // The inner handler is set before the Return below opens the item picker, so it is already
        // waiting when that dialog appears over the first one.
        test::whenShown<ExistingItemPickerDialog>([](ExistingItemPickerDialog* items) {
            QTest::keyClicks(items->searchField(), "syrup");
            ASSERT_EQ(items->shownItems().size(), 1);
            QTest::keyClick(items->searchField(), Qt::Key_Tab);
            QTest::keyClick(items->list(), Qt::Key_Return);
        });
        pickExisting->setFocus();
        QTest::keyClick(pickExisting, Qt::Key_Return);
    });
    ASSERT_TRUE(test::tabTo(page.rowsView()));
    page.rowsView()->setCurrentIndex(page.rowsModel()->index(0));
    // Taken before the dialog opens, so the checks afterwards read the same preview row whatever
    // the list shows by then.
    const int close = page.rowsModel()->previewIndex(0);
    QTest::keyClick(page.rowsView(), Qt::Key_Return);
    const auto& rows = page.logic().preview()->rows;
    EXPECT_EQ(rows[close].rawName, "cough 100ml syrup");
    EXPECT_EQ(rows[close].decision, ItemImportDecision::link);
    EXPECT_EQ(rows[close].matchedItemId, cough);
    EXPECT_EQ(page.statusLine()->text(), kLeftToReview.arg("1"));

    // The row that matched two items offers no new item; it is skipped.
    test::whenShown<ImportReviewDialog>([](ImportReviewDialog* review) {
        EXPECT_EQ(buttonLabelled(review->actionButtons(), kCreateStandalone), nullptr);
        QPushButton* skip = buttonLabelled(review->actionButtons(), kDecisionSkip);
        ASSERT_NE(skip, nullptr);
        skip->setFocus();
        QTest::keyClick(skip, Qt::Key_Return);
    });
    QTest::keyClick(page.rowsView(), Qt::Key_Down);
    QTest::keyClick(page.rowsView(), Qt::Key_Return);
    EXPECT_EQ(page.statusLine()->text(), kReadyToCommit);
    ASSERT_TRUE(page.commitButton()->isEnabled());

    // Declining the confirmation writes nothing and keeps the decisions.
    ASSERT_TRUE(test::tabTo(page.commitButton()));
    QTest::keyClick(page.commitButton(), Qt::Key_Return);
    ASSERT_EQ(confirmations.asked.size(), 1);
    EXPECT_EQ(confirmations.asked[0].title, kConfirmTitle);
    EXPECT_EQ(count("item_import_batches"), 0);
    EXPECT_EQ(page.logic().preview()->unresolvedCount(), 0);

    confirmations.answer = true;
    QString success;
    // The question itself is answered by confirmations without a window, so the first QDialog to
    // appear is the success message. The handler writes to success by reference, which works
    // because the wait below keeps this scope alive until the page has closed.
    test::whenShown<QDialog>([&success](QDialog* done) {
        success = done->windowTitle();
        QTest::keyClick(done->focusWidget() ? done->focusWidget() : done, Qt::Key_Return);
    });
    QTest::keyClick(page.commitButton(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.size() == 1; }, 20000));
    EXPECT_EQ(success, kSuccessTitle);
    EXPECT_TRUE(closed[0][0].toBool());
    EXPECT_EQ(count("items"), 5);
    // The linked row's raw name is kept as an alias of the chosen item.
    EXPECT_EQ(toInt(database().db().scalar(
                  "SELECT item_id FROM item_import_aliases WHERE alias = 'cough 100ml syrup'")),
              cough);
}

TEST_F(StockViewTest, TheStoresScreenOffersImportByPermissionAndReloadsItemsAfterACommit) {
    // The branch columns, as the signed-in application has them.
    BranchContextService::instance().initializeLocalSchema();
    const StoreTabFactory tables = [](const StoreTab& tab, const AppUser& user) -> QWidget* {
        return new GenericTablePage(tab.title, TableRegistry::byNames(tab.tables), tab.readOnly,
                                    user, tab.permissionPrefix);
    };
    {
        InventoryManagementPage cashierPage(signIn(addUser("cashier", "cashier")), tables);
        EXPECT_EQ(cashierPage.importButton(), nullptr);
    }
    InventoryManagementPage page(signIn(clerk.id), tables);
    open(page);
    ASSERT_EQ(page.tabBar()->count(), 4);
    auto* movements = qobject_cast<GenericTablePage*>(page.tabPage(2));
    ASSERT_NE(movements, nullptr);
    // Tab 2 is read-only, so none of the three writing actions may be open, even to a user who can
    // create items on tab 0.
    for (const TableAction action : {TableAction::Create, TableAction::Edit, TableAction::Delete})
        EXPECT_FALSE(movements->state().can(action));
    auto* items = qobject_cast<GenericTablePage*>(page.tabPage(0));
    ASSERT_NE(items, nullptr);
    EXPECT_TRUE(items->state().can(TableAction::Create));

    ASSERT_NE(page.importButton(), nullptr);
    page.importButton()->setFocus();
    QTest::keyClick(page.importButton(), Qt::Key_Return);
    ASSERT_NE(page.importPage(), nullptr);
    QTest::keyClick(page.importPage()->backButton(), Qt::Key_Space);
    EXPECT_EQ(page.importPage(), nullptr);
    // Leaving by the back button commits nothing, so the table page must be the very same object.
    EXPECT_EQ(page.tabPage(0), items);

    page.openExcelImport();
    ASSERT_NE(page.importPage(), nullptr);
    // Plays a finished import: true is the argument the first test finds in closed after its
    // commit. The old items pointer may dangle from here on, so it is only compared, never
    // followed.
    emit page.importPage()->closed(true);
    EXPECT_NE(page.tabPage(0), items);
    EXPECT_EQ(page.tabPage(0)->objectName(), "items-1");
}

}  // namespace
}  // namespace wexa
