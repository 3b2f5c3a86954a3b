/*
 * Builds the archive page of sales or purchase invoices, with a filter toolbar, a totals strip, a
 * table of documents and a details panel for the chosen one. Filters, rows, selection and detail
 * lines live in _state; the widgets are filled from it by showState and showDetails. A filter
 * change is copied into the state and then load runs, and its callback repaints the page and asks
 * for the selected document's lines again. A row made current in the table goes through
 * loadDetails, and the actions stay disabled until those lines arrive. Questions to the person and
 * the clipboard go through ArchiveDialogs, so a caller can supply its own.
 */
#include "screens/invoices/returns/invoice_archive_page.h"

#include "screens/invoices/returns/archive_question_dialog.h"
#include "screens/invoices/returns/archive_texts.h"
#include "screens/invoices/returns/delete_reason_dialog.h"
#include "screens/invoices/shared/dialog_parts.h"
#include "screens/invoices/shared/rows_table_model.h"
#include "support/mixed_text.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "ui/app_theme.h"
#include "ui/busy_indicator.h"
#include "ui/content_scroll.h"
#include "ui/dialogs.h"
#include "ui/flow_layout.h"
#include "ui/icons.h"
#include "ui/py_action_wrap.h"
#include "ui/py_muted.h"
#include "ui/saving_dialog.h"
#include "ui/table_rows.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"
#include "ui/wexa_summary_strip.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>

