/*
 * Builds the users and permissions page and keeps its widgets in step with _logic, which holds the
 * state. What the user does goes to the logic through its setters and slots; the logic answers
 * with signals, and the render methods then read the state back and write it into the widgets. The
 * form listens only to signals that user input raises, and the table is guarded by _syncing, so a
 * redraw is not taken for a new choice. The widgets must exist before the first render, which is
 * why the constructor builds both cards before it connects the logic and loads.
 */
#include "screens/users/official_users_permissions_page.h"

#include "access/permission_catalog.h"
#include "screens/users/users_texts.h"
#include "support/shared_texts.h"
#include "ui/app_theme.h"
#include "ui/busy_indicator.h"
#include "ui/content_scroll.h"
#include "ui/dialogs.h"
#include "ui/fitted_table.h"
#include "ui/icons.h"
#include "ui/key_conventions.h"
#include "ui/page_header.h"
#include "ui/py_form_grid.h"
#include "ui/py_muted.h"
#include "ui/py_page_frame.h"
#include "ui/py_table_scroll.h"
#include "ui/table_rows.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace wexa {

namespace {

using namespace users_text;

// Beside the details the list has 38 % of the page: from this width its
// columns' titles show whole.
constexpr int kSideBySideWidth = 1200;
// Given both to the scroll area and to the column fitting in buildUsersCard(), which have to agree
// on the width below which the list scrolls sideways.
constexpr int kLeastUsersWidth = 360;

// The button has no parent yet; adding it to a layout later gives it to that layout's widget,
// which then deletes it.
QPushButton* button(const QString& text) {
    auto* pushButton = new QPushButton(text);
    return pushButton;
}

// A permission line: its name, and its description as a muted second line.
class PermissionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only permission lines grow: two text lines plus 10 px, so a 16 px font gives 42 px. The
    // larger height wins, so a style that needs more room for the check box keeps it. Group rows
    // keep the standard height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (index.parent().isValid()) {
            size.setHeight(std::max(size.height(), option.fontMetrics.height() * 2 + 10));
        }
        return size;
    }

    // Group rows are painted as usual. For a permission the style draws everything but the text,
    // and the name and description are then drawn by hand into the rectangle the style reserves
    // for text.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!index.parent().isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QString title = item.text;
        // With the title still in the option, the style would draw it vertically centred, under
        // the two lines painted below.
        item.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : nullptr;
        // The style comes from the view, so without a widget nothing is painted for the row.
        if (style == nullptr) {
            return;
        }
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        // This rectangle leaves out the room of the check box, so the lines do not run over it.
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        const int line = option.fontMetrics.height();
        // Mirrors left to right in a right-to-left layout; drawText would not follow the item's
        // direction by itself.
        const Qt::Alignment align =
            QStyle::visualAlignment(item.direction, Qt::AlignLeft | Qt::AlignVCenter);
        // The two lines meet at the vertical centre. In a row 42 px high from y 0 the centre is
        // 20, so with a 16 px line the title covers 4 to 19 and the description 20 to 35.
        const QRect top(text.left(), text.center().y() - line, text.width(), line);
        const QRect bottom(text.left(), text.center().y(), text.width(), line);
        painter->save();
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(top, static_cast<int>(align),
                          option.fontMetrics.elidedText(title, Qt::ElideRight, text.width()));
        // On a selected row both lines take the highlight's text colour, since the muted one is
        // meant for the normal background.
        painter->setPen(selected ? item.palette.color(QPalette::HighlightedText)
                                 : AppTheme::muted(widget));
        painter->drawText(bottom, static_cast<int>(align),
                          option.fontMetrics.elidedText(
                              index.data(PermissionTreeModel::kDescriptionRole).toString(),
                              Qt::ElideRight, text.width()));
        painter->restore();
    }
};

