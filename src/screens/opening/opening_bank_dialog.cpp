/*
 * Lays out the bank account form: an introduction and four labelled fields in a scrolling column,
 * with the buttons below it so that they stay in view on a low window. The dialog reads and saves
 * nothing itself; its owner takes the texts from the fields. Both the confirm button and Enter in
 * the last field go through accept(), so there is one path to the save.
 */
#include "screens/opening/opening_bank_dialog.h"

#include "screens/opening/opening_texts.h"
#include "screens/opening/opening_widgets.h"
#include "support/errors.h"
#include "ui/dialogs.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

namespace wexa {

namespace {

using namespace opening_widgets;

}  // namespace

OpeningBankDialog::OpeningBankDialog(QWidget* parent) : SavingDialog(parent) {
    setWindowTitle(opening_text::kQuickAddTitle);
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea;
    // Lets the inner widget follow the width of the scroll area, which the wrapped introduction
    // and the fields need to fill it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    auto* intro = new QLabel(opening_text::kQuickAddIntro);
    intro->setWordWrap(true);
    column->addWidget(intro);
    _name = new QLineEdit;
    _name->setPlaceholderText(opening_text::kExample.arg(QStringLiteral("بنك فلسطين - حساب جاري")));
    _branch = new QLineEdit;
    _branch->setPlaceholderText(opening_text::kExample.arg(QStringLiteral("فرع رام الله")));
    _number = new QLineEdit;
    // Account numbers and codes read from left to right even though the dialog around them runs
    // from right to left.
    _number->setLayoutDirection(Qt::LeftToRight);
    _code = new QLineEdit;
    _code->setPlaceholderText(opening_text::kBankCodeHint);
    _code->setLayoutDirection(Qt::LeftToRight);
    column->addWidget(labelled(opening_text::kBankName, _name, nullptr, 0));
    column->addWidget(labelled(opening_text::kBankBranch, _branch, nullptr, 0));
    column->addWidget(labelled(opening_text::kBankNumber, _number, nullptr, 0));
    column->addWidget(labelled(opening_text::kBankCode, _code, nullptr, 0));
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    auto* buttons = new QDialogButtonBox;
    QPushButton* cancel = buttons->addButton(opening_text::kCancel, QDialogButtonBox::RejectRole);
    QPushButton* create =
        buttons->addButton(opening_text::kCreateAndChoose, QDialogButtonBox::AcceptRole);
    cancel->setAutoDefault(false);
    create->setAutoDefault(false);
    // The button box emits accepted or rejected by the role each button was added with, not by its
    // text.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
    // Enter walks the fields; from the last it confirms.
    connect(_name, &QLineEdit::returnPressed, _branch, qOverload<>(&QWidget::setFocus));
    // setFocus() has a second form that takes a focus reason; qOverload<> picks the one without
    // arguments.
    connect(_branch, &QLineEdit::returnPressed, _number, qOverload<>(&QWidget::setFocus));
    connect(_number, &QLineEdit::returnPressed, _code, qOverload<>(&QWidget::setFocus));
    connect(_code, &QLineEdit::returnPressed, this, &QDialog::accept);
    fitDialogToWindow(this, 520);
    _name->setFocus();
}

}  // namespace wexa
