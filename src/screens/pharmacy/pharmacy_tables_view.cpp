/*
 * Holds the medicine cards and batches tabs, their shared table base, and the dialogs they open. A
 * tab builds its search field, model and table, then calls reload(), which goes through load() so
 * that the newest answer fills the model. Acting on a row passes its number to the tab, which
 * checks the range and the user's permission before opening a dialog. A saved change leads to
 * another reload, so the table shows what was stored rather than what was typed.
 */
#include "screens/pharmacy/pharmacy_load.h"
#include "screens/pharmacy/pharmacy_texts.h"
#include "screens/pharmacy/pharmacy_view.h"
#include "support/errors.h"
#include "support/mixed_text.h"
#include "ui/app_theme.h"
#include "ui/dialogs.h"
#include "ui/feedback.h"
#include "ui/flow_layout.h"
#include "ui/icons.h"
#include "ui/page_frames.h"
#include "ui/shared_views.h"
#include "ui/table_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <variant>

namespace wexa {

using namespace pharmacy_text;

namespace {

// The Rx column's icon: a filled check for a prescription medicine.
class CardsViewModel : public CardsTableModel {
public:
    using CardsTableModel::CardsTableModel;
    QVariant data(const QModelIndex& index, int role) const override {
        // Just the icons of two columns are replaced; their text and other roles still come from
        // the base model.
        if (role == Qt::DecorationRole && index.column() == Rx) {
            const bool rx = CardsTableModel::data(index, kPrescriptionRole).toBool();
            return MaterialIcon::icon(rx ? "check_circle" : "radio_button_unchecked",
                                      rx ? QColor("#0F766E") : QColor("#94A3B8"), 18);
        }
        if (role == Qt::DecorationRole && index.column() == Edit) {
            return MaterialIcon::icon("edit", QColor("#2563EB"), 18);
        }
        return CardsTableModel::data(index, role);
    }
};

// Expired batches on a translucent red.
class BatchesViewModel : public BatchesTableModel {
public:
    using BatchesTableModel::BatchesTableModel;
    QVariant data(const QModelIndex& index, int role) const override {
        // Alpha 0x22 is 34 of 255, about 13 percent, so the text stays readable over the red.
        // Other rows get an invalid value, which leaves the view's own background.
        if (role == Qt::BackgroundRole) {
            return BatchesTableModel::data(index, kExpiredRole).toBool()
                       ? QVariant(QColor(0xDC, 0x26, 0x26, 0x22))
                       : QVariant();
        }
        return BatchesTableModel::data(index, role);
    }
};

QTableView* makeTable(QAbstractItemModel* model) {
    auto* table = new QTableView;
    // The view does not take ownership of the model; the tabs make themselves its parent.
    table->setModel(model);
    setUpRowTable(table);
    table->verticalHeader()->setDefaultSectionSize(38);
    table->horizontalHeader()->setMinimumHeight(40);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return table;
}

// The framed table of the cards and batches tabs: it scrolls both ways itself,
// its columns sized to their texts, the names taking what the short columns
// leave, and keeping a readable width on a narrow window.
QWidget* tableBox(QTableView* table, int columnWidth) {
    // Reads the column count, so the model must be set by now. Multiplying first keeps the
    // rounding small: 5 columns at 140 give 1400 / 3 = 466 pixels.
    keepColumnsFitted(table, table->model()->columnCount() * columnWidth * 2 / 3);
    table->setMinimumHeight(240);
    return table;
}

QPushButton* actionButton(const QString& icon, const QString& text) {
    auto* button = new QPushButton(MaterialIcon::icon(icon, QColor("#2563EB"), 18), text);
    clickOnEnter(button);
    return button;
}

}  // namespace

// ---- the tabs' common part ------------------------------------------------

PharmacyTableTab::PharmacyTableTab(const AppUser& user, QWidget* parent)
    : QWidget(parent), _user(user) {}

QLineEdit* PharmacyTableTab::makeSearch(const QString& hint, int minimumWidth) {
    _search = new QLineEdit;
    _search->setPlaceholderText(hint);
    _search->setMinimumWidth(minimumWidth);
    _search->setClearButtonEnabled(true);
    return _search;
}

// Needs a finished model and must run before the first load(), because refresh() uses the spinner
// and the table created here.
void PharmacyTableTab::placeTable(QVBoxLayout* column, QAbstractItemModel* model, int columnWidth,
                                  int actionColumn, std::function<void(int)> act) {
    _spinner = new BusyIndicator(this, 28);
    column->addWidget(_spinner, 0, Qt::AlignCenter);
    _table = makeTable(model);
    _scroll = tableBox(_table, columnWidth);
    column->addWidget(_scroll, 1);
    // Stays hidden until refresh() finds that a read has succeeded.
    _scroll->hide();
    // Activating a line acts on its row whatever the column, while a plain click counts in the
    // action column alone, so clicking elsewhere just selects.
    connect(_table, &QTableView::activated, this,
            [act](const QModelIndex& index) { act(index.row()); });
    connect(_table, &QTableView::clicked, this, [act, actionColumn](const QModelIndex& index) {
        if (index.column() == actionColumn)
            act(index.row());
    });
}

template <class Start, class Show>
void PharmacyTableTab::load(Start start, Show show) {
    _loading = true;
    // Runs before the read starts, so the spinner is visible while the first answer is awaited.
    refresh();
    loadNewestPharmacyData(
        this, std::move(start),
        [this, show = std::move(show)](const auto& lines) {
            // Set on success alone. After a failed first read the next attempt counts as the first
            // again and shows the spinner.
            _firstLoad = false;
            show(lines);
        },
        [this] {
            // Must precede refresh(), which would otherwise leave the spinner of the first read
            // showing.
            _loading = false;
            refresh();
            emit loaded();
        });
}

void PharmacyTableTab::refresh() {
    // Later reads replace the table in place, without the spinner.
    _spinner->setVisible(_loading && _firstLoad);
    // After a failed first read neither the spinner nor an empty table is shown, just the notice.
    _scroll->setVisible(!_firstLoad);
}

// ---- medicine cards -------------------------------------------------------

MedicineCardsTab::MedicineCardsTab(const AppUser& user, QWidget* parent)
    : PharmacyTableTab(user, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QLineEdit* search = makeSearch(kCardsSearchHint, 360);
    _refresh = actionButton("refresh", kRefresh);
    _add = actionButton("add", kAddCard);
    column->addWidget(new WexaCommandBar({search}, {_refresh, _add}));
    _model = new CardsViewModel(this);
    // A click in the Edit column, or activating a line, opens the editor for that row.
    placeTable(column, _model, 132, CardsTableModel::Edit, [this](int row) { editRow(row); });
    // The search runs on Enter, not on each key.
    connect(search, &QLineEdit::returnPressed, this, &MedicineCardsTab::reload);
    connect(_refresh, &QPushButton::clicked, this, &MedicineCardsTab::reload);
    connect(_add, &QPushButton::clicked, this, &MedicineCardsTab::addCard);
    // Comes last because the read uses the search field, the spinner, the table and the model.
    reload();
}

void MedicineCardsTab::reload() {
    // The search text is copied before the read starts, so the work never has to look at the
    // widget.
    load([this, search = searchField()->text()](
             auto show, auto fail) { _logic.reload(search, std::move(show), std::move(fail)); },
         [this](const std::vector<CardLine>& lines) { _model->setLines(lines); });
}

// Asks for permission first, then for an item, then opens the editor on a new card for that item.
// Cancelling at either dialog changes nothing, and the table is read again only after a save.
void MedicineCardsTab::addCard() {
    if (const QString refusal = MedicineCardsLogic::addRefusal(_user); !refusal.isEmpty()) {
        TransientNotice::show(this, refusal);
        return;
    }
    CardItemPickerDialog picker(this);
    // Both checks are needed before chosen() is dereferenced below.
    if (picker.exec() != QDialog::Accepted || !picker.chosen())
        return;
    const CardEditorState start =
        CardEditorState::fromRow(MedicineCardsLogic::newCardRow(*picker.chosen()), true);
    MedicineCardDialog editor(start, this);
    if (editor.exec() == QDialog::Accepted)
        reload();
}

void MedicineCardsTab::editRow(int row) {
    // The number comes from the view, so it is checked against the model as it is now.
    if (row < 0 || row >= _model->rowCount())
        return;
    if (const QString refusal = MedicineCardsLogic::editRefusal(_user, false); !refusal.isEmpty()) {
        TransientNotice::show(this, refusal);
        return;
    }
    // The editor starts from the row the table holds, as of its last read. The false marks an
    // existing card, where addCard passes true.
    MedicineCardDialog editor(CardEditorState::fromRow(_model->lineAt(row).row, false), this);
    if (editor.exec() == QDialog::Accepted)
        reload();
}

namespace {

QLineEdit* cardField(const QString& text, bool numeric) {
    auto* edit = new QLineEdit(text);
    edit->setMinimumWidth(220);
    if (numeric) {
        // Latin digits, read as typed; "," counts as the decimal point.
        edit->setLayoutDirection(Qt::LeftToRight);
        // The hint only guides input methods; there is no validator, so state() receives whatever
        // was typed.
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    return edit;
}

QWidget* labelled(const QString& label, QWidget* field) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto* caption = new QLabel(mixedText(label));
    // Ties the caption to its field, so a shortcut in the caption would move the focus there.
    caption->setBuddy(field);
    column->addWidget(caption);
    column->addWidget(field);
    return box;
}

QComboBox* unitCombo(const QString& code) {
    auto* combo = new QComboBox;
    combo->addItem(kUnitChoiceBox, "BOX");
    combo->addItem(kUnitChoiceStrip, "STRIP");
    combo->addItem(kUnitChoiceBase, "BASE");
    // findData gives -1 for an unknown code, which becomes 0, so such a card starts on the box
    // choice.
    combo->setCurrentIndex(std::max(0, combo->findData(code)));
    return combo;
}

QPushButton* chip(bool checked) {
    auto* button = new QPushButton;
    button->setCheckable(true);
    button->setChecked(checked);
    // Push buttons in a dialog are automatic defaults, so Enter on a focused chip would press it
    // instead of Save.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

MedicineCardDialog::MedicineCardDialog(const CardEditorState& start, QWidget* parent)
    : QDialog(parent), _start(start) {
    setWindowTitle(start.title());
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QVBoxLayout(this);
    auto* content = new QWidget;
    auto* form = new QVBoxLayout(content);
    auto* gridHolder = new QWidget;
    auto* grid = new FlowLayout(gridHolder, 10, 8);
    // Captures grid by reference: once grid is pointed at the second layout below, the same helper
    // places its fields there. The key given here is also the one state() writes the text back
    // under.
    const auto add = [&](const QString& key, const QString& label, bool numeric) {
        QLineEdit* edit = cardField(start.field(key), numeric);
        _fields.insert(key, edit);
        grid->addWidget(labelled(label, edit));
    };
    add("generic_name", kColGeneric, false);
    add("active_ingredient", kFieldActiveIngredient, false);
    add("strength", kColStrength, false);
    add("dosage_form", kFieldDosageForm, false);
    add("manufacturer", kFieldManufacturer, false);
    add("atc_code", kFieldAtc, false);
    add("reorder_point", kFieldReorderPoint, true);
    add("min_stock", kFieldMinStock, true);
    add("pack_size", kFieldPackSize, false);
    _schedule = new QComboBox;
    _schedule->addItems(MedicineCardsLogic::scheduleCodes());
    // A stored schedule that is not among the known codes is added to the list. Without it the
    // combo would show another code, and saving would change the card unasked.
    if (_schedule->findText(start.schedule) < 0)
        _schedule->addItem(start.schedule);
    _schedule->setCurrentText(start.schedule);
    grid->addWidget(labelled(kFieldSchedule, _schedule));
    _prescription = new QCheckBox(kFieldPrescription);
    _prescription->setChecked(start.prescription);
    grid->addWidget(_prescription);
    form->addWidget(gridHolder);
    QLineEdit* notes = cardField(start.field("storage_notes"), false);
    // Registered by hand because the notes sit outside the grid, on a full-width line; an
    // unregistered field would be missing from state().
    _fields.insert("storage_notes", notes);
    form->addWidget(labelled(kFieldStorageNotes, notes));

    auto* packing = new QLabel(kPackingHeading);
    QFont bold = packing->font();
    bold.setBold(true);
    packing->setFont(bold);
    form->addWidget(packing);
    auto* unitsHolder = new QWidget;
    // From here on add() fills this layout with the packing and price fields.
    grid = new FlowLayout(unitsHolder, 10, 8);
    add("box_unit_name", kFieldBoxUnit, false);
    add("strip_unit_name", kFieldStripUnit, false);
    add("base_unit_name", kFieldBaseUnit, false);
    add("strips_per_box", kFieldStripsPerBox, true);
    add("units_per_strip", kFieldUnitsPerStrip, true);
    add("sale_price_box", kFieldBoxPrice, true);
    add("sale_price_strip", kFieldStripPrice, true);
    add("sale_price_base", kFieldBasePrice, true);
    form->addWidget(unitsHolder);

    auto* chips = new QHBoxLayout;
    _boxChip = chip(start.boxSale);
    _stripChip = chip(start.stripSale);
    _baseChip = chip(start.baseSale);
    for (QPushButton* button : {_boxChip, _stripChip, _baseChip}) {
        chips->addWidget(button);
        // The chips got their checked state before this connection, so redraw() cannot run while
        // the combos and the stock line are still missing.
        connect(button, &QPushButton::toggled, this, &MedicineCardDialog::redraw);
    }
    chips->addStretch(1);
    form->addLayout(chips);
    auto* choices = new QHBoxLayout;
    _saleUnit = unitCombo(start.saleUnit);
    _purchaseUnit = unitCombo(start.purchaseUnit);
    choices->addWidget(labelled(kFieldSaleUnit, _saleUnit));
    choices->addWidget(labelled(kFieldPurchaseUnit, _purchaseUnit));
    form->addLayout(choices);
    _stockLine = new PyMuted(QString());
    _stockLine->setWordWrap(true);
    form->addWidget(_stockLine);
    form->addStretch(1);
    outer->addWidget(contentScroll(content), 1);

    _message = new QLabel;
    _message->setWordWrap(true);
    _message->setStyleSheet(QStringLiteral("color: #DC2626;"));
    _message->hide();
    outer->addWidget(_message);
    auto* buttons = new QDialogButtonBox;
    _saveButton = buttons->addButton(kSave, QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(kCancel, QDialogButtonBox::RejectRole);
    // Enter in a text field therefore leads to save(), which still asks for confirmation.
    _saveButton->setDefault(true);
    cancel->setAutoDefault(false);
    outer->addWidget(buttons);
    // Goes to save() rather than accept(), so the dialog closes only after the write has
    // succeeded.
    connect(_saveButton, &QPushButton::clicked, this, &MedicineCardDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Unit names and sizes redraw the chip labels and the stock line as they are typed; editing a
    // price does not.
    for (const char* key : {"box_unit_name", "strip_unit_name", "base_unit_name", "strips_per_box",
                            "units_per_strip"}) {
        connect(_fields.value(key), &QLineEdit::textChanged, this, &MedicineCardDialog::redraw);
    }
    // Gives the chips their first text. It calls state(), which reads the combos, chips and
    // fields, so all of them must exist.
    redraw();
    fitDialogToWindow(this, 760);
}

CardEditorState MedicineCardDialog::state() const {
    // Starts from the state the dialog was opened with, so whatever has no widget here, such as
    // isNew, is carried through to the save.
    CardEditorState state = _start;
    for (auto it = _fields.cbegin(); it != _fields.cend(); ++it)
        state.fields[it.key()] = it.value()->text();
    state.prescription = _prescription->isChecked();
    state.schedule =
        _schedule->currentText().isEmpty() ? QStringLiteral("NONE") : _schedule->currentText();
    state.boxSale = _boxChip->isChecked();
    state.stripSale = _stripChip->isChecked();
    state.baseSale = _baseChip->isChecked();
    state.saleUnit = _saleUnit->currentData().toString();
    state.purchaseUnit = _purchaseUnit->currentData().toString();
    return state;
}

// Gives null for a key that was not registered.
QLineEdit* MedicineCardDialog::field(const QString& key) const {
    return _fields.value(key);
}

void MedicineCardDialog::redraw() {
    // Labels are worked out from what is typed now, not from the stored card.
    const CardEditorState current = state();
    _boxChip->setText(current.saleChipLabel("BOX"));
    _stripChip->setText(current.saleChipLabel("STRIP"));
    _baseChip->setText(current.saleChipLabel("BASE"));
    _stockLine->setText(current.stockLine());
}

void MedicineCardDialog::save() {
    // Taken before the question is asked, so exactly the values that were confirmed are written.
    const CardEditorState current = state();
    const bool confirmed =
        current.isNew
            ? confirmDataMutation(this, kConfirmAddTitle, kConfirmAddMessage, kConfirmAddButton)
            : confirmDataMutation(this, kConfirmEditTitle, kConfirmEditMessage, kConfirmEditButton);
    if (!confirmed)
        return;
    try {
        MedicineCardsLogic::save(current);
    } catch (const std::exception& error) {
        // The dialog stays open with what was typed, so nothing confirmed is lost.
        _message->setText(kCardSaveFailedPrefix + userText(error));
        _message->show();
        return;
    }
    // Reached only after a successful write; the tab takes the accepted result as its cue to
    // reload.
    accept();
}

// ---- item picker ----------------------------------------------------------

CardItemPickerDialog::CardItemPickerDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kPickerTitle);
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    _search = new QLineEdit;
    _search->setPlaceholderText(kPickerHint);
    _search->setClearButtonEnabled(true);
    column->addWidget(_search);
    _list = new QListWidget;
    // Holds because each entry has the same two lines, the name and then the barcode or its
    // substitute.
    _list->setUniformItemSizes(true);
    column->addWidget(_list, 1);
    // Typing starts a search at each change; slower, older answers are dropped, so the list
    // matches the newest text.
    connect(_search, &QLineEdit::textChanged, this, &CardItemPickerDialog::search);
    // With no current row the list reports -1, which becomes 0, the first entry; choose() refuses
    // even that when there are no rows.
    connect(_search, &QLineEdit::returnPressed, this,
            [this] { choose(std::max(0, _list->currentRow())); });
    connect(_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { choose(_list->row(item)); });
    connect(_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(_list->row(item)); });
    fitDialogToWindow(this, 560);
    resize(560, 480);
    // The field is still empty, so the dialog opens with an unfiltered search instead of a blank
    // list.
    search();
    _search->setFocus();
}

void CardItemPickerDialog::search() {
    loadNewestPharmacyData(
        this,
        [this, filter = _search->text()](auto show, auto fail) {
            _logic.searchItemsWithoutCard(filter, std::move(show), std::move(fail));
        },
        [this](const Rows& rows) {
            // Kept in the same order as the list entries, because choose() uses the list's row
            // number as an index into it.
            _rows = rows;
            _list->clear();
            for (const Row& row : _rows) {
                const QString barcode = row.value("barcode").toString().trimmed();
                _list->addItem(row.value("name").toString() + QLatin1Char('\n') +
                               (barcode.isEmpty() ? kNoBarcode : barcode));
            }
            // Selecting the first match lets Enter take it without using the arrows.
            if (!_rows.isEmpty())
                _list->setCurrentRow(0);
        },
        [this] { emit searched(); });
}

void CardItemPickerDialog::choose(int row) {
    // Covers Enter pressed before the first answer or on an empty result; the dialog then stays
    // open.
    if (row < 0 || row >= _rows.size())
        return;
    // Stored before accept(), since the caller reads chosen() as soon as exec() returns.
    _chosen = _rows.at(row);
    accept();
}

// ---- batches --------------------------------------------------------------

BatchesTab::BatchesTab(const AppUser& user, QWidget* parent) : PharmacyTableTab(user, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QLineEdit* search = makeSearch(kBatchesSearchHint, 320);
    _status = new QComboBox;
    _status->addItems(BatchesLogic::filterCodes());
    _status->setMinimumWidth(170);
    _status->setToolTip(kStatus);
    _refresh = actionButton("refresh", kRefresh);
    column->addWidget(new WexaCommandBar({search, _status}, {_refresh}));
    _model = new BatchesViewModel(this);
    // Activating a line or clicking its status opens the status dialog.
    placeTable(column, _model, 140, BatchesTableModel::Status,
               [this](int row) { changeStatusAt(row); });
    connect(search, &QLineEdit::returnPressed, this, &BatchesTab::reload);
    connect(_refresh, &QPushButton::clicked, this, &BatchesTab::reload);
    // Filling a combo changes its index from -1 to 0. Connected after the fill, that change does
    // not start a read before the model exists.
    connect(_status, &QComboBox::currentIndexChanged, this, &BatchesTab::reload);
    reload();
}

void BatchesTab::reload() {
    // Search text and status are taken together, so one read never mixes an old filter with a new
    // one.
    load([this, search = searchField()->text(), status = _status->currentText()](
             auto show,
             auto fail) { _logic.reload(search, status, std::move(show), std::move(fail)); },
         [this](const std::vector<BatchLine>& lines) { _model->setLines(lines); });
}

void BatchesTab::changeStatusAt(int row) {
    if (row < 0 || row >= _model->rowCount())
        return;
    if (const QString refusal = BatchesLogic::refusal(_user); !refusal.isEmpty()) {
        TransientNotice::show(this, refusal);
        return;
    }
    // A copy, because the dialog runs its own event loop: a read that ends meanwhile may replace
    // the model's lines, and the save must still go to the batch that was picked.
    const BatchLine line = _model->lineAt(row);
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("batchStatusDialog"));
    dialog.setWindowTitle(BatchesLogic::statusDialogTitle(line.row));
    dialog.setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(&dialog);
    auto* combo = new QComboBox;
    // Drops the first filter code, which can be filtered by but is not offered as a status to
    // store.
    combo->addItems(BatchesLogic::filterCodes().mid(1));
    // If the current status is not in the list, the combo keeps its first entry.
    combo->setCurrentText(line.status);
    column->addWidget(labelled(kStatus, combo));
    auto* buttons = new QDialogButtonBox;
    QPushButton* save = buttons->addButton(kSave, QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(kCancel, QDialogButtonBox::RejectRole);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, &dialog, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    column->addWidget(buttons);
    fitDialogToWindow(&dialog, 360);
    combo->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        BatchesLogic::changeStatus(line.id, combo->currentText());
    } catch (const std::exception& error) {
        // The status dialog has already closed by now, so the failure is told on the tab, and the
        // table keeps its lines.
        TransientNotice::show(this, kStatusSaveFailedPrefix + userText(error));
        return;
    }
    // Reads with the current filter, so a batch moved to another status can leave the table.
    reload();
}

}  // namespace wexa