// The users list takes no row by itself. Qt makes the first row current when
// a list without one gets the focus from the keyboard, which here would load
// that user into the form after "جديد"; only a click or a key inside the
// list chooses a user.
class UsersTable : public QTableView {
protected:
    // Lets Qt do its focus handling, including making a row current, and then takes that row back.
    // With a row already current Qt picks none, so the event passes straight through.
    void focusInEvent(QFocusEvent* event) override {
        if (selectionModel() == nullptr || currentIndex().isValid()) {
            QTableView::focusInEvent(event);
            return;
        }
        {
            // While blocked, the selection model cannot emit currentRowChanged, so neither the row
            // Qt picks nor its removal reaches selectUser(). NoUpdate changes the current index
            // without touching the selection.
            const QSignalBlocker quiet(selectionModel());
            QTableView::focusInEvent(event);
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        // The view did not hear of the changes made while the signals were blocked, so it is told
        // to repaint here.
        viewport()->update();
    }
};

}  // namespace

// The order matters: the models come first because the cards attach to them, then the widgets,
// then the connections, then a first render of the logic's initial state. The load starts last,
// when its signals already have receivers.
OfficialUsersPermissionsPage::OfficialUsersPermissionsPage(const AppUser& user, QWidget* parent)
    : QWidget(parent), _logic(user) {
    setObjectName(QStringLiteral("OfficialUsersPermissionsPage"));
    _usersModel = new UsersTableModel(_logic, this);
    _treeModel = new PermissionTreeModel(_logic, this);
    // Lets the logic ask a question without knowing any widget; the answer of the dialog goes back
    // to it as the return value.
    _logic.setConfirm([this](const UsersConfirmation& question) {
        return DialogPresenter::current().confirm(
            this, {question.title, question.message, question.confirmLabel, question.destructive,
                   question.maxWidth});
    });

    _refresh = button(ui_text::kRefreshMarked);
    // The button stays usable while loading; a spinner marks the load.
    _spinner = new BusyIndicator(_refresh, 16, AppTheme::primary(this));
    _spinner->hide();
    connect(_refresh, &QPushButton::clicked, &_logic, &UsersPermissionsLogic::reloadAll);
    QList<QWidget*> actions{_refresh};
    // Without this right the buttons are not created at all and their pointers stay null, which is
    // why renderState() tests them. The right is read here and in buildDetailsCard(), not followed
    // later.
    if (_logic.canManage()) {
        _new = button(kNew);
        _delete = button(kDelete);
        _save = button(kSaveUser);
        connect(_new, &QPushButton::clicked, &_logic, &UsersPermissionsLogic::newUser);
        connect(_delete, &QPushButton::clicked, &_logic, &UsersPermissionsLogic::deleteUser);
        connect(_save, &QPushButton::clicked, &_logic, &UsersPermissionsLogic::saveUser);
        actions << _new << _delete << _save;
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new PyPageFrame(this);
    outer->addWidget(frame);
    frame->addSection(new PageHeader(kTitle, shared_text::kManageUsers, actions));

    _usersCard = buildUsersCard();
    _detailsCard = buildDetailsCard();
    auto* content = new QWidget;
    auto* box = new QBoxLayout(QBoxLayout::LeftToRight, content);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(10);
    // relayoutWork() addresses the cards by position, users 0 and details 1, so this order must
    // hold. Side by side, a content width of 1210 px loses 10 to the spacing and splits into 456
    // and 744 where the cards' minimum widths allow it.
    box->addWidget(_usersCard, 38);
    box->addWidget(_detailsCard, 62);
    _workArea = contentScroll(content);
    _workArea->installEventFilter(this);
    frame->addSection(_workArea, true);
    // Where the frame scrolls, the work area has a fixed height: the room
    // left over goes here rather than into the header.
    auto* rest = new QWidget;
    rest->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    frame->addSection(rest);

    connect(&_logic, &UsersPermissionsLogic::usersChanged, this,
            &OfficialUsersPermissionsPage::renderUsers);
    // A model reset makes the tree view forget which groups were open, so they are expanded again,
    // and only after the reload.
    connect(&_logic, &UsersPermissionsLogic::permissionsChanged, this, [this] {
        _treeModel->reload();
        _tree->expandAll();
    });
    connect(&_logic, &UsersPermissionsLogic::formChanged, this,
            &OfficialUsersPermissionsPage::renderForm);
    // A changed tick goes to the model alone and repaints lines in place; the tree keeps its
    // scroll position and current row, which a reload would lose.
    connect(&_logic, &UsersPermissionsLogic::ticksChanged, _treeModel,
            &PermissionTreeModel::ticksChanged);
    connect(&_logic, &UsersPermissionsLogic::stateChanged, this,
            &OfficialUsersPermissionsPage::renderState);
    connect(&_logic, &UsersPermissionsLogic::notice, this,
            &OfficialUsersPermissionsPage::queueNotice);
    renderUsers();
    renderForm();
    renderState();
    _logic.reloadAll();
}

// Builds the list side: heading with the count, search box, and a stack that shows either the
// table or a note. It needs _usersModel to exist already.
QWidget* OfficialUsersPermissionsPage::buildUsersCard() {
    auto* card = new WexaCard;
    auto* heading = new QHBoxLayout;
    heading->addWidget(boldLabel(kUsersHeading));
    heading->addStretch();
    _count = new PyMuted({});
    heading->addWidget(_count);
    card->body()->addLayout(heading);

    _search = new QLineEdit;
    _search->setPlaceholderText(kSearchHint);
    _search->setClearButtonEnabled(true);
    _search->addAction(MaterialIcon::icon("search", AppTheme::muted(false), 18),
                       QLineEdit::LeadingPosition);
    // Unlike the form's textEdited, textChanged also fires when code sets the text, so the logic's
    // filter follows the box in both cases.
    connect(_search, &QLineEdit::textChanged, &_logic, &UsersPermissionsLogic::setSearch);
    card->body()->addWidget(_search);

    _table = new UsersTable;
    _table->setModel(_usersModel);
    _table->verticalHeader()->hide();
    _table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // relayoutWork() multiplies this height by the number of rows to size the stacked list, which
    // holds only while the sections are fixed.
    _table->verticalHeader()->setDefaultSectionSize(44);
    _table->horizontalHeader()->setFixedHeight(40);
    _table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    setUpRowTable(_table);
    _table->setShowGrid(false);
    _table->setFrameShape(QFrame::NoFrame);
    // Must come after setModel(), which gives the view a new selection model. Moves made by
    // syncTableSelection() are ignored through _syncing, and an invalid index, as after a clear,
    // chooses nobody.
    connect(_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!_syncing && current.isValid()) {
                    _logic.selectUser(_usersModel->idAt(current.row()));
                }
            });
    _tableOrEmpty = new QStackedWidget;
    // Page 0 is the note and page 1 the table; renderUsers() switches by these numbers.
    _tableOrEmpty->addWidget(new PyMuted(kNoUsers, nullptr, Qt::AlignCenter));
    // Beside the details the list has about a third of the page: its
    // columns fit that room and it scrolls sideways only below what their
    // titles need.
    auto* tableScroll = new PyTableScroll(_table, kLeastUsersWidth);
    fitTableInScroll(_table, tableScroll, kLeastUsersWidth);
    _tableOrEmpty->addWidget(tableScroll);
    card->body()->addWidget(_tableOrEmpty, 1);
    return card;
}

