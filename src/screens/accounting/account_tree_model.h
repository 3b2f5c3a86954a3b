#pragma once

#include "screens/accounting/account_tree_logic.h"
#include "screens/accounting/accounts_balances_logic.h"

#include <QAbstractTableModel>

namespace wexa {

// The filtered accounts of the tree picker as a table.
class AccountTreeModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(const AccountBalanceRows& rows);
    const AccountBalanceRows& rows() const { return _rows; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    AccountBalanceRows _rows;
};

}  // namespace wexa
