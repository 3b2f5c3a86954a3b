/*
 * Pins the numbers behind the responsive layout: paddings, spacings, grid columns, page scrolling
 * and card widths, each worked out from a width or a height. The functions under test take plain
 * numbers and hand back plain values or small structs, so no widget or application object is made
 * and the tests can run in any order. Many expectations sit just on either side of a threshold, so
 * moving a breakpoint in the header shows up here. A width of -1 stands for unbounded room.
 */
#include "ui/responsive.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

using namespace WexaResponsive;

TEST(WexaResponsiveTest, CardPaddingOfTwelveShrinksOnAPhoneOnly) {
    EXPECT_EQ(cardPadding({12, 12, 12, 12}, isPhoneWidth(600)), QMargins(8, 8, 8, 8));
    EXPECT_EQ(cardPadding({12, 12, 12, 12}, isPhoneWidth(800)), QMargins(12, 12, 12, 12));
    EXPECT_EQ(cardPadding({10, 10, 10, 10}, isPhoneWidth(600)), QMargins(10, 10, 10, 10));
    // One side that differs is enough to keep the padding as it is, even on a phone: only 12 on
    // all four sides becomes 8.
    EXPECT_EQ(cardPadding({12, 12, 12, 10}, true), QMargins(12, 12, 12, 10));
    EXPECT_TRUE(isPhoneWidth(679.9));
    // The limit is exclusive: 680 itself is no longer a phone.
    EXPECT_FALSE(isPhoneWidth(680));
}

TEST(WexaResponsiveTest, ActionWrapSpacingOfSevenBecomesFiveOnAPhone) {
    EXPECT_EQ(actionWrapSpacing(7, isPhoneWidth(600)), 5);
    EXPECT_EQ(actionWrapSpacing(7, isPhoneWidth(700)), 7);
    // Only a spacing of 7 is changed, so a caller's 6 stays 6 on a phone.
    EXPECT_EQ(actionWrapSpacing(6, isPhoneWidth(600)), 6);
    EXPECT_EQ(commandBarPadding({8, 6, 8, 6}, true), QMargins(6, 4, 6, 4));
    EXPECT_EQ(commandBarPadding({8, 6, 8, 6}, false), QMargins(8, 6, 8, 6));
}

