#pragma once

#include <QString>

class QLabel;

namespace wexa::sales {

// The bold title line at the head of the counter's small dialogs.
QLabel* dialogTitle(const QString& text);

}  // namespace wexa::sales
