/*
 * Lays out a right-to-left form with three text fields and save and cancel buttons. The fields are
 * read through draft(), which returns them as typed, without trimming or checks.
 */
#include "screens/accounting/treasury_bank_dialog.h"

#include "screens/accounting/treasury_texts.h"
#include "ui/app_theme.h"
#include "ui/dialogs.h"
#include "ui/ui_texts.h"
#include "ui/view_parts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa {

namespace {

using namespace treasury_text;

}  // namespace

TreasuryBankDialog::TreasuryBankDialog(QWidget* parent)
    : SavingDialog(parent), _name(new QLineEdit), _code(new QLineEdit), _details(new QLineEdit) {
    setObjectName(QStringLiteral("TreasuryBankDialog"));
    setWindowTitle(kAddBank);
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    column->addWidget(boldLabel(kAddBank));
    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow(ui_text::kBankName, _name);
    form->addRow(kBankCodeField, _code);
    form->addRow(kBankDetailsField, _details);
    // Set on the field itself, as it would otherwise inherit the dialog's right-to-left direction.
    _code->setLayoutDirection(Qt::LeftToRight);
    column->addLayout(form);
    auto* buttons = new QDialogButtonBox;
    QPushButton* save = buttons->addButton(kSave, QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(kCancel, QDialogButtonBox::RejectRole);
    save->setDefault(true);
    // Keeps cancel from becoming the default button when it gets the focus, so save remains the
    // one Enter triggers.
    cancel->setAutoDefault(false);
    // accept() is virtual, so an override in a base such as SavingDialog is reached through this
    // connection.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    fitDialogToWindow(this, 440);
}

TreasuryBankDraft TreasuryBankDialog::draft() const {
    // Filled by position: name, code, details.
    return {_name->text(), _code->text(), _details->text()};
}

}  // namespace wexa
