/*
 * Places its children in a flow layout whose cell width and gaps both come from layoutFor(). The
 * layout asks for the cell width through a rule, while the gaps are pushed to it on each resize.
 */
#include "ui/wexa_responsive_grid.h"

#include "ui/flow_layout.h"

#include <QResizeEvent>

namespace wexa {

WexaResponsiveGrid::WexaResponsiveGrid(const QList<QWidget*>& children,
                                       WexaResponsive::GridColumns columns, int spacing,
                                       int runSpacing, QWidget* parent)
    : QWidget(parent),
      _flow(new FlowLayout(this)),
      _columns(columns),
      _spacing(spacing),
      _runSpacing(runSpacing) {
    for (QWidget* child : children) {
        _flow->addWidget(child);
    }
    // The rule reads the current columns and cell count at each call, so it is installed once and
    // stays right after setColumns().
    _flow->setCellWidthRule([this](int width) { return layoutFor(width).cellWidth; });
}

WexaResponsive::GridLayout WexaResponsiveGrid::layoutFor(int width) const {
    return WexaResponsive::responsiveGrid(width, WexaResponsive::widthOf(this), _flow->count(),
                                          _columns, _spacing, _runSpacing);
}

void WexaResponsiveGrid::setColumns(WexaResponsive::GridColumns columns) {
    if (columns.phone == _columns.phone && columns.tablet == _columns.tablet &&
        columns.desktop == _columns.desktop && columns.wide == _columns.wide) {
        return;
    }
    _columns = columns;
    // Column counts can change the height at an unchanged width, so the layout drops what it
    // worked out and the parent is told to ask again.
    _flow->invalidate();
    updateGeometry();
}

void WexaResponsiveGrid::resizeEvent(QResizeEvent* event) {
    const WexaResponsive::GridLayout grid = layoutFor(event->size().width());
    _flow->setSpacings(static_cast<int>(grid.spacing), static_cast<int>(grid.runSpacing));
    QWidget::resizeEvent(event);
}

}  // namespace wexa
