/*
 * Runs the entry of a return against an earlier invoice, for sales or purchases. The page owns the
 * return's state, and the table model reads and writes that same state instead of keeping lines of
 * its own. An invoice arrives from the picker dialog or as a prefill, passes through loadInvoice,
 * and refresh then redraws the page. A quantity typed in the table goes from the delegate's editor
 * to applyText, whose signal redraws the figures alone. Saving runs in a fixed order: check,
 * confirmation, save, notice, refresh.
 */
#include "screens/invoices/return_view.h"

#include "screens/invoices/archive_logic.h"
#include "screens/invoices/archive_texts.h"
#include "screens/invoices/archive_view.h"
#include "support/background_task.h"
#include "support/logging.h"
#include "support/money.h"
#include "ui/app_theme.h"
#include "ui/content_scroll.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/shared_views.h"
#include "ui/table_rows.h"
#include "ui/transient_notice.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace wexa {

using archive::money;
using archive::str;

namespace {

QPushButton* returnButton(const QString& label) {
    auto* b = new QPushButton(label);
    b->setAutoDefault(false);
    return b;
}

// Wraps a reader of one text as a table cell. Roles other than display get an empty QVariant, so
// the view falls back on its defaults for them. The parameter is a plain function pointer, so the
// lambdas passed in can't capture anything.
RowsTableModel::Cell textCell(QString (*read)(const Row&)) {
    return [read](const Row& row, int role) -> QVariant {
        return role == Qt::DisplayRole ? QVariant(read(row)) : QVariant();
    };
}

}  // namespace

InvoicePickerDialog::InvoicePickerDialog(QWidget* parent, bool isSales)
    : QDialog(parent), _isSales(isSales) {
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(isSales ? archive_text::kPickerTitleSales : archive_text::kPickerTitlePurchases);
    auto* column = new QVBoxLayout(this);
    _field = new QLineEdit;
    _field->setPlaceholderText(archive_text::kPickerHint);
    _field->addAction(MaterialIcon::icon(QStringLiteral("search"), QColor(Qt::gray)),
                      QLineEdit::LeadingPosition);
    column->addWidget(_field);
    // Titles and readers are matched by position: the third title, the party, belongs to the third
    // reader. A column added to one list needs its partner at the same place in the other, and the
    // stretched column 2 below counts the same way.
    _model = new RowsTableModel(
        {archive_text::kColumnNumber, archive_text::kColumnDate, archive_text::kColumnParty,
         archive_text::kColumnTotal, archive_text::kPaid},
        {textCell([](const Row& r) { return str(r.value(QStringLiteral("invoice_number"))); }),
         textCell([](const Row& r) { return archive::datePart(r.value(QStringLiteral("date"))); }),
         textCell([](const Row& r) { return str(r.value(QStringLiteral("entity_name"))); }),
         textCell([](const Row& r) { return money(r.value(QStringLiteral("total"))); }),
         textCell([](const Row& r) { return money(r.value(QStringLiteral("paid"))); })},
        this);
    _table = new QTableView;
    _table->setModel(_model);
    setUpRowTable(_table);
    _table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    _table->setColumnWidth(0, 90);
    _table->setColumnWidth(1, 100);
    column->addWidget(_table, 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    auto* cancel = returnButton(archive_text::kCancel);
    actions->addWidget(cancel);
    column->addLayout(actions);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_field, &QLineEdit::textChanged, this, &InvoicePickerDialog::search);
    connect(_table, &QTableView::clicked, this,
            [this](const QModelIndex& index) { choose(index.row()); });
    steerPicker(_field, _table, [this](int row) { choose(row); });
    fitDialogToWindow(this, 760);
    // Only the height is set here; the width is the one the call before has settled, so the two
    // lines can't change places.
    resize(width(), 520);
    // The first search is started by hand, because textChanged doesn't fire for a field that is
    // still empty.
    search(QString());
}

// Hands _rows a function that reads and one that shows. The reader captures copies of the flag and
// the query and not the dialog, so it touches no member; the second one works on the model and the
// table.
void InvoicePickerDialog::search(const QString& query) {
    _rows.search(
        [isSales = _isSales, query] {
            try {
                return returns::searchInvoices(isSales, query);
            } catch (const std::exception& error) {
                // A failed load shows an empty list.
                qCWarning(lcScreens).noquote()
                    << archive_text::kPickerFailedLog + QString::fromUtf8(error.what());
                return Rows();
            }
        },
        [this] {
            // The model gets the same list that choose() indexes, so a row number taken from the
            // table names the same invoice in both.
            _model->setRows(_rows.rows());
            if (!_rows.rows().isEmpty())
                selectTableRow(_table, 0);
        });
}

