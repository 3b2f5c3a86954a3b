/*
 * Lays out the page on which a return is made and passes the user's actions to _state, which holds
 * the invoice, its lines and the amounts. An invoice arrives through loadInvoice, from the prefill
 * at the first show or from the picker, and refresh then redraws everything from _state. An edited
 * quantity goes through the model, whose quantitiesChanged signal redraws the figures alone.
 * saveReturn checks, asks, saves and redraws, in that order. The widgets don't watch _state, so
 * code that changes it directly has to call refresh or refreshFigures itself.
 */
#include "screens/invoices/returns/return_invoice_page.h"

#include "screens/invoices/returns/archive_logic.h"
#include "screens/invoices/returns/archive_texts.h"
#include "screens/invoices/returns/invoice_picker_dialog.h"
#include "screens/invoices/returns/return_lines_model.h"
#include "screens/invoices/returns/return_quantity_delegate.h"
#include "screens/invoices/shared/dialog_parts.h"
#include "support/background_task.h"
#include "support/logging.h"
#include "support/money.h"
#include "ui/app_theme.h"
#include "ui/content_scroll.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/page_keys.h"
#include "ui/py_action_wrap.h"
#include "ui/py_muted.h"
#include "ui/table_rows.h"
#include "ui/transient_notice.h"
#include "ui/wexa_card.h"
#include "ui/wexa_summary_strip.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace wexa {

using archive::money;
using archive::str;

namespace {

using sales::noDefaultButton;

// The least width of the quantity column; showEvent widens it when the header needs more.
constexpr int kQtyFieldWidth = 84;

}  // namespace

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
    // The build methods create the widgets that the connections, declareKeys and refresh below use
    // without a null test, so they have to run before those.
    column->addWidget(buildTitleRow());
    // Without a prefill the text is empty and no band is built; _band then stays null, which
    // leaveCorrection tests for.
    if (!_state.band().isEmpty())
        column->addWidget(buildBand());
    column->addWidget(buildInvoiceRow());
    column->addWidget(buildLinesTable(), 1);
    addFooter(column);

    auto* card = new WexaCard;
    card->setChild(holder);
    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->addWidget(card);
    // The lines keep a usable height; a short window scrolls the page.
    content->setMinimumHeight(480);
    QScrollArea* scroll = contentScroll();
    // With Ignored the height hint of the scroll area doesn't count, so a tall content can't force
    // the page to grow and is scrolled instead.
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // The quantities are written straight into _state, past the model. The reset makes the table
    // read them again, and as it doesn't emit quantitiesChanged, the figures are refreshed here by
    // hand.
    connect(_fill, &QPushButton::clicked, this, [this] {
        _state.fillAllQuantities();
        _model->reset();
        refreshFigures();
    });
    connect(_save, &QPushButton::clicked, this, &ReturnInvoicePage::saveReturn);
    declareKeys();
    connect(_model, &ReturnLinesModel::quantitiesChanged, this, &ReturnInvoicePage::refreshFigures);
    // Nothing is loaded yet, so this shows an empty table and leaves the fill button disabled.
    refresh();
}

// The title with the buttons that pick the original invoice and fill every
// quantity.
QWidget* ReturnInvoicePage::buildTitleRow() {
    auto* titleWrap = new PyActionWrap;
    _title = new QLabel(_state.title());
    _title->setWordWrap(true);
    _title->setStyleSheet(QStringLiteral("font-weight:bold;font-size:16px;"));
    auto* pick = noDefaultButton(archive_text::kPickOriginal);
    _fill = noDefaultButton(archive_text::kFillAll);
    titleWrap->addWidget(_title);
    titleWrap->addWidget(pick);
    titleWrap->addWidget(_fill);
    connect(pick, &QPushButton::clicked, this, &ReturnInvoicePage::pickInvoice);
    return titleWrap;
}

// The band that tells what kind of return this is.
QWidget* ReturnInvoicePage::buildBand() {
    auto* band = new QLabel(_state.band());
    _band = band;
    band->setWordWrap(true);
    // A correction gets a blue tint, any other prefilled return an amber one.
    band->setStyleSheet(_state.correctionMode()
                            ? QStringLiteral("background:rgba(80,140,230,0.14);padding:8px;"
                                             "border-radius:8px;")
                            : QStringLiteral("background:rgba(243,190,78,0.18);padding:8px;"
                                             "border-radius:8px;"));
    return band;
}

