/*
 * Builds a modal right-to-left question and turns the answer into the QDialog result: yes accepts,
 * back rejects, as does Escape, so the caller should act on Accepted alone; the dialog itself
 * changes no data.
 */
#include "screens/invoices/returns/archive_question_dialog.h"

#include "screens/invoices/shared/dialog_parts.h"
#include "ui/app_theme.h"
#include "ui/dialogs.h"
#include "ui/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa {

namespace {
using sales::noDefaultButton;
}  // namespace

ArchiveQuestionDialog::ArchiveQuestionDialog(QWidget* parent, const QString& title,
                                             const QString& message, const QString& backLabel,
                                             const QString& yesLabel, bool alert)
    : QDialog(parent) {
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(title);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto* heading = new QLabel(title);
    heading->setStyleSheet(QStringLiteral("font-weight:bold;"));
    column->addWidget(heading);
    auto* body = new QLabel(message);
    body->setWordWrap(true);
    column->addWidget(body);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    auto* back = noDefaultButton(backLabel);
    _yes = noDefaultButton(yesLabel);
    // The alert flag changes only how the yes button looks; both answers work the same with and
    // without it.
    _yes->setIcon(MaterialIcon::icon(alert ? QStringLiteral("undo") : QStringLiteral("edit"),
                                     alert ? AppTheme::error() : QColor(Qt::gray)));
    if (alert)
        _yes->setStyleSheet(QStringLiteral("color:#E85C62;"));
    // Read from right to left, back stands to the right of yes, and the stretch added before them
    // pushes both to the left edge.
    actions->addWidget(back);
    actions->addWidget(_yes);
    column->addLayout(actions);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(_yes, &QPushButton::clicked, this, &QDialog::accept);
    fitDialogToWindow(this, 480);
}

}  // namespace wexa
