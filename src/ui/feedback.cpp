/*
 * Gives the user visible signs of work and results: a spinner, a button that carries one, a notice
 * that removes itself and a sheet along the window's bottom edge. The spinner's animation runs
 * from its show event to its hide event, so the button starts and stops it just by changing its
 * visibility. The notice and the sheet take their place from the window that holds the widget they
 * are given, and the notice also follows that window's resizes.
 */
#include "ui/feedback.h"

#include "ui/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace wexa {

BusyIndicator::BusyIndicator(QWidget* parent, int size, QColor color)
    : QWidget(parent), _spin(new QVariantAnimation(this)), _size(size), _color(color) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _spin->setStartValue(0);
    _spin->setEndValue(360);
    _spin->setDuration(900);
    // Loops without end; hideEvent is what stops it, which spares a hidden spinner its repaints.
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
    const QColor color = _color.isValid() ? _color : AppTheme::primary(this);
    QPen pen(color, std::max(2.0, _size / 9.0));
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Insetting by a full pen width keeps the stroke inside the widget. A size of 18 gives a pen
    // of 2, a size of 36 a pen of 4.
    const qreal inset = pen.widthF();
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const int angle = _spin->currentValue().toInt();
    // Qt counts arcs in sixteenths of a degree, counterclockwise, so the negated angle turns the
    // arc clockwise; 270 degrees leave a quarter open.
    painter.drawArc(box, -angle * 16, 270 * 16);
}

BusyButton::BusyButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), _spinner(new BusyIndicator(this, 18, Qt::white)), _label(text) {
    _spinner->hide();
}

void BusyButton::setBusy(bool busy) {
    if (busy == _busy) {
        return;
    }
    _busy = busy;
    setEnabled(!busy);
    // The text is emptied while busy, and the label given at construction is what comes back.
    setText(busy ? QString() : _label);
    _spinner->setVisible(busy);
    _spinner->move((width() - _spinner->width()) / 2, (height() - _spinner->height()) / 2);
}

void BusyButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    _spinner->move((width() - _spinner->width()) / 2, (height() - _spinner->height()) / 2);
}

TransientNotice::TransientNotice(QWidget* window, const QString& text) : QLabel(text, window) {
    setObjectName(QStringLiteral("transientNotice"));
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    const QColor background = AppTheme::isDarkAt(window) ? QColor(0xFF1D2B3B) : QColor(0xFF263746);
    setStyleSheet(QStringLiteral("QLabel#transientNotice { background: %1; color: white; "
                                 "font-weight: 700; border-radius: 9px; padding: 10px 16px; }")
                      .arg(background.name()));
    window->installEventFilter(this);
}

TransientNotice* TransientNotice::show(QWidget* anchor, const QString& text, int milliseconds) {
    QWidget* window = anchor->window();
    auto* notice = new TransientNotice(window, text);
    notice->place();
    // Qualified because the static show() of this class hides the base one.
    notice->QLabel::show();
    notice->raise();
    // With the notice as the timer's context, a window that closes earlier takes the notice along
    // and the call is dropped.
    QTimer::singleShot(milliseconds, notice, &QObject::deleteLater);
    return notice;
}

void TransientNotice::place() {
    QWidget* window = parentWidget();
    const int width = std::min(560, window->width() - 32);
    // A window 1000 wide gives 560 and one 400 wide gives 368, while one 100 wide is raised from
    // 68 to 120.
    setFixedWidth(std::max(120, width));
    // The width must be fixed before this, since the wrapped text's height follows from it and the
    // move below uses that height.
    adjustSize();
    move((window->width() - this->width()) / 2, window->height() - height() - 24);
}

bool TransientNotice::eventFilter(QObject* object, QEvent* event) {
    if (object == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    return false;
}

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
    // QRect::bottom() is the last row inside, hence the 1. For a window at 100 and 800 high, a
    // sheet of 300 starts at 600 and ends on row 899.
    setGeometry(window.left(), window.bottom() + 1 - height, window.width(), height);
    QDialog::showEvent(event);
}

void BottomSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF box = rect();
    // The shape runs 12 pixels past the lower edge, so its bottom corners are clipped away and
    // only the top ones look round.
    path.addRoundedRect(box.adjusted(0, 0, 0, 12), 12, 12);
    painter.fillPath(path, AppTheme::surface(AppTheme::isDarkAt(this)));
}

}  // namespace wexa
