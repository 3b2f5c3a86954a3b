#pragma once

#include <QScrollArea>

namespace wexa {

// A frameless scroll area that sizes its content to its width; the area is
// no Tab stop, the content's controls are.
QScrollArea* contentScroll(QWidget* content = nullptr);

}  // namespace wexa
