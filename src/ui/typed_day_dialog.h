#pragma once

#include "ui/day_dialog.h"

class QLineEdit;
class QPushButton;

namespace wexa {

// A day typed as YYYY-MM-DD within [first, last]; the choice is enabled only
// for such a day, and the shown day is selected so that typing replaces it.
class TypedDayDialog : public DayDialog {
    Q_OBJECT
public:
    TypedDayDialog(const QDate& initial, const QDate& first, const QDate& last,
                   const QString& cancelText, QWidget* parent = nullptr);
    // The typed day, or an invalid date while it is not one the dialog offers.
    QDate day() const override;
    QLineEdit* edit() const { return _edit; }
    QPushButton* chooseButton() const { return _choose; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QDate _first;
    QDate _last;
    QLineEdit* _edit;
    QPushButton* _choose;
};

}  // namespace wexa
