#include "screens/accounting/treasury_page.h"

#include "screens/accounting/accounting_texts.h"
#include "screens/accounting/treasury_bank_dialog.h"
#include "screens/accounting/treasury_texts.h"
#include "support/shared_texts.h"
#include "ui/app_theme.h"
#include "ui/busy_button.h"
#include "ui/busy_indicator.h"
#include "ui/dialogs.h"
#include "ui/fitted_table.h"
#include "ui/icons.h"
#include "ui/latin_island.h"
#include "ui/main_list.h"
#include "ui/page_header.h"
#include "ui/py_action_wrap.h"
#include "ui/py_muted.h"
#include "ui/py_page_frame.h"
#include "ui/py_table_scroll.h"
#include "ui/saving_dialog.h"
#include "ui/surface_box.h"
#include "ui/table_rows.h"
#include "ui/transient_notice.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"
#include "ui/wexa_command_bar.h"

#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace wexa {

namespace {

using namespace treasury_text;

// Below this the movements table scrolls sideways.
constexpr int kLeastTableWidth = 640;
// The column of the balances and the bank accounts beside the movements, and
// the least width of the page that has room for both side by side.
constexpr int kSideWidth = 290;
constexpr int kSideBySideWidth = kSideWidth + 12 + kLeastTableWidth + 16;

// One balance card: its title and amount on one line, for the movements'
// rows, and the warning under them while the balance is negative.
WexaCard* balanceCard(const QString& title, QLabel* amount, QLabel* warning) {
    auto* card = new WexaCard(nullptr, {12, 6, 12, 6});
    card->body()->setSpacing(2);
    auto* line = new QHBoxLayout;
    line->addWidget(new PyMuted(title), 0, Qt::AlignVCenter);
    line->addStretch(1);
    line->addWidget(amount, 0, Qt::AlignVCenter);
    card->body()->addLayout(line);
    warning->setText(kNegativeWarning);
    warning->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::error().name()));
    warning->setWordWrap(true);
    card->body()->addWidget(warning);
    // A card stretched to its row's height keeps its lines at the top.
    card->body()->addStretch(1);
    return card;
}

void setAmount(QLabel* amount, QLabel* warning, double value) {
    const bool warns = TreasuryLogic::warnsNegative(value);
    amount->setText(latinIsland(TreasuryLogic::money(value)));
    amount->setStyleSheet(warns ? QStringLiteral("color: %1;").arg(AppTheme::error().name())
                                : QString());
    warning->setVisible(warns);
}

}  // namespace