// Ends the dialog with the row given. A number outside the list is ignored: an invalid index gives
// -1, and with three rows a 3 is refused too. The row is stored before accept(), because the
// caller reads picked() once exec() has returned.
void InvoicePickerDialog::choose(int row) {
    if (row < 0 || row >= _rows.rows().size())
        return;
    _picked = _rows.rows().at(row);
    accept();
}

ReturnLinesModel::ReturnLinesModel(returns::ReturnLogic& state, QObject* parent)
    : QAbstractTableModel(parent), _state(state) {}

// For changes made to the state behind the model's back, such as a loaded invoice or a filling of
// all quantities. The empty pair makes the views read everything again; it also drops the
// selection and closes an open editor, so it doesn't suit a change made while typing.
void ReturnLinesModel::reset() {
    beginResetModel();
    endResetModel();
}

// The one way a typed quantity enters the state: the editor at each key, setData and the page's
// setQuantity all come through here. The changed range runs on to the last column so that the
// line's total is redrawn with its quantity. The result tells the editor whether its text has to
// be replaced.
bool ReturnLinesModel::applyText(int row, const QString& typed) {
    const bool clamped = _state.setQuantityText(row, typed);
    emit dataChanged(index(row, kQtyColumn), index(row, columnCount() - 1));
    emit quantitiesChanged();
    return clamped;
}

int ReturnLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_state.lines().size());
}

// The count must agree with the titles in headerData and the cases in data(), where the ninth
// column, number 8, is the default case. A valid parent has no columns, as the table has no child
// rows.
int ReturnLinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 9;
}

// Roles are answered before columns: alignment and font first, then the text to edit, then the
// text to show. A row past the end of the state's lines gives an empty value, which covers a view
// asking with an index older than the lines.
QVariant ReturnLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _state.lines().size())
        return {};
    const returns::ReturnLine& line = _state.lines().at(index.row());
    if (role == Qt::TextAlignmentRole)
        return index.column() == 1 ? QVariant() : QVariant(int(Qt::AlignCenter));
    if (role == Qt::FontRole && (index.column() == 5 || index.column() == 8)) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    // The editor starts from the quantity as text, the same text that column 6 shows, and not from
    // a number put through moneyText.
    if (role == Qt::EditRole && index.column() == kQtyColumn)
        return line.qtyText;
    if (role != Qt::DisplayRole)
        return {};
    const auto two = [](double v) { return moneyText(v); };
    switch (index.column()) {
        case 0:
            return QString::number(line.itemId);
        case 1:
            return line.name;
        case 2:
            return line.unitName;
        case 3:
            return two(line.originalQty);
        case 4:
            return two(line.previouslyReturned);
        case 5:
            return two(line.remaining);
        case 6:
            return line.qtyText;
        case 7:
            return two(line.price);
        default:
            return two(line.total());
    }
}

// Accepts the quantity column alone. It answers true for a clamped value as well, since the state
// has taken a quantity either way.
bool ReturnLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.column() != kQtyColumn)
        return false;
    applyText(index.row(), value.toString());
    return true;
}

Qt::ItemFlags ReturnLinesModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == kQtyColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ReturnLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QStringList headers = {
        archive_text::kColumnId,
        archive_text::kColumnItem,
        archive_text::kColumnUnit,
        _state.isSales() ? archive_text::kColumnSold : archive_text::kColumnBought,
        archive_text::kColumnPrevious,
        archive_text::kColumnRemaining,
        archive_text::kColumnQty,
        archive_text::kColumnPrice,
        archive_text::kColumnTotal};
    // value() gives an empty title for a section outside the list, where at() would stop the
    // program.
    return headers.value(section);
}

