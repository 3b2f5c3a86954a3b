#pragma once

#include <QMargins>

class QWidget;

namespace wexa {

// The width rules every view shares. The functions below are plain so the
// figures can be checked without widgets; the views call them with the window
// width (phone or not) and the room their parent gives them.
namespace WexaResponsive {

inline constexpr int kPhoneWidth = 680;
inline constexpr int kDesktopWidth = 1080;
inline constexpr int kWideWidth = 1440;

// The logical width of the window that holds the widget.
int widthOf(const QWidget* widget);
bool isPhone(const QWidget* widget);
constexpr bool isPhoneWidth(double width) {
    return width < kPhoneWidth;
}

// A card padding of exactly 12 on every side becomes 8 on a phone.
QMargins cardPadding(const QMargins& padding, bool phone);
// A command bar padding of exactly 8 by 6 becomes 6 by 4 on a phone.
QMargins commandBarPadding(const QMargins& padding, bool phone);
// A wrap spacing of exactly 7 becomes 5 on a phone.
int actionWrapSpacing(int spacing, bool phone);

struct GridColumns {
    int phone = 1;
    int tablet = 3;
    int desktop = 5;
    int wide = 5;
};

struct GridLayout {
    int columns = 1;
    double cellWidth = 0;
    double spacing = 0;
    double runSpacing = 0;
};

// The responsive grid: columns by width class, held between 1 and the number
// of children; spacings at most 6 below the phone width. A width below 0
// means unbounded and takes the window width.
GridLayout responsiveGrid(double width, double windowWidth, int children,
                          const GridColumns& columns, double spacing = 8, double runSpacing = 8);
// The form grid: floor(width / minCellWidth) columns held to 1..4; a width
// below 0 means unbounded and counts as 900.
GridLayout formGrid(double width, double minCellWidth, double spacing, double runSpacing);

struct PageFrameLayout {
    bool scrolls = false;
    // The fixed height each flexible section gets while the page scrolls.
    double flexibleHeight = 0;
};
PageFrameLayout pageFrame(double width, double height);

// The viewport scrolls when the minimum height exceeds the room by more than 0.5.
bool viewportScrolls(double minHeight, double availableHeight);

struct TableScrollLayout {
    double tableWidth = 0;
    bool thumbAlwaysVisible = false;
};
// A width below 0 means unbounded and takes minWidth.
TableScrollLayout tableScroll(double width, double minWidth);

struct HeaderMetrics {
    double titleSize = 15;
    double subtitleSize = 11;
    int maxLines = 2;
    bool actionsBelow = false;
    int actionSpacing = 6;
    QMargins padding;
    int accentGap = 9;
};
HeaderMetrics pageHeader(double availableWidth, bool phone);

// The summary strip: spacing between items and the box's padding.
int summarySpacing(double availableWidth);
QMargins summaryPadding(bool phone);

// The login and first-run cards: 520 wide unless the window is narrower.
int signInCardWidth(int windowWidth);
int setupCardWidth(int windowWidth);

}  // namespace WexaResponsive

}  // namespace wexa
