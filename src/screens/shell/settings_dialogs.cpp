/*
 * Runs the settings dialogs modally and returns what was entered, or lets an installed replacement
 * answer instead. The reset calls wrap a ResetDialog, while the two result messages share
 * showInformation. Each dialog lives on the stack for one call, so texts are copied out before it
 * is destroyed.
 */
#include "screens/shell/settings_dialogs.h"

#include "screens/shell/reset_dialog.h"
#include "screens/shell/settings_widgets.h"
#include "screens/shell/shell_texts.h"
#include "ui/dialogs.h"
#include "ui/py_muted.h"
#include "ui/ui_texts.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa {

namespace {

using settings_widgets::heavyLabel;
using settings_widgets::latinText;

// Not owned: the installer must keep the object alive until another pointer or nullptr is
// installed.
SettingsDialogs* installedDialogs = nullptr;

// A dialog of plain content, right to left, with one closing button.
void showInformation(QWidget* parent, const QString& title, const QList<QWidget*>& content,
                     const QString& closeLabel) {
    QDialog dialog(parent);
    dialog.setModal(true);
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.setWindowTitle(title);
    fitDialogToWindow(&dialog, 620);
    auto* column = new QVBoxLayout(&dialog);
    column->setSpacing(10);
    auto* heading = heavyLabel(title);
    QFont font = heading->font();
    font.setPixelSize(17);
    heading->setFont(font);
    column->addWidget(heading);
    // The parts arrive without a parent; adding them to the layout gives them to the dialog, which
    // deletes them on return. They can't be used after this call.
    for (QWidget* part : content)
        column->addWidget(part);
    auto* close = new QPushButton(closeLabel);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    // Leading is the right-hand side in this right-to-left dialog. Without an alignment the button
    // would stretch across the whole column.
    column->addWidget(close, 0, Qt::AlignLeading);
    dialog.exec();
}

class WidgetSettingsDialogs : public SettingsDialogs {
public:
    std::optional<ResetRequest> askReset(QWidget* parent, const QString& username) override {
        ResetDialog dialog(username, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.request();
    }
    // Overrides the ask-once, check-once default: the check runs as the dialog's save, so a
    // refusal leaves the same dialog and its texts in place for another try.
    std::optional<ResetRequest> fillResetRequest(QWidget* parent, const QString& username,
                                                 const CheckReset& check) override {
        ResetDialog dialog(username, parent);
        std::optional<ResetRequest> taken;
        // Capturing by reference works because exec() blocks below while these locals are still
        // alive.
        dialog.saveWith([&dialog, &check, &taken] {
            ResetRequest request = dialog.request();
            if (!check(request))
                return false;
            // Stored after the check, which receives the request by non-const reference, so any
            // change it makes is part of the result.
            taken = request;
            return true;
        });
        // A cancel gives nothing, even after earlier refused attempts.
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return taken;
    }
    void showResetDone(QWidget* parent, const DatabaseResetResult& result) override {
        showInformation(
            parent, shell_text::kResetDoneTitle,
            {heavyLabel(shell_text::kResetDoneClean), new QLabel(shell_text::kResetDoneBackupAt),
             latinText(result.backupPath), new PyMuted(shell_text::kResetDoneNote)},
            shell_text::kResetDoneClose);
    }
    void showCustomerLogins(QWidget* parent, const QList<ProvisionedLogin>& logins) override {
        auto* note = new QLabel(shell_text::kCredentialsText);
        note->setWordWrap(true);
        // All logins go into one selectable label, so they can be copied together.
        showInformation(parent, shell_text::kCredentialsTitle,
                        {note, latinText(SystemSettingsLogic::credentialsText(logins))},
                        ui_text::kSaved);
    }
};

}  // namespace

SettingsDialogs& SettingsDialogs::current() {
    static WidgetSettingsDialogs widgets;
    return installedDialogs != nullptr ? *installedDialogs : widgets;
}

void SettingsDialogs::install(SettingsDialogs* dialogs) {
    installedDialogs = dialogs;
}

}  // namespace wexa
