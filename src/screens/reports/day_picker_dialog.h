#pragma once

#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace wexa {

// The day picker of the period's ends: the day typed as YYYY-MM-DD, from
// 2020-01-01 to 2100-01-01; the choice is enabled only for such a day.
class DayPickerDialog : public QDialog {
    Q_OBJECT
public:
    DayPickerDialog(const QDate& initial, QWidget* parent = nullptr);
    // The typed day, or an invalid date while it is not one the picker offers.
    QDate day() const;
    QLineEdit* edit() const { return _edit; }
    QPushButton* chooseButton() const { return _choose; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* _edit;
    QPushButton* _choose;
};

}  // namespace wexa
