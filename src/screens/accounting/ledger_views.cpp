/*
 * Builds the ledger page, whose first tab shows summary figures and one account's statement, with
 * a full-window picker to choose that account. AccountsBalancesLogic holds the state: buttons call
 * it, its changed signal runs refresh, and refresh copies the whole state into labels and models.
 * The picker gets its own copy of the balance rows, filters them locally and hands back an account
 * id, which the view passes to loadMovements. Both the statement and the account list exist as a
 * table and as cards fed from the same rows, and the width decides which one is on top. Stacked
 * widgets are switched by page number, so the order in which their pages are added matters.
 */
#include "screens/accounting/ledger_views.h"

#include "screens/accounting/accounting_texts.h"
#include "support/money.h"
#include "support/time_text.h"
#include "ui/app_theme.h"
#include "ui/busy_button.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/py_page_frame.h"
#include "ui/py_table_scroll.h"
#include "ui/responsive.h"
#include "ui/shared_views.h"
#include "ui/table_rows.h"
#include "ui/transient_notice.h"
#include "ui/wexa_responsive_grid.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace wexa {

namespace {

using namespace accounting_text;

// Cuts a stored time at its first T: "2024-03-05T14:20:00" gives "2024-03-05". Text without a T
// comes back whole, and empty text stays empty.
QString dayOf(const QString& stored) {
    return stored.section(QLatin1Char('T'), 0, 0);
}

// A figure card: icon, label and value.
QWidget* figureCard(const QString& icon, const QString& label, QLabel* value) {
    auto* card = new WexaCard(nullptr, {10, 8, 10, 8}, 10);
    auto* row = new QHBoxLayout;
    auto* picture = new QLabel;
    // A pixmap has its colour drawn in, so it is made again from the muted colour of the theme
    // instead of being set once.
    onThemeChange(picture, [picture, icon] {
        picture->setPixmap(MaterialIcon::pixmap(icon, AppTheme::muted(picture), 22));
    });
    row->addWidget(picture);
    auto* text = new QVBoxLayout;
    text->addWidget(new PyMuted(label));
    text->addWidget(value);
    row->addLayout(text, 1);
    card->body()->addLayout(row);
    return card;
}

QTableView* plainTable(QAbstractItemModel* model) {
    auto* table = new QTableView;
    table->setModel(model);
    setUpRowTable(table);
    // Long descriptions and account names may take several lines; the picker measures its row
    // heights again after each filtering for this reason.
    table->setWordWrap(true);
    return table;
}

// Small labelled values of a card: label, colon, blank, value.
QString labelled(const QString& label, const QString& value) {
    return label + QStringLiteral(": ") + value;
}

// A list of multi-line cards with a small gap between them.
QListView* cardList(QAbstractItemModel* model) {
    auto* list = new QListView;
    list->setModel(model);
    list->setWordWrap(true);
    list->setSpacing(3);
    // Cards differ in height with the number of wrapped lines, so the view must measure each one
    // instead of reusing the first one's size.
    list->setUniformItemSizes(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

// Types a day as YYYY-MM-DD between 2000-01-01 and 2100-01-01.
class DayDialog : public QDialog {
public:
    DayDialog(const QDate& initial, QWidget* parent)
        : QDialog(parent), _edit(new QLineEdit(ledger::dateText(initial))) {
        setLayoutDirection(Qt::RightToLeft);
        // The dialog runs right to left, but a typed day such as 2024-03-05 must keep its year,
        // month, day order while it is edited.
        _edit->setLayoutDirection(Qt::LeftToRight);
        _edit->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
        auto* column = new QVBoxLayout(this);
        column->addWidget(_edit);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        column->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            // An unreadable or out-of-range day leaves the dialog open, so a caller that sees
            // Accepted can rely on day() being valid.
            if (day().isValid()) {
                accept();
            }
        });
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        fitDialogToWindow(this, 280);
        // The first key typed replaces the initial day.
        _edit->selectAll();
    }
    // Reads the field afresh at each call and returns an invalid date for everything it refuses.
    QDate day() const {
        const std::optional<QString> typed = parseTypedDate(_edit->text());
        const QDate date = typed ? QDate::fromString(*typed, Qt::ISODate) : QDate();
        // Both ends are included: 2100-01-01 is taken and 2100-01-02 is refused. An invalid QDate
        // compares below the lower end, so unreadable text falls into the same refusal.
        return date >= QDate(2000, 1, 1) && date <= QDate(2100, 1, 1) ? date : QDate();
    }

private:
    QLineEdit* _edit;
};

}  // namespace

