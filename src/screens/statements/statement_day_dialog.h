#pragma once

#include <QDialog>
#include <QWidget>

class QCalendarWidget;

namespace wexa {

// The day picker of the statement's period, from 2000-01-01 to 2100-01-01.
class StatementDayDialog : public QDialog {
    Q_OBJECT
public:
    StatementDayDialog(const QDate& initial, QWidget* parent = nullptr);
    QDate day() const;
    QCalendarWidget* calendar() const { return _calendar; }

private:
    QCalendarWidget* _calendar;
};

}  // namespace wexa
