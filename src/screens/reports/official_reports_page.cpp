/*
 * Shows the sales, purchase, inventory and detail reports in tabs and passes the user's choices on
 * to ReportsLogic. Control runs in a loop: a widget calls a setter or refresh on _logic, its
 * changed signal calls render(), and render() rewrites the day buttons, spinner, figures and
 * tables from the logic's state. The page keeps no report data of its own. The widgets have to be
 * built before the first render(), which uses them unchecked.
 */
#include "screens/reports/official_reports_page.h"

#include "reports/reports_texts.h"
#include "screens/reports/column_chooser_dialog.h"
#include "screens/reports/report_table_card.h"
#include "screens/reports/report_widgets.h"
#include "support/shared_texts.h"
#include "ui/app_theme.h"
#include "ui/busy_indicator.h"
#include "ui/flow_layout.h"
#include "ui/icons.h"
#include "ui/latin_island.h"
#include "ui/page_header.h"
#include "ui/py_action_wrap.h"
#include "ui/py_page_frame.h"
#include "ui/transient_notice.h"
#include "ui/typed_day_dialog.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace wexa {

namespace {

using namespace reports_text;
using report_widgets::iconButton;

// The current text is set before the caller connects the box, so building it does not call the
// logic. In this non-editable box, a text that is not among the choices leaves the first one
// selected.
QComboBox* choiceBox(const QStringList& choices, const QString& current) {
    auto* box = new QComboBox;
    box->addItems(choices);
    box->setCurrentText(current);
    return box;
}

// A label with its control, kept together when the row wraps.
QWidget* labelled(const QString& label, QWidget* control) {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new QLabel(label));
    row->addWidget(control);
    return holder;
}

}  // namespace

OfficialReportsPage::OfficialReportsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OfficialReportsPage"));
    _logic.setClipboard([](const QString& text) { QGuiApplication::clipboard()->setText(text); });
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new PyPageFrame(this);
    outer->addWidget(frame);
    frame->addSection(buildTitle());
    frame->addSection(buildFilters());

    _salesCard = new ReportTableCard(kSalesTitle);
    _purchaseCard = new ReportTableCard(kPurchasesTitle);
    _inventoryCard = new ReportTableCard(kInventoryTitle);
    _detailCard = new ReportTableCard(kTabDetails);
    _tabs = new QTabWidget;
    // moneyTab() also fills the _salesKpis pointer through its reference parameter, so these calls
    // must come before render().
    _tabs->addTab(moneyTab(_salesKpis, _salesCard), kTabSales);
    _tabs->addTab(moneyTab(_purchaseKpis, _purchaseCard), kTabPurchases);
    _tabs->addTab(inventoryTab(), kTabInventory);
    _tabs->addTab(detailTab(), kTabDetails);
    frame->addSection(_tabs, true);
    for (ReportTableCard* card : {_salesCard, _purchaseCard, _inventoryCard, _detailCard}) {
        connectCard(card);
    }

    // Connected before refreshAll() so that no signal of the first load is missed. The direct
    // render() fills the page with the logic's starting state in the meantime.
    connect(&_logic, &ReportsLogic::changed, this, &OfficialReportsPage::render);
    connect(&_logic, &ReportsLogic::notice, this,
            [this](const QString& text) { TransientNotice::show(this, text); });
    render();
    _logic.refreshAll();
}

QWidget* OfficialReportsPage::buildTitle() {
    _refresh = iconButton(kRefresh, QStringLiteral("refresh"), this);
    // The button stays enabled while loading; a spinner takes its icon's place.
    _spinner = new BusyIndicator(_refresh, 16, AppTheme::primary(this));
    _spinner->hide();
    connect(_refresh, &QPushButton::clicked, &_logic, &ReportsLogic::refreshAll);
    return new PageHeader(kTitle, {}, {_refresh}, QStringLiteral("assessment"));
}

