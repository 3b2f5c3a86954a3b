/*
 * Builds the vouchers screen and switches its body between the entry form and the history. The two
 * header buttons call showForm() and showHistory(), which remove the other view, create a new one
 * inside _body and then restyle the buttons. The form reports back by signals: a type change
 * recolours the badge, a save raises _historyVersion. Views are not kept when hidden, so coming
 * back to either one starts it afresh.
 */
#include "screens/vouchers/voucher_module_page.h"

#include "screens/vouchers/voucher_texts.h"
#include "screens/vouchers/voucher_widgets.h"
#include "support/shared_texts.h"
#include "ui/content_scroll.h"
#include "ui/page_header.h"
#include "ui/view_parts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace wexa {

using voucher_widgets::kGreen;
using voucher_widgets::kRed;

// --- the vouchers screen

VoucherModulePage::VoucherModulePage(const AppUser& user, const VoucherPresets& presets,
                                     QWidget* parent)
    : QWidget(parent), _user(user), _presets(presets) {
    // Child widgets inherit the direction unless they set their own, so this covers the header and
    // both views.
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    outer->addWidget(contentScroll(inner), 1);
    _badge = new QLabel;
    _newButton = new QPushButton(voucher_text::kNewVoucher);
    _historyButton = new QPushButton(voucher_text::kHistory);
    for (QPushButton* button : {_newButton, _historyButton}) {
        // As wide in either look, so that a switch never moves the header's row.
        setButtonVariant(button, QStringLiteral("outlined"));
        const int outlined = button->sizeHint().width();
        setButtonVariant(button, QString());
        // With width hints of 96 outlined and 90 plain, the button is fixed at 96 + 4 = 100.
        button->setFixedWidth(std::max(outlined, button->sizeHint().width()) + 4);
    }
    connect(_newButton, &QPushButton::clicked, this, &VoucherModulePage::showForm);
    connect(_historyButton, &QPushButton::clicked, this, &VoucherModulePage::showHistory);
    column->addWidget(new PageHeader(shared_text::kVouchers, voucher_text::kPageSubtitle,
                                     {_badge, _newButton, _historyButton},
                                     QStringLiteral("receipt_long")));
    _body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_body, 1);
    // Gives the badge its first text and colour from the member's default; later changes come from
    // the form's signal.
    setBadge(_badgeType);
    showForm();
}

// Any type other than PAYMENT is shown as a receipt, an empty one included.
void VoucherModulePage::setBadge(const QString& type) {
    _badgeType = type;
    const bool receipt = type != QLatin1String("PAYMENT");
    _badge->setText(receipt ? voucher_text::kReceipt : voucher_text::kPayment);
    _badge->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 10px; "
                                         "padding: 4px 10px; font-weight: bold;")
                              .arg((receipt ? kGreen : kRed).name()));
}

// The view on show has its button in the plain variant and the other is outlined. It reads _form
// and _history, so it must run after they have been changed.
void VoucherModulePage::styleSwitches() {
    setButtonVariant(_newButton, _form ? QString() : QStringLiteral("outlined"));
    setButtonVariant(_historyButton, _history ? QString() : QStringLiteral("outlined"));
}

// Does nothing when the form is already open, which keeps what was typed in it.
void VoucherModulePage::showForm() {
    if (_form)
        return;
    if (_history) {
        // deleteLater() leaves the widget alive until the event loop gets to it; hiding it frees
        // its place in the layout for the new view right away.
        _history->deleteLater();
        _history->hide();
        _history = nullptr;
    }
    _form = new VoucherFormView(_user, _presets, _body);
    connect(_form, &VoucherFormView::voucherTypeChanged, this, &VoucherModulePage::setBadge);
    connect(_form, &VoucherFormView::voucherSaved, this, [this] { ++_historyVersion; });
    _body->layout()->addWidget(_form);
    styleSwitches();
}

// Unlike showForm() it rebuilds even when the history is already open, so a second click reads the
// vouchers again and drops the search, filter and selection.
void VoucherModulePage::showHistory() {
    // Counts openings as well as saves: one save followed by two clicks on the history button
    // gives 3.
    ++_historyVersion;
    if (_form) {
        _form->deleteLater();
        _form->hide();
        _form = nullptr;
    }
    if (_history) {
        _history->deleteLater();
        _history->hide();
    }
    _history = new VoucherHistoryView(_user, _body);
    _body->layout()->addWidget(_history);
    styleSwitches();
}

}  // namespace wexa