// Opens a field that takes digits, dots and commas, or nothing at all, so a quantity can be
// emptied while it is being retyped. Each key goes straight to the model, which keeps the totals
// moving during typing.
QWidget* ReturnQuantityDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                              const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setAlignment(Qt::AlignCenter);
    editor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), editor));
    // The index gives a const model, but applyText writes, hence the cast. The result is null when
    // the view shows some other model, and the keys then reach the state only through
    // setModelData.
    auto* model = qobject_cast<ReturnLinesModel*>(const_cast<QAbstractItemModel*>(index.model()));
    const int row = index.row();
    // Clamped at every key, as the Part's field does, not only on leaving it.
    connect(editor, &QLineEdit::textEdited, editor, [editor, model, row](const QString& typed) {
        if (model != nullptr && model->applyText(row, typed)) {
            // The field takes over the text the state has kept, and it is selected so that the
            // next key replaces it. setText doesn't emit textEdited, so this doesn't call the
            // handler again.
            editor->setText(
                model->data(model->index(row, ReturnLinesModel::kQtyColumn), Qt::EditRole)
                    .toString());
            editor->selectAll();
        }
    });
    return editor;
}

// The view also calls this when dataChanged touches a cell with an open editor, so each key comes
// back here through applyText. Without the test for a modified field, a quantity the user has just
// deleted could be filled in again.
void ReturnQuantityDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* field = static_cast<QLineEdit*>(editor);
    // An editor opened by a typed key already holds that key.
    if (field->text().isEmpty() && !field->isModified())
        field->setText(index.data(Qt::EditRole).toString());
}