QWidget* OfficialReportsPage::buildFilters() {
    _fromButton = iconButton({}, QStringLiteral("event"), this);
    _toButton = iconButton({}, QStringLiteral("event"), this);
    connect(_fromButton, &QPushButton::clicked, this, [this] { pickDay(true); });
    connect(_toButton, &QPushButton::clicked, this, [this] { pickDay(false); });
    _grouping = choiceBox({kDaily, kWeekly, kMonthly}, _logic.grouping());
    _status = choiceBox({kPostedOnly, kAll, kUnpostedOnly}, _logic.postedFilter());
    // activated fires only on a choice by the user, not when code sets the box, so there is no
    // feedback into the logic. The shown text itself is the value passed on, which ties the
    // choices to the strings the logic knows.
    connect(_grouping, &QComboBox::activated, this,
            [this] { _logic.setGrouping(_grouping->currentText()); });
    connect(_status, &QComboBox::activated, this,
            [this] { _logic.setPostedFilter(_status->currentText()); });
    auto* wrap = new PyActionWrap;
    wrap->addWidget(_fromButton);
    wrap->addWidget(_toButton);
    wrap->addWidget(labelled(kGrouping, _grouping));
    wrap->addWidget(labelled(kStatus, _status));
    auto* card = new WexaCard;
    card->setChild(wrap);
    return card;
}

// Creates the bar of figures and hands it back through kpis, a reference to the caller's member
// pointer. The bar starts empty; showKpis() adds the tiles on its first call.
QWidget* OfficialReportsPage::moneyTab(QWidget*& kpis, ReportTableCard* card) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 0);
    kpis = new PyActionWrap(nullptr, FlowLayout::RunAlignment::Start, 8, 8);
    column->addWidget(kpis);
    column->addWidget(card, 1);
    return page;
}

QWidget* OfficialReportsPage::inventoryTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 0);
    _inventorySearch = new QLineEdit;
    _inventorySearch->setPlaceholderText(kInventorySearchHint);
    _inventorySearch->addAction(MaterialIcon::icon("search", AppTheme::muted(false), 18),
                                QLineEdit::LeadingPosition);
    connect(_inventorySearch, &QLineEdit::textChanged, &_logic, &ReportsLogic::setInventorySearch);
    // textChanged stays silent when the text is the same, so Return is the way to send an
    // unchanged search again.
    connect(_inventorySearch, &QLineEdit::returnPressed, this,
            [this] { _logic.setInventorySearch(_inventorySearch->text()); });
    auto* filter = new WexaCard;
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(kInventoryFilter));
    row->addWidget(_inventorySearch, 1);
    filter->body()->addLayout(row);
    column->addWidget(filter);
    column->addWidget(_inventoryCard, 1);
    return page;
}

QWidget* OfficialReportsPage::detailTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 0);
    _detailScope = choiceBox(
        {shared_text::kCustomers, shared_text::kSuppliers, shared_text::kEmployees, kScopeAccounts},
        _logic.detailScope());
    _detailMode = choiceBox({kModeMovement, kModeBalances}, _logic.detailMode());
    connect(_detailScope, &QComboBox::activated, this,
            [this] { _logic.setDetailScope(_detailScope->currentText()); });
    connect(_detailMode, &QComboBox::activated, this,
            [this] { _logic.setDetailMode(_detailMode->currentText()); });
    _detailSearch = new QLineEdit;
    _detailSearch->setPlaceholderText(kSearchByName);
    _detailSearch->setMinimumWidth(180);
    _detailSearch->addAction(MaterialIcon::icon("search", AppTheme::muted(false), 18),
                             QLineEdit::LeadingPosition);
    // The search text reaches the logic at each edit, while the fetch button below calls
    // refreshDetails() explicitly.
    connect(_detailSearch, &QLineEdit::textChanged, &_logic, &ReportsLogic::setDetailSearch);
    auto* fetch = iconButton(kFetchReport, QStringLiteral("search"), this);
    connect(fetch, &QPushButton::clicked, &_logic, &ReportsLogic::refreshDetails);
    auto* wrap = new PyActionWrap;
    wrap->addWidget(labelled(kReportKind, _detailScope));
    wrap->addWidget(labelled(kMode, _detailMode));
    wrap->addWidget(labelled(kSearchByName, _detailSearch));
    wrap->addWidget(fetch);
    column->addWidget(wrap);
    column->addWidget(_detailCard, 1);
    return page;
}

// Title, headers and rows are read at the moment of the click, so a copy holds what the card has
// then. The card must have its rows by that time, since the pointer is dereferenced unchecked;
// render() hands them over.
void OfficialReportsPage::connectCard(ReportTableCard* card) {
    connect(card, &ReportTableCard::chooseColumns, this, [this, card] { chooseColumns(card); });
    connect(card, &ReportTableCard::copyRequested, this,
            [this, card] { _logic.copy(card->title(), card->headers(), *card->rows()); });
}

