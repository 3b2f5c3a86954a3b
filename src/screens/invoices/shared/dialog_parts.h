#pragma once

#include <QString>

class QLabel;
class QPushButton;

namespace wexa::sales {

// The bold title line at the head of the invoice screens' dialogs.
QLabel* dialogTitle(const QString& text);

// A push button that Enter in a field of its dialog does not press.
QPushButton* noDefaultButton(const QString& label);

}  // namespace wexa::sales
