/*
 * Lays out the balances tab and keeps its widgets in step with AccountsBalancesLogic. The
 * constructor wires the logic, builds the three sections, connects the buttons and starts the
 * first load. From then on a click goes to the logic, the logic emits changed, and refresh()
 * rewrites the widgets from its getters. A resize across the phone width moves the action buttons
 * and switches the statement between table and cards. Picking an account goes through the tree
 * dialog, whose result asks the logic for that account's statement.
 */
#include "screens/accounting/accounts_ledger_balances_view.h"

#include "screens/accounting/accounting_texts.h"
#include "screens/accounting/ledger_widgets.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "ui/app_theme.h"
#include "ui/busy_button.h"
#include "ui/dialogs.h"
#include "ui/fitted_table.h"
#include "ui/icons.h"
#include "ui/latin_island.h"
#include "ui/py_action_wrap.h"
#include "ui/py_page_frame.h"
#include "ui/py_table_scroll.h"
#include "ui/responsive.h"
#include "ui/reveal.h"
#include "ui/transient_notice.h"
#include "ui/typed_day_dialog.h"
#include "ui/ui_texts.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"
#include "ui/wexa_responsive_grid.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace wexa {

namespace {

using namespace ledger_widgets;

using namespace accounting_text;

}  // namespace

