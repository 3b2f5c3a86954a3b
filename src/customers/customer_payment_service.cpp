/*
 * Records a customer's notice of a bank transfer, with an optional picture of the slip, for a
 * later review. The request is checked first, then the picture is identified by its content and
 * copied into a folder beside the database, and only then does one transaction write the notice
 * and its notification. A failure in that transaction removes the copy again. Synchronisation is
 * queued after the commit, with the ids the transaction produced.
 */
#include "customers/customer_payment_service.h"

#include "access/auth_service.h"
#include "context/app_settings_service.h"
#include "customers/customer_notification_service.h"
#include "customers/customers_texts.h"
#include "db/app_database.h"
#include "records/sync_service.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/money.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace wexa {

namespace {

using namespace customers_text;

const QString kNoticesFolder = QStringLiteral("payment_notices");

// The file's kind by its first bytes, never by its name: the extension of
// the copy is ours, so a renamed program can never pass for a slip.
QString imageExtension(const QByteArray& bytes) {
    // An empty result means that no supported format was recognised, which is also the answer for
    // an empty file.
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) {
        return QStringLiteral("png");
    }
    if (bytes.startsWith("\xff\xd8\xff")) {
        return QStringLiteral("jpg");
    }
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) {
        return QStringLiteral("gif");
    }
    // RIFF is a container shared with other formats such as WAV, so the format name at bytes 8 to
    // 11 decides. That is why at least 12 bytes are needed.
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") {
        return QStringLiteral("webp");
    }
    // Two letters alone are a weak sign, so a minimum size is required as well; a short text
    // beginning with "BM" is not taken for a picture.
    if (bytes.startsWith("BM") && bytes.size() >= 26) {
        return QStringLiteral("bmp");
    }
    return {};
}

// Reads and checks the slip, then keeps a private copy of it; returns the
// copy's path.
QString keepAttachment(const QString& path) {
    std::optional<QByteArray> bytes;
    try {
        // The file is read once, and the bytes that are checked are the same ones written to the
        // copy, so a change to the original in between has no effect.
        bytes = readSmallFile(path, CustomerPaymentService::kMaxAttachmentBytes);
    } catch (const ArgumentError&) {
        throw UserError(kAttachmentNotImage);  // a folder, a device or too large
    }
    if (!bytes) {
        throw UserError(kAttachmentMissing);
    }
    const QString extension = imageExtension(*bytes);
    if (extension.isEmpty()) {
        throw UserError(kAttachmentNotImage);
    }
    const QString folder = CustomerPaymentService::attachmentsFolder();
    // Each round tries a fresh random name when the previous one was not written. The loop ends
    // with a written copy or with an exception.
    for (;;) {
        const QString copy = folder + QLatin1Char('/') +
                             QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('.') +
                             extension;
        if (writeNewFileAtomically(copy, *bytes)) {
            return copy;
        }
    }
}

}  // namespace

CustomerPaymentService& CustomerPaymentService::instance() {
    static CustomerPaymentService service;
    return service;
}

QString CustomerPaymentService::attachmentsFolder() {
    // The folder is derived from the open database, so each database location has its own: for
    // "/data/t1/main.db" it is "payment_notices" under "/data/t1". Without an open database there
    // is no place to derive.
    const QString database = AppDatabase::instance().databasePath();
    if (database.isEmpty()) {
        throw StateError(QStringLiteral("Database has not been initialized"));
    }
    return makeOwnFolders(QFileInfo(database).absolutePath(), kNoticesFolder);
}

qint64 CustomerPaymentService::createConfirmation(qint64 customerId, const QString& note,
                                                  const std::optional<QString>& noticeFilePath,
                                                  const QString& referenceNo,
                                                  const QString& transferDate,
                                                  double amount) const {
    const auto user = AuthService::instance().currentUser();
    // A customer login without a linked customer counts as customer 0. It would match a customerId
    // of 0 here, and the check for ids below 1 then refuses it.
    const bool own = user && user->userType == QLatin1String("customer") &&
                     user->customerId.value_or(0) == customerId;
    if (!own && !(user && user->hasPermission(QStringLiteral("payments.create")))) {
        throw UserError(kNoPermissionForPayment);
    }
    if (customerId < 1) {
        throw UserError(kUnknownCustomer);
    }
    // The negated comparison refuses NaN as well as zero and negative amounts.
    if (!(amount > 0)) {
        throw UserError(kAmountNotPositive);
    }
    // Stays an invalid QVariant when no file was given. That stores NULL as the path and tells the
    // catch block below that there is no copy to remove.
    QVariant storedPath;
    if (noticeFilePath && !noticeFilePath->trimmed().isEmpty()) {
        storedPath = keepAttachment(noticeFilePath->trimmed());
    }
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    CreatedNotification notification;
    qint64 id = 0;
    try {
        id = AppDatabase::instance().db().transaction([&](Transaction& tx) {
            // The two 'pending' values are separate states: status waits for the reviewer,
            // sync_status for synchronisation. The date and the reference are stored as given,
            // blank included; the review supplies substitutes when it makes a voucher.
            const qint64 noticeId = tx.rawInsert(
                "INSERT INTO customer_payment_confirmations (customer_id, company_id, "
                "fiscal_year_id, amount, transfer_date, payment_channel, reference_no, "
                "notice_file_path, note, status, sync_status, updated_at) "
                "VALUES (?, ?, ?, ?, ?, 'bank_transfer', ?, ?, ?, 'pending', 'pending', "
                "CURRENT_TIMESTAMP)",
                {customerId, context.companyId, context.fiscalYearId, amount, transferDate,
                 referenceNo, storedPath, note});
            CustomerNotification submitted;
            submitted.customerId = customerId;
            submitted.referenceId = noticeId;
            // The review service uses the same reference type for its own notifications about this
            // notice, so the two texts must stay equal.
            submitted.referenceType = QStringLiteral("CUSTOMER_PAYMENT_CONFIRMATION");
            submitted.notificationType = QStringLiteral("payment_submitted");
            submitted.title = kPaymentSubmittedTitle;
            submitted.message = kPaymentSubmittedMessage.arg(moneyText(amount));
            submitted.amount = amount;
            submitted.companyId = context.companyId;
            submitted.fiscalYearId = context.fiscalYearId;
            notification = CustomerNotificationService::instance().createTx(tx, submitted);
            return noticeId;
        });
    } catch (...) {
        // Nothing points at the copy any more.
        if (storedPath.isValid()) {
            QFile::remove(storedPath.toString());
        }
        throw;
    }
    SyncService::instance().queueAfterCommit(QStringLiteral("customer_payment_confirmations"), id,
                                             QStringLiteral("insert"));
    // Only a newly inserted notification is queued; one that already existed is left alone.
    if (notification.inserted && notification.id) {
        SyncService::instance().queueAfterCommit(QStringLiteral("customer_notifications"),
                                                 *notification.id, QStringLiteral("insert"));
    }
    return id;
}

}  // namespace wexa
