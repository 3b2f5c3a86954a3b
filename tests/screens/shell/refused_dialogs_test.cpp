// Forms that write what was typed once confirmed, met through the composed
// application: a refused save keeps the form open over the page with every
// value typed and the refusal shown over it, until the person corrects it.
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "fixtures/add_customer.h"
#include "invoicing/invoice_line.h"
#include "invoicing/invoice_service.h"
#include "screens/accounting/hub_page.h"
#include "screens/invoices/counter/counter_sales_logic.h"
#include "screens/invoices/counter/counter_sales_page.h"
#include "screens/invoices/counter/sales_drafts_logic.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/purchases/purchase_invoice_page.h"
#include "screens/invoices/purchases/purchase_texts.h"
#include "screens/invoices/returns/archive_texts.h"
#include "screens/invoices/returns/invoice_archive_page.h"
#include "screens/shell/composed_shell.h"
#include "screens/shell/shell_texts.h"
#include "screens/shell/system_settings_page.h"
#include "screens/vouchers/voucher_form_logic.h"
#include "screens/vouchers/voucher_history_view.h"
#include "screens/vouchers/voucher_module_page.h"
#include "screens/vouchers/voucher_texts.h"
#include "support/values.h"
#include "ui/confirmation_dialog.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace wexa {
namespace {

using test::waitUntil;

const QString kEditedBarcode = QStringLiteral("6221000000301");
const QString kOtherBarcode = QStringLiteral("6221000000302");

QString noticeOver(QWidget* form) {
    const auto notices = form->findChildren<TransientNotice*>();
    return notices.isEmpty() ? QString() : notices.last()->text();
}

// The form's buttons the refusal's notice lies over, by their texts (or
// tooltips); empty while the notice leaves every button in view.
QStringList buttonsUnderTheNotice(QWidget* form) {
    const auto notices = form->findChildren<TransientNotice*>();
    if (notices.isEmpty())
        return {QStringLiteral("(no notice)")};
    const QRect notice = notices.last()->geometry();
    QStringList covered;
    for (auto* button : form->findChildren<QPushButton*>()) {
        if (button->isVisible() &&
            QRect(button->mapTo(form, QPoint(0, 0)), button->size()).intersects(notice))
            covered << (button->text().isEmpty() ? button->toolTip() : button->text());
    }
    return covered;
}

// The field's text replaced by `text`, typed a key a character.
void retype(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    test::press(Qt::Key_Backspace);
    test::type(text);
}

// The question over the form answered, the window system gives the
// activation back to the form (the offscreen platform leaves that to the
// test); true once the keys are in it again.
bool backToForm(QWidget* form) {
    if (QApplication::activeWindow() != form) {
        form->activateWindow();
        QApplication::setActiveWindow(form);
    }
    return waitUntil([form] {
        QWidget* at = QApplication::focusWidget();
        return at != nullptr && form->isAncestorOf(at);
    });
}

class RefusedDialogsTest : public test::TillShellTest {
public:
    // The archive's newest sale chosen, the keys on its delete button.
    QPushButton* sellAndOpenTheArchive(const AppUser& admin) {
        const qint64 item = AppDatabase::instance().db().rawInsert(
            QStringLiteral("INSERT INTO items (name, quantity, sale_price, purchase_price, "
                           "company_id) VALUES ('شراب', 100, 10, 5, 1)"));
        SalesInvoiceRequest request;
        InvoiceLine line;
        line.itemId = item;
        line.name = QStringLiteral("شراب");
        line.qty = 1;
        line.price = 10;
        request.lines = {line};
        request.cash = line.amount();
        request.userId = admin.id;
        InvoiceService::instance().saveSalesInvoice(request);
        InvoiceModulePage* module = openSalesArchiveByKeys();
        if (module == nullptr)
            return nullptr;
        InvoiceArchivePage* archive = module->archive();
        if (!waitUntil([&] {
                return archive->state().selectedIndex() == 0 &&
                       archive->deleteButton()->isEnabled();
            }))
            return nullptr;
        return test::tabTo(archive->deleteButton()) ? archive->deleteButton() : nullptr;
    }

