#pragma once

#include "ui/responsive.h"

#include <QList>
#include <QWidget>

namespace wexa {

class FlowLayout;

// Cells of equal width: the column count follows the width class of the room
// the grid is given.
class WexaResponsiveGrid : public QWidget {
    Q_OBJECT
public:
    explicit WexaResponsiveGrid(const QList<QWidget*>& children,
                                WexaResponsive::GridColumns columns = {}, int spacing = 8,
                                int runSpacing = 8, QWidget* parent = nullptr);
    WexaResponsive::GridLayout layoutFor(int width) const;
    // For a screen whose column counts follow its own width.
    void setColumns(WexaResponsive::GridColumns columns);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    FlowLayout* _flow;
    WexaResponsive::GridColumns _columns;
    int _spacing;
    int _runSpacing;
};

}  // namespace wexa
