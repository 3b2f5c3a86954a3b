/*
 * Shows one party's account statement and keeps the widgets in step with an EntityStatementLogic
 * that the page owns. The constructor builds the app bar, the header and the tabs, connects the
 * logic's signals and only then calls load(). From there control goes in a circle: buttons and
 * chosen days call into the logic, and its changed signal runs render(), which reads the logic's
 * state back into the labels, the tables and the period buttons. The build methods fill the widget
 * pointers that render() and the later connections use, so they have to run first.
 */
#include "screens/statements/official_entity_statement_page.h"

#include "reports/report_values.h"
#include "screens/statements/statement_lines_model.h"
#include "screens/statements/statement_rows_tab.h"
#include "screens/statements/statement_texts.h"
#include "screens/statements/statement_widgets.h"
#include "support/shared_texts.h"
#include "ui/app_theme.h"
#include "ui/busy_indicator.h"
#include "ui/dialogs.h"
#include "ui/fitted_table.h"
#include "ui/flow_layout.h"
#include "ui/icons.h"
#include "ui/latin_island.h"
#include "ui/py_action_wrap.h"
#include "ui/py_page_frame.h"
#include "ui/py_table_scroll.h"
#include "ui/reveal.h"
#include "ui/surface_box.h"
#include "ui/table_rows.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace wexa {

namespace {

using namespace statement_widgets;

using namespace statement_text;

// Below this the statement's lines scroll sideways.
constexpr int kLeastLinesWidth = 640;

// The icon is drawn in the theme callback because its colour comes from the owner's theme. The
// callback keeps plain pointers, so the button has to live as long as the owner's theme callbacks
// can run.
QPushButton* iconButton(const QString& text, const QString& icon, QWidget* owner) {
    auto* button = new QPushButton(text);
    onThemeChange(owner, [button, icon, owner] {
        button->setIcon(MaterialIcon::icon(icon, AppTheme::text(owner), 18));
    });
    return button;
}

// The running balance in bold.
class BoldColumnDelegate : public QStyledItemDelegate {
public:
    // The column is the model's index, not the place on screen, so the bold stays with the balance
    // even if the header's sections are moved.
    BoldColumnDelegate(int column, QObject* parent)
        : QStyledItemDelegate(parent), _column(column) {}

protected:
    // The base call comes first because it can replace the font with one from the model; the bold
    // is then added to whatever font came out.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == _column) {
            option->font.setBold(true);
        }
    }

private:
    int _column;
};

}  // namespace

OfficialEntityStatementPage::OfficialEntityStatementPage(const QString& entityKind, qint64 entityId,
                                                         const QString& entityName, int initialTab,
                                                         QWidget* parent)
    : QWidget(parent), _logic(entityKind, entityId, entityName, initialTab) {
    setObjectName(QStringLiteral("OfficialEntityStatementPage"));
    // The logic is handed the clipboard as a function, so the tie to QGuiApplication stays in the
    // page.
    _logic.setClipboard([](const QString& text) { QGuiApplication::clipboard()->setText(text); });
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildAppBar());
    auto* frame = new PyPageFrame(this, {12, 12, 12, 12});
    outer->addWidget(frame, 1);
    frame->addSection(buildHeader());

    _tabs = new QTabWidget;
    _tabs->setUsesScrollButtons(true);
    _tabs->tabBar()->setExpanding(false);
    // The theme marks the current tab alone; a tab bar reached by Tab shows it has the focus.
    onThemeChange(this, [this] {
        _tabs->tabBar()->setStyleSheet(
            QStringLiteral("QTabBar::tab:selected:focus { background: %1; border-radius: 6px; }")
                .arg(AppTheme::control(this).name()));
    });
    // The first title is taken for the statement tab, so the list must not be empty.
    const QStringList titles = _logic.tabTitles();
    _tabs->addTab(buildStatementTab(), titles.first());
    // The candidate tabs in the order they are shown. A title missing from tabTitles() leaves its
    // tab out and the later ones move up: without the invoices, the vouchers sit at index 1
    // instead of 2.
    const QList<std::pair<QString, RowTableColumns>> rowTabs{
        {kTabInvoices, EntityStatementLogic::invoiceColumns()},
        {shared_text::kVouchers, EntityStatementLogic::voucherColumns()},
        {ui_text::kNoticesTitle, EntityStatementLogic::confirmationColumns()}};
    for (const auto& [title, columns] : rowTabs) {
        if (titles.contains(title)) {
            auto* tab = new StatementRowsTab(title, columns);
            _rowTabs.append(tab);
            _tabs->addTab(tab, title);
        }
    }
    // firstTab() counts over the tabs actually added, so this has to wait until the loop is done.
    _tabs->setCurrentIndex(_logic.firstTab());
    frame->addSection(_tabs, true);

    // Connected before load() below, so that a change or notice sent during the load itself is not
    // lost.
    connect(&_logic, &EntityStatementLogic::changed, this, &OfficialEntityStatementPage::render);
    connect(&_logic, &EntityStatementLogic::notice, this,
            [this](const QString& text) { TransientNotice::show(this, text, 4000); });
    connect(_back, &QPushButton::clicked, this, [this] {
        emit backRequested();
        // Inside a holder the page only sends the signal and leaves its removal to the holder;
        // closing here is for a page that is a window itself.
        if (isWindow()) {
            close();
        }
    });
    // The closing balance takes its colour from the theme inside render(), so a new theme needs a
    // full render.
    onThemeChange(this, [this] { render(); });
    _logic.load();
}