// ---- statement model ----

void StatementModel::setStatement(const Statement& statement) {
    // The reset makes attached views drop their selection and read all rows again, so the lines
    // may only change between these two calls.
    beginResetModel();
    _lines = statement.lines;
    endResetModel();
}

int StatementModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(_lines.size());
}

int StatementModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 7;
}

// The index must point at an existing row, since the line is fetched before the role or column is
// looked at.
QVariant StatementModel::data(const QModelIndex& index, int role) const {
    const StatementLine& line = _lines.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            case 0:
                return dayOf(line.date);
            case 1:
                return line.description;
            case 2:
                // Joins type and id into one cell, so type "X" with id 12 reads "X #12".
                return line.referenceType + QStringLiteral(" #") +
                       QString::number(line.referenceId);
            case 3:
                return line.posted ? kStatusPosted : kStatusPending;
            case 4:
                return moneyText(line.debit);
            case 5:
                return moneyText(line.credit);
            case 6:
                return moneyText(line.runningBalance);
            default:
                return {};
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() >= 4) {
        // AlignAbsolute keeps the money columns on the left; without it Qt would mirror AlignLeft
        // to the right in a right-to-left layout.
        return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignAbsolute | Qt::AlignLeft);
    }
    // Column 6 is the running balance, set apart from the debit and credit beside it.
    if (role == Qt::FontRole && index.column() == 6) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

QVariant StatementModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // The order must match the column numbers in data(), and the count must match columnCount. A
    // section outside the list gives an empty text.
    static const QStringList headers{kColDate,  kColDescription, kColReference, kColStatus,
                                     kColDebit, kColCredit,      kColBalance};
    return headers.value(section);
}

// ---- cards ----

void StatementCardsModel::setStatement(const Statement& statement) {
    beginResetModel();
    _lines = statement.lines;
    endResetModel();
}

int StatementCardsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_lines.size());
}

// Packs a whole statement line into one two-line text, since a list view has a single column:
// description and day above, labelled values below.
QVariant StatementCardsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    const StatementLine& line = _lines.at(index.row());
    // Trimmed first, so that a description of blanks counts as empty and gets the fallback text.
    const QString description = line.description.trimmed();
    QStringList values{labelled(kColReference, line.referenceType + QStringLiteral(" #") +
                                                   QString::number(line.referenceId)),
                       labelled(kColStatus, line.posted ? kStatusPosted : kStatusPending)};
    // A zero side is left out to keep the card short. A line with debit 150 and credit 0 shows
    // reference, status, debit and balance, and no credit.
    if (line.debit != 0) {
        values.append(labelled(kColDebit, latinIsland(moneyText(line.debit))));
    }
    if (line.credit != 0) {
        values.append(labelled(kColCredit, latinIsland(moneyText(line.credit))));
    }
    // Added without a test for zero, because a balance of zero is still information.
    values.append(labelled(kColBalance, latinIsland(moneyText(line.runningBalance))));
    return (description.isEmpty() ? kMovementFallback : description) + QStringLiteral("   ") +
           latinIsland(dayOf(line.date)) + u'\n' + values.join(QStringLiteral("   "));
}

