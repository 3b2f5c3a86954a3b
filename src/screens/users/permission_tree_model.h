#pragma once

#include "screens/users/users_permissions_logic.h"

#include <QAbstractItemModel>

namespace wexa {

// The permission checklist: one expandable row per module and one checkable
// line per permission under it. Ticks live in the logic; the model only
// shows them and forwards a change.
class PermissionTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int kDescriptionRole = Qt::UserRole + 1;
    static constexpr int kPermissionIdRole = Qt::UserRole + 2;

    explicit PermissionTreeModel(UsersPermissionsLogic& logic, QObject* parent = nullptr);
    void reload();
    void ticksChanged();
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    UsersPermissionsLogic& _logic;
    QList<PermissionGroup> _groups;
};

}  // namespace wexa