// Builds the tiles once and afterwards changes only their values, which avoids recreating widgets
// at each render. The bar must be one made by moneyTab(), because the cast is unchecked.
void OfficialReportsPage::showKpis(QWidget* bar, const reports::MoneyKpis& kpis) {
    auto* wrap = static_cast<PyActionWrap*>(bar);
    const auto tiles = ReportsLogic::kpiTiles(kpis);
    const QList<QLabel*> values = bar->findChildren<QLabel*>(QStringLiteral("kpiValue"));
    // The first call finds no labels and goes on to build; later calls find as many as there are
    // tiles and write value i into label i. The captions are not rewritten, so kpiTiles() has to
    // keep the same number and order of tiles.
    if (values.size() == tiles.size()) {
        for (int i = 0; i < tiles.size(); ++i) {
            values[i]->setText(tiles[i].second);
        }
        return;
    }
    for (const auto& [label, value] : tiles) {
        auto* shown = figureLabel(value);
        shown->setObjectName(QStringLiteral("kpiValue"));
        WexaCard* tile = figureCard(label, shown);
        tile->setMinimumWidth(150);
        wrap->addWidget(tile);
    }
}

void OfficialReportsPage::render() {
    _fromButton->setText(kFrom.arg(latinIsland(_logic.fromDay())));
    _toButton->setText(kTo.arg(latinIsland(_logic.toDay())));
    _spinner->setVisible(_logic.loading());
    // The position is worked out anew because the button's height can change with the layout: a
    // button 32 high and a spinner 16 high give y = (32 - 16) / 2 = 8. The icon is cleared so the
    // two do not overlap, and set again once loading ends.
    if (_logic.loading()) {
        _spinner->move(8, (_refresh->height() - _spinner->sizeHint().height()) / 2);
        _refresh->setIcon({});
    } else {
        _refresh->setIcon(MaterialIcon::icon("refresh", AppTheme::text(this), 18));
    }
    showKpis(_salesKpis, _logic.salesKpis());
    showKpis(_purchaseKpis, _logic.purchaseKpis());
    auto& columns = _logic.columnChoices();
    const auto place = [&](ReportTableCard* card, const QStringList& headers,
                           const reports::SharedRows& rows) {
        // The column choice is looked up by the card's title, the same key chooseColumns() saves
        // under. Two cards with equal titles would share one choice.
        card->setReport(headers, rows, columns.visibleColumns(card->title(), headers));
    };
    place(_salesCard, ReportsLogic::salesHeaders(), _logic.salesRows());
    place(_purchaseCard, ReportsLogic::purchaseHeaders(), _logic.purchaseRows());
    place(_inventoryCard, ReportsLogic::inventoryHeaders(), _logic.inventoryRows());
    place(_detailCard, _logic.detailHeaders(), _logic.detailRows());
}

// start selects the end of the period to edit: true reads and sets from, false does the same for
// to. It is captured by value so the callback does not depend on this call still running. The
// button texts are left to render(), which takes them from the logic.
void OfficialReportsPage::pickDay(bool start) {
    _dialog = openDayDialog(
        this,
        new TypedDayDialog(start ? _logic.from() : _logic.to(), QDate(2020, 1, 1),
                           QDate(2100, 1, 1), kCancel, this),
        [this, start](const QDate& day) { start ? _logic.setFrom(day) : _logic.setTo(day); });
}

void OfficialReportsPage::chooseColumns(ReportTableCard* card) {
    // Copied rather than read again on acceptance: the ticked positions refer to these headers,
    // and the detail card's headers can change through a render() while the dialog is open.
    const QString title = card->title();
    const QStringList headers = card->headers();
    auto* dialog = new ColumnChooserDialog(title, headers,
                                           _logic.columnChoices().visibleSet(title, headers), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the result is handled here. The choice has to be read inside this
    // handler, because WA_DeleteOnClose destroys the dialog after it closes. The page is redrawn
    // only if apply() returns true.
    connect(dialog, &QDialog::accepted, this, [this, dialog, title, headers] {
        if (_logic.columnChoices().apply(title, headers, dialog->chosen())) {
            render();
        }
    });
    _dialog = dialog;
    dialog->open();
    dialog->activateWindow();
}

}  // namespace wexa
