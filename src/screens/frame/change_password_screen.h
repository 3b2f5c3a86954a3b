#pragma once

#include "screens/frame/change_password_logic.h"
#include "screens/frame/password_setup_card.h"

namespace wexa {

// The forced change of a temporary password: the card and its three fields
// over ChangePasswordLogic.
class ChangePasswordScreen : public PasswordSetupCard {
    Q_OBJECT
public:
    ChangePasswordScreen(const AppUser& user, UserCallback onDone, QWidget* parent = nullptr);
    ChangePasswordLogic& logic() { return *_logic; }

private:
    ChangePasswordLogic* _logic;
};

}  // namespace wexa
