/*
 * Shows the vouchers history and runs its administrative edit and write-off, while filtering,
 * permissions and the actions themselves stay in _logic. Typing, choosing a type or finishing a
 * load leads to showRows(), which copies the visible rows into _model, restores the selection and
 * ends in refresh(). A click or a key move in the table goes through selectAt() back into _logic,
 * so the chip and both actions work from that one stored row. Each action checks for a refusal,
 * opens a dialog, and saves through a callback whose bool tells the dialog whether it may close.
 * _logic.busy is set during a save; it disables the buttons and makes reload() return at once.
 */
#include "screens/vouchers/voucher_history_view.h"

#include "screens/vouchers/voucher_dialogs.h"
#include "screens/vouchers/voucher_texts.h"
#include "screens/vouchers/voucher_widgets.h"
#include "support/errors.h"
#include "support/logging.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "ui/app_theme.h"
#include "ui/busy_indicator.h"
#include "ui/dialogs.h"
#include "ui/fitted_table.h"
#include "ui/icons.h"
#include "ui/py_action_wrap.h"
#include "ui/py_table_scroll.h"
#include "ui/saving_dialog.h"
#include "ui/table_rows.h"
#include "ui/transient_notice.h"
#include "ui/wexa_card.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace wexa {

namespace {
// Below this the history's table scrolls sideways.
constexpr int kLeastTableWidth = 640;
}  // namespace

// --- the vouchers history

VoucherHistoryView::VoucherHistoryView(const AppUser& user, QWidget* parent)
    : QWidget(parent), _logic(user), _model(new VoucherTableModel(this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new WexaCard;
    outer->addWidget(card, 1);
    auto* controls = new PyActionWrap;
    auto* title = new QLabel(voucher_text::kHistoryTitle);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    controls->addWidget(title);
    _search = new QLineEdit;
    _search->setPlaceholderText(voucher_text::kSearchHint);
    _search->setFixedWidth(260);
    // Filtering runs in memory on each keystroke; nothing is read from the database here.
    connect(_search, &QLineEdit::textChanged, this, [this](const QString& typed) {
        _logic.search = typed;
        showRows();
    });
    controls->addWidget(_search);
    _filter = new QComboBox;
    _filter->setFixedWidth(120);
    _filter->setToolTip(shared_text::kType);
    // The caption is what the user reads, the item data is the code _logic.filter is given. "ALL"
    // comes first because the combo box starts on its first item and the logic's filter starts as
    // "ALL".
    _filter->addItem(voucher_text::kAll, QStringLiteral("ALL"));
    _filter->addItem(voucher_text::kReceiptShort, QStringLiteral("RECEIPT"));
    _filter->addItem(shared_text::kPayOut, QStringLiteral("PAYMENT"));
    // activated fires only on a user's choice, so filling the box above never reaches showRows()
    // before the table exists.
    connect(_filter, &QComboBox::activated, this, [this](int index) {
        _logic.filter = _filter->itemData(index).toString();
        showRows();
    });
    controls->addWidget(_filter);
    _refresh = new QPushButton(voucher_text::kRefresh);
    connect(_refresh, &QPushButton::clicked, this, &VoucherHistoryView::reload);
    controls->addWidget(_refresh);
    const QColor iconColour = palette().text().color();
    // Without the permission the button is never made and its pointer stays null, which refresh()
    // has to check.
    if (_logic.canAdminEdit()) {
        _edit = new QPushButton(MaterialIcon::icon(QStringLiteral("edit"), iconColour),
                                voucher_text::kAdminEdit);
        connect(_edit, &QPushButton::clicked, this, &VoucherHistoryView::edit);
        controls->addWidget(_edit);
    }
    if (_logic.canAdminDelete()) {
        _writeOff = new QPushButton(MaterialIcon::icon(QStringLiteral("delete"), iconColour),
                                    voucher_text::kAdminWriteOff);
        connect(_writeOff, &QPushButton::clicked, this, &VoucherHistoryView::writeOff);
        controls->addWidget(_writeOff);
    }
    _chip = new QLabel;
    _chip->setStyleSheet(
        QStringLiteral("border: 1px solid palette(mid); border-radius: 10px; "
                       "padding: 2px 8px;"));
    controls->addWidget(_chip);
    card->body()->addWidget(controls);

    _spinner = new BusyIndicator(this, 28);
    card->body()->addWidget(_spinner, 0, Qt::AlignCenter);
    _table = new QTableView;
    _table->setModel(_model);
    setUpRowTable(_table);
    _table->verticalHeader()->setDefaultSectionSize(42);
    _table->horizontalHeader()->setMinimumHeight(42);
    // Both signals are needed: currentRowChanged follows the arrow keys, while clicked also covers
    // a click on the row that is already current. The second connection must come after
    // setModel(), which gives the table a new selection model.
    connect(_table, &QTableView::clicked, this, &VoucherHistoryView::selectAt);
    connect(_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) { selectAt(index); });
    // The columns as wide as their titles and cells ask, sideways scrolling
    // only below what the titles need.
    auto* tableScroll = new PyTableScroll(_table, kLeastTableWidth);
    fitTableInScroll(_table, tableScroll, kLeastTableWidth);
    _tableScroll = tableScroll;
    _tableScroll->setMinimumHeight(360);
    card->body()->addWidget(_tableScroll, 1);
    _empty = new QLabel(voucher_text::kNoVouchers);
    _empty->setAlignment(Qt::AlignCenter);
    card->body()->addWidget(_empty, 1);
    // Last on purpose: reload() calls refresh(), which uses the spinner, table, chip and empty
    // label without null checks.
    reload();
}

