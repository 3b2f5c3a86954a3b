/*
 * Draws the held drafts as a column of clickable tiles with a group of buttons below. Tiles and
 * buttons only call SalesDraftsLogic; nothing here redraws after such a call, so refresh has to be
 * called when the drafts or the current one change. It discards the old tiles and builds new ones
 * from the logic's list.
 */
#include "screens/invoices/sales_drafts_view.h"

#include "screens/invoices/counter_sales_logic.h"
#include "screens/invoices/drafts_texts.h"
#include "screens/invoices/sales_drafts_logic.h"
#include "ui/py_form_grid.h"

#include "ui/app_theme.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa::sales {

DraftTileButton::DraftTileButton(const QString& title, const QString& detail, bool current,
                                 QWidget* parent)
    : QAbstractButton(parent), _current(current) {
    // paintEvent does not draw this text, the label below does; it is kept as the button's own
    // text, for example for its accessible name.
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
        // With a line spacing of 17 pixels this allows 36: two lines and 2 pixels to spare.
        _title->setMaximumHeight(2 * _title->fontMetrics().lineSpacing() + 2);
    } else {
        _detail = new QLabel(detail);
        column->addWidget(_detail);
    }
    // The labels cover much of the tile; letting the mouse through gives press and click to the
    // button itself. They are found as children because adding them to the layout gave them this
    // parent.
    for (QLabel* label : findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize DraftTileButton::sizeHint() const {
    // Measured from the labels' layout but at least 40 pixels high: a layout of 29 gives 40, one
    // of 52 stays 52.
    return layout()->sizeHint().expandedTo({0, 40});
}

void DraftTileButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Half a pixel inside on each side, so that the 1 pixel pen lies within the widget and is not
    // cut at its edge.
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
    // Drawn last so that it covers the thin border.
    if (hasFocus()) {
        painter.setPen(QPen(primary, 2));
        painter.drawPath(path);
    }
}

HeldDraftsPanel::HeldDraftsPanel(SalesDraftsLogic& drafts, QWidget* parent)
    : QWidget(parent), _drafts(drafts) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* tiles = new QWidget;
    _tiles = new QVBoxLayout(tiles);
    _tiles->setContentsMargins(0, 0, 0, 0);
    _tiles->setSpacing(4);
    column->addWidget(tiles);
    QList<QWidget*> buttons;
    const auto add = [&](const QString& label, auto action) {
        auto* b = new QPushButton(label);
        b->setProperty("variant", QStringLiteral("outlined"));
        b->setMinimumHeight(40);
        // A click must not pull the keyboard focus out of the field being typed in.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, action);
        buttons << b;
    };
    add(drafts_text::kNewButton, [this] { _drafts.newPending(); });
    add(drafts_text::kHoldButton, [this] { _drafts.holdCurrent(); });
    add(drafts_text::kRenameButton, [this] { _drafts.renameCurrent(); });
    add(drafts_text::kCloseButton, [this] { _drafts.closeCurrent(); });
    column->addWidget(new PyFormGrid(buttons, 130, 8, 8));
    column->addStretch();
    refresh();
}

void HeldDraftsPanel::refresh() {
    // Later, not now: the tile whose click switched drafts is still sending.
    while (QLayoutItem* item = _tiles->takeAt(0)) {
        // Taking an item out of the layout leaves its widget alive, so the tile is hidden at once
        // and destroyed later; the item itself belongs to the caller of takeAt and is deleted
        // directly.
        if (QWidget* tile = item->widget()) {
            tile->hide();
            tile->deleteLater();
        }
        delete item;
    }
    for (const HeldSalesInvoice& draft : _drafts.drafts()) {
        // The empty detail makes the tile a single wrapped label of at most two lines.
        auto* tile = new DraftTileButton(draft.title + drafts_text::kTileSeparator +
                                             QString::number(draft.lineCount()) +
                                             drafts_text::kTileLines + money(draft.heldTotal()),
                                         {}, draft.id == _drafts.currentId());
        tile->setFocusPolicy(Qt::NoFocus);
        // Copied, since the draft reference ends with this pass of the loop and the click comes
        // later.
        const QString id = draft.id;
        connect(tile, &QAbstractButton::clicked, this, [this, id] { _drafts.switchTo(id); });
        _tiles->addWidget(tile);
    }
}

}  // namespace wexa::sales
