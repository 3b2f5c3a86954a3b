#pragma once

#include "access/app_user.h"
#include "support/background_task.h"
#include "support/errors.h"

#include <QString>

#include <functional>
#include <optional>

namespace wexa {

// Asks the user to confirm a change of stored data: title, message, confirm
// label; true only when the confirm button was pressed.
using ConfirmMutation =
    std::function<bool(const QString& title, const QString& message, const QString& label)>;
using UserCallback = std::function<void(const AppUser&)>;

namespace password_setup {

struct UserResult {
    std::optional<AppUser> user;
    QString error;
};

// Runs the user-producing work on a worker and hands the user to `done` on the
// UI thread, or puts the failure's text in the message.
template <class Logic, class Work>
void runUserWork(Logic* logic, QString& message, bool& busy, const UserCallback& done,
                 Work&& work) {
    busy = true;
    message.clear();
    emit logic->changed();
    runInBackground(
        logic,
        [work = std::forward<Work>(work)] {
            UserResult result;
            try {
                result.user = work();
            } catch (const std::exception& error) {
                result.error = userText(error);
            }
            return result;
        },
        [logic, &message, &busy, done](const UserResult& result) {
            busy = false;
            if (!result.user.has_value()) {
                message = result.error;
                emit logic->changed();
                return;
            }
            emit logic->changed();
            try {
                done(*result.user);
            } catch (const std::exception& error) {
                message = userText(error);
                emit logic->changed();
            }
        });
}

}  // namespace password_setup

}  // namespace wexa
