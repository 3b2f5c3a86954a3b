/*
 * Holds the state behind the customer portal and the steps that change it. load() reads the
 * customer, invoices, notices and notifications on a worker, swaps them in together and emits
 * changed() so that listeners redraw. submit() checks the public form fields, asks for
 * confirmation, records the notice in the calling thread and, on success, clears the form and
 * loads again. markAllRead() also ends in load(), so the counts come from freshly read rows. The
 * static functions turn stored values into cells, badges and icons.
 */
#include "screens/portal/customer_portal_logic.h"

#include "customers/customer_notification_service.h"
#include "customers/customer_payment_service.h"
#include "db/app_database.h"
#include "screens/portal/portal_texts.h"
#include "support/errors.h"
#include "support/logging.h"
#include "support/money.h"
#include "support/time_text.h"
#include "support/values.h"
#include "ui/ui_texts.h"

#include <QDate>

namespace wexa {

namespace {

constexpr int kShownNotifications = 8;

}  // namespace

CustomerPortalLogic::CustomerPortalLogic(AppUser user, QObject* parent)
    : QObject(parent), _user(std::move(user)) {}

qint64 CustomerPortalLogic::customerId() const {
    return _user.customerId.value_or(0);
}

double CustomerPortalLogic::balance() const {
    return toDouble(_customer.value(QStringLiteral("balance")), 0.0);
}

int CustomerPortalLogic::pendingCount() const {
    int count = 0;
    for (const Row& notice : _notices) {
        if (toText(notice.value(QStringLiteral("status"))) == QStringLiteral("pending"))
            ++count;
    }
    return count;
}

bool CustomerPortalLogic::isUnread(const Row& notification) {
    // A null is_read counts as unread, as does 0; any other stored value counts as read.
    const QVariant read = notification.value(QStringLiteral("is_read"));
    return (read.isNull() ? QStringLiteral("0") : toText(read)) == QStringLiteral("0");
}

int CustomerPortalLogic::unreadCount() const {
    int count = 0;
    for (const Row& notification : _notifications) {
        if (isUnread(notification))
            ++count;
    }
    return count;
}

QString CustomerPortalLogic::notificationsTitle() const {
    const int unread = unreadCount();
    if (unread == 0)
        return portal_text::kNotificationsTitle;
    return portal_text::kNotificationsTitle + QStringLiteral("(") + QString::number(unread) +
           portal_text::kNewSuffix;
}

Rows CustomerPortalLogic::shownNotifications() const {
    return _notifications.mid(0, kShownNotifications);
}

void CustomerPortalLogic::setPickedPath(const QString& path) {
    // An empty path is what a cancelled file dialog returns, so an earlier choice stays.
    if (path.isEmpty())
        return;
    _pickedPath = path;
    emit changed();
}

void CustomerPortalLogic::load() {
    // No customer behind the account: nothing to read, and listing would
    // create notifications of every customer.
    if (!linked())
        return;
    _loading = true;
    emit changed();
    // The id is copied so that the worker's lambda does not reach into this object from another
    // thread.
    const qint64 id = customerId();
    // A failure keeps what was shown; the load writes it to the log.
    _load.run(
        [id] {
            Loaded loaded;
            const DatabaseHandle db = AppDatabase::instance().db();
            const Rows customers =
                db.rawQuery(QStringLiteral("SELECT * FROM customers WHERE id=? LIMIT 1"), {id});
            loaded.customer = customers.isEmpty() ? Row() : customers.first();
            loaded.invoices = db.rawQuery(
                QStringLiteral("SELECT invoice_number, date, total, cash, bank, account_due "
                               "FROM sales_invoices WHERE customer_id=? ORDER BY id DESC "
                               "LIMIT 50"),
                {id});
            loaded.notices = db.rawQuery(
                QStringLiteral("SELECT id, amount, transfer_date, payment_channel, status, "
                               "reference_no, notice_file_path, notice_file_url, sync_status, "
                               "sync_error FROM customer_payment_confirmations WHERE "
                               "customer_id=? ORDER BY id DESC LIMIT 50"),
                {id});
            loaded.notifications = CustomerNotificationService::instance().listForCustomer(id);
            return loaded;
        },
        [this](const Loaded& loaded) {
            // All four parts change before the signal, so a listener does not draw new invoices
            // beside old notices.
            _loading = false;
            _customer = loaded.customer;
            _invoices = loaded.invoices;
            _notices = loaded.notices;
            _notifications = loaded.notifications;
            emit changed();
        },
        [this](const QString&) {
            _loading = false;
            emit changed();
        });
}

void CustomerPortalLogic::markAllRead() {
    if (!linked() || _notifications.isEmpty())
        return;
    // This call runs in the caller's thread and its errors stop here; the list is read again only
    // once the marking went through.
    try {
        CustomerNotificationService::instance().markAllRead(customerId());
    } catch (const std::exception& error) {
        qCWarning(lcScreens) << "Marking the portal's notifications read failed:" << error.what();
        return;
    }
    load();
}

double CustomerPortalLogic::readAmount(const QString& typed) {
    return toDoubleCommaAsPoint(typed.trimmed(), 0.0);
}

bool CustomerPortalLogic::submit() {
    if (_submitting)
        return false;
    const double amount = readAmount(amountText);
    // Written as a negation so that NaN is refused along with zero and negative amounts.
    if (!(amount > 0)) {
        _formMessage = portal_text::kBadAmount;
        _formSuccess = false;
        emit changed();
        return false;
    }
    if (!linked()) {
        _formMessage = portal_text::kFailed.arg(portal_text::kUnknownCustomer);
        _formSuccess = false;
        emit changed();
        return false;
    }
    const QString amountShown = moneyText(amount);
    // Saying no leaves the form and its last message untouched; with no question set, the notice
    // is recorded straight away.
    if (_confirm &&
        !_confirm(portal_text::kConfirmTitle, portal_text::kConfirmPayment.arg(amountShown)))
        return false;
    // Set before changed(), so a listener that redraws now finds the form busy.
    _submitting = true;
    _formMessage = portal_text::kRecording;
    _formSuccess = false;
    emit changed();
    bool recorded = false;
    try {
        const qint64 id = CustomerPaymentService::instance().createConfirmation(
            customerId(), notes.trimmed(), _pickedPath, reference.trimmed(), todayText(), amount);
        // Reached only when createConfirmation did not throw, so a failed try keeps what was typed
        // and picked for another go.
        amountText.clear();
        reference.clear();
        notes.clear();
        _pickedPath.reset();
        _formSuccess = true;
        _formMessage = portal_text::kSavedForReview.arg(QString::number(id));
        recorded = true;
    } catch (const std::exception& error) {
        _formMessage = portal_text::kFailed.arg(userText(error));
        _formSuccess = false;
    }
    // Dropped on both paths before the signal, otherwise the page would redraw with its buttons
    // still disabled.
    _submitting = false;
    emit changed();
    if (recorded) {
        emit notice(_formMessage);
        // The new notice enters the table through this reading, not by hand.
        load();
    }
    return recorded;
}

QString CustomerPortalLogic::notificationIcon(const QString& type) {
    // The order of the tests decides: a type holding both "payment" and "approved" gets
    // "verified", since the general payment test comes after the two outcomes.
    if (type.contains(QStringLiteral("sales")))
        return QStringLiteral("receipt_long");
    if (type.contains(QStringLiteral("approved")))
        return QStringLiteral("verified");
    if (type.contains(QStringLiteral("rejected")))
        return QStringLiteral("cancel");
    if (type.contains(QStringLiteral("payment")))
        return QStringLiteral("payments");
    return QStringLiteral("notifications");
}

QString CustomerPortalLogic::notificationTime(const Row& notification) {
    const QString stamp = toText(notification.value(QStringLiteral("created_at")));
    // A time such as 10:20:30.125 becomes 10:20:30; without a point the text stays whole.
    const qsizetype dot = stamp.indexOf(QLatin1Char('.'));
    return dot < 0 ? stamp : stamp.left(dot);
}

QString CustomerPortalLogic::tableCell(const QString& column, const QVariant& value) {
    if (value.isNull())
        return {};
    static const QStringList amounts{"total", "cash", "bank", "account_due", "amount"};
    if (amounts.contains(column))
        return moneyText(toDoubleCommaAsPoint(value));
    if (column == QLatin1String("date") || column.endsWith(QLatin1String("_date")))
        return dateText(toText(value));
    return toText(value);
}

PortalBadge CustomerPortalLogic::statusBadge(const QVariant& status) {
    const QString state = toText(status).trimmed();
    if (state == QStringLiteral("approved"))
        return {ui_text::kApprovedWord, PortalTone::green, {}};
    if (state == QStringLiteral("rejected"))
        return {ui_text::kRejectedWord, PortalTone::red, {}};
    // Anything but the two decided states, blank text included, shows as pending.
    return {ui_text::kPendingWord, PortalTone::orange, {}};
}

PortalBadge CustomerPortalLogic::syncBadge(const QVariant& syncStatus, const QVariant& syncError) {
    const bool synced = toText(syncStatus) == QStringLiteral("synced");
    const QString error = toText(syncError);
    PortalBadge badge{synced ? ui_text::kSyncSent : ui_text::kSyncWaiting,
                      synced ? PortalTone::green : PortalTone::orange,
                      synced ? portal_text::kUploaded : portal_text::kAwaitingUpload};
    // A stored error replaces the general tooltip whatever the status, while word and colour still
    // follow the status.
    if (!error.isEmpty())
        badge.tooltip = error;
    return badge;
}

QString CustomerPortalLogic::pictureIcon(const Row& notice) {
    // The URL wins when both are stored, so the cloud shows even if a local path is still there.
    if (!toText(notice.value(QStringLiteral("notice_file_url"))).trimmed().isEmpty())
        return QStringLiteral("cloud_done");
    if (!toText(notice.value(QStringLiteral("notice_file_path"))).trimmed().isEmpty())
        return QStringLiteral("image");
    return {};
}

int CustomerPortalLogic::metricCardWidth(int width) {
    // Cards are 12 apart, so three leave out 24 and two leave out 12: a width of 800 gives 258 (3
    // x 258 + 24 = 798), 600 gives 294, and 760 is still two of 374. Whole-number division rounds
    // down, so a row does not outgrow its room.
    if (width > 760)
        return (width - 24) / 3;
    if (width > 500)
        return (width - 12) / 2;
    return width;
}

}  // namespace wexa