// Stacks a caption over its control in one cell of the form grid. A caller whose caption changes
// later, as the password's does, passes labelOut to keep hold of it.
QWidget* OfficialUsersPermissionsPage::field(const QString& label, QWidget* control,
                                             QLabel** labelOut) {
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* caption = new QLabel(label);
    caption->setBuddy(control);
    column->addWidget(caption);
    column->addWidget(control);
    if (labelOut != nullptr) {
        *labelOut = caption;
    }
    return cell;
}

// Builds the form and the permission checklist. The managing buttons are made only for a user who
// may manage; the fields are always made, and renderForm() decides whether they can be edited.
QWidget* OfficialUsersPermissionsPage::buildDetailsCard() {
    auto* card = new WexaCard;
    auto* titleRow = new QHBoxLayout;
    _detailsTitle = boldLabel({});
    titleRow->addWidget(_detailsTitle);
    titleRow->addStretch();
    if (_logic.canManage()) {
        _changePassword = button(kChangePassword);
        onThemeChange(this, [this] {
            _changePassword->setIcon(MaterialIcon::icon("vpn_key", AppTheme::text(this), 18));
        });
        connect(_changePassword, &QPushButton::clicked, &_logic,
                &UsersPermissionsLogic::changePassword);
        titleRow->addWidget(_changePassword);
    }
    card->body()->addLayout(titleRow);
    _portalNote = new PyMuted(kPortalReadOnly);
    card->body()->addWidget(_portalNote);

    // Made in the order Tab visits them.
    _username = new QLineEdit;
    _fullName = new QLineEdit;
    _role = new QComboBox;
    _state = new QComboBox;
    _password = new QLineEdit;
    _password->setEchoMode(QLineEdit::Password);
    // The positions carry the meaning: index 0 is active and 1 suspended, both in the handler
    // below and in renderForm().
    _state->addItems({kActive, kSuspended});
    // textEdited fires for typing but not for setText(), so filling the form from the logic does
    // not come back to it as an edit.
    connect(_username, &QLineEdit::textEdited, &_logic, &UsersPermissionsLogic::setUsername);
    connect(_fullName, &QLineEdit::textEdited, &_logic, &UsersPermissionsLogic::setFullName);
    connect(_password, &QLineEdit::textEdited, &_logic, &UsersPermissionsLogic::setPassword);
    // activated reports only a choice by the user, not the index set by renderForm(). The role's
    // code travels as item data, while the box shows its label.
    connect(_role, &QComboBox::activated, this,
            [this](int index) { _logic.setRole(_role->itemData(index).toString()); });
    connect(_state, &QComboBox::activated, this,
            [this](int index) { _logic.setActive(index != 1); });
    auto* grid =
        new PyFormGrid({field(kUsernameLabel, _username), field(shared_text::kFullName, _fullName),
                        field(shared_text::kRole, _role), field(shared_text::kStatus, _state),
                        field(kPasswordLabelNew, _password, &_passwordLabel)},
                       210, 8, 8);
    card->body()->addWidget(grid);

    // The permissions' heading, actions and tree, seen together when the
    // tree has the keys.
    auto* permissions = new QWidget;
    auto* permissionsBox = new QVBoxLayout(permissions);
    permissionsBox->setContentsMargins(0, 0, 0, 0);
    auto* permissionsRow = new QHBoxLayout;
    permissionsRow->addWidget(boldLabel(kPermissionsLabel));
    permissionsRow->addStretch();
    if (_logic.canManage()) {
        _selectAll = button(kSelectAll);
        _clear = button(kClear);
        _savePermissions = button(kSavePermissions);
        connect(_selectAll, &QPushButton::clicked, &_logic, &UsersPermissionsLogic::tickAll);
        connect(_clear, &QPushButton::clicked, &_logic, &UsersPermissionsLogic::clearTicks);
        connect(_savePermissions, &QPushButton::clicked, &_logic,
                &UsersPermissionsLogic::savePermissions);
        permissionsRow->addWidget(_selectAll);
        permissionsRow->addWidget(_clear);
        permissionsRow->addWidget(_savePermissions);
    }
    permissionsBox->addLayout(permissionsRow);

    _tree = new QTreeView;
    _tree->setModel(_treeModel);
    _tree->setHeaderHidden(true);
    // A view does not own its delegate, so the tree is made its parent to have it deleted along.
    _tree->setItemDelegate(new PermissionDelegate(_tree));
    // Group and permission rows differ in height. With uniform heights the view would measure one
    // row, use that for all, and cut off the second text line.
    _tree->setUniformRowHeights(false);
    // Turns off text editing only: clicks and Space on a check box are handled by the delegate and
    // still reach the model's setData().
    _tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Where Space ticks, shown as the focus comes in and after each tick.
    keepCurrentRowSelected(_tree);
    _tree->setFrameShape(QFrame::NoFrame);
    _tree->setMinimumHeight(140);
    permissionsBox->addWidget(_tree, 1);
    showWithSection(_tree, permissions);
    card->body()->addWidget(permissions, 1);
    return card;
}

