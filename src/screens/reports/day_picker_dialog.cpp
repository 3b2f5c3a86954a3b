/*
 * Asks for one day as typed text and offers it only when it is a real date within the allowed
 * range. day() is the single place where the text is judged: the button state and the accept
 * handler both go through it, so a caller reads the result from day() after acceptance.
 */
#include "screens/reports/day_picker_dialog.h"

#include "reports/reports_texts.h"
#include "support/time_text.h"
#include "ui/dialogs.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include <optional>

namespace wexa {

using namespace reports_text;

DayPickerDialog::DayPickerDialog(const QDate& initial, QWidget* parent)
    : QDialog(parent), _edit(new QLineEdit(initial.toString(QStringLiteral("yyyy-MM-dd")))) {
    setLayoutDirection(Qt::RightToLeft);
    // A date is a Latin island in the right-to-left dialog.
    _edit->setLayoutDirection(Qt::LeftToRight);
    // Only a hint for on-screen keyboards; it filters nothing, so day() still has to check the
    // text.
    _edit->setInputMethodHints(Qt::ImhDate);
    _edit->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(_edit);
    auto* buttons = new QDialogButtonBox;
    _choose = buttons->addButton(QDialogButtonBox::Ok);
    buttons->addButton(kCancel, QDialogButtonBox::RejectRole);
    _choose->setDefault(true);
    column->addWidget(buttons);
    // textChanged fires on later edits, not for the text set at construction, so this check is
    // what keeps an unusable initial day from being accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (day().isValid()) {
            accept();
        }
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(_edit, &QLineEdit::textChanged, this, [this] { _choose->setEnabled(day().isValid()); });
    fitDialogToWindow(this, 280);
}

void DayPickerDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Typing replaces the shown day.
    _edit->setFocus();
    // Runs at each show, so a dialog shown again also starts with its text selected.
    _edit->selectAll();
}

// Text that does not parse becomes an invalid QDate and fails the range check like a day out of
// range. Both ends count: 2020-01-01 and 2100-01-01 are returned, 2019-12-31 and 2100-01-02 give
// an invalid date.
QDate DayPickerDialog::day() const {
    const std::optional<QString> typed = parseTypedDate(_edit->text());
    const QDate date = typed ? QDate::fromString(*typed, Qt::ISODate) : QDate();
    return date >= QDate(2020, 1, 1) && date <= QDate(2100, 1, 1) ? date : QDate();
}

}  // namespace wexa
