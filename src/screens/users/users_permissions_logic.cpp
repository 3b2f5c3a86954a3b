/*
 * Keeps the account list, the form of one account and its permission ticks in step, and carries
 * changes from the form to the user service. reloadAll fills the lists and settles on an account,
 * applySelection copies that account into the form, and loadTicks then reads its checklist;
 * choosing a role reads that role's defaults the same way. Reads and writes work on copied values
 * in the background, and their finishing steps update the members and emit the signals. Saving an
 * account or a checklist needs _ticksState to be Ready, and every write needs _busy to be clear.
 */
#include "screens/users/users_permissions_logic.h"

#include "access/auth_service.h"
#include "access/permission_catalog.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "screens/users/users_texts.h"
#include "support/background_task.h"
#include "support/errors.h"
#include "support/logging.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/ui_texts.h"

#include <algorithm>

namespace wexa {

namespace {

using namespace users_text;

const QString kUsersManage = QStringLiteral("users.manage");
const QString kCashier = role_code::kCashier;
const QString kSuperAdmin = role_code::kWexaSuperAdmin;
const QString kCustomer = role_code::kCustomer;
// Applied to each table before vendor rows are left out, so other viewers may get fewer than 3000
// rows even when the table holds more.
constexpr int kListLimit = 3000;

// Makes stored codes comparable whatever their case or outer spaces: " Admin " becomes "admin".
QString lowered(const QVariant& value) {
    return toText(value).trimmed().toLower();
}

// Filled in the background and handed over whole, so a failed read leaves the lists already shown
// untouched.
struct LoadResult {
    QList<UserListRow> users;
    QList<PermissionListRow> permissions;
};

// Carries the outcome out of the background step, where an exception could not reach the screen.
// The id is filled only by saveUser, which needs the number of a new account.
struct WriteResult {
    bool ok = false;
    QString error;
    qint64 id = 0;
    // The quiet checklist save after an account was stored.
    QString permissionsError;
};

// Runs one account write and says how it went; nothing escapes.
WriteResult attemptWrite(const std::function<void()>& write) {
    WriteResult result;
    try {
        write();
        result.ok = true;
    } catch (const std::exception& error) {
        result.error = userText(error);
    }
    return result;
}

}  // namespace

// The values fill the struct by position, so their order must follow the fields of UserListRow.
// The id falls back to 0.
UserListRow UserListRow::fromRow(const Row& row) {
    return {toInt(row.value("id"), 0), row.value("username"),  row.value("full_name"),
            row.value("role"),         row.value("is_active"), row.value("last_login"),
            row.value("user_type")};
}

// A state that gives no number counts as 0, so such an account is shown as suspended rather than
// active.
bool UserListRow::active() const {
    return toInt(isActive, 0) != 0;
}

bool UserListRow::isPortal() const {
    return lowered(role) == kCustomer || lowered(userType) == kCustomer;
}

bool UserListRow::isVendor() const {
    return lowered(role) == kSuperAdmin || lowered(userType) == kSuperAdmin;
}

PermissionListRow PermissionListRow::fromRow(const Row& row) {
    return {toInt(row.value("id"), 0), toText(row.value("name")), toText(row.value("description")),
            row.value("module")};
}

bool PermissionListRow::isVendorOnly() const {
    const QString key = name.trimmed().toLower();
    const QString group = lowered(module);
    // Module wexa too, as the user service counts it: a checklist holding one
    // could never be saved by a client administrator.
    return key.startsWith(QLatin1String("wexa.")) || key == QLatin1String("companies.view") ||
           group == QLatin1String("companies") || group == QLatin1String("wexa");
}

UsersPermissionsLogic::UsersPermissionsLogic(AppUser viewer, QObject* parent)
    : QObject(parent),
      _viewer(std::move(viewer)),
      _role(role_code::kClientAdmin),
      _reads{[](qint64 userId) { return AuthService::instance().effectivePermissionIds(userId); },
             [](const QString& role) { return AuthService::instance().rolePermissionIds(role); }} {}

bool UsersPermissionsLogic::canManage() const {
    return _viewer.hasPermission(kUsersManage);
}

bool UsersPermissionsLogic::canEditForm() const {
    return canManage() && !selectedIsPortal();
}

// This list does more than fill the selector: applySelection checks a stored role against it, so a
// code removed here makes accounts with that role appear as cashier in the form.
QStringList UsersPermissionsLogic::roleChoices() const {
    QStringList codes{role_code::kClientAdmin, role_code::kManager, role_code::kAccountant,
                      role_code::kPharmacist,  role_code::kCashier, role_code::kInventoryClerk};
    if (_viewer.isWexaSuperAdmin()) {
        codes.append(kSuperAdmin);
    }
    return codes;
}

// Matches the text anywhere in the user name, full name or role, ignoring case, and keeps the list
// order. A blank search returns the whole list.
QList<UserListRow> UsersPermissionsLogic::filteredUsers() const {
    const QString needle = _search.trimmed().toLower();
    if (needle.isEmpty()) {
        return _users;
    }
    QList<UserListRow> found;
    for (const UserListRow& user : _users) {
        for (const QVariant& value : {user.username, user.fullName, user.role}) {
            if (toText(value).toLower().contains(needle)) {
                found.append(user);
                // One matching field is enough; going on would list the account once for each
                // field that matches.
                break;
            }
        }
    }
    return found;
}

// Groups come in the order their module first appears, and a later permission of the same module
// still joins its group. Titles are compared exactly, so "Sales" and "sales" make two groups,
// while blank modules share the general one.
QList<PermissionGroup> UsersPermissionsLogic::permissionGroups() const {
    QList<PermissionGroup> groups;
    for (const PermissionListRow& permission : _permissions) {
        const QString module = toText(permission.module);
        const QString title = module.trimmed().isEmpty() ? kGeneralModule : module;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const PermissionGroup& g) { return g.title == title; });
        if (group == groups.end()) {
            groups.append({title, {}});
            // Appending may move the list's storage, so the old iterator cannot be used and is
            // taken again from the end.
            group = groups.end() - 1;
        }
        group->permissions.append(permission);
    }
    return groups;
}