// Only watches the work area; the event is passed on, so the scroll area still handles its own
// resize.
bool OfficialUsersPermissionsPage::eventFilter(QObject* watched, QEvent* event) {
    // The work area's own size decides, known only once it has been resized.
    if (watched == _workArea && event->type() == QEvent::Resize) {
        relayoutWork();
    }
    return QWidget::eventFilter(watched, event);
}

// Switches between the two arrangements and, when stacked, gives each card a fixed height. It runs
// on each resize of the work area, and from renderUsers() while stacked, because the list's height
// depends on its row count.
void OfficialUsersPermissionsPage::relayoutWork() {
    // Both cards sit directly in the content widget whose layout the constructor made as a
    // QBoxLayout; the cast relies on that.
    auto* box = static_cast<QBoxLayout*>(_usersCard->parentWidget()->layout());
    // The limit itself counts as wide: 1200 px is side by side, 1199 px is stacked.
    _sideBySide = _workArea->width() >= kSideBySideWidth;
    if (_sideBySide) {
        box->setDirection(QBoxLayout::LeftToRight);
        box->setStretch(0, 38);
        box->setStretch(1, 62);
        // Undoes the setFixedHeight() of the stacked arrangement, which pins both minimum and
        // maximum; otherwise the cards could not follow the height of the area.
        for (QWidget* card : {_usersCard, _detailsCard}) {
            card->setMinimumHeight(0);
            card->setMaximumHeight(QWIDGETSIZE_MAX);
        }
        return;
    }
    box->setDirection(QBoxLayout::TopToBottom);
    box->setStretch(0, 0);
    box->setStretch(1, 0);
    // The viewport's width leaves out a visible scroll bar, so wrapped content is measured at the
    // width it really gets.
    const int width = _workArea->viewport()->width();
    // Never lower than a card needs at this width: the area scrolls instead.
    const auto needed = [width](QWidget* card) {
        return card->hasHeightForWidth() ? card->heightForWidth(width)
                                         : card->minimumSizeHint().height();
    };
    // The users list as tall as its rows, a few at least and no more than
    // about half the area: a pharmacy has a handful of users, and room left
    // empty there would push the permissions below the fold.
    const int rows = std::clamp(_usersModel->rowCount(), 3, 6);
    // With the 40 px header and 44 px rows, no users count as 3 rows and give 176 px, 5 users give
    // 264, and 6 or more give 308.
    const int listHeight = _table->horizontalHeader()->height() +
                           rows * _table->verticalHeader()->defaultSectionSize() + 4;
    // The card's minimum less that of the stack is what heading, search box and margins take; the
    // list's height is added to it. In a viewport 500 px high the list gets at most 250, so 6 rows
    // are cut from 308 and scroll, while 3 rows keep their 176.
    const int usersHeight = _usersCard->minimumSizeHint().height() -
                            _tableOrEmpty->minimumSizeHint().height() +
                            std::min(listHeight, _workArea->viewport()->height() / 2);
    _usersCard->setFixedHeight(std::max(usersHeight, needed(_usersCard)));
    // The details take the whole height of the area: scrolled to, the form
    // and the permissions tree fill it, the tree with every row left over.
    _detailsCard->setFixedHeight(std::max(_workArea->viewport()->height(), needed(_detailsCard)));
}

