/*
 * Builds the containers pages are laid out in: a panel that slides open and shut, two grids, and
 * scroll areas around a page, a column of sections or a wide table. Most sizes come from
 * WexaResponsive, which is given a width or height and answers with cell widths, spacings or
 * whether to scroll; the classes keep the inputs and apply the answer to Qt. The scroll area
 * classes do so in relayout(), which runs again after every resize, while the grids give
 * FlowLayout a rule for the cell width.
 */
#include "ui/page_frames.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace wexa {

// The animation drives the panel's own maximumHeight and the fade is worked out from that height,
// so the two stay in step. A panel built closed gets the same state a finished collapse leaves:
// height 0, opacity 0, box hidden.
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
        // At least 1, so the division holds for an empty hint. With a hint of 200, a maximum
        // height of 50 gives opacity 0.25; the clamp covers a maximum above the hint.
        const int full = std::max(1, sizeHint().height());
        opacity->setOpacity(std::clamp(maximumHeight() / static_cast<double>(full), 0.0, 1.0));
    });
    // Stopping the animation midway does not emit finished, so a reversed slide never runs the end
    // step of the direction it gave up.
    connect(_animation, &QPropertyAnimation::finished, this, [this, opacity] {
        if (_expanded) {
            // Lifts the cap left at the height measured when the slide began; otherwise content
            // that grows later would be cut.
            setMaximumHeight(QWIDGETSIZE_MAX);
            opacity->setOpacity(1.0);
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
    _animation->stop();
    // A hidden box counts as empty in the layout, so it must be shown before sizeHint() is read.
    // On closing it stays shown until the slide ends.
    if (expanded)
        _box->show();
    const int full = sizeHint().height();
    // An open panel's maximum is QWIDGETSIZE_MAX, so closing starts from the real height instead
    // of spending its time on values that change nothing. Reversed at 120 of 200, the slide goes
    // on from 120.
    _animation->setStartValue(std::min(maximumHeight(), full));
    _animation->setEndValue(expanded ? full : 0);
    _animation->start();
}

WexaResponsiveGrid::WexaResponsiveGrid(const QList<QWidget*>& children,
                                       WexaResponsive::GridColumns columns, int spacing,
                                       int runSpacing, QWidget* parent)
    : QWidget(parent),
      _flow(new FlowLayout(this)),
      _columns(columns),
      _spacing(spacing),
      _runSpacing(runSpacing) {
    for (QWidget* child : children) {
        _flow->addWidget(child);
    }
    // The rule reads the members each time it is called, so setColumns() need not install it
    // again.
    _flow->setCellWidthRule([this](int width) { return layoutFor(width).cellWidth; });
}

WexaResponsive::GridLayout WexaResponsiveGrid::layoutFor(int width) const {
    return WexaResponsive::responsiveGrid(width, WexaResponsive::widthOf(this), _flow->count(),
                                          _columns, _spacing, _runSpacing);
}

void WexaResponsiveGrid::setColumns(WexaResponsive::GridColumns columns) {
    if (columns.phone == _columns.phone && columns.tablet == _columns.tablet &&
        columns.desktop == _columns.desktop && columns.wide == _columns.wide) {
        return;
    }
    _columns = columns;
    // The flow's arrangement was made with the old columns and must be dropped; updateGeometry()
    // then tells the parent layout that the size hint may differ.
    _flow->invalidate();
    updateGeometry();
}

void WexaResponsiveGrid::resizeEvent(QResizeEvent* event) {
    // Spacings come from the same calculation as the cell width, so a new width renews them too.
    const WexaResponsive::GridLayout grid = layoutFor(event->size().width());
    _flow->setSpacings(static_cast<int>(grid.spacing), static_cast<int>(grid.runSpacing));
    QWidget::resizeEvent(event);
}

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
    _flow->setCellWidthRule([this](int width) { return layoutFor(width).cellWidth; });
}

void PyFormGrid::addField(QWidget* field) {
    _flow->addWidget(field);
}

WexaResponsive::GridLayout PyFormGrid::layoutFor(int width) const {
    return WexaResponsive::formGrid(width, _minCellWidth, _spacing, _runSpacing);
}

// The area is returned without a parent, so the caller must place or delete it. It takes ownership
// of `content`; with null it stays empty until given a widget.
QScrollArea* contentScroll(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    if (content != nullptr)
        scroll->setWidget(content);
    return scroll;
}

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
        // The resizable area stretches its child but not below this minimum, which is what makes
        // it scroll. Zero hands the limit back to the child's own minimum size hint.
        widget()->setMinimumHeight(_scrolls ? _minHeight : 0);
    }
}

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
    // Recorded before relayout(), so a flexible section gets its height at once.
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
    // Each flexible section gets this whole height when the page scrolls: two of them at 300 take
    // 600, not 150 each.
    const int fixed = static_cast<int>(std::round(_layout.flexibleHeight));
    for (const auto& [section, flexible] : _sections) {
        if (!flexible) {
            continue;
        }
        if (_layout.scrolls) {
            section->setFixedHeight(fixed);
        } else {
            // Undoes setFixedHeight(), which set both limits; without this a section would stay
            // locked at its scrolling height and the stretch factor could not share out the room.
            section->setMinimumHeight(0);
            section->setMaximumHeight(QWIDGETSIZE_MAX);
        }
    }
    _content->setMinimumHeight(_layout.scrolls ? height() : 0);
}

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
    // The padding lies inside the holder, so it is added to the table's width: 900 with 12 on each
    // side makes 924.
    _holder->setMinimumWidth(static_cast<int>(_layout.tableWidth) + _padding.left() +
                             _padding.right());
    setHorizontalScrollBarPolicy(_layout.thumbAlwaysVisible ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAlwaysOff);
}

}  // namespace wexa
