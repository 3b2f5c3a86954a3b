/*
 * Spreads a page's commands over two wraps and moves the trailing ones between them as the bar
 * crosses the desktop width. The constructor, a resize and the window watcher all go through
 * relayout(), which refreshes margins and gaps on every call but hands the commands out again only
 * when the arrangement changes.
 */
#include "ui/wexa_command_bar.h"

#include "ui/py_action_wrap.h"
#include "ui/responsive.h"
#include "ui/window_width_watcher.h"

#include <QHBoxLayout>
#include <QResizeEvent>

namespace wexa {

WexaCommandBar::WexaCommandBar(const QList<QWidget*>& leading, const QList<QWidget*>& trailing,
                               QMargins padding, QWidget* parent)
    : SurfaceBox(parent, 9),
      _leading(leading),
      _trailing(trailing),
      _padding(padding),
      _layout(new QHBoxLayout(this)),
      _leadingWrap(new PyActionWrap(this)),
      _trailingWrap(new PyActionWrap(this, FlowLayout::RunAlignment::End)) {
    _layout->addWidget(_leadingWrap, 1);
    _layout->addWidget(_trailingWrap);
    new WindowWidthWatcher(this, [this] { relayout(); });
    relayout();
}

void WexaCommandBar::resizeEvent(QResizeEvent* event) {
    SurfaceBox::resizeEvent(event);
    relayout();
}

void WexaCommandBar::relayout() {
    const bool phone = WexaResponsive::isPhone(this);
    _layout->setContentsMargins(WexaResponsive::commandBarPadding(_padding, phone));
    const bool oneRow = width() >= WexaResponsive::kDesktopWidth;
    const int spacing = oneRow || !phone ? 6 : 4;
    _leadingWrap->setSpacings(spacing, spacing);
    _trailingWrap->setSpacings(spacing, spacing);
    // _oneRow starts false, so without _laidOut a bar that begins narrow would return here and its
    // commands would reach no wrap.
    if (_laidOut && oneRow == _oneRow) {
        return;
    }
    _laidOut = true;
    _oneRow = oneRow;
    for (QWidget* command : _leading) {
        _leadingWrap->addWidget(command);
    }
    for (QWidget* command : _trailing) {
        (oneRow ? _trailingWrap : _leadingWrap)->addWidget(command);
    }
    // Hidden when it holds nothing, so the row leaves no gap for it.
    _trailingWrap->setVisible(oneRow && !_trailing.isEmpty());
}

}  // namespace wexa
