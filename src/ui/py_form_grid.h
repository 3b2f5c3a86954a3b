/*
 * Declares a form grid that leaves the placing of its fields to a FlowLayout.
 */
#pragma once

#include "ui/responsive.h"

#include <QList>
#include <QWidget>

namespace wexa {

class FlowLayout;

// A form's fields in equal columns: floor(width / minCellWidth), 1 to 4.
class PyFormGrid : public QWidget {
    Q_OBJECT
public:
    explicit PyFormGrid(const QList<QWidget*>& children, int minCellWidth = 230, int spacing = 8,
                        int runSpacing = 8, QWidget* parent = nullptr);
    void addField(QWidget* field);
    WexaResponsive::GridLayout layoutFor(int width) const;

private:
    FlowLayout* _flow;
    // At 230, a width of 700 gives 3 columns; 200 is raised to 1 and 1200 is held to 4.
    int _minCellWidth;
    int _spacing;
    int _runSpacing;
};

}  // namespace wexa
