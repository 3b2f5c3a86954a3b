/*
 * Lets the user choose one day on a calendar, by the OK button or on the day itself, and keeps the
 * choice in the calendar for day() to read.
 */
#include "screens/statements/statement_day_dialog.h"

#include "ui/dialogs.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include <algorithm>

namespace wexa {

namespace {

using namespace statement_text;

}  // namespace

StatementDayDialog::StatementDayDialog(const QDate& initial, QWidget* parent)
    : QDialog(parent), _calendar(new QCalendarWidget) {
    setLayoutDirection(Qt::RightToLeft);
    // The limits are set before the day, so an initial day outside them is held to the range.
    _calendar->setMinimumDate(EntityStatementLogic::firstSelectableDay());
    _calendar->setMaximumDate(EntityStatementLogic::lastSelectableDay());
    _calendar->setSelectedDate(initial);
    _calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto* column = new QVBoxLayout(this);
    column->addWidget(_calendar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter on a day (or a double click) chooses it.
    connect(_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    fitDialogToWindow(this, 360);
}

// Gives the calendar's selection even after Cancel, so the caller has to check the dialog's result
// first.
QDate StatementDayDialog::day() const {
    return _calendar->selectedDate();
}

}  // namespace wexa
