#pragma once
namespace wexa::opening_assets {
// Assets created by the opening posting carry their only entry already; the
// catch-up posting, the repository and the audit leave them out.
inline constexpr const char* kIdsSql =
    "SELECT linked_id FROM opening_setup_records WHERE linked_table = 'assets' AND status = "
    "'POSTED'";
}  // namespace wexa::opening_assets