// Runs when the editor is left. The text has normally reached the state key by key, and this hands
// it over once more by the same route. The cast relies on createEditor making nothing but a
// QLineEdit.
void ReturnQuantityDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                          const QModelIndex& index) const {
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

// Builds the page from the state, which is set up first because the title, the band and the hint
// are read from it. The prefill is moved into the state and is loaded only when the page is first
// shown.
ReturnInvoicePage::ReturnInvoicePage(const AppUser& user, bool isSales, std::optional<Row> prefill,
                                     bool correctionMode, std::function<void()> onCorrectionDone,
                                     QWidget* parent)
    : QWidget(parent),
      _state(user, isSales, std::move(prefill), correctionMode),
      _onCorrectionDone(std::move(onCorrectionDone)) {
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* titleWrap = new PyActionWrap;
    _title = new QLabel(_state.title());
    _title->setWordWrap(true);
    _title->setStyleSheet(QStringLiteral("font-weight:bold;font-size:16px;"));
    auto* pick = returnButton(archive_text::kPickOriginal);
    _fill = returnButton(archive_text::kFillAll);
    titleWrap->addWidget(_title);
    titleWrap->addWidget(pick);
    titleWrap->addWidget(_fill);
    column->addWidget(titleWrap);

    // A state without a band text gets no label at all, which is why leaveCorrection tests _band
    // before hiding it.
    if (!_state.band().isEmpty()) {
        auto* band = new QLabel(_state.band());
        _band = band;
        band->setWordWrap(true);
        band->setStyleSheet(_state.correctionMode()
                                ? QStringLiteral("background:rgba(80,140,230,0.14);padding:8px;"
                                                 "border-radius:8px;")
                                : QStringLiteral("background:rgba(243,190,78,0.18);padding:8px;"
                                                 "border-radius:8px;"));
        column->addWidget(band);
    }

    auto* invoiceWrap = new PyActionWrap;
    _invoice = new QLineEdit;
    _invoice->setReadOnly(true);
    _invoice->setPlaceholderText(_state.invoiceHint());
    _invoice->setMinimumWidth(260);
    // One action whose icon follows the theme: removing the action would
    // delete its button while a change of style walks the widgets.
    QAction* receipt = _invoice->addAction(QIcon(), QLineEdit::LeadingPosition);
    onThemeChange(_invoice, [this, receipt] {
        receipt->setIcon(
            MaterialIcon::icon(QStringLiteral("receipt_long"), AppTheme::muted(_invoice)));
    });
    // The read-only field acts as a button: eventFilter turns a click, Enter or Space on it into
    // opening the picker.
    _invoice->installEventFilter(this);
    invoiceWrap->addWidget(_invoice);
    _figures = new QLabel;
    invoiceWrap->addWidget(_figures);
    column->addWidget(invoiceWrap);

    _model = new ReturnLinesModel(_state, this);
    _table = new QTableView;
    _table->setModel(_model);
    _table->setItemDelegateForColumn(ReturnLinesModel::kQtyColumn,
                                     new ReturnQuantityDelegate(_table));
    _table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    _table->setSelectionBehavior(QAbstractItemView::SelectItems);
    _table->setSelectionMode(QAbstractItemView::SingleSelection);
    _table->verticalHeader()->hide();
    // Tab leaves the table instead of walking through its cells. The way in is handled by
    // eventFilter, which puts the focus on a quantity.
    _table->setTabKeyNavigation(false);
    _table->setWordWrap(false);
    _table->setTextElideMode(Qt::ElideRight);
    _table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    _table->horizontalHeader()->setMinimumSectionSize(50);
    _table->setColumnWidth(0, 56);
    _table->setColumnWidth(ReturnLinesModel::kQtyColumn, 84);
    _table->installEventFilter(this);
    auto* tableCard = new WexaCard;
    tableCard->setChild(_table);
    column->addWidget(tableCard, 1);

    const bool sales = _state.isSales();
    // The four entries must keep the order used in refreshFigures, which replaces them, and in
    // summaryText, which reads them by number. Only the wording depends on the side: money is
    // refunded for a sale and received for a purchase.
    _summary = new WexaSummaryStrip(
        {{archive_text::kReturnTotal, money(0), {}},
         {sales ? archive_text::kRefundCash : archive_text::kReceiveCash, money(0), {}},
         {sales ? archive_text::kRefundBank : archive_text::kReceiveBank, money(0), {}},
         {sales ? archive_text::kReduceCustomer : archive_text::kReduceSupplier, money(0), {}}});
    column->addWidget(_summary);
    auto* note = new PyMuted(archive_text::kSettlementNote);
    note->setWordWrap(true);
    column->addWidget(note);

    auto* saveRow = new QHBoxLayout;
    _notes = new QLineEdit;
    _notes->setPlaceholderText(archive_text::kNotes);
    saveRow->addWidget(_notes, 1);
    _save = returnButton(archive_text::kSaveReturn);
    _save->setFixedSize(170, 40);
    saveRow->addWidget(_save);
    column->addLayout(saveRow);

    auto* card = new WexaCard;
    card->setChild(holder);
    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->addWidget(card);
    // The lines keep a usable height; a short window scrolls the page.
    content->setMinimumHeight(480);
    QScrollArea* scroll = contentScroll();
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    connect(pick, &QPushButton::clicked, this, &ReturnInvoicePage::pickInvoice);
    connect(_fill, &QPushButton::clicked, this, [this] {
        // The state sends no signal of its own here, so the table and the figures are both told by
        // hand; a reset of the model doesn't emit quantitiesChanged.
        _state.fillAllQuantities();
        _model->reset();
        refreshFigures();
    });
    connect(_save, &QPushButton::clicked, this, &ReturnInvoicePage::saveReturn);
    connect(_notes, &QLineEdit::returnPressed, this, &ReturnInvoicePage::saveReturn);
    connect(_model, &ReturnLinesModel::quantitiesChanged, this, &ReturnInvoicePage::refreshFigures);
    refresh();
}

// Loads a prefilled invoice at the first showing. The flag is set before the timer starts, so
// hiding and showing the page again doesn't load it twice and wipe the quantities typed since. The
// zero timer lets the show event finish first.
void ReturnInvoicePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_prefillStarted || !_state.prefill())
        return;
    _prefillStarted = true;
    QPointer<ReturnInvoicePage> alive(this);
    QTimer::singleShot(0, this, [this, alive] {
        if (alive)
            loadInvoice(*_state.prefill());
    });
}

// The prefill and the picker both end here. The notes belong to the former invoice, so they are
// cleared in the callback, together with the redrawing of the page.
void ReturnInvoicePage::loadInvoice(const Row& invoice) {
    _state.load(invoice, [this] {
        _notes->clear();
        refresh();
    });
}

// Searches the same side, sales or purchases, as the page. Cancelling the dialog changes nothing,
// so the present invoice and its quantities stay.
void ReturnInvoicePage::pickInvoice() {
    InvoicePickerDialog dialog(this, _state.isSales());
    QPointer<ReturnInvoicePage> alive(this);
    if (dialog.exec() == QDialog::Accepted && alive && dialog.picked()) {
        loadInvoice(*dialog.picked());
    }
}

