/*
 * Lays out the partners screen and keeps it in step with PartnersLogic, which holds the data, the
 * selection, the statement's period and the permissions. The logic's changed signal runs
 * refresh(), which refills the summary cards and the list and ends in refreshStatement(); clicks,
 * keys and dialogs call the logic in turn. What shows is picked by index in stacked widgets, so
 * the order in which their pages are added matters to both refresh methods. All dialogs share one
 * pointer, which keeps a second from opening over the first. The constructor builds every widget
 * before it calls refresh(), since that call touches nearly all of them.
 */
#include "screens/partners/partners_page.h"

#include "screens/partners/partner_edit_dialog.h"
#include "screens/partners/partner_movement_dialog.h"
#include "screens/partners/partners_texts.h"
#include "support/mixed_text.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "support/values.h"
#include "ui/app_theme.h"
#include "ui/busy_indicator.h"
#include "ui/calendar_day_dialog.h"
#include "ui/content_scroll.h"
#include "ui/dialogs.h"
#include "ui/elided_label.h"
#include "ui/fitted_table.h"
#include "ui/latin_island.h"
#include "ui/page_header.h"
#include "ui/py_action_wrap.h"
#include "ui/py_muted.h"
#include "ui/py_page_frame.h"
#include "ui/py_table_scroll.h"
#include "ui/refused_field.h"
#include "ui/saving_dialog.h"
#include "ui/table_rows.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>

namespace wexa {

namespace {

using namespace partners_text;

// Below this the statement's lines scroll sideways.
constexpr int kLeastLinesWidth = 480;

// Numbered from above Qt::UserRole so they can't clash with Qt's own roles. refresh() writes them;
// the delegate, the row handler and the context menu read them back.
enum PartnerRole { kIdRole = Qt::UserRole + 1, kLineRole, kBadgeRole, kSelectedRole };

// Compared with the page width less 40: a page 940 wide gives 900 and sits side by side, one of
// 939 is stacked.
const int kWideBody = 900;

// One partner entry: a round badge with the share, the name in bold and the
// equity line under it; the selected entry is tinted.
class PartnerEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Three text heights plus 12, but at least 64 so the 44-pixel badge always fits: a font 20
    // high gives 72, one 16 high would give 60 and is raised to 64.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), std::max(64, option.fontMetrics.height() * 3 + 12)};
    }
    // Draws the whole entry without the base class, so the style's own selection colours don't
    // appear. The tint follows kSelectedRole, the logic's choice, and not the view's selection
    // state.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* view = qobject_cast<const QWidget*>(option.widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect box = option.rect.adjusted(4, 2, -4, -2);
        if (index.data(kSelectedRole).toBool()) {
            QColor tint = AppTheme::primary(view);
            tint.setAlpha(40);
            painter->setBrush(tint);
            painter->setPen(Qt::NoPen);
            painter->drawRoundedRect(box, 8, 8);
        }
        // The ring is inset by one pixel because a pen 2 wide straddles its path and would
        // otherwise spill out of the box.
        if (option.state & QStyle::State_HasFocus) {
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(AppTheme::primary(view), 2));
            painter->drawRoundedRect(box.adjusted(1, 1, -1, -1), 8, 8);
        }
        const bool rtl = option.direction == Qt::RightToLeft;
        const int badgeSize = 44;
        QRect badge(0, box.center().y() - badgeSize / 2, badgeSize, badgeSize);
        // The badge sits at the leading side. In an entry 300 wide starting at 0 the box runs from
        // 4 to 295, so the badge starts at 12 left to right and at 243 right to left.
        badge.moveLeft(rtl ? box.right() - 8 - badgeSize : box.left() + 8);
        painter->setPen(Qt::NoPen);
        QColor badgeFill = AppTheme::primary(view);
        badgeFill.setAlpha(60);
        painter->setBrush(badgeFill);
        painter->drawEllipse(badge);
        painter->setPen(AppTheme::text(view));
        painter->drawText(badge, Qt::AlignCenter, index.data(kBadgeRole).toString());
        // The text takes what the badge leaves free: just the edge facing the badge is moved, to
        // stand 10 pixels clear of it.
        QRect text = box.adjusted(8, 6, -8, -6);
        if (rtl) {
            text.setRight(badge.left() - 10);
        } else {
            text.setLeft(badge.right() + 10);
        }
        const Qt::Alignment align = Qt::AlignLeading | Qt::AlignVCenter;
        const int half = text.height() / 2;
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        const QRect nameRect(text.left(), text.top(), text.width(), half);
        // Elided by the bold font's own metrics; bold letters run wider, so measuring with
        // option.font could let the name be cut off without its dots.
        painter->drawText(nameRect, align,
                          QFontMetrics(bold).elidedText(index.data(Qt::DisplayRole).toString(),
                                                        Qt::ElideRight, nameRect.width()));
        painter->setFont(option.font);
        painter->setPen(AppTheme::muted(view));
        const QRect lineRect(text.left(), text.top() + half, text.width(), half);
        painter->drawText(lineRect, align,
                          option.fontMetrics.elidedText(index.data(kLineRole).toString(),
                                                        Qt::ElideRight, lineRect.width()));
        painter->setPen(AppTheme::border(view));
        painter->drawLine(box.bottomLeft(), box.bottomRight());
        painter->restore();
    }
};

