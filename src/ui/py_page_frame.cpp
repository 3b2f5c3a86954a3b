/*
 * Stacks page sections in a vertical scroll area and chooses between sharing its height and
 * scrolling. Adding a section or resizing runs relayout(), which asks pageFrame() for the mode and
 * then sets the height limits of the flexible sections to suit it.
 */
#include "ui/py_page_frame.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace wexa {

PyPageFrame::PyPageFrame(QWidget* parent, QMargins padding)
    : QScrollArea(parent), _content(new QWidget), _column(new QVBoxLayout(_content)) {
    setFrameShape(QFrame::NoFrame);
    // A frame around content is no Tab stop; the content's controls are.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _column->setContentsMargins(padding);
    setWidget(_content);
}

void PyPageFrame::addSection(QWidget* section, bool flexible) {
    _sections.append({section, flexible});
    _column->addWidget(section, flexible ? 1 : 0);
    relayout();
}

void PyPageFrame::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    relayout();
}

void PyPageFrame::relayout() {
    _layout = WexaResponsive::pageFrame(width(), height());
    setVerticalScrollBarPolicy(_layout.scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // When scrolling at a height of 601, 0.72 of it is 432.72, fixed at 433.
    const int fixed = static_cast<int>(std::round(_layout.flexibleHeight));
    for (const auto& [section, flexible] : _sections) {
        if (!flexible) {
            continue;
        }
        if (_layout.scrolls) {
            section->setFixedHeight(fixed);
        } else {
            // setFixedHeight() sets both limits, so both are undone here for the section to
            // stretch again.
            section->setMinimumHeight(0);
            section->setMaximumHeight(QWIDGETSIZE_MAX);
        }
    }
    // Cleared when not scrolling, so that the content can shrink with the frame.
    _content->setMinimumHeight(_layout.scrolls ? height() : 0);
}

}  // namespace wexa
