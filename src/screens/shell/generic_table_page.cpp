#include "screens/shell/generic_table_page.h"

#include "screens/shell/shell_texts.h"
#include "support/logging.h"
#include "ui/app_theme.h"
#include "ui/dialogs.h"
#include "ui/feedback.h"
#include "ui/icons.h"
#include "ui/keyboard_focus.h"
#include "ui/page_frames.h"
#include "ui/shared_views.h"
#include "ui/table_rows.h"

#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace wexa {

namespace {

constexpr int kCellWidth = 220;
constexpr int kActionsWidth = 96;
constexpr int kRowHeight = 48;

RecordFormPresenter* installedForm = nullptr;

class WidgetRecordForm : public RecordFormPresenter {
public:
    std::optional<Row> ask(QWidget* parent, const TableDefinition& definition,
                           const Row* row) override {
        EditRecordDialog dialog(definition, row, parent);
        dialog.exec();
        return dialog.values();
    }
};

QString textOf(const QWidget* field) {
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return line->text();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(field))
        return box->toPlainText();
    return {};
}

}  // namespace

// ---- model ----

RecordTableModel::RecordTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void RecordTableModel::setRows(const TableDefinition& definition, const QStringList& columns,
                               const Rows& rows, bool actions) {
    beginResetModel();
    _columns = columns;
    _labels.clear();
    for (const QString& column : columns)
        _labels.append(definition.label(column));
    _rows = rows;
    _actions = actions;
    endResetModel();
}

int RecordTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_columns.size()) + (_actions ? 1 : 0);
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= _columns.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // Made per painted cell: a 100k-row list costs nothing until rows are painted.
    const Row& row = _rows.at(index.row());
    return GenericTableLogic::cellText(row.value(_columns.at(index.column()))).simplified();
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section < _labels.size() ? _labels.at(section) : shell_text::kActions;
}

// ---- actions delegate ----

RecordActionsDelegate::RecordActionsDelegate(bool edit, bool remove, QObject* parent)
    : QStyledItemDelegate(parent), _edit(edit), _remove(remove) {}

void RecordActionsDelegate::setActions(bool edit, bool remove) {
    _edit = edit;
    _remove = remove;
}

QRect RecordActionsDelegate::editRect(const QStyleOptionViewItem& option) const {
    if (!_edit)
        return {};
    const QRect cell = option.rect;
    const int size = 32;
    const int y = cell.center().y() - size / 2;
    const bool rtl = option.direction == Qt::RightToLeft;
    return rtl ? QRect(cell.right() - 8 - size, y, size, size)
               : QRect(cell.left() + 8, y, size, size);
}

QRect RecordActionsDelegate::deleteRect(const QStyleOptionViewItem& option) const {
    if (!_remove)
        return {};
    const QRect cell = option.rect;
    const int size = 32;
    const int y = cell.center().y() - size / 2;
    const int offset = 8 + (_edit ? size + 6 : 0);
    const bool rtl = option.direction == Qt::RightToLeft;
    return rtl ? QRect(cell.right() - offset - size, y, size, size)
               : QRect(cell.left() + offset, y, size, size);
}

void RecordActionsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const auto* widget = option.widget;
    if (_edit)
        painter->drawPixmap(editRect(option).adjusted(6, 6, -6, -6),
                            MaterialIcon::pixmap("edit", AppTheme::primary(widget), 20));
    if (_remove)
        painter->drawPixmap(deleteRect(option).adjusted(6, 6, -6, -6),
                            MaterialIcon::pixmap("delete", AppTheme::error(), 20));
}

bool RecordActionsDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                        const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (editRect(option).contains(at)) {
            emit editRequested(index.row());
            return true;
        }
        if (deleteRect(option).contains(at)) {
            emit deleteRequested(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool RecordActionsDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                      const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    if (editRect(option).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), shell_text::kEdit, view);
        return true;
    }
    if (deleteRect(option).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), shell_text::kDelete, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// ---- edit dialog ----

