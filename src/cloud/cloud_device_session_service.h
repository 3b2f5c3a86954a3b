#pragma once

#include "cloud/cloud_http.h"

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <optional>

namespace wexa {

// The bearer token with which this device talks to the business API. It is
// held in memory only, never stored: a token in the database file would be
// readable by anyone who copies it. It is reused while the same user, tenant,
// device and API address are in use and it stays valid for more than two
// minutes; otherwise a new one is requested from the device session exchange.
class CloudDeviceSessionService {
public:
    static CloudDeviceSessionService& instance();

    // The token; without force a held one that qualifies is reused. Throws
    // UserError with the session's messages, or StateError with the
    // platform's failure (no connection, a time-out).
    QString ensureToken(bool force = false);
    // The one header authorization = "Bearer " + the token of ensureToken().
    HttpHeaders authorizationHeaders();

    // Forgets the held token, and deletes from app_config in one statement the
    // session keys that older versions stored and the pull cursor, so the next
    // synchronisation asks for a new session and pulls from the beginning.
    // Fails only as the database does.
    void clear();

    // The app_config keys that clear() deletes.
    static const QStringList kSessionKeys;

private:
    CloudDeviceSessionService() = default;

    struct HeldToken {
        QString token;
        QDateTime expiresAtUtc;
        QString userId;
        QString tenantId;
        QString deviceUuid;
        QString baseUrl;
    };

    QMutex _mutex;
    std::optional<HeldToken> _held;
};

}  // namespace wexa
