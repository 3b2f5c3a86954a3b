#pragma once

#include "screens/accounting/accounts_balances_logic.h"

#include <QAbstractListModel>

namespace wexa {

// The statement's lines as cards on narrow screens: one item of a few lines each.
class StatementCardsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setStatement(const Statement& statement);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<StatementLine> _lines;
};

}  // namespace wexa
