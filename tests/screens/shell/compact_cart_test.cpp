// The counter's compact cart, met as the cashier meets it with the side
// panel folded: a unit name of the item cards stands whole in its box and
// the line, its number included, stays inside the cart's view.
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "screens/invoices/counter/cart_line_widget.h"
#include "screens/invoices/counter/counter_sales_page.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/shared/unit_box.h"
#include "screens/shell/composed_shell.h"
#include "screens/shell/main_shell.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using test::waitUntil;

// Puts one stocked item with a known barcode into the first company, so the test can scan it. The
// row is written before the test body composes the shell.
class CompactCartTest : public test::TillShellTest {
protected:
    void SetUp() override {
        test::TillShellTest::SetUp();
        AppDatabase::instance().db().rawInsert(
            QStringLiteral(
                "INSERT INTO items (name, barcode, quantity, sale_price, "
                "purchase_price, company_id) VALUES (?, '6221000000501', 100, 12, 5, 1)"),
            {QStringLiteral("صنف للتجربة")});
    }
};

INSTANTIATE_TEST_SUITE_P(TillSizes, CompactCartTest,
                         ::testing::Values(QSize(1280, 720), QSize(1366, 768)), test::tillSizeName);

TEST_P(CompactCartTest, AUnitNameOfTheCardsStandsWholeAndTheLineStaysInView) {
    composeShell(GetParam(), signInAsAdmin());
    // Folded before the page opens, so the cart is laid out in the width that is measured.
    shell->setSidePanelCollapsed(true);
    auto* module = openWithSideButton<InvoiceModulePage>(QStringLiteral("sales"));
    ASSERT_NE(module, nullptr);
    CounterSalesPage* counter = module->counter();
    ASSERT_NE(counter, nullptr);
    // The keys below name no widget and go wherever the focus is, so it must be in the scan field
    // first. The cast of the null pointer picks the widget overload of keyClick.
    ASSERT_EQ(QApplication::focusWidget(), counter->quickScanField());
    for (const QChar digit : QStringLiteral("6221000000501"))
        QTest::keyClick(static_cast<QWidget*>(nullptr), digit.toLatin1());
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return counter->cartRowCount() == 1; }));
    // The row is counted as soon as it exists; its final size comes with the pending layout
    // events.
    test::runPendingEvents();

    CartLineWidget* line = counter->cartLine(0);
    ASSERT_NE(line, nullptr);
    QComboBox* unit = line->unitField();
    // Measured against the whole list of standard names, not just the unit now shown.
    EXPECT_GE(unit->width(), unitBoxWidthFor(unit, standardUnitNames()));

    QWidget* view = nullptr;
    // Climbs from the line to the nearest scroll area around it and stops there.
    for (QWidget* up = line; up != nullptr && view == nullptr; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up))
            view = area->viewport();
    }
    ASSERT_NE(view, nullptr);
    // Both rectangles are in global coordinates, since the line and the viewport have different
    // origins. Only left and right are compared; the height plays no part.
    const QRect shown(view->mapToGlobal(QPoint(0, 0)), view->size());
    const QRect placed(line->mapToGlobal(QPoint(0, 0)), line->size());
    EXPECT_GE(placed.left(), shown.left());
    EXPECT_LE(placed.right(), shown.right());
}

}  // namespace
}  // namespace wexa
