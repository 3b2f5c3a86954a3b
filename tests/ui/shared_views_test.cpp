#include "ui/backing_store_ahead.h"
#include "ui/busy_button.h"
#include "ui/flow_layout.h"
#include "ui/page_header.h"
#include "ui/py_table_scroll.h"
#include "ui/transient_notice.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"
#include "ui/wexa_disclosure_panel.h"
#include "ui/wexa_page_viewport.h"
#include "ui/wexa_responsive_grid.h"
#include "ui/wexa_summary_strip.h"

#include <QBackingStore>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace wexa {
namespace {

// A window of the given width holding the view.
struct Window {
    QWidget window;
    explicit Window(QWidget* view, int width, int height = 700) {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        window.resize(width, height);
        window.show();
        QCoreApplication::processEvents();
    }
};

TEST(SharedViewsTest, CardPaddingFollowsTheWindowWidth) {
    auto* card = new WexaCard;
    Window window(card, 600);
    EXPECT_EQ(card->body()->contentsMargins(), QMargins(8, 8, 8, 8));
    window.window.resize(800, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(card->body()->contentsMargins(), QMargins(12, 12, 12, 12));
    auto* other = new WexaCard(nullptr, {10, 10, 10, 10});
    Window narrow(other, 600);
    EXPECT_EQ(other->body()->contentsMargins(), QMargins(10, 10, 10, 10));
}

// The shadow is a sibling under the card covering the card, its offset and its
// blur; it follows the card's moves and visibility and goes with the card.
TEST(SharedViewsTest, ACardShadowLiesUnderTheCardAndFollowsIt) {
    QWidget parent;
    parent.resize(600, 400);
    auto* card = new WexaCard(&parent, {12, 12, 12, 12}, 12, true);
    card->setGeometry(100, 100, 200, 100);
    parent.show();
    QCoreApplication::processEvents();
    const auto shadow = [&]() -> QWidget* {
        for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child != card) {
                return child;
            }
        }
        return nullptr;
    };
    ASSERT_NE(shadow(), nullptr);
    // Blur 20 on every side of the card moved down by 8.
    EXPECT_EQ(shadow()->geometry(), QRect(80, 88, 240, 140));
    EXPECT_LT(parent.children().indexOf(shadow()), parent.children().indexOf(card));
    EXPECT_TRUE(shadow()->isVisible());

    card->move(150, 120);
    EXPECT_EQ(shadow()->geometry().topLeft(), QPoint(130, 108));
    card->hide();
    EXPECT_FALSE(shadow()->isVisible());
    card->show();
    EXPECT_TRUE(shadow()->isVisible());
    delete card;
    card = nullptr;
    EXPECT_EQ(shadow(), nullptr);
}

// A card handles events from its own constructor (its layout is a child) and
// may be deleted inside its own event handler (a deferred delete): neither may
// read the card's state that is not there yet or no longer there. The
// sanitizer build is what sees these; here they must at least hold.
TEST(SharedViewsTest, ACardSurvivesEventsFromItsConstructorAndADeferredDelete) {
    QWidget parent;
    parent.resize(400, 300);
    for (const bool shadow : {false, true}) {
        auto* card = new WexaCard(&parent, {12, 12, 12, 12}, 12, shadow);
        card->setGeometry(10, 10, 100, 60);
        parent.show();
        QCoreApplication::processEvents();
        QPointer<WexaCard> watched(card);
        card->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(watched.isNull());
        // The shadow went with the card.
        EXPECT_TRUE(parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
    }
}

// A summary card's figure stands at the start of the line, under its caption,
// in either direction: a figure alone has no direction of its own.
TEST(SharedViewsTest, SummaryCardFigureStandsAtTheLineStart) {
    for (const auto direction : {Qt::RightToLeft, Qt::LeftToRight}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        QWidget window;
        window.setLayoutDirection(direction);
        auto* layout = new QVBoxLayout(&window);
        QLabel* figure = figureLabel(QStringLiteral("-2100.00"));
        layout->addWidget(figureCard(QStringLiteral("صافي الفترة"), figure));
        window.resize(300, 120);
        window.show();
        QCoreApplication::processEvents();
        const QImage picture = figure->grab().toImage();
        const QColor paper = picture.pixelColor(picture.width() / 2, 0);
        int first = picture.width();
        int last = -1;
        for (int x = 0; x < picture.width(); ++x) {
            for (int y = 0; y < picture.height(); ++y) {
                if (picture.pixelColor(x, y) != paper) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                    break;
                }
            }
        }
        ASSERT_GE(last, first) << "nothing drawn";
        if (direction == Qt::RightToLeft)
            EXPECT_GT(first, picture.width() / 2);
        else
            EXPECT_LT(last, picture.width() / 2);
    }
}

// A page whose controls need more height than the window has is reachable:
// the viewport shows its bar, rather than cutting the page off unseen.
TEST(SharedViewsTest, PageViewportScrollsAChildTallerThanTheRoom) {
    for (const int least : {400, 900}) {
        SCOPED_TRACE(least);
        auto* page = new QWidget;
        auto* tall = new QWidget;
        tall->setMinimumHeight(least);
        (new QVBoxLayout(page))->addWidget(tall);
        WexaPageViewport viewport(page, 0);
        viewport.resize(400, 600);
        viewport.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_FALSE(viewport.scrolls());
        EXPECT_EQ(viewport.verticalScrollBar()->isVisible(), least > 600);
        EXPECT_EQ(viewport.verticalScrollBar()->maximum() > 0, least > 600);
    }
}