EditRecordDialog::EditRecordDialog(const TableDefinition& definition, const Row* row,
                                   QWidget* parent)
    : QDialog(parent),
      _definition(definition),
      _save(new QPushButton(shell_text::kSave)),
      _cancel(new QPushButton(shell_text::kCancel)) {
    setModal(true);
    const QString title =
        (row ? shell_text::kEditDialogPrefix : shell_text::kAddDialogPrefix) + definition.title();
    setWindowTitle(title);
    setMinimumWidth(320);
    fitDialogToWindow(this, 860);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 14);
    column->setSpacing(12);
    auto* heading = new QLabel(title);
    QFont font = heading->font();
    font.setPixelSize(18);
    font.setWeight(QFont::ExtraBold);
    heading->setFont(font);
    column->addWidget(heading);

    auto* grid = new PyFormGrid({}, 260, 8, 8);
    for (const EditField& field : record_form::fields(definition, row)) {
        auto* cell = new QWidget;
        auto* cellColumn = new QVBoxLayout(cell);
        cellColumn->setContentsMargins(0, 0, 0, 0);
        cellColumn->setSpacing(3);
        auto* label = new QLabel(field.label);
        label->setProperty("role", QStringLiteral("fieldLabel"));
        cellColumn->addWidget(label);
        QWidget* input = nullptr;
        if (field.multiline) {
            auto* box = new QPlainTextEdit(field.initialText);
            box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 18);
            input = box;
        } else {
            auto* line = new QLineEdit(field.initialText);
            if (field.numeric) {
                // Only digits, the point and the minus, as on a numeric keypad.
                line->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9.\\-]*")), line));
                line->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
                line->setLayoutDirection(Qt::LeftToRight);
            }
            input = line;
        }
        input->setObjectName(field.column);
        label->setBuddy(input);
        cellColumn->addWidget(input);
        if (field.required)
            cellColumn->addWidget(new PyMuted(shell_text::kRequiredHelper));
        _fields.append(input);
        grid->addField(cell);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(grid);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setMinimumWidth(560);
    // Tall enough for the whole form, up to what a 720-high window leaves
    // around the heading and the actions; a longer form scrolls.
    const int formHeight = grid->layout()->heightForWidth(800) + 8;
    scroll->setMinimumHeight(std::min(formHeight, 460));
    column->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    _cancel->setProperty("variant", QStringLiteral("text"));
    _cancel->setAutoDefault(false);
    _save->setDefault(true);
    actions->addWidget(_cancel);
    actions->addWidget(_save);
    column->addLayout(actions);
    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_save, &QPushButton::clicked, this, &EditRecordDialog::save);
    if (!_fields.isEmpty())
        _fields.first()->setFocus();
}

QWidget* EditRecordDialog::field(const QString& column) const {
    for (QWidget* input : _fields) {
        if (input->objectName() == column)
            return input;
    }
    return nullptr;
}

QString EditRecordDialog::fieldText(const QString& column) const {
    return textOf(field(column));
}

void EditRecordDialog::save() {
    QStringList texts;
    for (QWidget* input : _fields)
        texts.append(textOf(input));
    EditOutcome outcome = record_form::collect(_definition, texts);
    if (!outcome.values) {
        TransientNotice::show(this, outcome.notice);
        return;
    }
    _values = std::move(outcome.values);
    accept();
}

RecordFormPresenter& RecordFormPresenter::current() {
    static WidgetRecordForm widgets;
    return installedForm != nullptr ? *installedForm : widgets;
}

void RecordFormPresenter::install(RecordFormPresenter* presenter) {
    installedForm = presenter;
}

// ---- page ----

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

    auto* headerColumn = new QVBoxLayout(_headerHolder);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    if (_state.tables().size() > 1) {
        _chooser = new QComboBox;
        _chooser->setFixedWidth(230);
        for (const TableDefinition& definition : _state.tables())
            _chooser->addItem(definition.title());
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
    connect(_search, &QLineEdit::returnPressed, this, [this] {
        _state.searchText = _search->text();
        load();
    });
    _refresh = new QToolButton;
    _refresh->setToolTip(shell_text::kRefresh);
    // The page's palette tells the theme: the button's own background is transparent.
    onThemeChange(_refresh, [this] {
        _refresh->setIcon(MaterialIcon::icon("refresh", AppTheme::text(this)));
    });
    connect(_refresh, &QToolButton::clicked, this, &GenericTablePage::load);
    // Parented from the start: the header shows or hides it before placing it.
    _add = new QPushButton(MaterialIcon::icon("add", Qt::white, 18), shell_text::kAdd, this);
    connect(_add, &QPushButton::clicked, this, &GenericTablePage::add);
    frame->addSection(_headerHolder);

    auto* card = new WexaCard(nullptr, {0, 0, 0, 0}, 18);
    auto* busy = new QWidget;
    auto* busyColumn = new QVBoxLayout(busy);
    busyColumn->addWidget(new BusyIndicator(busy, 28), 0, Qt::AlignCenter);
    auto* empty = new QWidget;
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch();
    auto* emptyIcon = new QLabel;
    emptyIcon->setAlignment(Qt::AlignCenter);
    onThemeChange(emptyIcon, [emptyIcon] {
        emptyIcon->setPixmap(MaterialIcon::pixmap("inbox", AppTheme::muted(emptyIcon), 40));
    });
    emptyColumn->addWidget(emptyIcon);
    auto* emptyTitle = new QLabel(shell_text::kEmpty);
    emptyTitle->setAlignment(Qt::AlignCenter);
    QFont bold = emptyTitle->font();
    bold.setWeight(QFont::ExtraBold);
    emptyTitle->setFont(bold);
    emptyColumn->addWidget(emptyTitle);
    emptyColumn->addWidget(new PyMuted(shell_text::kEmptyHint, nullptr, Qt::AlignCenter));
    emptyColumn->addStretch();

    _table->setModel(_model);
    setUpRowTable(_table);
    _table->verticalHeader()->hide();
    _table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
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
    _table->installEventFilter(this);
    connect(_delegate, &RecordActionsDelegate::editRequested, this, &GenericTablePage::edit);
    connect(_delegate, &RecordActionsDelegate::deleteRequested, this, &GenericTablePage::remove);

    _body->addWidget(busy);
    _body->addWidget(empty);
    _body->addWidget(_table);
    card->body()->addWidget(_body);
    frame->addSection(card, true);
    rebuildHeader();
    showState();
    load();
}

