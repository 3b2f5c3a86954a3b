/*
 * Puts the rows of a chosen table on screen with a search and turns buttons and keys into
 * confirmed writes, each followed by a fresh load when it succeeds. The logic object holds the
 * current table, the permissions and the listed rows; the widgets are redrawn from it. Loading
 * runs showState twice, once to show that work has begun and once when the answer settles. The
 * header tools have to exist before rebuildHeader places them, and the stack needs its three parts
 * before showState picks one.
 */
#include "screens/shell/generic_table_page.h"

#include "screens/shell/record_actions_delegate.h"
#include "screens/shell/record_form_presenter.h"
#include "screens/shell/record_table_model.h"
#include "screens/shell/shell_texts.h"
#include "support/logging.h"
#include "ui/app_theme.h"
#include "ui/busy_indicator.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/keyboard_focus.h"
#include "ui/page_header.h"
#include "ui/py_muted.h"
#include "ui/py_page_frame.h"
#include "ui/table_rows.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"
#include "ui/wexa_card.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace wexa {

namespace {

constexpr int kCellWidth = 220;
// Used twice, and both uses have to agree: as the size of the actions column and as the width held
// back from the data columns.
constexpr int kActionsWidth = 96;
constexpr int kRowHeight = 48;

// Made without a parent; the stack it is added to takes ownership. The same holds for the empty
// panel.
QWidget* busyPanel() {
    auto* busy = new QWidget;
    auto* busyColumn = new QVBoxLayout(busy);
    busyColumn->addWidget(new BusyIndicator(busy, 28), 0, Qt::AlignCenter);
    return busy;
}

// The icon, title and hint shown when the table has no rows.
QWidget* emptyPanel() {
    auto* empty = new QWidget;
    auto* emptyColumn = new QVBoxLayout(empty);
    // This stretch and the one at the end share the spare height, which keeps the icon and texts
    // in the middle.
    emptyColumn->addStretch();
    auto* emptyIcon = new QLabel;
    emptyIcon->setAlignment(Qt::AlignCenter);
    // A pixmap has its colour drawn in, so a new theme needs it drawn again.
    onThemeChange(emptyIcon, [emptyIcon] {
        emptyIcon->setPixmap(MaterialIcon::pixmap("inbox", AppTheme::muted(emptyIcon), 40));
    });
    emptyColumn->addWidget(emptyIcon);
    auto* emptyTitle = new QLabel(ui_text::kNoData);
    emptyTitle->setAlignment(Qt::AlignCenter);
    QFont bold = emptyTitle->font();
    bold.setWeight(QFont::ExtraBold);
    emptyTitle->setFont(bold);
    emptyColumn->addWidget(emptyTitle);
    emptyColumn->addWidget(new PyMuted(shell_text::kEmptyHint, nullptr, Qt::AlignCenter));
    emptyColumn->addStretch();
    return empty;
}

}  // namespace

