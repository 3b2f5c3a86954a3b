/*
 * Opens and closes a panel by animating its maximum height, with the opacity worked out from that
 * height at each step. setExpanded() flips the state and starts the run; the finished handler then
 * reads _expanded to settle the end, lifting the height cap or hiding the box.
 */
#include "ui/wexa_disclosure_panel.h"

#include "ui/responsive.h"
#include "ui/surface_box.h"
#include "ui/window_width_watcher.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include <algorithm>

namespace wexa {

namespace {

// The open height at the panel's width: rows that wrap are higher than the
// one line a size hint gives them.
int fullHeight(const QWidget* panel) {
    const int wrapped = panel->hasHeightForWidth() && panel->width() > 0
                            ? panel->heightForWidth(panel->width())
                            : -1;
    return wrapped > 0 ? wrapped : panel->sizeHint().height();
}

}  // namespace

WexaDisclosurePanel::WexaDisclosurePanel(QWidget* child, bool expanded, QWidget* parent)
    : QWidget(parent),
      _box(new SurfaceBox(this, 9, true)),
      _outer(new QVBoxLayout(this)),
      _animation(new QPropertyAnimation(this, "maximumHeight", this)),
      _expanded(expanded) {
    auto* inner = new QVBoxLayout(_box);
    inner->addWidget(child);
    _outer->addWidget(_box);
    _animation->setDuration(160);
    _animation->setEasingCurve(QEasingCurve::OutCubic);
    auto* opacity = new QGraphicsOpacityEffect(this);
    opacity->setOpacity(expanded ? 1.0 : 0.0);
    setGraphicsEffect(opacity);
    connect(_animation, &QPropertyAnimation::valueChanged, this, [this, opacity] {
        // The floor of 1 keeps the division defined; at 30 of a full 120 the opacity is 0.25.
        const int full = std::max(1, fullHeight(this));
        opacity->setOpacity(std::clamp(maximumHeight() / static_cast<double>(full), 0.0, 1.0));
    });
    connect(_animation, &QPropertyAnimation::finished, this, [this, opacity] {
        if (_expanded) {
            // The cap goes once the panel is open, so content that later wraps or grows is not cut
            // at the animated height.
            setMaximumHeight(QWIDGETSIZE_MAX);
            opacity->setOpacity(1.0);
            emit opened();
        } else {
            opacity->setOpacity(0.0);
            // Hidden, its fields are no Tab stops while nobody can see them.
            _box->hide();
        }
    });
    if (!expanded) {
        setMaximumHeight(0);
        _box->hide();
    }
    updateMargins();
    new WindowWidthWatcher(this, [this] { updateMargins(); });
}

void WexaDisclosurePanel::updateMargins() {
    const bool phone = WexaResponsive::isPhone(this);
    _outer->setContentsMargins(0, phone ? 4 : 6, 0, 0);
    const int padding = phone ? 6 : 8;
    _box->layout()->setContentsMargins(padding, padding, padding, padding);
}

void WexaDisclosurePanel::setExpanded(bool expanded) {
    if (expanded == _expanded) {
        return;
    }
    _expanded = expanded;
    // Stopped before its end, a run does not emit finished, so the handler does not settle a state
    // that was just reversed.
    _animation->stop();
    // Shown before measuring, since a layout counts a hidden box as empty.
    if (expanded)
        _box->show();
    const int full = fullHeight(this);
    // An open panel's maximum is QWIDGETSIZE_MAX, so closing starts from the full height instead;
    // a run reversed at 50 of 120 goes on from 50.
    _animation->setStartValue(std::min(maximumHeight(), full));
    _animation->setEndValue(expanded ? full : 0);
    _animation->start();
}

}  // namespace wexa
