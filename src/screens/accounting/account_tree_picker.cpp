#include "screens/accounting/account_tree_picker.h"

#include "screens/accounting/accounting_texts.h"
#include "screens/accounting/ledger_widgets.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "ui/app_theme.h"
#include "ui/icons.h"
#include "ui/page_header.h"
#include "ui/py_muted.h"
#include "ui/py_table_scroll.h"
#include "ui/responsive.h"
#include "ui/table_rows.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"
#include "ui/wexa_responsive_grid.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace wexa {

namespace {

using namespace ledger_widgets;

using namespace accounting_text;

}  // namespace

AccountTreePicker::AccountTreePicker(AccountBalanceRows rows,
                                     std::optional<qint64> selectedAccountId, QWidget* parent)
    : QDialog(parent),
      _filter(std::move(rows)),
      _selectedAccountId(selectedAccountId),
      _model(new AccountTreeModel(this)),
      _search(new QLineEdit),
      _type(new QComboBox),
      _count(new QLabel),
      _listOrEmpty(new QStackedWidget),
      _tableOrCards(new QStackedWidget),
      _cardsModel(new AccountCardsModel(this)),
      _cards(cardList(_cardsModel)),
      _filters(new QBoxLayout(QBoxLayout::LeftToRight)),
      _hint(new PyMuted(kTapHint)) {
    setObjectName(QStringLiteral("AccountTreePicker"));
    setWindowTitle(kTreeTitle);
    setLayoutDirection(Qt::RightToLeft);
    // Full window: it follows its window's size.
    if (parent) {
        parent->window()->installEventFilter(this);
        resize(parent->window()->size());
    }
    auto* column = new QVBoxLayout(this);
    buildHeader(column);
    buildFigures(column);
    buildFilters(column);
    buildList(column);
    connectList();
    refilter();
    relayout();
    _search->setFocus();
}

// The title with its close button.
void AccountTreePicker::buildHeader(QVBoxLayout* column) {
    auto* close = new QToolButton;
    close->setToolTip(kClose);
    close->setAutoRaise(true);
    onThemeChange(close, [close] {
        close->setIcon(MaterialIcon::icon(QStringLiteral("close"), AppTheme::muted(close)));
    });
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    column->addWidget(new PageHeader(kTreeTitle, {}, {close}, QStringLiteral("account_tree")));
}

// The count, the debit and credit totals and their difference.
void AccountTreePicker::buildFigures(QVBoxLayout* column) {
    _difference = figureLabel(moneyText(_filter.difference()));
    auto* total = figureLabel(QString::number(_filter.rows().size()));
    auto* debit = figureLabel(moneyText(_filter.totalDebit()));
    auto* credit = figureLabel(moneyText(_filter.totalCredit()));
    column->addWidget(new WexaResponsiveGrid(
        {figureCard(QStringLiteral("account_tree"), kFigureCount, total),
         figureCard(QStringLiteral("trending_up"), shared_text::kTotalDebit, debit),
         figureCard(QStringLiteral("trending_down"), shared_text::kTotalCredit, credit),
         figureCard(
             _filter.differenceWarns() ? QStringLiteral("warning") : QStringLiteral("verified"),
             shared_text::kTrialBalanceDifference, _difference)}));
}

// The search, the type drop-down and the count of results, then the hint.
void AccountTreePicker::buildFilters(QVBoxLayout* column) {
    auto* filters = _filters;
    _search->setPlaceholderText(kSearchLabel);
    _search->setClearButtonEnabled(true);
    // The toolkit's clear button carries no text of ours until it is named.
    if (auto* clear = _search->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"))) {
        clear->setToolTip(kClearSearch);
    }
    _search->installEventFilter(this);
    filters->addWidget(_search, 1);
    for (const QString& choice : AccountTreeLogic::typeChoices()) {
        _type->addItem(AccountTreeLogic::choiceLabel(choice), choice);
    }
    _type->setToolTip(kTypeFilterLabel);
    // The drop-down is named on screen, not only in its tooltip.
    auto* typeBox = new QWidget;
    auto* typeRow = new QHBoxLayout(typeBox);
    typeRow->setContentsMargins(0, 0, 0, 0);
    auto* typeLabel = new QLabel(kTypeFilterLabel);
    typeLabel->setBuddy(_type);
    typeRow->addWidget(typeLabel);
    typeRow->addWidget(_type, 1);
    filters->addWidget(typeBox);
    filters->addWidget(_count);
    column->addLayout(filters);
    column->addWidget(_hint);
}