QString UsersPermissionsLogic::detailsTitle() const {
    return _selected ? kUserTitlePrefix + QString::number(_selected->id) : kNewUserTitle;
}

QString UsersPermissionsLogic::passwordLabel() const {
    return _selected ? ui_text::kNewPassword : kPasswordLabelNew;
}

// Only the filtered list changes. The selected account stays in the form even when the new text
// hides its row.
void UsersPermissionsLogic::setSearch(const QString& text) {
    _search = text;
    emit usersChanged();
}

void UsersPermissionsLogic::setActive(bool active) {
    if (canEditForm()) {
        _active = active;
    }
    // Sent after a refusal too, so the state control can go back to the value that is kept.
    emit formChanged();
}

void UsersPermissionsLogic::setRole(const QString& code) {
    if (!canEditForm()) {
        emit formChanged();  // the selector shows the stored role again
        return;
    }
    applyRoleDefaults(code);
}

void UsersPermissionsLogic::setTicked(qint64 permissionId, bool ticked) {
    // While a checklist is being read, a tick would be overwritten by the answer; after a failed
    // read it would be added to an unknown set. The signal lets the checkbox return to the kept
    // state.
    if (!canEditForm() || ticksPending()) {
        emit ticksChanged();
        return;
    }
    // insert and remove return different types, so both results are cast to void to give the two
    // branches one type.
    ticked ? (void)_ticked.insert(permissionId) : (void)_ticked.remove(permissionId);
    emit ticksChanged();
}

void UsersPermissionsLogic::tickAll() {
    if (!canEditForm() || ticksPending()) {
        return;
    }
    for (const PermissionListRow& permission : _permissions) {
        // An id of 0 is the fallback for a row whose id gave no number, and it must not be stored
        // as a permission.
        if (permission.id > 0) {
            _ticked.insert(permission.id);
        }
    }
    emit ticksChanged();
}

// Empties the whole set, including ids that have no row in the shown list; tickAll, in contrast,
// adds only listed ones and keeps the rest.
void UsersPermissionsLogic::clearTicks() {
    if (!canEditForm() || ticksPending()) {
        return;
    }
    _ticked.clear();
    emit ticksChanged();
}

