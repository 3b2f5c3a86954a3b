/*
 * Shows the filtered accounts as a flat, read-only table of six columns. reload() copies the rows
 * from the logic, and the other methods answer from that copy until the next reload.
 */
#include "screens/users/users_table_model.h"

#include "screens/users/users_texts.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <algorithm>
#include <cmath>

namespace wexa {

namespace {

using namespace users_text;

}  // namespace

UsersTableModel::UsersTableModel(UsersPermissionsLogic& logic, QObject* parent)
    : QAbstractTableModel(parent), _logic(logic) {}

// The rows are replaced between the two reset calls, so views drop their old indexes and never
// read a half-changed list.
void UsersTableModel::reload() {
    beginResetModel();
    _rows = _logic.filteredUsers();
    endResetModel();
}

qint64 UsersTableModel::idAt(int row) const {
    // Returns 0 for a row outside the list, such as the -1 of an invalid index.
    return row >= 0 && row < _rows.size() ? _rows[row].id : 0;
}

int UsersTableModel::rowOf(qint64 id) const {
    for (int i = 0; i < _rows.size(); ++i) {
        if (_rows[i].id == id) {
            return i;
        }
    }
    // The account may exist and still have no row, because the search hides it.
    return -1;
}

int UsersTableModel::rowCount(const QModelIndex& parent) const {
    // Accounts have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

int UsersTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 6;
}

QVariant UsersTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _rows.size()) {
        return {};
    }
    const UserListRow& user = _rows[index.row()];
    if (role == Qt::TextAlignmentRole) {
        return static_cast<int>(Qt::AlignLeading | Qt::AlignVCenter);
    }
    // The tool tip repeats the cell's text, so a value cut off by a narrow column can still be
    // read.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    switch (index.column()) {
        case 0:
            return toText(user.username);
        case 1:
            return toText(user.fullName);
        case 2:
            return toText(user.role);
        case 3:
            return user.active() ? kActive : kSuspended;
        case 4:
            return toText(user.lastLogin);
        default:
            return QString::number(user.id);
    }
}

QVariant UsersTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    static const QStringList headers{users_text::kColumnUsername, shared_text::kName,
                                     shared_text::kRole,          kActive,
                                     shared_text::kLastLogin,     users_text::kColumnId};
    // value() gives an empty text for a section outside the list.
    return headers.value(section);
}

}  // namespace wexa
