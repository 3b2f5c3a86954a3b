/*
 * Holds what the user typed, the busy flag and the message for the forced password change;
 * changed() tells a view to read message() and busy() again.
 */
#pragma once

#include "screens/frame/password_setup_work.h"

#include <QObject>
#include <QString>

namespace wexa {

// The forced change of a temporary password.
class ChangePasswordLogic : public QObject {
    Q_OBJECT
public:
    ChangePasswordLogic(AppUser user, UserCallback onDone, ConfirmMutation confirm,
                        QObject* parent = nullptr);

    // The setters just store the text; comparison waits for save().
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
    // While true, save() returns at once.
    bool _busy = false;
    QString _message;
};

}  // namespace wexa
