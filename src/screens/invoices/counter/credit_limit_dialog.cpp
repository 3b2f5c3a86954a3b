/*
 * Builds a modal right-to-left warning with a title, a wrapped message and two buttons, and gives
 * the answer as the dialog's result: accepted from continue, rejected from cancel.
 */
#include "screens/invoices/counter/credit_limit_dialog.h"

#include "screens/invoices/counter/sales_texts.h"
#include "screens/invoices/shared/invoice_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa {

namespace {
using invoice_controls::button;
using invoice_controls::heading;
}  // namespace

CreditLimitDialog::CreditLimitDialog(QWidget* parent, const QString& title, const QString& body)
    : QDialog(parent) {
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(title));
    auto* label = new QLabel(body);
    label->setWordWrap(true);
    label->setMinimumWidth(380);
    layout->addWidget(label);
    // The buttons get no parent here; adding this row to the dialog's own layout makes the dialog
    // their owner.
    auto* row = new QHBoxLayout;
    auto* cancel = new QPushButton(sales_text::kCancel);
    cancel->setProperty("variant", QStringLiteral("text"));
    _continue = button(sales_text::kCreditContinue, true);
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(_continue);
    layout->addLayout(row);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_continue, &QPushButton::clicked, this, &QDialog::accept);
    // Opening with the focus on cancel means that Enter or Space pressed without reading declines
    // rather than continues.
    cancel->setFocus();
}

}  // namespace wexa