TreasuryPage::TreasuryPage(const AppUser& user, QWidget* parent)
    : QWidget(parent),
      _logic(user),
      _copy(new QPushButton(kCopyTab)),
      _rebuild(new BusyButton(kRebuild)),
      _refresh(new BusyButton(kRefresh)),
      _cardsHolder(new QWidget),
      _cardsArea(new QWidget),
      _cardsGrid(new QGridLayout(_cardsArea)),
      _bankCard(new WexaCard(nullptr, {12, 4, 12, 4})),
      _bankRow(new QBoxLayout(QBoxLayout::LeftToRight)),
      _chipWrap(new PyActionWrap),
      _search(new QLineEdit),
      _tabs(new QTabBar),
      _content(new QStackedWidget),
      _empty(new PyMuted(QString(), nullptr, Qt::AlignCenter)),
      _model(new TreasuryMovementsModel(this)),
      _table(new QTableView),
      _body(new QWidget),
      _bodyRow(new QBoxLayout(QBoxLayout::TopToBottom, _body)) {
    setObjectName(QStringLiteral("TreasuryPage"));
    _logic.setClipboard([](const QString& text) { QGuiApplication::clipboard()->setText(text); });
    _logic.setConfirmation(
        [this](const QString& title, const QString& message, const QString& label) {
            return confirmDataMutation(this, title, message, label);
        });
    _logic.setBankDialog([this](const TreasuryLogic::BankSave& save) {
        TreasuryBankDialog dialog(this);
        dialog.saveWith([&dialog, &save] { return save(dialog.draft()); });
        dialog.exec();
    });
    connect(&_logic, &TreasuryLogic::changed, this, [this] { refresh(); });
    // A refusal of the add-bank form is read over the form, still open.
    connect(&_logic, &TreasuryLogic::notice, this,
            [this](const QString& text) { TransientNotice::show(noticeHost(this), text); });

    auto* frame = new PyPageFrame(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    buildHeader(frame);
    buildCards(frame);
    buildMovements(frame);
    _body->installEventFilter(this);
    connectActions();
    placeCards();
    refresh();
    _logic.load();
}

void TreasuryPage::buildHeader(PyPageFrame* frame) {
    QList<QWidget*> actions;
    if (_logic.canAddBank()) {
        _addBank = new QPushButton(kAddBank);
        actions.append(_addBank);
    }
    actions << _copy << _rebuild << _refresh;
    // The actions stand in a bar of their own under the header: beside it they
    // would leave the long context subtitle too little room (it would be cut).
    _header = new PageHeader(accounting_text::kSecTreasuryTitle, _logic.subtitle(), {},
                             QStringLiteral("account_balance_wallet"));
    frame->addSection(_header);
    frame->addSection(new WexaCommandBar(actions));
}

// The three balance cards, then the card of bank accounts with their chips.
void TreasuryPage::buildCards(PyPageFrame* frame) {
    _cardsGrid->setContentsMargins(0, 0, 0, 0);
    _cardsGrid->setHorizontalSpacing(12);
    _cardsGrid->setVerticalSpacing(6);
    for (const QString& title :
         {shared_text::kCashBoxBalance, shared_text::kBankBalances, shared_text::kTotalLiquidity}) {
        auto* amount = figureLabel();
        auto* warning = new QLabel;
        _amounts.append(amount);
        _warnings.append(warning);
        _cards.append(balanceCard(title, amount, warning));
    }
    // On a narrow page the balances stand over the movements as a section
    // of their own (see placeCards).
    auto* holderColumn = new QVBoxLayout(_cardsHolder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    holderColumn->addWidget(_cardsArea);
    frame->addSection(_cardsHolder);

    _bankRow->addWidget(boldLabel(kBankAccountsTitle), 0, Qt::AlignVCenter);
    _bankRow->addWidget(_chipWrap, 1);
    _bankCard->body()->addLayout(_bankRow);
}

// The search and the cash and bank tabs.
QWidget* TreasuryPage::buildTools() {
    // The search and the tabs share one line: the movements below them keep
    // room for their rows at the till's window.
    auto* tools = new QWidget;
    auto* toolsColumn = new QBoxLayout(QBoxLayout::LeftToRight, tools);
    _toolsRow = toolsColumn;
    toolsColumn->setContentsMargins(0, 0, 0, 0);
    _search->setPlaceholderText(kSearchHint);
    _search->setClearButtonEnabled(true);
    toolsColumn->addWidget(_search, 1);
    _tabs->addTab(QString());
    _tabs->addTab(QString());
    _tabs->setExpanding(false);
    _tabs->setUsesScrollButtons(true);
    _tabs->setDrawBase(false);
    auto* tabFrame = new SurfaceBox;
    auto* tabRow = new QHBoxLayout(tabFrame);
    tabRow->setContentsMargins(6, 0, 6, 0);
    tabRow->addWidget(_tabs);
    tabFrame->setFixedHeight(40);
    // The theme outlines no tab bar with the focus; keys reach this one, so it shows it.
    onThemeChange(_tabs, [tabs = _tabs] {
        tabs->setStyleSheet(QStringLiteral("QTabBar:focus { border: 1.35px solid %1; "
                                           "border-radius: 6px; }")
                                .arg(AppTheme::primary(tabs).name()));
    });
    toolsColumn->addWidget(tabFrame);
    return tools;
}

// The search and the tabs over the movements of the chosen tab, in one card
// (no gap of the page between them), the movements behind a busy page and an
// empty text.
void TreasuryPage::buildMovements(PyPageFrame* frame) {
    auto* tableCard = new WexaCard(nullptr, {8, 8, 8, 8});
    tableCard->body()->setSpacing(8);
    tableCard->body()->addWidget(buildTools());
    auto* busy = new QWidget;
    auto* busyRow = new QHBoxLayout(busy);
    busyRow->addStretch();
    busyRow->addWidget(new BusyIndicator(nullptr, 28));
    busyRow->addStretch();
    _content->addWidget(busy);
    _empty->setWordWrap(true);
    _content->addWidget(_empty);
    _table->setModel(_model);
    setUpRowTable(_table);
    markMainList(_table);
    // The reference, the dates and the figures keep their text whole; the
    // description gives way first.
    auto* tableScroll = new PyTableScroll(_table, kLeastTableWidth);
    fitTableInScroll(_table, tableScroll, kLeastTableWidth);
    _content->addWidget(tableScroll);
    tableCard->body()->addWidget(_content, 1);
    _bodyRow->setContentsMargins(0, 0, 0, 0);
    _bodyRow->setSpacing(12);
    _bodyRow->addWidget(tableCard, 1);
    frame->addSection(_body, true);
}

void TreasuryPage::connectActions() {
    connect(_copy, &QPushButton::clicked, &_logic, &TreasuryLogic::copyCurrentStatement);
    connect(_rebuild, &QPushButton::clicked, &_logic, &TreasuryLogic::rebuild);
    connect(_refresh, &QPushButton::clicked, &_logic, &TreasuryLogic::load);
    if (_addBank != nullptr) {
        connect(_addBank, &QPushButton::clicked, &_logic, &TreasuryLogic::addBankAccount);
    }
    connect(_search, &QLineEdit::textChanged, &_logic, &TreasuryLogic::setSearchText);
    // Queued: the tab is redrawn once its change has settled.
    connect(_tabs, &QTabBar::currentChanged, &_logic, &TreasuryLogic::setTab, Qt::QueuedConnection);
}

void TreasuryPage::restart() {
    _logic.setTab(TreasuryLogic::CashTab);
    _logic.load();
}

QPushButton* TreasuryPage::refreshButton() const {
    return _refresh;
}

void TreasuryPage::refresh() {
    _header->setSubtitle(_logic.subtitle());
    _copy->setEnabled(_logic.canCopy());
    _rebuild->setBusy(_logic.rebuilding());
    _refresh->setBusy(_logic.loading());

    const double values[] = {_logic.cashBalance(), _logic.bankTotal(), _logic.liquidity()};
    for (int i = 0; i < _amounts.size(); ++i) {
        setAmount(_amounts[i], _warnings[i], values[i]);
    }

    rebuildChips();
    _bankCard->setVisible(!_logic.bankAccounts().isEmpty());
    placeCards();

    _tabs->setTabText(TreasuryLogic::CashTab, _logic.cashTabTitle());
    _tabs->setTabText(TreasuryLogic::BankTab, _logic.bankTabTitle());
    if (_tabs->currentIndex() != _logic.tab()) {
        const QSignalBlocker blocker(_tabs);
        _tabs->setCurrentIndex(_logic.tab());
    }

    const QList<TreasuryMovement> shown = _logic.shownMovements();
    _model->setMovements(shown);
    if (_logic.loading() && !_logic.snapshot()) {
        _content->setCurrentIndex(0);
    } else if (shown.isEmpty()) {
        _empty->setText(_logic.tab() == TreasuryLogic::CashTab ? kNoCashMovements
                                                               : kNoBankMovements);
        _content->setCurrentIndex(1);
    } else {
        _content->setCurrentIndex(2);
    }
}

void TreasuryPage::rebuildChips() {
    const QList<PaymentAccountOption>& banks = _logic.bankAccounts();
    if (banks != _chipBanks) {
        // A chip that had the focus hands it to its successor in place.
        const int focused =
            static_cast<int>(_chips.indexOf(qobject_cast<QPushButton*>(focusWidget())));
        for (QPushButton* chip : std::as_const(_chips)) {
            chip->deleteLater();
        }
        _chips.clear();
        _chipBanks = banks;
        for (const PaymentAccountOption& bank : banks) {
            auto* chip = new QPushButton;
            chip->setCheckable(true);
            chip->setProperty("accountId", bank.accountId);
            const qint64 id = bank.accountId;
            connect(chip, &QPushButton::clicked, this, [this, id] { _logic.selectBank(id); });
            _chipWrap->addWidget(chip);
            _chips.append(chip);
        }
        orderTabs();
        if (focused >= 0 && !_chips.isEmpty()) {
            _chips[std::min(focused, static_cast<int>(_chips.size()) - 1)]->setFocus();
        }
    }
    for (int i = 0; i < _chips.size(); ++i) {
        _chips[i]->setText(_logic.chipLabel(_chipBanks[i]));
        const bool selected = _logic.selectedBank() == _chipBanks[i].accountId;
        _chips[i]->setChecked(selected);
        // The chosen chip is filled, the others outlined.
        setButtonVariant(_chips[i], selected ? QString() : QStringLiteral("outlined"));
    }
}

// A page wide enough puts the balances and the bank accounts in a column
// beside the movements (read first, on the reading side), leaving the
// movements the height below the header; a narrower one stacks them over the
// movements, three cards in a row above 920, two above 560, else one.
void TreasuryPage::placeCards() {
    const bool side = _body->width() >= kSideBySideWidth;
    const int width = side ? kSideWidth : _cardsArea->width();
    const int columns = side ? 1 : width > 920 ? 3 : width > 560 ? 2 : 1;
    // On a narrow page the search stands over the tabs again.
    _toolsRow->setDirection(!side && columns < 3 ? QBoxLayout::TopToBottom
                                                 : QBoxLayout::LeftToRight);
    if (columns == _cardColumns && side == _side) {
        return;
    }
    _cardColumns = columns;
    const bool moves = side != _side;
    _side = side;
    if (moves && side) {
        _cardsArea->setFixedWidth(kSideWidth);
        _bodyRow->insertWidget(0, _cardsArea, 0);
        _bodyRow->setDirection(QBoxLayout::LeftToRight);
    } else if (moves) {
        _cardsArea->setMinimumWidth(0);
        _cardsArea->setMaximumWidth(QWIDGETSIZE_MAX);
        _cardsHolder->layout()->addWidget(_cardsArea);
        _bodyRow->setDirection(QBoxLayout::TopToBottom);
    }
    _cardsHolder->setVisible(!side);
    // In the column the chips go under their title, each on its own line.
    _bankRow->setDirection(side ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    for (WexaCard* card : std::as_const(_cards)) {
        _cardsGrid->removeWidget(card);
    }
    _cardsGrid->removeWidget(_bankCard);
    for (int i = 0; i < _cards.size(); ++i) {
        _cardsGrid->addWidget(_cards[i], i / columns, i % columns);
    }
    const int bankAt = (static_cast<int>(_cards.size()) + columns - 1) / columns;
    _cardsGrid->addWidget(_bankCard, bankAt, 0, 1, columns);
    for (int c = 0; c < 3; ++c) {
        _cardsGrid->setColumnStretch(c, c < columns ? 1 : 0);
    }
    for (int r = 0; r < 5; ++r) {
        _cardsGrid->setRowStretch(r, side && r == bankAt + 1 ? 1 : 0);
    }
    orderTabs();
}

// Tab goes through the chips where they are read: after the header's
// actions, before the search (moving the balances to the column or back, or
// making new chips, puts them last in the window's chain).
void TreasuryPage::orderTabs() {
    QWidget* previous = _refresh;
    for (QPushButton* chip : std::as_const(_chips)) {
        setTabOrder(previous, chip);
        previous = chip;
    }
    setTabOrder(previous, _search);
}

bool TreasuryPage::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == _cardsArea || watched == _body) && event->type() == QEvent::Resize) {
        placeCards();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace wexa
