#pragma once

#include "screens/portal/customer_portal_logic.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QAbstractItemModel;
class QTableView;
class QVBoxLayout;

namespace wexa {

class BusyIndicator;

// The whole application for a signed-in customer: the balance, the
// notifications, the form of a new transfer notice, the latest invoices and
// the notices with their review state. An account without a customer sees
// only that it is not linked.
class CustomerPortalPage : public QWidget {
    Q_OBJECT
public:
    CustomerPortalPage(const AppUser& user, std::function<void()> onLogout,
                       QWidget* parent = nullptr);

    CustomerPortalLogic& logic() { return _logic; }
    // The picture chooser; returns the chosen path or nothing.
    void setFilePicker(std::function<QString(QWidget*)> picker) { _picker = std::move(picker); }

    QLineEdit* amountEdit() const { return _amount; }
    QPushButton* pictureButton() const { return _pictureButton; }
    QPushButton* submitButton() const { return _submitButton; }
    QLabel* formMessage() const { return _formMessage; }
    QLabel* notificationsTitle() const { return _notificationsTitle; }
    QLabel* emptyState() const { return _emptyState; }
    QTableView* noticesTable() const { return _noticesTable; }
    QAbstractItemModel* invoicesModel() const;
    QStackedWidget* body() const { return _body; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildTitleBar(const QString& name);
    QWidget* buildUnlinked();
    QWidget* buildMetrics();
    QWidget* buildNotifications();
    QWidget* buildForm();
    QWidget* buildInvoices();
    QWidget* buildNotices();
    QWidget* notificationTile(const Row& notification);
    void pickPicture();
    void render();
    void renderNotifications();
    void renderTables();

    CustomerPortalLogic _logic;
    std::function<void()> _onLogout;
    std::function<QString(QWidget*)> _picker;
    bool _loadedOnce = false;
    QStackedWidget* _body;
    QLabel* _emptyState = nullptr;
    QList<QLabel*> _metricValues;
    QLabel* _notificationsTitle = nullptr;
    QPushButton* _markRead = nullptr;
    QWidget* _notificationList = nullptr;
    QVBoxLayout* _notificationColumn = nullptr;
    QLineEdit* _amount = nullptr;
    QLineEdit* _reference = nullptr;
    QLineEdit* _notes = nullptr;
    QPushButton* _pictureButton = nullptr;
    QPushButton* _submitButton = nullptr;
    BusyIndicator* _submitSpinner = nullptr;
    QWidget* _messageBox = nullptr;
    QLabel* _messageIcon = nullptr;
    QLabel* _formMessage = nullptr;
    QStandardItemModel* _invoiceModel = nullptr;
    QStandardItemModel* _noticeModel = nullptr;
    QTableView* _noticesTable = nullptr;
};

}  // namespace wexa
