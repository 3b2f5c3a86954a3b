#pragma once

#include <QStringList>

namespace wexa {

// The cloud device session this installation holds in app_config.
class CloudDeviceSessionService {
public:
    static CloudDeviceSessionService& instance();

    // Forgets the stored device session and the pull cursor in one statement,
    // so the next synchronisation asks for a new session and pulls from the
    // beginning. Fails only as the database does.
    void clear() const;

    // The app_config keys that clear() deletes.
    static const QStringList kSessionKeys;

private:
    CloudDeviceSessionService() = default;
};

}  // namespace wexa
