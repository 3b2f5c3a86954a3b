/*
 * Declares a flat table model over its own list of statement lines; setting a statement replaces
 * that list, and the overrides answer the view from it.
 */
#pragma once

#include "screens/accounting/accounts_balances_logic.h"

#include <QAbstractTableModel>

namespace wexa {

// The statement's lines as a table.
class StatementModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setStatement(const Statement& statement);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<StatementLine> _lines;
};

}  // namespace wexa
