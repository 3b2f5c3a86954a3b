// The owners' shares check of an audit run, its last step. Without the owners'
// tables the business is audited as a sole proprietorship.
#include "ledger/accounting_audit_run.h"
#include "ledger/accounting_service.h"
#include "ledger/audit_texts.h"
#include "support/money.h"
#include "support/values.h"

namespace wexa::audit {

using namespace ledger_text;

namespace {

const QString kPartners = QStringLiteral("partners");
const QString kMovements = QStringLiteral("partner_transactions");

}  // namespace

// Works in one pass over the owners: each one's capital and withdrawals accounts are summed from
// the ledger, set against the separate movements table, and stored as a row in partnerRows. The
// totals and findings come after the loop because they need the sums of all owners. periodResult
// is only shared out and reported here, so it has to be final before this call.
void AuditRun::partners(double periodResult) {
    // The index picks a label by position: 0 active shares, 1 net equity, 2 movements, 3 journal
    // net, 4 period result. Reordering the label list would put amounts under the wrong names.
    const auto addPartnerTotal = [&](int index, double amount) {
        addTotal(kAuditPartnerTotalLabels.at(index), amount);
    };
    // A sole proprietorship gets only the first two totals, both zero, and no partner rows. The
    // other three labels are not written at all.
    if (!tableExists(kPartners)) {
        metadata.append(QStringLiteral("partners_module"), QStringLiteral("not_installed"));
        addFinding({QStringLiteral("PARTNERS_OPTIONAL"), kPartnersOptionalTitle,
                    kPartnersOptionalDetails, AccountingAuditSeverity::info});
        addPartnerTotal(0, 0);
        addPartnerTotal(1, 0);
        return;
    }
    metadata.append(QStringLiteral("partners_module"), QStringLiteral("installed"));
    QVariantList args;
    const QString scope = scopeClause(kPartners, {}, args, false);
    const Rows owners =
        rows(QStringLiteral("SELECT * FROM partners WHERE %1 ORDER BY id").arg(scope), args);
    const bool movementsKept = tableExists(kMovements);

    // The posted ledger of one account, optionally only of one kind of entry.
    const auto accountNatural = [&](qint64 accountId, bool creditNatural,
                                    const QString& referenceType = {}) {
        // An owner without a linked account counts as 0, and no query is run for it.
        if (accountId < 1) {
            return 0.0;
        }
        QVariantList where{accountId};
        QString condition = QStringLiteral("jl.account_id=?");
        if (!referenceType.isEmpty()) {
            // Both sides of the comparison are upper-cased, so the letter case of the stored
            // reference type does not matter.
            condition += QStringLiteral(" AND UPPER(COALESCE(je.reference_type,''))=?");
            where.append(referenceType.toUpper());
        }
        return ledgerSums({}, condition, where).natural(creditNatural);
    };

    double activeShares = 0;
    double netEquity = 0;
    double movementNet = 0;
    double journalNet = 0;
    bool anyActive = false;
    for (const Row& owner : owners) {
        const qint64 id = auditInt(owner.value("id"));
        const bool active = auditInt(owner.value("is_active")) == 1;
        const double share = auditNumber(owner.value("ownership_percent"));
        const qint64 capital = auditInt(owner.value("capital_account_id"));
        const qint64 withdrawals = auditInt(owner.value("withdrawal_account_id"));
        const double capitalBalance = accountNatural(capital, true);
        const double withdrawalsBalance = accountNatural(withdrawals, false);
        // Takes the same two accounts, but only the entries posted as partner transactions.
        // Capital that reached the account by another kind of entry shows in the balance and not
        // here, which is what makes this figure comparable with the movements table.
        const double journal =
            accountNatural(capital, true, reference_type::kPartnerTransaction) -
            accountNatural(withdrawals, false, reference_type::kPartnerTransaction);
        double movements = 0;
        if (movementsKept) {
            // The values follow the order of the placeholders: two types that add, two that
            // subtract, then the owner id. The scope values must come last, since the scope clause
            // ends the statement.
            QVariantList movementArgs{
                QStringLiteral("CAPITAL_CONTRIBUTION"), QStringLiteral("PROFIT_DISTRIBUTION"),
                QStringLiteral("WITHDRAWAL"), QStringLiteral("LOSS_ALLOCATION"), id};
            const QString movementScope = scopeClause(kMovements, {}, movementArgs);
            // Contributions and profit add, withdrawals and losses subtract, and other types count
            // as 0. For example 1000 contributed, 200 profit, 300 withdrawn and 50 loss give 850.
            movements = number(
                QStringLiteral("SELECT COALESCE(SUM(CASE WHEN UPPER(COALESCE(transaction_type,"
                               "'')) IN (?,?) THEN COALESCE(amount,0) WHEN "
                               "UPPER(COALESCE(transaction_type,'')) IN (?,?) THEN "
                               "-COALESCE(amount,0) ELSE 0 END),0) FROM partner_transactions "
                               "WHERE partner_id=? AND %1")
                    .arg(movementScope),
                movementArgs);
        }
        // Inactive owners get a row too. With capital 1000 and withdrawals 300 the net equity is
        // 700, and a 40 percent share of a period result of 5000 is 2000.
        partnerRows.append(Row{{"id", id},
                               {"name", toText(owner.value("name"))},
                               {"active", active},
                               {"ownership_percent", share},
                               {"capital_balance", capitalBalance},
                               {"withdrawals_balance", withdrawalsBalance},
                               {"net_equity", capitalBalance - withdrawalsBalance},
                               {"transaction_net", movements},
                               {"journal_transaction_net", journal},
                               {"difference", journal - movements},
                               {"period_result_share", share * periodResult / 100}});
        // Only active owners count towards the 100 percent, while the equity and movement totals
        // below include inactive ones, whose accounts still hold balances.
        if (active) {
            anyActive = true;
            activeShares += share;
        }
        netEquity += capitalBalance - withdrawalsBalance;
        movementNet += movements;
        journalNet += journal;
    }
    addPartnerTotal(0, activeShares);
    addPartnerTotal(1, netEquity);
    addPartnerTotal(2, movementNet);
    addPartnerTotal(3, journalNet);
    addPartnerTotal(4, periodResult);

    const QString sum = moneyText(activeShares);
    // The order of the tests matters. Without active owners the sum is 0, which would otherwise be
    // reported as a wrong total, and a sum over 100 also differs from 100, so the failure is
    // tested before the warning. Thus 120 fails, 95 warns and 100 passes.
    if (!anyActive) {
        addFinding({QStringLiteral("NO_ACTIVE_PARTNERS"), kNoActivePartnersTitle,
                    kNoActivePartnersDetails, AccountingAuditSeverity::info});
    } else if (exceedsByMoreThanCent(activeShares, 100)) {
        addFinding({QStringLiteral("PARTNER_SHARES_OVER_100"), kSharesOver100Title,
                    kSharesOver100.arg(sum), AccountingAuditSeverity::failure, 100, activeShares});
    } else if (differsByMoreThanCent(activeShares, 100)) {
        addFinding({QStringLiteral("PARTNER_SHARES_NOT_100"), kSharesNot100Title,
                    kSharesNot100.arg(sum), AccountingAuditSeverity::warning, 100, activeShares});
    } else {
        addFinding({QStringLiteral("PARTNER_SHARES_100"), kShares100Title, kShares100Details,
                    AccountingAuditSeverity::pass, 100, activeShares});
    }
    // Without the movements table movementNet stays 0, and comparing it with the ledger would
    // report a difference that means nothing.
    if (movementsKept) {
        addFinding(moneyFinding(QStringLiteral("PARTNER_LEDGER_MATCH"), kPartnerLedgerDescription,
                                kPartnerLedgerTitle, journalNet, movementNet));
    }
}

}  // namespace wexa::audit
