/*
 * Takes a password change from the typed texts to an updated user: two early exits, the user's
 * consent, then the work itself.
 */
#include "screens/frame/change_password_logic.h"

#include "access/auth_service.h"
#include "screens/frame/frame_texts.h"
#include "support/shared_texts.h"

namespace wexa {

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
    // Asked only once both entries match, so a typing mistake never brings up the question;
    // declining emits nothing.
    if (!_confirm(frame_text::kChangePasswordConfirmTitle,
                  frame_text::kChangePasswordConfirmMessage, shared_text::kChangePassword)) {
        return;
    }
    // Texts and user are captured by value, so later typing cannot alter this change.
    password_setup::runUserWork(
        this, _message, _busy, _onDone, [current = _current, replacement = _new, user = _user] {
            AuthService::instance().changePassword(current, replacement, user.id);
            // Reached only if changePassword did not throw.
            AppUser changed = user;
            changed.mustChangePassword = false;
            return changed;
        });
}

}  // namespace wexa