// The original invoice's field and its figures.
QWidget* ReturnInvoicePage::buildInvoiceRow() {
    auto* invoiceWrap = new PyActionWrap;
    _invoice = new QLineEdit;
    // The text is only the label of the chosen invoice. Typing in it would change nothing in
    // _state, so a click or a key opens the picker instead.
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
    _invoice->installEventFilter(this);
    invoiceWrap->addWidget(_invoice);
    _figures = new QLabel;
    invoiceWrap->addWidget(_figures);
    return invoiceWrap;
}

// The original lines, the quantity to return edited in place.
QWidget* ReturnInvoicePage::buildLinesTable() {
    _model = new ReturnLinesModel(_state, this);
    _table = new QTableView;
    _table->setModel(_model);
    // The view doesn't take ownership of a delegate, so the table is also made its parent and
    // deletes it.
    _table->setItemDelegateForColumn(ReturnLinesModel::kQtyColumn,
                                     new ReturnQuantityDelegate(_table));
    // These triggers apply to the whole table; it is flags() in the model that limits editing to
    // the quantity column.
    _table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    _table->setSelectionBehavior(QAbstractItemView::SelectItems);
    _table->setSelectionMode(QAbstractItemView::SingleSelection);
    _table->verticalHeader()->hide();
    // Tab leaves the table instead of walking through its cells, so the keyboard can go on to the
    // notes.
    _table->setTabKeyNavigation(false);
    _table->setWordWrap(false);
    _table->setTextElideMode(Qt::ElideRight);
    _table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    _table->horizontalHeader()->setMinimumSectionSize(50);
    _table->setColumnWidth(0, 56);
    _table->setColumnWidth(ReturnLinesModel::kQtyColumn, kQtyFieldWidth);
    _table->installEventFilter(this);
    auto* tableCard = new WexaCard;
    tableCard->setChild(_table);
    return tableCard;
}

// The return's totals, the settlement note, the notes and the save button.
void ReturnInvoicePage::addFooter(QVBoxLayout* column) {
    const bool sales = _state.isSales();
    // The four items stand in the same order as in refreshFigures, and summaryText reads them by
    // that position; a change of order has to be made in both places.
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
    _save = noDefaultButton(archive_text::kSaveReturn);
    _save->setFixedSize(170, 40);
    saveRow->addWidget(_save);
    column->addLayout(saveRow);
}

void ReturnInvoicePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The quantity's field is 84 wide, its column as wide as its title in
    // the theme's header font, known once the page is polished.
    _table->setColumnWidth(ReturnLinesModel::kQtyColumn,
                           std::max(kQtyFieldWidth, _table->horizontalHeader()->sectionSizeHint(
                                                        ReturnLinesModel::kQtyColumn)));
    // A page is shown again whenever its tab comes back, so the flag limits the prefill to one
    // load. Without it a later show would replace the invoice and the quantities typed since.
    if (_prefillStarted || !_state.prefill())
        return;
    _prefillStarted = true;
    QPointer<ReturnInvoicePage> alive(this);
    // The load starts from the event loop, once this show event has been handled.
    QTimer::singleShot(0, this, [this, alive] {
        if (alive)
            loadInvoice(*_state.prefill());
    });
}

void ReturnInvoicePage::loadInvoice(const Row& invoice) {
    // The callback runs only when the new invoice is in place in _state. A failed load doesn't
    // call it, so the notes and lines on the screen stay.
    _state.load(invoice, [this] {
        _notes->clear();
        refresh();
    });
}

void ReturnInvoicePage::pickInvoice() {
    InvoicePickerDialog dialog(this, _state.isSales());
    QPointer<ReturnInvoicePage> alive(this);
    if (dialog.exec() == QDialog::Accepted && alive && dialog.picked()) {
        // picked() returns a temporary copy that lives until this call ends; that is enough,
        // because load copies the row into the functions it hands on.
        loadInvoice(*dialog.picked());
    }
}

