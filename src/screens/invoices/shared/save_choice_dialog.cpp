/*
 * Builds a modal right-to-left dialog that asks whether to save, save and print, or cancel. The
 * two saving buttons record their choice and accept the dialog, while cancel rejects it and leaves
 * the choice untouched, so the dialog's result has to be checked before the choice is used.
 */
#include "screens/invoices/shared/save_choice_dialog.h"

#include "screens/invoices/shared/invoice_controls.h"
#include "screens/invoices/shared/invoice_page_texts.h"
#include "ui/ui_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa {

namespace {
using invoice_controls::button;
using invoice_controls::heading;
}  // namespace

SaveChoiceDialog::SaveChoiceDialog(QWidget* parent, const QString& documentLabel)
    : QDialog(parent) {
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setWindowTitle(invoice_page_text::kSaveChoiceTitlePrefix + documentLabel);
    auto* layout = new QVBoxLayout(this);
    auto* title = heading(invoice_page_text::kSaveChoiceTitlePrefix + documentLabel);
    auto* body = new QLabel(invoice_page_text::kSaveChoiceBody);
    body->setWordWrap(true);
    // Gives the wrapped text a steady width; a wrapping label could otherwise be squeezed into a
    // narrow, tall block.
    body->setMinimumWidth(380);
    layout->addWidget(title);
    layout->addWidget(body);
    auto* row = new QHBoxLayout;
    auto* cancel = new QPushButton(ui_text::kCancel);
    cancel->setProperty("variant", QStringLiteral("text"));
    auto* print = button(invoice_page_text::kSaveAndPrint);
    print->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    _save = button(ui_text::kSave, true);
    // The stretch comes first and pushes the buttons together to the end of the row, which is the
    // left side here.
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(print);
    row->addWidget(_save);
    layout->addLayout(row);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, [this] {
        // Set before accept(), so that code run by the dialog's closing already finds the choice.
        _choice = sales::SaveChoice::SaveAndPrint;
        accept();
    });
    connect(_save, &QPushButton::clicked, this, [this] {
        _choice = sales::SaveChoice::Save;
        accept();
    });
    // Enter saves without printing as the dialog opens; once the focus is
    // moved, Enter presses the focused button and Esc cancels.
    _save->setDefault(true);
    _save->setFocus();
}

}  // namespace wexa
