/*
 * Checks a permission against the signed-in user and returns that user, or throws UserError.
 */
#include "core/security/authorization_guard.h"

#include "core/security/access_texts.h"
#include "core/services/auth_service.h"
#include "core/support/errors.h"

namespace wexa {

AppUser AuthorizationGuard::require(const QString& permission, std::optional<qint64> actorUserId) {
    const auto user = AuthService::instance().currentUser();
    if (!user) {
        throw UserError(access_text::kSignInRequired);
    }
    // An absent, zero or negative actor id is not compared; a super admin passing another id still
    // needs the permission below.
    if (actorUserId && *actorUserId > 0 && *actorUserId != user->id && !user->isWexaSuperAdmin()) {
        throw UserError(access_text::kActorMismatch);
    }
    if (user->hasPermission(permission)) {
        return *user;
    }
    throw UserError(access_text::kNoPermissionPrefix + permission);
}

}  // namespace wexa