// Does nothing while a save runs. Otherwise it starts a load and refreshes at once, so that the
// spinner replaces the table until the answer brings showRows(). After a failed load that call
// simply shows the kept rows again.
void VoucherHistoryView::reload() {
    if (_logic.busy)
        return;
    _logic.load([this] { showRows(); });
    refresh();
}

// The model reset drops the table's own selection, so the row is found again by its id: with ids
// 12, 11, 10 shown and 11 selected, row 1 is marked. A selected voucher that the filter hides is
// not marked, but it stays selected in _logic and the chip still names it.
void VoucherHistoryView::showRows() {
    _model->setRows(_logic.visibleRows());
    const qint64 selected = _logic.selectedId();
    for (int row = 0; row < _model->rowCount(); ++row) {
        // The check above zero keeps a row whose id reads as 0 from being matched when nothing is
        // selected.
        if (selected > 0 && _model->shownRows().at(row).value("id").toLongLong() == selected) {
            // Marking the row must not run selectAt() and select anew in _logic. The blocker also
            // keeps the view from hearing of the change, hence the explicit repaint below.
            const QSignalBlocker block(_table->selectionModel());
            selectTableRow(_table, row);
            _table->viewport()->update();
        }
    }
    refresh();
}

// Brings the widgets in line with _logic and _model: the spinner while loading, otherwise either
// the table or the empty label, never two of them together.
void VoucherHistoryView::refresh() {
    const bool loading = _logic.loading();
    _spinner->setVisible(loading);
    _tableScroll->setVisible(!loading && _model->rowCount() > 0);
    _empty->setVisible(!loading && _model->rowCount() == 0);
    _chip->setText(_logic.selectedChip());
    _chip->setVisible(_logic.selected().has_value());
    for (QPushButton* button : {_refresh, _edit, _writeOff}) {
        if (button)
            button->setEnabled(!_logic.busy);
    }
}

// The index counts the filtered rows, so the row is taken from the model and not from
// _logic.rows(): if the filter hides the first three vouchers, table row 0 is the fourth one
// loaded.
void VoucherHistoryView::selectAt(const QModelIndex& index) {
    if (!index.isValid() || index.row() >= _model->rowCount())
        return;
    _logic.select(_model->shownRows().at(index.row()));
    refresh();
}

void VoucherHistoryView::writeOff() {
    if (const std::optional<QString> refusal = _logic.writeOffRefusal()) {
        TransientNotice::show(this, *refusal);
        return;
    }
    // The write-off is the reason form's save: a declined confirmation or a
    // refusal keeps the form open with the reason typed, the refusal over it.
    VoucherDialogs::current().writeOffWithReason(
        this, [this](const QString& reason) { return writeOffWith(reason); });
}

// Returns true only once the write-off went through. A false from a declined question comes before
// busy is set, so nothing has to be undone.
bool VoucherHistoryView::writeOffWith(const QString& reason) {
    if (!confirmDataMutation(noticeHost(this), voucher_text::kWriteOffTitle,
                             _logic.writeOffMessage(), voucher_text::kWriteOffConfirm, true))
        return false;
    _logic.busy = true;
    refresh();
    try {
        const QString notice = _logic.writeOff(reason);
        TransientNotice::show(noticeHost(this), notice);
        // busy has to be cleared before reload(), which would otherwise return early and leave the
        // buttons disabled.
        _logic.busy = false;
        reload();
        return true;
    } catch (const std::exception& error) {
        // The log gets the raw error text, the user the wording userText() makes of it.
        qCWarning(lcScreens).noquote() << "voucher not written off:" << error.what();
        TransientNotice::show(noticeHost(this), voucher_text::kWriteOffFailed.arg(userText(error)));
        _logic.busy = false;
        refresh();
        return false;
    }
}

// The dereference of selected() relies on editRefusal() having given a notice when no voucher is
// selected. The dialog gets a form built from the stored row, so typing in it leaves the selection
// untouched.
void VoucherHistoryView::edit() {
    if (const std::optional<QString> refusal = _logic.editRefusal()) {
        TransientNotice::show(this, *refusal);
        return;
    }
    VoucherDialogs::current().editVoucher(
        this, _logic.editTitle(), VoucherHistoryLogic::editFormOf(*_logic.selected()),
        [this](const VoucherEditForm& values) { return saveEdit(values); });
}

bool VoucherHistoryView::saveEdit(const VoucherEditForm& values) {
    // Asked and refused over the dialog, which stays open with what was typed.
    if (!confirmDataMutation(noticeHost(this), voucher_text::kEditConfirmTitle,
                             voucher_text::kEditConfirmMessage, voucher_text::kEditConfirm))
        return false;
    _logic.busy = true;
    refresh();
    try {
        const QString notice = _logic.edit(values);
        TransientNotice::show(this, notice);
        // As in the write-off, busy is cleared first so that reload() is not skipped.
        _logic.busy = false;
        reload();
        return true;
    } catch (const std::exception& error) {
        qCWarning(lcScreens).noquote() << "voucher not corrected:" << error.what();
        TransientNotice::show(noticeHost(this), voucher_text::kEditFailed.arg(userText(error)));
        _logic.busy = false;
        // Nothing is reloaded after a failure; this only enables the buttons again.
        refresh();
        return false;
    }
}

}  // namespace wexa
