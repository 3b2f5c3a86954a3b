/*
 * Places form fields in a flow layout whose cell width is computed from the available width by
 * layoutFor().
 */
#include "ui/py_form_grid.h"

#include "ui/flow_layout.h"

namespace wexa {

PyFormGrid::PyFormGrid(const QList<QWidget*>& children, int minCellWidth, int spacing,
                       int runSpacing, QWidget* parent)
    : QWidget(parent),
      _flow(new FlowLayout(this, spacing, runSpacing)),
      _minCellWidth(minCellWidth),
      _spacing(spacing),
      _runSpacing(runSpacing) {
    for (QWidget* child : children) {
        addField(child);
    }
    // The rule reads the grid's fields when it is called, so it needs no renewal after addField().
    _flow->setCellWidthRule([this](int width) { return layoutFor(width).cellWidth; });
}

void PyFormGrid::addField(QWidget* field) {
    _flow->addWidget(field);
}

WexaResponsive::GridLayout PyFormGrid::layoutFor(int width) const {
    return WexaResponsive::formGrid(width, _minCellWidth, _spacing, _runSpacing);
}

}  // namespace wexa
