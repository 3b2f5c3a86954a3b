#pragma once

#include <QString>

class QPushButton;

// The buttons of the return page and its invoice picker.
namespace wexa::return_controls {

// A push button that Enter in a field of the dialog does not press.
QPushButton* returnButton(const QString& label);

}  // namespace wexa::return_controls
