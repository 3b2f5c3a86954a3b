#include "access/authorization_guard.h"

#include "access/access_texts.h"
#include "access/auth_service.h"
#include "support/errors.h"

namespace wexa {

AppUser AuthorizationGuard::require(const QString& permission, std::optional<qint64> actorUserId) {
    const auto user = AuthService::instance().currentUser();
    if (!user) {
        throw UserError(access_text::kSignInRequired);
    }
    if (actorUserId && *actorUserId > 0 && *actorUserId != user->id && !user->isWexaSuperAdmin()) {
        throw UserError(access_text::kActorMismatch);
    }
    if (user->hasPermission(permission)) {
        return *user;
    }
    throw UserError(access_text::kNoPermission.arg(permission));
}

}  // namespace wexa
