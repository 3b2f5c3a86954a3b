/*
 * Shows a grid of records beside an edit form and leaves data, selection, drafts and rights to
 * _logic; the widgets mirror it. Typed text goes to _logic.setText() at once, and after a change
 * in _logic the page calls pushTexts() for the editors and showState() for the rest. _pushing is
 * raised while code fills editors or restores the table, so their signals are not taken for a
 * person's choice. Save and delete go through plan, question and write, then read the list again.
 * Opened screens are stacked above the records page, index 0 of _routes.
 */
#include "screens/entities/official_entity_crud_page.h"

#include "screens/entities/entity_texts.h"
#include "support/errors.h"
#include "ui/app_theme.h"
#include "ui/busy_indicator.h"
#include "ui/content_scroll.h"
#include "ui/dialogs.h"
#include "ui/fitted_table.h"
#include "ui/icons.h"
#include "ui/keyboard_focus.h"
#include "ui/number_text_validator.h"
#include "ui/page_header.h"
#include "ui/page_keys.h"
#include "ui/py_action_wrap.h"
#include "ui/py_form_grid.h"
#include "ui/py_muted.h"
#include "ui/py_table_scroll.h"
#include "ui/refused_field.h"
#include "ui/reveal.h"
#include "ui/surface_box.h"
#include "ui/table_rows.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"
#include "ui/wexa_card.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace wexa {

namespace {

// Beside the form the grid has 58 % of the page: from this width that holds
// the titles of its columns.
constexpr int kSideBySideWidth = 1200;
constexpr int kCellMaxWidth = 210;
constexpr int kLeastGridWidth = 420;
constexpr int kRowHeight = 44;

// Starts from the widget's own font, so the family stays and only size and weight change. A pixel
// size replaces any point size the font had.
QFont boldFont(const QWidget* widget, int pixels) {
    QFont font = widget->font();
    font.setPixelSize(pixels);
    font.setWeight(QFont::ExtraBold);
    return font;
}

// Tells declareKeys() whether the Delete key belongs to the focused widget. No focus at all (null)
// and a read-only line edit both count as no.
bool editsText(const QWidget* widget) {
    if (widget == nullptr)
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    return qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

// Outlines the current row while the table has the focus, so a person tabbing
// through the screen sees where the keys act, whatever part of a tall table
// is in view.
class CurrentRowDelegate : public MixedTextDelegate {
public:
    using MixedTextDelegate::MixedTextDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        MixedTextDelegate::paint(painter, option, index);
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        // Rows are compared, not indexes, so every cell of the current row is marked. With no
        // current index the row is -1, which matches no cell.
        if (view == nullptr || !view->hasFocus() || view->currentIndex().row() != index.row())
            return;
        painter->save();
        painter->setPen(QPen(AppTheme::primary(view), 2));
        // The pen is 2 pixels wide and centred on its line, so moving in by 1 keeps it within the
        // cell: a cell with rows 0 to 43 gets its lines at 1 and 42. There are no side lines, so
        // neighbouring cells join into one band.
        const QRect cell = option.rect.adjusted(0, 1, 0, -1);
        painter->drawLine(cell.topLeft(), cell.topRight());
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        painter->restore();
    }
};

}  // namespace

OfficialEntityCrudPage::OfficialEntityCrudPage(EntityRecordsConfig config, const AppUser& user,
                                               EntityRecordsNavigation navigation, QWidget* parent)
    : QWidget(parent),
      _logic(std::move(config), user),
      _navigation(std::move(navigation)),
      _routes(new QStackedWidget),
      _records(new QWidget) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_routes);
    _routes->addWidget(_records);

    auto* column = new QVBoxLayout(_records);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(buildHeader());

    auto* body = new QWidget;
    _bodyLayout = new QBoxLayout(QBoxLayout::LeftToRight, body);
    _bodyLayout->setContentsMargins(0, 0, 0, 0);
    _bodyLayout->setSpacing(10);
    _gridCard = buildGridCard();
    _formCard = buildFormCard();
    _bodyLayout->addWidget(_gridCard, 58);
    _bodyLayout->addWidget(_formCard, 42);
    _bodyScroll = contentScroll(body);
    column->addWidget(_bodyScroll, 1);

    // The screen takes the focus in its search field, where a person starts.
    setFocusProxy(_search);
    markWorkingField(_search);
    declareKeys();
    // From here on the widgets made by the three build methods are written to, so these calls must
    // come after them. load() comes last, because its reply updates the grid, the editors and the
    // state.
    showState();
    pushTexts();
    load(true);
}

