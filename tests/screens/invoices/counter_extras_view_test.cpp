/*
 * Drives the held drafts through the counter page itself, by key events and mouse clicks, and
 * reads the result from the draft tiles. The page must be open and active before a key is pressed,
 * because keys go to the widget that has the focus.
 */
#include "screens/invoices/counter_extras_fixture.h"
#include "screens/invoices/counter_sales_view.h"
#include "screens/invoices/drafts_texts.h"
#include "screens/invoices/sales_drafts_logic.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

namespace wexa::test {
namespace {

class HeldDraftsViewTest : public CounterExtrasTest {
protected:
    CounterSalesPage* open() {
        page = std::make_unique<CounterSalesPage>(admin(), &extras);
        page->resize(1400, 950);
        page->show();
        QApplication::setActiveWindow(page.get());
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
        return page.get();
    }
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &down);
    }
    QList<sales::DraftTileButton*> tiles() {
        QList<sales::DraftTileButton*> out;
        // findChildren returns hidden buttons as well, so only the visible ones are counted as
        // drafts.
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
    // Lets pending events run, so that the tiles are up to date when counted.
    QApplication::processEvents();
    ASSERT_EQ(tiles().size(), 3);
    EXPECT_TRUE(tiles()[2]->isCurrent());
    EXPECT_TRUE(tiles()[2]->text().startsWith(drafts_text::kTitlePrefix + "3"));

    QTest::mouseClick(tiles()[0], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(tiles()[0]->isCurrent());
    // Closes draft 1, which the click made current. The first tile is then number 2: the drafts
    // left keep their numbers.
    press(Qt::Key_W, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(tiles().size(), 2);
    EXPECT_TRUE(tiles()[0]->text().startsWith(drafts_text::kTitlePrefix + "2"));
}

}  // namespace
}  // namespace wexa::test
