/*
 * Paints one preview line and turns a click on its painted button into reviewRequested. There is
 * no button widget: paint() draws the button and editorEvent() tests the mouse against the same
 * buttonRect(), so the drawn and the clickable area stay equal. sizeHint() and paint() share the
 * padding and the line spacing, and must agree on the number of text lines. The page sets the busy
 * flag, which dims the button and stops review requests.
 */
#include "screens/stock/import_row_delegate.h"

#include "screens/stock/import_rows_model.h"
#include "screens/stock/import_widgets.h"
#include "ui/app_theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace wexa {

namespace {

using import_widgets::scaled;

QColor toneColour(ImportTone tone) {
    switch (tone) {
        case ImportTone::blue:
            return QColor(0x1E88E5);
        case ImportTone::green:
            return QColor(0x43A047);
        case ImportTone::orange:
            return QColor(0xFB8C00);
        case ImportTone::grey:
            return QColor(0x9E9E9E);
        case ImportTone::red:
            return AppTheme::error();
    }
    // Reached only for a value outside the enum, which gets an invalid colour.
    return {};
}

constexpr int kPadding = 10;
constexpr int kBadge = 32;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 30;

}  // namespace

ImportRowDelegate::ImportRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QRect ImportRowDelegate::buttonRect(const QStyleOptionViewItem& option) const {
    const QRect r = option.rect;
    const QRect logical(r.left() + kPadding, r.top() + (r.height() - kButtonHeight) / 2,
                        kButtonWidth, kButtonHeight);
    // The button sits at the end of the line: the left in right-to-left.
    return option.direction == Qt::RightToLeft ? logical
                                               : QRect(r.right() - kPadding - kButtonWidth,
                                                       logical.top(), kButtonWidth, kButtonHeight);
}

QSize ImportRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // Measured for every line of the list: counts only, no texts built, and
    // the font's line height taken once per font.
    // (The first call always measures: the font may be the default one the
    // cached font starts as.)
    if (_lineSpacing == 0 || option.font != _measuredFont) {
        _measuredFont = option.font;
        _lineSpacing = QFontMetrics(option.font).lineSpacing();
    }
    // The title and the status take two lines, then comes one per detail. With three details and a
    // line spacing of 16 the height is 2 * 10 + 5 * 16 + 4 = 104.
    const int lines = 2 + index.data(ImportRowsModel::DetailCountRole).toInt();
    return {option.rect.width(), 2 * kPadding + lines * _lineSpacing + 4};
}

void ImportRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    // The display text is the raw name; left in, the style would draw it under the texts painted
    // below.
    base.text.clear();
    const QWidget* view = option.widget;
    QStyle* style = view != nullptr ? view->style() : nullptr;
    if (style != nullptr)
        style->drawControl(QStyle::CE_ItemViewItem, &base, painter, view);

    const auto line = index.data(ImportRowsModel::LineRole).value<ImportRowLine>();
    const bool rtl = option.direction == Qt::RightToLeft;
    const QRect r = option.rect;
    const QColor text = option.palette.color(QPalette::Text);
    const QColor muted = AppTheme::muted(view);
    const QColor primary = option.palette.color(QPalette::Highlight);
    // The view paints its other lines with the same painter, so the pen, brush, font and render
    // hint changed below must be put back by restore().
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // The badge at the start of the line.
    const int badgeX = rtl ? r.right() - kPadding - kBadge : r.left() + kPadding;
    const QRect badge(badgeX, r.top() + kPadding, kBadge, kBadge);
    QColor badgeFill = primary;
    badgeFill.setAlphaF(0.18);
    painter->setPen(Qt::NoPen);
    painter->setBrush(badgeFill);
    painter->drawEllipse(badge);
    const QFont small = scaled(option.font, 0.85);
    painter->setFont(small);
    painter->setPen(text);
    painter->drawText(badge, Qt::AlignCenter, QString::number(line.sourceRow));

    // The end: the review button or the decision.
    const QRect button = buttonRect(option);
    if (line.reviewable) {
        QColor fill = primary;
        fill.setAlphaF(_busy ? 0.08 : 0.22);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(button, 15, 15);
        painter->setPen(_busy ? muted : text);
        painter->setFont(option.font);
        painter->drawText(button, Qt::AlignCenter, line.decisionLabel);
    } else {
        painter->setPen(muted);
        painter->setFont(option.font);
        painter->drawText(button, Qt::AlignCenter, line.decisionLabel);
    }

    // The texts between them, aligned to the start.
    const int textStart = kPadding + kBadge + kPadding;
    const int textEnd = kPadding + kButtonWidth + kPadding;
    QRect textRect(r.left() + (rtl ? textEnd : textStart), r.top() + kPadding,
                   r.width() - textStart - textEnd, r.height() - 2 * kPadding);
    const int flags = Qt::AlignTop | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    const QFontMetrics metrics(option.font);
    // The same font and spacing as sizeHint() measures, so the lines fit the height it asked for.
    const int step = metrics.lineSpacing();
    QFont bold = option.font;
    bold.setBold(true);
    const auto drawLine = [&](const QFont& font, const QColor& colour, const QString& value) {
        painter->setFont(font);
        painter->setPen(colour);
        const QString elided =
            QFontMetrics(font).elidedText(value, Qt::ElideRight, textRect.width());
        painter->drawText(textRect, flags, elided);
        // Each call moves the top down by one line, so the order of the calls is the order on
        // screen.
        textRect.setTop(textRect.top() + step);
    };
    drawLine(bold, text, line.title);
    drawLine(bold, toneColour(line.tone), line.statusLabel);
    for (const QString& detail : line.details)
        drawLine(option.font, muted, detail);

    // A thin divider under the line.
    painter->setPen(AppTheme::border(view));
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

bool ImportRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    // While busy, the release goes to the base class and no review is requested.
    if (event->type() == QEvent::MouseButtonRelease && !_busy) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto line = index.data(ImportRowsModel::LineRole).value<ImportRowLine>();
        if (line.reviewable && buttonRect(option).contains(mouse->position().toPoint())) {
            emit reviewRequested(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace wexa