void AccountCardsModel::setRows(const AccountBalanceRows& rows,
                                std::optional<qint64> selectedAccountId) {
    beginResetModel();
    _rows = rows;
    // Kept as an id and not as a row number, so the mark stays on the right account when filtering
    // moves its row.
    _selected = selectedAccountId;
    endResetModel();
}

int AccountCardsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant AccountCardsModel::data(const QModelIndex& index, int role) const {
    const AccountBalanceRow& row = _rows.at(index.row());
    if (role == Qt::DisplayRole) {
        // Accounts without a code show a dash inside the brackets.
        const QString code = row.code.isEmpty() ? QStringLiteral("—") : row.code;
        const QStringList values{
            labelled(kColType, AccountTreeLogic::typeLabel(row.type)),
            labelled(kColDebit, latinIsland(moneyText(row.debit))),
            labelled(kColCredit, latinIsland(moneyText(row.credit))),
            labelled(kCardRolledDebit, latinIsland(moneyText(row.rolledDebit))),
            labelled(kCardRolledCredit, latinIsland(moneyText(row.rolledCredit))),
            labelled(kColBalance, latinIsland(moneyText(row.balance)))};
        // Two blanks per level stand between code and name, so depth 3 indents by six. The name is
        // joined on after arg(), so a percent sign in it is never taken for a placeholder.
        return QStringLiteral("[%1]  ").arg(code) + QString(row.depth * 2, QLatin1Char(' ')) +
               row.name + QStringLiteral("  ›\n") + values.join(QStringLiteral("   "));
    }
    // Compared in upper case, so "header" and "HEADER" are both drawn bold.
    if (role == Qt::FontRole && row.type.toUpper() == QLatin1String("HEADER")) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::BackgroundRole && _selected && *_selected == row.id) {
        // The last number is the opacity, 40 of 255: a light tint that lets the text show through.
        // With no selected account no card is tinted.
        return QColor(0x1e, 0x88, 0xe5, 40);
    }
    return {};
}

// ---- account tree model ----

void AccountTreeModel::setRows(const AccountBalanceRows& rows) {
    beginResetModel();
    _rows = rows;
    endResetModel();
}

int AccountTreeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

int AccountTreeModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 8;
}

QVariant AccountTreeModel::data(const QModelIndex& index, int role) const {
    // As in the other models here, the row must exist, because it is fetched before the role is
    // checked.
    const AccountBalanceRow& row = _rows.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            case 0:
                return row.code.isEmpty() ? QStringLiteral("—") : row.code;
            case 1:
                // Three blanks per level, then an arrow for everything below the top: depth 2
                // gives six blanks, the arrow and the name, while depth 0 gives the bare name.
                return QString(row.depth * 3, QLatin1Char(' ')) +
                       (row.depth > 0 ? QStringLiteral("↳ ") : QString()) + row.name;
            case 2:
                return AccountTreeLogic::typeLabel(row.type);
            case 3:
                return moneyText(row.debit);
            case 4:
                return moneyText(row.credit);
            case 5:
                // Two amounts share this column, each with its own wording, which is why it is
                // among the wider ones in the picker.
                return kRolledDebitPrefix + moneyText(row.rolledDebit) + kRolledCreditInfix +
                       moneyText(row.rolledCredit);
            case 6:
                return moneyText(row.balance);
            // Column 7 ends here with no text; its content is the icon returned for the decoration
            // role.
            default:
                return {};
        }
    }
    // The balance is bold in every row, the name only in header accounts.
    if (role == Qt::FontRole &&
        (index.column() == 6 ||
         (index.column() == 1 && row.type.toUpper() == QLatin1String("HEADER")))) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::ToolTipRole && (index.column() == 1 || index.column() == 7)) {
        return kOpenStatementTip;
    }
    // The statement button of the row; a click on it picks the row like any cell.
    if (role == Qt::DecorationRole && index.column() == 7) {
        return MaterialIcon::icon(QStringLiteral("receipt_long"), AppTheme::light().primary, 20);
    }
    if (role == Qt::TextAlignmentRole && index.column() == 7) {
        return int(Qt::AlignCenter);
    }
    return {};
}

