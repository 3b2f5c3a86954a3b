#pragma once

#include "screens/frame/change_password_logic.h"
#include "screens/frame/first_run_admin_logic.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace wexa {

class BusyButton;

// The card both password screens share: logo, title, sentence, fields, the
// message line and the busy button. Enter moves to the next field and, in the
// last one, presses the button.
class PasswordSetupCard : public QWidget {
    Q_OBJECT
public:
    PasswordSetupCard(QWidget* parent, int logoHeight, const QString& fallbackIcon,
                      const QString& title, const QString& sentence);
    QLineEdit* addField(const QString& label, bool hidden, const QString& text = {});
    void addHint(const QString& hint);
    void finish(const QString& buttonText, Qt::Alignment messageAlignment);
    void display(const QString& message, bool busy);

    QList<QLineEdit*> fields() const { return _fields; }
    QLabel* messageLabel() const { return _message; }
    BusyButton* button() const { return _button; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* _body;
    QList<QLineEdit*> _fields;
    QLabel* _message = nullptr;
    BusyButton* _button = nullptr;
    bool _focused = false;
};

class FirstRunAdminScreen : public PasswordSetupCard {
    Q_OBJECT
public:
    explicit FirstRunAdminScreen(UserCallback onAdminCreated, QWidget* parent = nullptr);
    FirstRunAdminLogic& logic() { return *_logic; }

private:
    FirstRunAdminLogic* _logic;
};

class ChangePasswordScreen : public PasswordSetupCard {
    Q_OBJECT
public:
    ChangePasswordScreen(const AppUser& user, UserCallback onDone, QWidget* parent = nullptr);
    ChangePasswordLogic& logic() { return *_logic; }

private:
    ChangePasswordLogic* _logic;
};

}  // namespace wexa