QPushButton* pageButton(const QString& text) {
    auto* button = new QPushButton(text);
    return button;
}

// The border takes its colour from the palette, so it follows the widget's colours instead of a
// fixed value.
QLabel* miniLabel() {
    auto* label = new QLabel;
    label->setStyleSheet(
        QStringLiteral("QLabel { border: 1px solid palette(mid); border-radius: 6px; "
                       "padding: 4px 8px; }"));
    return label;
}

}  // namespace

// The two models get the page as parent because a view doesn't take ownership of the model it is
// given. Pointers missing from the initialiser list, such as _bodyLayout and _table, are unset
// until the body below or buildStatementPanel() assigns them.
PartnersPage::PartnersPage(const AppUser& user, QWidget* parent)
    : QWidget(parent),
      _logic(new PartnersLogic(user, this)),
      _frame(new PyPageFrame),
      _refresh(pageButton(kRefresh)),
      _body(new QWidget),
      _listStack(new QStackedWidget),
      _list(new QListView),
      _listModel(new QStandardItemModel(this)),
      _model(new PartnerStatementModel(this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_frame);

    QList<QWidget*> actions{_refresh};
    connect(_refresh, &QPushButton::clicked, this, [this] { _logic->load(); });
    // Permission is asked once here, to decide whether the button exists; edit() asks again when
    // it is pressed.
    if (_logic->canCreate()) {
        QPushButton* add = pageButton(kAddPartner);
        connect(add, &QPushButton::clicked, this, [this] { edit(nullptr); });
        actions.append(add);
    }
    _frame->addSection(new PageHeader(kPageTitle, kPageSubtitle, actions));

    auto* cards = new PyActionWrap;
    // The order is tied to refresh(), which writes the shares to 0, the net equity to 1 and the
    // count to 2.
    const QString titles[3] = {kActiveSharesCard, shared_text::kPartnersNetEquity, kCountCard};
    for (int i = 0; i < 3; ++i) {
        _summaryValues[i] = figureLabel();
        WexaCard* card = figureCard(titles[i], _summaryValues[i], {12, 12, 12, 12});
        card->setFixedWidth(210);
        cards->addWidget(card);
    }
    _frame->addSection(cards);

    auto* listCard = new WexaCard;
    auto* busy = new QWidget;
    auto* busyLayout = new QVBoxLayout(busy);
    busyLayout->addWidget(new BusyIndicator(busy, 28), 0, Qt::AlignCenter);
    auto* empty = new PyMuted(kNoPartners, nullptr, Qt::AlignCenter);
    empty->setWordWrap(true);
    _list->setModel(_listModel);
    // The list is the delegate's parent, since setItemDelegate() doesn't take ownership.
    _list->setItemDelegate(new PartnerEntryDelegate(_list));
    _list->setFrameShape(QFrame::NoFrame);
    _list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one entry for all of them, which holds because sizeHint() ignores the
    // index. Entries of differing heights would need this turned off.
    _list->setUniformItemSizes(true);
    if (_logic->canEdit()) {
        _list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(_list, &QWidget::customContextMenuRequested, this, &PartnersPage::showMenu);
    }
    // The partner the keys or a click make current is the one whose statement shows.
    keepCurrentRowSelected(_list);
    // refresh() makes the chosen row current on its own; comparing ids keeps that from going back
    // to the logic as a new choice.
    chooseCurrentRow(_list, [this](int row) {
        const qint64 id = _listModel->index(row, 0).data(kIdRole).toLongLong();
        if (id != _logic->selectedId())
            _logic->select(id);
    });
    // These become pages 0, 1 and 2, the numbers refresh() uses for loading, no partners and the
    // list.
    _listStack->addWidget(busy);
    _listStack->addWidget(empty);
    _listStack->addWidget(_list);
    listCard->body()->addWidget(_listStack, 1);

    _bodyLayout = new QBoxLayout(QBoxLayout::LeftToRight, _body);
    _bodyLayout->setContentsMargins(0, 0, 0, 0);
    // The list card has to go in first: relayoutBody() finds it as item 0 of this layout.
    _bodyLayout->addWidget(listCard);
    _bodyLayout->addWidget(buildStatementPanel(), 1);
    // The body sizes itself: its narrow form stacks two panels of set heights.
    _frame->addSection(_body);

    // Connected before load(), so that even a result or message sent during that call reaches the
    // page.
    connect(_logic, &PartnersLogic::changed, this, &PartnersPage::refresh);
    connect(_logic, &PartnersLogic::message, this, &PartnersPage::notify);
    refresh();
    _logic->load();
}

