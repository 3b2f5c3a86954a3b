#pragma once

namespace wexa::sales {

// The three arrangements of the counter by the width it is given.
enum class Arrangement { ThreeColumns, Stacked, Phone };
struct CounterArrangement {
    Arrangement kind = Arrangement::ThreeColumns;
    double draftsWidth = 0;
    double invoiceWidth = 0;
    double itemsWidth = 0;
    // Stacked: the invoice panel's height.
    double invoiceHeight = 0;
    // 0: none, the column scrolls by itself.
    double minHeight = 0;
    // Stacked on a page lower than `kCounterTillHeight`: the scan row and the
    // cash field stand in the invoice panel, which takes the page's height;
    // the held drafts and the items follow below it.
    bool tillRow = false;
};
// The least height the three-column and the stacked arrangements are laid
// out at, the payment details open or not: what the page area of a 720-high
// window leaves the counter.
inline constexpr double kCounterMinHeight = 500;
// Below this height the stacked split leaves the cart fewer than five lines
// or the items table no rows under its scan row.
inline constexpr double kCounterTillHeight = 720;
// The row of the held drafts and the items under a full-height invoice
// panel, with the gap above it: its share of the stacked arrangement at its
// working height of 960.
inline constexpr double kCounterTillRowBelow = 0.34 * 960;
CounterArrangement arrangeCounter(double width, double height, bool paymentDetailsOpen);

// The sizes inside the regions that follow their own width (or the window's).
struct RegionSizes {
    bool quickBarWide = true;      // long hint and "➕ إضافة" 108 wide, else "＋" 48 wide
    bool extraSideBySide = true;   // phone and reference side by side
    double extraFieldWidth = 0;    // each of them
    double lineBlockWidth = 0;     // a block of a phone line card
    bool lineBlocksPaired = true;  // two blocks a row
    double customerFieldWidth = 310;
    double draftsSheetHeight = 300;
};
// `barWidth` is the quick bar's, `extraWidth` the extra fields' region's,
// `cardWidth` a phone line card's; the window gives the customer field and
// the drafts sheet.
RegionSizes regionSizes(double barWidth, double extraWidth, double cardWidth, double windowWidth,
                        double windowHeight);

}  // namespace wexa::sales