    // The vouchers' history with its one voucher chosen, the keys on the
    // write-off button.
    QPushButton* writeAVoucherAndOpenTheHistory(const AppUser& admin) {
        const qint64 customer = test::addCustomer(QStringLiteral("زبون"));
        VoucherFormLogic form(admin, {"CUSTOMER", customer, QStringLiteral("زبون"), "RECEIPT"},
                              QDate::currentDate());
        form.nextNumber = VoucherFormLogic::readNextNumber();
        form.paid = QStringLiteral("25");
        form.save(QTime(9, 0));
        auto* hub = openByKeys<HubPage>(QStringLiteral("payments_center"));
        auto* vouchers = hub != nullptr
                             ? qobject_cast<VoucherModulePage*>(hub->selectSectionByKey("vouchers"))
                             : nullptr;
        if (vouchers == nullptr)
            return nullptr;
        vouchers->showHistory();
        VoucherHistoryView* history = vouchers->history();
        if (!waitUntil([&] {
                return !history->logic().loading() && history->table()->model()->rowCount() == 1;
            }) ||
            !test::tabTo(history->table()))
            return nullptr;
        test::press(Qt::Key_Down);
        QPushButton* writeOff = nullptr;
        for (auto* button : history->findChildren<QPushButton*>())
            writeOff = button->text() == voucher_text::kAdminWriteOff ? button : writeOff;
        if (writeOff == nullptr || !history->logic().selected())
            return nullptr;
        return test::tabTo(writeOff) ? writeOff : nullptr;
    }
};

INSTANTIATE_TEST_SUITE_P(TillSizes, RefusedDialogsTest,
                         ::testing::Values(QSize(1280, 720), QSize(1366, 768)), test::tillSizeName);

// The purchase line's quick edit given the barcode another item carries: the
// form stays with the name, prices and barcode typed, the barcode field takes
// the keys, nothing is written; the barcode corrected, the same form saves.
TEST_P(RefusedDialogsTest, AQuickEditWithAnotherItemsBarcodeKeepsEveryValueTyped) {
    const auto db = AppDatabase::instance().db();
    const qint64 edited = db.rawInsert(
        QStringLiteral("INSERT INTO items (name, barcode, quantity, sale_price, purchase_price, "
                       "pieces_per_carton, company_id) VALUES ('شاش', ?, 10, 9, 5, 1, 1)"),
        {kEditedBarcode});
    db.rawInsert(QStringLiteral("INSERT INTO items (name, barcode, quantity, sale_price, "
                                "purchase_price, company_id) VALUES ('قطن', ?, 4, 3, 2, 1)"),
                 {kOtherBarcode});
    const auto stored = [&] {
        const Row row =
            db.rawQuery(QStringLiteral("SELECT name, barcode, purchase_price, sale_price, "
                                       "pieces_per_carton FROM items WHERE id=?"),
                        {edited})
                .first();
        return QStringList{toText(row.value("name")), toText(row.value("barcode")),
                           QString::number(toDouble(row.value("purchase_price"))),
                           QString::number(toDouble(row.value("sale_price"))),
                           QString::number(toDouble(row.value("pieces_per_carton")))};
    };
    const QStringList before = stored();

    composeShell(GetParam(), signInAsAdmin());
    InvoiceModulePage* module = openInvoicePage(QStringLiteral("purchases"));
    PurchaseInvoicePage* page = module != nullptr ? module->purchases() : nullptr;
    ASSERT_NE(page, nullptr);
    test::burst(kEditedBarcode);
    ASSERT_EQ(page->logic().lines().first().itemName, QStringLiteral("شاش"));
    QPushButton* edit = nullptr;
    for (auto* button : page->lineWidget(0)->findChildren<QPushButton*>())
        edit = button->toolTip() == QStringLiteral("✏️") ? button : edit;
    ASSERT_NE(edit, nullptr);

    const QList<std::pair<const char*, QString>> typed = {
        {"name", QStringLiteral("شاش طبي معقم")},
        {"purchase_price", QStringLiteral("4.25")},
        {"sale_price", QStringLiteral("7.5")},
        {"pieces_per_carton", QStringLiteral("12")},
        {"barcode", kOtherBarcode}};
    bool stayedOpen = false;
    QString notice;
    QStringList kept;
    bool barcodeHasTheKeys = false;
    QStringList storedWhileOpen;
    QStringList coveredButtons;
    test::whenShown<QWidget>([&](QWidget* dialog) {
        ASSERT_TRUE(test::hasTheKeys(dialog));
        for (const auto& [column, text] : typed) {
            auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(column));
            ASSERT_NE(field, nullptr) << column;
            retype(field, text);
        }
        ASSERT_TRUE(test::tabToButton(dialog, ui_text::kEditConfirm));
        test::press(Qt::Key_Space);
        std::ignore = waitUntil([&] { return !noticeOver(dialog).isEmpty(); }, 3000);
        stayedOpen = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
        notice = noticeOver(dialog);
        coveredButtons = buttonsUnderTheNotice(dialog);
        for (const auto& entry : typed)
            kept << dialog->findChild<QLineEdit*>(QString::fromLatin1(entry.first))->text();
        auto* barcode = dialog->findChild<QLineEdit*>(QStringLiteral("barcode"));
        barcodeHasTheKeys = QApplication::focusWidget() == barcode;
        storedWhileOpen = stored();
        if (!stayedOpen)
            return;
        // Typed over the refused barcode, which is selected, and saved again.
        if (!barcodeHasTheKeys)
            barcode->setFocus(Qt::TabFocusReason);
        barcode->selectAll();
        test::type(QStringLiteral("6221000000303"));
        ASSERT_TRUE(test::tabToButton(dialog, ui_text::kEditConfirm));
        test::press(Qt::Key_Space);
    });
    QTest::mouseClick(edit, Qt::LeftButton);
    backFromDialog();

    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(notice, purchase_text::kBarcodeUsed.arg(QStringLiteral("قطن")));
    EXPECT_EQ(coveredButtons, QStringList());
    QStringList expected;
    for (const auto& entry : typed)
        expected << entry.second;
    EXPECT_EQ(kept, expected);
    EXPECT_TRUE(barcodeHasTheKeys);
    EXPECT_EQ(storedWhileOpen, before);
    EXPECT_EQ(stored(),
              (QStringList{QStringLiteral("شاش طبي معقم"), QStringLiteral("6221000000303"),
                           QStringLiteral("4.25"), QStringLiteral("7.5"), QStringLiteral("12")}));
    EXPECT_EQ(page->logic().lines().first().itemName, QStringLiteral("شاش طبي معقم"));
}

