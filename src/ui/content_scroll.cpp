/*
 * Wraps content in a frameless scroll area, returned without a parent for the caller to place.
 */
#include "ui/content_scroll.h"

#include <QScrollArea>

namespace wexa {

QScrollArea* contentScroll(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    // The area takes ownership of the content.
    if (content != nullptr)
        scroll->setWidget(content);
    return scroll;
}

}  // namespace wexa