bool GenericTablePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != _table || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int row = _table->currentIndex().isValid() ? _table->currentIndex().row() : -1;
    if (row < 0 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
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
    for (QWidget* action : actions)
        action->show();
}

int GenericTablePage::shownPart() const {
    return _body->currentIndex();
}

void GenericTablePage::showState() {
    const bool actions = _state.showsActions();
    _delegate->setActions(_state.can(TableAction::Edit), _state.can(TableAction::Delete));
    _model->setRows(_state.current(), _state.shownColumns(), _state.rows(), actions);
    if (actions) {
        const int last = _model->columnCount() - 1;
        _table->setItemDelegateForColumn(last, _delegate);
        _table->horizontalHeader()->resizeSection(last, kActionsWidth);
    }
    // The columns together are at least 1080 wide; the table scrolls sideways.
    // Each is sized to its texts, so names are not cut while a short column
    // has room to spare.
    const int columns = _model->columnCount();
    if (columns > 0) {
        const int dataColumns = columns - (actions ? 1 : 0);
        const int actionsWidth = actions ? kActionsWidth : 0;
        const int rest = std::max(1080, _table->viewport()->width()) - actionsWidth;
        fitColumns(_table, rest, dataColumns);
    }
    if (_state.loading() && _state.rows().isEmpty())
        _body->setCurrentIndex(0);
    else if (_state.loading())
        _body->setCurrentIndex(0);
    else
        _body->setCurrentIndex(_state.rows().isEmpty() ? 1 : 2);
}

void GenericTablePage::load() {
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
    _search->clear();
    rebuildHeader();
    showState();
    QTimer::singleShot(0, this, &GenericTablePage::load);
}

void GenericTablePage::showRows(const Rows& rows) {
    const GenericTableLogic::LoadTicket ticket = _state.beginLoad();
    _state.finishLoad(ticket, rows);
    showState();
}

void GenericTablePage::add() {
    if (!_state.can(TableAction::Create))
        return;
    const std::optional<Row> values =
        RecordFormPresenter::current().ask(this, _state.current(), nullptr);
    if (!values)
        return;
    if (!confirmDataMutation(this, shell_text::kAddTitle, shell_text::kAddMessage,
                             shell_text::kAddConfirm))
        return;
    const QString notice = _state.insert(*values);
    if (!notice.isEmpty()) {
        TransientNotice::show(this, notice);
        return;
    }
    load();
}

void GenericTablePage::edit(int row) {
    if (!_state.can(TableAction::Edit) || row < 0 || row >= _model->rowCount())
        return;
    const Row record = _model->rowAt(row);
    const std::optional<Row> values =
        RecordFormPresenter::current().ask(this, _state.current(), &record);
    if (!values)
        return;
    if (!confirmDataMutation(this, shell_text::kEditTitle, GenericTableLogic::editMessage(record),
                             shell_text::kEditConfirm))
        return;
    const QString notice = _state.update(record, *values);
    if (!notice.isEmpty()) {
        TransientNotice::show(this, notice);
        return;
    }
    load();
}

void GenericTablePage::remove(int row) {
    if (!_state.can(TableAction::Delete) || row < 0 || row >= _model->rowCount())
        return;
    const Row record = _model->rowAt(row);
    if (!confirmDataMutation(this, shell_text::kDeleteTitle,
                             GenericTableLogic::deleteMessage(record), shell_text::kDelete, true))
        return;
    const QString notice = _state.remove(record);
    if (!notice.isEmpty()) {
        TransientNotice::show(this, notice);
        return;
    }
    load();
}

}  // namespace wexa