GenericTablePage::GenericTablePage(const QString& title, const QList<TableDefinition>& tables,
                                   bool readOnly, std::optional<AppUser> user,
                                   const QString& permissionPrefix, QWidget* parent)
    : QWidget(parent),
      _state(title, tables, readOnly, std::move(user), permissionPrefix),
      _headerHolder(new QWidget),
      _body(new QStackedWidget),
      _table(new QTableView),
      _model(new RecordTableModel(this)),
      _delegate(new RecordActionsDelegate(false, false, this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new PyPageFrame(this);
    outer->addWidget(frame);
    buildHeaderTools();
    frame->addSection(_headerHolder);

    auto* card = new WexaCard(nullptr, {0, 0, 0, 0}, 18);
    QWidget* busy = busyPanel();
    QWidget* empty = emptyPanel();
    setUpTable();
    // The order added here gives the indexes that showState sets and shownPart returns: 0 busy, 1
    // empty, 2 table.
    _body->addWidget(busy);
    _body->addWidget(empty);
    _body->addWidget(_table);
    card->body()->addWidget(_body);
    frame->addSection(card, true);
    // The logic already has its tables, so the header and an empty list can be drawn before the
    // first load starts.
    rebuildHeader();
    showState();
    load();
}

// The table chooser, the search, refresh and add; the header places them.
void GenericTablePage::buildHeaderTools() {
    auto* headerColumn = new QVBoxLayout(_headerHolder);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    // With a single table there is nothing to choose and _chooser stays null, which is why its
    // later uses test it first.
    if (_state.tables().size() > 1) {
        _chooser = new QComboBox;
        _chooser->setFixedWidth(230);
        for (const TableDefinition& definition : _state.tables())
            _chooser->addItem(definition.title());
        // The activated signal comes from the user's choice and not from setCurrentIndex, so
        // rebuildHeader can set the index without starting another load.
        connect(_chooser, &QComboBox::activated, this, [this](int index) {
            if (_state.selectTable(index)) {
                rebuildHeader();
                load();
            }
        });
    }
    _search = new QLineEdit;
    _search->setFixedWidth(260);
    _search->setPlaceholderText(shell_text::kSearchHint);
    markWorkingField(_search);
    _search->addAction(MaterialIcon::icon("search", AppTheme::muted(false), 18),
                       QLineEdit::LeadingPosition);
    // Typed text reaches the logic on Enter. Until then a refresh does not take it into account.
    connect(_search, &QLineEdit::returnPressed, this, [this] {
        _state.searchText = _search->text();
        load();
    });
    _refresh = new QToolButton;
    _refresh->setToolTip(shell_text::kRefresh);
    // The page's palette tells the theme: the button's own background is transparent.
    onThemeChange(
        this, [this] { _refresh->setIcon(MaterialIcon::icon("refresh", AppTheme::text(this))); });
    connect(_refresh, &QToolButton::clicked, this, &GenericTablePage::load);
    // Parented from the start: the header shows or hides it before placing it.
    _add = new QPushButton(MaterialIcon::icon("add", Qt::white, 18), ui_text::kAddTitle, this);
    connect(_add, &QPushButton::clicked, this, &GenericTablePage::add);
}

void GenericTablePage::setUpTable() {
    _table->setModel(_model);
    setUpRowTable(_table);
    _table->verticalHeader()->hide();
    _table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The vertical header is hidden but still decides the height of the rows.
    _table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    _table->horizontalHeader()->setFixedHeight(48);
    _table->horizontalHeader()->setDefaultSectionSize(kCellWidth);
    _table->horizontalHeader()->setMinimumSectionSize(80);
    _table->horizontalHeader()->setStretchLastSection(true);
    _table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    _table->setShowGrid(false);
    _table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    _table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _table->setFrameShape(QFrame::NoFrame);
    // Tab leaves the table; Enter edits the current row and Delete asks to
    // delete it, as the row's buttons do.
    _table->setTabKeyNavigation(false);
    // Two filters are needed: key presses arrive at the table itself, while the resize that
    // matters for the columns arrives at its viewport.
    _table->installEventFilter(this);
    _table->viewport()->installEventFilter(this);
    connect(_delegate, &RecordActionsDelegate::editRequested, this, &GenericTablePage::edit);
    connect(_delegate, &RecordActionsDelegate::deleteRequested, this, &GenericTablePage::remove);
}

bool GenericTablePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _table->viewport() && event->type() == QEvent::Resize) {
        fitTableColumns();
        // Returning false lets the viewport handle its own resize as well.
        return false;
    }
    if (watched != _table || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Without a current cell the row is -1, and the key goes on to the table.
    const int row = _table->currentIndex().isValid() ? _table->currentIndex().row() : -1;
    // Enter on the number pad carries the keypad modifier, so that one is masked out before the
    // test. Ctrl, Shift or Alt with a key leaves it to the table.
    if (row < 0 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // When the user may not edit, the key is not consumed and falls through to the table's own
    // handling.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        _state.can(TableAction::Edit)) {
        edit(row);
        return true;
    }
    if (key->key() == Qt::Key_Delete && _state.can(TableAction::Delete)) {
        remove(row);
        return true;
    }
    return false;
}

// Replaces the whole header, since its title and the add button depend on the current table. The
// tools are moved out of the old header first, because deleting a parent widget deletes its
// children too. On the first call the layout is empty and the loop does nothing.
void GenericTablePage::rebuildHeader() {
    QLayout* column = _headerHolder->layout();
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // The actions outlive the header they sat in.
            for (QWidget* action : QList<QWidget*>{_chooser, _search, _refresh, _add}) {
                if (action != nullptr)
                    action->setParent(this);
            }
            old->deleteLater();
        }
        // takeAt hands over the layout item, which does not own its widget, so the two are
        // disposed of separately.
        delete item;
    }
    QList<QWidget*> actions;
    if (_chooser != nullptr) {
        _chooser->setCurrentIndex(_state.currentIndex());
        actions.append(_chooser);
    }
    actions.append(_search);
    actions.append(_refresh);
    const bool canAdd = _state.can(TableAction::Create);
    _add->setVisible(canAdd);
    if (canAdd)
        actions.append(_add);
    column->addWidget(
        new PageHeader(_state.title(), _state.current().title(), actions, QString(), this));
    // Qt hides a widget when its parent changes, so the tools placed in the new header have to be
    // shown again.
    for (QWidget* action : actions)
        action->show();
}

int GenericTablePage::shownPart() const {
    return _body->currentIndex();
}