// Reached from the button and from Enter in the notes. The test of saving() covers the second way,
// which a disabled button doesn't stop. The result of the check is handed on to save(), so the
// confirmation stands between the two.
void ReturnInvoicePage::saveReturn() {
    if (_state.saving())
        return;
    const returns::ReturnLogic::SaveCheck check = _state.checkSave();
    if (!check.notice.isEmpty()) {
        notify(check.notice);
        return;
    }
    QPointer<ReturnInvoicePage> alive(this);
    if (!confirmDataMutation(this, archive_text::kSaveConfirmTitle, _state.confirmMessage(),
                             archive_text::kSaveReturn, false) ||
        !alive)
        return;
    _save->setText(archive_text::kSaving);
    _save->setEnabled(false);
    const returns::ReturnLogic::SaveOutcome outcome = _state.save(check, _notes->text());
    // The button is restored before the outcome is looked at, so a refused save leaves it ready
    // for another try, with the notes still in their field.
    _save->setText(archive_text::kSaveReturn);
    _save->setEnabled(true);
    notify(outcome.notice);
    if (!outcome.saved)
        return;
    _notes->clear();
    refresh();
    if (outcome.correctionDone && _onCorrectionDone) {
        // The module may replace this page's callback while it runs.
        const std::function<void()> done = _onCorrectionDone;
        done();
    }
}

// Turns the page back into one for plain returns. Emptying the callback here would destroy a
// function that is still running if saveReturn called the member directly; it calls a copy
// instead.
void ReturnInvoicePage::leaveCorrection() {
    _state.leaveCorrection();
    _onCorrectionDone = {};
    _title->setText(_state.title());
    if (_band != nullptr)
        _band->hide();
}

// Redraws everything that depends on the invoice. Typing a quantity must not come through here but
// through refreshFigures, because the model's reset would close the editor under the user's hands.
void ReturnInvoicePage::refresh() {
    _invoice->setText(_state.invoiceLabel());
    _model->reset();
    _fill->setEnabled(!_state.lines().isEmpty());
    refreshFigures();
}

void ReturnInvoicePage::refreshFigures() {
    _figures->setText(archive_text::kAvailable + QStringLiteral(": ") +
                      money(_state.availableRefund()) + QStringLiteral("    ") +
                      archive_text::kReturnTotal + QStringLiteral(": ") + money(_state.subtotal()));
    const returns::Settlement s = _state.settlement();
    const bool sales = _state.isSales();
    _summary->setItems(
        {{archive_text::kReturnTotal, money(_state.subtotal()), {}},
         {sales ? archive_text::kRefundCash : archive_text::kReceiveCash, money(s.cash), {}},
         {sales ? archive_text::kRefundBank : archive_text::kReceiveBank, money(s.bank), {}},
         {sales ? archive_text::kReduceCustomer : archive_text::kReduceSupplier,
          money(s.due),
          {}}});
}

void ReturnInvoicePage::setQuantity(int line, const QString& typed) {
    _model->applyText(line, typed);
}

// Counts as the strip does: 0 is the return's total, 1 cash, 2 bank and 3 the reduction of the
// party's account.
QString ReturnInvoicePage::summaryText(int index) const {
    return _summary->itemText(index);
}

QString ReturnInvoicePage::figuresText() const {
    return _figures->text();
}

void ReturnInvoicePage::notify(const QString& notice) {
    _lastNotice = notice;
    TransientNotice::show(this, notice);
}

// Watches the invoice field and the table. Returning true keeps the event from the field; the
// table's focus event is passed on, so the table still handles it.
bool ReturnInvoicePage::eventFilter(QObject* object, QEvent* event) {
    if (object == _invoice) {
        if (event->type() == QEvent::MouseButtonRelease) {
            // The dialog runs its own event loop, so it is opened only after the release of the
            // mouse has been dealt with.
            QTimer::singleShot(0, this, &ReturnInvoicePage::pickInvoice);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                pickInvoice();
                return true;
            }
        }
    }
    // A quantity that is already current is left alone. Focus also returns to the table when an
    // editor closes, and without this test the user would be thrown back to the first line after
    // each entry.
    if (object == _table && event->type() == QEvent::FocusIn && _model->rowCount() > 0 &&
        (!_table->currentIndex().isValid() ||
         _table->currentIndex().column() != ReturnLinesModel::kQtyColumn)) {
        // Tab into the lines lands on the first quantity, ready to type.
        _table->setCurrentIndex(_model->index(0, ReturnLinesModel::kQtyColumn));
    }
    return QWidget::eventFilter(object, event);
}

}  // namespace wexa
