/*
 * Declares a card that owns its LoginLogic and keeps pointers to the widgets it must update or
 * expose. The private builders fill those pointers during construction, and sync() later uses them
 * to show the logic's state.
 */
#pragma once

#include "screens/frame/login_logic.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace wexa {

class BusyButton;
class CardPage;

// The sign-in card: always right to left, whatever the language chosen.
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    // `theme` and `language`: the codes the application runs with.
    LoginScreen(LoginLogic::LoggedIn onLoggedIn, LoginLogic::RefreshSettings refreshSettings,
                const QString& theme, const QString& language, QWidget* parent = nullptr);

    LoginLogic& logic() { return *_logic; }
    // These accessors hand out the screen's own widgets; the pointers are valid only while the
    // screen lives.
    QLineEdit* usernameField() const { return _username; }
    QLineEdit* passwordField() const { return _password; }
    QComboBox* themeSelector() const { return _theme; }
    QComboBox* languageSelector() const { return _language; }
    QLabel* messageLabel() const { return _message; }
    BusyButton* signInButton() const { return _signIn; }
    QPushButton* saveUserButton() const { return _saveUser; }
    QAction* eyeAction() const { return _eye; }
    CardPage* page() const { return _page; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Each builder appends to the end of the body, so the order of the calls is the order on the
    // card.
    void buildCloseRow(QVBoxLayout* body);
    void buildSelectors(QVBoxLayout* body);
    void buildCredentials(QVBoxLayout* body);
    void buildRememberRow(QVBoxLayout* body);
    void connectFields();
    void sync();

    // Created with this screen as parent, so Qt deletes it with the screen.
    LoginLogic* _logic;
    CardPage* _page;
    QToolButton* _close;
    QComboBox* _theme;
    QComboBox* _language;
    QLineEdit* _username;
    QLineEdit* _password;
    QAction* _eye;
    QCheckBox* _remember;
    QPushButton* _saveUser;
    QLabel* _message;
    BusyButton* _signIn;
    // Set by the first showEvent(), so the initial focus is given once.
    bool _focused = false;
};

}  // namespace wexa
