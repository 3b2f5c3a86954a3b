/*
 * Shows a calendar opened on the given day and returns the picked day through day() once the
 * dialog is accepted.
 */
#include "screens/partners/partner_day_dialog.h"

#include "screens/partners/partner_dialog_widgets.h"
#include "screens/partners/partners_texts.h"
#include "ui/dialogs.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace wexa {

namespace {

using namespace partner_dialog_widgets;

using namespace partners_text;

}  // namespace

PartnerDayDialog::PartnerDayDialog(const QDate& current, QWidget* parent)
    : QDialog(parent), _calendar(new QCalendarWidget) {
    // Set before the selection, so that the starting day is already held to this range.
    _calendar->setDateRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    _calendar->setSelectedDate(current);
    auto* column = new QVBoxLayout(this);
    column->addWidget(_calendar, 1);
    column->addLayout(dialogButtons(this, kSave));
    // Double-clicking a day or pressing Enter on it accepts the dialog without the confirm button.
    connect(_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    fitDialogToWindow(this, 420);
}

QDate PartnerDayDialog::day() const {
    return _calendar->selectedDate();
}

}  // namespace wexa
