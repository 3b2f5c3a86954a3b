/*
 * Builds the modal, right-to-left question put before a document is saved: cancel, save and print,
 * or save. Both saving buttons record their choice and accept the dialog, while cancelling rejects
 * it and leaves the choice as it was.
 */
#include "screens/invoices/counter/save_choice_dialog.h"

#include "screens/invoices/counter/counter_controls.h"
#include "screens/invoices/counter/sales_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa {

namespace {
using counter_controls::button;
using counter_controls::heading;
}  // namespace

SaveChoiceDialog::SaveChoiceDialog(QWidget* parent, const QString& documentLabel)
    : QDialog(parent) {
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setWindowTitle(sales_text::kSaveChoiceTitlePrefix + documentLabel);
    // Passing the dialog installs the layout on it, so the widgets added without a parent become
    // the dialog's children and are deleted with it.
    auto* layout = new QVBoxLayout(this);
    auto* title = heading(sales_text::kSaveChoiceTitlePrefix + documentLabel);
    auto* body = new QLabel(sales_text::kSaveChoiceBody);
    body->setWordWrap(true);
    body->setMinimumWidth(380);
    layout->addWidget(title);
    layout->addWidget(body);
    auto* row = new QHBoxLayout;
    auto* cancel = new QPushButton(sales_text::kCancel);
    cancel->setProperty("variant", QStringLiteral("text"));
    auto* print = button(sales_text::kSaveAndPrint);
    print->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    _save = button(sales_text::kSave, true);
    // The row runs right to left: the stretch takes the right side and pushes the buttons left,
    // with save outermost.
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(print);
    row->addWidget(_save);
    layout->addLayout(row);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, [this] {
        // Set before accept(), which emits its signals at once, so their receivers already find
        // the choice.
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