// Brings delegate, model and visible part in line with the logic. The model comes before the
// column work, because the last column's index is read from its new column count. A running load
// shows the busy part even when rows are already listed; after it, 0 rows give part 1 and 5 rows
// give part 2.
void GenericTablePage::showState() {
    const bool actions = _state.showsActions();
    _delegate->setActions(_state.can(TableAction::Edit), _state.can(TableAction::Delete));
    _model->setRows(_state.current(), _state.shownColumns(), _state.rows(), actions);
    if (actions) {
        const int last = _model->columnCount() - 1;
        _table->setItemDelegateForColumn(last, _delegate);
        _table->horizontalHeader()->resizeSection(last, kActionsWidth);
    }
    fitTableColumns();
    if (_state.loading() && _state.rows().isEmpty())
        _body->setCurrentIndex(0);
    else if (_state.loading())
        _body->setCurrentIndex(0);
    else
        _body->setCurrentIndex(_state.rows().isEmpty() ? 1 : 2);
}

void GenericTablePage::fitTableColumns() {
    // The columns fill the table's width and never shrink below what their
    // titles need; below that the table scrolls sideways, its first columns
    // (the names) at the reading start and the row's actions reached by
    // scrolling or by Enter and Delete. Each is sized to its texts, so names
    // are not cut while a short column has room to spare.
    const int columns = _model->columnCount();
    // Without columns, taking one off for the actions would leave a count of -1.
    if (columns == 0)
        return;
    const bool actions = _state.showsActions();
    const int dataColumns = columns - (actions ? 1 : 0);
    const int actionsWidth = actions ? kActionsWidth : 0;
    // With five columns including the actions and a viewport 1000 wide, the four data columns are
    // fitted to 1000 - 96 = 904.
    fitColumns(_table, _table->viewport()->width() - actionsWidth, dataColumns);
}

void GenericTablePage::load() {
    // The load is started before the redraw below, so that the redraw already finds it running and
    // shows the busy part.
    _state.load([this] { showState(); });
    showState();
}

void GenericTablePage::setTables(const QList<TableDefinition>& tables) {
    if (!_state.setTables(tables))
        return;
    if (_chooser != nullptr) {
        _chooser->clear();
        for (const TableDefinition& definition : _state.tables())
            _chooser->addItem(definition.title());
    }
    // Clearing the field does not emit returnPressed, so this starts no load of its own.
    _search->clear();
    rebuildHeader();
    showState();
    // The load waits for the event loop's next pass, after the caller has finished. With the page
    // as its context, the timer does nothing if the page is destroyed before then.
    QTimer::singleShot(0, this, &GenericTablePage::load);
}

void GenericTablePage::showRows(const Rows& rows) {
    // Taking a ticket makes this the newest load, so the answer of a load still running cannot
    // replace these rows later.
    const GenericTableLogic::LoadTicket ticket = _state.beginLoad();
    _state.finishLoad(ticket, rows);
    showState();
}

void GenericTablePage::add() {
    // Checked here as well as by hiding the button, because add is public and can be called
    // without it.
    if (!_state.can(TableAction::Create))
        return;
    // The null row asks for an empty form. The presenter gets two callbacks: one asks the user to
    // confirm, the other writes and returns a notice, empty on success.
    const bool saved = RecordFormPresenter::current().ask(
        this, _state.current(), nullptr,
        [](QWidget* over) {
            return confirmDataMutation(over, ui_text::kConfirmAddTitle, shell_text::kAddMessage,
                                       shell_text::kAddConfirm);
        },
        [this](const Row& values) { return _state.insert(values); });
    if (saved)
        load();
}

void GenericTablePage::edit(int row) {
    if (!_state.can(TableAction::Edit) || row < 0 || row >= _model->rowCount())
        return;
    // A copy, so the record stays the same if the model is given other rows while the form is
    // open. The callbacks below hold it by reference and must not outlive this call.
    const Row record = _model->rowAt(row);
    const bool saved = RecordFormPresenter::current().ask(
        this, _state.current(), &record,
        [&record](QWidget* over) {
            return confirmDataMutation(over, shell_text::kEditTitle,
                                       GenericTableLogic::editMessage(record),
                                       shell_text::kEditConfirm);
        },
        [this, &record](const Row& values) { return _state.update(record, values); });
    if (saved)
        load();
}

void GenericTablePage::remove(int row) {
    if (!_state.can(TableAction::Delete) || row < 0 || row >= _model->rowCount())
        return;
    const Row record = _model->rowAt(row);
    if (!confirmDataMutation(this, shell_text::kDeleteTitle,
                             GenericTableLogic::deleteMessage(record), shell_text::kDelete, true))
        return;
    // The write comes after the confirmation. If it returns a notice, that is shown and the list
    // stays as it was, without a reload.
    const QString notice = _state.remove(record);
    if (!notice.isEmpty()) {
        TransientNotice::show(this, notice);
        return;
    }
    load();
}

}  // namespace wexa
