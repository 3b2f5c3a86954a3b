#pragma once

#include "screens/shell/system_settings_logic.h"

#include <QList>

#include <optional>

class QWidget;

namespace wexa {

// The dialogs of the settings screen, so a test can answer them.
class SettingsDialogs {
public:
    virtual ~SettingsDialogs() = default;
    // The reset dialog: the three texts as typed, or nothing when cancelled.
    virtual std::optional<ResetRequest> askReset(QWidget* parent, const QString& username) = 0;
    virtual void showResetDone(QWidget* parent, const DatabaseResetResult& result) = 0;
    virtual void showCustomerLogins(QWidget* parent, const QList<ProvisionedLogin>& logins) = 0;

    static SettingsDialogs& current();
    // nullptr puts the real dialogs back; the caller keeps the presenter.
    static void install(SettingsDialogs* dialogs);
};

}  // namespace wexa
