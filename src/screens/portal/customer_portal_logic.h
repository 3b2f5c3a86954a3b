#pragma once

#include "access/app_user.h"
#include "db/newest_load.h"
#include "support/row.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace wexa {

// The colours the portal paints its badges and marks in.
enum class PortalTone { green, orange, red, primary, muted };

// A badge of the notices' table: its word, its colour and its tooltip.
struct PortalBadge {
    QString text;
    PortalTone tone = PortalTone::orange;
    QString tooltip;
};

// The customer portal without its widgets: the customer's balance, invoices,
// notices and notifications, and the form that records a transfer notice.
// Loads run on a worker and the newest wins; a failed load or mark-read keeps
// what was shown and is logged. An account with no customer behind it loads
// nothing and records nothing.
class CustomerPortalLogic : public QObject {
    Q_OBJECT
public:
    explicit CustomerPortalLogic(AppUser user, QObject* parent = nullptr);

    // Asked before a notice is recorded, with the amount's text; true to go on.
    void setConfirmation(std::function<bool(const QString& title, const QString& message)> ask) {
        _confirm = std::move(ask);
    }

    const AppUser& user() const { return _user; }
    // The user's customer id, 0 when absent.
    qint64 customerId() const;
    bool linked() const { return customerId() > 0; }
    bool loading() const { return _loading; }
    bool submitting() const { return _submitting; }

    const Row& customer() const { return _customer; }
    const Rows& invoices() const { return _invoices; }
    const Rows& notices() const { return _notices; }
    const Rows& notifications() const { return _notifications; }

    double balance() const;
    int pendingCount() const;
    int unreadCount() const;
    QString notificationsTitle() const;
    // The first 8 of the loaded order.
    Rows shownNotifications() const;

    QString amountText;
    QString reference;
    QString notes;
    const std::optional<QString>& pickedPath() const { return _pickedPath; }
    void setPickedPath(const QString& path);
    const QString& formMessage() const { return _formMessage; }
    bool formSuccess() const { return _formSuccess; }

    void load();
    void markAllRead();
    // Records the notice from the form; true when it was recorded.
    bool submit();

    // The amount as typed: trimmed, "," read as the decimal point; 0 unreadable.
    static double readAmount(const QString& typed);
    static QString notificationIcon(const QString& type);
    static bool isUnread(const Row& notification);
    // created_at without its fraction of a second.
    static QString notificationTime(const Row& notification);
    // A cell of the invoices' or the notices' table: an amount with two
    // decimals, a day year first without its time, anything else as stored
    // (empty for NULL).
    static QString tableCell(const QString& column, const QVariant& value);
    static PortalBadge statusBadge(const QVariant& status);
    static PortalBadge syncBadge(const QVariant& syncStatus, const QVariant& syncError);
    // The picture column: "cloud_done", "image" or none.
    static QString pictureIcon(const Row& notice);
    // Metric card width for the room: three, two or one to a row.
    static int metricCardWidth(int width);

signals:
    void changed();
    void notice(const QString& text);

private:
    struct Loaded {
        Row customer;
        Rows invoices;
        Rows notices;
        Rows notifications;
    };

    AppUser _user;
    std::function<bool(const QString&, const QString&)> _confirm;
    bool _loading = false;
    bool _submitting = false;
    NewestLoad _load{QStringLiteral("customer portal")};
    Row _customer;
    Rows _invoices;
    Rows _notices;
    Rows _notifications;
    std::optional<QString> _pickedPath;
    QString _formMessage;
    bool _formSuccess = false;
};

}  // namespace wexa
