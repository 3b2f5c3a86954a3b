/*
 * Offers the held drafts as a scrolling column of tiles in a bottom sheet of fixed height. The
 * constructor builds everything once from the list it is given, so later changes to the drafts
 * don't show. A tile click stores the draft's id and accepts; the close button rejects and leaves
 * the choice empty, so chosen() is to be read after the sheet has closed.
 */
#include "screens/invoices/counter/drafts_sheet.h"

#include "screens/invoices/counter/counter_arrangement.h"
#include "screens/invoices/counter/draft_tile_button.h"
#include "screens/invoices/counter/phone_texts.h"
#include "screens/invoices/shared/invoice_controls.h"
#include "ui/bottom_sheet.h"
#include "ui/content_scroll.h"
#include "ui/icons.h"
#include "ui/py_muted.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace wexa {

namespace {
using invoice_controls::strong;
}  // namespace

DraftsSheet::DraftsSheet(QWidget* anchor, const QList<sales::DraftTile>& tiles)
    : BottomSheet(anchor) {
    setLayoutDirection(Qt::RightToLeft);
    // Only draftsSheetHeight is used from the result, and the cast drops its fraction. The height
    // is taken once, from the window as it is now.
    _height = static_cast<int>(
        sales::regionSizes(0, 0, 0, 0, anchor->window()->height()).draftsSheetHeight);
    setFixedHeight(_height);
    auto* header = new QHBoxLayout;
    header->addWidget(strong(phone_text::kSheetTitle, 16));
    header->addStretch();
    auto* close = new QToolButton;
    // Drawn in the text colour of the theme in use, now and at each switch.
    onThemeChange(close, [close] {
        close->setIcon(MaterialIcon::icon(QStringLiteral("close"),
                                          close->palette().color(QPalette::WindowText)));
    });
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    content()->addLayout(header);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    content()->addWidget(divider);
    if (tiles.isEmpty()) {
        // Equal stretches above and below centre the notice vertically. With no tiles, nothing can
        // set _chosen.
        content()->addStretch();
        content()->addWidget(new PyMuted(phone_text::kSheetEmpty, nullptr, Qt::AlignCenter));
        content()->addStretch();
        return;
    }
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(5);
    for (const sales::DraftTile& tile : tiles) {
        auto* button = new sales::DraftTileButton(tile.title, tile.detail, tile.current);
        // The click handler needs its own copy of the id: tile refers into the caller's list,
        // which may be gone by the time of the click.
        const QString id = tile.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] {
            // Stored before accept(), so that whoever reacts to the dialog's accepted or finished
            // signal already finds the choice.
            _chosen = id;
            accept();
        });
        column->addWidget(button);
    }
    // Keeps a short list packed at the top instead of spreading the tiles over the sheet.
    column->addStretch();
    content()->addWidget(contentScroll(list), 1);
}

QSize DraftsSheet::sizeHint() const {
    return {BottomSheet::sizeHint().width(), _height};
}

}  // namespace wexa