// Builds three stacks, one inside the other, whose indexes refreshStatement() relies on.
// _statementStack has the prompt to choose a partner at 0 and the panel at 1; within the panel
// _stateStack has progress at 0, the failure text at 1 and the lines at 2; within the lines
// _linesStack has the no-movements text at 0 and the table at 1. The caller places the returned
// card.
QWidget* PartnersPage::buildStatementPanel() {
    _statementCard = new WexaCard;
    _statementStack = new QStackedWidget;
    _statementCard->body()->addWidget(_statementStack, 1);
    _statementStack->addWidget(new PyMuted(kChoosePartner, nullptr, Qt::AlignCenter));

    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* tools = new PyActionWrap;
    _statementTitle = new ElidedLabel;
    QFont bold = _statementTitle->font();
    bold.setBold(true);
    _statementTitle->setFont(bold);
    // A set width keeps a long partner name from pushing the buttons beside it along.
    _statementTitle->setFixedWidth(260);
    // Left blank here; refreshStatement() writes the period's dates on both once a partner is
    // selected.
    _fromButton = pageButton({});
    _toButton = pageButton({});
    _copyButton = pageButton(kCopyStatement);
    tools->addWidget(_statementTitle);
    tools->addWidget(_fromButton);
    tools->addWidget(_toButton);
    tools->addWidget(_copyButton);
    connect(_fromButton, &QPushButton::clicked, this, [this] { pickDay(true); });
    connect(_toButton, &QPushButton::clicked, this, [this] { pickDay(false); });
    connect(_copyButton, &QPushButton::clicked, this, &PartnersPage::copyStatement);
    // Without the right to edit, _movementButton stays null, so any later use of it needs a check.
    if (_logic->canEdit()) {
        _movementButton = pageButton(ui_text::kRefPartnerTransaction);
        tools->addWidget(_movementButton);
        // The selected id is read at the click, not when the button is built, so it follows the
        // current choice.
        connect(_movementButton, &QPushButton::clicked, this,
                [this] { movement(_logic->selectedId()); });
    }
    column->addWidget(tools);

    auto* state = new QStackedWidget;
    _stateStack = state;
    auto* progress = new QProgressBar;
    // Equal limits of 0 put the bar in Qt's busy mode, which suits a load of unknown length.
    progress->setRange(0, 0);
    progress->setMaximumHeight(4);
    progress->setTextVisible(false);
    auto* progressHolder = new QWidget;
    auto* progressLayout = new QVBoxLayout(progressHolder);
    progressLayout->addWidget(progress);
    // Takes up the spare height so the thin bar stays at the top.
    progressLayout->addStretch(1);
    state->addWidget(progressHolder);
    state->addWidget(new PyMuted(kStatementUnavailable, nullptr, Qt::AlignCenter));
    auto* lines = new QWidget;
    auto* linesColumn = new QVBoxLayout(lines);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    auto* minis = new PyActionWrap;
    // A reference to the pointer, so the loop fills _minis itself and not a local copy.
    for (QLabel*& mini : _minis) {
        mini = miniLabel();
        minis->addWidget(mini);
    }
    linesColumn->addWidget(minis);
    _linesStack = new QStackedWidget;
    _linesStack->addWidget(new PyMuted(kNoMovements, nullptr, Qt::AlignCenter));
    _table = new QTableView;
    _table->setModel(_model);
    setUpRowTable(_table);
    // A short panel scrolls the lines inside the table rather than overflow.
    _table->setMinimumHeight(96);
    _table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // The figures and dates whole; the description gives way, elided with
    // its tooltip.
    auto* linesScroll = new PyTableScroll(_table, kLeastLinesWidth);
    fitTableInScroll(_table, linesScroll, kLeastLinesWidth);
    _linesStack->addWidget(linesScroll);
    linesColumn->addWidget(_linesStack, 1);
    state->addWidget(lines);
    column->addWidget(state, 1);
    _statementStack->addWidget(panel);
    return _statementCard;
}