namespace wexa {

using archive::money;
using archive::str;

namespace {

using sales::noDefaultButton;

// Reads one field of a row as text through archive::str. The keys passed here are plain ASCII
// names, so fromLatin1 converts them exactly.
QString qs(const Row& row, const char* key) {
    return str(row.value(QString::fromLatin1(key)));
}

// Tells a return by the marker inside its label, not by a code, so the label's wording decides the
// colour in the document column. Whether the actions appear is a separate test,
// archive::isOriginalInvoice.
bool isReturnRow(const Row& row) {
    return qs(row, "kind_label").contains(archive_text::kReturnMarker);
}

// The real questions and the system clipboard.
class WidgetArchiveDialogs : public ArchiveDialogs {
public:
    // Returns nothing when the form is dismissed, which a caller can tell apart from a reason. The
    // form has already closed when the reason comes back, so a later failure can't bring it up
    // again; deleteWithReason covers that case.
    std::optional<QString> askDeleteReason(QWidget* parent, const Row& row) override {
        DeleteReasonDialog dialog(parent, row);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.reason();
    }
    bool deleteWithReason(QWidget* parent, const Row& row,
                          const DeleteWithReason& remove) override {
        DeleteReasonDialog dialog(parent, row);
        // The save has to be set before exec, which blocks until the form closes. That blocking is
        // also why capturing the dialog and the callback by reference works: both outlive each
        // call of the save.
        dialog.saveWith([&dialog, &remove] { return remove(dialog.reason()); });
        // Accepted is the sole result reported as a deletion; any other way of closing the form
        // gives false, and the page then doesn't reload.
        return dialog.exec() == QDialog::Accepted;
    }
    // Asks and nothing more: true lets requestCancel hand the row to its callback, and no data
    // changes here.
    bool askCancel(QWidget* parent, const Row& row) override {
        ArchiveQuestionDialog dialog(parent, archive_text::kCancelTitle,
                                     archive::cancelMessage(row), archive_text::kBack,
                                     archive_text::kOpenReversal, true);
        return dialog.exec() == QDialog::Accepted;
    }
    bool askCorrection(QWidget* parent, const Row& row) override {
        ArchiveQuestionDialog dialog(parent, archive_text::kCorrectTitle,
                                     archive::correctionMessage(row), archive_text::kCancel,
                                     archive_text::kStartCorrection, false);
        return dialog.exec() == QDialog::Accepted;
    }
    void copyText(const QString& copied) override { QApplication::clipboard()->setText(copied); }
};

// The view is made without a parent and gets one from the layout that takes it. setModel doesn't
// take ownership, so both callers give their model the page as parent. The last column isn't
// stretched, which leaves the widths to the resize modes each caller sets next.
QTableView* rowsView(QAbstractItemModel* model) {
    auto* view = new QTableView;
    view->setModel(model);
    setUpRowTable(view);
    view->setShowGrid(false);
    view->horizontalHeader()->setStretchLastSection(false);
    return view;
}

}  // namespace

// The state is set up first because the builders ask it whether this is the sales side, for hints
// and headings. The builders also assign the widget pointers, so showState, which touches nearly
// all of them, must come after the toolbar, the strip and both panels are built.
InvoiceArchivePage::InvoiceArchivePage(const AppUser& user, bool isSales, RowCallback onCancel,
                                       RowCallback onCorrection, ArchiveDialogs* dialogs,
                                       QWidget* parent)
    : QWidget(parent),
      _state(user, isSales),
      _onCancel(std::move(onCancel)),
      _onCorrection(std::move(onCorrection)) {
    // With no dialogs passed, the page creates and owns the real ones. Dialogs passed in stay the
    // caller's and must live as long as the page uses them.
    if (dialogs == nullptr) {
        _ownDialogs = std::make_unique<WidgetArchiveDialogs>();
        dialogs = _ownDialogs.get();
    }
    _dialogs = dialogs;
    // Child widgets inherit this direction, and Qt mirrors horizontal layouts under it: the
    // documents, added first, stand on the right and the details on the left.
    setLayoutDirection(Qt::RightToLeft);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    column->addWidget(buildToolbar());
    // Zeros hold the places until showState sets the same four items. Their order matters, as
    // summaryText reads them by position.
    _summary = new WexaSummaryStrip({{archive_text::kDocuments, QStringLiteral("0"), {}},
                                     {archive_text::kShownNet, money(0), {}},
                                     {ui_text::kSumPaid, money(0), {}},
                                     {shared_text::kOnAccount, money(0), {}}});
    column->addWidget(_summary);
    _content = new QBoxLayout(QBoxLayout::LeftToRight);
    _content->setSpacing(8);
    // The stretches share the width 7 to 5: of 1200 free pixels the documents get about 700 and
    // the details 500. resizeEvent changes the first number when the panels are stacked.
    _content->addWidget(buildDocuments(), 7);
    _content->addWidget(buildDetails(), 5);
    column->addLayout(_content, 1);
    // The lists keep a usable height; a short window scrolls the page inside
    // the height the module gives it.
    content->setMinimumHeight(520);
    QScrollArea* scroll = contentScroll();
    // Ignored in the vertical direction means the content's height is not asked of the parent
    // layout; the scroll area takes what it is given and scrolls the rest.
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // Fills the widgets from the state before the first load is started.
    showState();
    load(true);
}

InvoiceArchivePage::~InvoiceArchivePage() = default;

QWidget* InvoiceArchivePage::buildToolbar() {
    _search = new QLineEdit;
    _search->setPlaceholderText(_state.isSales() ? archive_text::kSearchHintSales
                                                 : archive_text::kSearchHintPurchases);
    _search->setFixedWidth(280);
    _search->addAction(MaterialIcon::icon(QStringLiteral("search"), QColor(Qt::gray)),
                       QLineEdit::LeadingPosition);
    // Takes the member pointer by reference, so one lambda creates the field, stores it in _from
    // or _to, and returns the holder with its label.
    const auto dateField = [](const QString& label, QLineEdit*& field) {
        auto* holder = new QWidget;
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(label));
        field = new QLineEdit;
        field->setPlaceholderText(archive_text::kDateHint);
        field->setFixedWidth(124);
        // A date typed inside the right-to-left page keeps its parts in left-to-right order.
        field->setLayoutDirection(Qt::LeftToRight);
        row->addWidget(field);
        return holder;
    };
    QWidget* from = dateField(archive_text::kFrom, _from);
    QWidget* to = dateField(archive_text::kTo, _to);
    _due = noDefaultButton(archive_text::kDueOnly);
    // As a checkable button it emits toggled for changes made in code as well as for clicks, which
    // is why showAndApplyFilters blocks its signals.
    _due->setCheckable(true);
    _refresh = noDefaultButton(archive_text::kRefresh);
    auto* today = noDefaultButton(archive_text::kToday);
    auto* all = noDefaultButton(archive_text::kAllDates);
    auto* clear = noDefaultButton(archive_text::kClear);
    _context = new PyMuted(QString());
    _context->setMaximumWidth(260);
    auto* wrap = new PyActionWrap;
    // A braced list needs a single element type, so the fields and buttons are cast to QWidget*.
    // The order here is the order on the toolbar.
    for (QWidget* w :
         {static_cast<QWidget*>(_search), from, to, static_cast<QWidget*>(_due),
          static_cast<QWidget*>(_refresh), static_cast<QWidget*>(today), static_cast<QWidget*>(all),
          static_cast<QWidget*>(clear), static_cast<QWidget*>(_context)})
        wrap->addWidget(w);
    // Typing alone loads nothing; Enter in one of the three fields applies all the filters
    // together.
    for (QLineEdit* field : {_search, _from, _to})
        connect(field, &QLineEdit::returnPressed, this, [this] { applyFilters(); });
    connect(_refresh, &QPushButton::clicked, this, [this] { applyFilters(); });
    connect(_due, &QPushButton::toggled, this, [this] { applyFilters(); });
    // The fields are read first, because showAndApplyFilters writes the state back over them.
    // Without that, a search typed but not yet applied would be lost on choosing today.
    connect(today, &QPushButton::clicked, this, [this] {
        takeFields();
        _state.setToday();
        showAndApplyFilters();
    });
    connect(all, &QPushButton::clicked, this, [this] {
        takeFields();
        _state.setAllDates();
        showAndApplyFilters();
    });
    // Unlike the date buttons, this doesn't read the fields first: what they hold is to be
    // replaced by the cleared filters.
    connect(clear, &QPushButton::clicked, this, [this] {
        _state.clearFilters();
        showAndApplyFilters();
    });
    return makePyFrame(wrap, {10, 8, 10, 8});
}