OfficialEntityCrudPage::~OfficialEntityCrudPage() {}

QWidget* OfficialEntityCrudPage::buildHeader() {
    QList<QWidget*> actions;
    _search = new QLineEdit;
    _search->setFixedWidth(260);
    _search->setPlaceholderText(entities_text::kSearchHint);
    connect(_search, &QLineEdit::returnPressed, this, [this] {
        // Typing alone starts no search. The text reaches _logic on Return or through the refresh
        // button, and both go back to the first page, since the old page number may not exist in
        // the new result.
        _logic.searchText = _search->text();
        load(true);
    });
    actions.append(_search);
    auto* refresh = new QPushButton(ui_text::kRefreshMarked);
    refresh->setProperty("variant", QStringLiteral("outlined"));
    connect(refresh, &QPushButton::clicked, this, [this] {
        _logic.searchText = _search->text();
        load(true);
    });
    actions.append(refresh);
    // Given this page as its parent because, without the right to create, the button is left out
    // of the header and would have no owner. It is then hidden, yet _new stays a valid pointer.
    _new = new QPushButton(entities_text::kNew, this);
    connect(_new, &QPushButton::clicked, this, &OfficialEntityCrudPage::newRecord);
    _new->setVisible(_logic.can(RecordAction::Create));
    if (_logic.can(RecordAction::Create))
        actions.append(_new);
    // Unlike the buttons for new and delete, whose visibility is settled here once, this one is
    // shown or hidden by showState() as canSave() changes.
    _save = new QPushButton(entities_text::kSave);
    connect(_save, &QPushButton::clicked, this, &OfficialEntityCrudPage::save);
    actions.append(_save);
    // Owned and hidden in the same way as _new. The Delete key reaches remove() without this
    // button, so the hidden button alone does not stop a deletion; remove() asks planDelete()
    // first.
    _delete = new QPushButton(entities_text::kDeleteButton, this);
    _delete->setProperty("variant", QStringLiteral("outlined"));
    connect(_delete, &QPushButton::clicked, this, &OfficialEntityCrudPage::remove);
    _delete->setVisible(_logic.can(RecordAction::Delete));
    if (_logic.can(RecordAction::Delete))
        actions.append(_delete);
    return new PageHeader(_logic.headerTitle(), _logic.config().subtitle, actions);
}

