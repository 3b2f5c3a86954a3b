/*
 * Lets a reviewer turn a customer's bank transfer notice into a receipt voucher or reject it, and
 * works out where the notice's picture may be shown from. Both decisions follow one path: check
 * the permission, read the notice through pendingNotice, then change it through decideTx inside a
 * transaction that also writes the customer's notification. The first read supplies the amounts
 * and an early refusal, while the conditional update in decideTx settles whether the decision
 * still stands. Rows are queued for synchronisation after the transaction has returned, so a
 * decision that was rolled back is not queued.
 */
#include "customers/customer_payment_review_service.h"

#include "access/auth_service.h"
#include "context/api_config_service.h"
#include "context/app_settings_service.h"
#include "customers/customer_notification_service.h"
#include "customers/customer_payment_service.h"
#include "customers/payment_review_texts.h"
#include "db/app_database.h"
#include "records/generic_repository.h"
#include "records/sync_service.h"
#include "records/table_registry.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace wexa {

namespace {

using namespace payment_review_text;

// The name handed to the synchronisation queue. The SQL statements below spell the table out
// themselves, so a renamed table has to be changed in both places.
const QString kNotices = QStringLiteral("customer_payment_confirmations");
// Must stay the same text that CustomerPaymentService::createConfirmation writes, so that the
// submitted, approved and rejected notifications of one notice share a reference type and differ
// by their notificationType.
const QString kNoticeReference = QStringLiteral("CUSTOMER_PAYMENT_CONFIRMATION");

// Every decision is the reviewer's own: a user without payments.create can
// neither approve nor reject, whatever the screen shows.
qint64 reviewerId() {
    const auto user = AuthService::instance().currentUser();
    // Nobody signed in is refused with the same message as a user who lacks the permission.
    if (!user || !user->hasPermission(QStringLiteral("payments.create"))) {
        throw UserError(kNoPermissionToReview);
    }
    return user->id;
}

// The notice's status changes only while it is still pending in the store
// and belongs to the company it is decided in; a notice decided meanwhile
// (another window, a merged change) refuses the whole decision.
void decideTx(Transaction& tx, const QString& assignments, const QVariantList& args,
              qint64 noticeId, qint64 companyId, const QString& notPending) {
    // Placeholders are filled by position, and those in `assignments` come first in the statement.
    // A rejection binds reviewer, reason, notice id and company id, in that order.
    QVariantList all = args;
    all << noticeId << companyId;
    // `assignments` becomes part of the SQL text, so callers pass fixed column assignments and
    // hand every value over in `args`. Setting sync_status back to 'pending' belongs to the same
    // update as the decision.
    const int changed =
        tx.rawUpdate(QStringLiteral("UPDATE customer_payment_confirmations SET ") + assignments +
                         QStringLiteral(", sync_status='pending', updated_at=CURRENT_TIMESTAMP "
                                        "WHERE id=? AND status='pending' AND company_id=?"),
                     all);
    // No row changed means the id, the status or the company no longer matches. The exception
    // leaves the caller's transaction callback, so whatever was written before it, such as a new
    // voucher, is not kept either.
    if (changed != 1) {
        throw UserError(notPending);
    }
}

void queueNotification(const CreatedNotification& notification) {
    // createTx may return the id of a notification that already existed; with `inserted` false it
    // is not queued as a second insert.
    if (notification.inserted && notification.id) {
        SyncService::instance().queueAfterCommit(QStringLiteral("customer_notifications"),
                                                 *notification.id, QStringLiteral("insert"));
    }
}

bool isHttpAddress(const QString& address) {
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

}  // namespace

CustomerPaymentReviewService& CustomerPaymentReviewService::instance() {
    static CustomerPaymentReviewService service;
    return service;
}

// Tests the same permission as reviewerId but answers instead of throwing, so a screen can ask
// beforehand. approve and reject still check for themselves.
bool CustomerPaymentReviewService::mayDecide() {
    const auto user = AuthService::instance().currentUser();
    return user && user->hasPermission(QStringLiteral("payments.create"));
}

Rows CustomerPaymentReviewService::listNotices() const {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    // The LEFT JOIN keeps a notice whose customer row is missing, with a NULL customer_name.
    // Pending notices 2 and 4 and decided notices 5 and 6 come out as 4, 2, 6, 5.
    return AppDatabase::instance().rawQuery(
        QStringLiteral("SELECT p.*, c.name AS customer_name FROM customer_payment_confirmations p "
                       "LEFT JOIN customers c ON c.id=p.customer_id WHERE p.company_id=? "
                       "ORDER BY CASE WHEN p.status='pending' THEN 0 ELSE 1 END, p.id DESC"),
        {context.companyId});
}

// Reads outside the deciding transaction, so its answer can be out of date by the time of the
// write; decideTx repeats the status and company conditions. A notice of another company is
// reported as not found, and `notPending` lets each decision word its own refusal.
Row CustomerPaymentReviewService::pendingNotice(qint64 noticeId, const QString& notPending) const {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const Rows rows = AppDatabase::instance().rawQuery(
        QStringLiteral("SELECT p.*, c.name AS customer_name FROM customer_payment_confirmations p "
                       "LEFT JOIN customers c ON c.id=p.customer_id "
                       "WHERE p.id=? AND p.company_id=?"),
        {noticeId, context.companyId});
    if (rows.isEmpty()) {
        throw UserError(kNoticeNotFound);
    }
    if (toText(rows.first().value("status")).trimmed() != QLatin1String("pending")) {
        throw UserError(notPending);
    }
    return rows.first();
}

PaymentNoticeApproval CustomerPaymentReviewService::approve(qint64 noticeId) const {
    const qint64 reviewer = reviewerId();
    if (noticeId < 1) {
        throw UserError(kCannotApprove);
    }
    const Row notice = pendingNotice(noticeId, kNotPendingForApproval);
    const double amount = toDouble(notice.value("amount"));
    const qint64 customerId = toInt(notice.value("customer_id"));
    // Written as !(amount > 0) so that NaN is refused along with zero and negative amounts. A
    // receipt also needs a customer to be booked to.
    if (!(amount > 0) || customerId < 1) {
        throw UserError(kCannotApprove);
    }
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const QVariant referenceNo = notice.value("reference_no");
    // The portal sends a reference left empty as text, not NULL; either way
    // the receipt names the notice, never a bare "رقم ".
    const bool blankReference = toText(referenceNo).trimmed().isEmpty();
    // The voucher carries the day of the transfer as the customer gave it; today's date stands in
    // only when that is blank.
    QString date = toText(notice.value("transfer_date")).trimmed();
    if (date.isEmpty()) {
        date = todayText();
    }
    // The whole amount goes to the bank side: a notice of 250 gives cash 0, bank 250 and total
    // 250. With a blank reference, notice 12 is described by its own number 12, while the
    // reference field stays blank instead of receiving a made-up value.
    const Row voucher{
        {"voucher_number",
         GenericRepository::instance().nextNumber(QStringLiteral("vouchers"), "voucher_number")},
        {"voucher_type", "RECEIPT"},
        {"entity_type", "customer"},
        {"entity_id", customerId},
        {"entity_name", notice.value("customer_name")},
        {"cash", 0},
        {"bank", amount},
        {"total", amount},
        {"date", date},
        {"description",
         kVoucherDescription.arg(blankReference ? QString::number(noticeId) : toText(referenceNo))},
        {"user_id", reviewer},
        {"payment_method", "BANK"},
        {"reference", blankReference ? QString() : toText(referenceNo)},
        {"is_posted", 0}};

    PaymentNoticeApproval result;
    result.noticeId = noticeId;
    result.amount = amount;
    CreatedNotification notification;
    // The voucher, its posting, the notice's status and the customer's
    // notification are committed together or not at all.
    result.voucherId = GenericRepository::instance().insert(
        TableRegistry::byName(QStringLiteral("vouchers")), voucher,
        [&](Transaction& tx, qint64 voucherId) {
            // Read back from the inserted row, so the result and the customer's message carry the
            // number that was really stored, not the one proposed when the voucher was prepared.
            result.voucherNumber = toInt(tx.scalar(
                QStringLiteral("SELECT voucher_number FROM vouchers WHERE id=?"), {voucherId}));
            // Runs after the insert because approved_voucher_id needs the new voucher's id. If
            // another decision came first, the exception undoes the voucher too.
            decideTx(tx,
                     QStringLiteral("status='approved', reviewed_by=?, "
                                    "reviewed_at=CURRENT_TIMESTAMP, approved_voucher_id=?"),
                     {reviewer, voucherId}, noticeId, context.companyId, kNotPendingForApproval);
            CustomerNotification approved;
            approved.customerId = customerId;
            // The two-argument form of arg() fills %1 and %2 in one pass, so text put in for the
            // first cannot be taken for a marker of the second.
            approved.message =
                kApprovedMessage.arg(moneyText(amount), QString::number(result.voucherNumber));
            approved.referenceId = noticeId;
            approved.referenceType = kNoticeReference;
            approved.title = kApprovedTitle;
            approved.amount = amount;
            approved.notificationType = QStringLiteral("payment_approved");
            // Company and fiscal year come from the context read before the transaction, the same
            // one decideTx checks against, instead of being looked up again by createTx.
            approved.companyId = context.companyId;
            approved.fiscalYearId = context.fiscalYearId;
            notification = CustomerNotificationService::instance().createTx(tx, approved);
        });
    // Reached only when the insert above returned without an exception, because a queued change
    // must refer to a committed row.
    SyncService::instance().queueAfterCommit(kNotices, noticeId, QStringLiteral("update"));
    queueNotification(notification);
    return result;
}

// Unlike approve, this does not check the stored amount or customer, so a notice that can't be
// approved for those reasons can still be rejected. For a customer id below 1 createTx gives no
// id, and queueNotification then does nothing.
void CustomerPaymentReviewService::reject(qint64 noticeId) const {
    const qint64 reviewer = reviewerId();
    if (noticeId < 1) {
        throw UserError(kNoticeNotFound);
    }
    const Row notice = pendingNotice(noticeId, kNotPendingForRejection);
    const double amount = toDouble(notice.value("amount"));
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    CreatedNotification notification;
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        decideTx(tx,
                 QStringLiteral("status='rejected', reviewed_by=?, reviewed_at=CURRENT_TIMESTAMP, "
                                "rejection_reason=?"),
                 {reviewer, kRejectionReason}, noticeId, context.companyId,
                 kNotPendingForRejection);
        CustomerNotification rejected;
        rejected.customerId = toInt(notice.value("customer_id"));
        rejected.message = kRejectedMessage.arg(moneyText(amount));
        rejected.referenceId = noticeId;
        rejected.referenceType = kNoticeReference;
        rejected.title = kRejectedTitle;
        rejected.amount = amount;
        rejected.notificationType = QStringLiteral("payment_rejected");
        rejected.companyId = context.companyId;
        rejected.fiscalYearId = context.fiscalYearId;
        notification = CustomerNotificationService::instance().createTx(tx, rejected);
    });
    SyncService::instance().queueAfterCommit(kNotices, noticeId, QStringLiteral("update"));
    queueNotification(notification);
}

