/*
 * Checks customer payment notices against the vouchers, journal entries and notifications that go
 * with their decisions. The links are followed from the notice to its voucher and also by voucher,
 * so that one shared by several notices shows up. The checks on journal entries and notifications
 * run only where their tables exist.
 */
#include "integrity/check_queries.h"

namespace wexa {

// A decided customer payment notice is written in one transaction with what
// belongs to it: an approved one with its posted receipt voucher of the same
// customer and amount, either decision with the customer's notification.
void checkPaymentNotices(CheckQueries& queries) {
    const QString notices = QStringLiteral("customer_payment_confirmations");
    // The queries below name approved_voucher_id, so a table without that column is skipped rather
    // than failing the statement.
    if (!queries.has(notices) || !queries.has(QStringLiteral("vouchers")) ||
        !queries.hasColumn(notices, QStringLiteral("approved_voucher_id"))) {
        return;
    }
    // The LEFT JOIN leaves v.id NULL both for a notice without a voucher id and for an id that no
    // voucher has, so one test covers both.
    queries.addEach(
        QStringLiteral(
            "SELECT printf('approved payment notice %d has no receipt voucher of its customer "
            "and amount', p.id) FROM customer_payment_confirmations p LEFT JOIN vouchers v "
            "ON v.id = p.approved_voucher_id WHERE p.status = 'approved' AND (v.id IS NULL OR "
            "upper(COALESCE(v.voucher_type, '')) <> 'RECEIPT' OR v.entity_id <> p.customer_id "
            "OR abs(COALESCE(v.total, 0) - COALESCE(p.amount, 0)) >= ?)"),
        {kSqlMoreThanCent});
    queries.addEach(QStringLiteral(
        "SELECT printf('payment notice %d is %s but points at voucher %d', id, status, "
        "approved_voucher_id) FROM customer_payment_confirmations "
        "WHERE status <> 'approved' AND approved_voucher_id IS NOT NULL"));
    // Two notices of the same customer and amount could share one voucher and each pass the first
    // query; grouping by voucher exposes them.
    queries.addEach(QStringLiteral(
        "SELECT printf('voucher %d approves %d payment notices', approved_voucher_id, COUNT(*)) "
        "FROM customer_payment_confirmations WHERE approved_voucher_id IS NOT NULL "
        "GROUP BY approved_voucher_id HAVING COUNT(*) > 1"));
    // Notices without a voucher id are left out, since the first query reports them already.
    if (queries.has(QStringLiteral("journal_entries"))) {
        queries.addEach(QStringLiteral(
            "SELECT printf('the receipt of approved payment notice %d is not posted', p.id) "
            "FROM customer_payment_confirmations p WHERE p.status = 'approved' AND "
            "p.approved_voucher_id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM journal_entries "
            "je WHERE je.reference_type = 'VOUCHER' AND je.reference_id = "
            "p.approved_voucher_id)"));
    }
    if (queries.has(QStringLiteral("customer_notifications")) &&
        queries.hasColumn(notices, QStringLiteral("reviewed_by"))) {
        // The expected type is built from the status, so 'rejected' needs a 'payment_rejected'
        // notification. Notices without a reviewer or a positive customer id are exempt.
        queries.addEach(QStringLiteral(
            "SELECT printf('decided payment notice %d has no notification of its decision', "
            "p.id) FROM customer_payment_confirmations p WHERE p.reviewed_by IS NOT NULL "
            "AND p.status IN ('approved', 'rejected') AND p.customer_id > 0 AND NOT EXISTS "
            "(SELECT 1 FROM customer_notifications n WHERE n.reference_type = "
            "'CUSTOMER_PAYMENT_CONFIRMATION' AND n.reference_id = p.id AND "
            "n.notification_type = 'payment_' || p.status)"));
    }
}

}  // namespace wexa