WexaCard* OfficialEntityCrudPage::buildGridCard() {
    auto* card = new WexaCard(nullptr, {10, 10, 10, 10}, 14);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(6);
    _pageLabel = new QLabel;
    _pageLabel->setFont(boldFont(_pageLabel, 14));
    bar->addWidget(_pageLabel);
    _busy = new BusyIndicator(nullptr, 16);
    bar->addWidget(_busy);
    bar->addStretch();
    // Back and forth as a right-to-left reader turns pages.
    const bool rtl = layoutDirection() == Qt::RightToLeft || qApp->isRightToLeft();
    auto makeArrow = [this, bar](const QString& tip, const QString& icon) {
        auto* button = new QToolButton;
        button->setToolTip(tip);
        button->setAutoRaise(true);
        // The icon is drawn in the theme's text colour, so it has to be made again when the theme
        // changes.
        onThemeChange(this, [this, button, icon] {
            button->setIcon(MaterialIcon::icon(icon, AppTheme::text(this)));
        });
        bar->addWidget(button);
        return button;
    };
    _previous = makeArrow(entities_text::kPrevious, rtl ? "chevron_right" : "chevron_left");
    _next = makeArrow(entities_text::kNext, rtl ? "chevron_left" : "chevron_right");
    connect(_previous, &QToolButton::clicked, this, [this] {
        if (_logic.previousPage())
            load();
    });
    connect(_next, &QToolButton::clicked, this, [this] {
        if (_logic.nextPage())
            load();
    });
    card->body()->addLayout(bar);

    _model = new EntityRowsModel(this);
    _table = new QTableView;
    _table->setModel(_model);
    setUpRowTable(_table);
    // A view does not take ownership of its delegate, so the table is also passed as its parent.
    _table->setItemDelegate(new CurrentRowDelegate(_table));
    _table->installEventFilter(this);
    _table->verticalHeader()->hide();
    _table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    _table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    _table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    _table->horizontalHeader()->setMaximumSectionSize(kCellMaxWidth);
    _table->horizontalHeader()->setStretchLastSection(true);
    _table->setShowGrid(false);
    _table->setFrameShape(QFrame::NoFrame);
    // Must come after setModel(), which gives the view a new selection model; a connection made
    // earlier would watch the old one.
    connect(_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (_pushing || !current.isValid())
                    return;
                // The table's row number serves directly as the index into the rows of _logic,
                // because setRows() copied them in the same order. Sorting or filtering in the
                // view would break this.
                _logic.select(current.row());
                pushTexts();
                showState();
            });
    // Beside the form the grid has about half the page: its columns fit
    // that room, a long name elided with its tooltip, and it scrolls
    // sideways only below what its titles need.
    _tableScroll = new PyTableScroll(_table, kLeastGridWidth);
    fitTableInScroll(_table, _tableScroll, kLeastGridWidth);
    auto* empty = new QLabel(entities_text::kNoData);
    empty->setAlignment(Qt::AlignCenter);
    // showState() picks a page by number, 0 for the empty text and 1 for the table, so the order
    // of these two addWidget() calls matters.
    _gridBody = new QStackedWidget;
    _gridBody->addWidget(empty);
    _gridBody->addWidget(_tableScroll);
    card->body()->addWidget(_gridBody, 1);
    return card;
}

// Chooses the input by the kind of column and connects it so that each edit is stored in _logic
// under the column's name; saving therefore never collects text from widgets. The result has no
// parent yet, and the caller must place it.
QWidget* OfficialEntityCrudPage::makeEditor(const QString& column) {
    QWidget* input = nullptr;
    if (entity_fields::isMultiline(column)) {
        auto* box = new QPlainTextEdit;
        box->setTabChangesFocus(true);
        // Room for three lines plus 18 pixels for the frame and margins: a line spacing of 20
        // gives 78.
        box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 18);
        connect(box, &QPlainTextEdit::textChanged, this, [this, box, column] {
            if (!_pushing)
                _logic.setText(column, box->toPlainText());
        });
        input = box;
    } else {
        auto* line = new QLineEdit;
        if (entity_fields::isNumericField(column)) {
            // The pattern lists the characters allowed but sets no order or count: "1-2,," matches
            // as well as "-12.5". Passing it does not prove that the text is a number.
            line->setValidator(
                new NumberTextValidator(QRegularExpression(QStringLiteral("[0-9.\\-,]*")), line));
            line->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            line->setLayoutDirection(Qt::LeftToRight);
        }
        connect(line, &QLineEdit::textChanged, this, [this, column](const QString& text) {
            // textChanged is also sent when pushTexts() sets the text. Without this check the
            // pushed text would go back to _logic as if it had been typed.
            if (!_pushing)
                _logic.setText(column, text);
        });
        input = line;
    }
    input->setObjectName(column);
    return input;
}