// The accounts as a table or as cards, or the text that none matches.
void AccountTreePicker::buildList(QVBoxLayout* column) {
    _table = plainTable(_model);
    _table->installEventFilter(this);
    _table->horizontalHeader()->setStretchLastSection(false);
    const int widths[] = {85, 290, 100, 105, 105, 180, 130, 70};
    for (int i = 0; i < 8; ++i) {
        _table->setColumnWidth(i, widths[i]);
    }
    // The room beyond the columns' widths goes to the account's name.
    _table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto* empty = new QLabel(kNoMatchingAccounts);
    empty->setAlignment(Qt::AlignCenter);
    _tableOrCards->addWidget(new PyTableScroll(_table, 1220));
    _tableOrCards->addWidget(_cards);
    _cards->installEventFilter(this);
    _listOrEmpty->addWidget(_tableOrCards);
    _listOrEmpty->addWidget(empty);
    auto* card = new WexaCard;
    card->body()->addWidget(_listOrEmpty);
    column->addWidget(card, 1);
}

void AccountTreePicker::connectList() {
    connect(_search, &QLineEdit::textChanged, this, [this] { refilter(); });
    connect(_type, &QComboBox::currentIndexChanged, this, [this] { refilter(); });
    connect(_table, &QTableView::activated, this,
            [this](const QModelIndex& index) { pick(index.row()); });
    connect(_cards, &QListView::activated, this,
            [this](const QModelIndex& index) { pick(index.row()); });
    connect(_cards, &QListView::clicked, this,
            [this](const QModelIndex& index) { pick(index.row()); });
    connect(_table, &QTableView::clicked, this,
            [this](const QModelIndex& index) { pick(index.row()); });
}

void AccountTreePicker::refilter() {
    _filter.setSearch(_search->text());
    _filter.setType(_type->currentData().toString());
    _model->setRows(_filter.filtered());
    _cardsModel->setRows(_model->rows(), _selectedAccountId);
    _count->setText(kResultsCount.arg(QString::number(_model->rowCount())));
    _listOrEmpty->setCurrentIndex(_model->rowCount() == 0 ? 1 : 0);
    for (int i = 0; i < _model->rowCount(); ++i) {
        if (_selectedAccountId && _model->rows()[i].id == *_selectedAccountId) {
            selectTableRow(_table, i);
        }
    }
    _table->resizeRowsToContents();
}

void AccountTreePicker::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    relayout();
}

// Below 680 the search and the type stand one above the other, the accounts
// are cards and a hint says a tap opens the statement.
void AccountTreePicker::relayout() {
    _phone = WexaResponsive::isPhoneWidth(width());
    _filters->setDirection(_phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    _count->setVisible(!_phone);
    _hint->setVisible(_phone);
    _tableOrCards->setCurrentIndex(_phone ? 1 : 0);
}

void AccountTreePicker::pick(int row) {
    if (row < 0 || row >= _model->rowCount()) {
        return;
    }
    _picked = _model->rows()[row].id;
    accept();
}

bool AccountTreePicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && parentWidget() && watched == parentWidget()->window()) {
        resize(parentWidget()->window()->size());
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QAbstractItemView* list = _phone ? static_cast<QAbstractItemView*>(_cards) : _table;
        if (watched == _search && key->key() == Qt::Key_Down && _model->rowCount() > 0) {
            list->setFocus();
            if (!list->currentIndex().isValid()) {
                list->setCurrentIndex(list->model()->index(0, 0));
            }
            return true;
        }
        if (watched == list && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            pick(list->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace wexa