// A stored server address takes precedence, and the local path is looked at only when that address
// is blank. With both blank the result stays None with an empty location. Nothing is loaded here;
// only the location and its kind are decided.
PaymentNoticePicture CustomerPaymentReviewService::pictureOf(const Row& notice,
                                                             const QString& apiBase,
                                                             const QString& attachmentsFolder) {
    PaymentNoticePicture picture;
    const QString address = toText(notice.value("notice_file_url")).trimmed();
    const QString path = toText(notice.value("notice_file_path")).trimmed();
    if (!address.isEmpty()) {
        picture.location = address;
        if (isHttpAddress(address)) {
            picture.kind = PaymentNoticePicture::Kind::Remote;
            return picture;
        }
        // Another scheme (file:, javascript:, a drive letter...) or a
        // host-relative "//host" address never leaves the API's server.
        static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
        QString base = apiBase.trimmed();
        while (base.endsWith(QLatin1Char('/'))) {
            base.chop(1);
        }
        // The base must itself be an http(s) address, so a blank or unusable base refuses every
        // relative address. Backslashes are refused because some URL parsers read them as slashes,
        // which would let "\\host" pass for a relative address.
        if (scheme.match(address).hasMatch() || address.startsWith(QLatin1String("//")) ||
            address.contains(QLatin1Char('\\')) || !isHttpAddress(base)) {
            picture.kind = PaymentNoticePicture::Kind::Refused;
            return picture;
        }
        // Slashes are removed on both sides and one is put back: a base ending in "api//" and the
        // address "/a/b.png" meet as "api/a/b.png".
        QString relative = address;
        while (relative.startsWith(QLatin1Char('/'))) {
            relative.remove(0, 1);
        }
        picture.kind = PaymentNoticePicture::Kind::Remote;
        picture.location = base + QLatin1Char('/') + relative;
        return picture;
    }
    if (path.isEmpty()) {
        return picture;
    }
    picture.location = path;
    // The canonical forms resolve symbolic links and ".." parts, so the folder test below compares
    // real locations. Qt returns an empty string for a path that does not exist, which is how a
    // missing file is recognised.
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString folder = QDir(attachmentsFolder).canonicalPath();
    if (file.isEmpty()) {
        picture.localMissing = true;
        return picture;
    }
    // The slash is part of the comparison; without it a file in a neighbouring folder
    // "payment_notices2" would count as inside "payment_notices".
    if (folder.isEmpty() || !file.startsWith(folder + QLatin1Char('/'))) {
        picture.kind = PaymentNoticePicture::Kind::Refused;
        return picture;
    }
    picture.kind = PaymentNoticePicture::Kind::Local;
    // The resolved path that passed the test is handed out, not the stored text.
    picture.location = file;
    return picture;
}

PaymentNoticePicture CustomerPaymentReviewService::pictureOf(const Row& notice) {
    return pictureOf(notice, ApiConfigService::instance().apiBaseUrl(),
                     CustomerPaymentService::attachmentsFolder());
}

}  // namespace wexa