WexaCard* OfficialEntityCrudPage::buildFormCard() {
    auto* card = new WexaCard(nullptr, {12, 12, 12, 12}, 14);
    auto* head = new QHBoxLayout;
    auto* title = new QLabel(_logic.config().formTitle);
    title->setFont(boldFont(title, 16));
    head->addWidget(title);
    head->addStretch();
    _badge = new QLabel;
    _badge->setProperty("role", QStringLiteral("fieldLabel"));
    head->addWidget(_badge);
    card->body()->addLayout(head);

    const TableDefinition& definition = _logic.table();
    const QStringList shown = _logic.formColumns();
    auto* grid = new PyFormGrid({}, 190, 8, 8);
    for (const QString& column : _logic.config().formFields) {
        QWidget* input = makeEditor(column);
        // Entered for shown and hidden fields alike, so pushTexts() and save() find an editor by
        // its column name in either case.
        _editors.insert(column, input);
        if (!shown.contains(column)) {
            // Kept for its text, never shown.
            input->setParent(this);
            input->hide();
            continue;
        }
        auto* cell = new QWidget;
        auto* cellColumn = new QVBoxLayout(cell);
        cellColumn->setContentsMargins(0, 0, 0, 0);
        cellColumn->setSpacing(3);
        auto* label = new QLabel(definition.label(column));
        label->setProperty("role", QStringLiteral("fieldLabel"));
        label->setBuddy(input);
        cellColumn->addWidget(label);
        cellColumn->addWidget(input);
        const QString hint = entity_fields::hint(definition, column);
        if (!hint.isEmpty()) {
            auto* muted = new PyMuted(hint);
            muted->setWordWrap(true);
            cellColumn->addWidget(muted);
        }
        grid->addField(cell);
    }
    // Only the fields scroll. The quick actions are added below, outside the scroll area, and so
    // stay in view when relayout() gives the card a fixed height.
    card->body()->addWidget(contentScroll(grid), 1);

    if (!_logic.config().quickActions.isEmpty()) {
        auto* wrap = new PyActionWrap;
        for (int i = 0; i < _logic.config().quickActions.size(); ++i) {
            const OfficialQuickAction& action = _logic.config().quickActions.at(i);
            auto* button = new QPushButton(action.buttonLabel);
            button->setProperty("variant", QStringLiteral("outlined"));
            onThemeChange(this, [this, button, icon = action.actionIcon] {
                button->setIcon(MaterialIcon::icon(icon, AppTheme::primary(this), 18));
            });
            // The click keeps the index, not the loop's reference, and runQuickAction() looks the
            // action up again.
            connect(button, &QPushButton::clicked, this, [this, i] { runQuickAction(i); });
            wrap->addWidget(button);
            _quickButtons.append(button);
        }
        card->body()->addWidget(wrap);
    }
    return card;
}

// A row outside the model, such as -1 for no selection, is ignored. If the current row changes,
// the handler from buildGridCard() passes it on to _logic, unless the caller has raised _pushing
// as read() does.
void OfficialEntityCrudPage::highlight(int row) {
    if (row < 0 || row >= _model->rowCount())
        return;
    selectTableRow(_table, row);
}

void OfficialEntityCrudPage::selectRecord(int row) {
    highlight(row);
}

// Null while only the records are there, otherwise the topmost page. What it returns is the
// wrapper that open() built around the screen, not the screen itself.
QWidget* OfficialEntityCrudPage::openedScreen() const {
    return _routes->count() > 1 ? _routes->widget(_routes->count() - 1) : nullptr;
}

void OfficialEntityCrudPage::closeOpenedScreen() {
    QWidget* route = _routes->count() > 1 ? _routes->widget(_routes->count() - 1) : nullptr;
    if (route == nullptr)
        return;
    // removeWidget() does not delete the page. deleteLater() waits for the event loop, because
    // this call usually comes from a signal of a button or screen inside that very page, which is
    // still running.
    _routes->removeWidget(route);
    route->deleteLater();
    _routes->setCurrentIndex(_routes->count() - 1);
    // With three pages, closing one uncovers another opened screen, so the table takes the focus
    // only once the records are back.
    if (_routes->count() == 1)
        _table->setFocus();
}

