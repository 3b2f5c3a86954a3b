/*
 * Both logics follow one path: refuse while busy, compare the two password entries, ask for
 * confirmation, then hand the work to runUserWork. That helper drives the logic's message and busy
 * flag and emits changed after each update, so a listener reads the new state through the getters.
 * The work runs on a worker with copies of the inputs, and its user goes to the callback on
 * success.
 */
#include "screens/frame/password_setup_logic.h"

#include "access/auth_service.h"
#include "screens/frame/frame_texts.h"
#include "support/background_task.h"
#include "support/errors.h"

#include <optional>

namespace wexa {

namespace {

// An empty user means failure; the outcome is decided by that and not by whether error has text.
struct UserResult {
    std::optional<AppUser> user;
    QString error;
};

// Runs the user-producing work on a worker and hands the user to `done` on the
// UI thread, or puts the failure's text in the message.
template <class Logic, class Work>
void runUserWork(Logic* logic, QString& message, bool& busy, const UserCallback& done,
                 Work&& work) {
    // Set before the first changed signal, so listeners already see the busy state and a second
    // create or save returns at once.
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
            // message and busy are references to the logic's own members, so they are valid only
            // while the logic lives; done is held as a copy.
            busy = false;
            if (!result.user.has_value()) {
                message = result.error;
                emit logic->changed();
                return;
            }
            // Listeners see the idle state before the callback runs. If the callback throws, its
            // text becomes the message and changed is emitted again.
            emit logic->changed();
            try {
                done(*result.user);
            } catch (const std::exception& error) {
                message = userText(error);
                emit logic->changed();
            }
        });
}

}  // namespace

FirstRunAdminLogic::FirstRunAdminLogic(UserCallback onAdminCreated, ConfirmMutation confirm,
                                       QObject* parent)
    : QObject(parent),
      _onAdminCreated(std::move(onAdminCreated)),
      _confirm(std::move(confirm)),
      _username(frame_text::kDefaultAdminUsername),
      _fullName(frame_text::kDefaultAdminFullName) {}

// Differing entries set the mismatch message and end before the confirmation is asked. Two empty
// entries count as equal here. Declining the confirmation leaves the message as it was and emits
// nothing.
void FirstRunAdminLogic::create() {
    if (_busy) {
        return;
    }
    if (_password != _confirmation) {
        _message = frame_text::kPasswordMismatch;
        emit changed();
        return;
    }
    // Asked before anything is written, so no transaction is open meanwhile.
    if (!_confirm(frame_text::kCreateAdminConfirmTitle, frame_text::kCreateAdminConfirmMessage,
                  frame_text::kCreateAdminConfirmLabel)) {
        return;
    }
    // The captured copies keep the worker apart from the setters, which may change the members
    // while it runs.
    runUserWork(this, _message, _busy, _onAdminCreated,
                [username = _username, fullName = _fullName, password = _password] {
                    auto& auth = AuthService::instance();
                    const AppUser admin = auth.createInitialAdmin(fullName, password, username);
                    return auth.hydratePermissions(admin);
                });
}

ChangePasswordLogic::ChangePasswordLogic(AppUser user, UserCallback onDone, ConfirmMutation confirm,
                                         QObject* parent)
    : QObject(parent),
      _user(std::move(user)),
      _onDone(std::move(onDone)),
      _confirm(std::move(confirm)) {}

void ChangePasswordLogic::save() {
    if (_busy) {
        return;
    }
    if (_new != _confirmation) {
        _message = frame_text::kPasswordMismatch;
        emit changed();
        return;
    }
    if (!_confirm(frame_text::kChangePasswordConfirmTitle,
                  frame_text::kChangePasswordConfirmMessage,
                  frame_text::kChangePasswordConfirmLabel)) {
        return;
    }
    runUserWork(this, _message, _busy, _onDone,
                [current = _current, replacement = _new, user = _user] {
                    AuthService::instance().changePassword(current, replacement, user.id);
                    // Only the copy handed to _onDone has the flag cleared; _user keeps its old
                    // value.
                    AppUser changed = user;
                    changed.mustChangePassword = false;
                    return changed;
                });
}

}  // namespace wexa
