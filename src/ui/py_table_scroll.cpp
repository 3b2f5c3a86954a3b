/*
 * Keeps a table inside a padded holder widget and scrolls it sideways. relayout() passes the
 * area's width and the minimum to tableScroll(), then applies the answer to the holder's minimum
 * width and the bar's policy; the constructor, each resize and setMinWidth() run it.
 */
#include "ui/py_table_scroll.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace wexa {

PyTableScroll::PyTableScroll(QWidget* table, int minWidth, QMargins padding, QWidget* parent)
    : QScrollArea(parent), _holder(new QWidget), _minWidth(minWidth), _padding(padding) {
    setFrameShape(QFrame::NoFrame);
    // A frame around content is no Tab stop; the content's controls are.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(_holder);
    layout->setContentsMargins(padding);
    layout->addWidget(table);
    setWidget(_holder);
    relayout();
}

void PyTableScroll::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    relayout();
}

void PyTableScroll::setMinWidth(int minWidth) {
    _minWidth = minWidth;
    relayout();
}

void PyTableScroll::relayout() {
    _layout = WexaResponsive::tableScroll(width(), _minWidth);
    // With 500 of room, a minimum of 700 and 10 of padding on each side, the holder is held to
    // 720.
    _holder->setMinimumWidth(static_cast<int>(_layout.tableWidth) + _padding.left() +
                             _padding.right());
    setHorizontalScrollBarPolicy(_layout.thumbAlwaysVisible ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAlwaysOff);
}

}  // namespace wexa
