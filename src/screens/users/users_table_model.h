#pragma once

#include "screens/users/users_permissions_logic.h"

#include <QAbstractTableModel>

namespace wexa {

// The filtered accounts as a table: user name, name, stored role, state,
// last sign-in, id.
class UsersTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit UsersTableModel(UsersPermissionsLogic& logic, QObject* parent = nullptr);
    void reload();
    qint64 idAt(int row) const;
    int rowOf(qint64 id) const;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    UsersPermissionsLogic& _logic;
    QList<UserListRow> _rows;
};

}  // namespace wexa
