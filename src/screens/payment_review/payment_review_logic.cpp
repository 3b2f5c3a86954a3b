/*
 * Holds the review's state apart from its widgets: the loaded rows, the selected id, the id being
 * decided and the message to show. Rows enter through take(), which also drops a selection that is
 * gone. A decision takes two steps: askApprove() or askReject() checks the notice and words the
 * question, then approve() or reject() calls the service and leaves a message. The caller reloads
 * afterwards, since a decision does not change the rows held here. The static methods turn a row
 * into texts and badges.
 */
#include "screens/payment_review/payment_review_logic.h"

#include "customers/customer_payment_review_service.h"
#include "customers/payment_review_texts.h"
#include "screens/payment_review/payment_review_texts.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/values.h"

namespace wexa {

namespace {

using namespace payment_review_screen_text;

QString noticeText(const Row& notice, const char* column) {
    return toText(notice.value(column)).trimmed();
}

}  // namespace

// The right to decide is read once, here; a later change does not reach an existing object.
PaymentReviewLogic::PaymentReviewLogic() : _mayDecide(CustomerPaymentReviewService::mayDecide()) {}

Rows PaymentReviewLogic::fetch() {
    return CustomerPaymentReviewService::instance().listNotices();
}

bool PaymentReviewLogic::applyLoad(const NewestLoad::Ticket& ticket, const Rows& rows) {
    // A ticket that finish() turns down leaves list and selection untouched.
    if (!_load.finish(ticket)) {
        return false;
    }
    take(rows);
    return true;
}

void PaymentReviewLogic::load(std::function<void()> applied) {
    // A failed load keeps the list as it was; the load writes the log line.
    _load.run([] { return fetch(); },
              [this, applied](const Rows& rows) {
                  take(rows);
                  applied();
              },
              [](const QString&) {});
}

void PaymentReviewLogic::take(const Rows& rows) {
    _notices = rows;
    // The new rows must be in place first, because selected() searches them. An id chosen before
    // the load is kept if the rows contain it.
    if (_selectedId != 0 && !selected()) {
        _selectedId = 0;
    }
}

int PaymentReviewLogic::pendingCount() const {
    int n = 0;
    for (const Row& row : _notices) {
        n += toText(row.value("status")) == QLatin1String("pending") ? 1 : 0;
    }
    return n;
}

int PaymentReviewLogic::approvedCount() const {
    int n = 0;
    for (const Row& row : _notices) {
        n += toText(row.value("status")) == QLatin1String("approved") ? 1 : 0;
    }
    return n;
}

void PaymentReviewLogic::select(qint64 noticeId) {
    _selectedId = noticeId;
}

// Looks the row up by id at each call and returns a copy, so it reflects the latest rows. The id 0
// stands for no selection and matches nothing, even a row whose id reads as 0.
std::optional<Row> PaymentReviewLogic::selected() const {
    for (const Row& row : _notices) {
        if (_selectedId != 0 && toInt(row.value("id")) == _selectedId) {
            return row;
        }
    }
    return std::nullopt;
}

bool PaymentReviewLogic::isPending(const Row& notice) {
    return toText(notice.value("status")) == QLatin1String("pending");
}

bool PaymentReviewLogic::decisionsEnabled(const Row& notice) const {
    // The _busyId test turns the buttons off for the one notice whose decision is under way.
    return _mayDecide && isPending(notice) && toInt(notice.value("id")) != _busyId;
}

// Any other status, an empty one included, gets the pending badge. isPending() wants the exact
// word, so the badge alone does not tell whether a notice can be decided.
PaymentReviewBadge PaymentReviewLogic::statusBadge(const Row& notice) {
    const QString status = noticeText(notice, "status");
    if (status == QLatin1String("approved")) {
        return {kApprovedWord, PaymentReviewTone::Approved, {}};
    }
    if (status == QLatin1String("rejected")) {
        return {kRejectedWord, PaymentReviewTone::Rejected, {}};
    }
    return {kPendingWord, PaymentReviewTone::Pending, {}};
}

PaymentReviewBadge PaymentReviewLogic::syncBadge(const Row& notice) {
    const bool synced = toText(notice.value("sync_status")) == QLatin1String("synced");
    const QString error = toText(notice.value("sync_error"));
    // An error text wins over both standard tips, even on a synced row.
    const QString tip = !error.isEmpty() ? error : synced ? kSyncedTip : kWaitingSyncTip;
    return {synced ? kSyncSent : kSyncWaiting,
            synced ? PaymentReviewTone::Approved : PaymentReviewTone::Pending, tip};
}

QString PaymentReviewLogic::customerText(const Row& notice) {
    const QVariant name = notice.value("customer_name");
    // Only a null name falls back to the customer's id; an empty one is shown as it is.
    return name.isNull() ? toText(notice.value("customer_id")) : toText(name);
}

QString PaymentReviewLogic::amountText(const Row& notice) {
    return moneyText(toDouble(notice.value("amount")));
}

QString PaymentReviewLogic::referenceText(const Row& notice) {
    return toText(notice.value("reference_no"));
}

// The server's address outranks the local path: with both present, the action text and the icon
// are those of the server.
bool PaymentReviewLogic::pictureFromServer(const Row& notice) {
    return !noticeText(notice, "notice_file_url").isEmpty();
}

bool PaymentReviewLogic::hasPicture(const Row& notice) {
    return pictureFromServer(notice) || !noticeText(notice, "notice_file_path").isEmpty();
}

QString PaymentReviewLogic::pictureActionText(const Row& notice, bool compact) {
    if (!hasPicture(notice)) {
        return compact ? kNoPictureCompact : kNoPictureFull;
    }
    return pictureFromServer(notice) ? kShowPicture : kShowLocal;
}

PaymentReviewQuestion PaymentReviewLogic::askApprove(const Row& notice) {
    if (!isPending(notice)) {
        _message = payment_review_text::kNotPendingForApproval;
        return {};
    }
    const double amount = toDouble(notice.value("amount"));
    // Written as !(amount > 0) so that a NaN is refused along with zero and negative amounts.
    if (toInt(notice.value("id")) <= 0 || !(amount > 0) ||
        toInt(notice.value("customer_id")) <= 0) {
        // Said rather than left silent: the reviewer sees why nothing happens.
        _message = payment_review_text::kCannotApprove;
        return {};
    }
    return {true, kConfirmApproveTitle, kConfirmApprove.arg(moneyText(amount)), kApproveNotice,
            false};
}

// Asks less of the notice than askApprove(): amount and customer are not checked, so a pending
// notice lacking them can still be rejected.
PaymentReviewQuestion PaymentReviewLogic::askReject(const Row& notice) {
    const qint64 id = toInt(notice.value("id"));
    if (id <= 0 || !isPending(notice)) {
        return {};
    }
    return {true, kConfirmRejectTitle, kConfirmReject.arg(QString::number(id)), kRejectNotice,
            true};
}

// Does not check the notice again, so askApprove() has to come first. A std::exception from the
// service becomes the message and a false result.
bool PaymentReviewLogic::approve(const Row& notice) {
    const qint64 id = toInt(notice.value("id"));
    _busyId = id;
    _message = kApproving;
    bool done = false;
    try {
        const PaymentNoticeApproval approval = CustomerPaymentReviewService::instance().approve(id);
        _message = kApproved.arg(QString::number(approval.voucherNumber));
        done = true;
    } catch (const std::exception& error) {
        _message = kApproveFailed.arg(userText(error));
    }
    // Reached after success and after a caught failure alike, so the notice's buttons can be
    // enabled again.
    _busyId = 0;
    return done;
}

// Same course as approve(), with askReject() as the step before it; true tells the caller to
// reload.
bool PaymentReviewLogic::reject(const Row& notice) {
    const qint64 id = toInt(notice.value("id"));
    _busyId = id;
    _message = kRejecting;
    bool done = false;
    try {
        CustomerPaymentReviewService::instance().reject(id);
        _message = kRejectedDone;
        done = true;
    } catch (const std::exception& error) {
        _message = kRejectFailed.arg(userText(error));
    }
    _busyId = 0;
    return done;
}

}  // namespace wexa
