/*
 * Builds a modal question from a request: a title row with an icon, the wrapped message, and two
 * buttons. The request's destructive flag picks both the icon and its colour. The buttons end the
 * dialog through accept() and reject(), so the caller reads the answer from the dialog's result.
 */
#include "ui/confirmation_dialog.h"

#include "ui/app_theme.h"
#include "ui/icons.h"
#include "ui/ui_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace wexa {

ConfirmationDialog::ConfirmationDialog(QWidget* parent, const ConfirmationRequest& request)
    : QDialog(parent),
      _confirm(new QPushButton(request.confirmLabel)),
      _cancel(
          new QPushButton(request.cancelLabel.isEmpty() ? ui_text::kCancel : request.cancelLabel)),
      _iconName(request.destructive ? QStringLiteral("warning") : QStringLiteral("help_outline")) {
    setModal(true);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(request.title);
    setMinimumWidth(360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 14);
    column->setSpacing(14);

    auto* titleRow = new QHBoxLayout;
    auto* icon = new QLabel;
    const QColor iconColor = request.destructive ? QColor(0xFFF59E0B) : AppTheme::primary(parent);
    icon->setPixmap(MaterialIcon::pixmap(_iconName, iconColor, 24));
    auto* title = new QLabel(request.title);
    QFont titleFont = title->font();
    titleFont.setPixelSize(16);
    titleFont.setWeight(QFont::ExtraBold);
    title->setFont(titleFont);
    title->setWordWrap(true);
    titleRow->addWidget(icon);
    titleRow->addSpacing(8);
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);

    auto* message = new QLabel(request.message);
    message->setWordWrap(true);
    column->addWidget(message);
    // Wide enough for a short message on one line, never wider than asked.
    const int textWidth = message->fontMetrics().horizontalAdvance(request.message);
    // The 48 covers the side margins of 20 each plus 8 to spare. A 300 pixel message gives 348,
    // raised to 360; a 500 pixel one gives 548, if maxWidth allows it. The inner max keeps the
    // upper bound from falling below 360, which std::clamp requires.
    fitDialogToWindow(this, std::clamp(textWidth + 48, 360, std::max(360, request.maxWidth)));

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    _cancel->setProperty("variant", QStringLiteral("text"));
    // Enter confirms as the dialog opens; once the focus is on the cancel,
    // Enter cancels.
    _confirm->setDefault(true);
    // The row runs right to left, so the stretch fills the right side and confirm ends up
    // leftmost.
    actions->addWidget(_cancel);
    actions->addWidget(_confirm);
    column->addLayout(actions);

    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_confirm, &QPushButton::clicked, this, &QDialog::accept);
    _confirm->setFocus();
}

}  // namespace wexa
