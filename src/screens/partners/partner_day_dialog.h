#pragma once

#include "screens/partners/partners_logic.h"

#include <QDialog>
#include <QWidget>

class QCalendarWidget;

namespace wexa {

// Picks one end of the statement's period.
class PartnerDayDialog : public QDialog {
    Q_OBJECT
public:
    PartnerDayDialog(const QDate& current, QWidget* parent);
    QDate day() const;

private:
    QCalendarWidget* _calendar;
};

}  // namespace wexa
