/*
 * Shows the fields of one item card and saves them through a write given from outside. The texts
 * live in the widgets until save() copies them into the logic object, which checks them and builds
 * the row; the unit alone goes there as soon as it is picked. Object names equal to column names
 * link a refusal, from the check or from the write, to the field that gets the focus.
 */
#include "screens/invoices/purchases/item_quick_edit_dialog.h"

#include "screens/invoices/purchases/purchase_texts.h"
#include "screens/invoices/shared/invoice_page_parts.h"
#include "support/shared_texts.h"
#include "ui/content_scroll.h"
#include "ui/number_text_validator.h"
#include "ui/refused_field.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wexa {

namespace {

// The returned box has no parent yet; the layout it is added to gives it one. Adding the label and
// the field to the column makes them children of the box, so they are deleted with it.
QWidget* labelled(const QString& label, QWidget* field) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(new QLabel(label));
    column->addWidget(field);
    return box;
}

}  // namespace

ItemQuickEditDialog::ItemQuickEditDialog(QWidget* parent, const Row& item)
    : SavingDialog(parent), _logic(item) {
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setWindowTitle(_logic.title());
    _name = new QLineEdit(_logic.name);
    _barcode = new QLineEdit(_logic.barcode);
    _barcode->setPlaceholderText(purchase_text::kQeBarcodeHint);
    // The dialog runs right to left; the barcode is set the other way so that its characters keep
    // their reading order.
    _barcode->setLayoutDirection(Qt::LeftToRight);
    _unit = new QComboBox;
    _unit->addItems(purchase::ItemQuickEditLogic::unitChoices());
    // A list that is not editable can show only its own entries, so shownUnit() replaces a stored
    // name outside the choices by the box unit. `_logic.unit` still holds the stored name.
    _unit->setCurrentText(_logic.shownUnit());
    _pieces = new QLineEdit(_logic.piecesPerCarton);
    _pieces->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    acceptArabicDigits(_pieces);
    // The prices are money fields as everywhere else: digits, "." and ","
    // only, so no letter can be saved as a price.
    _purchasePrice = invoiceNumberField(_logic.purchasePrice);
    _salePrice = invoiceNumberField(_logic.salePrice);
    // Each field named by its column, so a refusal about a column finds it.
    _name->setObjectName(QStringLiteral("name"));
    _barcode->setObjectName(QStringLiteral("barcode"));
    _pieces->setObjectName(QStringLiteral("pieces_per_carton"));
    _purchasePrice->setObjectName(QStringLiteral("purchase_price"));
    _salePrice->setObjectName(QStringLiteral("sale_price"));
    _active = new QCheckBox(purchase_text::kQeActive);
    _active->setChecked(_logic.active);
    // `activated` comes from a choice by the user, not from setCurrentText(). An unlisted stored
    // unit therefore survives a save unless the user picks another; with `currentTextChanged`,
    // filling the list could overwrite it.
    connect(_unit, &QComboBox::activated, this, [this] { _logic.unit = _unit->currentText(); });

    auto* content = new QWidget;
    content->setFixedWidth(520);
    auto* column = new QVBoxLayout(content);
    auto* title = new QLabel(_logic.title());
    title->setStyleSheet(QStringLiteral("font-weight:800;font-size:15px;"));
    column->addWidget(title);
    column->addWidget(labelled(purchase_text::kAmName, _name));
    column->addWidget(labelled(shared_text::kBarcode, _barcode));
    column->addWidget(labelled(shared_text::kPurchaseUnit, _unit));
    column->addWidget(labelled(purchase_text::kQePieces, _pieces));
    auto* prices = new QHBoxLayout;
    prices->addWidget(labelled(shared_text::kPurchasePrice, _purchasePrice));
    prices->addWidget(labelled(shared_text::kSalePrice, _salePrice));
    column->addLayout(prices);
    column->addWidget(_active);
    auto* note = new QLabel(purchase_text::kQeNote);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color:gray;font-size:12px;"));
    column->addWidget(note);
    auto* scroll = contentScroll(content);

    auto* cancel = new QPushButton(purchase_text::kCancel);
    cancel->setProperty("variant", QStringLiteral("text"));
    auto* saveButton = new QPushButton(ui_text::kEditConfirm);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(cancel);
    actions->addWidget(saveButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(actions);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(saveButton, &QPushButton::clicked, this, &QDialog::accept);
    // The confirm button calls accept(), and save() is handed to the base class as the step that
    // decides whether the form may close.
    saveWith([this] { return save(); });
    resize(560, 520);
    _name->setFocus();
}

// The unit is missing from these copies on purpose: reading it from the list would store the shown
// box unit in place of an unlisted stored name.
bool ItemQuickEditDialog::save() {
    _logic.name = _name->text();
    _logic.barcode = _barcode->text();
    _logic.piecesPerCarton = _pieces->text();
    _logic.purchasePrice = _purchasePrice->text();
    _logic.salePrice = _salePrice->text();
    _logic.active = _active->isChecked();
    QString refusal;
    QString refusedKey;
    const std::optional<Row> edited = _logic.result(&refusal, &refusedKey);
    if (!edited) {
        TransientNotice::show(this, refusal, 4000);
        // The key is a column name such as "sale_price", and findChild() looks for a line edit
        // with that object name. Renaming a field in the constructor would break this link without
        // a compile error.
        if (!refusedKey.isEmpty())
            focusRefusedField(findChild<QLineEdit*>(refusedKey));
        return false;
    }
    // Without a write set by writeWith(), values that pass the check count as saved.
    if (!_write)
        return true;
    // What the write refused was said over the form; the keys go to the
    // field at fault so the person types over it.
    const purchase::QuickEditSaved written = _write(*edited);
    // A refusal without a column, such as a failed write, leaves the focus where it was.
    if (!written.saved && !written.refusedColumn.isEmpty())
        focusRefusedField(findChild<QLineEdit*>(written.refusedColumn));
    return written.saved;
}

}  // namespace wexa
