/*
 * Makes a button without a parent and with auto-default off; the caller must place it.
 */
#include "screens/invoices/archive_controls.h"

#include <QPushButton>

namespace wexa::archive_controls {

QPushButton* archiveButton(const QString& label) {
    auto* b = new QPushButton(label);
    b->setAutoDefault(false);
    return b;
}

}  // namespace wexa::archive_controls
