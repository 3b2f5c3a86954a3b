#pragma once

#include "screens/shell/system_settings_logic.h"

#include <QList>

#include <functional>
#include <optional>

class QWidget;

namespace wexa {

// The dialogs of the settings screen, so a test can answer them.
class SettingsDialogs {
public:
    virtual ~SettingsDialogs() = default;
    // The reset dialog: the three texts as typed, or nothing when cancelled.
    virtual std::optional<ResetRequest> askReset(QWidget* parent, const QString& username) = 0;
    // The reset dialog kept open until `check` takes the texts typed (a
    // refusal, shown over the dialog, keeps them): the request taken, or
    // nothing when cancelled. By default asked once, checked once.
    using CheckReset = std::function<bool(ResetRequest& request)>;
    virtual std::optional<ResetRequest> fillResetRequest(QWidget* parent, const QString& username,
                                                         const CheckReset& check) {
        std::optional<ResetRequest> request = askReset(parent, username);
        if (request && !check(*request))
            return std::nullopt;
        return request;
    }
    virtual void showResetDone(QWidget* parent, const DatabaseResetResult& result) = 0;
    virtual void showCustomerLogins(QWidget* parent, const QList<ProvisionedLogin>& logins) = 0;

    static SettingsDialogs& current();
    // nullptr puts the real dialogs back; the caller keeps the presenter.
    static void install(SettingsDialogs* dialogs);
};

}  // namespace wexa