// The layout makes the screen a child of the new wrapper page, so closeOpenedScreen() deletes both
// together. The title is used only when this method builds the bar itself.
void OfficialEntityCrudPage::open(QWidget* screen, const QString& title) {
    auto* route = new QWidget;
    auto* column = new QVBoxLayout(route);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // A screen with a back arrow of its own (it has a backRequested() signal)
    // keeps its own bar, and its arrow takes it away here.
    if (screen->metaObject()->indexOfSignal("backRequested()") >= 0) {
        // The screen is known here only as a QWidget, so the signal is connected by name at run
        // time. closeOpenedScreen() must therefore stay declared as a slot.
        connect(screen, SIGNAL(backRequested()), this, SLOT(closeOpenedScreen()));
        column->addWidget(screen, 1);
        _routes->addWidget(route);
        _routes->setCurrentWidget(route);
        screen->setFocus();
        return;
    }
    auto* bar = new SurfaceBox;
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 6, 12, 6);
    auto* back = new QToolButton;
    back->setAutoRaise(true);
    onThemeChange(this, [this, back] {
        back->setIcon(MaterialIcon::icon(isRightToLeft() ? "arrow_forward" : "arrow_back",
                                         AppTheme::text(this)));
    });
    connect(back, &QToolButton::clicked, this, &OfficialEntityCrudPage::closeOpenedScreen);
    barRow->addWidget(back);
    auto* heading = new QLabel(title);
    heading->setFont(boldFont(heading, 17));
    barRow->addWidget(heading, 1);
    column->addWidget(bar);
    column->addWidget(screen, 1);
    _routes->addWidget(route);
    // The page is made current before the focus is set, since a widget on a hidden page cannot
    // take the focus at once.
    _routes->setCurrentWidget(route);
    screen->setFocus();
}

void OfficialEntityCrudPage::showState() {
    _pageLabel->setText(_logic.pageLabel());
    _busy->setVisible(_logic.loading());
    _previous->setEnabled(_logic.canGoPrevious());
    _next->setEnabled(_logic.canGoNext());
    _badge->setText(_logic.formBadge());
    _save->setVisible(_logic.canSave());
    _gridBody->setCurrentIndex(_logic.rows().isEmpty() ? 0 : 1);
}

void OfficialEntityCrudPage::pushTexts() {
    // A plain flag, not a counter: this method leaves it false. A caller with a guarded block of
    // its own must finish that block before calling, as read() and newRecord() do.
    _pushing = true;
    for (auto it = _editors.cbegin(); it != _editors.cend(); ++it) {
        const QString text = _logic.text(it.key());
        if (auto* line = qobject_cast<QLineEdit*>(it.value())) {
            // Setting a text, even an equal one, moves the cursor and drops the undo history, so
            // an editor that already agrees is left alone.
            if (line->text() != text)
                line->setText(text);
        } else if (auto* box = qobject_cast<QPlainTextEdit*>(it.value())) {
            if (box->toPlainText() != text)
                box->setPlainText(text);
        }
    }
    _pushing = false;
}

// Empty text shows nothing, so callers can pass on an outcome's notice without checking it.
void OfficialEntityCrudPage::notice(const QString& text) {
    if (!text.isEmpty())
        TransientNotice::show(this, text);
}

void OfficialEntityCrudPage::load(bool resetPage) {
    read(resetPage, false);
}

