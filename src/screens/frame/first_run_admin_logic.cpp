/*
 * Takes the typed account data past three gates before any work starts: no run in progress,
 * matching passwords and a confirmed question. Then create() hands the message, the busy flag and
 * the callback to password_setup::runUserWork, with a job that creates the administrator and loads
 * its permissions.
 */
#include "screens/frame/first_run_admin_logic.h"

#include "access/auth_service.h"
#include "screens/frame/frame_texts.h"
#include "support/shared_texts.h"

namespace wexa {

FirstRunAdminLogic::FirstRunAdminLogic(UserCallback onAdminCreated, ConfirmMutation confirm,
                                       QObject* parent)
    : QObject(parent),
      _onAdminCreated(std::move(onAdminCreated)),
      _confirm(std::move(confirm)),
      _username(frame_text::kDefaultAdminUsername),
      _fullName(shared_text::kSystemAdministrator) {}

void FirstRunAdminLogic::create() {
    if (_busy) {
        return;
    }
    // The comparison is exact, so "Abc12345" and "abc12345" do not match; the user sees the
    // mismatch without being asked to confirm.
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
    // The job holds its own copies of the three values, so typing in the fields while it runs
    // cannot change the account being created.
    password_setup::runUserWork(this, _message, _busy, _onAdminCreated,
                                [username = _username, fullName = _fullName, password = _password] {
                                    auto& auth = AuthService::instance();
                                    const AppUser admin =
                                        auth.createInitialAdmin(fullName, password, username);
                                    return auth.hydratePermissions(admin);
                                });
}

}  // namespace wexa