// The model is reloaded first because the layout, the count and the choice of page all read its
// row count. The selection comes last, taken from the logic again.
void OfficialUsersPermissionsPage::renderUsers() {
    _usersModel->reload();
    // The stacked list is as tall as its rows.
    if (!_sideBySide) {
        relayoutWork();
    }
    _count->setText(kCount.arg(QString::number(_usersModel->rowCount())));
    _tableOrEmpty->setCurrentIndex(_usersModel->rowCount() > 0 ? 1 : 0);
    syncTableSelection();
}

// Makes the table show the logic's chosen user. _syncing is up for the whole change, so
// currentRowChanged does not call selectUser() for a choice the logic already made.
void OfficialUsersPermissionsPage::syncTableSelection() {
    _syncing = true;
    const auto& selected = _logic.selected();
    // No chosen user, or one that is not among the listed rows, ends as a negative row and leaves
    // the table without a selection.
    const int row = selected ? _usersModel->rowOf(selected->id) : -1;
    if (row < 0) {
        // clear() drops the current index too, so a later click on the row that was current counts
        // as a change and selects that user again.
        _table->selectionModel()->clear();
    } else {
        _table->selectionModel()->setCurrentIndex(
            _usersModel->index(row, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    _syncing = false;
}

// Writes the logic's whole form into the widgets, then brings the table selection and the buttons
// in line, since both depend on which account is shown.
void OfficialUsersPermissionsPage::renderForm() {
    // Setting an equal text would still move the cursor to the end and drop the undo history,
    // which would disturb a user typing in the middle of a field.
    const auto setText = [](QLineEdit* edit, const QString& text) {
        if (edit->text() != text) {
            edit->setText(text);
        }
    };
    setText(_username, _logic.username());
    setText(_fullName, _logic.fullName());
    setText(_password, _logic.password());
    _detailsTitle->setText(_logic.detailsTitle());
    _passwordLabel->setText(_logic.passwordLabel());
    _portalNote->setVisible(_logic.selectedIsPortal());

    {
        const QSignalBlocker blocker(_role);
        QStringList codes = _logic.roleChoices();
        if (!codes.contains(_logic.role())) {
            codes.append(_logic.role());  // a portal login's own role, shown only
        }
        _role->clear();
        for (const QString& code : codes) {
            _role->addItem(PermissionCatalog::roleLabel(code), code);
        }
        // The items were added in the order of codes, so a position there is also the box's index.
        // With two choices and a role outside them, codes has three entries and index 2 is shown.
        _role->setCurrentIndex(static_cast<int>(codes.indexOf(_logic.role())));
        const QSignalBlocker stateBlocker(_state);
        _state->setCurrentIndex(_logic.active() ? 0 : 1);
    }
    const bool editable = _logic.canEditForm();
    // The username can be typed only for a new account. Read-only rather than disabled, it can
    // still be selected and copied for an existing one.
    _username->setReadOnly(!(editable && _logic.isNewUser()));
    _fullName->setEnabled(editable);
    _role->setEnabled(editable);
    _state->setEnabled(editable);
    _password->setEnabled(editable);
    syncTableSelection();
    renderState();
}

// Sets the spinner and which buttons can be used, all from the logic's present state, so it may be
// called at any time once the widgets exist.
void OfficialUsersPermissionsPage::renderState() {
    _spinner->setVisible(_logic.loading());
    // The spinner takes the place of the button's glyph.
    _refresh->setText(_logic.loading()
                          ? QString(ui_text::kRefreshMarked).replace(QChar(0x27F3), "   ")
                          : ui_text::kRefreshMarked);
    if (_logic.loading()) {
        // Placed by hand, as no layout holds the spinner: 8 px from the right edge and centred in
        // height. For a button of 120 by 32 and a spinner of 16 by 16 that is x 96, y 8.
        _spinner->move(_refresh->width() - _spinner->sizeHint().width() - 8,
                       (_refresh->height() - _spinner->sizeHint().height()) / 2);
    }
    const bool editable = _logic.canEditForm();
    // Both saves wait while ticks are pending, so a checklist that is still being read is not
    // saved. Ticking or clearing all needs only settled ticks and is not held up by busy().
    const bool writable = !_logic.busy() && !_logic.ticksPending();
    for (QPushButton* action : {_save, _savePermissions}) {
        if (action != nullptr) {
            action->setEnabled(editable && writable);
        }
    }
    for (QPushButton* action : {_selectAll, _clear}) {
        if (action != nullptr) {
            action->setEnabled(editable && !_logic.ticksPending());
        }
    }
    if (_changePassword != nullptr) {
        // A new account has no stored password to change yet; its first one goes in the form's own
        // field.
        _changePassword->setEnabled(editable && !_logic.isNewUser() && !_logic.busy());
    }
    if (_delete != nullptr) {
        _delete->setEnabled(!_logic.isNewUser() && !_logic.busy());
    }
}

// The first notice starts a zero timer, and later ones in the same pass only join the list. The
// timer fires once control is back in the event loop, so notices "A" and "B" appear as one text on
// two lines. The page is the timer's context, so nothing fires after it is gone.
void OfficialUsersPermissionsPage::queueNotice(const QString& text) {
    // Notices raised together (an account saved while its checklist failed)
    // are shown together rather than one over the other.
    if (_pendingNotices.isEmpty()) {
        QTimer::singleShot(0, this, [this] {
            TransientNotice::show(this, _pendingNotices.join('\n'));
            _pendingNotices.clear();
        });
    }
    _pendingNotices.append(text);
}

}  // namespace wexa
