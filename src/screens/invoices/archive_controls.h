#pragma once

#include <QString>

class QPushButton;

// The buttons of the archive page and its questions.
namespace wexa::archive_controls {

// A push button that Enter in a field of the dialog does not press.
QPushButton* archiveButton(const QString& label);

}  // namespace wexa::archive_controls