// Reads both lists again and then restores the selection by id. Since that goes through
// applySelection or resetForm, form edits that were not saved are replaced once the answer
// arrives.
void UsersPermissionsLogic::reloadAll() {
    _loading = true;
    emit stateChanged();
    // Read here and captured as a plain value, so the background step does not touch this object.
    const bool vendor = _viewer.isWexaSuperAdmin();
    _load.run(
        [vendor] {
            LoadResult result;
            const auto& repository = GenericRepository::instance();
            // Rows are narrowed to the shown columns at once, so the list
            // never holds a stored password in any form.
            for (const Row& row : repository.list(TableRegistry::byName("users"), {kListLimit})) {
                const UserListRow user = UserListRow::fromRow(row);
                if (vendor || !user.isVendor()) {
                    result.users.append(user);
                }
            }
            for (const Row& row : repository.list(TableRegistry::byName("permissions"),
                                                  {kListLimit, 0, "module, name"})) {
                const PermissionListRow permission = PermissionListRow::fromRow(row);
                if (vendor || !permission.isVendorOnly()) {
                    result.permissions.append(permission);
                }
            }
            return result;
        },
        [this](const LoadResult& result) {
            _loading = false;
            _users = result.users;
            _permissions = result.permissions;
            // Sent before the selection is restored, because the tick signals that follow refer to
            // these rows.
            emit permissionsChanged();
            // With nothing selected, the first account is opened. If the list is empty too, the
            // form stays as it is.
            if (!_selected) {
                if (!_users.isEmpty()) {
                    applySelection(_users.first());
                }
            } else {
                // The old row may be out of date, so only its id is used to find the new one. If
                // account 7 was deleted meanwhile, no row matches and the form is reset for a new
                // user.
                const qint64 id = _selected->id;
                const auto again = std::find_if(_users.begin(), _users.end(),
                                                [id](const UserListRow& u) { return u.id == id; });
                again != _users.end() ? applySelection(*again) : resetForm();
            }
            emit usersChanged();
            emit stateChanged();
        },
        [this](const QString& failure) {
            // The lists and the selection stay as they were; only the loading mark is taken back.
            _loading = false;
            emit notice(kLoadFailed.arg(failure));
            emit stateChanged();
        });
}

// Searches the full list rather than the filtered one, so an account hidden by the search can
// still be selected. An unknown id changes nothing.
void UsersPermissionsLogic::selectUser(qint64 userId) {
    const auto row = std::find_if(_users.begin(), _users.end(),
                                  [userId](const UserListRow& u) { return u.id == userId; });
    if (row != _users.end()) {
        applySelection(*row);
        emit usersChanged();
    }
}

// Makes the form show this account and starts reading its checklist. The typed password is cleared
// so that it cannot be saved to the account chosen next.
void UsersPermissionsLogic::applySelection(const UserListRow& row) {
    _selected = row;
    _username = toText(row.username);
    _fullName = toText(row.fullName);
    _password.clear();
    QString role =
        row.role.isNull() ? kCashier : PermissionCatalog::normalizeRole(toText(row.role));
    // A portal login keeps its own role: it is shown, never stored from here.
    if (!row.isPortal() && !roleChoices().contains(role)) {
        // The selector has no entry for such a role, so the form shows cashier. _selected still
        // holds the stored role, which isPortal and isVendor go by.
        role = kCashier;
    }
    _role = role;
    _active = row.active();
    // The old account's ticks go before the form is shown again, and they stay empty until the
    // read succeeds.
    _ticked.clear();
    emit formChanged();
    const qint64 id = row.id;
    // The function and the id are copied into the task, so it needs neither this object nor a row
    // that a reload may replace.
    loadTicks([read = _reads.effective, id] { return read(id); });
}

void UsersPermissionsLogic::newUser() {
    if (!canManage()) {
        emit notice(shared_text::kNoPermissionToManageUsers);
        return;
    }
    resetForm();
    emit usersChanged();
}

// Prepares the form for a new account: no selection, active, cashier. Clearing _selected is what
// makes the next saveUser create an account instead of updating one.
void UsersPermissionsLogic::resetForm() {
    _selected.reset();
    _username.clear();
    _fullName.clear();
    _password.clear();
    _active = true;
    applyRoleDefaults(kCashier);
}

void UsersPermissionsLogic::applyRoleDefaults(const QString& code) {
    const QString role = PermissionCatalog::normalizeRole(code);
    _role = role;
    _ticked.clear();
    emit formChanged();
    // This role starts with an empty checklist. It still goes through loadTicks, so that a slower
    // read for the previous role becomes stale and the state ends as Ready.
    if (role == kSuperAdmin) {
        loadTicks([] { return QSet<qint64>(); });
        return;
    }
    loadTicks([read = _reads.roleDefaults, role] { return read(role); });
}