// Sets _back and _title. The constructor connects _back afterwards, so this has to be called
// before that.
QWidget* OfficialEntityStatementPage::buildAppBar() {
    auto* bar = new SurfaceBox(nullptr, 0);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 12, 6);
    _back = new QPushButton;
    _back->setFlat(true);
    _back->setAccessibleName(QStringLiteral("back"));
    onThemeChange(this, [this] {
        // Back points to where reading starts: to the right in a right-to-left layout, which is
        // the forward arrow, and to the left otherwise.
        _back->setIcon(MaterialIcon::icon(
            isRightToLeft() ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"),
            AppTheme::text(this), 22));
    });
    _title = boldLabel(_logic.pageTitle());
    // With its width hint ignored, a long title is cut instead of forcing the page wider; the
    // tooltip still gives it whole.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _title->setToolTip(_logic.pageTitle());
    row->addWidget(_back);
    row->addWidget(_title, 1);
    return bar;
}

// Creates the widgets that render() fills: the name, the spinner, the four figures and the two
// period buttons. The figures and the period buttons stay without text until then.
QWidget* OfficialEntityStatementPage::buildHeader() {
    auto* card = new WexaCard;
    auto* first = new QHBoxLayout;
    _name = boldLabel();
    _name->setWordWrap(true);
    // Room for two wrapped lines and 4 pixels to spare: with a line spacing of 18 the limit is 18
    // * 2 + 4 = 40.
    _name->setMaximumHeight(_name->fontMetrics().lineSpacing() * 2 + 4);
    _name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _spinner = new BusyIndicator(nullptr, 18);
    _refresh = iconButton(kRefresh, QStringLiteral("refresh"), this);
    _copy = iconButton(kCopyStatement, QStringLiteral("content_copy"), this);
    connect(_refresh, &QPushButton::clicked, &_logic, &EntityStatementLogic::load);
    connect(_copy, &QPushButton::clicked, &_logic, &EntityStatementLogic::copyStatement);
    first->addWidget(_name, 1);
    first->addWidget(_spinner);
    first->addWidget(_refresh);
    first->addWidget(_copy);
    card->body()->addLayout(first);

    auto* second = new PyActionWrap(nullptr, FlowLayout::RunAlignment::Start, 8, 8);
    // The labels' order is the order of _statValues, and render() writes its figures by the same
    // index. Change both together, and keep the closing balance last, since render() colours the
    // last label.
    for (const QString& label : {kOpeningBalance, kTotalDebit, kTotalCredit, kClosingBalance}) {
        QLabel* value = figureLabel();
        WexaCard* tile = figureCard(label, value);
        tile->setMinimumWidth(140);
        _statValues.append(value);
        second->addWidget(tile);
    }
    _fromButton = iconButton({}, QStringLiteral("calendar_month"), this);
    _toButton = iconButton({}, QStringLiteral("calendar_month"), this);
    // True picks the first day of the period, false its last.
    connect(_fromButton, &QPushButton::clicked, this, [this] { pickDay(true); });
    connect(_toButton, &QPushButton::clicked, this, [this] { pickDay(false); });
    second->addWidget(_fromButton);
    second->addWidget(_toButton);
    card->body()->addWidget(second);
    return card;
}