// The widgets created in the initialiser list have no parent until a build step puts them into a
// layout. Members are initialised in the order of their declaration, so _cardsModel has to stay
// declared above _cards, which is built from it.
AccountsLedgerBalancesView::AccountsLedgerBalancesView(QWidget* parent)
    : QWidget(parent),
      _postOld(new BusyButton(kPostOld)),
      _reload(new QPushButton(kRefreshBalances)),
      _openTree(new QPushButton(kOpenTree)),
      _launcher(new QLabel),
      _statementParts(new QStackedWidget),
      _statementMessage(new QLabel),
      _statementTitle(boldLabel()),
      _from(new QPushButton),
      _to(new QPushButton),
      _copy(new QPushButton(kCopyStatement)),
      _opening(boldLabel()),
      _model(new StatementModel(this)),
      _tableOrCards(new QStackedWidget),
      _linesOrEmpty(new QStackedWidget),
      _noLines(new QLabel),
      _cardsModel(new StatementCardsModel(this)),
      _cards(cardList(_cardsModel)) {
    setObjectName(QStringLiteral("AccountsLedgerBalancesView"));
    _logic.setClipboard([](const QString& text) { QGuiApplication::clipboard()->setText(text); });
    _logic.setConfirmation([this] {
        return confirmDataMutation(this, kPostConfirmTitle, kPostConfirmMessage, kPostConfirmLabel);
    });
    connect(&_logic, &AccountsBalancesLogic::changed, this, [this] { refresh(); });
    connect(&_logic, &AccountsBalancesLogic::notice, this,
            [this](const QString& text) { TransientNotice::show(this, text); });

    auto* frame = new PyPageFrame(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // The order matters: buildSummary() creates _actions, which buildTreeLauncher() then places in
    // its row. refresh() needs the widgets of the three sections, and load() emits changed at
    // once, so it comes last.
    buildSummary(frame);
    buildTreeLauncher(frame);
    buildStatement(frame);
    connectActions();
    refresh();
    _logic.load();
}

// The figure cards with the posting and refresh actions under them.
void AccountsLedgerBalancesView::buildSummary(PyPageFrame* frame) {
    auto* summary = new QWidget;
    auto* summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(0, 0, 0, 0);
    // The order is that of the values array in refresh(), which pairs the two by index.
    const QList<std::pair<QString, QString>> figures{{"south_west", kFigureReceived},
                                                     {"north_east", kFigurePaid},
                                                     {"trending_up", shared_text::kRevenues},
                                                     {"trending_down", shared_text::kExpenses},
                                                     {"savings", kFigureProfit}};
    QList<QWidget*> cards;
    for (const auto& [icon, label] : figures) {
        auto* value = figureLabel(moneyText(0));
        _figures.append(value);
        cards.append(figureCard(icon, label, value));
    }
    _summaryGrid = new WexaResponsiveGrid(cards);
    summaryColumn->addWidget(_summaryGrid);
    auto* actions = new PyActionWrap;
    for (QPushButton* button : {static_cast<QPushButton*>(_postOld), _reload}) {
        actions->addWidget(button);
    }
    // Has no layout yet: the wide arrangement puts it beside the tree's button, and resizeEvent()
    // moves it into _summaryColumn on a phone.
    _actions = actions;
    _summaryColumn = summaryColumn;
    frame->addSection(summary);
}

// The card that opens the accounts tree.
void AccountsLedgerBalancesView::buildTreeLauncher(PyPageFrame* frame) {
    auto* launcher = new WexaCard;
    auto* launcherRow = new QHBoxLayout;
    auto* treeIcon = new QLabel;
    // A pixmap has its colour fixed when it is drawn, so the icon is drawn again when the theme
    // changes.
    onThemeChange(treeIcon, [treeIcon] {
        treeIcon->setPixmap(
            MaterialIcon::pixmap(QStringLiteral("account_tree"), AppTheme::muted(treeIcon), 26));
    });
    launcherRow->addWidget(treeIcon);
    auto* launcherText = new QVBoxLayout;
    launcherText->addWidget(boldLabel(kTreeTitle));
    _launcher->setWordWrap(true);
    // Caps the line at two rows of text plus 4 pixels: with a line spacing of 17 that is 17 * 2 +
    // 4 = 38. This keeps a long account name from pushing the statement down.
    _launcher->setMaximumHeight(_launcher->fontMetrics().lineSpacing() * 2 + 4);
    launcherText->addWidget(_launcher);
    launcherRow->addLayout(launcherText, 1);
    // The actions on the figures stand in this row rather than in a row of
    // their own, so that the statement under it starts higher.
    launcherRow->addWidget(_actions, 0, Qt::AlignVCenter);
    launcherRow->addWidget(_openTree);
    _launcherRow = launcherRow;
    launcher->body()->addLayout(launcherRow);
    frame->addSection(launcher);
}

// The statement of the chosen account: its message, or its period, lines and opening balance.
void AccountsLedgerBalancesView::buildStatement(PyPageFrame* frame) {
    auto* statementCard = new WexaCard;
    _statementMessage->setAlignment(Qt::AlignCenter);
    _statementMessage->setWordWrap(true);
    // Becomes page 0, and the statement page added below becomes page 1; refresh() selects them by
    // these numbers, so the order of the two calls counts.
    _statementParts->addWidget(_statementMessage);
    auto* statementPage = new QWidget;
    auto* statementColumn = new QVBoxLayout(statementPage);
    statementColumn->setContentsMargins(0, 0, 0, 0);
    auto* tools = new PyActionWrap;
    tools->addWidget(_statementTitle);
    for (QPushButton* button : {_from, _to, _copy}) {
        tools->addWidget(button);
    }
    tools->addWidget(_opening);
    statementColumn->addWidget(tools);
    _table = plainTable(_model);
    // Each column as wide as its title and figures ask; the description
    // gives way and wraps.
    auto* tableScroll = new PyTableScroll(_table, kStatementLeastWidth);
    fitTableInScroll(_table, tableScroll, kStatementLeastWidth);
    _tableOrCards->addWidget(tableScroll);
    _tableOrCards->addWidget(_cards);
    _linesOrEmpty->addWidget(_tableOrCards);
    _noLines->setAlignment(Qt::AlignCenter);
    _noLines->setWordWrap(true);
    _linesOrEmpty->addWidget(_noLines);
    statementColumn->addWidget(_linesOrEmpty, 1);
    _statementParts->addWidget(statementPage);
    statementCard->body()->addWidget(_statementParts);
    frame->addSection(statementCard, true);
    _statementCard = statementCard;
}

void AccountsLedgerBalancesView::connectActions() {
    connect(_postOld, &QPushButton::clicked, &_logic, &AccountsBalancesLogic::postMissingDocuments);
    connect(_reload, &QPushButton::clicked, &_logic, &AccountsBalancesLogic::load);
    connect(_openTree, &QPushButton::clicked, this, &AccountsLedgerBalancesView::openAccountsTree);
    connect(_from, &QPushButton::clicked, this, [this] { pickDay(true); });
    connect(_to, &QPushButton::clicked, this, [this] { pickDay(false); });
    connect(_copy, &QPushButton::clicked, &_logic, &AccountsBalancesLogic::copyStatement);
}

void AccountsLedgerBalancesView::refresh() {
    const LedgerSummary& summary = _logic.summary();
    // Same order as the figures list in buildSummary(). The loop runs over the labels, so a figure
    // added there needs its value here too, or the loop would read past the end of this array.
    const double values[] = {summary.received, summary.paid, summary.revenue, summary.expenses,
                             summary.profit};
    for (int i = 0; i < _figures.size(); ++i) {
        _figures[i]->setText(moneyText(values[i]));
    }
    const bool loading = _logic.loading();
    _postOld->setEnabled(!loading);
    _reload->setEnabled(!loading);
    _openTree->setEnabled(!loading);
    _launcher->setText(_logic.launcherLine());

    const Statement& statement = _logic.statement();
    using Shown = AccountsBalancesLogic::StatementShown;
    const Shown shown = _logic.statementShown();
    _statementMessage->setText(_logic.statementMessage());
    // Both labels get the text, since the page choice below decides which is seen: the hint fills
    // the whole card, the text about no lines stands only in place of the lines.
    _noLines->setText(_logic.statementMessage());
    _statementParts->setCurrentIndex(shown == Shown::PickHint ? 0 : 1);
    _linesOrEmpty->setCurrentIndex(shown == Shown::NoLines ? 1 : 0);
    _statementTitle->setText(kMovementsOf.arg(statement.accountName));
    _from->setText(kFrom.arg(latinIsland(_logic.fromDay())));
    _to->setText(kTo.arg(latinIsland(_logic.toDay())));
    _opening->setText((_phone ? kOpeningBalance : kOpeningShort)
                          .arg(latinIsland(moneyText(statement.openingBalance))));
    _copy->setText(_phone ? kCopyShort : kCopyStatement);
    _tableOrCards->setCurrentIndex(_phone ? 1 : 0);
    _model->setStatement(statement);
    _cardsModel->setStatement(statement);
    // A statement that opens is brought up to be read, under the summary
    // and the tree's card.
    const std::optional<qint64> opened =
        shown == Shown::PickHint ? std::nullopt : std::optional<qint64>(statement.accountId);
    // Scrolls only for a newly opened account. Opening account 7 scrolls once; a reload or a new
    // period leaves both values at 7 and the page where it is; account 9 then scrolls again.
    if (opened && opened != _revealed) {
        revealWhenLaidOut(_statementCard);
    }
    _revealed = opened;
}

void AccountsLedgerBalancesView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    WexaResponsive::GridColumns columns;
    columns.phone = AccountsBalancesLogic::summaryPhoneColumns(width());
    columns.tablet = AccountsBalancesLogic::summaryTabletColumns(width());
    _summaryGrid->setColumns(columns);
    // _phone starts false, matching the wide arrangement that the build steps leave, so the first
    // narrow size is a change and moves the buttons.
    const bool phone = WexaResponsive::isPhoneWidth(width());
    if (phone != _phone) {
        _phone = phone;
        if (phone) {
            _launcherRow->removeWidget(_actions);
            _summaryColumn->addWidget(_actions);
        } else {
            _summaryColumn->removeWidget(_actions);
            // Inserting at the index of _openTree puts the buttons just before it, where
            // buildTreeLauncher() placed them; plain adding would put them after it.
            _launcherRow->insertWidget(_launcherRow->indexOf(_openTree), _actions, 0,
                                       Qt::AlignVCenter);
        }
        // The texts and the choice of table or cards depend on _phone, and the logic emits nothing
        // on a resize.
        refresh();
    }
}

