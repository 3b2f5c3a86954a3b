#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace wexa {

// What the opening setup's page and its bank dialog share.
namespace opening_widgets {

// A field with its label above it, as one box of the form.
QWidget* labelled(const QString& label, QWidget* field, QLabel** labelOut = nullptr,
                  int width = 300);

}  // namespace opening_widgets

}  // namespace wexa