TEST(WexaResponsiveTest, ResponsiveGridColumnsAndCellWidths) {
    struct Case {
        const char* name;
        double width;
        int children;
        GridColumns columns;
        int expectedColumns;
        double expectedCell;
        double expectedRunSpacing;
    };
    // A row of n columns has n - 1 gaps of 8: three columns at 900 leave 900 - 16 = 884 for the
    // cells. The column count is also held to the number of children, but never falls below one.
    const Case cases[] = {
        {"two children at 1200 are held to 2 columns", 1200, 2, {1, 3, 5, 5}, 2, 596, 8},
        {"a phone with one column keeps the width, run spacing 6", 600, 4, {1, 3, 5, 5}, 1, 600, 6},
        {"tablet width gives three columns", 900, 6, {1, 3, 5, 5}, 3, (900 - 16) / 3.0, 8},
        {"desktop width gives five", 1200, 10, {1, 3, 5, 5}, 5, (1200 - 32) / 5.0, 8},
        {"wide width gives the wide count", 1500, 10, {1, 3, 5, 6}, 6, (1500 - 40) / 6.0, 8},
        {"no children still gives one column", 1200, 0, {1, 3, 5, 5}, 1, 1200, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window stays at 1280 while the room goes from 600 to 1500, so a bounded room alone
        // picks the column count.
        const GridLayout grid = responsiveGrid(c.width, 1280, c.children, c.columns);
        EXPECT_EQ(grid.columns, c.expectedColumns);
        EXPECT_DOUBLE_EQ(grid.cellWidth, c.expectedCell);
        EXPECT_DOUBLE_EQ(grid.runSpacing, c.expectedRunSpacing);
    }
    // Unbounded room takes the window's width.
    EXPECT_EQ(responsiveGrid(-1, 600, 4, {2, 3, 5, 5}).columns, 2);
}

TEST(WexaResponsiveTest, FormGridColumns) {
    struct Case {
        const char* name;
        double width;
        int expectedColumns;
        double expectedCell;
    };
    // Four cells of 230 with three gaps of 8 need 944, which fits in 1000 but not in 900; the room
    // left over widens the cells, (1000 - 24) / 4 = 244.
    const Case cases[] = {
        {"1000 wide with cells of 230 has 4 columns of 244", 1000, 4, 244},
        {"150 wide has one column of 150", 150, 1, 150},
        {"unbounded counts as 900", -1, 3, (900 - 16) / 3.0},
        {"very wide is held at 4", 3000, 4, (3000 - 24) / 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GridLayout grid = formGrid(c.width, 230, 8, 8);
        EXPECT_EQ(grid.columns, c.expectedColumns);
        EXPECT_DOUBLE_EQ(grid.cellWidth, c.expectedCell);
    }
}

TEST(WexaResponsiveTest, PageFrameScrollsBelowSixHundredEightyEitherWay) {
    struct Case {
        const char* name;
        double width;
        double height;
        bool scrolls;
        double flexibleHeight;
    };
    // Either side below 680 makes the page scroll. The height is 0.72 of the page's, held between
    // 340 and 720: 1200 gives 864, cut to 720, and 400 gives 288, raised to 340.
    const Case cases[] = {
        {"1280 x 600 scrolls, 0.72 x 600", 1280, 600, true, 432},
        {"600 x 1200 scrolls, held at 720", 600, 1200, true, 720},
        {"600 x 400 scrolls, held at 340", 600, 400, true, 340},
        {"1280 x 800 does not scroll", 1280, 800, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageFrameLayout layout = pageFrame(c.width, c.height);
        EXPECT_EQ(layout.scrolls, c.scrolls);
        EXPECT_DOUBLE_EQ(layout.flexibleHeight, c.flexibleHeight);
    }
}

TEST(WexaResponsiveTest, ViewportAndTableScroll) {
    // An excess of 0.6 scrolls and one of 0.4 does not, so a fraction of a pixel from rounding
    // brings up no scrolling.
    EXPECT_TRUE(viewportScrolls(880, 879.4));
    EXPECT_FALSE(viewportScrolls(880, 879.6));
    const TableScrollLayout narrow = tableScroll(800, 1050);
    EXPECT_DOUBLE_EQ(narrow.tableWidth, 1050);
    EXPECT_TRUE(narrow.thumbAlwaysVisible);
    const TableScrollLayout wide = tableScroll(1200, 1050);
    EXPECT_DOUBLE_EQ(wide.tableWidth, 1200);
    EXPECT_FALSE(wide.thumbAlwaysVisible);
    // With unbounded room the table falls back to its minimum width.
    EXPECT_DOUBLE_EQ(tableScroll(-1, 1050).tableWidth, 1050);
}

TEST(WexaResponsiveTest, HeaderStripAndCardWidthsByRoom) {
    const HeaderMetrics narrow = pageHeader(600, true);
    EXPECT_DOUBLE_EQ(narrow.titleSize, 14);
    EXPECT_DOUBLE_EQ(narrow.subtitleSize, 10.5);
    EXPECT_EQ(narrow.maxLines, 4);
    EXPECT_TRUE(narrow.actionsBelow);
    EXPECT_EQ(narrow.padding, QMargins(8, 6, 8, 6));
    const HeaderMetrics wide = pageHeader(900, false);
    EXPECT_DOUBLE_EQ(wide.titleSize, 15);
    EXPECT_EQ(wide.maxLines, 2);
    EXPECT_FALSE(wide.actionsBelow);
    EXPECT_EQ(wide.padding, QMargins(12, 8, 12, 8));
    EXPECT_EQ(summarySpacing(600), 10);
    // 680 already counts as wide here, the same edge as isPhoneWidth.
    EXPECT_EQ(summarySpacing(680), 18);
    // The card is wider in the narrow room, 580 of 600, than in the wide one, where it is 520, so
    // this is no plain upper limit.
    EXPECT_EQ(signInCardWidth(600), 580);
    EXPECT_EQ(signInCardWidth(1000), 520);
    EXPECT_EQ(setupCardWidth(400), 400);
}

}  // namespace
}  // namespace wexa
