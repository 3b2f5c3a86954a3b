// A save the store refuses, met through the composed application: the form
// stays open with the refusal's message and every value typed, so the person
// corrects one field and saves again.
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "screens/invoices/counter/counter_sales_page.h"
#include "screens/invoices/counter/drafts_texts.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/shared/text_fields_dialog.h"
#include "screens/shell/composed_shell.h"
#include "screens/shell/edit_record_dialog.h"
#include "screens/shell/generic_table_page.h"
#include "screens/shell/main_shell.h"
#include "screens/shell/record_table_model.h"
#include "screens/stock/inventory_management_page.h"
#include "support/support_texts.h"
#include "support/values.h"
#include "ui/confirmation_dialog.h"
#include "ui/transient_notice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

namespace wexa {
namespace {

using test::press;
using test::waitUntil;
using test::whenShown;

// Each test here runs once per window size. Its helpers drive a form the way a keyboard does, and
// what happens inside a dialog is copied out to the test body, where it is checked once the dialog
// is behind it.
class RefusedFormTest : public test::TillShellTest {
protected:
    // Finds the field by object name, which the form sets to the column name, and replaces its
    // text. The ASSERT leaves just this helper when no such field exists: the caller goes on, with
    // the failure recorded.
    static void typeInto(QWidget* form, const char* column, const QString& text) {
        auto* field = form->findChild<QLineEdit*>(QString::fromLatin1(column));
        ASSERT_NE(field, nullptr) << column;
        field->setFocus(Qt::TabFocusReason);
        // Ctrl+A selects the old content, so the first character sent replaces it instead of
        // joining it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        // Each character as the keyboard gives it, Arabic letters included.
        for (const QChar character : text) {
            // The line edit inserts the event's text, so key code 0 is enough and no letter needs
            // a Qt::Key of its own.
            QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(field, &down);
        }
    }

    // The stock page's list of items, once shown.
    GenericTablePage* openItems() {
        // Returns null when the page does not open, and also when no table qualifies in time, so
        // callers assert on the result before using it.
        auto* stores = openByKeys<InventoryManagementPage>(QStringLiteral("inventory"));
        if (stores == nullptr)
            return nullptr;
        GenericTablePage* items = nullptr;
        // The tables are searched again at each poll, since they may appear late. A table counts
        // when both it and its add button are visible, and the wait ends once its rows are loaded.
        // The outcome is ignored: after a timeout the table found so far is returned, even if
        // still loading.
        std::ignore = waitUntil([&] {
            for (GenericTablePage* table : stores->findChildren<GenericTablePage*>()) {
                if (table->isVisible() && table->addButton()->isVisible())
                    items = table;
            }
            return items != nullptr && !items->state().loading();
        });
        return items;
    }

    // Each character as the keyboard gives it into `field`, after what it held.
    static void typeAfter(QLineEdit* field, const QString& text) {
        // Focusing by Tab leaves the replacing to the caller: one that wants the old text gone
        // selects it all first, as the phone field below does.
        field->setFocus(Qt::TabFocusReason);
        for (const QChar character : text) {
            QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(field, &down);
        }
    }

