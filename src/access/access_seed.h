#pragma once

namespace wexa {

class DatabaseHandle;

// Seeds the permission catalogue and the built-in roles with their grants,
// keeps each user's primary role in step with users.role, and once per
// database turns the old per-user grants into allow overrides. Runs at every
// start, after the runtime rows.
void seedAccessRows(const DatabaseHandle& db);

}  // namespace wexa
