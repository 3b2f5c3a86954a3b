#pragma once

#include "access/app_user.h"

#include <QObject>
#include <QString>

#include <functional>

namespace wexa {

// Asks the user to confirm a change of stored data: title, message, confirm
// label; true only when the confirm button was pressed.
using ConfirmMutation =
    std::function<bool(const QString& title, const QString& message, const QString& label)>;
using UserCallback = std::function<void(const AppUser&)>;

// The first-run administrator screen's behaviour: compares the password with
// its confirmation, asks before writing, then creates and signs in the first
// administrator on a worker thread (the password hashing is slow).
class FirstRunAdminLogic : public QObject {
    Q_OBJECT
public:
    FirstRunAdminLogic(UserCallback onAdminCreated, ConfirmMutation confirm,
                       QObject* parent = nullptr);

    void setUsername(const QString& text) { _username = text; }
    void setFullName(const QString& text) { _fullName = text; }
    void setPassword(const QString& text) { _password = text; }
    void setConfirmation(const QString& text) { _confirmation = text; }
    void create();

    QString username() const { return _username; }
    QString fullName() const { return _fullName; }
    bool busy() const { return _busy; }
    QString message() const { return _message; }

signals:
    void changed();

private:
    UserCallback _onAdminCreated;
    ConfirmMutation _confirm;
    QString _username;
    QString _fullName;
    QString _password;
    QString _confirmation;
    bool _busy = false;
    QString _message;
};

// The forced change of a temporary password.
class ChangePasswordLogic : public QObject {
    Q_OBJECT
public:
    ChangePasswordLogic(AppUser user, UserCallback onDone, ConfirmMutation confirm,
                        QObject* parent = nullptr);

    void setCurrentPassword(const QString& text) { _current = text; }
    void setNewPassword(const QString& text) { _new = text; }
    void setConfirmation(const QString& text) { _confirmation = text; }
    void save();

    const AppUser& user() const { return _user; }
    bool busy() const { return _busy; }
    QString message() const { return _message; }

signals:
    void changed();

private:
    AppUser _user;
    UserCallback _onDone;
    ConfirmMutation _confirm;
    QString _current;
    QString _new;
    QString _confirmation;
    bool _busy = false;
    QString _message;
};

}  // namespace wexa