QVariant AccountTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // Eight texts in the column order of data(); the picker's width list follows the same order.
    static const QStringList headers{kColCode,      kColAccount, kColType,    kColOwnDebit,
                                     kColOwnCredit, kColRolled,  kColBalance, kColStatement};
    return headers.value(section);
}

// ---- account tree picker ----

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
    // Members are initialised in the order the class declares them, so _cardsModel has to be
    // declared before _cards, which is built from it.
    setObjectName(QStringLiteral("AccountTreePicker"));
    setWindowTitle(kTreeTitle);
    setLayoutDirection(Qt::RightToLeft);
    // Full window: it follows its window's size.
    if (parent) {
        parent->window()->installEventFilter(this);
        // The event filter reports only later size changes, so the present size has to be taken
        // here.
        resize(parent->window()->size());
    }
    auto* column = new QVBoxLayout(this);
    auto* close = new QToolButton;
    close->setToolTip(kClose);
    close->setAutoRaise(true);
    onThemeChange(close, [close] {
        close->setIcon(MaterialIcon::icon(QStringLiteral("close"), AppTheme::muted(close)));
    });
    // Rejecting leaves no picked account, and the opener then keeps the statement it was showing.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    column->addWidget(new PageHeader(kTreeTitle, {}, {close}, QStringLiteral("account_tree")));

    // The figures are filled once from the rows handed in. refilter() does not touch them, so they
    // stay put while the user searches.
    _difference = figureLabel(moneyText(_filter.difference()));
    auto* total = figureLabel(QString::number(_filter.rows().size()));
    auto* debit = figureLabel(moneyText(_filter.totalDebit()));
    auto* credit = figureLabel(moneyText(_filter.totalCredit()));
    column->addWidget(new WexaResponsiveGrid(
        {figureCard(QStringLiteral("account_tree"), kFigureCount, total),
         figureCard(QStringLiteral("trending_up"), kFigureTotalDebit, debit),
         figureCard(QStringLiteral("trending_down"), kFigureTotalCredit, credit),
         figureCard(
             _filter.differenceWarns() ? QStringLiteral("warning") : QStringLiteral("verified"),
             kFigureDifference, _difference)}));

    auto* filters = _filters;
    _search->setPlaceholderText(kSearchLabel);
    // This call creates the clear action that is looked up next, so it has to come first. If the
    // toolkit has no action of that name, the tooltip is simply left out.
    _search->setClearButtonEnabled(true);
    // The toolkit's clear button carries no text of ours until it is named.
    if (auto* clear = _search->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"))) {
        clear->setToolTip(kClearSearch);
    }
    // Lets eventFilter() see the Down key, which moves from the search into the list.
    _search->installEventFilter(this);
    filters->addWidget(_search, 1);
    for (const QString& choice : AccountTreeLogic::typeChoices()) {
        // The label is what the user reads; the raw choice travels as item data, and that is what
        // refilter() hands to the filter.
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

    _table = plainTable(_model);
    _table->installEventFilter(this);
    // The last column holds just an icon and should keep its width instead of taking the spare
    // room.
    _table->horizontalHeader()->setStretchLastSection(false);
    // One width for each of the model's eight columns. The 290 of the name column is overruled by
    // the stretch mode set below.
    const int widths[] = {85, 290, 100, 105, 105, 180, 130, 70};
    for (int i = 0; i < 8; ++i) {
        _table->setColumnWidth(i, widths[i]);
    }
    // The room beyond the columns' widths goes to the account's name.
    _table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto* empty = new QLabel(kNoMatchingAccounts);
    empty->setAlignment(Qt::AlignCenter);
    // The table must be page 0 and the cards page 1, as relayout() switches by these numbers.
    _tableOrCards->addWidget(new PyTableScroll(_table, 1220));
    _tableOrCards->addWidget(_cards);
    _cards->installEventFilter(this);
    // Page 0 is the list and page 1 the message for no match, the numbers used by refilter().
    _listOrEmpty->addWidget(_tableOrCards);
    _listOrEmpty->addWidget(empty);
    auto* card = new WexaCard;
    card->body()->addWidget(_listOrEmpty);
    column->addWidget(card, 1);

    // Connected only after the type box is filled: adding its first item changes the current
    // index, which would run refilter() before the table exists.
    connect(_search, &QLineEdit::textChanged, this, [this] { refilter(); });
    connect(_type, &QComboBox::currentIndexChanged, this, [this] { refilter(); });
    connect(_table, &QTableView::activated, this,
            [this](const QModelIndex& index) { pick(index.row()); });
    // Activation covers the keyboard and clicked covers a plain click or tap. Table and cards hold
    // the same rows in the same order, so a row number from either fits pick().
    connect(_cards, &QListView::activated, this,
            [this](const QModelIndex& index) { pick(index.row()); });
    connect(_cards, &QListView::clicked, this,
            [this](const QModelIndex& index) { pick(index.row()); });
    connect(_table, &QTableView::clicked, this,
            [this](const QModelIndex& index) { pick(index.row()); });
    // Needs all widgets and both models in place; it gives the lists their first content and the
    // count its first text.
    refilter();
    relayout();
    _search->setFocus();
}