void UsersPermissionsLogic::loadTicks(std::function<QSet<qint64>()> read) {
    // Set before the signals go out, so that whoever reacts to them already finds the checklist
    // locked.
    _ticksState = TicksState::Loading;
    emit ticksChanged();
    emit stateChanged();
    _ticksLoad.run(
        std::move(read),
        [this](const QSet<qint64>& ids) {
            _ticked = ids;
            _ticksState = TicksState::Ready;
            emit ticksChanged();
            emit stateChanged();
        },
        [this](const QString& failure) {
            // Left unsaveable: storing an unread checklist would
            // wipe the account's permissions.
            _ticksState = TicksState::Failed;
            emit notice(kLoadFailed.arg(failure));
            emit ticksChanged();
            emit stateChanged();
        });
}

bool UsersPermissionsLogic::ask(const UsersConfirmation& confirmation) const {
    return _confirm && _confirm(confirmation);
}

void UsersPermissionsLogic::setBusy(bool busy) {
    _busy = busy;
    emit stateChanged();
}

bool UsersPermissionsLogic::readyToWrite() const {
    return !_busy && _ticksState == TicksState::Ready;
}

// Runs the refusals first, then asks, then stores the account and its checklist in one background
// step. Unlike savePermissions, it also writes the form fields.
void UsersPermissionsLogic::saveUser() {
    if (!canManage()) {
        emit notice(shared_text::kNoPermissionToManageUsers);
        return;
    }
    if (_selected && _selected->isVendor() && !_viewer.isWexaSuperAdmin()) {
        emit notice(kCannotEditWexaAccount);
        return;
    }
    if (selectedIsPortal()) {
        emit notice(kPortalReadOnly);
        return;
    }
    if (!readyToWrite()) {
        return;
    }
    const QString name = _username.trimmed();
    if (name.isEmpty()) {
        emit notice(kUsernameRequired);
        return;
    }
    const bool creating = !_selected;
    // Only a new account must have a password; when updating, the field may stay blank.
    if (creating && _password.trimmed().isEmpty()) {
        emit notice(kPasswordRequiredForNew);
        return;
    }
    const UsersConfirmation question =
        creating
            ? UsersConfirmation{kConfirmCreateTitle, kConfirmCreate.arg(name), kConfirmCreateButton}
            : UsersConfirmation{kConfirmUpdateTitle, kConfirmUpdate.arg(name),
                                ui_text::kEditConfirm};
    if (!ask(question)) {
        return;
    }
    // The user name and full name are trimmed, but the password is passed on exactly as typed,
    // outer spaces included.
    Row values{{"username", name},
               {"password", _password},
               {"full_name", _fullName.trimmed()},
               {"role", _role},
               {"is_active", _active ? 1 : 0}};
    if (creating) {
        values.set("must_change_password", 0);
    }
    // 0 stands for "create" in the background step. If createUser then returns 42, the ticks are
    // stored for account 42.
    const qint64 targetId = creating ? 0 : _selected->id;
    // A copy, so what is stored is what was ticked when the question was confirmed, not what is
    // changed later.
    const QSet<qint64> ticks = _ticked;
    setBusy(true);
    runInBackground(
        this,
        [values, targetId, ticks] {
            WriteResult result;
            const auto& auth = AuthService::instance();
            try {
                if (targetId > 0) {
                    auth.updateUser(targetId, values);
                    result.id = targetId;
                } else {
                    result.id = auth.createUser(values);
                }
                result.ok = true;
            } catch (const std::exception& error) {
                result.error = userText(error);
                // Stops here because without a stored account there is no valid id for the
                // checklist.
                return result;
            }
            // The account is stored: a failing checklist is reported on its
            // own and never makes the save look failed.
            try {
                auth.setUserPermissions(result.id, ticks);
            } catch (const std::exception& error) {
                result.permissionsError = userText(error);
            }
            return result;
        },
        [this, values, creating](const WriteResult& result) {
            setBusy(false);
            if (!result.ok) {
                emit notice(kSaveUserFailed.arg(result.error));
                return;
            }
            if (creating) {
                // Selecting the new account lets the reloadAll below find it again by id; with no
                // selection it would open the first account of the list.
                _selected = UserListRow{result.id,
                                        values.value("username"),
                                        values.value("full_name"),
                                        values.value("role"),
                                        values.value("is_active"),
                                        {},
                                        {}};
            }
            if (!result.permissionsError.isEmpty()) {
                emit notice(kSavePermissionsFailed.arg(result.permissionsError));
            }
            emit notice(creating ? kUserCreated : kUserSaved);
            // Reads the stored values back, which also clears the password field and reads the
            // checklist again.
            reloadAll();
        });
}

