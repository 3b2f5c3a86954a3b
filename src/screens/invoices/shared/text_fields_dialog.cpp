/*
 * Builds a form at run time from a list of labels and first texts, and gives back what was typed
 * by position. The fields are made in the caller's order and kept in that order, so the n-th value
 * belongs to the n-th label.
 */
#include "screens/invoices/shared/text_fields_dialog.h"

#include "screens/invoices/shared/dialog_parts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa::sales {

TextFieldsDialog::TextFieldsDialog(QWidget* parent, const QString& title,
                                   const QList<Field>& fields, const QString& cancelLabel,
                                   const QString& okLabel, int width)
    : SavingDialog(parent) {
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setWindowTitle(title);
    setMinimumWidth(width);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dialogTitle(title));
    auto* form = new QFormLayout;
    for (const Field& f : fields) {
        auto* edit = new QLineEdit(f.initial);
        form->addRow(f.label, edit);
        _fields << edit;
    }
    layout->addLayout(form);
    auto* cancel = new QPushButton(cancelLabel);
    cancel->setProperty("variant", QStringLiteral("text"));
    auto* ok = new QPushButton(okLabel);
    // The default button is the one Enter presses from a line edit.
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // accept() is virtual, so the click goes through an override if the base dialog has one.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    if (!_fields.isEmpty())
        _fields.first()->setFocus();
}

// Gives the texts untrimmed, one for each field, with an empty string for an empty field.
QStringList TextFieldsDialog::values() const {
    QStringList out;
    for (const QLineEdit* edit : _fields)
        out << edit->text();
    return out;
}

}  // namespace wexa::sales
