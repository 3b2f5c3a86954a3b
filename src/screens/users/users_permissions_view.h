/*
 * Declares the widget side of the users screen: a page with two item models, one for the account
 * table and one for the permission tree. The page holds the logic by value and both models refer
 * to a logic object, so the form, the ticks and the write rules stay in one place. The models keep
 * copies of rows for display, which have to be loaded again when the logic's lists change.
 */
#pragma once

#include "screens/users/users_permissions_logic.h"

#include <QAbstractItemModel>
#include <QAbstractTableModel>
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

// A forward declaration is enough for the pointer below and keeps the widget's own header out of
// this one.
class BusyIndicator;
class WexaCard;

// The filtered accounts as a table: user name, name, stored role, state,
// last sign-in, id.
class UsersTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The logic is kept by reference and not owned, so it must exist for as long as the model is
    // used.
    explicit UsersTableModel(UsersPermissionsLogic& logic, QObject* parent = nullptr);
    void reload();
    // Translates between table rows and account ids. A row number changes with every search or
    // reload, so a selection has to be remembered by id.
    qint64 idAt(int row) const;
    int rowOf(qint64 id) const;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    UsersPermissionsLogic& _logic;
    // A copy of the filtered accounts. A new search or a changed list shows up only after
    // reload().
    QList<UserListRow> _rows;
};

// The permission checklist: one expandable row per module and one checkable
// line per permission under it. Ticks live in the logic; the model only
// shows them and forwards a change.
class PermissionTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // Qt leaves the numbers from Qt::UserRole upwards to applications, so these two cannot clash
    // with display, tool tip or check state. They must stay different from each other.
    static constexpr int kDescriptionRole = Qt::UserRole + 1;
    static constexpr int kPermissionIdRole = Qt::UserRole + 2;

    explicit PermissionTreeModel(UsersPermissionsLogic& logic, QObject* parent = nullptr);
    void reload();
    void ticksChanged();
    // index() and parent() must agree: the parent of a permission line has to be the module row it
    // was asked for under, or views lose track of the tree.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    UsersPermissionsLogic& _logic;
    // A PermissionGroup carries no tick, so whether a line is checked has to be looked up in the
    // logic by permission id.
    QList<PermissionGroup> _groups;
};

// The users and permissions screen: the account list beside (or above) the
// chosen account's form and its permission checklist.
class OfficialUsersPermissionsPage : public QWidget {
    Q_OBJECT
public:
    // The logic takes its own copy of the user, so the caller's object need not outlive this call.
    explicit OfficialUsersPermissionsPage(const AppUser& user, QWidget* parent = nullptr);

    // Gives access to the same object the page works with, so a change made through it passes the
    // same permission checks and appears in the same form.
    UsersPermissionsLogic& logic() { return _logic; }
    // These accessors hand out the page's own widgets; the caller must not delete them.
    QPushButton* refreshButton() const { return _refresh; }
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
    // labelOut is for a caller that needs the label again later, for example to change its text;
    // by default no label is handed back.
    QWidget* field(const QString& label, QWidget* control, QLabel** labelOut = nullptr);
    void relayoutWork();
    void renderUsers();
    void renderForm();
    void renderState();
    void syncTableSelection();
    void queueNotice(const QString& text);

    // Declared before the models because members are initialised in this order, and the models
    // need a logic object that already exists.
    UsersPermissionsLogic _logic;
    UsersTableModel* _usersModel;
    PermissionTreeModel* _treeModel;
    // Pointers without a default have no defined value until the constructor sets them, so nothing
    // may read them earlier.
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
    bool _sideBySide = true;
    bool _syncing = false;
    // A list, because one action can send two notices in a row: saveUser reports a failed
    // checklist and then the stored account.
    QStringList _pendingNotices;
};

}  // namespace wexa
