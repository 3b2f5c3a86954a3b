#pragma once

#include "access/app_user.h"

#include <QString>

#include <optional>

namespace wexa {

// The check every service runs before a protected write.
class AuthorizationGuard {
public:
    // Returns the signed-in user when it holds the permission and, when an
    // actor id above 0 is given, is that actor (the vendor's super
    // administrator may act for another). Throws UserError otherwise.
    static AppUser require(const QString& permission,
                           std::optional<qint64> actorUserId = std::nullopt);
};

}  // namespace wexa
