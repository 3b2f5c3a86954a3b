/*
 * Fits a frameless dialog to the bottom of its anchor's window whenever it is shown, and paints
 * the background itself because the window is translucent.
 */
#include "ui/bottom_sheet.h"

#include "ui/app_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace wexa {

BottomSheet::BottomSheet(QWidget* anchor)
    : QDialog(anchor->window(), Qt::FramelessWindowHint | Qt::Dialog),
      _anchor(anchor->window()),
      _content(new QVBoxLayout(this)) {
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    _content->setContentsMargins(16, 18, 16, 16);
}

void BottomSheet::showEvent(QShowEvent* event) {
    const QRect window = _anchor->geometry();
    const int height = std::min(sizeHint().height(), window.height() - 48);
    // QRect::bottom() is top + height - 1, so the added 1 lines both lower edges up.
    setGeometry(window.left(), window.bottom() + 1 - height, window.width(), height);
    QDialog::showEvent(event);
}

void BottomSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF box = rect();
    // The shape runs 12 pixels below the widget, so its lower rounded corners are cut off.
    path.addRoundedRect(box.adjusted(0, 0, 0, 12), 12, 12);
    painter.fillPath(path, AppTheme::surface(AppTheme::isDarkAt(this)));
}

}  // namespace wexa
