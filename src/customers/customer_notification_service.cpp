/*
 * Keeps customer notifications, at most one per customer, reference and type as far as createTx
 * writes them, and queues new ones for sync. The single create and the invoice catch-up both go
 * through createTx, which works inside the caller's transaction and reports whether it inserted a
 * row. The callers use that flag to queue new rows after the transaction has returned. Listing
 * first checks the reader, then fills in missing invoice notifications and reads the result;
 * marking as read makes the same check before it writes.
 */
#include "customers/customer_notification_service.h"

#include "access/auth_service.h"
#include "context/app_settings_service.h"
#include "customers/customers_texts.h"
#include "db/app_database.h"
#include "records/sync_service.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <QDebug>

namespace wexa {

namespace {

using namespace customers_text;

const QString kTable = QStringLiteral("customer_notifications");
constexpr int kCatchUpBatch = 1000;
constexpr int kListLimit = 100;

// Only the customer himself, or staff who review payments, may read a
// customer's notifications or mark them read.
void requireReader(qint64 customerId) {
    const auto user = AuthService::instance().currentUser();
    // A user without a customer id compares as 0, which matches nobody because the callers turn
    // away ids below 1 first.
    const bool own = user && user->userType == QLatin1String("customer") &&
                     user->customerId.value_or(0) == customerId;
    if (!own && !(user && user->hasPermission(QStringLiteral("payments.view")))) {
        throw UserError(kNoPermissionForNotifications);
    }
}

// Amounts as stored may carry thousands separators.
double amountOf(const QVariant& value) {
    return toDouble(toText(value).remove(QLatin1Char(',')));
}

}  // namespace

CustomerNotificationService& CustomerNotificationService::instance() {
    static CustomerNotificationService service;
    return service;
}

// Gives an empty result for a customer id below 1, the existing id with inserted false when a
// match is found, and the new id with inserted true otherwise. A match keeps its old title,
// message and amount. Nothing is queued here, because the caller's transaction may still roll
// back.
CreatedNotification CustomerNotificationService::createTx(
    Transaction& tx, const CustomerNotification& notification) const {
    if (notification.customerId < 1) {
        return {};
    }
    const Rows existing = tx.rawQuery(
        "SELECT id FROM customer_notifications WHERE customer_id = ? AND reference_type = ? "
        "AND reference_id = ? AND notification_type = ? LIMIT 1",
        {notification.customerId, notification.referenceType, notification.referenceId,
         notification.notificationType});
    if (!existing.isEmpty()) {
        const qint64 id = toInt(existing.first().value("id"));
        if (id < 1) {
            return {};
        }
        // Only a change is written, so a synced notification stays synced.
        tx.updateIfChanged(QStringLiteral("customer_notifications"),
                           Row{{"sync_status", QStringLiteral("pending")}},
                           QStringLiteral("id = ? AND sync_status IS NOT 'synced'"), {id});
        return {id, false};
    }
    std::optional<qint64> companyId = notification.companyId;
    std::optional<qint64> fiscalYearId = notification.fiscalYearId;
    // Only the missing half comes from the current context: a notification with company 3 and no
    // fiscal year keeps company 3 and takes the context's year.
    if (!companyId || !fiscalYearId) {
        const CompanyContext context = AppSettingsService::instance().getCurrentContext();
        companyId = companyId.value_or(context.companyId);
        fiscalYearId = fiscalYearId.value_or(context.fiscalYearId);
    }
    const QString createdAt = notification.createdAt.trimmed();
    // A blank creation time is bound as NULL so that COALESCE falls back to CURRENT_TIMESTAMP; an
    // empty string would be stored as it stands.
    const qint64 id = tx.rawInsert(
        "INSERT INTO customer_notifications (customer_id, company_id, fiscal_year_id, "
        "notification_type, title, message, reference_type, reference_id, amount, is_read, "
        "created_at, updated_at, sync_status) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, COALESCE(?, CURRENT_TIMESTAMP), "
        "CURRENT_TIMESTAMP, 'pending')",
        {notification.customerId, *companyId, *fiscalYearId, notification.notificationType,
         notification.title, notification.message, notification.referenceType,
         notification.referenceId, notification.amount,
         createdAt.isEmpty() ? QVariant() : QVariant(createdAt)});
    return {id, true};
}

std::optional<qint64> CustomerNotificationService::create(
    const CustomerNotification& notification) const {
    if (notification.customerId < 1) {
        return std::nullopt;
    }
    const CreatedNotification created = AppDatabase::instance().db().transaction(
        [&](Transaction& tx) { return createTx(tx, notification); });
    // An id alone does not mean a new row: a repeated call returns the existing id and must not
    // queue a second insert.
    if (created.inserted && created.id) {
        SyncService::instance().queueAfterCommit(kTable, *created.id, QStringLiteral("insert"));
    }
    return created.id;
}

// An id of 0 or less covers the invoices of all customers. A call takes at most kCatchUpBatch
// invoices, lowest id first; those that got a notification no longer match the query, so a later
// call moves on to the next ones.
int CustomerNotificationService::ensureSalesInvoiceNotifications(qint64 customerId) const {
    const DatabaseHandle db = AppDatabase::instance().db();
    QString sql = QStringLiteral(
        "SELECT si.id, si.customer_id, si.invoice_number, si.total, si.cash, si.bank, "
        "si.account_due, si.company_id, si.fiscal_year_id, si.date FROM sales_invoices si "
        "WHERE si.customer_id IS NOT NULL AND CAST(si.customer_id AS INTEGER) > 0 ");
    QVariantList args;
    if (customerId > 0) {
        sql += QStringLiteral("AND si.customer_id = ? ");
        args << customerId;
    }
    sql += QStringLiteral(
        "AND NOT EXISTS (SELECT 1 FROM customer_notifications n "
        "WHERE n.customer_id = si.customer_id AND n.reference_type = 'SALES_INVOICE' "
        "AND n.reference_id = si.id AND n.notification_type = 'sales_invoice') "
        "ORDER BY si.id LIMIT ?");
    args << kCatchUpBatch;
    const Rows invoices = db.rawQuery(sql, args);
    if (invoices.isEmpty()) {
        return 0;
    }
    QList<qint64> inserted;
    const int created = db.transaction([&](Transaction& tx) {
        int count = 0;
        for (const Row& invoice : invoices) {
            CustomerNotification n;
            n.customerId = toInt(invoice.value("customer_id"));
            n.referenceId = toInt(invoice.value("id"));
            if (n.customerId < 1 || n.referenceId < 1) {
                continue;
            }
            const double total = amountOf(invoice.value("total"));
            // Paid is cash plus bank: "1,000" and "250" give 1250. The amount due comes from its
            // own column and is not worked out from total and paid.
            const double paid = amountOf(invoice.value("cash")) + amountOf(invoice.value("bank"));
            QString number = toText(invoice.value("invoice_number")).trimmed();
            if (number.isEmpty()) {
                number = QString::number(n.referenceId);
            }
            n.referenceType = QStringLiteral("SALES_INVOICE");
            n.notificationType = QStringLiteral("sales_invoice");
            n.title = shared_text::kSaleNotificationTitle;
            n.message = shared_text::kSaleNotificationNumber + number + shared_text::kValueInfix +
                        moneyText(total) + shared_text::kSaleNotificationPaid + moneyText(paid) +
                        shared_text::kSaleNotificationDue +
                        moneyText(amountOf(invoice.value("account_due"))) + kSalesInvoiceMessageEnd;
            n.amount = total;
            // A negative id leaves the field unset, so createTx takes it from the current context;
            // zero is kept as given.
            const qint64 company = toInt(invoice.value("company_id"), -1);
            const qint64 year = toInt(invoice.value("fiscal_year_id"), -1);
            if (company >= 0) {
                n.companyId = company;
            }
            if (year >= 0) {
                n.fiscalYearId = year;
            }
            n.createdAt = toText(invoice.value("date"));
            const CreatedNotification result = createTx(tx, n);
            // The count includes notifications createTx found already there, while only rows it
            // really inserted go on the list to be queued. The returned number can therefore be
            // higher than the number of new rows.
            if (result.id) {
                ++count;
                if (result.inserted) {
                    inserted.append(*result.id);
                }
            }
        }
        return count;
    });
    // Runs after the transaction has returned, so a failure that rolls back the batch queues no
    // ids of rows that do not exist.
    for (const qint64 id : inserted) {
        SyncService::instance().queueAfterCommit(kTable, id, QStringLiteral("insert"));
    }
    return created;
}

Rows CustomerNotificationService::listForCustomer(qint64 customerId) const {
    if (customerId < 1) {
        return {};
    }
    // The check must stay ahead of the catch-up, which writes: a refused reader then causes no
    // inserts.
    requireReader(customerId);
    ensureSalesInvoiceNotifications(customerId);
    // Unread rows come first, a NULL is_read counting as unread, so the limit cuts off the oldest
    // read ones first. datetime() brings a bare date to midnight, which lets it sort against full
    // timestamps.
    return AppDatabase::instance().db().rawQuery(
        "SELECT * FROM customer_notifications WHERE customer_id = ? "
        "ORDER BY COALESCE(is_read, 0) ASC, "
        "datetime(COALESCE(created_at, updated_at, CURRENT_TIMESTAMP)) DESC, id DESC LIMIT ?",
        {customerId, kListLimit});
}

void CustomerNotificationService::markAllRead(qint64 customerId) const {
    if (customerId < 1) {
        return;
    }
    requireReader(customerId);
    const DatabaseHandle db = AppDatabase::instance().db();
    // Rows already read are left out, so they keep their first read_at and are not set back to
    // pending.
    db.rawUpdate(
        "UPDATE customer_notifications SET is_read = 1, read_at = CURRENT_TIMESTAMP, "
        "updated_at = CURRENT_TIMESTAMP, sync_status = 'pending' "
        "WHERE customer_id = ? AND COALESCE(is_read, 0) = 0",
        {customerId});
    // Rows are picked by status and not by what the update touched, so those still pending from an
    // earlier write are queued as updates too.
    const Rows pending = db.rawQuery(
        "SELECT id FROM customer_notifications WHERE customer_id = ? AND sync_status = 'pending' "
        "ORDER BY id",
        {customerId});
    for (const Row& row : pending) {
        const qint64 id = toInt(row.value("id"));
        if (id >= 1) {
            SyncService::instance().queueAfterCommit(kTable, id, QStringLiteral("update"));
        }
    }
}

}  // namespace wexa
