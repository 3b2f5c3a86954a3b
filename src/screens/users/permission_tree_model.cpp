/*
 * Presents the permission groups and their lines to a tree view as two levels with one column. The
 * group list is held here, but ticks and the right to change them are asked of the logic each
 * time, so a tick has one home. A click runs through setData() to the logic, and the view repaints
 * when ticksChanged() is called.
 */
#include "screens/users/permission_tree_model.h"

#include "support/values.h"

#include <algorithm>
#include <cmath>

namespace wexa {

namespace {

using namespace users_text;

}  // namespace

PermissionTreeModel::PermissionTreeModel(UsersPermissionsLogic& logic, QObject* parent)
    : QAbstractItemModel(parent), _logic(logic) {}

// _groups may change only between these two calls: indexes hold positions in it, and the reset
// makes views drop the old ones.
void PermissionTreeModel::reload() {
    beginResetModel();
    _groups = _logic.permissionGroups();
    endResetModel();
}

// Announces the lines group by group, as one dataChanged range must stay under a single parent.
// Empty groups are skipped because they have no last line.
void PermissionTreeModel::ticksChanged() {
    for (int group = 0; group < _groups.size(); ++group) {
        const int lines = static_cast<int>(_groups[group].permissions.size());
        if (lines > 0) {
            const QModelIndex parentIndex = index(group, 0);
            // Every role: whether a line can be ticked follows the read in
            // progress and the form's rights as well.
            emit dataChanged(index(0, 0, parentIndex), index(lines - 1, 0, parentIndex));
        }
    }
}

// The internal id tells the levels apart: 0 marks a group, and a line carries its group's position
// plus one. A line under group 2 has id 3; without the added one, lines of group 0 would look like
// groups.
QModelIndex PermissionTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) {
        return {};
    }
    if (!parent.isValid()) {
        return row < _groups.size() ? createIndex(row, 0, quintptr(0)) : QModelIndex();
    }
    const int group = parent.row();
    if (parent.internalId() != 0 || group >= _groups.size() ||
        row >= _groups[group].permissions.size()) {
        return {};
    }
    return createIndex(row, 0, quintptr(group + 1));
}

QModelIndex PermissionTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == 0) {
        return {};
    }
    // Reverses the numbering of index(): id 3 leads back to the group in row 2.
    return createIndex(static_cast<int>(child.internalId() - 1), 0, quintptr(0));
}

int PermissionTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return static_cast<int>(_groups.size());
    }
    if (parent.internalId() == 0 && parent.row() < _groups.size()) {
        return static_cast<int>(_groups[parent.row()].permissions.size());
    }
    return 0;
}

int PermissionTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant PermissionTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (index.internalId() == 0) {
        return role == Qt::DisplayRole ? QVariant(_groups.value(index.row()).title) : QVariant();
    }
    const PermissionListRow& permission =
        _groups[static_cast<int>(index.internalId() - 1)].permissions[index.row()];
    switch (role) {
        case Qt::DisplayRole:
            return permission.name;
        case Qt::ToolTipRole:
        case kDescriptionRole:
            return permission.description;
        case kPermissionIdRole:
            return permission.id;
        case Qt::CheckStateRole:
            return _logic.ticked().contains(permission.id) ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
    }
}

// Passes the tick on without storing it or emitting dataChanged; the repaint comes through
// ticksChanged().
bool PermissionTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.internalId() == 0) {
        return false;
    }
    _logic.setTicked(index.data(kPermissionIdRole).toLongLong(),
                     value.toInt() == static_cast<int>(Qt::Checked));
    return true;
}

Qt::ItemFlags PermissionTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without this flag the box is still drawn, but the delegate ignores clicks and Space on it.
    if (index.internalId() != 0 && _logic.canEditForm() && !_logic.ticksPending()) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

}  // namespace wexa
