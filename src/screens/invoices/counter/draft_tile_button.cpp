/*
 * Draws one clickable tile: child labels hold the text, and paintEvent() paints the rounded
 * background, border and focus ring beneath them. Whether the tile is current is fixed at
 * construction, so a change of selection needs a new tile.
 */
#include "screens/invoices/counter/draft_tile_button.h"

#include "ui/app_theme.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace wexa::sales {

DraftTileButton::DraftTileButton(const QString& title, const QString& detail, bool current,
                                 QWidget* parent)
    : QAbstractButton(parent), _current(current) {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 10, 6);
    column->setSpacing(2);
    _title = new QLabel(title);
    QFont bold = _title->font();
    bold.setWeight(QFont::Bold);
    _title->setFont(bold);
    column->addWidget(_title);
    if (detail.isEmpty()) {
        // At most two lines, cut with an ellipsis.
        _title->setWordWrap(true);
        // The limit is measured after the bold font is set, since the metrics follow the label's
        // font: a line spacing of 17 gives 2 * 17 + 2 = 36.
        _title->setMaximumHeight(2 * _title->fontMetrics().lineSpacing() + 2);
    } else {
        _detail = new QLabel(detail);
        column->addWidget(_detail);
    }
    // Mouse events pass through the labels, so a press on the text lands on the button itself.
    for (QLabel* label : findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize DraftTileButton::sizeHint() const {
    // Only the height has a floor: a layout hint of 120 x 34 becomes 120 x 40, while 120 x 52
    // stays.
    return layout()->sizeHint().expandedTo({0, 40});
}

void DraftTileButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset centres the 1-pixel pen inside the edge, so the border is sharp and not
    // clipped: at the left it covers 0 to 1.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const QColor primary = AppTheme::primary(this);
    QColor fill = _current ? primary : AppTheme::surfaceAlt(this);
    if (_current)
        fill.setAlphaF(0.16);
    painter.fillPath(path, fill);
    QColor border = _current ? primary : AppTheme::text(this);
    border.setAlphaF(_current ? 0.35 : 0.12);
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);
    if (hasFocus()) {
        painter.setPen(QPen(primary, 2));
        painter.drawPath(path);
    }
}

}  // namespace wexa::sales
