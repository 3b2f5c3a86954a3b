/*
 * Lays widgets out in wrapping runs whose gaps depend on whether the screen counts as a phone. The
 * requested spacings stay unchanged in the fields, and update() derives the gaps handed to the
 * flow from them.
 */
#include "ui/py_action_wrap.h"

#include "ui/responsive.h"
#include "ui/window_width_watcher.h"

namespace wexa {

PyActionWrap::PyActionWrap(QWidget* parent, FlowLayout::RunAlignment alignment, int spacing,
                           int runSpacing)
    : QWidget(parent), _flow(new FlowLayout(this)), _spacing(spacing), _runSpacing(runSpacing) {
    _flow->setRunAlignment(alignment);
    update();
    new WindowWidthWatcher(this, [this] { update(); });
}

void PyActionWrap::addWidget(QWidget* widget) {
    _flow->addWidget(widget);
}

void PyActionWrap::setAlignment(FlowLayout::RunAlignment alignment) {
    _flow->setRunAlignment(alignment);
}

void PyActionWrap::setSpacings(int spacing, int runSpacing) {
    _spacing = spacing;
    _runSpacing = runSpacing;
    update();
}

// Hides QWidget::update(), so a plain call inside this class recomputes the gaps and does not ask
// for a repaint.
void PyActionWrap::update() {
    const bool phone = WexaResponsive::isPhone(this);
    _flow->setSpacings(WexaResponsive::actionWrapSpacing(_spacing, phone),
                       WexaResponsive::actionWrapSpacing(_runSpacing, phone));
}

}  // namespace wexa
