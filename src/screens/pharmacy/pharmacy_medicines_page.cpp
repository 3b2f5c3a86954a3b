/*
 * Builds the pharmacy page: a header, a framed tab bar and a holder for one view at a time.
 * Choosing a tab sends its index to showTab, which drops the old view and creates the new one in
 * its place. The views start their own reads or wait for a button, so the page passes them nothing
 * but the user, where they need one.
 */
#include "screens/pharmacy/pharmacy_medicines_page.h"

#include "screens/pharmacy/batches_tab.h"
#include "screens/pharmacy/medicine_cards_tab.h"
#include "screens/pharmacy/pharmacy_alerts_tab.h"
#include "screens/pharmacy/pharmacy_overview_tab.h"
#include "screens/pharmacy/pharmacy_report_tab.h"
#include "screens/pharmacy/pharmacy_texts.h"
#include "screens/pharmacy/pharmacy_widgets.h"
#include "ui/page_header.h"
#include "ui/surface_box.h"
#include "ui/ui_texts.h"

#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWidget>

namespace wexa {

using namespace pharmacy_text;
using namespace pharmacy_widgets;

namespace {

// The bound pharmacy heads the screen; the fixed title only when the binding
// names none.
QString pharmacyTitle() {
    const QString own = boundName();
    return own.isEmpty() ? ui_text::kPharmacyName : own;
}

}  // namespace

PharmacyMedicinesPage::PharmacyMedicinesPage(const AppUser& user, QWidget* parent)
    : QWidget(parent), _user(user) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    column->addWidget(new PageHeader(pharmacyTitle(), kPharmacySubtitle, {}, "local_pharmacy"));
    auto* tabFrame = new SurfaceBox;
    auto* tabRow = new QHBoxLayout(tabFrame);
    tabRow->setContentsMargins(6, 0, 6, 0);
    _tabs = new QTabBar;
    _tabs->setExpanding(false);
    _tabs->setUsesScrollButtons(true);
    _tabs->setDrawBase(false);
    // The order fixes the indexes that showTab switches on: cards are 1, batches 2, alerts 3 and
    // the report 4.
    for (const QString& title : {kTabOverview, kTabCards, kTabBatches, kTabAlerts, kTabReport})
        _tabs->addTab(title);
    tabRow->addWidget(_tabs);
    tabFrame->setFixedHeight(40);
    column->addWidget(tabFrame);
    _holder = new QVBoxLayout;
    _holder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(_holder, 1);
    // QTabBar reports a change when its first tab is added. Connecting after the tabs keeps
    // showTab from running before _holder exists, which is why the first view is shown by hand.
    connect(_tabs, &QTabBar::currentChanged, this, &PharmacyMedicinesPage::showTab);
    showTab(0);
}

void PharmacyMedicinesPage::showTab(int index) {
    if (_current) {
        _holder->removeWidget(_current);
        // Deletion waits for the event loop, so code of the old view that is still running can
        // return first.
        _current->deleteLater();
    }
    switch (index) {
        case 1:
            _current = new MedicineCardsTab(_user);
            break;
        case 2:
            _current = new BatchesTab(_user);
            break;
        case 3:
            _current = new PharmacyAlertsTab;
            break;
        case 4:
            _current = new PharmacyReportTab;
            break;
        // Takes index 0, and also -1, which QTabBar reports when no tab is current.
        default:
            _current = new PharmacyOverviewTab;
            break;
    }
    // The layout makes the page the view's parent, so the views are created without one.
    _holder->addWidget(_current);
}

}  // namespace wexa