// reportFailure marks a read that follows a committed write. It makes a failure visible and, on
// success, brings the table back into view. When the read is not taken, the model is left as it
// was and the earlier rows stay.
void OfficialEntityCrudPage::read(bool resetPage, bool reportFailure) {
    _logic.load(resetPage, [this, reportFailure](bool taken, const QString& failure) {
        if (!taken) {
            // A plain list read fails quietly; after a committed write the
            // person learns that the list may be out of date.
            if (reportFailure)
                notice(entities_text::kReloadFailed.arg(failure));
            showState();
            return;
        }
        // Resetting the model clears the current row and highlight() sets it again. Without the
        // flag, those signals could reach _logic.select() and be taken for a person's choice.
        _pushing = true;
        _model->setRows(_logic.table(), _logic.gridColumns(), _logic.rows());
        _table->resizeColumnsToContents();
        highlight(_logic.selectedIndex());
        _pushing = false;
        pushTexts();
        showState();
        // After a write the list is shown with what it now holds: the keys
        // that reached the save scrolled it up out of view.
        if (reportFailure)
            revealWhenLaidOut(_table);
    });
    // Shows the busy state while the reply is still to come. If the reply has already run, this
    // only repeats its result.
    showState();
}

void OfficialEntityCrudPage::newRecord() {
    const QString refusal = _logic.newRecord();
    if (!refusal.isEmpty()) {
        notice(refusal);
        return;
    }
    _pushing = true;
    _table->clearSelection();
    // clearSelection() leaves the current index in place, and it must go too: the delegate would
    // still outline the row, and a click on that same row would send no currentRowChanged, so the
    // record could not be chosen again.
    _table->setCurrentIndex({});
    _pushing = false;
    pushTexts();
    showState();
    if (QWidget* first = _editors.value(_logic.formColumns().value(0)))
        first->setFocus();
}

// planSave() either refuses with a notice and the column at fault, or returns the values and the
// question to ask. The values written are those of the plan, so they are the ones it was made for.
// After a commit the list is read again without going back to the first page.
void OfficialEntityCrudPage::save() {
    const WritePlan plan = _logic.planSave();
    if (!plan.notice.isEmpty()) {
        notice(plan.notice);
        focusRefusedField(_editors.value(plan.column));
        return;
    }
    if (!confirmDataMutation(this, plan.title, plan.message, plan.confirmLabel))
        return;
    const EntityRecordsLogic::WriteOutcome outcome = _logic.save(plan.values);
    notice(outcome.notice);
    if (outcome.committed)
        read(false, true);
}

void OfficialEntityCrudPage::remove() {
    const WritePlan plan = _logic.planDelete();
    if (!plan.notice.isEmpty()) {
        notice(plan.notice);
        return;
    }
    // A plan with neither notice nor title means there is nothing to ask or delete, so the method
    // ends silently.
    if (plan.title.isEmpty() ||
        !confirmDataMutation(this, plan.title, plan.message, plan.confirmLabel, true))
        return;
    const EntityRecordsLogic::WriteOutcome outcome = _logic.remove();
    notice(outcome.notice);
    if (!outcome.committed)
        return;
    _pushing = true;
    _table->clearSelection();
    _pushing = false;
    // The form shows what _logic holds after the deletion before the list is read, so it does not
    // depend on whether that read succeeds.
    pushTexts();
    showState();
    read(false, true);
}

