/*
 * Draws a column header with an elided label and a grip for changing the width. A drag travels as
 * pixel steps from the grip to the header, which turns each into a bounded width and passes it to
 * the owner's callback. The header itself does not resize then: the owner has to answer with
 * setColumnWidth, which stores the width, resizes the widget and elides the label anew. A double
 * click takes a separate path to the owner's reset callback.
 */
#include "screens/invoices/shared/resizable_column_header.h"

#include "screens/invoices/shared/invoice_page_texts.h"
#include "ui/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace wexa {

// A narrow handle showing a short vertical bar; it reports each step of a
// drag in pixels (to the right is positive) and its double clicks.
class ColumnResizeGrip : public QWidget {
public:
    ColumnResizeGrip(std::function<void(int)> onDrag, std::function<void()> onReset)
        : _onDrag(std::move(onDrag)), _onReset(std::move(onReset)) {
        setObjectName(QStringLiteral("itemColumnGrip"));
        // The header subtracts this width when it works out the room for its label.
        setFixedSize(18, 30);
        setCursor(Qt::SizeHorCursor);
        setToolTip(invoice_page_text::kGripTip);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor bar = AppTheme::muted(this);
        bar.setAlphaF(0.45);
        painter.setPen(Qt::NoPen);
        painter.setBrush(bar);
        // Centres a bar 3 wide and 20 high: in the 18 by 30 grip it starts at x 7.5, y 5.
        painter.drawRoundedRect(QRectF((width() - 3) / 2.0, (height() - 20) / 2.0, 3, 20), 3, 3);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(event);
        // Global position, because the grip itself moves as the column is resized; local positions
        // would mix that movement into the drag.
        _lastX = qRound(event->globalPosition().x());
        _dragging = true;
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!_dragging || !(event->buttons() & Qt::LeftButton))
            return QWidget::mouseMoveEvent(event);
        const int x = qRound(event->globalPosition().x());
        const int dx = x - _lastX;
        // Moved on at each event, so _onDrag gets the step since the last one and not the distance
        // from the press.
        _lastX = x;
        if (dx != 0)
            _onDrag(dx);
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        _dragging = false;
        QWidget::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return QWidget::mouseDoubleClickEvent(event);
        // Keeps a movement during the second press from resizing the column again after the reset.
        _dragging = false;
        _onReset();
        event->accept();
    }

private:
    std::function<void(int)> _onDrag;
    std::function<void()> _onReset;
    int _lastX = 0;
    bool _dragging = false;
};

ResizableColumnHeader::ResizableColumnHeader(const QString& label, double width, double minimum,
                                             double maximum, std::function<void(double)> onResize,
                                             std::function<void()> onReset, QWidget* parent)
    : QWidget(parent),
      _text(label),
      _width(width),
      _minimum(minimum),
      _maximum(maximum),
      _onResize(std::move(onResize)),
      _onReset(std::move(onReset)) {
    setObjectName(QStringLiteral("itemColumnHeader"));
    // The grip belongs at the column's left end in either reading direction.
    setLayoutDirection(Qt::RightToLeft);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    _label = new QLabel;
    _label->setStyleSheet(QStringLiteral("font-weight:800;"));
    _label->setMinimumWidth(0);
    // Ignored lets the label be narrower than its text, so a long label cannot hold the column
    // wide; the tooltip keeps the full text.
    _label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _label->setToolTip(label);
    _grip = new ColumnResizeGrip([this](int dx) { drag(dx); },
                                 [this] {
                                     if (_onReset)
                                         _onReset();
                                 });
    // Under the right-to-left layout the first widget goes to the right, which leaves the left end
    // to the grip.
    row->addWidget(_label, 1);
    row->addWidget(_grip);
    // Comes last, since showLabel needs both the label and the grip.
    setColumnWidth(width);
}

void ResizableColumnHeader::setColumnWidth(double width) {
    _width = width;
    setFixedWidth(static_cast<int>(width));
    showLabel();
}

void ResizableColumnHeader::drag(int dx) {
    // The grip is at the left end, so dragging left widens: at width 200 a step of -15 asks for
    // 215, then the bounds apply. _width is left alone here, so the next step builds on whatever
    // width the owner gave back.
    if (_onResize)
        _onResize(std::clamp(_width - dx, _minimum, _maximum));
}

void ResizableColumnHeader::showLabel() {
    // Leaves 4 pixels spare beside the grip: width 200 gives 200 - 18 - 4 = 178. A column narrower
    // than 22 gets 0, not a negative room.
    const int room = std::max(0, static_cast<int>(_width) - _grip->width() - 4);
    _label->setText(_label->fontMetrics().elidedText(_text, Qt::ElideRight, room));
}

}  // namespace wexa
