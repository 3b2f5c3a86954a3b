#include "screens/invoices/sales_drafts_view.h"

#include "screens/invoices/counter_sales_logic.h"
#include "screens/invoices/drafts_texts.h"
#include "screens/invoices/sales_drafts_logic.h"
#include "ui/page_frames.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace wexa::sales {

namespace t = drafts_text;

HeldDraftsPanel::HeldDraftsPanel(SalesDrafts& drafts, QWidget* parent)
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
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, action);
        buttons << b;
    };
    add(t::kNewButton, [this] { _drafts.newPending(); });
    add(t::kHoldButton, [this] { _drafts.holdCurrent(); });
    add(t::kRenameButton, [this] { _drafts.renameCurrent(); });
    add(t::kCloseButton, [this] { _drafts.closeCurrent(); });
    column->addWidget(new PyFormGrid(buttons, 130, 8, 8));
    column->addStretch();
    refresh();
}

void HeldDraftsPanel::refresh() {
    // Later, not now: the tile whose click switched drafts is still sending.
    while (QLayoutItem* item = _tiles->takeAt(0)) {
        if (QWidget* tile = item->widget()) {
            tile->hide();
            tile->deleteLater();
        }
        delete item;
    }
    for (const HeldSalesInvoice& draft : _drafts.drafts()) {
        auto* tile =
            new QPushButton(draft.title + t::kTileSeparator + QString::number(draft.lineCount()) +
                            t::kTileLines + money(draft.heldTotal()));
        tile->setCheckable(true);
        tile->setChecked(draft.id == _drafts.currentId());
        tile->setFocusPolicy(Qt::NoFocus);
        tile->setMinimumHeight(40);
        tile->setStyleSheet(QStringLiteral("text-align:right; font-weight:700; padding:6px;"));
        const QString id = draft.id;
        connect(tile, &QPushButton::clicked, this, [this, id] { _drafts.switchTo(id); });
        _tiles->addWidget(tile);
    }
}

}  // namespace wexa::sales
