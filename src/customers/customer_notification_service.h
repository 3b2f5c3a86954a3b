#pragma once

#include "support/row.h"

#include <QString>

#include <optional>

namespace wexa {

class Transaction;

// A notification to write: one per customer, reference and kind.
struct CustomerNotification {
    qint64 customerId = 0;
    QString message;
    qint64 referenceId = 0;
    QString referenceType;
    QString title;
    double amount = 0;
    QString notificationType;
    // Each left empty is taken from the current context.
    std::optional<qint64> companyId;
    std::optional<qint64> fiscalYearId;
    // Blank: the database's current time.
    QString createdAt;
};

// What createTx did: the notification's id (none for a customer id below 1
// or an unreadable stored id) and whether it was inserted now, so the caller
// queues it once its own transaction has committed.
struct CreatedNotification {
    std::optional<qint64> id;
    bool inserted = false;
};

// The customers' notifications: created idempotently, the missing ones of
// sales invoices caught up, listed and marked read. Listing and marking act
// only for the signed-in customer himself or a staff user holding
// payments.view.
class CustomerNotificationService {
public:
    static CustomerNotificationService& instance();

    // The id of the notification of that customer, reference and kind,
    // inserted and queued when missing; none for a customer id below 1.
    std::optional<qint64> create(const CustomerNotification& notification) const;
    // The same inside the caller's transaction; queues nothing.
    CreatedNotification createTx(Transaction& tx, const CustomerNotification& notification) const;
    // Creates the missing notifications of at most 1000 sales invoices (of
    // that customer, or of all customers for an id below 1) and returns how
    // many it created.
    int ensureSalesInvoiceNotifications(qint64 customerId) const;
    // At most 100 of the customer's notifications, unread first, newest
    // first, after catching up his sales invoices.
    Rows listForCustomer(qint64 customerId) const;
    void markAllRead(qint64 customerId) const;

private:
    CustomerNotificationService() = default;
};

}  // namespace wexa