TEST(SharedViewsTest, FlowLayoutWrapsInReadingOrderRightToLeft) {
    auto* holder = new QWidget;
    holder->setLayoutDirection(Qt::RightToLeft);
    auto* flow = new FlowLayout(holder, 6, 6);
    QList<QPushButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString("زر %1").arg(i));
        button->setFixedSize(100, 30);
        flow->addWidget(button);
        buttons.append(button);
    }
    Window window(holder, 230);
    // Two fit on a line of 230: the first at the right edge, the third wraps.
    EXPECT_GT(buttons[0]->x(), buttons[1]->x());
    EXPECT_EQ(buttons[0]->geometry().right(), holder->width() - 1);
    EXPECT_GT(buttons[2]->y(), buttons[0]->y());
    // Two runs and the spacing between them (a button's cell may carry the
    // style's layout margins, so its height is read rather than assumed).
    const QMargins margins = flow->contentsMargins();
    EXPECT_EQ(flow->heightForWidth(230),
              2 * flow->itemAt(0)->sizeHint().height() + 6 + margins.top() + margins.bottom());
}

TEST(SharedViewsTest, ResponsiveGridGivesEqualCells) {
    QList<QWidget*> children = {new QLabel("أ"), new QLabel("ب")};
    auto* grid = new WexaResponsiveGrid(children);
    Window window(grid, 1200);
    EXPECT_EQ(grid->width(), 1200);
    EXPECT_EQ(children[0]->width(), 596);
    EXPECT_EQ(children[1]->width(), 596);
}

TEST(SharedViewsTest, PageHeaderHidesABlankSubtitleAndMovesActionsBelowWhenNarrow) {
    auto* header = new PageHeader("الأصناف", "   ", {new QPushButton("إضافة")});
    Window window(header, 1000);
    EXPECT_TRUE(header->subtitle().isEmpty());
    EXPECT_FALSE(header->actionsBelow());
    window.window.resize(500, 700);
    QCoreApplication::processEvents();
    EXPECT_TRUE(header->actionsBelow());
}

TEST(SharedViewsTest, SummaryStripEmphasisesOnlyAnExistingIndex) {
    WexaSummaryStrip none({{"الإجمالي", "10.00", {}}}, {}, 5);
    EXPECT_TRUE(none.itemText(0).contains("font-size:13px"));
    WexaSummaryStrip coloured({{"الإجمالي", "10.00", QColor("#ff0000")}}, {}, 0);
    EXPECT_TRUE(coloured.itemText(0).contains("#ff0000"));
    EXPECT_TRUE(coloured.itemText(0).contains("font-size:17px"));
}

TEST(SharedViewsTest, TableScrollKeepsTheTableAtLeastItsMinimumWidth) {
    auto* table = new QTableWidget(3, 8);
    auto* scroll = new PyTableScroll(table, 1050);
    Window window(scroll, 800);
    EXPECT_TRUE(scroll->scrollLayout().thumbAlwaysVisible);
    EXPECT_GE(scroll->widget()->width(), 1050);
    window.window.resize(1200, 700);
    QCoreApplication::processEvents();
    EXPECT_FALSE(scroll->scrollLayout().thumbAlwaysVisible);
}

TEST(SharedViewsTest, BusyButtonIsDisabledAndTextlessWhileBusy) {
    BusyButton button("حفظ");
    button.setBusy(true);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_TRUE(button.text().isEmpty());
    button.setBusy(false);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.text(), "حفظ");
}

TEST(SharedViewsTest, DisclosurePanelTakesNoHeightAndNoFocusWhenCollapsed) {
    auto* field = new QLineEdit("تفاصيل");
    auto* panel = new WexaDisclosurePanel(field, false);
    Window window(panel, 800);
    EXPECT_EQ(panel->height(), 0);
    // Collapsed, its field is no Tab stop that nobody can see.
    EXPECT_FALSE(field->isVisible());
    panel->setExpanded(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->height() > 0; }, 1000));
    EXPECT_TRUE(field->isVisible());
    panel->setExpanded(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !field->isVisible(); }, 1000));
    EXPECT_EQ(panel->height(), 0);
}

TEST(SharedViewsTest, TransientNoticeShowsOverTheWindowAndGoesByItself) {
    auto* view = new QWidget;
    Window window(view, 800);
    QPointer<TransientNotice> notice = TransientNotice::show(view, "تم الحفظ", 50);
    EXPECT_EQ(notice->parentWidget(), &window.window);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return notice.isNull(); }, 1000));
}

// The window's store, made and touched ahead of its first paint, holds what
// that paint drew; a window closed before it paints waits for no worker.
TEST(SharedViewsTest, ABackingStoreMadeAheadHoldsTheFirstPaint) {
    {
        QWidget window;
        auto* view = new QWidget(&window);
        view->setAutoFillBackground(true);
        QPalette palette = view->palette();
        palette.setColor(QPalette::Window, QColor(0xFF1E8C5A));
        view->setPalette(palette);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        prepareBackingStoreAhead(view);
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        window.repaint();
        auto* image = dynamic_cast<QImage*>(window.backingStore()->paintDevice());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixelColor(image->rect().center()), QColor(0xFF1E8C5A));
    }
    for (int i = 0; i < 20; ++i) {
        auto* window = new QWidget;
        prepareBackingStoreAhead(window);
        window->resize(400, 300);
        window->show();
        delete window;
    }
}

}  // namespace
}  // namespace wexa
