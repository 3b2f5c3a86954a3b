/*
 * Asks for one day as typed text and offers it only within the given bounds. day() reads the field
 * afresh at each call, and both the choose button and the accept step rest on its answer, so they
 * share one rule.
 */
#include "ui/typed_day_dialog.h"

#include "support/time_text.h"
#include "ui/dialogs.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace wexa {

TypedDayDialog::TypedDayDialog(const QDate& initial, const QDate& first, const QDate& last,
                               const QString& cancelText, QWidget* parent)
    : DayDialog(parent), _first(first), _last(last), _edit(new QLineEdit(dateText(initial))) {
    setLayoutDirection(Qt::RightToLeft);
    // A date is a Latin island in the right-to-left dialog.
    _edit->setLayoutDirection(Qt::LeftToRight);
    _edit->setInputMethodHints(Qt::ImhDate);
    _edit->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(_edit);
    auto* buttons = new QDialogButtonBox;
    _choose = buttons->addButton(QDialogButtonBox::Ok);
    buttons->addButton(cancelText, QDialogButtonBox::RejectRole);
    _choose->setDefault(true);
    column->addWidget(buttons);
    // The initial text is set before textChanged is connected and so does not pass through that
    // check; the day is therefore checked here too.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (day().isValid()) {
            accept();
        }
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(_edit, &QLineEdit::textChanged, this, [this] { _choose->setEnabled(day().isValid()); });
    fitDialogToWindow(this, 280);
}

void TypedDayDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    _edit->setFocus();
    _edit->selectAll();
}

QDate TypedDayDialog::day() const {
    const std::optional<QString> typed = parseTypedDate(_edit->text());
    const QDate date = typed ? QDate::fromString(*typed, Qt::ISODate) : QDate();
    // With bounds 2024-03-01 and 2024-03-31 both ends are accepted and 2024-04-01 gives an invalid
    // date. Unparsed text fails too, as an invalid date sorts below a valid one.
    return date >= _first && date <= _last ? date : QDate();
}

}  // namespace wexa
