/*
 * Builds form parts without a parent; they get one when the caller puts them into a dialog's
 * layout.
 */
#include "screens/partners/partner_dialog_widgets.h"

#include "screens/partners/partners_texts.h"
#include "ui/number_text_validator.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace wexa::partner_dialog_widgets {

using namespace partners_text;

QHBoxLayout* dialogButtons(QDialog* dialog, const QString& confirmLabel) {
    auto* row = new QHBoxLayout;
    auto* cancel = new QPushButton(kCancel);
    auto* confirm = new QPushButton(confirmLabel);
    confirm->setDefault(true);
    // Keeps Enter on the confirm button even while the cancel button has the focus.
    cancel->setAutoDefault(false);
    row->addStretch(1);
    row->addWidget(cancel);
    row->addWidget(confirm);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // accept is virtual, so a dialog that overrides it has its own version called.
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    return row;
}

QLineEdit* decimalField() {
    auto* field = new QLineEdit;
    // The pattern also matches an empty text, "5," and a lone ".", so matching text need not be a
    // complete number.
    field->setValidator(
        new NumberTextValidator(QRegularExpression(QStringLiteral("^[0-9]*[.,]?[0-9]*$")), field));
    field->setLayoutDirection(Qt::LeftToRight);
    return field;
}

QPlainTextEdit* notesField(int lines) {
    auto* field = new QPlainTextEdit;
    field->setTabChangesFocus(true);
    // With a line spacing of 20, three lines give 20 * 3 + 16 = 76 pixels.
    field->setFixedHeight(field->fontMetrics().lineSpacing() * lines + 16);
    return field;
}

}  // namespace wexa::partner_dialog_widgets
