#pragma once

#include "db/newest_load.h"
#include "support/row.h"

#include <QString>

#include <functional>
#include <optional>

namespace wexa {

// How a badge or counter is coloured.
enum class PaymentReviewTone { Pending, Approved, Rejected, Primary };

struct PaymentReviewBadge {
    QString text;
    PaymentReviewTone tone = PaymentReviewTone::Pending;
    QString tooltip;
};

// A question to put to the reviewer before a decision; `ask` false when the
// decision stops at once (its reason, if any, is in the message line).
struct PaymentReviewQuestion {
    bool ask = false;
    QString title;
    QString message;
    QString confirmLabel;
    bool destructive = false;
};

// The customer payment review screen without its widgets: the notices of the
// current company, the selection, the counters, the message line and the
// two decisions, which the customers' review service makes.
class PaymentReviewLogic {
public:
    PaymentReviewLogic();

    // The notices as the service lists them; runs on a worker.
    static Rows fetch();
    // A new load; only the newest one is applied, and beginning one cancels
    // the read of the one before it.
    NewestLoad::Ticket beginLoad() { return _load.begin(); }
    // Replaces the list and keeps the selected notice when it is still listed.
    bool applyLoad(const NewestLoad::Ticket& ticket, const Rows& rows);
    // Fetches on a worker; `applied` runs when the newest list was taken. A
    // failed load keeps the list as it was.
    void load(std::function<void()> applied);

    const Rows& notices() const { return _notices; }
    int pendingCount() const;
    int approvedCount() const;
    int totalCount() const { return int(_notices.size()); }

    void select(qint64 noticeId);
    std::optional<Row> selected() const;
    qint64 selectedId() const { return _selectedId; }

    QString message() const { return _message; }
    qint64 busyId() const { return _busyId; }
    bool mayDecide() const { return _mayDecide; }
    // Whether the decisions are offered for the row now.
    bool decisionsEnabled(const Row& notice) const;

    static bool isPending(const Row& notice);
    static PaymentReviewBadge statusBadge(const Row& notice);
    static PaymentReviewBadge syncBadge(const Row& notice);
    static QString customerText(const Row& notice);
    static QString amountText(const Row& notice);
    static QString referenceText(const Row& notice);
    static bool hasPicture(const Row& notice);
    // The picture action's text; with a server address the cloud form.
    static QString pictureActionText(const Row& notice, bool compact);
    static bool pictureFromServer(const Row& notice);

    PaymentReviewQuestion askApprove(const Row& notice);
    PaymentReviewQuestion askReject(const Row& notice);
    // Make the decision asked for; true when it was made (reload then).
    bool approve(const Row& notice);
    bool reject(const Row& notice);

private:
    void take(const Rows& rows);

    Rows _notices;
    qint64 _selectedId = 0;
    QString _message;
    qint64 _busyId = 0;
    NewestLoad _load{QStringLiteral("payment notices")};
    bool _mayDecide = false;
};

}  // namespace wexa
