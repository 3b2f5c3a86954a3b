#include "ui/wexa_page_viewport.h"

#include "ui/responsive.h"

#include <QResizeEvent>
#include <QScrollBar>

namespace wexa {

WexaPageViewport::WexaPageViewport(QWidget* child, int minHeight, QWidget* parent)
    : QScrollArea(parent), _minHeight(minHeight) {
    setFrameShape(QFrame::NoFrame);
    // A frame around content is no Tab stop; the content's controls are.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(child);
    relayout();
}

void WexaPageViewport::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    relayout();
}

void WexaPageViewport::relayout() {
    _scrolls = WexaResponsive::viewportScrolls(_minHeight, height());
    // A child whose own least height is above the room is not cut at the
    // bottom out of sight: it scrolls too, its bar showing that there is more.
    setVerticalScrollBarPolicy(_scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    if (widget() != nullptr) {
        widget()->setMinimumHeight(_scrolls ? _minHeight : 0);
    }
}

}  // namespace wexa
