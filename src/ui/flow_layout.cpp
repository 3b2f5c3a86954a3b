/*
 * Arranges items in wrapping rows and reports the height those rows take at a given width. One
 * routine, arrange, does both jobs: heightForWidth runs it without moving anything, and
 * setGeometry runs it to place the items, so the height promised and the height used follow the
 * same rules. It first splits the items into runs, then walks the runs downwards. Setters that
 * change the arrangement invalidate the layout so that it is worked out again.
 */
#include "ui/flow_layout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace wexa {

FlowLayout::FlowLayout(QWidget* parent, int spacing, int runSpacing)
    : QLayout(parent), _spacing(spacing), _runSpacing(runSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    // A QLayout subclass has to delete its own items. Taking each one out first means the list
    // does not hold a deleted item.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::setSpacings(int spacing, int runSpacing) {
    if (spacing != _spacing || runSpacing != _runSpacing) {
        _spacing = spacing;
        _runSpacing = runSpacing;
        invalidate();
    }
}

void FlowLayout::setRunAlignment(RunAlignment alignment) {
    _alignment = alignment;
    invalidate();
}

void FlowLayout::setCellWidthRule(CellWidthRule rule) {
    _cellWidth = std::move(rule);
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) {
    _items.append(item);
}

int FlowLayout::count() const {
    return static_cast<int>(_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < _items.size() ? _items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const {
    return {};
}

bool FlowLayout::hasHeightForWidth() const {
    return true;
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : _items) {
        if (!item->isEmpty()) {
            // Under a cell width rule the items' own minimum widths do not count, as the rule sets
            // the width; only their heights do.
            size = size.expandedTo(_cellWidth ? QSize(0, item->minimumSize().height())
                                              : item->minimumSize());
        }
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : _items) {
        if (!item->isEmpty()) {
            // The hint puts everything on one row: widths of 50, 60 and 70 with a spacing of 6 ask
            // for 192 plus margins.
            width += item->sizeHint().width() + (width > 0 ? _spacing : 0);
            height = std::max(height, item->sizeHint().height());
        }
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    // The rule is given the width left inside the margins. A result of zero or less falls back to
    // natural widths.
    const double cell = _cellWidth ? _cellWidth(area.width()) : 0;
    struct Placed {
        QLayoutItem* item;
        QSize size;
    };
    QList<QList<Placed>> runs(1);
    int lineWidth = 0;
    for (QLayoutItem* item : _items) {
        if (item->isEmpty()) {
            continue;
        }
        QSize size = item->sizeHint();
        if (cell > 0) {
            // Rounded down so that fractional cells do not overflow the row: three cells of 29.33
            // with a spacing of 6 in a width of 100 become 29 each and take 99.
            const int width = static_cast<int>(std::floor(cell));
            size = QSize(width,
                         item->hasHeightForWidth() ? item->heightForWidth(width) : size.height());
        } else {
            // An item wider than the area is narrowed to it before its height is asked for, since
            // a narrower item may need more height.
            size.setWidth(std::min(size.width(), std::max(0, area.width())));
            if (item->hasHeightForWidth()) {
                size.setHeight(item->heightForWidth(size.width()));
            }
        }
        const int needed = lineWidth == 0 ? size.width() : lineWidth + _spacing + size.width();
        // The first item of a row is placed whatever its width, so no empty row comes before it.
        // Cells get one pixel of tolerance. In a width of 100, items of 60 and 40 with a spacing
        // of 6 need 106 and split into two rows.
        if (lineWidth > 0 && needed > area.width() + (cell > 0 ? 1 : 0)) {
            runs.append(QList<Placed>());
            lineWidth = size.width();
        } else {
            lineWidth = needed;
        }
        runs.last().append({item, size});
    }
    const bool rightToLeft =
        parentWidget() != nullptr && parentWidget()->layoutDirection() == Qt::RightToLeft;
    int y = area.top();
    bool first = true;
    for (const QList<Placed>& run : runs) {
        // The list starts with one empty run, which stays empty when there is nothing visible to
        // place.
        if (run.isEmpty()) {
            continue;
        }
        if (!first) {
            y += _runSpacing;
        }
        first = false;
        int runWidth = 0;
        int runHeight = 0;
        for (const Placed& placed : run) {
            runWidth += placed.size.width() + (runWidth > 0 ? _spacing : 0);
            runHeight = std::max(runHeight, placed.size.height());
        }
        // Counted from the side where reading starts, so in a right-to-left window the end
        // alignment puts the row at the left.
        int offset = 0;
        if (_alignment == RunAlignment::Center) {
            offset = (area.width() - runWidth) / 2;
        } else if (_alignment == RunAlignment::End) {
            offset = area.width() - runWidth;
        }
        int x = offset;
        for (const Placed& placed : run) {
            if (apply) {
                // Mirrors the position for right to left; the 1 makes up for QRect::right() being
                // the last column inside. In an area from 0 to 199, the first item of width 50
                // lands at 150.
                const int left =
                    rightToLeft ? area.right() + 1 - x - placed.size.width() : area.left() + x;
                const int top = y + (runHeight - placed.size.height()) / 2;
                placed.item->setGeometry(QRect(QPoint(left, top), placed.size));
            }
            x += placed.size.width() + _spacing;
        }
        y += runHeight;
    }
    // Only the distance travelled counts, so the zero-height rectangle from heightForWidth does
    // not affect the result.
    return y - area.top() + contentsMargins().top() + contentsMargins().bottom();
}

}  // namespace wexa
