/*
 * Shows the expiry and reorder alerts as cards in one scrolled column. The constructor builds that
 * column and starts the first read. A reload hands the logic two callbacks: data goes to showData,
 * which rebuilds the column, and a failure becomes a notice. Either way the loading flag is then
 * cleared, the spinner hidden and loaded emitted.
 */
#include "screens/pharmacy/pharmacy_alerts_tab.h"

#include "screens/pharmacy/pharmacy_load.h"
#include "screens/pharmacy/pharmacy_texts.h"
#include "screens/pharmacy/pharmacy_widgets.h"
#include "support/mixed_text.h"
#include "support/shared_texts.h"
#include "ui/busy_indicator.h"
#include "ui/py_muted.h"
#include "ui/wexa_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace wexa {

using namespace pharmacy_text;
using namespace pharmacy_widgets;

namespace {

// One alert: an icon, a title over a subtitle, and the emphasised end.
WexaCard* alertCard(const QString& icon, const QString& colour, const QString& title,
                    const QString& subtitle, const QString& trailing, bool trailingColoured) {
    auto* card = new WexaCard(nullptr, {10, 8, 10, 8});
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(iconLabel(icon, colour), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = new QLabel(mixedText(title));
    titleLabel->setWordWrap(true);
    texts->addWidget(titleLabel);
    texts->addWidget(new PyMuted(subtitle));
    row->addLayout(texts, 1);
    auto* end = new QLabel(mixedText(trailing));
    QFont font = end->font();
    font.setBold(true);
    end->setFont(font);
    // Without the flag the colour reaches the icon alone, and the end text keeps the default
    // colour.
    if (trailingColoured)
        end->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    row->addWidget(end, 0, Qt::AlignVCenter);
    card->body()->addLayout(row);
    return card;
}

}  // namespace

PharmacyAlertsTab::PharmacyAlertsTab(QWidget* parent) : QWidget(parent) {
    // Sets _spinner and _scroll, which the callbacks of reload() use, so it has to come first.
    _column = spinnerOverScroll(this, 8, &_spinner, &_scroll);
    reload();
}

// A later call does not bring the spinner back; the old cards stay until the new answer arrives.
void PharmacyAlertsTab::reload() {
    _loading = true;
    loadNewestPharmacyData(
        this, [this](auto show, auto fail) { _logic.reload(std::move(show), std::move(fail)); },
        [this](const PharmacyAlertsData& alerts) { showData(alerts); },
        [this] {
            // Cleared before the signal, so a listener that asks loading() gets false.
            _loading = false;
            _spinner->hide();
            emit loaded();
        });
}

void PharmacyAlertsTab::showData(const PharmacyAlertsData& alerts) {
    // Without this, a second read would put its cards below those of the first.
    clearLayout(_column);
    _column->addWidget(heading(shared_text::kPermission));
    for (const Row& row : alerts.expiry) {
        const ExpiryAlertCard card = PharmacyAlertsLogic::expiryCard(row);
        _column->addWidget(
            alertCard(card.icon, card.colour, card.title, card.subtitle, card.trailing, true));
    }
    _column->addWidget(heading(pharmacy_text::kColumnReorder));
    for (const Row& row : alerts.lowStock) {
        const LowStockAlertCard card = PharmacyAlertsLogic::lowStockCard(row);
        _column->addWidget(
            alertCard("shopping_cart", "#D97706", card.title, card.subtitle, card.trailing, false));
    }
    // When just one list is empty, its heading stands alone and no note appears.
    if (alerts.expiry.isEmpty() && alerts.lowStock.isEmpty()) {
        auto* none = new QLabel(kNoAlerts);
        none->setAlignment(Qt::AlignCenter);
        _column->addWidget(none);
    }
    _column->addStretch(1);
    _scroll->show();
}

}  // namespace wexa