// The reason asked before an invoice is deleted or a voucher written off:
// the database refuses the write, and the form stays with the reason typed
// and the refusal over it; once the write is allowed, the same form saves.
TEST_P(RefusedDialogsTest, AReasonFormKeepsTheReasonTypedWhenItsWriteIsRefused) {
    const struct {
        const char* name;
        std::function<QPushButton*(RefusedDialogsTest&, const AppUser&)> open;
        QString confirmLabel;
        // The write the database is made to refuse, and the test it was done.
        const char* refusedWrite;
        const char* writtenQuery;
    } cases[] = {
        {"an invoice's deletion",
         [](RefusedDialogsTest& test, const AppUser& admin) {
             return test.sellAndOpenTheArchive(admin);
         },
         archive_text::kContinueDelete, "BEFORE INSERT ON inventory_movements",
         "SELECT COUNT(*) FROM inventory_movements WHERE reference_type = 'SALES_RETURN'"},
        {"a voucher's write-off",
         [](RefusedDialogsTest& test, const AppUser& admin) {
             return test.writeAVoucherAndOpenTheHistory(admin);
         },
         voucher_text::kConfirm, "BEFORE UPDATE ON vouchers",
         "SELECT COUNT(*) FROM vouchers WHERE admin_hidden = 1"},
    };
    const AppUser admin = signInAsAdmin();
    const auto db = AppDatabase::instance().db();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        composeShell(GetParam(), admin);
        QPushButton* button = c.open(*this, admin);
        ASSERT_NE(button, nullptr);
        db.execute(QStringLiteral("CREATE TRIGGER refused_for_the_test %1 "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                       .arg(QLatin1String(c.refusedWrite)));
        const QString reason = QStringLiteral("فاتورة مكررة بالخطأ");
        bool stayedOpen = false;
        QString notice;
        QString kept;
        QStringList coveredButtons;
        qint64 writtenWhileRefused = -1;
        // Each question of the save answered yes by its confirm button.
        const std::function<void(ConfirmationDialog*)> yes = [](ConfirmationDialog* question) {
            if (test::tabToButton(question, question->confirmButton()->text()))
                test::keyIn(question, Qt::Key_Return);
            else
                question->reject();
        };
        test::whenShown<QWidget>([&](QWidget* form) {
            ASSERT_TRUE(test::hasTheKeys(form));
            auto* field = form->findChild<QPlainTextEdit*>();
            ASSERT_NE(field, nullptr);
            field->setFocus(Qt::TabFocusReason);
            test::type(reason);
            test::whenShown(yes);
            ASSERT_TRUE(test::tabToButton(form, c.confirmLabel));
            test::press(Qt::Key_Space);
            std::ignore = waitUntil([&] { return !noticeOver(form).isEmpty(); }, 3000);
            stayedOpen = form->isVisible() && QApplication::activeModalWidget() == form;
            notice = noticeOver(form);
            coveredButtons = buttonsUnderTheNotice(form);
            kept = field->toPlainText();
            writtenWhileRefused = toInt(db.scalar(QString::fromLatin1(c.writtenQuery)));
            db.execute(QStringLiteral("DROP TRIGGER refused_for_the_test"));
            if (!stayedOpen)
                return;
            ASSERT_TRUE(backToForm(form));
            test::whenShown(yes);
            ASSERT_TRUE(test::tabToButton(form, c.confirmLabel));
            test::press(Qt::Key_Space);
        });
        test::press(Qt::Key_Space);
        backFromDialog();
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS refused_for_the_test"));

        EXPECT_TRUE(stayedOpen);
        EXPECT_FALSE(notice.isEmpty());
        EXPECT_EQ(coveredButtons, QStringList());
        EXPECT_EQ(kept, reason);
        EXPECT_EQ(writtenWhileRefused, 0);
        EXPECT_TRUE(waitUntil(
            [&] { return toInt(db.scalar(QString::fromLatin1(c.writtenQuery))) > 0; }, 3000));
        closeShell();
    }
}

