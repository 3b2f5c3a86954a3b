#pragma once

#include "screens/frame/first_run_admin_logic.h"
#include "screens/frame/password_setup_card.h"

namespace wexa {

// The first-run administrator screen: the card and its four fields over
// FirstRunAdminLogic.
class FirstRunAdminScreen : public PasswordSetupCard {
    Q_OBJECT
public:
    explicit FirstRunAdminScreen(UserCallback onAdminCreated, QWidget* parent = nullptr);
    FirstRunAdminLogic& logic() { return *_logic; }

private:
    FirstRunAdminLogic* _logic;
};

}  // namespace wexa