// Stores only the ticks of the selected account; edits in the form fields are not sent.
void UsersPermissionsLogic::savePermissions() {
    if (!canManage()) {
        emit notice(shared_text::kNoPermissionToManageUsers);
        return;
    }
    // A new user has no id yet and gives 0, so one test covers both no selection and an id that
    // gave no number.
    const qint64 target = _selected ? _selected->id : 0;
    if (target < 1) {
        emit notice(kChooseUserFirst);
        return;
    }
    if (selectedIsPortal()) {
        emit notice(kPortalReadOnly);
        return;
    }
    if (!readyToWrite() ||
        !ask({kConfirmPermissionsTitle, kConfirmPermissionsMessage, kConfirmPermissionsButton})) {
        return;
    }
    const QSet<qint64> ticks = _ticked;
    setBusy(true);
    runInBackground(
        this,
        [target, ticks] {
            return attemptWrite([&] { AuthService::instance().setUserPermissions(target, ticks); });
        },
        [this](const WriteResult& result) {
            setBusy(false);
            emit notice(result.ok ? kPermissionsSaved : kSavePermissionsFailed.arg(result.error));
        });
}

void UsersPermissionsLogic::changePassword() {
    if (!canManage()) {
        emit notice(shared_text::kNoPermissionToManageUsers);
        return;
    }
    if (!_selected) {
        emit notice(kChooseUserFirst);
        return;
    }
    if (selectedIsPortal()) {
        emit notice(kPortalReadOnly);
        return;
    }
    if (_password.trimmed().isEmpty()) {
        emit notice(kTypeNewPassword);
        return;
    }
    const QString name = _username.trimmed();
    // Only a running write blocks this. The checklist state does not matter, because no ticks are
    // stored here.
    if (_busy ||
        !ask({ui_text::kChangePasswordConfirmTitle, kConfirmPassword.arg(name), kChangePassword})) {
        return;
    }
    const qint64 target = _selected->id;
    // Role, state and full name are left out, so edits to them are not sent with the password.
    const Row values{{"username", name}, {"password", _password}};
    setBusy(true);
    runInBackground(
        this,
        [target, values] {
            return attemptWrite([&] { AuthService::instance().updateUser(target, values); });
        },
        [this](const WriteResult& result) {
            setBusy(false);
            if (!result.ok) {
                emit notice(kChangePasswordFailed.arg(result.error));
                return;
            }
            // Cleared only after success; after a failure the typed password stays for another
            // try.
            _password.clear();
            emit formChanged();
            emit notice(kPasswordChanged);
        });
}

void UsersPermissionsLogic::deleteUser() {
    if (!canManage()) {
        emit notice(shared_text::kNoPermissionToManageUsers);
        return;
    }
    if (!_selected) {
        return;
    }
    // A copy, so the checks, the question and the write all concern the same account even if the
    // selection changes meanwhile.
    const UserListRow target = *_selected;
    const QString name = toText(target.username);
    if (target.isVendor() && !_viewer.isWexaSuperAdmin()) {
        emit notice(kCannotDeleteWexaAccount);
        return;
    }
    if (target.id == _viewer.id) {
        emit notice(kCannotDeleteCurrentUser);
        return;
    }
    // The main account is recognised by its id or its name, so renaming account 1 does not make it
    // deletable. A name such as " Admin " is matched as well.
    if (target.id == 1 || name.trimmed().toLower() == QLatin1String("admin")) {
        emit notice(kCannotDeleteAdmin);
        return;
    }
    // The name is lowered only for the question; the deletion itself goes by id.
    if (_busy ||
        !ask({ui_text::kDeleteTitle, kConfirmDelete.arg(name.toLower()) + "\n" + kConfirmDeleteNote,
              kConfirm, true, 420})) {
        return;
    }
    setBusy(true);
    const qint64 id = target.id;
    runInBackground(
        this, [id] { return attemptWrite([&] { AuthService::instance().deleteUser(id); }); },
        [this](const WriteResult& result) {
            setBusy(false);
            if (!result.ok) {
                emit notice(kDeleteFailed.arg(result.error));
                return;
            }
            // The deleted account leaves the form before the lists are read again. reloadAll then
            // finds no selection and opens the first remaining account.
            resetForm();
            reloadAll();
            emit notice(kUserDeleted);
        });
}

}  // namespace wexa