QString PartnersPage::summaryText(int index) const {
    return index >= 0 && index < 3 ? _summaryValues[index]->text() : QString();
}

// Redraws everything from the logic's present state, so it can run at any time after construction
// and any number of times.
void PartnersPage::refresh() {
    const PartnerSummaryFigures figures = _logic->summary();
    _summaryValues[0]->setText(moneyText(figures.activeShares) + QLatin1Char('%'));
    // The empty sheet is needed to take the red off again once the shares are back within the
    // limit.
    _summaryValues[0]->setStyleSheet(figures.sharesOverLimit ? QStringLiteral("color: #E85C62;")
                                                             : QString());
    _summaryValues[1]->setText(moneyText(figures.netEquity));
    _summaryValues[2]->setText(QString::number(figures.count));
    // Off during a load, so a click can't start another one on top of it.
    _refresh->setEnabled(!_logic->loading());

    // Clearing also loses the view's current row, which is why the chosen row is noted in the loop
    // and made current again afterwards.
    _listModel->clear();
    int chosen = -1;
    for (const Row& row : _logic->partners()) {
        auto* item = new QStandardItem(toText(row.value("name")));
        const qint64 id = toInt(row.value("id"));
        item->setData(id, kIdRole);
        item->setData(PartnersLogic::partnerLine(row), kLineRole);
        item->setData(PartnersLogic::badgeText(row), kBadgeRole);
        item->setData(id == _logic->selectedId(), kSelectedRole);
        // Counted before the append, so it equals the row this item is about to get: with two
        // entries in place, the third gets 2.
        if (id == _logic->selectedId())
            chosen = _listModel->rowCount();
        _listModel->appendRow(item);
    }
    // The chosen partner is the list's current row, where the keys go on from.
    if (chosen >= 0)
        selectTableRow(_list, chosen);
    // The busy page is for a load with nothing to show yet; on a reload the partners already known
    // stay in view.
    if (_logic->loading() && _logic->partners().isEmpty()) {
        _listStack->setCurrentIndex(0);
    } else {
        _listStack->setCurrentIndex(_logic->partners().isEmpty() ? 1 : 2);
    }
    refreshStatement();
}

