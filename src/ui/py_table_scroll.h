#pragma once

#include "ui/responsive.h"

#include <QMargins>
#include <QScrollArea>

namespace wexa {

// A wide table in a sideways scroll: the table is at least minWidth wide and
// the bar's thumb stays visible while it is wider than the room.
class PyTableScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit PyTableScroll(QWidget* table, int minWidth, QMargins padding = {},
                           QWidget* parent = nullptr);
    WexaResponsive::TableScrollLayout scrollLayout() const { return _layout; }
    int minWidth() const { return _minWidth; }
    // For a table whose columns come and go.
    void setMinWidth(int minWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    QWidget* _holder;
    int _minWidth;
    QMargins _padding;
    WexaResponsive::TableScrollLayout _layout;
};

}  // namespace wexa
