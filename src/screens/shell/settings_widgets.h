#pragma once

#include <QString>

class QLabel;
class QWidget;

// What the settings page and its dialogs share.
namespace wexa::settings_widgets {

QLabel* heavyLabel(const QString& text, QWidget* parent = nullptr);
// A path or other left-to-right text that can be selected and copied.
QLabel* latinText(const QString& text);

}  // namespace wexa::settings_widgets