// Hands search and type to the filter before asking for its rows, then updates everything that
// depends on them: both models, the count, the empty message and the selection.
void AccountTreePicker::refilter() {
    _filter.setSearch(_search->text());
    _filter.setType(_type->currentData().toString());
    _model->setRows(_filter.filtered());
    // Taken from the table's model and not filtered again, so that row n is the same account in
    // both.
    _cardsModel->setRows(_model->rows(), _selectedAccountId);
    _count->setText(QString::number(_model->rowCount()) + kResultsSuffix);
    _listOrEmpty->setCurrentIndex(_model->rowCount() == 0 ? 1 : 0);
    // The reset has dropped the selection, so the chosen account is looked up by id in the new
    // rows. If the filter hides it, nothing is selected.
    for (int i = 0; i < _model->rowCount(); ++i) {
        if (_selectedAccountId && _model->rows()[i].id == *_selectedAccountId) {
            selectTableRow(_table, i);
        }
    }
    // Runs last because the heights depend on the rows just set and on how their text wraps.
    _table->resizeRowsToContents();
}

void AccountTreePicker::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    relayout();
}

// Below 680 the search and the type stand one above the other, the accounts
// are cards and a hint says a tap opens the statement.
void AccountTreePicker::relayout() {
    // Also read by eventFilter(), which must send keys to whichever of the two lists is on screen.
    _phone = WexaResponsive::isPhoneWidth(width());
    _filters->setDirection(_phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    _count->setVisible(!_phone);
    _hint->setVisible(_phone);
    _tableOrCards->setCurrentIndex(_phone ? 1 : 0);
}

void AccountTreePicker::pick(int row) {
    // A missing current row arrives as -1, for example when Enter is pressed with nothing current,
    // and is ignored.
    if (row < 0 || row >= _model->rowCount()) {
        return;
    }
    // Stored before accept(), because the opener reads it in the finished signal that accept()
    // raises.
    _picked = _model->rows()[row].id;
    accept();
}

// Serves three watched kinds of object: the parent's window for its size, the search field for
// Down, and the visible list for Enter.
bool AccountTreePicker::eventFilter(QObject* watched, QEvent* event) {
    // Only the parent's window counts here; a resize of the search field or a list must not resize
    // the dialog.
    if (event->type() == QEvent::Resize && parentWidget() && watched == parentWidget()->window()) {
        resize(parentWidget()->window()->size());
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QAbstractItemView* list = _phone ? static_cast<QAbstractItemView*>(_cards) : _table;
        // With no rows the key is left to the field. Otherwise the focus moves to the visible list
        // and the first row becomes current if none was.
        if (watched == _search && key->key() == Qt::Key_Down && _model->rowCount() > 0) {
            list->setFocus();
            if (!list->currentIndex().isValid()) {
                list->setCurrentIndex(list->model()->index(0, 0));
            }
            return true;
        }
        // Consuming the key keeps the view from handling it too, since its activated signal also
        // leads to pick().
        if (watched == list && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            pick(list->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- balances view ----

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
    // Clipboard and confirmation are handed to the logic as functions, and this happens before any
    // button is connected or data is loaded.
    _logic.setClipboard([](const QString& text) { QGuiApplication::clipboard()->setText(text); });
    _logic.setConfirmation([this] {
        return confirmDataMutation(this, kPostConfirmTitle, kPostConfirmMessage, kPostConfirmLabel);
    });
    // The path by which changes of the logic reach the screen: no button handler here updates
    // labels by itself.
    connect(&_logic, &AccountsBalancesLogic::changed, this, [this] { refresh(); });
    connect(&_logic, &AccountsBalancesLogic::notice, this,
            [this](const QString& text) { TransientNotice::show(this, text); });

    auto* frame = new PyPageFrame(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto* summary = new QWidget;
    auto* summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(0, 0, 0, 0);
    // The order must match the values array in refresh(), which pairs them by position: the third
    // card, revenue, receives values[2].
    const QList<std::pair<QString, QString>> figures{{"south_west", kFigureReceived},
                                                     {"north_east", kFigurePaid},
                                                     {"trending_up", kFigureRevenue},
                                                     {"trending_down", kFigureExpenses},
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
    // The cast gives both entries one pointer type; a braced list of BusyButton* and QPushButton*
    // would not compile.
    for (QPushButton* button : {static_cast<QPushButton*>(_postOld), _reload}) {
        clickOnEnter(button);
        actions->addWidget(button);
    }
    summaryColumn->addWidget(actions);
    frame->addSection(summary);

    auto* launcher = new WexaCard;
    auto* launcherRow = new QHBoxLayout;
    auto* treeIcon = new QLabel;
    onThemeChange(treeIcon, [treeIcon] {
        treeIcon->setPixmap(
            MaterialIcon::pixmap(QStringLiteral("account_tree"), AppTheme::muted(treeIcon), 26));
    });
    launcherRow->addWidget(treeIcon);
    auto* launcherText = new QVBoxLayout;
    launcherText->addWidget(boldLabel(kTreeTitle));
    _launcher->setWordWrap(true);
    // Room for two lines and four pixels more: a line spacing of 16 gives 36. This keeps a long
    // launcher text from pushing the statement down.
    _launcher->setMaximumHeight(_launcher->fontMetrics().lineSpacing() * 2 + 4);
    launcherText->addWidget(_launcher);
    launcherRow->addLayout(launcherText, 1);
    clickOnEnter(_openTree);
    launcherRow->addWidget(_openTree);
    launcher->body()->addLayout(launcherRow);
    frame->addSection(launcher);

    auto* statementCard = new WexaCard;
    _statementMessage->setAlignment(Qt::AlignCenter);
    _statementMessage->setWordWrap(true);
    // Added first to be page 0, the message shown while no account is picked; the statement itself
    // becomes page 1.
    _statementParts->addWidget(_statementMessage);
    auto* statementPage = new QWidget;
    auto* statementColumn = new QVBoxLayout(statementPage);
    statementColumn->setContentsMargins(0, 0, 0, 0);
    auto* tools = new PyActionWrap;
    tools->addWidget(_statementTitle);
    for (QPushButton* button : {_from, _to, _copy}) {
        clickOnEnter(button);
        tools->addWidget(button);
    }
    tools->addWidget(_opening);
    statementColumn->addWidget(tools);
    _table = plainTable(_model);
    // One width for each of the seven statement columns, with most of the room for the
    // description.
    const int widths[] = {100, 360, 150, 90, 90, 90, 110};
    for (int i = 0; i < 7; ++i) {
        _table->setColumnWidth(i, widths[i]);
    }
    // Page 0 is the table and page 1 the cards; refresh() picks by these numbers.
    _tableOrCards->addWidget(new PyTableScroll(_table, 1040));
    _tableOrCards->addWidget(_cards);
    // Page 0 holds the lines and page 1 the message for a statement without any, so the tools
    // above stay in view in both cases.
    _linesOrEmpty->addWidget(_tableOrCards);
    _noLines->setAlignment(Qt::AlignCenter);
    _noLines->setWordWrap(true);
    _linesOrEmpty->addWidget(_noLines);
    statementColumn->addWidget(_linesOrEmpty, 1);
    _statementParts->addWidget(statementPage);
    statementCard->body()->addWidget(_statementParts);
    frame->addSection(statementCard, true);

    connect(_postOld, &QPushButton::clicked, &_logic, &AccountsBalancesLogic::postMissingDocuments);
    connect(_reload, &QPushButton::clicked, &_logic, &AccountsBalancesLogic::load);
    connect(_openTree, &QPushButton::clicked, this, &AccountsLedgerBalancesView::openAccountsTree);
    connect(_from, &QPushButton::clicked, this, [this] { pickDay(true); });
    connect(_to, &QPushButton::clicked, this, [this] { pickDay(false); });
    connect(_copy, &QPushButton::clicked, &_logic, &AccountsBalancesLogic::copyStatement);
    // Puts the starting state on screen first. The load comes last, as signals it sends before the
    // connections are made would reach nobody.
    refresh();
    _logic.load();
}

// Redraws everything from the logic and keeps no state of its own, so it can be called at any time
// after construction. It runs on each change of the logic and when the view crosses the phone
// width.
void AccountsLedgerBalancesView::refresh() {
    const LedgerSummary& summary = _logic.summary();
    const double values[] = {summary.received, summary.paid, summary.revenue, summary.expenses,
                             summary.profit};
    for (int i = 0; i < _figures.size(); ++i) {
        _figures[i]->setText(moneyText(values[i]));
    }
    const bool loading = _logic.loading();
    // The three actions are blocked during a load and come back with the refresh that finds
    // loading ended.
    _postOld->setEnabled(!loading);
    _reload->setEnabled(!loading);
    _openTree->setEnabled(!loading);
    _launcher->setText(_logic.launcherLine());

    const Statement& statement = _logic.statement();
    using Shown = AccountsBalancesLogic::StatementShown;
    const Shown shown = _logic.statementShown();
    // Both labels get the same text, as the two page numbers below decide which of them can be
    // seen.
    _statementMessage->setText(_logic.statementMessage());
    _noLines->setText(_logic.statementMessage());
    // PickHint shows the message alone. NoLines shows the statement page with its title and day
    // buttons but the message in place of the lines. Every other state shows the lines.
    _statementParts->setCurrentIndex(shown == Shown::PickHint ? 0 : 1);
    _linesOrEmpty->setCurrentIndex(shown == Shown::NoLines ? 1 : 0);
    _statementTitle->setText(kMovementsOfPrefix + statement.accountName);
    _from->setText(kFromPrefix + latinIsland(_logic.fromDay()));
    _to->setText(kToPrefix + latinIsland(_logic.toDay()));
    _opening->setText((_phone ? kOpeningBalancePrefix : kOpeningPrefix) +
                      latinIsland(moneyText(statement.openingBalance)));
    _copy->setText(_phone ? kCopyShort : kCopyStatement);
    _tableOrCards->setCurrentIndex(_phone ? 1 : 0);
    // Both models are filled, whichever is on screen, so table and cards cannot differ.
    _model->setStatement(statement);
    _cardsModel->setStatement(statement);
}

void AccountsLedgerBalancesView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    WexaResponsive::GridColumns columns;
    // Worked out at every resize, since the summary's column count may change at widths other than
    // the phone limit.
    columns.phone = AccountsBalancesLogic::summaryPhoneColumns(width());
    _summaryGrid->setColumns(columns);
    const bool phone = WexaResponsive::isPhoneWidth(width());
    // A refresh resets both models and so loses selection; it is run only when the phone limit is
    // crossed, not for each pixel of a drag.
    if (phone != _phone) {
        _phone = phone;
        refresh();
    }
}

void AccountsLedgerBalancesView::openAccountsTree() {
    // A non-null _picker means that the tree is already open, so a second request does nothing.
    if (_logic.loading() || _picker) {
        return;
    }
    // The rows are passed by value, so a later load does not change the list under an open picker.
    _picker = new AccountTreePicker(_logic.rows(), _logic.selectedAccountId(), this);
    _picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(_picker, &QDialog::finished, this, [this] {
        // Read before the pointer is cleared. It is empty when the picker was closed without a
        // choice, and then no movements are loaded.
        const std::optional<qint64> picked = _picker->pickedAccountId();
        // Clearing it allows the tree to be opened again; otherwise the test at the top would
        // refuse every later request.
        _picker = nullptr;
        if (picked) {
            _logic.loadMovements(*picked);
        }
        // Keys go on from where the tree was opened.
        window()->activateWindow();
        _openTree->setFocus();
    });
    // Returns at once, unlike exec(); the choice arrives later through the finished handler above.
    _picker->open();
}

// One dialog serves both ends of the period: true edits the first day, false the last.
void AccountsLedgerBalancesView::pickDay(bool start) {
    DayDialog dialog(start ? _logic.from() : _logic.to(), this);
    // Waits for the dialog to close. Cancelling leaves the period as it was, and acceptance
    // guarantees a valid day for the setters below.
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (start) {
        _logic.setFrom(dialog.day());
    } else {
        _logic.setTo(dialog.day());
    }
}

// ---- ledger page ----

AccountsLedgerPage::AccountsLedgerPage(const AppUser& user, const TablePageFactory& tables,
                                       QWidget* parent)
    : QWidget(parent), _tabs(new QTabWidget), _balances(new AccountsLedgerBalancesView) {
    setObjectName(QStringLiteral("AccountsLedgerPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new PageHeader(kLedgerTitle, kLedgerSubtitle));
    // Must stay the first tab, as restart() returns to index 0. The tab widget takes over
    // ownership of the view, which was created without a parent.
    _tabs->addTab(_balances, kTabBalances);
    // The factory must hold a function, since calling an empty std::function throws. This table
    // can be edited, so it gets the user and a permission prefix.
    _tabs->addTab(
        tables({kTabChart, {QStringLiteral("accounts")}, false, user, QStringLiteral("accounts")}),
        kTabChart);
    // One screen over two tables, entries and their lines. It is read-only and is given neither a
    // user nor a permission prefix.
    _tabs->addTab(tables({kPostedTableTitle,
                          {QStringLiteral("journal_entries"), QStringLiteral("journal_lines")},
                          true,
                          std::nullopt,
                          {}}),
                  kTabPosted);
    column->addWidget(_tabs, 1);
}

// Returns to the balances and loads them again; the two table tabs keep what they show.
void AccountsLedgerPage::restart() {
    _tabs->setCurrentIndex(0);
    _balances->logic().load();
}

void AccountsLedgerPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // From 680 wide the three tabs share the width; narrower, the bar scrolls.
    const bool phone = WexaResponsive::isPhoneWidth(width());
    _tabs->tabBar()->setExpanding(!phone);
    _tabs->tabBar()->setUsesScrollButtons(phone);
    // In document mode the bar spans the whole tab widget; otherwise it keeps its natural size,
    // and expanding tabs would have no extra width to share.
    _tabs->setDocumentMode(!phone);
}

}  // namespace wexa
