/*
 * Declares the page that joins the account logic to its widgets. The page holds the logic by value
 * and hands it to two models, one for the table and one for the checklist, while the private build
 * and render methods create the widgets and refill them from the logic. The accessors expose the
 * live widgets, not copies; the page keeps owning them.
 */
#pragma once

#include "screens/users/permission_tree_model.h"
#include "screens/users/users_permissions_logic.h"
#include "screens/users/users_table_model.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

namespace wexa {

class BusyIndicator;

// The users and permissions screen: the account list beside (or above) the
// chosen account's form and its permission checklist.
class OfficialUsersPermissionsPage : public QWidget {
    Q_OBJECT
public:
    explicit OfficialUsersPermissionsPage(const AppUser& user, QWidget* parent = nullptr);

    UsersPermissionsLogic& logic() { return _logic; }
    QPushButton* refreshButton() const { return _refresh; }
    // This and the other managing buttons, from delete to save permissions, are null when the user
    // may not manage, so callers must check them.
    QPushButton* newButton() const { return _new; }
    QPushButton* deleteButton() const { return _delete; }
    QPushButton* saveButton() const { return _save; }
    QPushButton* changePasswordButton() const { return _changePassword; }
    QPushButton* selectAllButton() const { return _selectAll; }
    QPushButton* clearButton() const { return _clear; }
    QPushButton* savePermissionsButton() const { return _savePermissions; }
    QLineEdit* searchEdit() const { return _search; }
    QLineEdit* usernameEdit() const { return _username; }
    QLineEdit* fullNameEdit() const { return _fullName; }
    QLineEdit* passwordEdit() const { return _password; }
    QComboBox* roleBox() const { return _role; }
    QComboBox* stateBox() const { return _state; }
    QTableView* usersTable() const { return _table; }
    QTreeView* permissionTree() const { return _tree; }
    QLabel* detailsTitle() const { return _detailsTitle; }
    QLabel* countLabel() const { return _count; }
    // True when the two cards sit side by side.
    bool sideBySide() const { return _sideBySide; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildUsersCard();
    QWidget* buildDetailsCard();
    QWidget* field(const QString& label, QWidget* control, QLabel** labelOut = nullptr);
    void relayoutWork();
    void renderUsers();
    void renderForm();
    void renderState();
    void syncTableSelection();
    void queueNotice(const QString& text);

    UsersPermissionsLogic _logic;
    UsersTableModel* _usersModel;
    PermissionTreeModel* _treeModel;
    // The pointers without an initialiser are set while the constructor builds the page; no render
    // method may run before that.
    QPushButton* _refresh;
    BusyIndicator* _spinner;
    QPushButton* _new = nullptr;
    QPushButton* _delete = nullptr;
    QPushButton* _save = nullptr;
    QPushButton* _changePassword = nullptr;
    QPushButton* _selectAll = nullptr;
    QPushButton* _clear = nullptr;
    QPushButton* _savePermissions = nullptr;
    QLineEdit* _search;
    QLineEdit* _username;
    QLineEdit* _fullName;
    QLineEdit* _password;
    QLabel* _passwordLabel = nullptr;
    QComboBox* _role;
    QComboBox* _state;
    QTableView* _table;
    QStackedWidget* _tableOrEmpty;
    QTreeView* _tree;
    QLabel* _detailsTitle;
    QLabel* _portalNote;
    QLabel* _count;
    QScrollArea* _workArea;
    QWidget* _usersCard;
    QWidget* _detailsCard;
    // Starts true, so the render in the constructor leaves the layout alone until the work area's
    // first resize has given it a real width.
    bool _sideBySide = true;
    // True only while syncTableSelection() moves the selection.
    bool _syncing = false;
    // Notices waiting to be shown; an empty list also means that no timer is running for them.
    QStringList _pendingNotices;
};

}  // namespace wexa
