/*
 * Collects one movement as text and codes for PartnersLogic::recordMovement. The types come from
 * PartnersLogic::movementKinds, and the chosen one decides through showChannel whether the cash or
 * bank choice is seen. The labels are for the user only; values() returns the codes stored as item
 * data.
 */
#include "screens/partners/partner_movement_dialog.h"

#include "screens/partners/partner_dialog_widgets.h"
#include "screens/partners/partners_texts.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "ui/app_theme.h"
#include "ui/content_scroll.h"
#include "ui/dialogs.h"
#include "ui/view_parts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace wexa {

namespace {

using namespace partner_dialog_widgets;

using namespace partners_text;

}  // namespace

PartnerMovementDialog::PartnerMovementDialog(const QString& partnerName, QWidget* parent)
    : SavingDialog(parent),
      _type(new QComboBox),
      _amount(decimalField()),
      _date(new QLineEdit(todayText())),
      _channelRow(new QWidget),
      _channelLabel(new QLabel),
      _channel(new QComboBox),
      _notes(notesField(2)) {
    setWindowTitle(kTransactionTitle.arg(partnerName));
    // Added in list order, because showChannel uses the combo box index as the index into
    // movementKinds. Sorting or filtering the items here would pair types with the wrong channel
    // label.
    for (const PartnerMovementKind& kind : PartnersLogic::movementKinds()) {
        _type->addItem(kind.label, kind.code);
    }
    _channel->addItem(shared_text::kCashBoxName, QStringLiteral("CASH"));
    _channel->addItem(shared_text::kBankAccount, QStringLiteral("BANK"));
    // Keeps the date running left to right inside a right-to-left window.
    _date->setLayoutDirection(Qt::LeftToRight);
    auto* channelLayout = new QVBoxLayout(_channelRow);
    channelLayout->setContentsMargins(0, 0, 0, 0);
    channelLayout->addWidget(_channelLabel);
    channelLayout->addWidget(_channel);
    auto* content = new QWidget;
    auto* form = new QVBoxLayout(content);
    form->addWidget(new QLabel(kTypeLabel));
    form->addWidget(_type);
    form->addWidget(new QLabel(kAmountLabel));
    form->addWidget(_amount);
    form->addWidget(new QLabel(kDateLabel));
    form->addWidget(_date);
    form->addWidget(_channelRow);
    form->addWidget(new QLabel(shared_text::kNotes));
    form->addWidget(_notes);
    form->addStretch(1);
    auto* column = new QVBoxLayout(this);
    auto* title = boldLabel(windowTitle());
    title->setWordWrap(true);
    column->addWidget(title);
    column->addWidget(contentScroll(content), 1);
    column->addLayout(dialogButtons(this, kPostEntry));
    connect(_type, &QComboBox::currentIndexChanged, this, &PartnerMovementDialog::showChannel);
    // The first item became current before the signal was connected, so the starting state has to
    // be set by hand. It also has to follow the layout code: showing the row while it had no
    // parent would open it as a window of its own.
    showChannel();
    fitDialogToWindow(this, 520);
    _type->setFocus();
}

void PartnerMovementDialog::showChannel() {
    // Index 0, a contribution, has a channel label and shows the row; index 2, a profit
    // distribution, has none and hides it. With no current item the index is -1, value() returns
    // an empty kind and the row is hidden too.
    const QString label = PartnersLogic::movementKinds().value(_type->currentIndex()).channelLabel;
    _channelLabel->setText(label);
    _channelRow->setVisible(!label.isEmpty());
}

PartnerMovementValues PartnerMovementDialog::values() const {
    PartnerMovementValues values;
    values.type = _type->currentData().toString();
    values.amount = _amount->text();
    values.date = _date->text();
    // Filled in even when the row is hidden, so a type without a channel choice still carries the
    // combo box's current code.
    values.channel = _channel->currentData().toString();
    values.notes = _notes->toPlainText();
    return values;
}

}  // namespace wexa
