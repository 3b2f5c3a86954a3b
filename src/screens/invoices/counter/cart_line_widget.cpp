#include "screens/invoices/counter/cart_line_widget.h"

#include "screens/invoices/counter/counter_arrangement.h"
#include "screens/invoices/counter/counter_sales_logic.h"
#include "screens/invoices/counter/phone_texts.h"
#include "screens/invoices/shared/invoice_page_parts.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "screens/invoices/shared/unit_box.h"
#include "support/shared_texts.h"
#include "ui/app_theme.h"
#include "ui/icons.h"
#include "ui/ui_texts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace wexa {

using sales::money;

CartColumns cartColumns(bool compact) {
    CartColumns columns;
    if (!compact) {
        // Never narrower than a unit name of the item cards needs: a cut name
        // reads as another word. A name typed by hand may still be longer;
        // the unit box elides it, whole in its tooltip.
        columns.unit = std::max(columns.unit, standardUnitBoxWidth());
        return columns;
    }
    // The compact cart too holds the cards' unit names whole; the room it
    // takes comes from the gaps between the columns, so the line still fits
    // the cart beside the folded side panel with its number in view.
    return {24, std::max(68, standardUnitBoxWidth()), 62, 34, 52, 58, 2};
}

namespace {

QFont weighted(QFont font, double pixels, QFont::Weight weight) {
    if (pixels > 0)
        font.setPixelSize(static_cast<int>(pixels + 0.5));
    font.setWeight(weight);
    return font;
}

QVBoxLayout* block(QLabel* caption, QLayoutItem* content) {
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(caption);
    column->addItem(content);
    return column;
}

}  // namespace

CartLineWidget::CartLineWidget(QWidget* page, sales::CounterSalesLogic& logic, int index, bool card,
                               const bool& moving)
    : _logic(logic), _index(index), _moving(moving) {
    namespace t = phone_text;
    _id = new QLabel(this);
    _id->setFixedWidth(_columns.id);
    _name = new QLabel(this);
    // Cut to the item column with an ellipsis; the whole name is its tooltip.
    _name->setProperty("elided", true);
    _delete = new QToolButton(this);
    _delete->setToolTip(ui_text::kDelete);
    _delete->setIcon(MaterialIcon::icon(QStringLiteral("delete"), AppTheme::error()));
    _delete->setAutoRaise(true);
    _priceLabel = new QLabel(t::kPrice, this);
    _unitLabel = new QLabel(t::kUnit, this);
    _qtyLabel = new QLabel(t::kQuantity, this);
    _totalCaption = new QLabel(shared_text::kTotal, this);
    for (QLabel* caption : {_priceLabel, _unitLabel, _qtyLabel, _totalCaption})
        caption->setForegroundRole(QPalette::PlaceholderText);
    _unit = new UnitBox(this);
    // A name typed by hand beyond the standard ones is elided, never widening
    // the line beyond its room.
    _unit->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _unit->setMinimumContentsLength(6);
    _price = invoiceNumberField({});
    _price->setParent(this);
    _minus = new QPushButton(QStringLiteral("−"), this);
    _qty = invoiceNumberField({});
    _qty->setParent(this);
    _plus = new QPushButton(QStringLiteral("+"), this);
    // 34 wide; as high as the theme draws a button, so it stays in its row.
    for (QPushButton* b : {_minus, _plus}) {
        b->setProperty("variant", QStringLiteral("outlined"));
        b->setFixedWidth(_columns.step);
    }
    _total = new QLabel(this);
    _total->setAlignment(Qt::AlignCenter);
    setCard(card);

    QObject::connect(_qty, &QLineEdit::textEdited, page,
                     [this](const QString& t) { _logic.setLineQuantityText(_index, t); });
    QObject::connect(_price, &QLineEdit::textEdited, page,
                     [this](const QString& t) { _logic.setLinePriceText(_index, t); });
    // Formatted when left or on Enter, never while typing, nor while the page
    // moves the line from one arrangement to another.
    const auto format = [this] {
        if (!_moving)
            showValues();
    };
    QObject::connect(_qty, &QLineEdit::editingFinished, page, format);
    QObject::connect(_price, &QLineEdit::editingFinished, page, format);
    QObject::connect(_minus, &QPushButton::clicked, page, [this] { _logic.decrement(_index); });
    QObject::connect(_plus, &QPushButton::clicked, page, [this] { _logic.increment(_index); });
    QObject::connect(_delete, &QToolButton::clicked, page, [this] { _logic.removeLine(_index); });
    QObject::connect(_unit, &QComboBox::activated, page, [this](int position) {
        _logic.changeLineUnit(_index, _unit->itemData(position).toString());
    });
}

QList<QWidget*> CartLineWidget::tabStops() const {
    return {_unit, _price, _minus, _qty, _plus};
}

void CartLineWidget::setCard(bool card) {
    if (_placed && card == _card)
        return;
    _card = card;
    if (card)
        _paired = sales::regionSizes(0, 0, width(), 0, 0).lineBlocksPaired;
    place();
}

void CartLineWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!_card)
        return;
    const bool paired = sales::regionSizes(0, 0, width(), 0, 0).lineBlocksPaired;
    if (paired != _paired) {
        _paired = paired;
        place();
    }
}

