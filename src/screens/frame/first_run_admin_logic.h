#pragma once

#include "screens/frame/password_setup_work.h"

#include <QObject>
#include <QString>

namespace wexa {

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

}  // namespace wexa
