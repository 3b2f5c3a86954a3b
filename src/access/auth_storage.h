#pragma once

#include "support/row.h"

#include <QSet>
#include <QString>

namespace wexa {

class SqlExecutor;

// Statements on users and their authorization rows shared by sign-in and user
// administration.
namespace auth_storage {

// The ids of the rows' first column, leniently read; those below 1 dropped.
QSet<qint64> idSet(const Rows& rows);
// The permission ids that the user's roles grant, through user_roles.
QSet<qint64> rolePermissionIdsOfUser(const SqlExecutor& db, qint64 userId);
// A stored password in the current form that no password matches, verified
// in place of a missing account's so that both take the same time.
const QString& unknownUserHash();
// A users row whose role or user type, trimmed and in lower case, is the vendor's.
bool isSuperAdminRow(const Row& user);
// Permissions only the vendor's super administrator may hold, by what the
// table says: a name beginning "wexa." or "companies.view", or module
// companies or wexa.
QSet<qint64> vendorOnlyPermissionIds(const SqlExecutor& db);
// Stores a new password hash and clears the older unsalted column where the
// table still has it, so no weaker form stays at rest.
void storeNewPassword(const SqlExecutor& db, qint64 userId, const QString& hash,
                      bool clearMustChange);

}  // namespace auth_storage
}  // namespace wexa
