/*
 * Presents treasury movements to a Qt view as a flat, read-only table, one row per movement.
 * setMovements replaces the whole list, and the overrides answer from it.
 */
#pragma once

#include "screens/accounting/treasury_logic.h"

#include <QAbstractTableModel>

namespace wexa {

// The movements of the shown treasury tab as a table, newest first.
class TreasuryMovementsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The values double as column indexes, so kTreasuryColumns must stay last to equal their
    // count, 7. The figures must stay together at the end, because data aligns all columns from
    // kDebitCol on.
    enum TreasuryColumn {
        kDateCol,
        kDescriptionCol,
        kReferenceCol,
        kReferenceIdCol,
        kDebitCol,
        kCreditCol,
        kBalanceCol,
        kTreasuryColumns
    };

    using QAbstractTableModel::QAbstractTableModel;
    void setMovements(const QList<TreasuryMovement>& movements);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<TreasuryMovement> _movements;
};

}  // namespace wexa