// The local database's reset: a wrong password, then a declined final
// question, each keep the form with the reason, password and phrase typed;
// nothing is deleted.
TEST_P(RefusedDialogsTest, TheResetFormKeepsWhatWasTypedThroughARefusedPasswordAndANo) {
    const AppUser owner = signIn(addUser("owner", "client_admin", "Secret123"));
    test::addCustomer(QStringLiteral("سالم"));
    composeShell(GetParam(), owner);
    auto* page = openByKeys<SystemSettingsPage>(QStringLiteral("system_settings"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->loaded() && page->resetButton()->isEnabled(); }));
    ASSERT_TRUE(test::tabTo(page->resetButton()));

    const QString reason = QStringLiteral("بداية العمل الفعلي");
    struct Seen {
        bool open = false;
        QString notice;
        QStringList kept;
        QStringList coveredButtons;
    };
    Seen afterPassword;
    Seen afterNo;
    test::whenShown<QWidget>([&](QWidget* form) {
        ASSERT_TRUE(test::hasTheKeys(form));
        auto* reasonField = form->findChild<QPlainTextEdit*>();
        QLineEdit* password = nullptr;
        QLineEdit* phrase = nullptr;
        for (auto* field : form->findChildren<QLineEdit*>())
            (field->echoMode() == QLineEdit::Password ? password : phrase) = field;
        ASSERT_TRUE(reasonField != nullptr && password != nullptr && phrase != nullptr);
        const auto typed = [&] {
            return QStringList{reasonField->toPlainText(), password->text(), phrase->text()};
        };
        reasonField->setFocus(Qt::TabFocusReason);
        test::type(reason);
        retype(password, QStringLiteral("Secret12"));
        retype(phrase, shell_text::kResetDatabase);
        ASSERT_TRUE(test::tabToButton(form, shell_text::kResetContinue));
        test::press(Qt::Key_Space);
        std::ignore = waitUntil([&] { return !noticeOver(form).isEmpty(); }, 3000);
        afterPassword = {form->isVisible() && QApplication::activeModalWidget() == form,
                         noticeOver(form), typed(), buttonsUnderTheNotice(form)};
        if (!afterPassword.open)
            return;
        retype(password, QStringLiteral("Secret123"));
        test::whenShown<ConfirmationDialog>([](ConfirmationDialog* question) {
            if (test::tabToButton(question, question->cancelButton()->text()))
                test::keyIn(question, Qt::Key_Return);
            else
                question->reject();
        });
        ASSERT_TRUE(test::tabToButton(form, shell_text::kResetContinue));
        test::press(Qt::Key_Space);
        afterNo = {form->isVisible(), {}, typed(), {}};
        ASSERT_TRUE(backToForm(form));
        test::press(Qt::Key_Escape);
    });
    test::press(Qt::Key_Space);
    backFromDialog();

    EXPECT_TRUE(afterPassword.open);
    EXPECT_EQ(afterPassword.notice, shell_text::kResetPasswordWrong);
    EXPECT_EQ(afterPassword.coveredButtons, QStringList());
    EXPECT_EQ(afterPassword.kept,
              (QStringList{reason, QStringLiteral("Secret12"), shell_text::kResetDatabase}));
    EXPECT_TRUE(afterNo.open);
    EXPECT_EQ(afterNo.kept,
              (QStringList{reason, QStringLiteral("Secret123"), shell_text::kResetDatabase}));
    EXPECT_EQ(test::rowsIn("customers"), 1);
}

