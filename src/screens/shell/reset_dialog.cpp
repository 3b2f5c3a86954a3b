/*
 * Builds a modal right-to-left form and hands back its three texts exactly as typed. The title and
 * the buttons stay outside the scroll area, so they remain in view when the fields must scroll.
 * Nothing is checked here: the continue button calls accept(), the cancel button calls reject(),
 * and whoever opened the dialog reads request().
 */
#include "screens/shell/reset_dialog.h"

#include "screens/shell/settings_widgets.h"
#include "screens/shell/shell_texts.h"
#include "ui/app_theme.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/view_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wexa {

using settings_widgets::heavyLabel;

// The fields and buttons start without a parent; the layouts filled below make them children of
// the dialog or of its content widget, which then delete them.
ResetDialog::ResetDialog(const QString& username, QWidget* parent)
    : SavingDialog(parent),
      _reason(new QPlainTextEdit),
      _password(new QLineEdit),
      _phrase(new QLineEdit),
      _continue(new QPushButton(MaterialIcon::icon("delete_forever", Qt::white, 18),
                                shell_text::kResetContinue)),
      _cancel(new QPushButton(shell_text::kCancel)) {
    setModal(true);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(shell_text::kResetDatabase);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(10);
    auto* titleRow = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(MaterialIcon::pixmap("warning", QColor(0xFFF59E0B), 24));
    titleRow->addWidget(icon);
    auto* title = heavyLabel(shell_text::kResetDatabase);
    QFont font = title->font();
    font.setPixelSize(17);
    title->setFont(font);
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);

    auto* content = new QWidget;
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(10);
    body->addWidget(heavyLabel(shell_text::kResetWarning));
    auto* keeps = new QLabel(shell_text::kResetKeeps + " " + shell_text::kResetKeptList);
    keeps->setWordWrap(true);
    body->addWidget(keeps);
    _reason->setPlaceholderText(shell_text::kResetReasonHint);
    // Room for two lines of text plus 20 pixels: a line spacing of 18 gives a height of 56.
    _reason->setFixedHeight(_reason->fontMetrics().lineSpacing() * 2 + 20);
    // Tab would otherwise be typed into the reason instead of moving on to the password.
    _reason->setTabChangesFocus(true);
    body->addWidget(captionedField(shell_text::kResetReasonLabel, _reason));
    _password->setEchoMode(QLineEdit::Password);
    _password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText |
                                   Qt::ImhNoAutoUppercase);
    // For the username "admin" the caption ends in "(admin) *".
    body->addWidget(captionedField(
        shell_text::kResetPasswordLabelPrefix + username + shell_text::kResetPasswordLabelSuffix,
        _password));
    body->addWidget(captionedField(shell_text::kResetPhraseLabel, _phrase));
    // The form scrolls inside the dialog when the window is too low for it.
    auto* scroll = new QScrollArea;
    // Keeps the scroll area itself out of the Tab order, so focus goes from field to field.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content follows the width of the scroll area; with the horizontal bar off, anything
    // wider could not be reached.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    fitDialogToWindow(this, 660);

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    _cancel->setProperty("variant", QStringLiteral("text"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit would
    // then press one of them.
    _cancel->setAutoDefault(false);
    _continue->setAutoDefault(false);
    _continue->setStyleSheet(QStringLiteral("background: %1;").arg(AppTheme::error().name()));
    actions->addWidget(_cancel);
    actions->addWidget(_continue);
    column->addLayout(actions);
    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_continue, &QPushButton::clicked, this, &QDialog::accept);
    _reason->setFocus();
}

ResetRequest ResetDialog::request() const {
    return {_reason->toPlainText(), _password->text(), _phrase->text()};
}

}  // namespace wexa