void ReturnInvoicePage::saveReturn() {
    // F2 and Enter come here without the button, so disabling the button doesn't hold them back;
    // the flag in _state does.
    if (_state.saving())
        return;
    // The lines are collected once, before the question, and the same check goes to save. What is
    // written is therefore what was checked, not a second reading of the cells.
    const returns::ReturnLogic::SaveCheck check = _state.checkSave();
    if (!check.notice.isEmpty()) {
        notify(check.notice);
        return;
    }
    // The page may be deleted while the question is open. The pointer is tested after the answer
    // and before a member is used again.
    QPointer<ReturnInvoicePage> alive(this);
    if (!confirmDataMutation(this, archive_text::kSaveConfirmTitle, _state.confirmMessage(),
                             archive_text::kSaveReturn, false) ||
        !alive)
        return;
    _save->setText(archive_text::kSaving);
    _save->setEnabled(false);
    const returns::ReturnLogic::SaveOutcome outcome = _state.save(check, _notes->text());
    _save->setText(archive_text::kSaveReturn);
    _save->setEnabled(true);
    notify(outcome.notice);
    // A failed save leaves the invoice, the quantities and the notes as they are, so the user can
    // try again.
    if (!outcome.saved)
        return;
    // save has already emptied _state, so refresh shows a page ready for the next invoice.
    _notes->clear();
    refresh();
    // The callback comes last, when the page is already cleared, and no member is used after it,
    // since it may change this page.
    if (outcome.correctionDone && _onCorrectionDone) {
        // The module may replace this page's callback while it runs.
        const std::function<void()> done = _onCorrectionDone;
        done();
    }
}

// Changes the mode only: a loaded invoice and its typed quantities stay. The band is hidden, not
// deleted, so _band remains valid.
void ReturnInvoicePage::leaveCorrection() {
    _state.leaveCorrection();
    _onCorrectionDone = {};
    _title->setText(_state.title());
    if (_band != nullptr)
        _band->hide();
}

// For a change of the whole invoice. Resetting the model also drops the current cell and an open
// editor, which is why an edit of one quantity calls refreshFigures instead.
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
    // The subtotal is shown as entered, while the settlement is limited to the available refund.
    // With 150 entered and 100 available the total reads 150, but cash, bank and the balance
    // reduction share out no more than 100.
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

// Goes through the model and not straight to _state, so that the row is repainted and
// quantitiesChanged refreshes the figures.
void ReturnInvoicePage::setQuantity(int line, const QString& typed) {
    _model->applyText(line, typed);
}

QString ReturnInvoicePage::summaryText(int index) const {
    return _summary->itemText(index);
}

// The text is kept as well as shown, because lastNotice() returns it later.
void ReturnInvoicePage::notify(const QString& notice) {
    _lastNotice = notice;
    TransientNotice::show(this, notice);
}

// F2 saves from anywhere in the page, as on the other invoice pages, and
// Enter in the notes; Enter or Space on the invoice field picks the invoice.
void ReturnInvoicePage::declareKeys() {
    const auto saves = [this] {
        // A quantity still in its cell's editor is taken first.
        QWidget* at = QApplication::focusWidget();
        // Moving the focus to the table makes the editor give up its text, which reaches _state
        // through setData. Otherwise checkSave would still count the old quantity.
        if (at != _table && _table->isAncestorOf(at))
            _table->setFocus(Qt::OtherFocusReason);
        saveReturn();
        return true;
    };
    const auto picks = [this] {
        pickInvoice();
        return true;
    };
    PageKeys keys;
    // Qt has separate codes for the main Return key and the keypad's Enter, so both are declared
    // for each field.
    keys.keys << PageKey{Qt::Key_F2, false, saves} << PageKey{Qt::Key_Return, false, saves, _notes}
              << PageKey{Qt::Key_Enter, false, saves, _notes}
              << PageKey{Qt::Key_Return, false, picks, _invoice}
              << PageKey{Qt::Key_Enter, false, picks, _invoice}
              << PageKey{Qt::Key_Space, false, picks, _invoice};
    declarePageKeys(this, std::move(keys));
}

bool ReturnInvoicePage::eventFilter(QObject* object, QEvent* event) {
    // The picker opens from the event loop, not inside the filter, because its exec would
    // otherwise run nested in the handling of this click. Returning true keeps the release from
    // the field.
    if (object == _invoice && event->type() == QEvent::MouseButtonRelease) {
        QTimer::singleShot(0, this, &ReturnInvoicePage::pickInvoice);
        return true;
    }
    // The focus also comes back here when a cell's editor closes. The current cell is then already
    // a quantity and is left alone, so the user doesn't jump back to the first line.
    if (object == _table && event->type() == QEvent::FocusIn && _model->rowCount() > 0 &&
        (!_table->currentIndex().isValid() ||
         _table->currentIndex().column() != ReturnLinesModel::kQtyColumn)) {
        // Tab into the lines lands on the first quantity, ready to type.
        _table->setCurrentIndex(_model->index(0, ReturnLinesModel::kQtyColumn));
    }
    return QWidget::eventFilter(object, event);
}

}  // namespace wexa
