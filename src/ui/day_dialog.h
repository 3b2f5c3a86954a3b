#pragma once

#include <QDate>
#include <QDialog>

#include <functional>

namespace wexa {

// A dialog that chooses one day, e.g. one end of a page's period.
class DayDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    // The chosen day, or an invalid date while there is none to choose.
    virtual QDate day() const = 0;
};

// Opens the day dialog over its page, window-modal and deleted once closed;
// a chosen day goes to `chosen`, a cancel changes nothing. The page keeps
// working while it is open, and no answer comes once the page is gone.
DayDialog* openDayDialog(QWidget* page, DayDialog* dialog,
                         std::function<void(const QDate&)> chosen);

}  // namespace wexa
