#pragma once

#include "support/row.h"

#include <QString>

namespace wexa {

// What an approval made: the posted receipt voucher and its number.
struct PaymentNoticeApproval {
    qint64 noticeId = 0;
    qint64 voucherId = 0;
    qint64 voucherNumber = 0;
    double amount = 0;
};

// Where a notice's picture can be shown from: the server address, a local
// file inside the attachments folder, or nowhere (with the reason in text).
struct PaymentNoticePicture {
    enum class Kind { None, Remote, Local, Refused };
    Kind kind = Kind::None;
    // The address to load, or the local file's path; for None and Refused
    // the stored address or path, to show below the picture area.
    QString location;
    // A local path was stored but its file is gone (or cannot be opened).
    bool localMissing = false;
};

// The accountant's decisions on the payment notices customers send: approve
// into a posted receipt voucher of the customer, or reject. Both are made
// for the signed-in reviewer, who must hold payments.create, and only on a
// still pending notice of the current company; each decision is one
// transaction, and its rows are queued for synchronisation after the commit.
class CustomerPaymentReviewService {
public:
    static CustomerPaymentReviewService& instance();

    // The notices of the current company with their customer_name, pending
    // first, then newest first.
    Rows listNotices() const;

    // Whether the signed-in user may decide notices.
    static bool mayDecide();

    PaymentNoticeApproval approve(qint64 noticeId) const;
    void reject(qint64 noticeId) const;

    // The picture of a notice row, given the API's base address and the
    // attachments folder: a relative address is joined to the base with one
    // "/", an absolute http(s) address is used as it is, any other scheme is
    // refused; a local path is used only for an existing file inside the
    // folder.
    static PaymentNoticePicture pictureOf(const Row& notice, const QString& apiBase,
                                          const QString& attachmentsFolder);
    // The same with the configured base address and the tenant's folder.
    static PaymentNoticePicture pictureOf(const Row& notice);

private:
    CustomerPaymentReviewService() = default;

    // The still pending notice of the current company, or the refusal.
    Row pendingNotice(qint64 noticeId, const QString& notPending) const;
};

}  // namespace wexa