// Puts the lines table and the text for an empty statement in one stack, so that the card keeps
// its place whichever is shown.
QWidget* OfficialEntityStatementPage::buildStatementTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 0);
    _linesTable = new QTableView;
    _linesModel = new StatementLinesModel(this);
    _linesTable->setModel(_linesModel);
    setUpTable(_linesTable);
    // The delegate serves the whole table and changes one column. A view does not own its
    // delegate, so the table is made its parent to have it deleted along with it.
    _linesTable->setItemDelegate(
        new BoldColumnDelegate(StatementLinesModel::kBalanceColumn, _linesTable));
    _linesBody = new QStackedWidget;
    // Index 0 is the text and index 1, added below, the table; render() switches by these numbers.
    _linesBody->addWidget(centredText(kNoLines));
    // The dates, references and figures whole; the description gives way.
    auto* linesScroll = new PyTableScroll(_linesTable, kLeastLinesWidth);
    fitTableInScroll(_linesTable, linesScroll, kLeastLinesWidth);
    _linesBody->addWidget(linesScroll);
    auto* card = new WexaCard;
    card->body()->addWidget(_linesBody, 1);
    column->addWidget(card, 1);
    return page;
}

// Compares the whole title and gives null when this party has no such tab.
StatementRowsTab* OfficialEntityStatementPage::rowsTab(const QString& title) const {
    for (StatementRowsTab* tab : _rowTabs) {
        if (tab->title() == title) {
            return tab;
        }
    }
    return nullptr;
}

// Rewrites everything from the logic's present state and keeps nothing of its own, so it may run
// at any time after the widgets are built, also while loading.
void OfficialEntityStatementPage::render() {
    const bool loading = _logic.loading();
    _name->setText(_logic.party().label + kLabelSeparator + _logic.displayName());
    _spinner->setVisible(loading);
    _refresh->setEnabled(!loading);
    _copy->setEnabled(_logic.canCopy());
    // In the order of the labels in buildHeader(). The loop runs over the labels, so a label added
    // there needs a figure here, or the read goes past the array's end.
    const double figures[] = {_logic.opening(), _logic.totalDebit(), _logic.totalCredit(),
                              _logic.closing()};
    for (int i = 0; i < _statValues.size(); ++i) {
        _statValues[i]->setText(reports::money(figures[i]));
    }
    const QColor closing = _logic.closingIsDebt() ? AppTheme::error() : AppTheme::primary(this);
    _statValues.last()->setStyleSheet(QStringLiteral("color: %1;").arg(closing.name()));
    _fromButton->setText(kFrom.arg(latinIsland(_logic.fromDay())));
    _toButton->setText(kTo.arg(latinIsland(_logic.toDay())));

    // Lines and balances belong together by row, so both go to the model in one call.
    _linesModel->setLines(_logic.lines(), _logic.runningBalances());
    _linesBody->setCurrentIndex(_logic.lines().isEmpty() ? 0 : 1);
    for (StatementRowsTab* tab : _rowTabs) {
        const QString& title = tab->title();
        // The last branch serves the one title left, the notices. A new kind of tab needs its own
        // branch before it.
        tab->setRows(title == kTabInvoices             ? _logic.invoices()
                     : title == shared_text::kVouchers ? _logic.vouchers()
                                                       : _logic.confirmations());
    }
}

void OfficialEntityStatementPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Opened over a page that was scrolled down (to the action that opens
    // it), the statement starts at its top: its back arrow, title and
    // actions in view.
    if (!_shownOnce) {
        _shownOnce = true;
        revealWhenLaidOut(this, 0);
    }
}

void OfficialEntityStatementPage::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Given the keys as a whole when it opens, the page is brought in view
    // from its top, not from wherever the scroll around it brought its middle.
    revealWhenLaidOut(this, 0);
}

// Opens the picker on the present first or last day of the period; the chosen day goes to the
// matching setter of the logic.
void OfficialEntityStatementPage::pickDay(bool start) {
    auto* dialog = new CalendarDayDialog(
        start ? _logic.from() : _logic.to(), EntityStatementLogic::firstSelectableDay(),
        EntityStatementLogic::lastSelectableDay(), {}, ui_text::kCancel, this);
    // Held in a QPointer, so openDialog() gives null again once the dialog is deleted.
    _dialog = dialog;
    openDayDialog(this, dialog, [this, start](const QDate& day) {
        start ? _logic.setFrom(day) : _logic.setTo(day);
    });
}

}  // namespace wexa
