/*
 * Asks why an invoice is to be deleted and hands back only the answer; the deletion is left to the
 * caller. Typing drives the continue button through archive::reasonAcceptable, so a click can
 * accept the dialog only while the reason is long enough. The caller reads reason() after
 * Accepted, while the dialog still exists.
 */
#include "screens/invoices/returns/delete_reason_dialog.h"

#include "screens/invoices/returns/archive_logic.h"
#include "screens/invoices/returns/archive_texts.h"
#include "screens/invoices/shared/dialog_parts.h"
#include "ui/app_theme.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/py_muted.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa {

namespace {
using sales::noDefaultButton;
}  // namespace

DeleteReasonDialog::DeleteReasonDialog(QWidget* parent, const Row& row) : SavingDialog(parent) {
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(archive_text::kReasonTitle);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel;
    title->setStyleSheet(QStringLiteral("font-weight:bold;"));
    auto* titleRow = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(MaterialIcon::pixmap(QStringLiteral("delete"), AppTheme::error(), 22));
    titleRow->addWidget(icon);
    title->setText(archive_text::kReasonTitle);
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);
    auto* intro = new QLabel(archive::reasonIntro(row));
    intro->setWordWrap(true);
    column->addWidget(intro);
    column->addWidget(new QLabel(archive_text::kReasonLabel));
    _reason = new QPlainTextEdit;
    _reason->setPlaceholderText(archive_text::kReasonHint);
    // Tab moves on to the buttons instead of entering a tab character, so the field can be left by
    // keyboard.
    _reason->setTabChangesFocus(true);
    // Room for three lines: a line spacing of 17 gives 17 * 3 + 16 = 67 pixels.
    _reason->setFixedHeight(_reason->fontMetrics().lineSpacing() * 3 + 16);
    column->addWidget(_reason);
    auto* note = new PyMuted(archive_text::kReasonNote);
    note->setWordWrap(true);
    column->addWidget(note);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    auto* back = noDefaultButton(archive_text::kBack);
    _continue = noDefaultButton(archive_text::kContinueDelete);
    // The field starts empty and textChanged has not fired yet, so the button must be disabled by
    // hand.
    _continue->setEnabled(false);
    _continue->setStyleSheet(
        QStringLiteral("QPushButton:enabled{background:#E85C62;color:white;}"));
    actions->addWidget(back);
    actions->addWidget(_continue);
    column->addLayout(actions);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(_continue, &QPushButton::clicked, this, &QDialog::accept);
    // Checked on every change, so cutting "abc" to "ab" disables the button again.
    connect(_reason, &QPlainTextEdit::textChanged, this,
            [this] { _continue->setEnabled(archive::reasonAcceptable(_reason->toPlainText())); });
    _reason->setFocus();
    fitDialogToWindow(this, 520);
}

// Trimmed like the text that was checked; line breaks inside the reason stay.
QString DeleteReasonDialog::reason() const {
    return _reason->toPlainText().trimmed();
}

}  // namespace wexa
