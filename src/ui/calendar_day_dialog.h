#pragma once

#include "ui/day_dialog.h"

class QCalendarWidget;

namespace wexa {

// A day chosen on a calendar limited to [first, last]; Enter on a day (or a
// double click) chooses it. An empty confirm text keeps the toolkit's own
// word for OK.
class CalendarDayDialog : public DayDialog {
    Q_OBJECT
public:
    CalendarDayDialog(const QDate& initial, const QDate& first, const QDate& last,
                      const QString& confirmText, const QString& cancelText,
                      QWidget* parent = nullptr);
    QDate day() const override;
    QCalendarWidget* calendar() const { return _calendar; }

private:
    QCalendarWidget* _calendar;
};

}  // namespace wexa