// Goes from the outer stack inward and returns at the first state that settles what is shown: no
// partner, loading, no statement, then the lines.
void PartnersPage::refreshStatement() {
    const Row* row = _logic->selected();
    _statementStack->setCurrentIndex(row == nullptr ? 0 : 1);
    if (row == nullptr) {
        return;
    }
    QStackedWidget* state = _stateStack;
    _statementTitle->setText(ui_text::kCsvStatementOf + toText(row->value("name")));
    _fromButton->setText(mixedText(kFrom.arg(dateText(_logic->from()))));
    _toButton->setText(mixedText(kTo.arg(dateText(_logic->to()))));
    const auto& statement = _logic->statement();
    // Set before the early returns below, so the button is right in the loading and failed states
    // too.
    _copyButton->setEnabled(statement.has_value());
    // Tested before the statement itself, so one still held from earlier isn't shown while its
    // successor loads.
    if (_logic->statementLoading()) {
        state->setCurrentIndex(0);
        return;
    }
    if (!statement) {
        state->setCurrentIndex(1);
        return;
    }
    state->setCurrentIndex(2);
    // The first two figures come from the statement, the last two from the partner's own row. The
    // order must match the labels below.
    const QString values[4] = {moneyText(statement->openingBalance),
                               moneyText(statement->closingBalance),
                               PartnersLogic::money(row->value("capital_balance")),
                               PartnersLogic::money(row->value("withdrawals_balance"))};
    const QString labels[4] = {kOpeningMini, kClosingMini, kCapitalMini, kWithdrawalsMini};
    for (int i = 0; i < 4; ++i) {
        _minis[i]->setText(labels[i] + kMiniSeparator + latinIsland(values[i]));
    }
    _model->setRows(statement->rows);
    _linesStack->setCurrentIndex(statement->rows.isEmpty() ? 0 : 1);
}

void PartnersPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayoutBody();
}

// Sets the body side by side or stacked, and in each case lifts the limits the other one left
// behind. setFixedWidth() and setFixedHeight() set both minimum and maximum, so both have to be
// reset when the direction changes.
void PartnersPage::relayoutBody() {
    QWidget* listCard = _bodyLayout->itemAt(0)->widget();
    const int available = std::max(0, width() - 40);
    if (available >= kWideBody) {
        _bodyLayout->setDirection(QBoxLayout::LeftToRight);
        listCard->setMinimumHeight(0);
        listCard->setMaximumHeight(QWIDGETSIZE_MAX);
        listCard->setFixedWidth(360);
        _statementCard->setMinimumHeight(0);
        _statementCard->setMaximumHeight(QWIDGETSIZE_MAX);
        // Fills the page height but doesn't go under 440: a page 800 high gives 540, one 600 high
        // gives 440.
        _body->setMinimumHeight(std::max(440, height() - 260));
        return;
    }
    _bodyLayout->setDirection(QBoxLayout::TopToBottom);
    listCard->setMinimumWidth(0);
    listCard->setMaximumWidth(QWIDGETSIZE_MAX);
    // Stacked cards get a share of the page height within limits. A page 610 high gives 353 for
    // the list and 475 for the statement; one 1000 high would give 580 and 780, cut to 480 and
    // 680.
    listCard->setFixedHeight(std::clamp(static_cast<int>(height() * 0.58), 300, 480));
    _statementCard->setFixedHeight(std::clamp(static_cast<int>(height() * 0.78), 380, 680));
    // Zero drops the minimum set for the wide form, and the layout's own minimum, built from the
    // two card heights, counts again.
    _body->setMinimumHeight(0);
}

void PartnersPage::showMenu(const QPoint& position) {
    // The menu key asks at no particular point: the current entry answers.
    QModelIndex index = _list->indexAt(position);
    if (!index.isValid()) {
        index = _list->currentIndex();
    }
    if (!index.isValid() || !_logic->canEdit()) {
        return;
    }
    // The id is taken before the menu opens. exec() runs an event loop in which refresh() may
    // rebuild the list, and the index would then no longer be valid.
    const qint64 id = index.data(kIdRole).toLongLong();
    QMenu menu(this);
    QAction* movementAction = menu.addAction(kTransactionMenu);
    QAction* editAction = menu.addAction(kEditMenu);
    // The position is relative to the viewport, not the list's frame. A dismissed menu returns
    // null, which matches neither action.
    QAction* chosen = menu.exec(_list->viewport()->mapToGlobal(position));
    if (chosen == movementAction) {
        movement(id);
    } else if (chosen == editAction) {
        // Looked up afresh by id, as the partners may have changed while the menu was open; if
        // this one is gone, nothing opens.
        for (const Row& row : _logic->partners()) {
            if (toInt(row.value("id")) == id) {
                const Row copy = row;
                edit(&copy);
                return;
            }
        }
    }
}

