/*
 * Opens a day dialog without blocking and passes on its day once accepted.
 */
#include "ui/day_dialog.h"

namespace wexa {

DayDialog* openDayDialog(QWidget* page, DayDialog* dialog,
                         std::function<void(const QDate&)> chosen) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // With page as context, a destroyed page is never called back.
    QObject::connect(dialog, &QDialog::accepted, page,
                     [dialog, chosen = std::move(chosen)] { chosen(dialog->day()); });
    dialog->open();
    dialog->activateWindow();
    return dialog;
}

}  // namespace wexa
