// Forms that write what was typed once confirmed, met through the composed
// application: a refused save keeps the form open over the page with every
// value typed and the refusal shown over it, until the person corrects it.
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/purchases/purchase_invoice_page.h"
#include "screens/invoices/purchases/purchase_texts.h"
#include "screens/shell/composed_shell.h"
#include "support/values.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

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

// The field's text replaced by `text`, typed a key a character.
void retype(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    test::press(Qt::Key_Backspace);
    test::type(text);
}

class RefusedDialogsTest : public test::TillShellTest {};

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

}  // namespace
}  // namespace wexa
