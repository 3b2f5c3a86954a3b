#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;

namespace wexa {

// What the partner dialogs share: the cancel and confirm row and the amount
// and notes fields.
namespace partner_dialog_widgets {

QHBoxLayout* dialogButtons(QDialog* dialog, const QString& confirmLabel);
QLineEdit* decimalField();
QPlainTextEdit* notesField(int lines);

}  // namespace partner_dialog_widgets

}  // namespace wexa