// A null row adds a partner, any other row edits that one, and each needs its own permission. The
// row is read only while the dialog is being built, so it needn't outlive the call. _dialog is a
// QPointer, empty again once the closed dialog deletes itself, which lets the next one open.
void PartnersPage::edit(const Row* row) {
    if (!(row ? _logic->canEdit() : _logic->canCreate()) || _dialog) {
        return;
    }
    auto* dialog = new PartnerEditDialog(PartnersLogic::formFor(row), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    _dialog = dialog;
    // A declined confirmation or a refused save keeps the form with what was
    // typed; the refusal is shown over it.
    dialog->saveWith([this, dialog] {
        const PartnerFormValues values = dialog->values();
        // Whether the form carries an id decides between the edit and the add wording.
        const bool editing = values.id.has_value();
        if (!confirmDataMutation(dialog, editing ? kConfirmEditTitle : kConfirmAddTitle,
                                 editing ? kConfirmEditMessage : kConfirmAddMessage,
                                 editing ? ui_text::kEditConfirm : kConfirmAddLabel))
            return false;
        if (_logic->savePartner(values))
            return true;
        // The keys go to the field the refusal is about, brought into view.
        const QString field = _logic->refusedField();
        // Just the name and the share have a field to go to; a refusal about anything else passes
        // null.
        focusRefusedField(field == QLatin1String("name")    ? dialog->nameField()
                          : field == QLatin1String("share") ? dialog->shareField()
                                                            : nullptr);
        return false;
    });
    // open() returns at once and the save handler runs later, so the handler must not capture this
    // function's locals by reference.
    dialog->open();
}

// An id of 0 stands for no partner and opens nothing. The id is captured by value, so the movement
// goes to the partner the dialog was opened for even if the selection changes.
void PartnersPage::movement(qint64 partnerId) {
    if (!_logic->canEdit() || _dialog || partnerId == 0) {
        return;
    }
    // Used just for the dialog's wording; it stays empty if the id isn't in the list.
    QString name;
    for (const Row& row : _logic->partners()) {
        if (toInt(row.value("id")) == partnerId) {
            name = toText(row.value("name"));
        }
    }
    auto* dialog = new PartnerMovementDialog(name, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    _dialog = dialog;
    dialog->saveWith([this, dialog, partnerId] {
        const PartnerMovementValues values = dialog->values();
        // The logic is called only after a yes: && stops at a declined confirmation, and false is
        // returned as for a failed save.
        return confirmDataMutation(dialog, kConfirmTransactionTitle, kConfirmTransactionMessage,
                                   kConfirmTransactionLabel) &&
               _logic->recordMovement(partnerId, values);
    });
    dialog->open();
}

// True picks the start of the period, false its end; the calendar opens on the day now set, within
// 2000 to 2100. Keeping the returned dialog in _dialog also blocks the other dialogs while it is
// open.
void PartnersPage::pickDay(bool fromEnd) {
    if (_dialog) {
        return;
    }
    _dialog = openDayDialog(
        this,
        new CalendarDayDialog(fromEnd ? _logic->from() : _logic->to(), QDate(2000, 1, 1),
                              QDate(2100, 1, 1), kSave, kCancel, this),
        [this, fromEnd](const QDate& day) { fromEnd ? _logic->setFrom(day) : _logic->setTo(day); });
}

// With empty text the clipboard keeps what it had and no notice appears.
void PartnersPage::copyStatement() {
    const QString text = _logic->statementCsv();
    if (text.isEmpty()) {
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    notify(kCopied);
}

// A message that comes while the page is hidden is dropped, not kept for later, so it doesn't
// appear over another screen.
void PartnersPage::notify(const QString& text) {
    if (isVisible()) {
        TransientNotice::show(noticeHost(this), text);
    }
}

}  // namespace wexa
