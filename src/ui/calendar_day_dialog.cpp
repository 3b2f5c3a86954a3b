#include "ui/calendar_day_dialog.h"

#include "ui/dialogs.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace wexa {

CalendarDayDialog::CalendarDayDialog(const QDate& initial, const QDate& first, const QDate& last,
                                     const QString& confirmText, const QString& cancelText,
                                     QWidget* parent)
    : DayDialog(parent), _calendar(new QCalendarWidget) {
    setLayoutDirection(Qt::RightToLeft);
    _calendar->setDateRange(first, last);
    _calendar->setSelectedDate(initial);
    // Week numbers mean nothing to the period's ends and take a column.
    _calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The theme's paddings make the month's rows taller than the calendar's
    // own size counts on, which cut its last week off: its days ask for the
    // height of all their rows at their least.
    _calendar->ensurePolished();
    if (auto* days = _calendar->findChild<QTableView*>()) {
        days->setMinimumHeight(days->verticalHeader()->minimumSectionSize() *
                                   days->model()->rowCount() +
                               2 * days->frameWidth());
    }
    auto* column = new QVBoxLayout(this);
    column->addWidget(_calendar, 1);
    auto* buttons = new QDialogButtonBox;
    // A standard button takes the toolkit's word back when the language
    // changes, so a given text goes on a button of its own.
    QPushButton* confirm = confirmText.isEmpty()
                               ? buttons->addButton(QDialogButtonBox::Ok)
                               : buttons->addButton(confirmText, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancelText, QDialogButtonBox::RejectRole);
    confirm->setDefault(true);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    fitDialogToWindow(this, 360);
}

QDate CalendarDayDialog::day() const {
    return _calendar->selectedDate();
}

}  // namespace wexa
