#include "db/table_facts.h"

#include <algorithm>

namespace wexa {
namespace {

constexpr bool kSynced = true;
constexpr bool kQueued = true;
constexpr bool kBranch = true;

// The users carry the sync columns and their change trigger, but the outbox
// does not queue their saves. The branch transfers are queued and declare
// their sync columns with their tables.
QList<TableFacts> buildFacts() {
    return {
        {"accounts", kSynced, kQueued, 4, false},
        {"payment_methods", kSynced, kQueued, 5, false},
        {"stores", kSynced, kQueued, 6, kBranch},
        {"customers", kSynced, kQueued, 7, false},
        {"suppliers", kSynced, kQueued, 8, false},
        {"employees", kSynced, kQueued, 9, false},
        {"items", kSynced, kQueued, 10, false},
        {"assets", kSynced, kQueued, 12, kBranch},
        {"users", kSynced, false, 0, false},
        {"sales_invoices", kSynced, kQueued, 19, kBranch},
        {"sales_invoice_items", kSynced, kQueued, 20, kBranch},
        {"purchase_invoices", kSynced, kQueued, 21, kBranch},
        {"purchase_invoice_items", kSynced, kQueued, 22, kBranch},
        {"sales_returns", kSynced, kQueued, 23, kBranch},
        {"sales_return_items", kSynced, kQueued, 24, kBranch},
        {"purchase_returns", kSynced, kQueued, 25, kBranch},
        {"purchase_return_items", kSynced, kQueued, 26, kBranch},
        {"vouchers", kSynced, kQueued, 27, kBranch},
        {"expense_vouchers", kSynced, kQueued, 28, kBranch},
        {"payments", kSynced, kQueued, 29, kBranch},
        {"inventory_movements", kSynced, kQueued, 30, kBranch},
        {"journal_entries", kSynced, kQueued, 31, kBranch},
        {"journal_lines", kSynced, kQueued, 32, kBranch},
        {"customer_payment_confirmations", kSynced, kQueued, 37, kBranch},
        {"customer_notifications", kSynced, kQueued, 38, kBranch},
        {"pharmacy_drug_profiles", kSynced, kQueued, 17, false},
        {"pharmacy_batches", kSynced, kQueued, 39, kBranch},
        {"pharmacy_batch_movements", kSynced, kQueued, 41, kBranch},
        {"pharmacy_sales_allocations", kSynced, kQueued, 40, kBranch},
        {"branch_transfers", false, kQueued, 42, false},
        {"branch_transfer_lines", false, kQueued, 43, false},
        // Moved by the full transfer only.
        {"company_groups", false, false, 1, false},
        {"companies", false, false, 2, false},
        {"fiscal_years", false, false, 3, false},
        {"partners", false, false, 11, false},
        {"entity_accounts", false, false, 13, false},
        {"manufacturing_recipes", false, false, 14, false},
        {"sales_packages", false, false, 15, false},
        {"sales_package_items", false, false, 16, false},
        {"journal_batches", false, false, 18, false},
        {"day_closes", false, false, 33, false},
        {"asset_depreciation_runs", false, false, 34, false},
        {"asset_depreciation_lines", false, false, 35, false},
        {"partner_transactions", false, false, 36, false},
    };
}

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

const QList<TableFacts>& tableFacts() {
    static const QList<TableFacts> facts = buildFacts();
    return facts;
}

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

const QStringList& transferTables() {
    static const QStringList names = [] {
        QList<TableFacts> transferred;
        for (const TableFacts& facts : tableFacts()) {
            if (facts.transferRank > 0) {
                transferred.append(facts);
            }
        }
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
