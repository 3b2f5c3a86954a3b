/*
 * Makes parentless buttons with auto-default off, since QDialog otherwise lets Enter press them.
 */
#include "screens/invoices/return_controls.h"

#include <QPushButton>

namespace wexa::return_controls {

QPushButton* returnButton(const QString& label) {
    auto* b = new QPushButton(label);
    b->setAutoDefault(false);
    return b;
}

}  // namespace wexa::return_controls
