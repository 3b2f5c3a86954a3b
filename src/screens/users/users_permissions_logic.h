#pragma once

#include "access/app_user.h"
#include "db/newest_load.h"
#include "support/row.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace wexa {

// One account of the list: only what the screen shows and decides on. A
// stored password or hash never reaches it.
struct UserListRow {
    qint64 id = 0;
    QVariant username;
    QVariant fullName;
    QVariant role;
    QVariant isActive;
    QVariant lastLogin;
    QVariant userType;

    static UserListRow fromRow(const Row& row);
    bool active() const;
    // A customer's portal login: its role or user type is the customer's.
    bool isPortal() const;
    // The vendor's super administrator account, by role or by user type.
    bool isVendor() const;
    bool operator==(const UserListRow&) const = default;
};

struct PermissionListRow {
    qint64 id = 0;
    QString name;
    QString description;
    QVariant module;

    static PermissionListRow fromRow(const Row& row);
    // Held by the vendor's super administrator alone, by what the table says.
    bool isVendorOnly() const;
};

// Permissions of one module, in list order.
struct PermissionGroup {
    QString title;
    QList<PermissionListRow> permissions;
};

// A question asked before a change is stored; the view shows the dialog.
struct UsersConfirmation {
    QString title;
    QString message;
    QString confirmLabel;
    bool destructive = false;
    // The deletion's own narrower dialog.
    int maxWidth = 520;
};

// Where the checklist of an account or a role is read from: the user service
// unless a test puts in its own.
struct ChecklistReads {
    std::function<QSet<qint64>(qint64 userId)> effective;
    std::function<QSet<qint64>(const QString& role)> roleDefaults;
};

// The users and permissions screen without its widgets: the list, the form
// of the chosen account and its permission checklist, and every action on
// them. Reads and writes run on a worker; an answer meant for an earlier
// selection, role or load is dropped, so the checklist always belongs to what
// the form shows. Every change needs users.manage, checked here and again by
// the user service.
class UsersPermissionsLogic : public QObject {
    Q_OBJECT
public:
    explicit UsersPermissionsLogic(AppUser viewer, QObject* parent = nullptr);

    // Asked before each change; without one every change is declined.
    void setConfirm(std::function<bool(const UsersConfirmation&)> confirm) {
        _confirm = std::move(confirm);
    }

    void setChecklistReads(ChecklistReads reads) { _reads = std::move(reads); }

    const AppUser& viewer() const { return _viewer; }
    bool canManage() const;
    // The role codes the role selector offers this viewer, in order.
    QStringList roleChoices() const;

    const QList<UserListRow>& users() const { return _users; }
    const QList<PermissionListRow>& permissions() const { return _permissions; }
    QList<UserListRow> filteredUsers() const;
    QList<PermissionGroup> permissionGroups() const;
    const std::optional<UserListRow>& selected() const { return _selected; }
    bool isNewUser() const { return !_selected.has_value(); }
    // The form can change the account shown: a manager, and not a portal login.
    bool canEditForm() const;
    bool selectedIsPortal() const { return _selected && _selected->isPortal(); }

    const QString& search() const { return _search; }
    const QString& username() const { return _username; }
    const QString& fullName() const { return _fullName; }
    const QString& password() const { return _password; }
    const QString& role() const { return _role; }
    bool active() const { return _active; }
    const QSet<qint64>& ticked() const { return _ticked; }
    bool loading() const { return _loading; }
    // The checklist is being read; nothing may store it meanwhile.
    bool ticksPending() const { return _ticksState != TicksState::Ready; }
    bool busy() const { return _busy; }
    QString detailsTitle() const;
    QString passwordLabel() const;

    void setSearch(const QString& text);
    void setUsername(const QString& text) { _username = text; }
    void setFullName(const QString& text) { _fullName = text; }
    void setPassword(const QString& text) { _password = text; }
    void setActive(bool active);
    // A change of the role selector: the checklist becomes the role's defaults.
    void setRole(const QString& code);
    void setTicked(qint64 permissionId, bool ticked);
    void tickAll();
    void clearTicks();

    void reloadAll();
    void selectUser(qint64 userId);
    void newUser();
    void saveUser();
    void savePermissions();
    void changePassword();
    void deleteUser();

signals:
    void usersChanged();
    void permissionsChanged();
    void formChanged();
    void ticksChanged();
    void stateChanged();
    void notice(const QString& text);

private:
    enum class TicksState { Ready, Loading, Failed };

    void applySelection(const UserListRow& row);
    void resetForm();
    void applyRoleDefaults(const QString& code);
    void loadTicks(std::function<QSet<qint64>()> read);
    bool ask(const UsersConfirmation& confirmation) const;
    void setBusy(bool busy);
    // A write is refused while another runs or the checklist is not read.
    bool readyToWrite() const;

    AppUser _viewer;
    QList<UserListRow> _users;
    QList<PermissionListRow> _permissions;
    std::optional<UserListRow> _selected;
    QString _search;
    QString _username;
    QString _fullName;
    QString _password;
    QString _role;
    bool _active = true;
    QSet<qint64> _ticked;
    bool _loading = false;
    bool _busy = false;
    TicksState _ticksState = TicksState::Ready;
    NewestLoad _load{QStringLiteral("users and permissions")};
    // Each request makes every earlier answer stale: a slow read for the
    // previous user or role must never replace what is shown now.
    NewestLoad _ticksLoad{QStringLiteral("account permissions")};
    std::function<bool(const UsersConfirmation&)> _confirm;
    ChecklistReads _reads;
};

}  // namespace wexa