    // Takes the last notice among the form's descendants, or an empty string when there is none,
    // so callers can poll it before a notice exists.
    static QString noticeOver(QWidget* form) {
        const auto notices = form->findChildren<TransientNotice*>();
        return notices.isEmpty() ? QString() : notices.last()->text();
    }

private:
};

INSTANTIATE_TEST_SUITE_P(TillSizes, RefusedFormTest,
                         ::testing::Values(QSize(1280, 720), QSize(1366, 768)), test::tillSizeName);

TEST_P(RefusedFormTest, ARefusedItemFormKeepsWhatWasTypedUntilItIsCorrected) {
    composeShell(GetParam(), signInAsAdmin());
    GenericTablePage* items = openItems();
    ASSERT_NE(items, nullptr);
    const auto db = AppDatabase::instance().db();
    // Each key serves as the object name to type into and as the column to read back. The list
    // keeps its order, so the kept and expected texts can be compared as whole lists. The negative
    // sale price is the value corrected later.
    const QList<std::pair<const char*, QString>> typed = {
        {"name", QStringLiteral("مرهم الجلد")},      {"category", QStringLiteral("مراهم")},
        {"item_type", QStringLiteral("دواء")},       {"barcode", QStringLiteral("6221000000991")},
        {"purchase_price", QStringLiteral("3.5")},   {"sale_price", QStringLiteral("-5")},
        {"pieces_per_carton", QStringLiteral("12")}, {"purchase_unit_name", QStringLiteral("علبة")},
        {"store_id", QStringLiteral("1")},           {"is_active", QStringLiteral("1")}};
    bool stayedOpen = false;
    QString notice;
    QStringList kept;
    QString keptAfterRefusal;
    // Each confirmation is answered yes with Enter on its focused button.
    const std::function<void(ConfirmationDialog*)> confirm = [](ConfirmationDialog* question) {
        QTest::keyClick(question->focusWidget() ? question->focusWidget() : question,
                        Qt::Key_Return);
    };
    whenShown<EditRecordDialog>([&](EditRecordDialog* form) {
        for (const auto& [column, text] : typed)
            typeInto(form, column, text);
        // Armed before Enter, because the question appears in the course of the save that Enter
        // starts.
        whenShown(confirm);
        QTest::keyClick(form->focusWidget(), Qt::Key_Return);
        // Waits until the question is gone, with the form the active modal again, and the notice
        // has text. A timeout is not asserted here: it shows in the flags and texts copied out
        // below.
        std::ignore = waitUntil([&] {
            return QApplication::activeModalWidget() == form && !noticeOver(form).isEmpty();
        });
        stayedOpen = form->isVisible();
        notice = noticeOver(form);
        // Read before the price is corrected, so the refused "-5" must still be among the texts.
        for (const auto& entry : typed)
            kept.append(form->fieldText(QString::fromLatin1(entry.first)));
        if (!stayedOpen)
            return;
        // The price corrected, the same form saves.
        typeInto(form, "sale_price", QStringLiteral("5.25"));
        // The second save asks again, so the answer is armed again. The focus is in the sale
        // price, where typeInto left it, and Enter is sent there.
        whenShown(confirm);
        QTest::keyClick(form->focusWidget(), Qt::Key_Return);
    });
    items->addButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    backFromDialog();

    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(notice.contains(support_text::kPriceNegative)) << notice.toStdString();
    QStringList expected;
    for (const auto& entry : typed)
        expected.append(entry.second);
    // Compared as text: "3.5" must come back as "3.5", not reformatted to "3.50".
    EXPECT_EQ(kept, expected);
    // Exactly one row: the refused attempt must not have left an item beside the corrected one.
    // The queries below rely on that row, hence the ASSERT.
    ASSERT_TRUE(waitUntil([&] {
        return toInt(db.scalar("SELECT COUNT(*) FROM items WHERE barcode = '6221000000991'")) == 1;
    }));
    EXPECT_DOUBLE_EQ(
        toDouble(db.scalar("SELECT sale_price FROM items WHERE barcode = '6221000000991'")), 5.25);
    EXPECT_EQ(toText(db.scalar("SELECT name FROM items WHERE barcode = '6221000000991'")),
              QStringLiteral("مرهم الجلد"));
}

// The counter's quick add-customer saved with its name still blank: the form
// stays with the phone typed, and once the name is typed the same form saves.
TEST_P(RefusedFormTest, AQuickCustomerWithoutANameKeepsTheFormAndThePhoneTyped) {
    composeShell(GetParam(), signInAsAdmin());
    auto* module = openWithSideButton<InvoiceModulePage>(QStringLiteral("sales"));
    ASSERT_NE(module, nullptr);
    CounterSalesPage* counter = module->counter();
    ASSERT_NE(counter, nullptr);
    QPushButton* add = nullptr;
    for (QPushButton* button : counter->findChildren<QPushButton*>()) {
        if (button->accessibleName() == drafts_text::kAddCustomerButton && button->isVisible())
            add = button;
    }
    ASSERT_NE(add, nullptr);
    const QString phone = QStringLiteral("0912345678");
    const QString name = QStringLiteral("سعاد الطيب");
    bool stayedOpen = false;
    QString keptPhone;
    whenShown<sales::TextFieldsDialog>([&](sales::TextFieldsDialog* form) {
        // Fields are taken by position: 1 is the phone, 0 the name.
        QLineEdit* phoneField = form->field(1);
        phoneField->selectAll();
        typeAfter(phoneField, phone);
        QTest::keyClick(phoneField, Qt::Key_Return);
        // Read straight after Enter, with no wait: the form must still be the active modal, with
        // nothing on top of it.
        stayedOpen = QApplication::activeModalWidget() == form && form->isVisible();
        keptPhone = phoneField->text();
        if (!stayedOpen)
            return;
        typeAfter(form->field(0), name);
        // Armed for the second Enter alone; the attempt with a blank name runs with no answer
        // waiting.
        whenShown<ConfirmationDialog>([](ConfirmationDialog* question) {
            QTest::keyClick(question->focusWidget() ? question->focusWidget() : question,
                            Qt::Key_Return);
        });
        QTest::keyClick(form->field(0), Qt::Key_Return);
    });
    add->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    backFromDialog();

    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(keptPhone, phone);
    const auto db = AppDatabase::instance().db();
    ASSERT_TRUE(waitUntil([&] {
        return toInt(db.scalar("SELECT COUNT(*) FROM customers WHERE phone = '0912345678'")) == 1;
    }));
    EXPECT_EQ(toText(db.scalar("SELECT name FROM customers WHERE phone = '0912345678'")), name);
}

TEST(ListTextTest, AmountsShowTwoDecimalsDaysTheirDayAndTheRestAsStored) {
    struct Case {
        const char* column;
        QVariant value;
        const char* shown;
    };
    // The column name and the value's type decide together: 10/7 = 1.428… gives "1.43" and the
    // integer 3 gives "3.00", yet "abc" under a price column stays as it is. 2.675 gives "2.67"
    // because the nearest double lies just below 2.675. Null gives an empty text.
    const Case cases[] = {
        {"sale_price", 10.0 / 7.0, "1.43"},
        {"purchase_price", qint64(3), "3.00"},
        {"balance", -70.0, "-70.00"},
        {"total", 2.675, "2.67"},
        // Not amounts: a count, an identifier, a percent, a typed text.
        {"quantity", 2.5, "2.5"},
        {"id", qint64(7), "7"},
        {"discount_percent", 12.5, "12.5"},
        {"price", QString("abc"), "abc"},
        {"price", QVariant(), ""},
        // A date column shows its day whether the row stored it alone or
        // with the time of day.
        {"date", "2026-12-18T10:30:00", "2026-12-18"},
        {"date", "2026-12-18", "2026-12-18"},
        {"close_date", "2026-12-18 23:59:59", "2026-12-18"},
        {"closed_at", "2026-12-18T10:30:00.123456", "2026-12-18"},
        {"created_at", "2026-12-18 08:00:00", "2026-12-18"},
        {"date", QVariant(), ""},
        // The time of the last change is what that column tells.
        {"updated_at", "2026-12-18T10:30:00.123456", "2026-12-18T10:30:00.123456"},
        {"name", "مسكن T 500", "مسكن T 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(GenericTableLogic::listText(c.column, c.value), c.shown);
    }
}

// A price worked out by a division is stored with all its digits; the list
// shows it as every amount is shown.
TEST_P(RefusedFormTest, TheItemListShowsPricesWithTwoDecimals) {
    // Inserted before the shell is composed, so the row is there when the list first loads. The
    // sale price is bound as a double to keep its digits (1.428571…), while the purchase price is
    // a plain 1.
    AppDatabase::instance().db().rawInsert(
        QStringLiteral("INSERT INTO items (name, barcode, quantity, sale_price, purchase_price, "
                       "company_id) VALUES ('شراب', '6221000000992', 2.5, ?, 1, 1)"),
        {10.0 / 7.0});
    composeShell(GetParam(), signInAsAdmin());
    GenericTablePage* items = openItems();
    ASSERT_NE(items, nullptr);
    const QStringList columns = items->state().shownColumns();
    const RecordTableModel* model = items->model();
    int row = -1;
    ASSERT_TRUE(waitUntil([&] {
        // The row is found by its barcode, so the test does not depend on the list's order or on
        // other items in it.
        for (int r = 0; r < model->rowCount(); ++r) {
            if (toText(model->rowAt(r).value("barcode")) == "6221000000992")
                row = r;
        }
        return row >= 0;
    }));
    // Reads the display text a view would draw, not the raw value rowAt gives. The column's place
    // in shownColumns is its index in the model, so a column missing from the list has no cell to
    // read.
    const auto shown = [&](const char* column) {
        return model
            ->data(model->index(row, static_cast<int>(columns.indexOf(column))), Qt::DisplayRole)
            .toString();
    };
    EXPECT_EQ(shown("sale_price"), "1.43");
    EXPECT_EQ(shown("purchase_price"), "1.00");
    // A quantity is no amount: it keeps its own digits.
    EXPECT_EQ(shown("quantity"), "2.5");
}

}  // namespace
}  // namespace wexa
