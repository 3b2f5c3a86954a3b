/*
 * Drives the real counter page with keys, clicks and mouse drags, and checks both the widgets and
 * the logic behind them. Each test calls open() first, because tiles() and the widget lookups read
 * the page it creates. Dialogs go to the fixture's extras double, so a click that opens a picker
 * is answered at once.
 */
#include "fixtures/widget_driving.h"
#include "screens/invoices/counter/counter_extras_fixture.h"
#include "screens/invoices/counter/counter_sales_page.h"
#include "screens/invoices/counter/draft_tile_button.h"
#include "screens/invoices/counter/drafts_texts.h"
#include "screens/invoices/counter/held_drafts_panel.h"
#include "screens/invoices/counter/sales_drafts_logic.h"
#include "screens/invoices/counter/sales_texts.h"
#include "screens/invoices/shared/invoice_page_texts.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace wexa::test {
namespace {

class HeldDraftsViewTest : public CounterExtrasTest {
protected:
    CounterSalesPage* open() {
        page = std::make_unique<CounterSalesPage>(admin(), &extras);
        EXPECT_TRUE(showActive(*page, {1440, 950}));
        return page.get();
    }
    QList<sales::DraftTileButton*> tiles() {
        QList<sales::DraftTileButton*> out;
        // Hidden tile buttons are skipped, so the count matches what the user sees on the panel.
        for (auto* b :
             page->findChild<sales::HeldDraftsPanel*>()->findChildren<sales::DraftTileButton*>())
            if (b->isVisible())
                out << b;
        return out;
    }
    std::unique_ptr<CounterSalesPage> page;
};

TEST_F(HeldDraftsViewTest, KeysAndTilesDriveTheHeldDrafts) {
    open();
    ASSERT_EQ(tiles().size(), 1);
    EXPECT_TRUE(tiles()[0]->isCurrent());
    press(Qt::Key_N, Qt::ControlModifier);
    press(Qt::Key_N, Qt::ControlModifier);
    // The key presses are followed by a run of the event loop, so the tiles are counted after
    // pending events are handled.
    QApplication::processEvents();
    ASSERT_EQ(tiles().size(), 3);
    EXPECT_TRUE(tiles()[2]->isCurrent());
    EXPECT_TRUE(tiles()[2]->text().startsWith(drafts_text::kTitle.arg("3")));

    QTest::mouseClick(tiles()[0], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(tiles()[0]->isCurrent());
    press(Qt::Key_W, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(tiles().size(), 2);
    // The first draft was closed, and the second keeps its number: the leading tile now reads 2,
    // not 1.
    EXPECT_TRUE(tiles()[0]->text().startsWith(drafts_text::kTitle.arg("2")));
}

// A mouse drag of the widget by dx pixels to the right (negative: to the
// left), in two moves, as a hand makes it: the hand moves on the screen, the
// widget moving under it or not.
void drag(QWidget* widget, int dx) {
    const QPoint start = widget->mapToGlobal(widget->rect().center());
    const auto send = [widget](QEvent::Type type, QPoint at, Qt::MouseButton button,
                               Qt::MouseButtons held) {
        QMouseEvent event(type, widget->mapFromGlobal(at), at, button, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // Qt reports no button as the cause of a move, while the held buttons still show the left one.
    // A drag of -50 sends moves at -25 and -50.
    send(QEvent::MouseMove, start + QPoint(dx / 2, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(dx, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPoint(dx, 0), Qt::LeftButton, Qt::NoButton);
}

TEST_F(HeldDraftsViewTest, TheItemColumnIsDraggedWithinItsBoundsAndResetByADoubleClick) {
    open();
    page->logic().addItem(itemRow(stockedItem("Panadol", 5, 3)));
    auto* grip = page->findChild<QWidget*>(QStringLiteral("itemColumnGrip"));
    ASSERT_NE(grip, nullptr);
    auto* header = page->findChild<QWidget*>(QStringLiteral("itemColumnHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(grip->toolTip(), invoice_page_text::kGripTip);
    EXPECT_EQ(grip->cursor().shape(), Qt::SizeHorCursor);

    // The grip stands at the column's left end: dragging it left widens.
    drag(grip, -50);
    // 220 at the start plus the 50 pixels dragged left.
    EXPECT_EQ(page->logic().itemColumnWidth(), 270);
    EXPECT_EQ(header->width(), 270);
    // Far past the maximum: the column narrows to the room it has on the way.
    drag(grip, -800);
    EXPECT_EQ(page->logic().itemColumnWidth(), 520);
    // 520 less 600 would fall below zero, so the width stops at the lower bound of 140.
    drag(grip, 600);
    EXPECT_EQ(page->logic().itemColumnWidth(), 140);
    EXPECT_EQ(header->width(), 140);
    QTest::mouseDClick(grip, Qt::LeftButton);
    EXPECT_EQ(page->logic().itemColumnWidth(), 220);
    EXPECT_EQ(header->width(), 220);
}

TEST_F(HeldDraftsViewTest, AClickOnTheCustomerFieldOpensThePicker) {
    const qint64 mona = addCustomer("منى");
    open();
    page->logic().reload();
    QLineEdit* customer = nullptr;
    // The field is recognised by its placeholder and has to be visible, since the page holds other
    // line edits too.
    for (QLineEdit* field : page->findChildren<QLineEdit*>())
        if (field->isVisible() && field->placeholderText() == sales_text::kCustomerHint)
            customer = field;
    ASSERT_NE(customer, nullptr);
    extras.customerToPick = mona;
    QTest::mouseClick(customer, Qt::LeftButton);
    EXPECT_EQ(extras.customerPicks, 1);
    EXPECT_EQ(page->customerText(), "منى");
}

}  // namespace
}  // namespace wexa::test
