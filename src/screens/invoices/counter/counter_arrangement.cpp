#include "screens/invoices/counter/counter_arrangement.h"

#include "screens/invoices/shared/sales_numbers.h"

#include <algorithm>

namespace wexa::sales {

CounterArrangement arrangeCounter(double width, double height, bool /*paymentDetailsOpen*/) {
    CounterArrangement a;
    if (width >= 1180) {
        a.kind = Arrangement::ThreeColumns;
        a.draftsWidth = clampTo(width / 6, 280, 320);
        a.itemsWidth = clampTo(width / 3, 420, 520);
        a.invoiceWidth = width - a.draftsWidth - a.itemsWidth - 24;
        // Low enough for the page area of a 720-high window; the cart and the
        // payment details scroll inside the invoice panel below that.
        a.minHeight = kCounterMinHeight;
        return a;
    }
    if (width < 760) {
        a.kind = Arrangement::Phone;
        a.invoiceWidth = width;
        return a;
    }
    a.kind = Arrangement::Stacked;
    const double h =
        std::isfinite(height) ? std::max(height, kCounterMinHeight) : kCounterMinHeight;
    a.invoiceWidth = width;
    a.draftsWidth = (width - 12) * 2 / 6;
    a.itemsWidth = (width - 12) * 4 / 6;
    if (std::isfinite(height) && height < kCounterTillHeight) {
        // What the cashier works with stays on the page; the rest scrolls.
        a.tillRow = true;
        a.invoiceHeight = h;
        a.minHeight = h + kCounterTillRowBelow;
        return a;
    }
    a.invoiceHeight = 0.66 * h;
    a.minHeight = kCounterMinHeight;
    return a;
}

RegionSizes regionSizes(double barWidth, double extraWidth, double cardWidth, double windowWidth,
                        double windowHeight) {
    RegionSizes s;
    s.quickBarWide = barWidth >= 520;
    s.extraSideBySide = extraWidth >= 520;
    s.extraFieldWidth = s.extraSideBySide ? (extraWidth - 8) / 2 : extraWidth;
    s.lineBlocksPaired = cardWidth >= 300;
    s.lineBlockWidth = s.lineBlocksPaired ? (cardWidth - 8) / 2 : cardWidth;
    s.customerFieldWidth = windowWidth >= 680 ? 310 : 220;
    s.draftsSheetHeight = std::clamp(0.62 * windowHeight, 300.0, 520.0);
    return s;
}

}  // namespace wexa::sales
