/*
 * Asks how to save a document: save, save and print, or cancel. Each saving button notes its
 * choice before accept closes the dialog, so the choice is there once the dialog counts as
 * accepted. Return, Enter and Escape go through one event filter, whichever button has the focus.
 */
#include "screens/invoices/save_choice_dialog.h"

#include "screens/invoices/counter_controls.h"
#include "screens/invoices/sales_texts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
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
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(print);
    row->addWidget(_save);
    layout->addLayout(row);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, [this] {
        _choice = sales::SaveChoice::SaveAndPrint;
        accept();
    });
    connect(_save, &QPushButton::clicked, this, [this] {
        _choice = sales::SaveChoice::Save;
        accept();
    });
    // Keys go to the focused widget first, so the filter sits on each button as well as on the
    // dialog and sees them before a button can act on them.
    for (QPushButton* b : {cancel, print, _save}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    installEventFilter(this);
    // The filter leaves Space alone, so Space presses the focused button, which is this one at the
    // start.
    _save->setFocus();
}

bool SaveChoiceDialog::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Return means a plain save even while the print or cancel button has the focus.
            _choice = sales::SaveChoice::Save;
            accept();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            // A dialog left by Escape carries no choice.
            _choice.reset();
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(object, event);
}

}  // namespace wexa