QWidget* InvoiceArchivePage::buildDocuments() {
    // showState picks these pages by number: 0 loading, 1 error, 2 empty, 3 the list. Adding or
    // moving a page here means changing the numbers there.
    _documents = new QStackedWidget;
    _documents->addWidget(buildBusyState());
    _documents->addWidget(buildErrorState());
    _documents->addWidget(buildEmptyState());
    _documents->addWidget(buildDocumentList());
    auto* card = new WexaCard;
    card->setChild(_documents);
    return card;
}

QWidget* InvoiceArchivePage::buildBusyState() {
    auto* busyHolder = new QWidget;
    auto* busyColumn = new QVBoxLayout(busyHolder);
    busyColumn->addStretch();
    return busyHolder;
}

// A failed load with its reason and a retry.
QWidget* InvoiceArchivePage::buildErrorState() {
    auto* errorHolder = new QWidget;
    auto* errorColumn = new QVBoxLayout(errorHolder);
    errorColumn->addStretch();
    auto* errorIcon = new QLabel;
    errorIcon->setPixmap(MaterialIcon::pixmap(QStringLiteral("error"), AppTheme::error(), 32));
    errorColumn->addWidget(errorIcon, 0, Qt::AlignCenter);
    _errorText = new QLabel;
    _errorText->setWordWrap(true);
    _errorText->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(_errorText);
    auto* retry = noDefaultButton(archive_text::kRetry);
    errorColumn->addWidget(retry, 0, Qt::AlignCenter);
    errorColumn->addStretch();
    // Repeats the load for the same page with the filters already in the state; text typed since
    // then isn't taken until the filters are applied.
    connect(retry, &QPushButton::clicked, this, [this] { load(false); });
    return errorHolder;
}

// No document in the filters, with a way to every date.
QWidget* InvoiceArchivePage::buildEmptyState() {
    auto* emptyHolder = new QWidget;
    auto* emptyColumn = new QVBoxLayout(emptyHolder);
    emptyColumn->addStretch();
    auto* emptyIcon = new QLabel;
    emptyIcon->setPixmap(MaterialIcon::pixmap(QStringLiteral("inbox"), QColor(Qt::gray), 32));
    emptyColumn->addWidget(emptyIcon, 0, Qt::AlignCenter);
    auto* emptyText =
        new QLabel(_state.isSales() ? archive_text::kEmptySales : archive_text::kEmptyPurchases);
    emptyText->setWordWrap(true);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyText);
    auto* showAll = noDefaultButton(archive_text::kShowAllDates);
    emptyColumn->addWidget(showAll, 0, Qt::AlignCenter);
    emptyColumn->addStretch();
    // Same steps as the toolbar's button for all dates: the search and the due filter are kept,
    // since the fields are read before the dates are changed.
    connect(showAll, &QPushButton::clicked, this, [this] {
        takeFields();
        _state.setAllDates();
        showAndApplyFilters();
    });
    return emptyHolder;
}

