/*
 * Turns widths and heights into column counts, spacings, paddings and card sizes by plain
 * arithmetic. Only widthOf() and isPhone() touch a widget; the rest take the figures or the phone
 * flag from their caller and keep no state. A width of exactly 680 no longer counts as a phone.
 */
#include "ui/responsive.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace wexa::WexaResponsive {

int widthOf(const QWidget* widget) {
    // A widget with no parent is its own window, so its own width counts; null gives 0, which
    // isPhone() takes for a phone.
    return widget != nullptr ? widget->window()->width() : 0;
}

bool isPhone(const QWidget* widget) {
    return isPhoneWidth(widthOf(widget));
}

QMargins cardPadding(const QMargins& padding, bool phone) {
    if (phone && padding == QMargins(12, 12, 12, 12)) {
        return {8, 8, 8, 8};
    }
    return padding;
}

QMargins commandBarPadding(const QMargins& padding, bool phone) {
    if (phone && padding == QMargins(8, 6, 8, 6)) {
        return {6, 4, 6, 4};
    }
    return padding;
}

int actionWrapSpacing(int spacing, bool phone) {
    return phone && spacing == 7 ? 5 : spacing;
}

namespace {

GridLayout cells(double width, int columns, double spacing, double runSpacing) {
    GridLayout layout;
    layout.columns = columns;
    layout.spacing = spacing;
    layout.runSpacing = runSpacing;
    // Gaps lie only between cells: 500 wide with 3 columns and 10 of spacing gives (500 - 20) / 3
    // = 160.
    layout.cellWidth = (width - (columns - 1) * spacing) / columns;
    return layout;
}

}  // namespace

GridLayout responsiveGrid(double width, double windowWidth, int children,
                          const GridColumns& columns, double spacing, double runSpacing) {
    const double room = width < 0 ? windowWidth : width;
    int count = columns.wide;
    if (room < kPhoneWidth) {
        count = columns.phone;
    } else if (room < kDesktopWidth) {
        count = columns.tablet;
    } else if (room < kWideWidth) {
        count = columns.desktop;
    }
    // The inner max keeps the upper bound at 1 or more, as std::clamp needs; a grid without
    // children still gets one column.
    count = std::clamp(count, 1, std::max(1, children));
    if (room < kPhoneWidth) {
        spacing = std::min(spacing, 6.0);
        runSpacing = std::min(runSpacing, 6.0);
    }
    return cells(room, count, spacing, runSpacing);
}

GridLayout formGrid(double width, double minCellWidth, double spacing, double runSpacing) {
    const double room = width < 0 ? 900 : width;
    // 700 of room with cells of at least 200 gives 3 columns; a minimum of zero or less skips the
    // division and takes 4.
    const int count =
        minCellWidth > 0 ? std::clamp(static_cast<int>(std::floor(room / minCellWidth)), 1, 4) : 4;
    return cells(room, count, spacing, runSpacing);
}

PageFrameLayout pageFrame(double width, double height) {
    PageFrameLayout layout;
    layout.scrolls = !(width >= kPhoneWidth && height >= kPhoneWidth);
    if (layout.scrolls) {
        // A height of 600 gives 432, while 400 is raised to 340 and 1200 is held to 720.
        layout.flexibleHeight = std::clamp(0.72 * height, 340.0, 720.0);
    }
    return layout;
}

bool viewportScrolls(double minHeight, double availableHeight) {
    return minHeight - availableHeight > 0.5;
}

TableScrollLayout tableScroll(double width, double minWidth) {
    const double room = width < 0 ? minWidth : width;
    return {std::max(room, minWidth), minWidth > room};
}

HeaderMetrics pageHeader(double availableWidth, bool phone) {
    HeaderMetrics metrics;
    if (availableWidth < kPhoneWidth) {
        metrics.titleSize = 14;
        metrics.subtitleSize = 10.5;
        metrics.maxLines = 4;
        metrics.actionsBelow = true;
        metrics.actionSpacing = 4;
    }
    metrics.padding = phone ? QMargins(8, 6, 8, 6) : QMargins(12, 8, 12, 8);
    metrics.accentGap = phone ? 6 : 9;
    return metrics;
}

int summarySpacing(double availableWidth) {
    return availableWidth < kPhoneWidth ? 10 : 18;
}

QMargins summaryPadding(bool phone) {
    return phone ? QMargins(7, 5, 7, 5) : QMargins(10, 7, 10, 7);
}

int signInCardWidth(int windowWidth) {
    return windowWidth < 620 ? windowWidth - 20 : 520;
}

int setupCardWidth(int windowWidth) {
    return std::min(520, windowWidth);
}

}  // namespace wexa::WexaResponsive
