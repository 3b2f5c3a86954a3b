/*
 * Fills and outlines one rounded path, asking the theme for light or dark at each paint instead of
 * storing it.
 */
#include "ui/surface_box.h"

#include "ui/app_theme.h"

#include <QPainter>
#include <QPainterPath>

namespace wexa {

SurfaceBox::SurfaceBox(QWidget* parent, int radius, bool alternate)
    : QWidget(parent), _radius(radius), _alternate(alternate) {}

void SurfaceBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = AppTheme::isDarkAt(this);
    QPainterPath path;
    // The 1-wide pen straddles the path, so the half-pixel inset keeps the outline unclipped: at
    // width 100 the path spans 0.5 to 99.5, the stroke 0 to 100.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius, _radius);
    painter.fillPath(path, _alternate ? AppTheme::surfaceAlt(dark) : AppTheme::surface(dark));
    painter.setPen(QPen(AppTheme::border(dark), 1));
    painter.drawPath(path);
}

}  // namespace wexa
