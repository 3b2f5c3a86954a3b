#include "integrity/check_queries.h"

namespace wexa {

// A reversing voucher is hidden from its creation, points at the voucher it
// reverses and carries no action time of its own; a corrected copy starts
// visible. Both are written in the transaction that hides their original.
void checkVoucherAdministration(CheckQueries& queries) {
    const QString vouchers = QStringLiteral("vouchers");
    if (!queries.has(vouchers)) {
        return;
    }
    for (const char* column :
         {"admin_hidden", "corrected_from_voucher_id", "admin_action_at", "voucher_type"}) {
        if (!queries.hasColumn(vouchers, QLatin1String(column))) {
            return;
        }
    }
    const QString reversal = QStringLiteral(
        "COALESCE(r.admin_hidden, 0) = 1 AND r.corrected_from_voucher_id IS NOT NULL "
        "AND r.admin_action_at IS NULL");
    // The action is whole: what it added points at a voucher it hid.
    queries.addEach(QStringLiteral(
        "SELECT printf('vouchers row %d corrects or reverses row %d, which is not hidden', "
        "r.id, r.corrected_from_voucher_id) FROM vouchers r JOIN vouchers o "
        "ON o.id = r.corrected_from_voucher_id WHERE COALESCE(o.admin_hidden, 0) <> 1"));
    queries.addEach(
        QStringLiteral("SELECT printf('vouchers row %d is reversed %d times', "
                       "r.corrected_from_voucher_id, COUNT(*)) FROM vouchers r WHERE %1 "
                       "GROUP BY r.corrected_from_voucher_id HAVING COUNT(*) > 1")
            .arg(reversal));
    queries.addEach(
        QStringLiteral("SELECT printf('reversing vouchers row %d has the type of row %d', "
                       "r.id, o.id) FROM vouchers r JOIN vouchers o "
                       "ON o.id = r.corrected_from_voucher_id WHERE %1 AND "
                       "upper(trim(COALESCE(r.voucher_type, ''))) = "
                       "upper(trim(COALESCE(o.voucher_type, '')))")
            .arg(reversal));
    if (!queries.has(QStringLiteral("journal_entries")) ||
        !queries.has(QStringLiteral("journal_lines"))) {
        return;
    }
    // A posted voucher hidden by an action was balanced by its reversal.
    queries.addEach(
        QStringLiteral("SELECT printf('posted vouchers row %d was hidden without a reversal', "
                       "o.id) FROM vouchers o WHERE COALESCE(o.admin_hidden, 0) = 1 "
                       "AND o.admin_action_at IS NOT NULL "
                       "AND EXISTS (SELECT 1 FROM journal_entries je WHERE "
                       "je.reference_type = 'VOUCHER' AND je.reference_id = o.id) "
                       "AND NOT EXISTS (SELECT 1 FROM vouchers r WHERE "
                       "r.corrected_from_voucher_id = o.id AND %1)")
            .arg(reversal));
    // The reversal's entry mirrors the original's, account by account.
    queries.addEach(
        QStringLiteral("SELECT printf('reversing vouchers row %d leaves %.2f on account %d of "
                       "row %d', r.id, SUM(jl.debit - jl.credit), jl.account_id, o.id) "
                       "FROM vouchers r JOIN vouchers o ON o.id = r.corrected_from_voucher_id "
                       "JOIN journal_entries je ON je.reference_type = 'VOUCHER' "
                       "AND je.reference_id IN (r.id, o.id) "
                       "JOIN journal_lines jl ON jl.journal_entry_id = je.id WHERE %1 "
                       "GROUP BY r.id, jl.account_id "
                       "HAVING abs(SUM(COALESCE(jl.debit, 0) - COALESCE(jl.credit, 0))) >= ?")
            .arg(reversal),
        {kSqlMoreThanCent});
}

}  // namespace wexa
