/*
 * Draws a three-quarter arc at the angle of an endlessly looping animation, which runs only
 * between show and hide events and asks for a repaint at each new value.
 */
#include "ui/busy_indicator.h"

#include "ui/app_theme.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace wexa {

BusyIndicator::BusyIndicator(QWidget* parent, int size, QColor color)
    : QWidget(parent), _spin(new QVariantAnimation(this)), _size(size), _color(color) {
    setFixedSize(size, size);
    // Clicks pass through to the widget underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _spin->setStartValue(0);
    _spin->setEndValue(360);
    _spin->setDuration(900);
    _spin->setLoopCount(-1);
    connect(_spin, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void BusyIndicator::setColor(const QColor& color) {
    _color = color;
    update();
}

QSize BusyIndicator::sizeHint() const {
    return {_size, _size};
}

void BusyIndicator::showEvent(QShowEvent* event) {
    _spin->start();
    QWidget::showEvent(event);
}

void BusyIndicator::hideEvent(QHideEvent* event) {
    _spin->stop();
    QWidget::hideEvent(event);
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without a valid colour, the theme's primary is looked up at each paint.
    const QColor color = _color.isValid() ? _color : AppTheme::primary(this);
    // Size 18 gives a pen of 2, size 36 one of 4.
    QPen pen(color, std::max(2.0, _size / 9.0));
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const qreal inset = pen.widthF();
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const int angle = _spin->currentValue().toInt();
    // Qt counts sixteenths of a degree, counter-clockwise when positive, so the negated angle
    // turns the arc clockwise.
    painter.drawArc(box, -angle * 16, 270 * 16);
}

}  // namespace wexa
