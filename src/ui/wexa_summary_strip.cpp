/*
 * Shows totals as one rich text label per item in a centred wrap, with the actions beside or below
 * it. New items or a new value room rebuild the labels, while a palette change only rewrites their
 * text, because itemText() writes the theme's colours into the markup. relayout() deals with
 * margins, gaps and direction alone and leaves the labels as they are.
 */
#include "ui/wexa_summary_strip.h"

#include "support/mixed_text.h"
#include "ui/app_theme.h"
#include "ui/py_action_wrap.h"
#include "ui/responsive.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QResizeEvent>

namespace wexa {

WexaSummaryStrip::WexaSummaryStrip(const QList<WexaSummaryItem>& items,
                                   const QList<QWidget*>& actions,
                                   std::optional<int> highlightIndex, QWidget* parent)
    : SurfaceBox(parent, 9),
      _items(items),
      _highlight(highlightIndex),
      _itemWrap(new PyActionWrap(this, FlowLayout::RunAlignment::Center)),
      _layout(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
    _layout->addWidget(_itemWrap, 1);
    if (!actions.isEmpty()) {
        _actions = new PyActionWrap(this, FlowLayout::RunAlignment::Start, 6, 6);
        for (QWidget* action : actions) {
            _actions->addWidget(action);
        }
        _layout->addWidget(_actions);
    }
    rebuildItems();
    relayout();
}

// The highlight stays at its index: it marks whichever item now stands there, or none if the list
// is shorter.
void WexaSummaryStrip::setItems(const QList<WexaSummaryItem>& items) {
    _items = items;
    rebuildItems();
}

QString WexaSummaryStrip::itemText(int index) const {
    const bool dark = AppTheme::isDarkAt(this);
    const WexaSummaryItem& item = _items.at(index);
    const bool highlighted = _highlight.has_value() && *_highlight == index;
    QColor color = AppTheme::text(this);
    // An item's own colour wins over the highlight's, but a highlighted item keeps its larger size
    // either way.
    if (item.color.has_value()) {
        color = *item.color;
    } else if (highlighted) {
        color = AppTheme::primary(this);
    }
    return QStringLiteral(
               "<span style=\"color:%1;font-size:11.5px;font-weight:600\">%2: </span>"
               "<span style=\"color:%3;font-size:%4px;font-weight:800\">%5</span>")
        .arg(AppTheme::muted(dark).name(), mixedText(item.label).toHtmlEscaped(), color.name())
        .arg(highlighted ? 17 : 13)
        .arg(mixedText(item.value).toHtmlEscaped());
}

void WexaSummaryStrip::setValueRoom(int integerDigits) {
    _valueRoom = integerDigits;
    rebuildItems();
}

void WexaSummaryStrip::rebuildItems() {
    // The old labels are deleted at once, so no pointer to one may be kept across setItems() or
    // setValueRoom().
    qDeleteAll(_labels);
    _labels.clear();
    for (int index = 0; index < _items.size(); ++index) {
        auto* label = new QLabel;
        label->setTextFormat(Qt::RichText);
        const QString value = _items.at(index).value;
        // Counts the characters before the point, or all of them without one: 123.45 gives 3,
        // while a sign or a group separator counts as a digit too.
        const int integerDigits = static_cast<int>(
            value.contains(QLatin1Char('.')) ? value.indexOf(QLatin1Char('.')) : value.size());
        // itemText() reads _items, so the padded value is put there for the measurement and the
        // real one put back after it. With a room of 5, 123.45 is measured as 00123.45.
        if (integerDigits < _valueRoom) {
            // Measured with zeros in place of the missing digits.
            _items[index].value = QString(_valueRoom - integerDigits, QLatin1Char('0')) + value;
            label->setText(itemText(index));
            label->setMinimumWidth(label->sizeHint().width());
            _items[index].value = value;
        }
        label->setText(itemText(index));
        _labels.append(label);
        _itemWrap->addWidget(label);
    }
}

void WexaSummaryStrip::changeEvent(QEvent* event) {
    // Labels and items share their indexes, so each text is replaced in place and the minimum
    // widths stay.
    if (event->type() == QEvent::PaletteChange) {
        for (int index = 0; index < _labels.size(); ++index) {
            _labels.at(index)->setText(itemText(index));
        }
    }
    SurfaceBox::changeEvent(event);
}

void WexaSummaryStrip::resizeEvent(QResizeEvent* event) {
    SurfaceBox::resizeEvent(event);
    relayout();
}

void WexaSummaryStrip::relayout() {
    const bool phone = WexaResponsive::isPhone(this);
    _layout->setContentsMargins(WexaResponsive::summaryPadding(phone));
    _itemWrap->setSpacings(WexaResponsive::summarySpacing(width()), 5);
    // Without actions the strip stays a column at any width.
    const bool wide = width() >= WexaResponsive::kPhoneWidth && _actions != nullptr;
    _layout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _layout->setSpacing(wide ? 8 : 6);
    if (_actions != nullptr) {
        _actions->setAlignment(wide ? FlowLayout::RunAlignment::End
                                    : FlowLayout::RunAlignment::Start);
    }
}

}  // namespace wexa