void OfficialEntityCrudPage::runQuickAction(int index) {
    const QList<OfficialQuickAction>& actions = _logic.config().quickActions;
    if (index < 0 || index >= actions.size())
        return;
    const QuickActionOutcome outcome = _logic.quickAction(actions.at(index));
    using Kind = QuickActionOutcome::Kind;
    QWidget* screen = nullptr;
    // The heading is the outcome's bar title, except for a statement, which is headed by the
    // party's name.
    QString title = outcome.barTitle;
    switch (outcome.kind) {
        case Kind::Notice:
            notice(outcome.notice);
            return;
        case Kind::Statement:
            if (_navigation.openStatement)
                screen = _navigation.openStatement(_logic.user(), outcome.entityKind,
                                                   outcome.partyId, outcome.partyName, outcome.tab);
            title = outcome.partyName;
            break;
        case Kind::Invoice:
            if (_navigation.openInvoices)
                screen = _navigation.openInvoices(_logic.user(), outcome.mode, outcome.partyId,
                                                  outcome.partyName);
            break;
        case Kind::Voucher:
            if (_navigation.openVouchers)
                screen =
                    _navigation.openVouchers(_logic.user(), outcome.entityType, outcome.partyId,
                                             outcome.partyName, outcome.voucherType);
            break;
    }
    // Reached with null when the navigation callback is not set or returned no screen. The
    // action's own hint is then shown, so the click still gets an answer.
    if (screen == nullptr) {
        notice(actions.at(index).noticeHint);
        return;
    }
    open(screen, title);
}

void OfficialEntityCrudPage::declareKeys() {
    // Wraps an action that cannot decline its key into a handler that answers true. Delete is
    // written out below because it must answer false inside a text field.
    const auto does = [](std::function<void()> act) {
        return [act = std::move(act)] {
            act();
            return true;
        };
    };
    PageKeys keys;
    // Shift changes nothing; with Alt a key is the window's (Alt+F4).
    keys.ignoredModifiers = Qt::ShiftModifier;
    keys.keys << PageKey{Qt::Key_S, true, does([this] { save(); })}
              << PageKey{Qt::Key_F2, false, does([this] { save(); })}
              << PageKey{Qt::Key_F4, false, does([this] { newRecord(); })}
              << PageKey{Qt::Key_F5, false, does([this] { load(); })}
              << PageKey{Qt::Key_Delete, false, [this] {
                             // Inside a text field Delete edits the text, never
                             // the record.
                             if (editsText(QApplication::focusWidget()))
                                 return false;
                             remove();
                             return true;
                         }};
    // On the records only: a screen opened from a record has keys of its own.
    declarePageKeys(_records, std::move(keys));
}

bool OfficialEntityCrudPage::eventFilter(QObject* watched, QEvent* event) {
    // The outline drawn by CurrentRowDelegate depends on the focus, so the viewport is painted
    // again when it comes or goes. The event itself still goes on to the table.
    if (watched == _table &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        _table->viewport()->update();
    return QWidget::eventFilter(watched, event);
}

void OfficialEntityCrudPage::relayout() {
    const bool side = width() >= kSideBySideWidth;
    _sideBySide = side;
    // Qt mirrors LeftToRight in a right-to-left layout, so the grid then stands on the right.
    _bodyLayout->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (side) {
        // The grid and the form share the page's room, 58 to 42.
        _bodyLayout->setStretch(0, 58);
        _bodyLayout->setStretch(1, 42);
        for (WexaCard* card : {_gridCard, _formCard}) {
            // setFixedHeight() in the stacked layout sets both minimum and maximum, so both must
            // be released here, or the cards would keep their old height after the page is
            // widened.
            card->setMinimumHeight(0);
            card->setMaximumHeight(QWIDGETSIZE_MAX);
        }
        return;
    }
    const int room = height();
    _bodyLayout->setStretch(0, 0);
    _bodyLayout->setStretch(1, 0);
    // A share of the page height, held within limits. At 700 the grid gets 476 and the form 504,
    // more than the page together, so the body scrolls; at 400 the lower limits 320 and 360 apply,
    // at 900 the upper ones, 560 and 620.
    _gridCard->setFixedHeight(std::clamp(static_cast<int>(0.68 * room), 320, 560));
    _formCard->setFixedHeight(std::clamp(static_cast<int>(0.72 * room), 360, 620));
}

void OfficialEntityCrudPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void OfficialEntityCrudPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    relayout();
    // The screen takes the focus when it opens, so its keys work at once.
    if (_routes->currentIndex() == 0 && !isAncestorOf(QApplication::focusWidget()))
        _search->setFocus();
}

}  // namespace wexa
