/*
 * Shows the held drafts as tiles next to four action buttons, either stacked or as one band. The
 * panel keeps no copy of the drafts: refresh() reads them from the logic object and builds every
 * tile anew. The click handlers pass the action on to that object and do not rebuild the tiles
 * themselves, so refresh() must run whenever the drafts or the current one change.
 */
#include "screens/invoices/counter/held_drafts_panel.h"

#include "screens/invoices/counter/counter_sales_logic.h"
#include "screens/invoices/counter/draft_tile_button.h"
#include "screens/invoices/counter/drafts_texts.h"
#include "screens/invoices/counter/sales_drafts_logic.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "ui/py_form_grid.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace wexa::sales {

// The logic object is kept by reference and must outlive the panel.
HeldDraftsPanel::HeldDraftsPanel(SalesDraftsLogic& drafts, QWidget* parent)
    : QWidget(parent), _drafts(drafts) {
    auto* column = new QBoxLayout(QBoxLayout::TopToBottom, this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    _column = column;
    _tilesBox = new QWidget;
    _tiles = new QBoxLayout(QBoxLayout::TopToBottom, _tilesBox);
    _tiles->setContentsMargins(0, 0, 0, 0);
    _tiles->setSpacing(4);
    column->addWidget(_tilesBox);
    QList<QWidget*> buttons;
    // Makes one button and appends it to the list, so the order of the add() calls is the order
    // handed to the grid.
    const auto add = [&](const QString& label, auto action) {
        auto* b = new QPushButton(label);
        b->setProperty("variant", QStringLiteral("outlined"));
        b->setMinimumHeight(40);
        // Their keys (F6, Ctrl+N, Ctrl+M, Ctrl+W) reach them from anywhere
        // on the page; Tab walks the tiles only.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, action);
        buttons << b;
    };
    add(drafts_text::kNewButton, [this] { _drafts.newPending(); });
    add(drafts_text::kHoldButton, [this] { _drafts.holdCurrent(); });
    add(drafts_text::kRenameButton, [this] { _drafts.renameCurrent(); });
    add(drafts_text::kCloseButton, [this] { _drafts.closeCurrent(); });
    _buttons = buttons;
    _grid = new PyFormGrid(buttons, 130, 8, 8);
    column->addWidget(_grid);
    column->addStretch();
    refresh();
}

void HeldDraftsPanel::setBand(bool band) {
    const auto direction = band ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    _column->setDirection(direction);
    _tiles->setDirection(direction);
    _band = band;
    // In the band the tiles take all the width the fixed grid leaves. Stacked, the factor goes
    // back to 0 and the spacer at the end takes the spare height.
    _column->setStretchFactor(_tilesBox, band ? 1 : 0);
    // Four cells of 130 and their gaps: the buttons in one row.
    if (band) {
        // 4 * 130 + 3 * 8 = 544, which repeats the cell width and gap given to the grid in the
        // constructor; the numbers must change together.
        _grid->setFixedWidth(4 * 130 + 3 * 8);
    } else {
        // setFixedWidth() sets both the minimum and the maximum, so both have to be released when
        // leaving the band.
        _grid->setMinimumWidth(0);
        _grid->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // Has to come after _band is set, because the tiles' minimum width depends on it.
    refresh();
}

void HeldDraftsPanel::refresh() {
    // Later, not now: the tile whose click switched drafts is still sending.
    while (QLayoutItem* item = _tiles->takeAt(0)) {
        if (QWidget* tile = item->widget()) {
            // Until its deferred deletion a tile is still a child of _tilesBox, so it is hidden at
            // once to keep it from showing among the new ones.
            tile->hide();
            tile->deleteLater();
        }
        // takeAt() passes ownership of the layout item to the caller; deleting the item does not
        // delete its widget.
        delete item;
    }
    for (const HeldSalesInvoice& draft : _drafts.drafts()) {
        // The whole line goes in as the title and the detail stays empty, which selects the tile's
        // wrapped two-line form.
        auto* tile = new DraftTileButton(
            drafts_text::kTile.arg(draft.title, QString::number(draft.lineCount()),
                                   money(draft.heldTotal())),
            {}, draft.id == _drafts.currentId());
        tile->setFocusPolicy(Qt::StrongFocus);
        // Side by side in the band the tiles share its room: their titles
        // wrap to two lines and are cut there, whole in the tooltip.
        if (_band)
            tile->setMinimumWidth(96);
        for (QLabel* title : tile->findChildren<QLabel*>()) {
            title->setProperty("elided", true);
            title->setToolTip(title->text());
        }
        const QString id = draft.id;
        connect(tile, &QAbstractButton::clicked, this, [this, id] {
            // The switch comes first, so that onSwitched runs when the logic has already been told
            // of the new draft.
            _drafts.switchTo(id);
            if (onSwitched)
                onSwitched();
        });
        _tiles->addWidget(tile);
    }
}

// Reads the layout rather than the child widgets, so tiles that refresh() has removed but not yet
// deleted are left out. The pointers are good only until the next refresh().
QList<QWidget*> HeldDraftsPanel::tabStops() const {
    QList<QWidget*> stops;
    for (int i = 0; i < _tiles->count(); ++i) {
        if (QWidget* tile = _tiles->itemAt(i)->widget())
            stops << tile;
    }
    return stops;
}

}  // namespace wexa::sales
