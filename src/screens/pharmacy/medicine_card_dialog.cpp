/*
 * Builds a form from a CardEditorState and turns what its widgets hold back into one. The
 * constructor makes the card fields, the packing part and then the footer, because the footer
 * connects to fields made earlier; redraw() follows once all the widgets exist. state() gathers
 * the widgets' values for both redraw(), which refreshes the chip labels and the stock line, and
 * save(), which passes them to MedicineCardsLogic. The text fields sit in _fields under the same
 * keys as in the state.
 */
#include "screens/pharmacy/medicine_card_dialog.h"

#include "screens/pharmacy/pharmacy_texts.h"
#include "screens/pharmacy/pharmacy_widgets.h"
#include "support/errors.h"
#include "ui/content_scroll.h"
#include "ui/dialogs.h"
#include "ui/flow_layout.h"
#include "ui/number_text_validator.h"
#include "ui/py_muted.h"
#include "ui/ui_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace wexa {

using namespace pharmacy_text;
using namespace pharmacy_widgets;

namespace {

QLineEdit* cardField(const QString& text, bool numeric) {
    auto* edit = new QLineEdit(text);
    edit->setMinimumWidth(220);
    if (numeric) {
        // Read as typed; "," counts as the decimal point.
        edit->setLayoutDirection(Qt::LeftToRight);
        // A hint for on-screen keyboards; it does not by itself reject letters from a hardware
        // keyboard.
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        acceptArabicDigits(edit);
    }
    return edit;
}

// The list shows the worded choices, while each entry carries its code as item data; state() reads
// the code back, so the wording can change freely.
QComboBox* unitCombo(const QString& code) {
    auto* combo = new QComboBox;
    combo->addItem(kUnitChoiceBox, "BOX");
    combo->addItem(kUnitChoiceStrip, "STRIP");
    combo->addItem(kUnitChoiceBase, "BASE");
    // findData() gives -1 for a code that is not listed, and max() turns that into 0, the BOX
    // entry, instead of an empty selection.
    combo->setCurrentIndex(std::max(0, combo->findData(code)));
    return combo;
}

QPushButton* chip(bool checked) {
    auto* button = new QPushButton;
    button->setCheckable(true);
    button->setChecked(checked);
    // Push buttons in a dialog are auto-default, so Enter on a focused chip would toggle it; with
    // this off, Enter goes to the save button.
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
    buildCardFields(form);
    buildPacking(form);
    form->addStretch(1);
    // Only the fields scroll. The footer is added to the outer layout, so the error line and
    // buttons stay in view on a small screen.
    outer->addWidget(contentScroll(content), 1);
    buildFooter(outer);
    redraw();
    fitDialogToWindow(this, 760);
}

void MedicineCardDialog::addField(FlowLayout* grid, const QString& key, const QString& label,
                                  bool numeric) {
    QLineEdit* edit = cardField(_start.field(key), numeric);
    // The key both fetches the starting text and files the widget, so state() writes the text back
    // under the key it came from.
    _fields.insert(key, edit);
    grid->addWidget(labelled(label, edit));
}

// The medicine's own fields, its schedule and prescription, then the storage notes.
void MedicineCardDialog::buildCardFields(QVBoxLayout* form) {
    auto* gridHolder = new QWidget;
    auto* grid = new FlowLayout(gridHolder, 10, 8);
    addField(grid, "generic_name", pharmacy_text::kColumnGeneric, false);
    addField(grid, "active_ingredient", ui_text::kNewItemIngredient, false);
    addField(grid, "strength", ui_text::kNewItemStrength, false);
    addField(grid, "dosage_form", ui_text::kNewItemForm, false);
    addField(grid, "manufacturer", ui_text::kNewItemMaker, false);
    addField(grid, "atc_code", kFieldAtc, false);
    addField(grid, "reorder_point", kFieldReorderPoint, true);
    addField(grid, "min_stock", kFieldMinStock, true);
    // Not numeric: the pack size is saved as trimmed text, unlike the counts in the packing part.
    addField(grid, "pack_size", kFieldPackSize, false);
    _schedule = new QComboBox;
    _schedule->addItems(MedicineCardsLogic::scheduleCodes());
    // A stored code outside the known list gets its own entry. Without it setCurrentText() would
    // find no match, the combo would stay on the first entry, NONE, and saving would overwrite the
    // stored code.
    if (_schedule->findText(_start.schedule) < 0)
        _schedule->addItem(_start.schedule);
    _schedule->setCurrentText(_start.schedule);
    grid->addWidget(labelled(kFieldSchedule, _schedule));
    _prescription = new QCheckBox(kFieldPrescription);
    _prescription->setChecked(_start.prescription);
    grid->addWidget(_prescription);
    form->addWidget(gridHolder);
    QLineEdit* notes = cardField(_start.field("storage_notes"), false);
    _fields.insert("storage_notes", notes);
    form->addWidget(labelled(kFieldStorageNotes, notes));
}

// The units, their counts and prices, the units sold and those used by default.
void MedicineCardDialog::buildPacking(QVBoxLayout* form) {
    auto* packing = new QLabel(kPackingHeading);
    QFont bold = packing->font();
    bold.setBold(true);
    packing->setFont(bold);
    form->addWidget(packing);
    auto* unitsHolder = new QWidget;
    auto* grid = new FlowLayout(unitsHolder, 10, 8);
    addField(grid, "box_unit_name", kFieldBoxUnit, false);
    addField(grid, "strip_unit_name", kFieldStripUnit, false);
    addField(grid, "base_unit_name", kFieldBaseUnit, false);
    addField(grid, "strips_per_box", ui_text::kNewItemStripsPerBox, true);
    addField(grid, "units_per_strip", ui_text::kNewItemUnitsPerStrip, true);
    addField(grid, "sale_price_box", ui_text::kNewItemBoxPrice, true);
    addField(grid, "sale_price_strip", ui_text::kNewItemStripPrice, true);
    addField(grid, "sale_price_base", ui_text::kNewItemBasePrice, true);
    form->addWidget(unitsHolder);

    auto* chips = new QHBoxLayout;
    _boxChip = chip(_start.boxSale);
    _stripChip = chip(_start.stripSale);
    _baseChip = chip(_start.baseSale);
    // redraw() reads widgets that are created further down, so it must not run yet. chip() has
    // already set the checked state before this connection, so nothing fires while the form is
    // being built.
    for (QPushButton* button : {_boxChip, _stripChip, _baseChip}) {
        chips->addWidget(button);
        connect(button, &QPushButton::toggled, this, &MedicineCardDialog::redraw);
    }
    chips->addStretch(1);
    form->addLayout(chips);
    auto* choices = new QHBoxLayout;
    _saleUnit = unitCombo(_start.saleUnit);
    _purchaseUnit = unitCombo(_start.purchaseUnit);
    choices->addWidget(labelled(ui_text::kNewItemDefaultSale, _saleUnit));
    choices->addWidget(labelled(ui_text::kNewItemDefaultPurchase, _purchaseUnit));
    form->addLayout(choices);
    // Left empty here; redraw() writes the text at the end of the constructor and after each
    // relevant change.
    _stockLine = new PyMuted(QString());
    _stockLine->setWordWrap(true);
    form->addWidget(_stockLine);
}

// The error line and the save and cancel buttons.
void MedicineCardDialog::buildFooter(QVBoxLayout* outer) {
    _message = new QLabel;
    _message->setWordWrap(true);
    _message->setStyleSheet(QStringLiteral("color: #DC2626;"));
    _message->hide();
    outer->addWidget(_message);
    auto* buttons = new QDialogButtonBox;
    _saveButton = buttons->addButton(kSave, QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(kCancel, QDialogButtonBox::RejectRole);
    _saveButton->setDefault(true);
    cancel->setAutoDefault(false);
    outer->addWidget(buttons);
    // Connected to save() and not to accept(), so the button alone never closes the dialog; save()
    // does that after the card is stored.
    connect(_saveButton, &QPushButton::clicked, this, &MedicineCardDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // These five fields feed the chip labels or the stock line, so typing in them redraws at once.
    // They must already be in _fields, which is why buildPacking() runs first.
    for (const char* key : {"box_unit_name", "strip_unit_name", "base_unit_name", "strips_per_box",
                            "units_per_strip"}) {
        connect(_fields.value(key), &QLineEdit::textChanged, this, &MedicineCardDialog::redraw);
    }
}

// Starts from a copy of _start because isNew, itemId and itemName have no widget and would
// otherwise be lost. The texts are taken as typed; numbers are parsed later, in toCardMap().
CardEditorState MedicineCardDialog::state() const {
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

// Returns null for a key that was never added.
QLineEdit* MedicineCardDialog::field(const QString& key) const {
    return _fields.value(key);
}

// Works from a full state() so labels follow unsaved typing. Setting a button's text does not emit
// toggled, so this cannot call itself again.
void MedicineCardDialog::redraw() {
    const CardEditorState current = state();
    _boxChip->setText(current.saleChipLabel("BOX"));
    _stripChip->setText(current.saleChipLabel("STRIP"));
    _baseChip->setText(current.saleChipLabel("BASE"));
    _stockLine->setText(current.stockLine());
}

void MedicineCardDialog::save() {
    // Taken before the question is asked, so the values confirmed are the values saved.
    const CardEditorState current = state();
    const bool confirmed =
        current.isNew
            ? confirmDataMutation(this, kConfirmAddTitle, kConfirmAddMessage, ui_text::kAddConfirm)
            : confirmDataMutation(this, kConfirmEditTitle, kConfirmEditMessage,
                                  ui_text::kEditConfirm);
    if (!confirmed)
        return;
    try {
        MedicineCardsLogic::save(current);
    } catch (const std::exception& error) {
        // The dialog stays open with what was typed, so nothing confirmed is lost.
        _message->setText(kCardSaveFailed.arg(userText(error)));
        _message->show();
        return;
    }
    // Reached only when the save did not throw; callers take Accepted as the sign to reload their
    // list.
    accept();
}

}  // namespace wexa