// The held draft's rename: a No to the question keeps the form with the
// title typed; a Yes from the same form renames the draft.
TEST_P(RefusedDialogsTest, TheDraftsRenameKeepsTheTitleTypedThroughANo) {
    composeShell(GetParam(), signInAsAdmin());
    InvoiceModulePage* module = openInvoicePage(QStringLiteral("sales"));
    CounterSalesPage* counter = module != nullptr ? module->counter() : nullptr;
    ASSERT_NE(counter, nullptr);
    const sales::SalesDraftsLogic& drafts = counter->logic().drafts();
    ASSERT_NE(drafts.current(), nullptr);
    const QString before = drafts.current()->title;
    const QString title = QStringLiteral("زبون الصباح");
    const auto answer = [](bool yes) {
        return [yes](ConfirmationDialog* question) {
            const QString label =
                (yes ? question->confirmButton() : question->cancelButton())->text();
            if (test::tabToButton(question, label))
                test::keyIn(question, Qt::Key_Return);
            else
                question->reject();
        };
    };
    bool openAfterNo = false;
    QString kept;
    QString titleAfterNo;
    test::whenShown<QWidget>([&](QWidget* form) {
        ASSERT_TRUE(test::hasTheKeys(form));
        auto* field = form->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        retype(field, title);
        test::whenShown<ConfirmationDialog>(answer(false));
        test::press(Qt::Key_Return);
        openAfterNo = form->isVisible() && QApplication::activeModalWidget() == form;
        kept = field->text();
        titleAfterNo = drafts.current()->title;
        if (!openAfterNo)
            return;
        ASSERT_TRUE(backToForm(form));
        test::whenShown<ConfirmationDialog>(answer(true));
        test::press(Qt::Key_Return);
    });
    test::press(Qt::Key_M, Qt::ControlModifier);
    backFromDialog();

    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(kept, title);
    EXPECT_EQ(titleAfterNo, before);
    EXPECT_EQ(drafts.current()->title, title);
}

}  // namespace
}  // namespace wexa
