#pragma once

#include "screens/accounting/account_tree_logic.h"
#include "screens/accounting/accounts_balances_logic.h"

#include <QAbstractListModel>

namespace wexa {

// The filtered accounts of the tree picker as cards on narrow screens.
class AccountCardsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setRows(const AccountBalanceRows& rows, std::optional<qint64> selectedAccountId);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    AccountBalanceRows _rows;
    std::optional<qint64> _selected;
};

}  // namespace wexa