// The page of documents under its heading and the page buttons.
QWidget* InvoiceArchivePage::buildDocumentList() {
    auto* listHolder = new QWidget;
    auto* listColumn = new QVBoxLayout(listHolder);
    listColumn->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    auto* heading =
        new QLabel(_state.isSales() ? archive_text::kSalesLog : archive_text::kPurchasesLog);
    heading->setStyleSheet(QStringLiteral("font-weight:bold;"));
    head->addWidget(heading);
    _pageLabel = new PyMuted(QString());
    head->addWidget(_pageLabel);
    head->addStretch();
    _previous = noDefaultButton(archive_text::kPrevious);
    _next = noDefaultButton(archive_text::kNext);
    head->addWidget(_previous);
    head->addWidget(_next);
    listColumn->addLayout(head);
    // previousPage reports whether it moved, so nothing is loaded when there is no page to go back
    // to. load(false) keeps the page number it has just set.
    connect(_previous, &QPushButton::clicked, this, [this] {
        if (_state.previousPage())
            load(false);
    });
    listColumn->addWidget(buildDocumentTable(), 1);
    return listHolder;
}

QTableView* InvoiceArchivePage::buildDocumentTable() {
    // Makes the cell function of a money column. The key is kept as a bare pointer, which holds
    // because the callers pass string literals; a temporary string would leave it dangling.
    const auto amount = [](const char* key) {
        return [key](const Row& row, int role) -> QVariant {
            if (role == Qt::DisplayRole)
                return money(row.value(QString::fromLatin1(key)));
            // qstrcmp compares the characters, not the pointers. Only the due column can turn
            // amber, and only for an amount that passes isAboveCent.
            if (role == Qt::ForegroundRole && qstrcmp(key, "due") == 0 &&
                isAboveCent(archive::num(row.value(QStringLiteral("due")))))
                return AppTheme::amber();
            return {};
        };
    };
    // Titles and cell functions are matched by position, six of each. Other code relies on the
    // numbers: column 1, the date, is hidden on a narrow page, and columns 0 and 2 stretch.
    _model = new RowsTableModel(
        {archive_text::kColumnDocument, shared_text::kDate,
         _state.isSales() ? archive_text::kCustomer : archive_text::kSupplier, archive_text::kNet,
         ui_text::kSumPaid, shared_text::kOnAccount},
        {[](const Row& row, int role) -> QVariant {
             // Document number 15 shows as "#15", two spaces, then the kind label.
             if (role == Qt::DisplayRole)
                 return QStringLiteral("#") + qs(row, "doc_no") + QStringLiteral("  ") +
                        qs(row, "kind_label");
             if (role == Qt::ForegroundRole && isReturnRow(row))
                 return AppTheme::error();
             return {};
         },
         [](const Row& row, int role) -> QVariant {
             return role == Qt::DisplayRole ? archive::datePart(row.value(QStringLiteral("date")))
                                            : QVariant();
         },
         [](const Row& row, int role) -> QVariant {
             return role == Qt::DisplayRole ? QVariant(qs(row, "entity_name")) : QVariant();
         },
         amount("total"), amount("paid"), amount("due")},
        this);
    _table = rowsView(_model);
    // The figures and the day take the room they need; the document and the
    // party share the rest and elide, so the due column stays in view.
    QHeaderView* header = _table->horizontalHeader();
    header->setMinimumSectionSize(56);
    for (int c = 0; c < 6; ++c)
        header->setSectionResizeMode(
            c, c == 0 || c == 2 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    // The row the keys or a click make current is the document the details
    // and the actions are about.
    chooseCurrentRow(_table, [this](int row) { loadDetails(row); });
    return _table;
}

// Holds a hint and the detail body, of which showDetails shows one at a time. The buttons are
// connected after buildDetailHead and buildDetailActions have run, since those create them.
QWidget* InvoiceArchivePage::buildDetails() {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    _nothingSelected = new PyMuted(archive_text::kPickToSeeDetails, nullptr, Qt::AlignCenter);
    _nothingSelected->setWordWrap(true);
    column->addWidget(_nothingSelected);
    _detailBody = new QWidget;
    auto* body = new QVBoxLayout(_detailBody);
    body->setContentsMargins(0, 0, 0, 0);
    body->addLayout(buildDetailHead());
    _detailParty = new PyMuted(QString());
    _detailParty->setWordWrap(true);
    body->addWidget(_detailParty);
    body->addWidget(buildDetailActions());
    body->addWidget(buildDetailAmounts());
    _linesHeading = new QLabel;
    _linesHeading->setWordWrap(true);
    _linesHeading->setStyleSheet(QStringLiteral("font-weight:bold;"));
    body->addWidget(_linesHeading);
    _noLines = new PyMuted(archive_text::kNoLines);
    _noLines->setWordWrap(true);
    body->addWidget(_noLines);
    body->addWidget(buildDetailLines(), 1);
    column->addWidget(_detailBody, 1);
    connect(_copy, &QPushButton::clicked, this, [this] { copySelected(); });
    connect(_correct, &QPushButton::clicked, this, [this] { requestCorrection(); });
    connect(_cancel, &QPushButton::clicked, this, [this] { requestCancel(); });
    connect(_delete, &QPushButton::clicked, this, [this] { requestDelete(); });
    auto* card = new WexaCard;
    card->setChild(holder);
    return card;
}

// The document's heading with the copy button.
QHBoxLayout* InvoiceArchivePage::buildDetailHead() {
    auto* headRow = new QHBoxLayout;
    _detailHead = new QLabel;
    _detailHead->setWordWrap(true);
    _detailHead->setStyleSheet(QStringLiteral("font-weight:bold;"));
    headRow->addWidget(_detailHead, 1);
    _copy = new QPushButton;
    _copy->setToolTip(archive_text::kCopyTooltip);
    // Keeps Enter from pressing the copy button if the page stands inside a dialog.
    _copy->setAutoDefault(false);
    // The icon is drawn in a fixed colour, so it has to be made again when the theme changes.
    onThemeChange(_copy, [this] {
        _copy->setIcon(MaterialIcon::icon(QStringLiteral("content_copy"), AppTheme::muted(_copy)));
    });
    headRow->addWidget(_copy);
    return headRow;
}

// Correct, cancel and delete, for a document that allows them.
QWidget* InvoiceArchivePage::buildDetailActions() {
    _actions = new QWidget;
    auto* actionRow = new QHBoxLayout(_actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    _correct = noDefaultButton(archive_text::kCorrect);
    _cancel = noDefaultButton(archive_text::kCancelReverse);
    // The enabled selector leaves a disabled button with its usual look. On focus the border grows
    // from 1 to 2 pixels and the padding shrinks by one, 10 + 1 = 9 + 2 across, so the button
    // keeps its size.
    _cancel->setStyleSheet(QStringLiteral(
        "QPushButton:enabled{color:#E85C62;border:1px solid #E85C62;border-radius:6px;"
        "padding:4px 10px;}"
        "QPushButton:enabled:focus{border:2px solid #E85C62;padding:3px 9px;"
        "background:rgba(232,92,98,0.14);}"));
    _delete = noDefaultButton(archive_text::kDelete);
    _delete->setStyleSheet(
        QStringLiteral("QPushButton:enabled{background:#E85C62;color:white;border-radius:6px;"
                       "padding:4px 10px;}"
                       // The focus ring's border comes out of the padding.
                       "QPushButton:enabled:focus{padding:2px 8px;}"));
    actionRow->addWidget(_correct);
    actionRow->addWidget(_cancel);
    actionRow->addWidget(_delete);
    actionRow->addStretch();
    return _actions;
}

// Six caption and value pairs, filled for the document shown.
QWidget* InvoiceArchivePage::buildDetailAmounts() {
    auto* amounts = new PyActionWrap(nullptr, FlowLayout::RunAlignment::Start, 16, 4);
    // Six is the most showDetails can fill: five fixed pairs and the bank account. Its loop runs
    // over these boxes, so a seventh pair would need a seventh box to be seen.
    for (int i = 0; i < 6; ++i) {
        auto* box = new QWidget;
        auto* pair = new QHBoxLayout(box);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(4);
        auto* caption = new PyMuted(QString());
        auto* value = boldLabel();
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        pair->addWidget(caption);
        pair->addWidget(value);
        amounts->addWidget(box);
        _amounts.append({box, caption, value});
    }
    return amounts;
}

// The document's lines.
QTableView* InvoiceArchivePage::buildDetailLines() {
    _linesModel = new RowsTableModel(
        {shared_text::kItem, shared_text::kQuantity, shared_text::kTotal},
        {[](const Row& row, int role) -> QVariant {
             return role == Qt::DisplayRole ? QVariant(qs(row, "name")) : QVariant();
         },
         [](const Row& row, int role) -> QVariant {
             if (role != Qt::DisplayRole)
                 return {};
             // The three-argument arg fills all the places in one pass, so a unit name that
             // happens to contain "%1" is not filled a second time.
             return archive_text::kLineQuantity.arg(money(row.value(QStringLiteral("qty"))),
                                                    qs(row, "unit_name"),
                                                    money(row.value(QStringLiteral("price"))));
         },
         [](const Row& row, int role) -> QVariant {
             return role == Qt::DisplayRole ? money(row.value(QStringLiteral("total")))
                                            : QVariant();
         }},
        this);
    _linesTable = rowsView(_linesModel);
    // The lines are for reading. Without selection or focus, the Tab key passes them by and no
    // line can look like the chosen document.
    _linesTable->setSelectionMode(QAbstractItemView::NoSelection);
    _linesTable->setFocusPolicy(Qt::NoFocus);
    _linesTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    _linesTable->setColumnWidth(1, 150);
    _linesTable->setColumnWidth(2, 80);
    return _linesTable;
}

// Copies the text as typed, with no trimming or checking here. load doesn't read the fields
// itself, so this must run first if their content is to count.
void InvoiceArchivePage::takeFields() {
    _state.filters.search = _search->text();
    _state.filters.from = _from->text();
    _state.filters.to = _to->text();
    _state.filters.dueOnly = _due->isChecked();
}

// Goes back to the first page, because a page number from the old filters means nothing in the new
// result.
void InvoiceArchivePage::applyFilters() {
    takeFields();
    load(true);
}

// The other direction from takeFields: the state is the source and the fields follow. setText
// doesn't emit returnPressed, so the text fields need no blocking.
void InvoiceArchivePage::showAndApplyFilters() {
    _search->setText(_state.filters.search);
    _from->setText(_state.filters.from);
    _to->setText(_state.filters.to);
    {
        // Without the blocker, a changed check would emit toggled and start a load through
        // applyFilters before the one below. The inner braces end the block as soon as the button
        // is set.
        const QSignalBlocker block(_due);
        _due->setChecked(_state.filters.dueOnly);
    }
    load(true);
}

// Showing the state right after the start puts up the loading text and disables refresh; the
// callback shows the result. A selection that is still there has its details read again, as the
// list may have brought new data.
void InvoiceArchivePage::load(bool resetPage) {
    _state.load(resetPage, [this] {
        showState();
        if (_state.selectedIndex() >= 0)
            loadDetails(_state.selectedIndex());
    });
    showState();
}

// Asks for the details itself, whether or not the table reports a change of current row.
void InvoiceArchivePage::selectRow(int index) {
    selectTableRow(_table, index);
    loadDetails(index);
}

void InvoiceArchivePage::loadDetails(int index) {
    // Until the chosen document's lines are in, the details and the actions
    // are still those of the document shown before.
    if (index != _state.selectedIndex()) {
        // Copy stays enabled, as it works on the document still shown. showDetails sets these
        // three again once the lines are in. Reading the same document again doesn't disable them.
        for (QPushButton* b : {_correct, _cancel, _delete})
            b->setEnabled(false);
    }
    _state.loadDetails(index, [this] { showDetails(); });
}

// With row 5 current and the details still those of row 2 this is false, and the actions do
// nothing. No current row, below zero, counts as a match, since no other document has been picked.
bool InvoiceArchivePage::chosenShown() const {
    const int current = currentTableRow(_table);
    return current < 0 || current == _state.selectedIndex();
}

// The loading, error and empty pages appear only without rows, so a reload over rows still held
// leaves the list in view. The order of the tests matters: with no rows, loading wins over an
// error, and an error over the empty page.
void InvoiceArchivePage::showState() {
    const Rows& rows = _state.rows();
    if (_state.loading() && rows.isEmpty())
        _documents->setCurrentIndex(0);
    else if (_state.errorMessage() && rows.isEmpty())
        _documents->setCurrentIndex(1);
    else if (rows.isEmpty())
        _documents->setCurrentIndex(2);
    else
        _documents->setCurrentIndex(3);
    _errorText->setText(_state.errorMessage().value_or(QString()));
    // The table is left alone during a load, which keeps the person's current row. The new rows go
    // in once loading has ended.
    if (!_state.loading())
        _model->setRows(rows);
    _refresh->setText(_state.loading() ? archive_text::kLoadingRefresh : archive_text::kRefresh);
    _refresh->setEnabled(!_state.loading());
    _context->setText(_state.contextLabel());
    _context->setVisible(!_state.contextLabel().isEmpty());
    // The state counts pages from zero, so page 0 is shown as 1.
    _pageLabel->setText(archive_text::kPage.arg(QString::number(_state.page() + 1)));
    _previous->setEnabled(_state.canPrevious());
    _next->setEnabled(_state.canNext());
    // The count is that of the rows held for this page, not of every document that matches the
    // filters.
    _summary->setItems({{archive_text::kDocuments, QString::number(rows.size()), {}},
                        {archive_text::kShownNet, money(_state.pageNet()), {}},
                        {ui_text::kSumPaid, money(_state.pagePaid()), {}},
                        {shared_text::kOnAccount, money(_state.pageDue()), {}}});
    showDetails();
}

void InvoiceArchivePage::showDetails() {
    const Row* row = _state.selected();
    _nothingSelected->setVisible(row == nullptr);
    _detailBody->setVisible(row != nullptr);
    if (row == nullptr)
        return;
    // Only a reloaded list takes the selected row as its current one: a row
    // the person moved on to meanwhile keeps its place while its lines load.
    if (currentTableRow(_table) < 0)
        selectTableRow(_table, _state.selectedIndex());
    _detailHead->setText(qs(*row, "kind_label") + QStringLiteral("  #") + qs(*row, "doc_no"));
    const QString party = qs(*row, "entity_name");
    _detailParty->setText(party.isEmpty() ? archive_text::kNoPartyName : party);
    // Two separate rules: the actions are hidden for a document that isn't an original invoice,
    // and shown but disabled for one that canEditSelected refuses.
    _actions->setVisible(archive::isOriginalInvoice(row));
    const bool editable = _state.canEditSelected();
    for (QPushButton* b : {_correct, _cancel, _delete})
        b->setEnabled(editable);
    QList<std::pair<QString, QString>> amounts{
        {archive_text::kNet, money(row->value(QStringLiteral("total")))},
        {shared_text::kCashMethod, money(row->value(QStringLiteral("cash_amount")))},
        {archive_text::kBank, money(row->value(QStringLiteral("bank_amount")))},
        {shared_text::kOnAccount, money(row->value(QStringLiteral("due")))},
        {shared_text::kDate, archive::datePart(row->value(QStringLiteral("date")))}};
    const QString bankName = qs(*row, "bank_account_name");
    // The account's name is added only when money went through the bank and the name is known. A
    // cash invoice thus fills five boxes and the sixth is hidden.
    if (isAboveCent(archive::num(row->value(QStringLiteral("bank_amount")))) && !bankName.isEmpty())
        amounts.append({archive_text::kBankAccount, bankName});
    // Runs over all the boxes, not just the pairs, so one left from the document before is emptied
    // and hidden.
    for (int i = 0; i < _amounts.size(); ++i) {
        const bool shown = i < amounts.size();
        _amounts[i].box->setVisible(shown);
        _amounts[i].caption->setText(shown ? amounts[i].first + QLatin1Char(':') : QString());
        _amounts[i].value->setText(shown ? mixedText(amounts[i].second) : QString());
        // The label's text has passed through mixedText for display; the value as written is kept
        // beside it for detailAmounts.
        _amounts[i].value->setProperty("plainValue", shown ? amounts[i].second : QString());
    }
    const Rows& lines = _state.detailLines();
    _linesHeading->setText(archive_text::kLinesHeading + QStringLiteral(" ") +
                           archive_text::kItems.arg(QString::number(lines.size())));
    _linesModel->setRows(lines);
    _noLines->setVisible(lines.isEmpty());
    _linesTable->setVisible(!lines.isEmpty());
}

QList<std::pair<QString, QString>> InvoiceArchivePage::detailAmounts() const {
    QList<std::pair<QString, QString>> shown;
    // isHidden reads the flag showDetails set on the box itself. isVisible would also be false
    // whenever the page isn't on screen, and the list would come out empty. Captions include their
    // colon.
    for (const AmountPair& pair : _amounts)
        if (!pair.box->isHidden())
            shown.append({pair.caption->text(), pair.value->property("plainValue").toString()});
    return shown;
}

// The text is kept as well as shown, so lastNotice can still give it after the notice has gone.
void InvoiceArchivePage::notify(const QString& notice) {
    _lastNotice = notice;
    // Over the form the person has open, where the refusal is read.
    TransientNotice::show(noticeHost(this), notice);
}

// Copies the document in the details, with the lines shown, even if the table's current row has
// moved on. It needs no right to edit.
void InvoiceArchivePage::copySelected() {
    const Row* row = _state.selected();
    if (row == nullptr)
        return;
    _dialogs->copyText(archive::copyText(*row, _state.detailLines(), _state.isSales()));
    notify(archive_text::kCopied);
}

void InvoiceArchivePage::requestDelete() {
    const Row* selected = _state.selected();
    if (selected == nullptr || !_state.canEditSelected() || !chosenShown())
        return;
    // A copy, because the pointer leads into the state's rows, and the open form runs an event
    // loop in which a load could replace them.
    const Row row = *selected;
    // The same event loop may see the page destroyed; the pointer then turns null and the members
    // are not touched.
    QPointer<InvoiceArchivePage> alive(this);
    // The deletion is the reason form's save: a declined confirmation or a
    // refused deletion keeps the form open with the reason typed, the
    // refusal shown over it.
    const bool deleted =
        _dialogs->deleteWithReason(this, row, [this, &alive, &row](const QString& reason) {
            // The reason is checked again here, so a dialog passed in by a caller can't delete
            // with one that reasonAcceptable refuses.
            if (!alive || !archive::reasonAcceptable(reason))
                return false;
            // The confirmation waits for the person too, so the page is checked once more after
            // it, before the state is used.
            if (!confirmDataMutation(noticeHost(this), archive_text::kDeleteConfirmTitle,
                                     archive::deleteConfirmMessage(row, reason),
                                     archive_text::kDeleteConfirmLabel, true) ||
                !alive)
                return false;
            const auto outcome = _state.deleteInvoice(row, reason);
            notify(outcome.notice);
            // False keeps the form open for another try; true closes it, and the list is then
            // loaded again from its first page.
            return outcome.deleted;
        });
    if (alive && deleted)
        load(true);
}

// Changes no data itself: after a yes, the callback receives a copy of the row and does the rest.
// With an empty callback the answer has no effect.
void InvoiceArchivePage::requestCancel() {
    const Row* selected = _state.selected();
    if (selected == nullptr || !_state.canEditSelected() || !chosenShown())
        return;
    const Row row = *selected;
    if (_dialogs->askCancel(this, row) && _onCancel)
        _onCancel(row);
}

// Follows the same steps as requestCancel, with the correction question and the other callback.
void InvoiceArchivePage::requestCorrection() {
    const Row* selected = _state.selected();
    if (selected == nullptr || !_state.canEditSelected() || !chosenShown())
        return;
    const Row row = *selected;
    if (_dialogs->askCorrection(this, row) && _onCorrection)
        _onCorrection(row);
}

// The index follows the strip's order: 0 documents, 1 net, 2 paid, 3 on account.
QString InvoiceArchivePage::summaryText(int index) const {
    return _summary->itemText(index);
}

// From 900 pixels up the panels stand side by side; at 899 the documents go above the details and
// the date column is hidden to leave room for the rest.
void InvoiceArchivePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = width() >= 900;
    _content->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Only the documents' share is changed, the details keep their 5. Stacked, 660 free pixels of
    // height split into about 360 and 300.
    _content->setStretch(0, wide ? 7 : 6);
    _table->setColumnHidden(1, !wide);
}

}  // namespace wexa
