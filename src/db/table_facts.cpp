/*
 * Keeps one row of facts per database table and answers from it which tables are synchronised,
 * queued, branch-scoped, kept by a reset, counted by the import guard or transferred, and who may
 * write them generically. The rows are built once, on first use, and every accessor derives its
 * own cached result from that one list. Adding or changing a table therefore means editing its row
 * alone. The name lists follow row order, except the transfer list, which is sorted by rank.
 */
#include "db/table_facts.h"

#include <QHash>

#include <algorithm>

namespace wexa {
namespace {

// Labels for the positional columns of the rows below. They are all plain true, so the compiler
// cannot notice one standing in the wrong column; the position decides the meaning, not the label.
constexpr bool kSynced = true;
constexpr bool kQueued = true;
constexpr bool kBranch = true;
constexpr bool kKept = true;
constexpr bool kCounted = true;
constexpr GenericWrites kGenerated = GenericWrites::Generated;
constexpr GenericWrites kVendorOnly = GenericWrites::VendorOnly;
constexpr GenericWrites kUsersService = GenericWrites::UsersService;

// The users carry the sync columns and their change trigger, but the outbox
// does not queue their saves. The branch transfers are queued and declare
// their sync columns with their tables.
QList<TableFacts> buildFacts() {
    // Positional rows give name, synchronised, queued, transferRank, branchScoped, keptByReset,
    // countedByImportGuard and, where stated, genericWrites. A rank of 0 keeps a table out of the
    // transfer, as for users; the positive ranks run from 1 to 43 without a repeat. They need not
    // follow row order, but a document ranks before its lines: sales_invoices is 19,
    // sales_invoice_items 20.
    return {
        {"accounts", kSynced, kQueued, 4, false, kKept, false},
        {"payment_methods", kSynced, kQueued, 5, false, kKept, false},
        {"stores", kSynced, kQueued, 6, kBranch, kKept, false},
        {"customers", kSynced, kQueued, 7, false, false, false},
        {"suppliers", kSynced, kQueued, 8, false, false, false},
        {"employees", kSynced, kQueued, 9, false, false, false},
        {"items", kSynced, kQueued, 10, false, false, false},
        {"assets", kSynced, kQueued, 12, kBranch, false, false},
        {"users", kSynced, false, 0, false, kKept, false, kUsersService},
        {"sales_invoices", kSynced, kQueued, 19, kBranch, false, kCounted, kGenerated},
        {"sales_invoice_items", kSynced, kQueued, 20, kBranch, false, false, kGenerated},
        {"purchase_invoices", kSynced, kQueued, 21, kBranch, false, kCounted, kGenerated},
        {"purchase_invoice_items", kSynced, kQueued, 22, kBranch, false, false, kGenerated},
        {"sales_returns", kSynced, kQueued, 23, kBranch, false, false, kGenerated},
        {"sales_return_items", kSynced, kQueued, 24, kBranch, false, false, kGenerated},
        {"purchase_returns", kSynced, kQueued, 25, kBranch, false, false, kGenerated},
        {"purchase_return_items", kSynced, kQueued, 26, kBranch, false, false, kGenerated},
        {"vouchers", kSynced, kQueued, 27, kBranch, false, false},
        {"expense_vouchers", kSynced, kQueued, 28, kBranch, false, false},
        {"payments", kSynced, kQueued, 29, kBranch, false, kCounted, kGenerated},
        {"inventory_movements", kSynced, kQueued, 30, kBranch, false, kCounted, kGenerated},
        {"journal_entries", kSynced, kQueued, 31, kBranch, false, kCounted, kGenerated},
        {"journal_lines", kSynced, kQueued, 32, kBranch, false, kCounted, kGenerated},
        {"customer_payment_confirmations", kSynced, kQueued, 37, kBranch, false, false},
        {"customer_notifications", kSynced, kQueued, 38, kBranch, false, false},
        {"pharmacy_drug_profiles", kSynced, kQueued, 17, false, false, false},
        {"pharmacy_batches", kSynced, kQueued, 39, kBranch, false, false},
        {"pharmacy_batch_movements", kSynced, kQueued, 41, kBranch, false, false},
        {"pharmacy_sales_allocations", kSynced, kQueued, 40, kBranch, false, false},
        {"branch_transfers", false, kQueued, 42, false, false, false},
        {"branch_transfer_lines", false, kQueued, 43, false, false, false},
        // Moved by the full transfer only.
        {"company_groups", false, false, 1, false, kKept, false, kVendorOnly},
        {"companies", false, false, 2, false, kKept, false, kVendorOnly},
        {"fiscal_years", false, false, 3, false, kKept, false, kVendorOnly},
        {"partners", false, false, 11, false, false, false},
        {"entity_accounts", false, false, 13, false, false, false, kGenerated},
        {"manufacturing_recipes", false, false, 14, false, false, false},
        {"sales_packages", false, false, 15, false, false, false},
        {"sales_package_items", false, false, 16, false, false, false},
        {"journal_batches", false, false, 18, false, false, false, kGenerated},
        {"day_closes", false, false, 33, false, false, false, kGenerated},
        {"asset_depreciation_runs", false, false, 34, false, false, false, kGenerated},
        {"asset_depreciation_lines", false, false, 35, false, false, false, kGenerated},
        {"partner_transactions", false, false, 36, false, false, false},
        // Kept by the local reset, never synchronised or transferred.
        {.name = "app_config", .keptByReset = kKept},
        {.name = "app_runtime_state", .keptByReset = kKept},
        {.name = "app_settings", .keptByReset = kKept},
        {.name = "permissions", .keptByReset = kKept, .genericWrites = kUsersService},
        {.name = "roles", .keptByReset = kKept, .genericWrites = kUsersService},
        {.name = "role_permissions", .keptByReset = kKept, .genericWrites = kUsersService},
        {.name = "user_roles", .keptByReset = kKept, .genericWrites = kUsersService},
        {.name = "user_permissions", .keptByReset = kKept, .genericWrites = kUsersService},
        {.name = "user_permission_overrides", .keptByReset = kKept, .genericWrites = kUsersService},
        {.name = "user_scopes", .keptByReset = kKept, .genericWrites = kUsersService},
        {.name = "user_settings", .keptByReset = kKept},
        // The administrator's branch limits are part of the users' set-up.
        {.name = "user_branch_scopes", .keptByReset = kKept},
        // Written by the services alone, never synchronised, transferred or
        // kept by the local reset.
        {.name = "audit_log", .genericWrites = kGenerated},
    };
}

// Collects the names of the rows that `keep` accepts, in row order. It reads through tableFacts(),
// so buildFacts must not call it: the list would then be asked for while it is still being
// initialised.
template <class Keep>
QStringList namesWhere(Keep keep) {
    QStringList names;
    for (const TableFacts& facts : tableFacts()) {
        if (keep(facts)) {
            names.append(facts.name);
        }
    }
    return names;
}

}  // namespace

// The static local is initialised on the first call, and by the language rules only once even when
// threads arrive together. The reference stays valid for later calls, so callers need no copy.
const QList<TableFacts>& tableFacts() {
    static const QList<TableFacts> facts = buildFacts();
    return facts;
}

// Not a superset of queuedTables(): users is here but not queued, while branch_transfers and
// branch_transfer_lines are queued but not here.
const QStringList& synchronisedTables() {
    static const QStringList names = namesWhere([](const TableFacts& f) { return f.synchronised; });
    return names;
}

const QStringList& queuedTables() {
    static const QStringList names = namesWhere([](const TableFacts& f) { return f.queued; });
    return names;
}

const QStringList& branchScopedTables() {
    static const QStringList names = namesWhere([](const TableFacts& f) { return f.branchScoped; });
    return names;
}

// Independent of the other facts: accounts is both synchronised and kept, customers is
// synchronised but not kept, and app_settings is kept only.
const QStringList& resetKeptTables() {
    static const QStringList names = namesWhere([](const TableFacts& f) { return f.keptByReset; });
    return names;
}

// Six tables carry this mark. Invoices are counted by their header rows, so sales_invoices is in
// the list and sales_invoice_items is not.
const QStringList& importGuardedTables() {
    static const QStringList names =
        namesWhere([](const TableFacts& f) { return f.countedByImportGuard; });
    return names;
}

// The rule for generic writes to one table, looked up by its exact name, case included.
GenericWrites genericWritesOf(const QString& table) {
    static const QHash<QString, GenericWrites> writes = [] {
        QHash<QString, GenericWrites> byName;
        for (const TableFacts& facts : tableFacts()) {
            // A name listed twice would keep the rule of its later row, since insert replaces the
            // value already stored.
            byName.insert(facts.name, facts.genericWrites);
        }
        return byName;
    }();
    // A table without a row above gets Open, so one that needs a stricter rule must be listed with
    // it.
    return writes.value(table, GenericWrites::Open);
}

// The transferred tables from the lowest rank to the highest, starting with company_groups (1),
// companies (2) and fiscal_years (3), although their rows stand far down the list.
const QStringList& transferTables() {
    static const QStringList names = [] {
        QList<TableFacts> transferred;
        for (const TableFacts& facts : tableFacts()) {
            // Zero means not transferred rather than first, so the test must stay strictly above
            // it.
            if (facts.transferRank > 0) {
                transferred.append(facts);
            }
        }
        // std::sort does not keep equal elements in their original order, so ranks must stay
        // unique for the order to be defined. For example, pharmacy_batch_movements (41) is listed
        // before pharmacy_sales_allocations (40) and comes out after it.
        std::sort(transferred.begin(), transferred.end(),
                  [](const TableFacts& a, const TableFacts& b) {
                      return a.transferRank < b.transferRank;
                  });
        QStringList ordered;
        for (const TableFacts& facts : transferred) {
            ordered.append(facts.name);
        }
        return ordered;
    }();
    return names;
}

}  // namespace wexa