// The widgets stay children of this line; only the grid is made anew.
void CartLineWidget::place() {
    _placed = true;
    delete layout();
    auto* grid = new QGridLayout(this);
    const bool card = _card;
    for (QWidget* only : {static_cast<QWidget*>(_delete), static_cast<QWidget*>(_priceLabel),
                          static_cast<QWidget*>(_unitLabel), static_cast<QWidget*>(_qtyLabel),
                          static_cast<QWidget*>(_totalCaption)})
        only->setVisible(card);
    _id->setVisible(!card);
    _name->setWordWrap(card);
    _name->setFont(weighted(font(), card ? 13.5 : 13, card ? QFont::ExtraBold : QFont::DemiBold));
    _total->setFont(weighted(font(), card ? 17 : 0, QFont::ExtraBold));
    if (!card) {
        grid->setContentsMargins(4, 2, 4, 2);
        grid->setHorizontalSpacing(_columns.spacing);
        _id->setFixedWidth(_columns.id);
        _unit->setFixedWidth(_columns.unit);
        _price->setFixedWidth(_columns.price);
        for (QPushButton* b : {_minus, _plus})
            b->setFixedWidth(_columns.step);
        _qty->setFixedWidth(_columns.quantity);
        _total->setFixedWidth(_columns.total);
        _name->setMaximumHeight(QWIDGETSIZE_MAX);
        const QList<QWidget*> cells{_id, _name, _unit, _price, _minus, _qty, _plus, _total};
        for (int c = 0; c < cells.size(); ++c)
            grid->addWidget(cells[c], 0, c);
        grid->setColumnStretch(8, 1);
        showName();
        return;
    }
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    for (QWidget* field : {static_cast<QWidget*>(_unit), static_cast<QWidget*>(_price),
                           static_cast<QWidget*>(_qty), static_cast<QWidget*>(_total)}) {
        field->setMinimumWidth(0);
        field->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    _name->setMaximumHeight(2 * _name->fontMetrics().lineSpacing() + 2);
    auto* head = new QHBoxLayout;
    head->addWidget(_name, 1);
    head->addWidget(_delete, 0, Qt::AlignTop);
    grid->addLayout(head, 0, 0, 1, 2);
    auto* steps = new QHBoxLayout;
    steps->setSpacing(4);
    steps->addWidget(_minus);
    steps->addWidget(_qty, 1);
    steps->addWidget(_plus);
    auto* price = block(_priceLabel, new QWidgetItem(_price));
    auto* unit = block(_unitLabel, new QWidgetItem(_unit));
    auto* qty = block(_qtyLabel, steps);
    if (_paired) {
        grid->addLayout(price, 1, 0);
        grid->addLayout(unit, 1, 1);
        grid->addLayout(qty, 2, 0);
    } else {
        grid->addLayout(price, 1, 0, 1, 2);
        grid->addLayout(unit, 2, 0, 1, 2);
        grid->addLayout(qty, 3, 0, 1, 2);
    }
    auto* foot = new QHBoxLayout;
    foot->addWidget(_totalCaption);
    foot->addStretch();
    foot->addWidget(_total);
    grid->addLayout(foot, 4, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    showName();
}

void CartLineWidget::paintEvent(QPaintEvent* event) {
    if (!_card)
        return QWidget::paintEvent(event);
    // A tinted rounded box.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = AppTheme::primary(this);
    fill.setAlphaF(0.06);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(path, fill);
    painter.setPen(AppTheme::border(this, 0.18));
    painter.drawPath(path);
}

void CartLineWidget::showValues() {
    if (_index >= _logic.cart().size())
        return;
    const InvoiceLine& line = _logic.cart()[_index];
    _id->setText(QString::number(line.itemId));
    showName();
    _unit->blockSignals(true);
    _unit->clear();
    if (line.unitOptions.isEmpty()) {
        _unit->addItem(line.unitName, line.unitCode);
    } else {
        for (const InvoiceUnitOption& option : line.unitOptions)
            _unit->addItem(option.label, option.code);
    }
    _unit->setCurrentIndex(std::max(0, _unit->findData(line.unitCode)));
    _unit->blockSignals(false);
    _qty->setText(money(line.qty));
    _price->setText(money(line.price));
    showTotal();
}

void CartLineWidget::showTotal() {
    if (_index < _logic.cart().size())
        _total->setText(money(_logic.cart()[_index].amount()));
}

void CartLineWidget::setColumns(const CartColumns& columns, int nameWidth) {
    const bool same = columns.unit == _columns.unit && columns.spacing == _columns.spacing &&
                      nameWidth == _nameWidth;
    _columns = columns;
    _nameWidth = nameWidth;
    if (same || _card)
        return;
    place();
}

// Wide: the name in the item column's width, cut with an ellipsis. Card: the
// whole name on at most two lines. The whole name is the tooltip.
void CartLineWidget::showName() {
    if (_index >= _logic.cart().size())
        return;
    const QString& name = _logic.cart()[_index].name;
    _name->setToolTip(name);
    if (_card) {
        _name->setMinimumWidth(0);
        _name->setMaximumWidth(QWIDGETSIZE_MAX);
        _name->setText(name);
        return;
    }
    const int width = _nameWidth > 0 ? _nameWidth : static_cast<int>(_logic.itemColumnWidth());
    _name->setFixedWidth(width);
    _name->setText(_name->fontMetrics().elidedText(name, Qt::ElideRight, width - 4));
}

}  // namespace wexa
