#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace wexa::report_widgets {

// A button with a themed icon that Enter clicks.
QPushButton* iconButton(const QString& text, const QString& icon, QWidget* owner);

}  // namespace wexa::report_widgets
