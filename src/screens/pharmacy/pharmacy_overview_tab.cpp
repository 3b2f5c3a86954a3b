/*
 * Lays out the stock overview as a flow of figure tiles above two section cards. The constructor
 * prepares the scrolled column and calls reload(), whose answer goes to showData; that method asks
 * the logic for tiles and lines and builds new widgets from them. After an answer or a failure the
 * spinner is hidden and loaded is emitted.
 */
#include "screens/pharmacy/pharmacy_overview_tab.h"

#include "screens/pharmacy/pharmacy_load.h"
#include "screens/pharmacy/pharmacy_texts.h"
#include "screens/pharmacy/pharmacy_widgets.h"
#include "support/mixed_text.h"
#include "ui/busy_indicator.h"
#include "ui/flow_layout.h"
#include "ui/py_muted.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace wexa {

using namespace pharmacy_text;
using namespace pharmacy_widgets;

namespace {

// A section card: its title, then one line per entry or the empty note.
WexaCard* sectionCard(const QString& title, const QStringList& lines) {
    auto* card = new WexaCard;
    card->body()->addWidget(heading(title));
    // The note stands in for the lines; the loop below then has nothing to add.
    if (lines.isEmpty()) {
        card->body()->addWidget(new PyMuted(kNoItems));
    }
    for (const QString& line : lines) {
        auto* label = new QLabel(mixedText(line));
        label->setWordWrap(true);
        card->body()->addWidget(label);
    }
    return card;
}

}  // namespace

PharmacyOverviewTab::PharmacyOverviewTab(QWidget* parent) : QWidget(parent) {
    // Fills in _spinner and _scroll before reload() hands out callbacks that use them.
    _column = spinnerOverScroll(this, 10, &_spinner, &_scroll);
    reload();
}

void PharmacyOverviewTab::reload() {
    _loading = true;
    loadNewestPharmacyData(
        this, [this](auto show, auto fail) { _logic.reload(std::move(show), std::move(fail)); },
        [this](const PharmacyOverviewData& overview) { showData(overview); },
        [this] {
            // Already false when loaded is emitted, so listeners see a finished read.
            _loading = false;
            _spinner->hide();
            emit loaded();
        });
}

void PharmacyOverviewTab::showData(const PharmacyOverviewData& overview) {
    // Tiles and sections are rebuilt from nothing on each answer, so the previous ones must go
    // first.
    clearLayout(_column);
    auto* tiles = new QWidget;
    auto* flow = new FlowLayout(tiles, 10, 10);
    for (const PharmacyTile& tile : PharmacyOverviewLogic::tiles(overview.summary)) {
        auto* card = new WexaCard;
        // One width for all tiles lets the flow layout break them into even rows on a narrow
        // window.
        card->setFixedWidth(205);
        auto* row = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->addWidget(new PyMuted(tile.label));
        QLabel* value = figureLabel(tile.value);
        value->setFont(headingFont(value->font()));
        // The tiles share this name, so a lookup by it finds several labels.
        value->setObjectName(QStringLiteral("tileValue"));
        texts->addWidget(value);
        row->addLayout(texts, 1);
        row->addWidget(iconLabel(tile.icon, tile.colour, 26), 0, Qt::AlignTop);
        card->body()->addLayout(row);
        flow->addWidget(card);
    }
    _column->addWidget(tiles);
    _column->addWidget(
        sectionCard(kSectionExpiring, PharmacyOverviewLogic::expiringLines(overview.expiring)));
    _column->addWidget(
        sectionCard(kSectionShortages, PharmacyOverviewLogic::shortageLines(overview.shortages)));
    // Takes the spare height, so short lists stay at the top.
    _column->addStretch(1);
    _scroll->show();
}

}  // namespace wexa