void AccountsLedgerBalancesView::openAccountsTree() {
    // One picker at a time, and none while the rows may be about to be replaced.
    if (_logic.loading() || _picker) {
        return;
    }
    _picker = new AccountTreePicker(_logic.rows(), _logic.selectedAccountId(), this);
    _picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(_picker, &QDialog::finished, this, [this] {
        // The choice is read before the pointer is cleared; the dialog frees itself through
        // WA_DeleteOnClose. A dialog closed without a choice leaves the statement as it is.
        const std::optional<qint64> picked = _picker->pickedAccountId();
        _picker = nullptr;
        if (picked) {
            _logic.loadMovements(*picked);
        }
        // Keys go on from where the tree was opened.
        window()->activateWindow();
        _openTree->setFocus();
    });
    _picker->open();
}

// The flag selects which end of the period is read and set. The logic may move the other end
// along, and its changed signal then updates both buttons.
void AccountsLedgerBalancesView::pickDay(bool start) {
    openDayDialog(
        this,
        new TypedDayDialog(start ? _logic.from() : _logic.to(), QDate(2000, 1, 1),
                           QDate(2100, 1, 1), ui_text::kCancel, this),
        [this, start](const QDate& day) { start ? _logic.setFrom(day) : _logic.setTo(day); });
}

}  // namespace wexa
