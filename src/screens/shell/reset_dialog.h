#pragma once

#include "screens/shell/system_settings_logic.h"
#include "ui/saving_dialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wexa {

// Asks for the reset's reason, the administrator's password and the typed
// confirmation phrase; closing it any way but "متابعة" gives nothing. Given a
// save, it stays open with what was typed until the save takes it.
class ResetDialog : public SavingDialog {
    Q_OBJECT
public:
    ResetDialog(const QString& username, QWidget* parent = nullptr);
    ResetRequest request() const;
    QPlainTextEdit* reasonField() const { return _reason; }
    QLineEdit* passwordField() const { return _password; }
    QPushButton* continueButton() const { return _continue; }
    QPushButton* cancelButton() const { return _cancel; }

private:
    QPlainTextEdit* _reason;
    QLineEdit* _password;
    QLineEdit* _phrase;
    QPushButton* _continue;
    QPushButton* _cancel;
};

}  // namespace wexa
